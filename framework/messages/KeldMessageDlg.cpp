#include "KeldMessageDlg.h"

#include "KeldButtonKindTables.h"
#include "KeldDBCtrl32Global.h"
#include "KeldImageKinds.h"
#include "KeldMessageForm.h"
#include "KeldMessageState.h"
#include "KeldMessageText.h"
#include "KeldRecorderSwitches.h"
#include "KeldTitleForm.h"
#include "KeldTrace.h"
#include "KeldTraceLog.h"

#include <QApplication>
#include <QPointer>

namespace {
const QLatin1StringView integerOverflow("Integer overflow");

// The arrow cursor while a message is shown; the cursor before it comes back however the
// message ends, an exception included.
class ArrowCursor {
public:
    ArrowCursor() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QGuiApplication::restoreOverrideCursor(); }
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;
};

// Frees the form unless its owner already took it along.
class FormHolder {
public:
    explicit FormHolder(TMessageForm* form)
        : m_form(form) {}
    ~FormHolder() { delete m_form.data(); }
    FormHolder(const FormHolder&) = delete;
    FormHolder& operator=(const FormHolder&) = delete;
    TMessageForm* get() const { return m_form.data(); }

private:
    QPointer<TMessageForm> m_form;
};

bool skippedByTraceWindow(TMsgDlgButtons Buttons) {
    const TKeldTraceLog* trace = OpenTraceWindow();
    return AutomationMode && trace && trace->NoMsg && Buttons.Count() <= 1;
}
} // namespace

int KeldMessageDlg(const QString& Msg, const QString& Title, int Kind, int Reserved,
                   TMsgDlgButtons Buttons, int DefaultButton, int MessageId) {
    static_cast<void>(Reserved);
    if (!InteractiveMode || Msg.isEmpty() || SilentMode)
        return 0;
    const TKeldMessageParts parts = SplitMessageText(Msg);
    if (parts.Text.isEmpty())
        return 0;
    if (OpenTraceWindow())
        TraceMessage(Title, parts.Shown);
    if (AutoAnswerMessages && !RecorderOn)
        return MsgAutoAnswer(Buttons);
    if (parts.Text == integerOverflow) {
        // Not shown, but never lost without a word: the log keeps it.
        qWarning("KeldMessageDlg: \"%s\" not shown (title \"%s\")", qUtf8Printable(parts.Text),
                 qUtf8Printable(Title));
        return mrCancel;
    }
    // An error is never silenced, not even by an answer remembered for another kind under its key.
    if (const auto remembered = DontShowList.constFind(parts.Key);
        Kind != mtError && remembered != DontShowList.constEnd())
        return remembered.value();
    if (skippedByTraceWindow(Buttons))
        return 0;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("KeldMessageDlg: no user interface to show \"%s\"", qUtf8Printable(parts.Shown));
        return 0;
    }

    const ArrowCursor cursor;
    const QPointer<QWidget> active = QApplication::activeWindow();
    TKeldForm* main = TKeldForm::MainForm();
    int result = 0;
    bool remember = false;
    {
        // The form is gone before the user's window is activated again.
        const FormHolder holder(new TMessageForm(main && main->isVisible() ? main : nullptr));
        TMessageForm* form = holder.get();
        form->UserName = CurrentUserName;
        form->CurrentMess = parts.Shown;
        form->Tip = Kind;
        form->SetButtons(Buttons, DefaultButton);
        form->SetCheckBoxVisible(MessageId >= 0 && parts.Unique && Kind != mtError, !RecorderOn);
        form->SetTitle(Title);
        const int context = std::abs(MessageId);
        form->setHelpContext(context == 1 ? 0 : context);
        if ((AutoCloseMessages && !AutomationMode && Buttons.Count() == 1) || AutoAnswerMessages)
            form->StartAutoClose(MessageAutoClosePeriod());

        result = form->ShowModal();
        remember = holder.get() && holder.get()->Remember();
    }
    if (remember)
        DontShowList.insert(parts.Key, result);
    if (active) {
        active->activateWindow();
        // An error stops a wizard playing on the form the user was in.
        if (auto* titled = qobject_cast<TKeldTitleForm*>(active.data()); titled && Kind == mtError)
            titled->KillWizard();
    }
    // The window the user was in is active again before the caller goes on.
    QCoreApplication::processEvents();
    return result;
}

void KeldShowErrorText(const QString& text) {
    KeldMessageDlg(text, QString(), mtError, 0, {mbCancel}, mbCancel, 0);
}
