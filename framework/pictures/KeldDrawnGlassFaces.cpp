/*
 * Draws the graphics store's glass button faces, one per colour in GlassSchemes, named "BtnFace"
 * with a 1-based number. makeGlassFace paints three frames side by side and casts frame index 0,
 * 1, 2 to GlassState Normal, Lighted, Pressed, so the enum's order must match the frames'.
 * paintGlassFrame shades the state's colour, draws the glass body, then lays a shine over the
 * upper half.
 */
#include "KeldDrawnCanvas.h"
#include "KeldDrawnFamilies.h"
#include "KeldDrawnPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int frameSide = 48;
constexpr qreal cornerRadius = 7;
// "BtnFace3" is a rim: its users fill the area 8 pixels inside the frame with their own colour,
// which shows through the rim's glass.
constexpr int rimFace = 3;
constexpr int rimWidth = 8;

enum class GlassState { Normal, Lighted, Pressed };

QColor stateBase(const QColor& base, GlassState state) {
    switch (state) {
    case GlassState::Lighted:
        return base.lighter(125);
    case GlassState::Pressed:
        return base.darker(125);
    case GlassState::Normal:
        break;
    }
    return base;
}

void paintGlassFrame(QPainter& painter, const QColor& base, GlassState state, bool rim) {
    const QColor body = stateBase(base, state);
    const QRectF outline(0.5, 0.5, frameSide - 1, frameSide - 1);
    QPainterPath shape;
    shape.addRoundedRect(outline, cornerRadius, cornerRadius);
    if (rim) {
        QPainterPath hole;
        hole.addRoundedRect(outline.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth), 2, 2);
        // Subtracting the inner rounded rectangle leaves an 8-pixel ring, so the body gradient
        // does not paint the users' area.
        shape = shape.subtracted(hole);
    }
    QLinearGradient gradient(0, 0, 0, frameSide);
    const bool pressed = state == GlassState::Pressed;
    gradient.setColorAt(0, pressed ? body.darker(115) : body.lighter(145));
    gradient.setColorAt(0.5, body);
    // The jump between stops 0.5 and 0.51 makes the hard horizontal split of a glass face; pressed
    // reverses light and dark so the face looks pushed in.
    gradient.setColorAt(0.51, pressed ? body.lighter(110) : body.darker(112));
    gradient.setColorAt(1, pressed ? body.lighter(135) : body.lighter(120));
    painter.setPen(QPen(body.darker(170), 1));
    painter.setBrush(gradient);
    painter.drawPath(shape);
    if (rim) {
        QColor glass = body.lighter(160);
        // A faint tint over the hole, alpha 70 of 255, lets the users' fill show through.
        glass.setAlpha(70);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glass);
        painter.drawRoundedRect(outline.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth), 2, 2);
    }
    // The shine fades from alpha 90, or 40 when pressed, down to 10 over the upper half.
    QColor shine(255, 255, 255, pressed ? 40 : 90);
    QLinearGradient highlight(0, 2, 0, frameSide / 2.0);
    highlight.setColorAt(0, shine);
    shine.setAlpha(10);
    highlight.setColorAt(1, shine);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlight);
    painter.drawRoundedRect(QRectF(3, 2, frameSide - 6, frameSide / 2.0 - 3), cornerRadius - 2,
                            cornerRadius - 2);
}

QImage makeGlassFace(int number, qreal dpr) {
    // Numbers are 1-based, so BtnFace1 takes the first scheme.
    const QColor base = DrawnPalette::GlassSchemes.at(number - 1);
    return PaintVectorFrames(frameSide, frameSide, 3, dpr, [&](QPainter& painter, int frame) {
        paintGlassFrame(painter, base, GlassState(frame), number == rimFace);
    });
}
} // namespace

QList<TDrawnPicture> DrawnGlassFaces(TKeldStoreKind store) {
    QList<TDrawnPicture> faces;
    if (store != TKeldStoreKind::Graphics)
        return faces;
    for (int number = 1; number <= int(DrawnPalette::GlassSchemes.size()); ++number) {
        faces.append({QStringLiteral("BtnFace%1").arg(number),
                      [number](qreal dpr) { return makeGlassFace(number, dpr); }});
    }
    return faces;
}
