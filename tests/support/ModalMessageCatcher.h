#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Watches for modal messages while it lives (the framework's TMessageForm and plain message
// boxes), records their texts and titles and closes them, so a test can go through code that
// shows an error and then check what the user was told. A message form is closed by its default
// button, or cancelled when it has none; a message box is accepted.
class ModalMessageCatcher : public QObject {
public:
    ModalMessageCatcher();

    const QStringList& texts() const { return m_texts; }
    const QStringList& titles() const { return m_titles; }

private:
    void poll();

    QTimer m_timer;
    QStringList m_texts;
    QStringList m_titles;
};
