/*
 * Creates the images the drawn pictures are painted on and enlarges pixel art to a device pixel
 * ratio. Pixel-art pictures start from NewPixelArt and end in PixelArtAtRatio; vector pictures go
 * through PaintVectorFrames, which makes its surface with NewVectorPicture.
 */
#include "KeldDrawnCanvas.h"

#include <QPainter>
#include <cmath>

QImage NewPixelArt(int width, int height, const QColor& fill) {
    QImage art(width, height, QImage::Format_RGB32);
    art.fill(fill);
    return art;
}

QImage PixelArtAtRatio(const QImage& art, qreal dpr) {
    if (dpr == 1) {
        QImage same = art;
        same.setDevicePixelRatio(1);
        return same;
    }
    const auto deviceStart = [dpr](int logical) { return int(std::floor(logical * dpr)); };
    // At dpr 1.5 logical columns 0, 1 and 2 start at device columns 0, 1 and 3, so column 1 covers
    // two device columns and an 8-pixel art becomes 12 wide. Pixels are copied as 32-bit values,
    // so art must be in a 32-bit format.
    QImage scaled(deviceStart(art.width()), deviceStart(art.height()), art.format());
    for (int y = 0; y < art.height(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(art.constScanLine(y));
        for (int row = deviceStart(y); row < deviceStart(y + 1); ++row) {
            QRgb* target = reinterpret_cast<QRgb*>(scaled.scanLine(row));
            for (int x = 0; x < art.width(); ++x) {
                for (int column = deviceStart(x); column < deviceStart(x + 1); ++column)
                    target[column] = source[x];
            }
        }
    }
    scaled.setDevicePixelRatio(dpr);
    return scaled;
}

QImage NewVectorPicture(int width, int height, qreal dpr) {
    // Rounded up, so 25 logical pixels at 1.5 get 38 device pixels and no painted edge is cut off.
    QImage picture(int(std::ceil(width * dpr)), int(std::ceil(height * dpr)),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(dpr);
    return picture;
}

QImage PaintVectorFrames(int frameWidth, int height, int frames, qreal dpr,
                         const std::function<void(QPainter&, int frame)>& paint) {
    QImage picture = NewVectorPicture(frameWidth * frames, height, dpr);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < frames; ++frame) {
        // Saving and restoring per frame keeps one frame's translation and clip from adding to the
        // next.
        painter.save();
        painter.translate(frame * frameWidth, 0);
        painter.setClipRect(0, 0, frameWidth, height);
        paint(painter, frame);
        painter.restore();
    }
    return picture;
}

QColor MixColor(const QColor& from, const QColor& to, qreal amount) {
    // Rounded per channel: halfway from 0 to 255 gives 128.
    const auto channel = [amount](int a, int b) { return int(std::lround(a + (b - a) * amount)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()), channel(from.alpha(), to.alpha()));
}
