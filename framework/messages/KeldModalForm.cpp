/*
 * ShowModal resets the result and runs a nested event loop; setModalResult records the first
 * result, hides the form and quits the loop held in m_loop.
 */
#include "KeldModalForm.h"

#include "KeldNiceButton.h"

#include <QEventLoop>

TKeldModalForm::TKeldModalForm(QWidget* parent)
    : TKeldTitleForm(parent) {}

TKeldModalForm::~TKeldModalForm() {
    if (m_loop)
        m_loop->quit();
}

int TKeldModalForm::ShowModal() {
    m_result = 0;
    m_done = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // A result given while show() ran has already set m_done, so no loop is started.
    if (!m_done) {
        QPointer<TKeldModalForm> self(this);
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        // The form was deleted while the loop ran (its destructor quits the loop), so no member
        // may be touched and 0 is returned.
        if (!self)
            return 0;
        m_loop = nullptr;
    }
    hide();
    return m_result;
}

void TKeldModalForm::setModalResult(int result) {
    if (m_done)
        return;
    m_done = true;
    m_result = result;
    hide();
    if (m_loop)
        m_loop->quit();
}

void TKeldModalForm::ConnectModalButton(TKeldNiceButton* button) {
    connect(button, &QPushButton::clicked, this, [this, button] {
        if (button->ModalResult() != 0)
            setModalResult(button->ModalResult());
    });
}
