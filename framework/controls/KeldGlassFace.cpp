#include "KeldGlassFace.h"

#include "KeldButtonGlyphs.h"

#include <algorithm>

namespace {
constexpr qreal cornerRadius = 4;
constexpr int padding = 4;       // between the button's edge and glyph or caption
constexpr int maxGlyphSide = 24; // the glyph is square, at most this big
constexpr int glyphGap = 2;      // between the glyph and the caption

// The face colour of the state: disabled before pressed before hovered.
QColor stateColor(const TKeldGlassFaceState& state) {
    if (!state.Enabled)
        return state.Color.lighter(130);
    if (state.Down)
        return state.Color.darker(120);
    if (state.Hovered)
        return state.Color.lighter(115);
    return state.Color;
}

// Light at the top, a sharp step in the middle, darker at the bottom: the glass look.
QGradientStops glassGradient(const QColor& face, bool lightButton) {
    return {{0, face.lighter(lightButton ? 160 : 135)},
            {0.48, face.lighter(110)},
            {0.52, face},
            {1, face.darker(120)}};
}

// The glyph alone is centred; beside a caption it sits at the side the layout gives it, centred
// vertically.
QRectF glyphBox(const QRect& inner, bool alone, TKeldGlassGlyphSide side) {
    const int glyphSide = std::min(inner.height(), maxGlyphSide);
    const qreal top = inner.center().y() - glyphSide / 2.0;
    qreal left = inner.left();
    if (alone)
        left = inner.center().x() - glyphSide / 2.0;
    else if (side == TKeldGlassGlyphSide::Right)
        left = inner.right() - glyphSide;
    return QRectF(left, top, glyphSide, glyphSide);
}
} // namespace

TKeldGlassFace GlassFace(const TKeldGlassFaceState& state) {
    TKeldGlassFace face;
    face.Body = QRectF(QRect(QPoint(0, 0), state.Size)).adjusted(0.5, 0.5, -0.5, -0.5);
    face.CornerRadius = cornerRadius;
    face.Face = stateColor(state);
    face.Gradient = glassGradient(face.Face, state.LightButton);
    face.Outline = face.Face.darker(170);

    face.Kind = state.Kind;
    face.ShowGlyph = HasButtonKindGlyph(state.Kind);
    face.Caption = state.Caption;
    face.Font = state.Font;
    face.ShowText = state.CaptionVisible && !state.Caption.isEmpty();
    face.Text = state.Enabled ? state.FontColor : face.Face.darker(150);

    const QRect inner =
        QRect(QPoint(0, 0), state.Size).adjusted(padding, padding, -padding, -padding);
    const bool glyphAlone = !face.ShowText || state.Centered;
    face.GlyphBox = glyphBox(inner, glyphAlone, state.GlyphSide);
    face.TextBox = inner;
    if (face.ShowGlyph && !glyphAlone) {
        if (state.GlyphSide == TKeldGlassGlyphSide::Right)
            face.TextBox.setRight(int(face.GlyphBox.left()) - glyphGap);
        else
            face.TextBox.setLeft(int(face.GlyphBox.right()) + glyphGap);
    }

    face.ShowFocus = state.Focused;
    face.FocusFrame = face.Body.adjusted(2, 2, -2, -2);
    return face;
}
