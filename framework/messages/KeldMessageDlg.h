#pragma once

#include "KeldMsgButtons.h"

#include <QString>

// The one message function of the framework: shows Msg in a TMessageForm and returns the modal
// result (see KeldMsgButtons.h for the results of the buttons).
//
// Kind: 0 warning, 1 error, 2 information, 3 confirmation. Reserved has no effect. DefaultButton
// is the index of the default button. MessageId is the help context (|MessageId|, 1 counting as
// 0); a negative MessageId never offers the remembered-answer box.
//
// "#" and "##" in Msg are line breaks (NormalizeMessageText); a text ending in "<UNIC" + key +
// "UNIC>" may be silenced by the user: its box "nu mai afisa acest mesaj" is offered (never for
// an error) and, once ticked, the answer given is returned for that key without showing anything.
//
// Nothing is shown, and:
// - 0 is returned without a user interface (InteractiveMode false), for an empty text, while
//   SilentMode is on, and in AutomationMode for a message of at most one button while the open
//   trace window's "NoMsg" box is ticked;
// - MsgAutoAnswer(Buttons) is returned while AutoAnswerMessages is on (unless RecorderOn);
// - 2 is returned for the text "Integer overflow", which is traced and logged as a warning;
// - the remembered answer is returned for a silenced key (never for an error, which is shown).
// Every message shown, or answered without being shown, is copied into the open trace window.
// With AutoCloseMessages (not in AutomationMode) a message of one button closes by itself after
// two periods of MessageAutoCloseTenths, with result Cancel.
//
// The cursor is the arrow while the form is shown and is given back however the function ends.
int KeldMessageDlg(const QString& Msg, const QString& Title, int Kind, int Reserved,
                   TMsgDlgButtons Buttons, int DefaultButton, int MessageId);

// Shows an error text with no title of its own and a Cancel button, as the image source's design
// functions report their errors (TKeldErrorMessage).
void KeldShowErrorText(const QString& text);
