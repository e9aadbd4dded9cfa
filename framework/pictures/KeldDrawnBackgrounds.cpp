/*
 * Draws the image store's backgrounds, paper, hatch, logos, button faces and small tiles, each as
 * a name with a drawing function, listed in store order by DrawnBackgrounds; other stores get an
 * empty list. Vector drawings go through paintVector, a one-frame PaintVectorFrames, and those
 * that cover every pixel are flattened to opaque RGB32. Pixel-art faces are built with NewPixelArt
 * and enlarged with PixelArtAtRatio, so their key colours stay exact at any ratio.
 */
#include "KeldDrawnCanvas.h"
#include "KeldDrawnFamilies.h"
#include "KeldDrawnPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace DP = DrawnPalette;

namespace {
using TPainter = std::function<void(QPainter&)>;

QImage paintVector(int width, int height, qreal dpr, const TPainter& paint) {
    return PaintVectorFrames(width, height, 1, dpr,
                             [&paint](QPainter& painter, int) { paint(painter); });
}

// Drops the alpha channel; it is applied only to drawings that fill the whole picture.
QImage opaque(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_RGB32);
}

// A replaceable form background: a vertical gradient crossed by faint diagonal lines.
constexpr int backgroundSide = 256;

QImage makeBackground(const QColor& top, const QColor& bottom, qreal dpr) {
    return opaque(paintVector(backgroundSide, backgroundSide, dpr, [&](QPainter& painter) {
        QLinearGradient gradient(0, 0, 0, backgroundSide);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.fillRect(QRectF(0, 0, backgroundSide, backgroundSide), gradient);
        painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
        // Lines run at 45 degrees every 16 pixels, starting one side to the left so the lower-left
        // corner is covered; since 256 is a multiple of 16, a line leaves one edge at the height
        // where another enters the opposite edge, so tiled copies join.
        for (int x = -backgroundSide; x < backgroundSide; x += 16)
            painter.drawLine(QPointF(x, backgroundSide), QPointF(x + backgroundSide, 0));
    }));
}

QImage makeHatch(qreal dpr) {
    // An 8 × 8 tile with one diagonal from the lower-left to the upper-right pixel, so repeated
    // tiles form unbroken diagonal lines.
    QImage art = NewPixelArt(8, 8, DP::HatchGround);
    for (int i = 0; i < 8; ++i)
        art.setPixelColor(i, 7 - i, DP::HatchLine);
    return PixelArtAtRatio(art, dpr);
}

// The lookup button face: the key-coloured inside is replaced at start-up by the face colour.
QImage makeLookupFace(const QColor& inside, qreal dpr) {
    constexpr int side = 20;
    // The one-pixel FaceEdge border and the inside colour stay exact through PixelArtAtRatio, so
    // the inside can be found by colour match.
    QImage art = NewPixelArt(side, side, DP::FaceEdge);
    for (int y = 1; y < side - 1; ++y) {
        for (int x = 1; x < side - 1; ++x)
            art.setPixelColor(x, y, inside);
    }
    // A down arrow, five rows narrowing from nine pixels to one.
    for (int row = 0; row < 5; ++row) {
        // Row 0 spans x 6 to 14 and row 4 only x 10, so the arrow is centred on column 10 and its
        // tip is at y 12.
        for (int x = 6 + row; x <= 14 - row; ++x)
            art.setPixelColor(x, 8 + row, DP::GlyphInk);
    }
    return PixelArtAtRatio(art, dpr);
}

QImage makeSpeedFace(qreal dpr) {
    return opaque(paintVector(24, 24, dpr, [](QPainter& painter) {
        QLinearGradient gradient(0, 0, 0, 24);
        gradient.setColorAt(0, DP::TitleLightTop);
        gradient.setColorAt(1, DP::TitleLightBottom);
        painter.fillRect(QRectF(0, 0, 24, 24), gradient);
        painter.setPen(QPen(DP::FaceEdge, 1));
        painter.setBrush(Qt::NoBrush);
        // Half-pixel offsets put the one-pixel outline on the outermost pixels, 0 and 23, without
        // antialiased smearing.
        painter.drawRect(QRectF(0.5, 0.5, 23, 23));
    }));
}

