/*
 * Polls every 5 ms for the active modal widget. Each TMessageForm or QMessageBox it finds has its
 * text and title appended and is then dismissed. Polling runs only while the event loop spins, as
 * it does inside a modal exec().
 */
#include "ModalMessageCatcher.h"

#include "KeldMessageForm.h"
#include "KeldNiceButton.h"

#include <QApplication>
#include <QMessageBox>

ModalMessageCatcher::ModalMessageCatcher() {
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalMessageCatcher::poll);
    m_timer.start();
}

void ModalMessageCatcher::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto* form = qobject_cast<TMessageForm*>(modal)) {
        if (form->Done())
            return;
        m_texts.append(form->CurrentMess);
        m_titles.append(form->TitleText());
        if (TKeldNiceButton* button = form->DefaultButton())
            button->click();
        else
            form->Cancel();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        m_texts.append(box->text());
        m_titles.append(box->windowTitle());
        box->accept();
    }
}
