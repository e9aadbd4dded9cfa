/*
 * Draws the small glyphs of both picture stores with QPainter at any device pixel ratio: check and
 * radio boxes, sort arrows, navigation triangles, tool-bar grips, status marks and a logo. Most
 * glyphs are one-frame pictures built by `glyph`, which defers a plain painting function to
 * `PaintVectorFrames`. Multi-state glyphs call `PaintVectorFrames` directly with several frames
 * and pick colours by frame index. `DrawnGlyphs` returns the named pictures of a store, and the
 * order of its list is the order in which the names reach that store.
 */
#include "KeldDrawnCanvas.h"
#include "KeldDrawnFamilies.h"
#include "KeldDrawnPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace DP = DrawnPalette;

namespace {
using TGlyphPainter = std::function<void(QPainter&)>;

// A one-frame glyph of `width` × `height`.
TDrawnPicture glyph(const QString& name, int width, int height, TGlyphPainter paint) {
    // The maker captures the painter function and the size by value, so the returned picture can
    // be drawn later at whatever ratio is asked for.
    return {name, [width, height, paint](qreal dpr) {
                return PaintVectorFrames(width, height, 1, dpr,
                                         [&paint](QPainter& painter, int) { paint(painter); });
            }};
}

// Round caps and joins keep the short thick strokes of these small glyphs from showing square
// ends.
QPen pen(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Stroke width is a fifth of the box width: a 9-wide box gives a 1.8 pen. The polyline runs from
// 15%/50% down to 42%/78% and up to 88%/20% of the box.
void tick(QPainter& painter, const QColor& color, const QRectF& box) {
    painter.setPen(pen(color, box.width() / 5));
    painter.setBrush(Qt::NoBrush);
    const QPointF points[] = {box.topLeft() + QPointF(box.width() * 0.15, box.height() * 0.5),
                              box.topLeft() + QPointF(box.width() * 0.42, box.height() * 0.78),
                              box.topLeft() + QPointF(box.width() * 0.88, box.height() * 0.2)};
    painter.drawPolyline(points, 3);
}

// Uses whatever brush is current. Lines alone are not filled, so it does not matter.
void cross(QPainter& painter, const QColor& color, const QRectF& box) {
    painter.setPen(pen(color, box.width() / 5));
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

// A filled triangle with no outline, so its edges are exactly the three given points.
void triangle(QPainter& painter, const QColor& color, const QPointF& a, const QPointF& b,
              const QPointF& c) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QPointF points[] = {a, b, c};
    painter.drawPolygon(points, 3);
}

// Check box glyph: 13 × 13 frames checked, unchecked, grayed.
constexpr int boxSide = 13;

// Frame 0 is checked, frame 1 unchecked (box only) and frame 2 grayed (gray edge, face ground and
// a gray tick). The half-pixel offset puts the 1-pixel pen on pixel centres, so the 12 × 12
// outline stays sharp.
QImage makeCheck(qreal dpr) {
    return PaintVectorFrames(boxSide, boxSide, 3, dpr, [](QPainter& painter, int frame) {
        const bool grayed = frame == 2;
        painter.setPen(QPen(grayed ? DP::GlyphGrayed : DP::GlyphBoxEdge, 1));
        painter.setBrush(grayed ? DP::FaceGround : DP::GlyphBoxFill);
        painter.drawRect(QRectF(0.5, 0.5, boxSide - 1, boxSide - 1));
        if (frame != 1)
            tick(painter, grayed ? DP::GlyphGrayed : DP::GlyphMark, QRectF(2, 2, 9, 9));
    });
}

// Radio glyph: 13 × 13 frames unchecked, checked.
QImage makeRadio(qreal dpr) {
    // Frame 0 is the empty circle. Frame 1 adds a 6-pixel filled dot centred in the 13-pixel box.
    return PaintVectorFrames(boxSide, boxSide, 2, dpr, [](QPainter& painter, int frame) {
        painter.setPen(QPen(DP::GlyphBoxEdge, 1));
        painter.setBrush(DP::GlyphBoxFill);
        painter.drawEllipse(QRectF(0.5, 0.5, boxSide - 1, boxSide - 1));
        if (frame == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(DP::GlyphMark);
            painter.drawEllipse(QRectF(3.5, 3.5, 6, 6));
        }
    });
}

// The lookup key: an opaque picture on the lookup face's key colour, so that pixel (2,2) holds it.
QImage makeEscape(qreal dpr) {
    // The whole 20 × 16 picture is filled with the key colour first. The rounded rect starts at
    // 4.5, so pixel (2,2) keeps the key. Converting to RGB32 makes the result opaque.
    QImage picture = NewVectorPicture(20, 16, dpr);
    picture.fill(DP::LookupKey);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(DP::GlyphBoxEdge, 1));
    painter.setBrush(DP::FaceGround);
    painter.drawRoundedRect(QRectF(4.5, 4.5, 11, 9), 2, 2);
    triangle(painter, DP::GlyphInk, {7, 9}, {11, 6.5}, {11, 11.5});
    painter.end();
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Sort arrows of the grid's title: 9 × 9.
void sortDown(QPainter& painter) {
    // Points down: the flat edge is at y 2.5 and the tip at y 7.
    triangle(painter, DP::GlyphInk, {1, 2.5}, {8, 2.5}, {4.5, 7});
}
void sortUp(QPainter& painter) {
    // Mirror of the down arrow: the flat edge is at y 6.5 and the tip at y 2.
    triangle(painter, DP::GlyphInk, {1, 6.5}, {8, 6.5}, {4.5, 2});
}
void sortUpDown(QPainter& painter) {
    // Two small triangles meeting near the middle, one pointing up (tip 0.5) and one down (tip
    // 8.5).
    triangle(painter, DP::GlyphInk, {1.5, 4}, {7.5, 4}, {4.5, 0.5});
    triangle(painter, DP::GlyphInk, {1.5, 5}, {7.5, 5}, {4.5, 8.5});
}

// Both stores take these three pictures from here, so their names and drawings are identical in
// each.
QList<TDrawnPicture> gridSortGlyphs() {
    return {glyph(QStringLiteral("GridSortDown"), 9, 9, sortDown),
            glyph(QStringLiteral("GridSortUp"), 9, 9, sortUp),
            glyph(QStringLiteral("GridSortUpDown"), 9, 9, sortUpDown)};
}

// The navigation glyph of glass buttons: frames normal, disabled, lighted.
QImage makeNav(qreal dpr) {
    // Frame 0 uses the ink colour, frame 1 (disabled) the gray and frame 2 (lighted) the mark
    // colour. The triangle points right.
    return PaintVectorFrames(16, 16, 3, dpr, [](QPainter& painter, int frame) {
        const QColor color = frame == 1   ? DP::GlyphGrayed
                             : frame == 2 ? DP::GlyphMark
                                          : DP::GlyphInk;
        triangle(painter, color, {5, 3}, {12, 8}, {5, 13});
    });
}

void paintSurub(QPainter& painter) {
    painter.setPen(QPen(DP::GlyphInk, 1));
    painter.setBrush(DP::GlyphGrayed);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    painter.setPen(pen(DP::GlyphInk, 1.5));
    painter.drawLine(QPointF(5, 11), QPointF(11, 5));
}

// Draws four horizontal lines at y 3.5, 6.5, 9.5 and 12.5; the next step, 15, is past the limit of
// 13.
void paintLinii(QPainter& painter) {
    painter.setPen(pen(DP::GlyphInk, 1));
    for (int y = 3; y <= 13; y += 3)
        painter.drawLine(QPointF(2, y + 0.5), QPointF(14, y + 0.5));
}

// A boxed minus sign; `crossed` overlays a red X on a 6-pixel square inside the box.
void paintGroup(QPainter& painter, bool crossed) {
    painter.setPen(QPen(DP::GlyphBoxEdge, 1));
    painter.setBrush(DP::GlyphBoxFill);
    painter.drawRect(QRectF(1.5, 1.5, 10, 10));
    painter.setPen(pen(DP::GlyphInk, 1));
    painter.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    if (crossed)
        cross(painter, DP::GlyphRed, QRectF(3.5, 3.5, 6, 6));
}

// Bars at y 3, 6 and 9. Ascending bars are 2, 4 and 6 long with an up-pointing triangle above;
// descending bars are 6, 4 and 2 long with a down-pointing triangle below.
void paintOrder(QPainter& painter, bool ascending) {
    painter.setPen(pen(DP::GlyphInk, 1.5));
    for (int i = 0; i < 3; ++i) {
        const qreal length = ascending ? 2 + 2 * i : 6 - 2 * i;
        painter.drawLine(QPointF(1, 3 + 3 * i), QPointF(1 + length, 3 + 3 * i));
    }
    if (ascending)
        triangle(painter, DP::GlyphMark, {7.5, 5}, {12, 5}, {9.75, 1});
    else
        triangle(painter, DP::GlyphMark, {7.5, 7}, {12, 7}, {9.75, 11});
}

// Tool-bar grips: rows or columns of dots.
void paintGrip(QPainter& painter, bool vertical) {
    // Six 2 × 2 dots at 2, 6, …, 22 along the 24-pixel length, at offset 2 across the 6-pixel
    // side.
    painter.setPen(Qt::NoPen);
    painter.setBrush(DP::GlyphGrayed);
    for (int i = 0; i < 6; ++i) {
        const qreal along = 2 + 4 * i;
        painter.drawRect(vertical ? QRectF(2, along, 2, 2) : QRectF(along, 2, 2, 2));
    }
}

// An orange closed polygon of eleven points is painted over a blue disc that fills the 32-pixel
// square less a 2-pixel margin.
void paintLogo(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(DP::LogoBlue);
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setBrush(DP::LogoOrange);
    QPainterPath k;
    k.moveTo(11, 8);
    k.lineTo(14, 8);
    k.lineTo(14, 15);
    k.lineTo(20, 8);
    k.lineTo(24, 8);
    k.lineTo(17, 16);
    k.lineTo(24, 24);
    k.lineTo(20, 24);
    k.lineTo(14, 17);
    k.lineTo(14, 24);
    k.lineTo(11, 24);
    k.closeSubpath();
    painter.drawPath(k);
}

// A page outline with one corner cut, from (10.5,1.5) to (13.5,4.5), holding four gray text lines
// at y 6.5 to 12.5.
void paintPage(QPainter& painter) {
    painter.setPen(QPen(DP::GlyphBoxEdge, 1));
    painter.setBrush(DP::GlyphPaper);
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(10.5, 1.5);
    page.lineTo(13.5, 4.5);
    page.lineTo(13.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    painter.drawPath(page);
    painter.setPen(pen(DP::GlyphGrayed, 1));
    for (int y = 6; y <= 12; y += 2)
        painter.drawLine(QPointF(5.5, y + 0.5), QPointF(11.5, y + 0.5));
}

// The outline is a darker shade of the fill green; the white tick sits in an 8-pixel box inside
// the 13-pixel disc.
void paintOperat(QPainter& painter) {
    painter.setPen(QPen(DP::GlyphGreen.darker(140), 1));
    painter.setBrush(DP::GlyphGreen);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    tick(painter, DP::GlyphBoxFill, QRectF(4, 4, 8, 8));
}

void paintHand(QPainter& painter) {
    painter.setPen(QPen(DP::GlyphInk, 1));
    painter.setBrush(DP::GlyphPaper);
    painter.drawRoundedRect(QRectF(6.5, 1.5, 3, 8), 1.5, 1.5);
    painter.drawRoundedRect(QRectF(3.5, 7.5, 10, 7), 2.5, 2.5);
}

// An unfilled rounded shackle drawn above a gold body whose edge is a darker gold; the body is
// drawn second, so it covers the shackle's lower end.
void paintBlocat(QPainter& painter) {
    painter.setPen(QPen(DP::GlyphInk, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(4.75, 1.75, 6.5, 8), 3, 3);
    painter.setPen(QPen(DP::GlyphGold.darker(150), 1));
    painter.setBrush(DP::GlyphGold);
    painter.drawRect(QRectF(2.5, 7.5, 11, 7));
}

void paintSelector(QPainter& painter) {
    triangle(painter, DP::GlyphInk, {2, 2}, {7, 6}, {2, 10});
}

// A red ring with a diagonal bar from lower left to upper right.
void paintStopCircle(QPainter& painter) {
    painter.setPen(pen(DP::GlyphRed, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(2, 2, 8, 8));
    painter.drawLine(QPointF(3.5, 8.5), QPointF(8.5, 3.5));
}
} // namespace

// The graphics store gets only the navigation glyph and the sort arrows. The image store gets the
// rest, with the sort arrows spliced in after "Pag". Moving an entry changes the store order of
// the names.
QList<TDrawnPicture> DrawnGlyphs(TKeldStoreKind store) {
    if (store == TKeldStoreKind::Graphics) {
        // "Nav" uses `makeNav` directly because it has three frames; `glyph` only makes one.
        QList<TDrawnPicture> graphics = {{QStringLiteral("Nav"), makeNav}};
        graphics << gridSortGlyphs();
        return graphics;
    }
    QList<TDrawnPicture> image = {
        glyph(QStringLiteral("Permis"), 12, 12,
              [](QPainter& p) { tick(p, DP::GlyphGreen, QRectF(1, 1, 10, 10)); }),
        glyph(QStringLiteral("Interzis"), 12, 12, paintStopCircle),
        glyph(QStringLiteral("Surub"), 16, 16, paintSurub),
        glyph(QStringLiteral("Linii"), 16, 16, paintLinii),
        {QStringLiteral("Check"), makeCheck},
        {QStringLiteral("Radio"), makeRadio},
        glyph(QStringLiteral("Anulat"), 12, 12,
              [](QPainter& p) { cross(p, DP::GlyphRed, QRectF(2, 2, 8, 8)); }),
        glyph(QStringLiteral("GrupX"), 13, 13, [](QPainter& p) { paintGroup(p, true); }),
        glyph(QStringLiteral("Grup0"), 13, 13, [](QPainter& p) { paintGroup(p, false); }),
        glyph(QStringLiteral("Crescator"), 13, 12, [](QPainter& p) { paintOrder(p, true); }),
        glyph(QStringLiteral("Descrescator"), 13, 12, [](QPainter& p) { paintOrder(p, false); }),
        glyph(QStringLiteral("ToolbVert"), 6, 24, [](QPainter& p) { paintGrip(p, true); }),
        glyph(QStringLiteral("ToolbOriz"), 24, 6, [](QPainter& p) { paintGrip(p, false); }),
        {QStringLiteral("EscapeImg"), makeEscape},
        glyph(QStringLiteral("SCLogo"), 32, 32, paintLogo),
        glyph(QStringLiteral("Pag"), 16, 16, paintPage),
    };
    // Appended before the last four so that those names follow the sort arrows in store order.
    image << gridSortGlyphs();
    image << QList<TDrawnPicture>{
        glyph(QStringLiteral("Operat"), 16, 16, paintOperat),
        glyph(QStringLiteral("Hand"), 16, 16, paintHand),
        glyph(QStringLiteral("Blocat"), 16, 16, paintBlocat),
        glyph(QStringLiteral("Selector"), 9, 12, paintSelector),
    };
    return image;
}
