#pragma once

#include "KeldMessageColors.h"
#include "KeldModalForm.h"

#include <QFont>
#include <array>
#include <functional>
#include <optional>

class TKeldNiceButton;

// A titled message form built in code (no form resource), coloured per kind of message from
// "Design.ini": one dialog colour per kind and, per kind, the font of three text lines (1 the
// caption panel, 2 the message panel, 3 the bottom panel). The panels are made by the form built
// on it (KeldPanelDialog); none exists at creation.
//
// A double click handler (DblClick) lets the user recolour the panels or change a line's font;
// every change is written back to "Design.ini" at once. A right click, Esc and KM_RIGHTCLICK
// cancel (see Cancel).
class TKeldMessageForm : public TKeldModalForm {
    Q_OBJECT

public:
    // Asks the user for a font, starting from `initial`; nothing when the user cancels. The font
    // dialog by default; tests put their own answer in. (The colour comes from
    // TKeldTitleBar::ColorPicker.)
    using TFontPicker = std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)>;
    static TFontPicker FontPicker;

    // The title bar and information label visible; the built-in colours and fonts of every kind
    // (DefaultMessageColors).
    explicit TKeldMessageForm(QWidget* parent = nullptr);

    // Tip := Kind (0 ... 4) and that kind's values read from "Design.ini", section "KEP_DESIGN";
    // each missing value keeps the current one.
    void InitMsgColors(int Kind);

    // The double click of TopPanel (a new dialog colour for the panels, BottPanel darkened) or of
    // CaptPanel, MsgPanel, BottPanel (the font of line 1, 2, 3). What the user chose is written to
    // "Design.ini" at once; a file that cannot be written raises EKeldError.
    void DblClick(QObject* Sender);

    // The stored font of a line (1 ... 3) of the current kind, in its size in points, bold for
    // style 1, and its colour.
    QFont LineFont(int Line) const;
    TColor LineColor(int Line) const;

    // Esc: clicks the visible button marked Cancel; without one the form closes with Cancel (2).
    // Enter clicks the default button.
    void Cancel();

    bool SkipRightClick = false;
    int Clickuri = 0;
    // Per kind 0 ... 4: the dialog colour and the three lines' fonts.
    std::array<TKeldMessageColors, MessageTypeCount> Colors;
    QWidget* MsgPanel = nullptr;
    QWidget* BtnPanel = nullptr;
    QWidget* BottPanel = nullptr;
    QWidget* TopPanel = nullptr;
    QWidget* CaptPanel = nullptr;
    QString CurrentMess;
    int Tip = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void KMRightClick(QPoint screenPos) override;

private:
    void applyFont(QWidget* panel, int Line);
};

// Gives a widget a filled background of `color`.
void SetPanelColor(QWidget* panel, TColor color);
