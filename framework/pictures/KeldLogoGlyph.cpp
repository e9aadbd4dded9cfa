/*
 * Draws the framework logo straight with QPainter: a rim-outlined rounded square in blue, a white
 * upright bar, and two white polygons as the letter's arms. Everything is laid out on a 24-unit
 * grid.
 */
#include "KeldLogoGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace {
// The logo's colours.
const QColor logoFill(0x20, 0x4a, 0x87);
const QColor logoRim(0x10, 0x2a, 0x55);
const QColor logoLetter(Qt::white);
} // namespace

QImage KeldorLogo(int logicalSize, qreal dpr) {
    // Rounded to whole device pixels. For example, 48 at dpr 1.5 gives a 72 × 72 image.
    const int pixels = int(std::lround(logicalSize * dpr));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter opens, so the painter draws in logical pixels. The scale below then
    // maps 24 units onto logicalSize, which is 2 logical pixels per unit for 48.
    image.setDevicePixelRatio(dpr);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 24-unit grid, scaled to the size asked for.
    painter.scale(logicalSize / 24.0, logicalSize / 24.0);
    painter.setPen(QPen(logoRim, 1.0));
    painter.setBrush(logoFill);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);

    painter.setPen(Qt::NoPen);
    painter.setBrush(logoLetter);
    painter.drawRect(QRectF(6.5, 5, 3.5, 14));
    const QPolygonF upperArm({{10, 11.2}, {15, 5}, {19.2, 5}, {12.4, 13}});
    const QPolygonF lowerArm({{11.4, 11.4}, {14, 10}, {19.5, 19}, {15.3, 19}});
    painter.drawPolygon(upperArm);
    painter.drawPolygon(lowerArm);
    return image;
}