QImage makeIconFace(qreal dpr) {
    // Not flattened, so the pixels outside the rounded corners stay transparent.
    return paintVector(32, 32, dpr, [](QPainter& painter) {
        painter.setPen(QPen(DP::FaceEdge, 1));
        painter.setBrush(DP::FaceGround);
        painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    });
}

// Paper: lined, with a red margin on the left ("Hartie"); its middle part without the margin
// ("Mijloc").
QImage makePaper(int width, int height, bool margin, qreal dpr) {
    return opaque(paintVector(width, height, dpr, [=](QPainter& painter) {
        painter.fillRect(QRectF(0, 0, width, height), DP::PaperLight);
        painter.setPen(QPen(DP::PaperLine, 1));
        // For height 64 the lines fall at y 15, 31, 47 and 63, 16 apart, so stacked tiles keep the
        // spacing; the half-pixel offset keeps each line one pixel sharp.
        for (int y = 15; y < height; y += 16)
            painter.drawLine(QPointF(0, y + 0.5), QPointF(width, y + 0.5));
        if (margin) {
            painter.setPen(QPen(DP::PaperMargin, 1));
            // At x 12.5 the one-pixel margin covers pixel column 12.
            painter.drawLine(QPointF(12.5, 0), QPointF(12.5, height));
        }
    }));
}

QImage makeStopMark(qreal dpr) {
    return paintVector(32, 32, dpr, [](QPainter& painter) {
        // The corners cut 8 pixels off each corner of the square from 2 to 30, making a
        // regular-looking octagon.
        QPolygonF octagon;
        for (const auto& [x, y] :
             {std::pair{10, 2}, {22, 2}, {30, 10}, {30, 22}, {22, 30}, {10, 30}, {2, 22}, {2, 10}})
            octagon << QPointF(x, y);
        painter.setPen(QPen(DP::GlyphBoxFill, 1.5));
        painter.setBrush(DP::GlyphRed);
        painter.drawPolygon(octagon);
        // A 16 × 4 bar across the centre, from x 8 to 24 and y 14 to 18.
        painter.fillRect(QRectF(8, 14, 16, 4), DP::GlyphBoxFill);
    });
}

// The company logo of the title bar: a round mark and three bars.
QImage makeSigla(int width, int height, qreal dpr) {
    return paintVector(width, height, dpr, [=](QPainter& painter) {
        // Worked for 160 × 48: mark 40, bars start at x 52, each 8 high at y 4, 20 and 36, and
        // 104, 96 and 88 wide; bars and gaps together span exactly the mark's height.
        const qreal mark = height - 8;
        painter.setPen(Qt::NoPen);
        painter.setBrush(DP::LogoBlue);
        painter.drawEllipse(QRectF(4, 4, mark, mark));
        painter.setBrush(DP::LogoOrange);
        painter.drawEllipse(QRectF(4 + mark / 4, 4 + mark / 4, mark / 2, mark / 2));
        const qreal left = 12 + mark;
        const qreal bar = mark / 5;
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(i == 1 ? DP::LogoOrange : DP::LogoBlue);
            painter.drawRoundedRect(QRectF(left, 4 + bar * (2 * i), width - left - 4 - 8 * i, bar),
                                    bar / 2, bar / 2);
        }
    });
}

