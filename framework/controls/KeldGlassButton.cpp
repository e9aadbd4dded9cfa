#include "KeldGlassButton.h"

#include "KeldButtonGlyphs.h"
#include "KeldPropertyChange.h"

#include <QPainter>

namespace {
constexpr TColor defaultFace = clBtnFace; // the system button face: take the parent's colour

void paintFace(QPainter& painter, const TKeldGlassFace& face) {
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient glass(face.Body.topLeft(), face.Body.bottomLeft());
    glass.setStops(face.Gradient);
    painter.setPen(face.Outline);
    painter.setBrush(glass);
    painter.drawRoundedRect(face.Body, face.CornerRadius, face.CornerRadius);
    if (face.ShowGlyph)
        DrawButtonKindGlyph(painter, face.Kind, face.GlyphBox);
    if (face.ShowText) {
        painter.setPen(face.Text);
        painter.setFont(face.Font);
        painter.drawText(face.TextBox, Qt::AlignCenter | Qt::TextShowMnemonic, face.Caption);
    }
    if (face.ShowFocus) {
        painter.setPen(QPen(face.Text, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face.FocusFrame, face.CornerRadius, face.CornerRadius);
    }
}
} // namespace

TKeldGlassButton::TKeldGlassButton(QWidget* parent)
    : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
}

void TKeldGlassButton::setKind(TKeldButtonKind kind) {
    ChangeShownProperty(this, m_kind, kind, &TKeldGlassButton::kindChanged);
}

void TKeldGlassButton::setCancel(bool cancel) {
    ChangeProperty(this, m_cancel, cancel, &TKeldGlassButton::cancelChanged);
}

void TKeldGlassButton::setModalResult(int result) {
    ChangeProperty(this, m_modalResult, result, &TKeldGlassButton::modalResultChanged);
}

void TKeldGlassButton::setButtonLayout(TButtonLayout layout) {
    ChangeShownProperty(this, m_layout, layout, &TKeldGlassButton::buttonLayoutChanged);
}

void TKeldGlassButton::setTipBulina(int tip) {
    ChangeProperty(this, m_tipBulina, tip, &TKeldGlassButton::tipBulinaChanged);
}

void TKeldGlassButton::setLightButton(bool light) {
    ChangeShownProperty(this, m_lightButton, light, &TKeldGlassButton::lightButtonChanged);
}

void TKeldGlassButton::setCaptionVisible(bool visible) {
    ChangeShownProperty(this, m_captionVisible, visible, &TKeldGlassButton::captionVisibleChanged);
}

void TKeldGlassButton::setCentered(bool centered) {
    ChangeShownProperty(this, m_centered, centered, &TKeldGlassButton::centeredChanged);
}

void TKeldGlassButton::setColor(TColor color) {
    ChangeShownProperty(this, m_color, color, &TKeldGlassButton::colorChanged);
}

void TKeldGlassButton::setFontColor(TColor color) {
    ChangeShownProperty(this, m_fontColor, color, &TKeldGlassButton::fontColorChanged);
}

void TKeldGlassButton::setGlyph_MaskColor(TColor color) {
    ChangeProperty(this, m_glyphMaskColor, color, &TKeldGlassButton::glyph_MaskColorChanged);
}

TKeldGlassFaceState TKeldGlassButton::faceState() const {
    TKeldGlassFaceState state;
    state.Size = size();
    const QWidget* parent = parentWidget();
    state.Color = m_color == defaultFace && parent ? parent->palette().color(QPalette::Window)
                                                   : ToQColor(m_color);
    state.FontColor = ToQColor(m_fontColor);
    state.Enabled = isEnabled();
    state.Down = isDown();
    state.Hovered = underMouse();
    state.Focused = hasFocus();
    state.LightButton = m_lightButton;
    state.CaptionVisible = m_captionVisible;
    state.Centered = m_centered;
    state.GlyphSide =
        m_layout == blGlyphRight ? TKeldGlassGlyphSide::Right : TKeldGlassGlyphSide::Left;
    state.Kind = m_kind;
    state.Caption = text();
    state.Font = font();
    return state;
}

void TKeldGlassButton::paintEvent(QPaintEvent*) {
    const TKeldGlassFace face = GlassFace(faceState());
    QPainter painter(this);
    paintFace(painter, face);
}
