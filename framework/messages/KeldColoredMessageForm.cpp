/*
 * Keeps, per message kind, a dialog colour and three line fonts, and lets a double click on a
 * panel edit them and write them back at once. Tip, 0 at start and set by InitMsgColors, selects
 * the kind that LineFont, LineColor and DblClick use. Esc, a right click and KM_RIGHTCLICK all
 * lead to Cancel(), which prefers a visible Cancel button over a plain modal result.
 */
#include "KeldColoredMessageForm.h"

#include "KeldButtonKindTables.h"
#include "KeldColorMath.h"
#include "KeldNiceButton.h"
#include "KeldTitleBar.h"

#include <QFontDialog>
#include <QKeyEvent>

namespace {
std::optional<QFont> pickWithDialog(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    // ok stays false when the dialog is cancelled, which gives nullopt.
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

constexpr int darkenDivisor = 15;
} // namespace

TKeldMessageForm::TFontPicker TKeldMessageForm::FontPicker = pickWithDialog;

void SetPanelColor(QWidget* panel, TColor color) {
    if (!panel)
        return;
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    panel->setPalette(palette);
}

TKeldMessageForm::TKeldMessageForm(QWidget* parent)
    : TKeldModalForm(parent) {
    for (int kind = 0; kind < MessageTypeCount; ++kind)
        Colors[kind] = DefaultMessageColors(kind);
    Loaded();
    setVisibleTitleBar(true);
    setVisibleLabelInfo(true);
}

void TKeldMessageForm::InitMsgColors(int Kind) {
    // Colors.at throws for a kind outside the array, before Tip changes.
    ReadMessageColors(Kind, Colors.at(Kind));
    Tip = Kind;
}

QFont TKeldMessageForm::LineFont(int Line) const {
    const TKeldMessageText& text = Colors.at(Tip).Texts.at(Line - 1);
    QFont font(text.FontName);
    // A stored size of 0 or less keeps the family's default size.
    if (text.FontSize > 0)
        font.setPointSize(text.FontSize);
    font.setBold(text.FontStyle == 1);
    return font;
}

TColor TKeldMessageForm::LineColor(int Line) const {
    return Colors.at(Tip).Texts.at(Line - 1).FontColor;
}

void TKeldMessageForm::applyFont(QWidget* panel, int Line) {
    panel->setFont(LineFont(Line));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, ToQColor(LineColor(Line)));
    panel->setPalette(palette);
}

void TKeldMessageForm::DblClick(QObject* Sender) {
    if (!Sender)
        return;
    TKeldMessageColors& colors = Colors.at(Tip);
    if (Sender == TopPanel) {
        if (!TKeldTitleBar::ColorPicker)
            return;
        const std::optional<TColor> chosen = TKeldTitleBar::ColorPicker(this, colors.DlgColor);
        if (!chosen)
            return;
        colors.DlgColor = *chosen;
        // SetPanelColor ignores null panels, so any panel not made yet is skipped.
        for (QWidget* panel : {MsgPanel, TopPanel, CaptPanel, BtnPanel})
            SetPanelColor(panel, *chosen);
        SetPanelColor(BottPanel, DarkenColor(*chosen, darkenDivisor));
    } else {
        const int line = Sender == CaptPanel   ? 1
                         : Sender == MsgPanel  ? 2
                         : Sender == BottPanel ? 3
                                               : 0;
        if (line == 0 || !FontPicker)
            return;
        auto* panel = static_cast<QWidget*>(Sender);
        // The stored font is applied first, so the picker starts from it rather than from the
        // panel's current font.
        applyFont(panel, line);
        const std::optional<QFont> chosen = FontPicker(this, panel->font());
        if (!chosen)
            return;
        panel->setFont(*chosen);
        TKeldMessageText& text = colors.Texts.at(line - 1);
        text.FontName = chosen->family();
        // pointSize() is −1 for a font sized in pixels; LineFont then ignores that stored size.
        text.FontSize = chosen->pointSize();
        text.FontStyle = chosen->bold() ? 1 : 0;
        update();
    }
    // Reached only after a choice was made in either branch; every early return skips the write.
    WriteMessageColors(Tip, colors);
}

void TKeldMessageForm::Cancel() {
    for (auto* button : findChildren<TKeldNiceButton*>()) {
        // The first visible Cancel button in findChildren order wins.
        if (button->Cancel() && button->isVisibleTo(this)) {
            button->click();
            return;
        }
    }
    setModalResult(mrCancel);
}

void TKeldMessageForm::keyPressEvent(QKeyEvent* event) {
    // Esc with any modifier falls through to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (auto* button : findChildren<TKeldNiceButton*>()) {
            // Only a visible, enabled default button takes Enter; otherwise the base handler gets
            // the key.
            if (button->isDefault() && button->isVisibleTo(this) && button->isEnabled()) {
                event->accept();
                button->click();
                return;
            }
        }
    }
    TKeldModalForm::keyPressEvent(event);
}

void TKeldMessageForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !SkipRightClick) {
        event->accept();
        Cancel();
        return;
    }
    TKeldModalForm::mousePressEvent(event);
}

void TKeldMessageForm::KMRightClick(QPoint screenPos) {
    // The position is not used; a hidden form ignores the message.
    static_cast<void>(screenPos);
    if (!SkipRightClick && isVisible())
        Cancel();
}
