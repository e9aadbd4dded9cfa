/*
 * Draws the pictures of the two button kinds that have their own glyph. DrawButtonKindGlyph saves
 * the painter, turns on antialiasing, dispatches on the kind and restores the painter, so pens and
 * brushes set by the helpers never leak to the caller; HasButtonKindGlyph names the same two
 * kinds, so a caller can test before drawing.
 */
#include "KeldButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor arrowColor(Qt::white);
const QColor crossColor(0xD0, 0x20, 0x20);
const QColor glyphOutline(0x40, 0x40, 0x40);

// The arrow fills the box inset by 20 % on each side: a shaft from 30 % to 70 % of the width down
// to the middle, then a full-width head ending in a point at the bottom.
void drawDownArrow(QPainter& painter, const QRectF& box) {
    const QRectF r = box.adjusted(box.width() * 0.2, box.height() * 0.2, -box.width() * 0.2,
                                  -box.height() * 0.2);
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.3, r.top());
    path.lineTo(r.right() - r.width() * 0.3, r.top());
    path.lineTo(r.right() - r.width() * 0.3, r.center().y());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.center().x(), r.bottom());
    path.lineTo(r.left(), r.center().y());
    path.lineTo(r.left() + r.width() * 0.3, r.center().y());
    path.closeSubpath();
    painter.setPen(QPen(glyphOutline, 1));
    painter.setBrush(arrowColor);
    painter.drawPath(path);
}

// The cross fills a centred square of 55 % of the shorter side and is stroked twice, a wide dark
// pen then a narrower coloured one, so a dark rim shows around it; a 40 × 30 box gives a side of
// 16.5, pens of 5.28 and 3.63.
void drawCross(QPainter& painter, const QRectF& box) {
    const qreal side = std::min(box.width(), box.height()) * 0.55;
    const QRectF r(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.setPen(QPen(glyphOutline, side * 0.32, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(r.topLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomLeft());
    painter.setPen(QPen(crossColor, side * 0.22, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(r.topLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomLeft());
}
} // namespace

bool HasButtonKindGlyph(TKeldButtonKind kind) {
    return kind == mkSagDown || kind == mkXRosu;
}

void DrawButtonKindGlyph(QPainter& painter, TKeldButtonKind kind, const QRectF& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind == mkSagDown)
        drawDownArrow(painter, box);
    else if (kind == mkXRosu)
        drawCross(painter, box);
    painter.restore();
}
