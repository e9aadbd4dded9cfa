#pragma once

#include "KeldButtonKind.h"

#include <QString>
#include <initializer_list>

// The buttons a message can offer, in the order used everywhere (the index of a kind).
enum TMsgDlgBtn : int {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose,
};
inline constexpr int MsgDlgBtnCount = 12;

// A set of message buttons, stored as bits over the indices: Yes = 1, No = 2, OK = 4,
// Cancel = 8, Abort = 16 ... Close = 2048. Bits above Close are ignored.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn button : buttons)
            m_bits |= Bit(button);
    }
    static constexpr TMsgDlgButtons FromBits(quint32 bits) {
        TMsgDlgButtons set;
        set.m_bits = bits & ((1u << MsgDlgBtnCount) - 1);
        return set;
    }
    static constexpr quint32 Bit(TMsgDlgBtn button) { return 1u << int(button); }

    constexpr quint32 Bits() const { return m_bits; }
    constexpr bool Has(TMsgDlgBtn button) const { return (m_bits & Bit(button)) != 0; }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    int Count() const;
    constexpr TMsgDlgButtons operator|(TMsgDlgButtons other) const {
        return FromBits(m_bits | other.m_bits);
    }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    quint32 m_bits = 0;
};

// The modal result of each button. These are the toolkit's usual values, the same that the
// button kinds give (TModalResult): OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7,
// Close 8, Help 9, All 12, No to all 13, Yes to all 14. The form has no help of its own to show,
// so Help closes the message like any other button and the caller decides.
int MsgButtonModalResult(TMsgDlgBtn button);

// The caption from the text table (KeldMessageTexts.h): "&Da", "&Nu", "O&K", "&Renunt",
// "&Abandon", "&Retry", "&Ignora", "&Toate", "Toate=NU", "Toate=DA", "S&faturi", "&Inchide".
QString MsgButtonCaption(TMsgDlgBtn button);

// The picture kind of the button (mkYes, mkNo, mkOK ...).
TKeldButtonKind MsgButtonKind(TMsgDlgBtn button);

// The name of the button on the message form: BtnDa, BtnNu, BtnOk, BtnRenunt, BtnAbandon,
// BtnRetry, BtnIgnora, BtnToate, BtnToateNu, BtnToateDa, BtnSfaturi, BtnInchide.
QString MsgButtonName(TMsgDlgBtn button);

// The button that Esc and a right click press: Cancel when the set has it, else No, else OK
// (these three as the message form was designed), else Close, Abort, No to all, Ignore in that
// order. -1 when the set has none of them.
int MsgCancellingButton(TMsgDlgButtons buttons);

// The result of Esc (and of a right click): the cancelling button's result, or Cancel (2) for a
// set without a cancelling button (Yes alone, Retry alone, Help ..., or no button at all), which
// still closes.
int MsgEscapeResult(TMsgDlgButtons buttons);

// The answer given without showing the message (AutoAnswerMessages): OK (1) when the set holds
// OK, else Yes (6), else Retry (4), else Cancel (2).
int MsgAutoAnswer(TMsgDlgButtons buttons);
