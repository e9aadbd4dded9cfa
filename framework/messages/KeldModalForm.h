#pragma once

#include "KeldTitleForm.h"

#include <QPointer>

class QEventLoop;
class TKeldNiceButton;

// A titled form shown as a modal window: ShowModal blocks every other window of the program and
// runs the events until the form is given a modal result (a button, Esc, a closing timer), then
// hides the form and returns that result.
class TKeldModalForm : public TKeldTitleForm {
    Q_OBJECT

public:
    explicit TKeldModalForm(QWidget* parent = nullptr);
    ~TKeldModalForm() override;

    // Shows the form application-modal and returns its modal result. A form given its result
    // before the loop starts returns at once.
    int ShowModal();
    // Ends the modal loop with `result`; later results are ignored, so two buttons pressed by one
    // gesture give the first one's result.
    void setModalResult(int result);
    int ModalResult() const { return m_result; }
    // True once a modal result was given.
    bool Done() const { return m_done; }

    // A click of `button` gives its ModalResult (when it has one) to this form.
    void ConnectModalButton(TKeldNiceButton* button);

private:
    int m_result = 0;
    bool m_done = false;
    QPointer<QEventLoop> m_loop;
};
