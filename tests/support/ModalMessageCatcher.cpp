#include "ModalMessageCatcher.h"

#include <QApplication>
#include <QMessageBox>

ModalMessageCatcher::ModalMessageCatcher() {
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalMessageCatcher::poll);
    m_timer.start();
}

void ModalMessageCatcher::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_texts.append(box->text());
    box->accept();
}
