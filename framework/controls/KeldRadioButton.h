#pragma once

#include "KeldCheckKinds.h"
#include "KeldColors.h"
#include "KeldOwnColor.h"

#include <QRadioButton>

// The framework's radio button: its box is a frame of the image source's radio glyph (unchecked,
// checked), the caption's hot-key letter is white, the caption of the focused button is
// underlined, and a disabled button shows its caption in the control colour darkened by 3 with
// the hot-key letter in the grey-text colour.
//
// Checking a button, by a click or from code, unchecks every other framework radio button with
// the same parent (inside a radio group or not); a checked button is in the tab order, an
// unchecked one is not. A click always checks the button and raises OnClick; the caption's hot
// key only focuses it.
//
// Accessibility tools see a radio button with its caption and state.
class TKeldRadioButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(uint Color READ Color WRITE setColor)
    Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)

public:
    // 113 by 17 pixels, unchecked, the box at the left.
    explicit TKeldRadioButton(QWidget* parent = nullptr);

    TLeftRight Alignment() const { return m_alignment; }
    void setAlignment(TLeftRight alignment);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
    // The control colour; the parent's until one is set.
    TColor Color() const;
    void setColor(TColor color);
    bool TabStop() const { return focusPolicy() == Qt::StrongFocus; }
    void setTabStop(bool tabStop);

    QSize sizeHint() const override;

signals:
    void OnClick(QObject* Sender);
    void OnDblClick(QObject* Sender);

protected:
    // A user's click; the plain button checks itself and raises OnClick.
    virtual void UserClick();
    // A user's double click; raises OnDblClick.
    virtual void UserDblClick();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Keeps the tab stop with the state and unchecks the siblings of a checked button.
    void checkedChanged(bool checked);

    TLeftRight m_alignment = taRightJustify;
    TKeldOwnColor m_color;
};
