#include "KeldGlassButton.h"

#include "KeldButtonGlyphs.h"

#include <QPainter>

namespace {
constexpr TColor defaultFace = clBtnFace; // the system button face: take the parent's colour
constexpr qreal cornerRadius = 4;

// What one paint of the button shows, taken from its state before anything is drawn.
struct GlassFace {
    QColor face;
    QColor text;
    QRectF glyphBox;
    QRect textBox;
    bool showGlyph;
    bool showText;
    bool focused;
};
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

void TKeldGlassButton::paintEvent(QPaintEvent*) {
    GlassFace state;
    const QWidget* parent = parentWidget();
    state.face = m_color == defaultFace && parent ? parent->palette().color(QPalette::Window)
                                                  : ToQColor(m_color);
    if (!isEnabled())
        state.face = state.face.lighter(130);
    else if (isDown())
        state.face = state.face.darker(120);
    else if (underMouse())
        state.face = state.face.lighter(115);
    state.text = isEnabled() ? ToQColor(m_fontColor) : state.face.darker(150);
    state.showGlyph = HasButtonKindGlyph(m_kind);
    state.showText = m_captionVisible && !text().isEmpty();
    state.focused = hasFocus();

    const QRect inner = rect().adjusted(4, 4, -4, -4);
    const int glyphSide = std::min(inner.height(), 24);
    const bool glyphAlone = !state.showText || m_centered;
    if (glyphAlone) {
        state.glyphBox = QRectF(inner.center().x() - glyphSide / 2.0,
                                inner.center().y() - glyphSide / 2.0, glyphSide, glyphSide);
    } else if (m_layout == blGlyphRight) {
        state.glyphBox = QRectF(inner.right() - glyphSide, inner.center().y() - glyphSide / 2.0,
                                glyphSide, glyphSide);
    } else {
        state.glyphBox =
            QRectF(inner.left(), inner.center().y() - glyphSide / 2.0, glyphSide, glyphSide);
    }
    state.textBox = inner;
    if (state.showGlyph && !glyphAlone) {
        if (m_layout == blGlyphRight)
            state.textBox.setRight(int(state.glyphBox.left()) - 2);
        else
            state.textBox.setLeft(int(state.glyphBox.right()) + 2);
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient glass(body.topLeft(), body.bottomLeft());
    glass.setColorAt(0, state.face.lighter(m_lightButton ? 160 : 135));
    glass.setColorAt(0.48, state.face.lighter(110));
    glass.setColorAt(0.52, state.face);
    glass.setColorAt(1, state.face.darker(120));
    painter.setPen(state.face.darker(170));
    painter.setBrush(glass);
    painter.drawRoundedRect(body, cornerRadius, cornerRadius);
    if (state.showGlyph)
        DrawButtonKindGlyph(painter, m_kind, state.glyphBox);
    if (state.showText) {
        painter.setPen(state.text);
        painter.setFont(font());
        painter.drawText(state.textBox, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (state.focused) {
        painter.setPen(QPen(state.text, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body.adjusted(2, 2, -2, -2), cornerRadius, cornerRadius);
    }
}
