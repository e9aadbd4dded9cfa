#pragma once

#include "KeldRadioButton.h"

class TKeldCustomRadioGroup;

// An item button of a radio group, made by the group: named after the group and its position
// from 1, hidden until the group arranges it. Its clicks, double clicks, Space and Backspace are
// acted on only when the group's OnModify allows a change; a click then selects its item through
// the group. The arrow keys move to the previous or next item of the group and select it.
class TKeldGroupButton : public TKeldRadioButton {
    Q_OBJECT

public:
    explicit TKeldGroupButton(TKeldCustomRadioGroup* RadioGroup);

    TKeldCustomRadioGroup* Group() const { return m_group; }

protected:
    void UserClick() override;
    void UserDblClick() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TKeldCustomRadioGroup* m_group;
};
