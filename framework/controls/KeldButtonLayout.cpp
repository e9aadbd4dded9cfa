/*
 * Places a button's glyph and caption. Both start centred in the button; unless Centered is set,
 * only the axis of the glyph's side is changed, so the other axis stays centred. With Margin -1
 * the free space along that axis is shared in thirds by shareEvenly; with any other margin the
 * glyph sits that margin from its edge and the caption is placed after it. CaptionOver then puts
 * the caption back in the centre whatever the side, leaving the glyph where it was. CaptionMarker
 * gives a small triangle drawn just left of a caption.
 */
#include "KeldButtonLayout.h"

namespace {
// Integer division, so an odd difference leaves the extra pixel on the right or bottom: 75 around
// 20 gives 27.
QPoint centredIn(QSize outer, QSize inner) {
    return {(outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2};
}

// Glyph and caption along one axis with Margin −1: returns {first, second} positions of the two
// items laid out in order, `firstSize` and `secondSize` being their extents on that axis.
std::pair<int, int> shareEvenly(int extent, int firstSize, int secondSize, int spacing) {
    // Example: extent 100, sizes 16 and 40, spacing 4 give a third of 13, so the first item sits
    // at 13 and the second at 46, a third plus the spacing after the first one.
    const int third = (extent - firstSize - secondSize - spacing) / 3;
    return {third, 2 * third + firstSize + spacing};
}
} // namespace

TKeldButtonLayout LayOutGlyphAndCaption(const TKeldButtonLayoutInput& in) {
    const int w = in.Button.width();
    const int h = in.Button.height();
    const int gw = in.Glyph.width();
    const int gh = in.Glyph.height();
    const int tw = in.Caption.width();
    const int th = in.Caption.height();
    const QPoint glyphCentre = centredIn(in.Button, in.Glyph);
    const QPoint captionCentre = centredIn(in.Button, in.Caption);

    // Each starts centred; the rules below move it along the glyph's axis only.
    TKeldButtonLayout out{glyphCentre, captionCentre};
    if (!in.Centered) {
        if (in.Margin == -1) {
            switch (in.Side) {
            case TKeldGlyphSide::Left: {
                const auto [glyph, caption] = shareEvenly(w, gw, tw, in.Spacing);
                out.Glyph.setX(glyph);
                out.Caption.setX(caption);
                break;
            }
            case TKeldGlyphSide::Right: {
                // The caption comes first along the axis here, so the sizes and results are
                // swapped.
                const auto [caption, glyph] = shareEvenly(w, tw, gw, in.Spacing);
                out.Glyph.setX(glyph);
                out.Caption.setX(caption);
                break;
            }
            case TKeldGlyphSide::Top: {
                const auto [glyph, caption] = shareEvenly(h, gh, th, in.Spacing);
                out.Glyph.setY(glyph);
                out.Caption.setY(caption);
                break;
            }
            case TKeldGlyphSide::Bottom: {
                const auto [caption, glyph] = shareEvenly(h, th, gh, in.Spacing);
                out.Glyph.setY(glyph);
                out.Caption.setY(caption);
                break;
            }
            }
        } else {
            const int m = in.Margin;
            switch (in.Side) {
            case TKeldGlyphSide::Left: {
                // The glyph has the margin on both sides; the caption starts right after it, or,
                // when Spacing is -1, is centred in the rest: margin 4, glyph 16, width 100 and
                // caption 40 give 42.
                const int start = 2 * m + gw;
                out.Glyph.setX(m);
                out.Caption.setX(in.Spacing == -1 ? start + (w - start - tw) / 2 : start);
                break;
            }
            case TKeldGlyphSide::Right:
                // The caption ends Spacing + 1 pixels left of the glyph: width 100, glyph 16,
                // margin 4 put the glyph at 80, and spacing 4 with caption 40 puts it at 35.
                out.Glyph.setX(w - gw - m);
                out.Caption.setX(out.Glyph.x() - in.Spacing - 1 - tw);
                break;
            case TKeldGlyphSide::Top: {
                // Spacing is part of the reserved start here, and the caption is centred in what
                // remains below it.
                const int start = 2 * m + gh + in.Spacing;
                out.Glyph.setY(m);
                out.Caption.setY(start + (h - start - th) / 2);
                break;
            }
            case TKeldGlyphSide::Bottom: {
                const int start = 2 * m + th + in.Spacing;
                // The caption takes the top margin and the glyph is centred in the space below it.
                out.Caption.setY(m);
                out.Glyph.setY(start + (h - start - gh) / 2);
                break;
            }
            }
        }
    }
    if (in.CaptionOver)
        out.Caption = captionCentre;
    return out;
}

// Three points forming a downward-pointing V 8 pixels wide and 4 high, ending 3 pixels left of
// `left`, centred on centreY.
QPolygon CaptionMarker(int left, int centreY) {
    return QPolygon({QPoint(left - 11, centreY - 2), QPoint(left - 7, centreY + 2),
                     QPoint(left - 3, centreY - 2)});
}
