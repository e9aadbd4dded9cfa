/*
 * Draws the shiny dots of touch buttons and the frames of the two image lists on PaintVectorFrames
 * surfaces. DrawnDots gives the image store two-frame coloured dots, whose second frame is the
 * grey disabled look, and single pearls stretched to their sizes; other stores get none. The
 * image-list frames are separate images, one per frame.
 */
#include "KeldDrawnCanvas.h"
#include "KeldDrawnFamilies.h"
#include "KeldDrawnPalette.h"

#include <QPainter>
#include <QRadialGradient>

namespace DP = DrawnPalette;

namespace {
// A shiny dot filling `box`: lit from the upper left.
void paintDot(QPainter& painter, const QRectF& box, const QColor& color) {
    // The highlight centre sits 35 % across and 30 % down and the radius is 0.75 of the longer
    // side, so a 24-pixel dot gets an 18-pixel radius and its lower-right rim falls near the
    // darker outer stop.
    QRadialGradient light(box.left() + box.width() * 0.35, box.top() + box.height() * 0.3,
                          std::max(box.width(), box.height()) * 0.75);
    light.setColorAt(0, color.lighter(170));
    light.setColorAt(0.5, color);
    light.setColorAt(1, color.darker(150));
    painter.setPen(QPen(color.darker(180), 1));
    painter.setBrush(light);
    // Inset half a pixel so the one-pixel outline lies inside the box.
    painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

constexpr int dotSide = 24;

// Two frames side by side: the dot in its colour, then in grey for a disabled button.
TDrawnPicture twoFrameDot(const QString& name, const QColor& color) {
    return {name, [color](qreal dpr) {
                return PaintVectorFrames(dotSide, dotSide, 2, dpr,
                                         [&](QPainter& painter, int frame) {
                                             paintDot(painter, QRectF(0, 0, dotSide, dotSide),
                                                      frame == 0 ? color : DP::DotDisabled);
                                         });
            }};
}

TDrawnPicture pearl(const QString& name, int width, int height) {
    return {name, [width, height](qreal dpr) {
                return PaintVectorFrames(width, height, 1, dpr, [&](QPainter& painter, int) {
                    paintDot(painter, QRectF(0, 0, width, height), DP::DotPearl);
                });
            }};
}

constexpr int leftHandSide = 32;
constexpr int leftHandFrames = 8;
constexpr int bulineSide = 16;
} // namespace

QList<TDrawnPicture> DrawnDots(TKeldStoreKind store) {
    if (store != TKeldStoreKind::Image)
        return {};
    return {
        twoFrameDot(QStringLiteral("TouchGreen"), DP::DotGreen),
        twoFrameDot(QStringLiteral("TouchOrange"), DP::DotOrange),
        pearl(QStringLiteral("TouchPerl"), 24, 24),
        pearl(QStringLiteral("TouchPerlMic"), 16, 16),
        pearl(QStringLiteral("TouchPerlW"), 32, 20),
        pearl(QStringLiteral("TouchPerlH"), 20, 32),
        twoFrameDot(QStringLiteral("TouchBLUE"), DP::DotBlue),
        twoFrameDot(QStringLiteral("TouchPink"), DP::DotPink),
        twoFrameDot(QStringLiteral("TOUCHRED"), DP::DotRed),
    };
}

// A pointing hand sliding to the right and back, one frame per step.
QList<QImage> DrawnLeftHandFrames(qreal dpr) {
    QList<QImage> frames;
    for (int frame = 0; frame < leftHandFrames; ++frame) {
        // Steps run 0, 1, 2, 3, 4, 3, 2, 1, so the hand's left edge moves 4, 7, 10, 13, 16, 13,
        // 10, 7 and the last frame leads back to the first.
        const int step = frame < leftHandFrames / 2 ? frame : leftHandFrames - frame;
        frames.append(PaintVectorFrames(leftHandSide, leftHandSide, 1, dpr, [=](QPainter& p, int) {
            const qreal x = 4 + 3 * step;
            p.setPen(QPen(DP::GlyphInk, 1));
            p.setBrush(DP::GlyphPaper);
            p.drawRoundedRect(QRectF(x + 0.5, 12.5, 12, 9), 3, 3);
            p.drawRoundedRect(QRectF(x + 10.5, 14.5, 12, 4), 2, 2);
        }));
    }
    return frames;
}

// The dots of the list views, one colour each.
QList<QImage> DrawnBulineFrames(qreal dpr) {
    QList<QImage> frames;
    for (const QColor& color :
         {DP::DotGreen, DP::DotOrange, DP::DotBlue, DP::DotPink, DP::DotRed, DP::DotDisabled}) {
        frames.append(PaintVectorFrames(bulineSide, bulineSide, 1, dpr, [&](QPainter& p, int) {
            // Inset 2 pixels, each dot is 12 × 12; a frame's index matches its colour's place in
            // the list, the last being the disabled grey.
            paintDot(p, QRectF(2, 2, bulineSide - 4, bulineSide - 4), color);
        }));
    }
    return frames;
}
