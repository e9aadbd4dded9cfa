#pragma once

#include "KeldMsgButtons.h"

#include <QString>

class QWidget;
class TKeldMessageForm;

// Builds a modal dialog around `Panel`: a TKeldMessageForm named "MsgDialog" with Caption in a
// vertical-gradient title bar, the panel centred in the message area (named "Panel") and, in a
// bottom bar 40 high, one button 35 high per button of the set, named "Btn" + its caption
// without "&" and blanks, laid out left to right, centred, 120 pixels per button. The button of
// index DefaultButton is the default (Enter); the set's cancelling button (MsgCancellingButton)
// answers Esc. The title bar is white with black text when the active form's Tag is 1234, else
// it takes the view colours and title font colour of the current design profile.
//
// The caller shows it (ShowModal) and frees it; it takes Panel over.
TKeldMessageForm* KeldPanelDialog(const QString& Caption, QWidget* Panel, TMsgDlgButtons Buttons,
                                  int DefaultButton);
