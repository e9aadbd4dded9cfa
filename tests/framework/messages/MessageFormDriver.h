#pragma once

#include "KeldMessageForm.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>

// Drives the modal message forms a test opens: while it lives, each message form that comes up
// is counted and handed to `act` once (which answers it, or leaves it to close by itself).
class MessageFormDriver : public QObject {
public:
    using Action = std::function<void(TMessageForm*)>;

    explicit MessageFormDriver(Action act)
        : m_act(std::move(act)) {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible() || form->Done() || form == m_current)
                return;
            m_current = form;
            ++m_shown;
            m_texts.append(form->CurrentMess);
            if (m_act)
                m_act(form);
        });
        m_timer.start();
    }

    // How many message forms came up.
    int shown() const { return m_shown; }
    // The text each showed (CurrentMess: its line breaks are carriage returns).
    const QStringList& texts() const { return m_texts; }

private:
    Action m_act;
    QTimer m_timer;
    QPointer<TMessageForm> m_current;
    int m_shown = 0;
    QStringList m_texts;
};
