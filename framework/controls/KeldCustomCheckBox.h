#pragma once

#include "KeldCheckKinds.h"
#include "KeldColors.h"
#include "KeldOwnColor.h"

#include <QCheckBox>

// The framework's check box: its box is a frame of the image source's check glyph (checked,
// unchecked, grayed), the caption's hot-key letter is red, the caption of the focused box is
// underlined, and a disabled box shows its caption in the control colour darkened by 3 with the
// hot-key letter in the grey-text colour.
//
// A user's click (mouse, Space, the caption's hot key) toggles the state: unchecked goes to grayed
// when AllowGrayed is on, else to checked; checked to unchecked; grayed to checked. OnChanging may
// refuse the new state; AfterChange follows every user click, refused or not. A change of State
// from code (also through Checked or the toolkit's setChecked) raises OnClick instead; a user's
// toggle does not.
//
// Accessibility tools see a check box with its caption and state.
class TKeldCustomCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE setAllowGrayed)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked STORED false)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(uint Color READ Color WRITE setColor)
    Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)

public:
    // 97 by 18 pixels, in the tab order, unchecked, the box at the left.
    explicit TKeldCustomCheckBox(QWidget* parent = nullptr);

    TLeftRight Alignment() const { return m_alignment; }
    void setAlignment(TLeftRight alignment);
    bool AllowGrayed() const { return m_allowGrayed; }
    void setAllowGrayed(bool allow);
    TCheckBoxState State() const { return m_state; }
    // Stores a changed state, repaints and raises OnClick (not during a user's toggle).
    void setState(TCheckBoxState state);
    bool Checked() const { return m_state == cbChecked; }
    void SetChecked(bool checked) { setState(checked ? cbChecked : cbUnchecked); }
    // The control colour; the parent's until one is set.
    TColor Color() const;
    void setColor(TColor color);
    bool TabStop() const { return focusPolicy() == Qt::StrongFocus; }
    void setTabStop(bool tabStop);

    // Goes to the next state as a user's click does, asking OnChanging first, and records the
    // toggle, refused or not (AddWiz).
    void Toggle();
    // Records the box's state while RecorderOn is set and its form is ready (RecorderFormReady):
    // the line names the box, "True" or "False" and the caption without "&" and "#".
    void AddWiz();
    // After the form is built: a box lower than its picture grows to the picture's height, and
    // with BiggerFonts an 8-point font becomes 9 points.
    Q_INVOKABLE void Loaded();

    QSize sizeHint() const override;

signals:
    void OnChanging(QObject* Sender, TCheckBoxState OldState, TCheckBoxState NewState,
                    bool& AllowChange);
    void AfterChange(QObject* Sender);
    void OnClick(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void checkStateSet() override;
    bool hitButton(const QPoint& pos) const override;

private:
    TLeftRight m_alignment = taRightJustify;
    bool m_allowGrayed = false;
    TCheckBoxState m_state = cbUnchecked;
    bool m_doNotGenerateOnClick = false;
    bool m_syncing = false;
    TKeldOwnColor m_color;
};
