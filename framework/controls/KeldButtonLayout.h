#pragma once

#include <QPoint>
#include <QPolygon>
#include <QSize>

// Where a touch or glass button puts its glyph and its caption. Pure arithmetic on sizes, so that
// the rules are checked without a widget. Halves and thirds round toward zero.

// The side of the caption the glyph goes to.
enum class TKeldGlyphSide { Left, Right, Top, Bottom };

struct TKeldButtonLayoutInput {
    QSize Button;  // W × H
    QSize Glyph;   // one glyph frame, gw × gh
    QSize Caption; // the measured caption, tw × th
    TKeldGlyphSide Side = TKeldGlyphSide::Left;
    // -1: glyph and caption share the free room evenly; 0 or more: the glyph's distance from its
    // edge.
    int Margin = -1;
    int Spacing = -1;
    // Glyph and caption each centred on the whole button.
    bool Centered = false;
    // The caption centred on the whole button, over the glyph (which keeps its place).
    bool CaptionOver = false;
};

struct TKeldButtonLayout {
    QPoint Glyph;
    QPoint Caption;
};

// The top-left corners of glyph and caption:
// - Centered: glyph at ((W − gw)/2, (H − gh)/2), caption at ((W − tw)/2, (H − th)/2).
// - Margin −1, glyph left or right: d = W − gw − tw − Spacing; the first of the two at d/3, the
//   second at 2·(d/3) plus the first's width plus Spacing; both centred vertically. Top or bottom:
//   the same down the height, both centred horizontally.
// - Margin ≥ 0: glyph left: glyph x = Margin, caption x = 2·Margin + gw, moved on by half of what
//   remains right of that when Spacing is −1; glyph right: glyph x = W − gw − Margin, caption x =
//   glyph x − Spacing − 1 − tw; glyph top: glyph y = Margin, caption y = 2·Margin + gh + Spacing
//   plus half the height that remains below that; glyph bottom: caption y = Margin, glyph y =
//   2·Margin + th + Spacing plus half the remaining height. The other axis centred.
// - CaptionOver then puts the caption at ((W − tw)/2, (H − th)/2).
TKeldButtonLayout LayOutGlyphAndCaption(const TKeldButtonLayoutInput& in);

// A Tag below −9989 marks a button: its caption goes over the glyph, 8 pixels further right, with
// a small triangle left of it.
constexpr bool HasCaptionMarker(int tag) {
    return tag < -9989;
}
// The caption's left edge for a laid-out x: at least 3, plus 8 with the marker.
constexpr int CaptionLeft(int x, int tag) {
    return (x < 3 ? 3 : x) + (HasCaptionMarker(tag) ? 8 : 0);
}
// The marker triangle left of a caption whose area starts at `left` and is centred on `centreY`.
QPolygon CaptionMarker(int left, int centreY);
// Red (255) for Tag −9990, white (16777215) for any other marked button.
constexpr quint32 CaptionMarkerColor(int tag) {
    return tag == -9990 ? 255u : 16777215u;
}