// The small faces of panels and lists, 24 × 24: a rounded tile with a sign.
QImage makeTile(const QColor& sign, const TPainter& paintSign, qreal dpr) {
    return paintVector(24, 24, dpr, [&](QPainter& painter) {
        painter.setPen(QPen(DP::FaceEdge, 1));
        painter.setBrush(DP::FaceGround);
        painter.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
        // The round-capped sign pen is set before paintSign runs, so each sign painter only draws
        // its lines and shapes.
        painter.setPen(QPen(sign, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        paintSign(painter);
    });
}

void plusSign(QPainter& painter) {
    painter.drawLine(QPointF(12, 6), QPointF(12, 18));
    painter.drawLine(QPointF(6, 12), QPointF(18, 12));
}

TDrawnPicture tile(const QString& name, const QColor& sign, TPainter paintSign) {
    // Colour and painter are captured by value, since Make runs after this call has returned.
    return {name, [sign, paintSign](qreal dpr) { return makeTile(sign, paintSign, dpr); }};
}

TDrawnPicture background(const QString& name, const QColor& top, const QColor& bottom) {
    return {name, [top, bottom](qreal dpr) { return makeBackground(top, bottom, dpr); }};
}
} // namespace

QList<TDrawnPicture> DrawnBackgrounds(TKeldStoreKind store) {
    if (store != TKeldStoreKind::Image)
        return {};
    // The "X" pictures are the untouched copies of the three replaceable backgrounds: the same
    // drawing, so they hold what the backgrounds held before any replacement.
    return {
        {QStringLiteral("HatchB"), makeHatch},
        {QStringLiteral("SpeedFace"), makeSpeedFace},
        {QStringLiteral("LookupFace"),
         [](qreal dpr) { return makeLookupFace(DP::LookupKey, dpr); }},
        {QStringLiteral("IconFace"), makeIconFace},
        {QStringLiteral("Mijloc"), [](qreal dpr) { return makePaper(16, 64, false, dpr); }},
        {QStringLiteral("Hartie"), [](qreal dpr) { return makePaper(64, 64, true, dpr); }},
        {QStringLiteral("StopModi"), makeStopMark},
        background(QStringLiteral("ImageListe"), DP::BackgroundListeTop, DP::BackgroundListeBottom),
        background(QStringLiteral("ImageDate"), DP::BackgroundDateTop, DP::BackgroundDateBottom),
        background(QStringLiteral("ImageService"), DP::BackgroundServiceTop,
                   DP::BackgroundServiceBottom),
        background(QStringLiteral("XImageListe"), DP::BackgroundListeTop,
                   DP::BackgroundListeBottom),
        background(QStringLiteral("XImageDate"), DP::BackgroundDateTop, DP::BackgroundDateBottom),
        background(QStringLiteral("XImageService"), DP::BackgroundServiceTop,
                   DP::BackgroundServiceBottom),
        {QStringLiteral("SiglaKeldwareImgX"), [](qreal dpr) { return makeSigla(120, 40, dpr); }},
        {QStringLiteral("SiglaKeldwareImgLX"), [](qreal dpr) { return makeSigla(160, 48, dpr); }},
        {QStringLiteral("LookupFaceLight"),
         [](qreal dpr) { return makeLookupFace(DP::FaceGround, dpr); }},
        tile(QStringLiteral("NewTask"), DP::GlyphGreen, plusSign),
        tile(QStringLiteral("NoFilter"), DP::GlyphRed,
             [](QPainter& p) {
                 // An X from corner to corner of the sign area, 6 to 18.
                 p.drawLine(QPointF(6, 6), QPointF(18, 18));
                 p.drawLine(QPointF(18, 6), QPointF(6, 18));
             }),
        tile(QStringLiteral("Compuse"), DP::GlyphMark,
             [](QPainter& p) {
                 // Two overlapping 9-pixel squares, the second offset by 5 both ways.
                 p.drawRect(QRectF(5, 5, 9, 9));
                 p.drawRect(QRectF(10, 10, 9, 9));
             }),
        tile(QStringLiteral("Serii"), DP::GlyphInk,
             [](QPainter& p) {
                 // Three lines at y 7, 12 and 17.
                 for (int y = 7; y <= 17; y += 5)
                     p.drawLine(QPointF(6, y), QPointF(18, y));
             }),
        tile(QStringLiteral("Info"), DP::GlyphMark,
             [](QPainter& p) {
                 // Drawn with the 2.5-pixel round-capped pen, the point shows as a round dot above
                 // the stem.
                 p.drawPoint(QPointF(12, 6.5));
                 p.drawLine(QPointF(12, 10.5), QPointF(12, 18));
             }),
        tile(
            QStringLiteral("NewMess"), DP::GlyphGold.darker(130),
            [](QPainter& p) {
                // An envelope body with the flap's V meeting at its centre, x 12.
                p.drawRect(QRectF(4.5, 7.5, 15, 10));
                p.drawPolyline(QPolygonF({QPointF(4.5, 7.5), QPointF(12, 13), QPointF(19.5, 7.5)}));
            }),
        tile(QStringLiteral("Adaugare"), DP::GlyphMark, plusSign),
    };
}
