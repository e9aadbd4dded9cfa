#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Watches for modal message boxes while it lives, records their texts and closes them, so a test
// can go through code that shows an error dialog and then check what the user was told.
class ModalMessageCatcher : public QObject {
public:
    ModalMessageCatcher();

    const QStringList& texts() const { return m_texts; }

private:
    void poll();

    QTimer m_timer;
    QStringList m_texts;
};
