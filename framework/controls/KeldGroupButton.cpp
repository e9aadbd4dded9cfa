/*
 * Passes an item button's user input through its radio group. Clicks, double clicks and Backspace
 * go on only when the group's CanModify allows a change, and the arrow keys move focus and
 * selection to the neighbouring button in the group's Buttons list.
 */
#include "KeldGroupButton.h"

#include "KeldCustomRadioGroup.h"

#include <QKeyEvent>

TKeldGroupButton::TKeldGroupButton(TKeldCustomRadioGroup* RadioGroup)
    : TKeldRadioButton(RadioGroup)
    , m_group(RadioGroup) {
    setVisible(false);
    setEnabled(RadioGroup->isEnabled());
}

void TKeldGroupButton::UserClick() {
    // A click does not select the item by itself: it hands this button to the group's ButtonClick,
    // and the group sets the selection.
    if (m_group->CanModify())
        m_group->ButtonClick(this);
}

void TKeldGroupButton::UserDblClick() {
    if (m_group->CanModify())
        TKeldRadioButton::UserDblClick();
}

void TKeldGroupButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Space clicks, and the click asks OnModify.
    if (key == Qt::Key_Backspace) {
        // When the group refuses a change, Backspace is accepted and dropped, so the base handler
        // never sees it.
        if (!m_group->CanModify()) {
            event->accept();
            return;
        }
        TKeldRadioButton::keyPressEvent(event);
        return;
    }
    int step = 0;
    if (key == Qt::Key_Up || key == Qt::Key_Left)
        step = -1;
    else if (key == Qt::Key_Down || key == Qt::Key_Right)
        step = 1;
    const QList<TKeldGroupButton*>& buttons = m_group->Buttons();
    if (step == 0 || buttons.size() < 2) {
        TKeldRadioButton::keyPressEvent(event);
        return;
    }
    // The items wrap around, as in any group of radio buttons.
    const int count = int(buttons.size());
    // Adding count before the modulo keeps the index non-negative. With 4 buttons, Up on the first
    // gives (0 − 1 + 4) % 4 = 3, the last.
    TKeldGroupButton* next = buttons[(buttons.indexOf(this) + step + count) % count];
    next->setFocus(Qt::TabFocusReason);
    // Selecting goes through UserClick, so a move the group refuses leaves the selection as it
    // was, although focus has already moved.
    next->UserClick();
    event->accept();
}
