#include "KeldGlassButton.h"

#include "KeldButtonGlyphs.h"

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
    m_kind = kind;
    update();
}

void TKeldGlassButton::setButtonLayout(TButtonLayout layout) {
    m_layout = layout;
    update();
}

void TKeldGlassButton::setLightButton(bool light) {
    m_lightButton = light;
    update();
}

void TKeldGlassButton::setCaptionVisible(bool visible) {
    m_captionVisible = visible;
    update();
}

void TKeldGlassButton::setCentered(bool centered) {
    m_centered = centered;
    update();
}

void TKeldGlassButton::setColor(TColor color) {
    m_color = color;
    update();
}

void TKeldGlassButton::setFontColor(TColor color) {
    m_fontColor = color;
    update();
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
