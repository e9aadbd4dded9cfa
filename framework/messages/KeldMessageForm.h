#pragma once

#include "KeldModalForm.h"
#include "KeldMsgButtons.h"

#include <QPoint>
#include <array>

class QLabel;
class QScrollArea;
class QTimer;
class TKeldActiveCheckBox;
class TKeldMovePanel;

// The themed modal form of KeldMessageDlg: a title strip (Ptitlu) with the user's name (User) and
// the title (Titlu) coloured by the kind of message, a body (PBaza) with the kind's large picture
// at its bottom left and its small picture in the top right corner (ColtDS), the text (MsgLAbel)
// in a scroll area so a text taller than the screen never pushes the buttons off it, the button
// row (PButt) and the "nu mai afisa acest mesaj" box (CheckNuMaiAfisa, LCheckNuMaiAfisa).
//
// Keys and mouse: Enter presses the focused button, else the default one; Esc, a right click
// anywhere on the form and KM_RIGHTCLICK cancel (see Cancel). Double clicking the text or Ctrl+C
// copies the shown text to the clipboard; a single click on a text label only counts, and the
// third counted click closes the form: with result Ignore (5) when it shows fewer than two
// buttons, else as Cancel. Clicking the box's label toggles the box.
class TMessageForm : public TKeldModalForm {
    Q_OBJECT

public:
    // The designed sizes.
    static constexpr int TitleHeight = 30;
    static constexpr int ButtonRowHeight = 53;
    static constexpr int ButtonWidth = 95;
    static constexpr int MaxFormWidth = 1000;
    static constexpr int MinFormHeight = 300;
    static constexpr int MinFormWidth = 500;
    static constexpr TColor FormColor = 16776959;
    static constexpr TColor TitleStripColor = 4273970;
    static constexpr TColor BaseColor = 4800057;
    static constexpr TColor ButtonRowColor = 4142900;
    static constexpr TColor UserColor = 0xFFFFFF;

    explicit TMessageForm(QWidget* parent = nullptr);

    // The title colour of a kind: warning 50943, error 1921278, information 8116518, confirmation
    // 15976792; any other kind has the error's.
    static TColor TitleColor(int Kind);
    // The text of the User label: empty for an empty name, else the name's first character in upper
    // case, the rest of the name (at most 255 characters) and "!".
    static QString UserCaption(const QString& Name);

    // Shows the buttons of the set (every kind has one), `DefaultButton` as the default and focused
    // one, and marks the cancelling button (MsgCancellingButton).
    void SetButtons(TMsgDlgButtons Buttons, int DefaultButton);
    TMsgDlgButtons Buttons() const { return m_buttons; }
    // The button of a kind; hidden unless its kind is in the set.
    TKeldNiceButton* Button(TMsgDlgBtn Kind) const { return m_buttonList[Kind]; }
    // The default button, or null.
    TKeldNiceButton* DefaultButton() const { return m_default; }
    // Offers the remembered-answer box (checked = the answer is remembered).
    void SetCheckBoxVisible(bool Visible, bool Enabled);
    bool CheckBoxVisible() const;
    bool Remember() const;
    // The title: Title without backquotes, or the default title of the kind when it is empty.
    void SetTitle(const QString& Title);
    QString TitleText() const;

    // Closes the form after two periods of `periodMs`: the first tick is skipped, the second
    // closes it with result Cancel, as a window closed without a button.
    void StartAutoClose(int periodMs);

    // Esc: clicks the cancelling button, or closes with MsgEscapeResult when the set has none.
    void Cancel();
    // Puts CurrentMess on the clipboard.
    void CopyMessage();

    // Lays the form out for its text, kind and buttons; runs again at every show.
    void Arrange();

    QLabel* MessageLabel() const { return MsgLAbel; }
    QScrollArea* MessageScroll() const { return m_scroll; }
    QWidget* TitleStrip() const;

    bool SkipRightClick = false;
    int Clickuri = 0;
    QPoint InfoSize;
    int MinBaza = 225;
    QString UserName;
    QString CurrentMess;
    int Tip = 1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void KMRightClick(QPoint screenPos) override;

private:
    void build();
    // A left click counted on a text label.
    void countClick();

    TKeldMovePanel* Ptitlu = nullptr;
    QLabel* User = nullptr;
    QLabel* Titlu = nullptr;
    QWidget* PBaza = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_corner = nullptr;
    QWidget* PMess = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* MsgLAbel = nullptr;
    QWidget* PButt = nullptr;
    TKeldActiveCheckBox* CheckNuMaiAfisa = nullptr;
    QLabel* LCheckNuMaiAfisa = nullptr;
    std::array<TKeldNiceButton*, MsgDlgBtnCount> m_buttonList{};
    TKeldNiceButton* m_default = nullptr;
    TMsgDlgButtons m_buttons;
    QTimer* m_autoClose = nullptr;
    int m_autoCloseTicks = 0;
};
