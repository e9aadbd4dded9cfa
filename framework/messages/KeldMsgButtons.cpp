/*
 * Maps each button kind to its modal result, picture kind, object name and caption through one
 * table indexed by TMsgDlgBtn. It also picks the button that Esc presses and the answer given when
 * no user is present.
 */
#include "KeldMsgButtons.h"

#include "KeldButtonKindTables.h"
#include "KeldMessageTexts.h"

#include <array>
#include <bit>

namespace {
struct ButtonEntry {
    int Result;
    TKeldButtonKind Kind;
    const char* Name;
    const QString* Caption;
};

const std::array<ButtonEntry, MsgDlgBtnCount>& entries() {
    // Rows must follow the TMsgDlgBtn order, because every lookup indexes the table by the enum
    // value. Captions are held as pointers, so each call reads the text string's current value.
    static const std::array<ButtonEntry, MsgDlgBtnCount> table{{
        {mrYes, mkYes, "BtnDa", &MsgButtonYes},
        {mrNo, mkNo, "BtnNu", &MsgButtonNo},
        {mrOk, mkOK, "BtnOk", &MsgButtonOK},
        {mrCancel, mkCancel, "BtnRenunt", &MsgButtonCancel},
        {mrAbort, mkAbort, "BtnAbandon", &MsgButtonAbort},
        {mrRetry, mkRetry, "BtnRetry", &MsgButtonRetry},
        {mrIgnore, mkIgnore, "BtnIgnora", &MsgButtonIgnore},
        {mrAll, mkAll, "BtnToate", &MsgButtonAll},
        {mrNoToAll, mkNoToAll, "BtnToateNu", &MsgButtonNoToAll},
        {mrYesToAll, mkYesToAll, "BtnToateDa", &MsgButtonYesToAll},
        {mrHelp, mkHelp, "BtnSfaturi", &MsgButtonHelp},
        {mrClose, mkClose, "BtnInchide", &MsgButtonClose},
    }};
    return table;
}

// The search order of MsgCancellingButton: for {Yes, No, Cancel} Cancel wins, and for {Yes, No} No
// wins.
constexpr std::array<TMsgDlgBtn, 7> cancellingOrder{mbCancel, mbNo,      mbOK,    mbClose,
                                                    mbAbort,  mbNoToAll, mbIgnore};
} // namespace

int TMsgDlgButtons::Count() const {
    return std::popcount(m_bits);
}

int MsgButtonModalResult(TMsgDlgBtn button) {
    return entries()[button].Result;
}

QString MsgButtonCaption(TMsgDlgBtn button) {
    return *entries()[button].Caption;
}

TKeldButtonKind MsgButtonKind(TMsgDlgBtn button) {
    return entries()[button].Kind;
}

QString MsgButtonName(TMsgDlgBtn button) {
    return QString::fromLatin1(entries()[button].Name);
}

int MsgCancellingButton(TMsgDlgButtons buttons) {
    for (TMsgDlgBtn button : cancellingOrder) {
        if (buttons.Has(button))
            return button;
    }
    return -1;
}

int MsgEscapeResult(TMsgDlgButtons buttons) {
    const int cancelling = MsgCancellingButton(buttons);
    // For {Yes, No} the cancelling button is No, so Esc gives 7; {Yes} alone has no cancelling
    // button and gives Cancel (2).
    return cancelling < 0 ? int(mrCancel) : MsgButtonModalResult(TMsgDlgBtn(cancelling));
}

int MsgAutoAnswer(TMsgDlgButtons buttons) {
    // The first of OK, Yes and Retry found in the set wins; for {Yes, No, Cancel} the answer is
    // Yes (6).
    if (buttons.Has(mbOK))
        return mrOk;
    if (buttons.Has(mbYes))
        return mrYes;
    if (buttons.Has(mbRetry))
        return mrRetry;
    return mrCancel;
}
