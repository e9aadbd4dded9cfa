/*
 * Turns a theme icon entry into pixels and derives the button-state variants from it.
 * `RenderThemeIcon` caches by theme, icon, pixel size and ratio, and calls `renderIcon`. That
 * function prefers an exact-size bitmap, then the SVG, then a scaled stock bitmap. The colour
 * variants all go through `mapPixels`, which works on straight-alpha pixels, and `StateFrames`
 * lays the normal, greyed and brightened images side by side.
 */
#include "KeldIconRendering.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace {
// The bitmap sizes scripts/copy-theme-icons.sh copies besides the SVG, smallest first.
constexpr int bitmapSizes[] = {24, 32};

QImage transparentImage(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage loadBitmap(const QString& path) {
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Applies `change` to every pixel of a straight-alpha copy of `icon`, which it returns.
template <typename TChange> QImage mapPixels(const QImage& icon, TChange change) {
    QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = change(line[x]);
    }
    image.setDevicePixelRatio(icon.devicePixelRatio());
    return image;
}

// Linear step from `from` towards `to` by `part`, rounded half away from zero: towards(100, 255,
// 0.45) = 169.75 → 170.
int towards(int from, int to, double part) {
    return int(std::lround(from + (to - from) * part));
}

// `pixels` is in device pixels. When it equals a stock bitmap size, the first check already finds
// that bitmap.
QImage renderIcon(const TThemeIconEntry& entry, int pixels, qreal dpr) {
    QImage image;
    if (QFile::exists(ThemeIconPngPath(entry, pixels)))
        image = loadBitmap(ThemeIconPngPath(entry, pixels));
    if (image.isNull()) {
        QSvgRenderer svg(ThemeIconSvgPath(entry));
        if (svg.isValid()) {
            image = transparentImage(pixels);
            QPainter painter(&image);
            svg.render(&painter, QRectF(0, 0, pixels, pixels));
        }
    }
    if (image.isNull()) {
        // Walks the stock sizes smallest first and stops at the first bitmap that loads and is at
        // least `pixels`. For 20 pixels the 24 bitmap is taken and scaled down to 20.
        for (int size : bitmapSizes) {
            image = loadBitmap(ThemeIconPngPath(entry, size));
            if (!image.isNull() && size >= pixels)
                break;
        }
        if (!image.isNull())
            image = image.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!image.isNull())
        image.setDevicePixelRatio(dpr);
    return image;
}
} // namespace

QImage RenderThemeIcon(const TThemeIconEntry& entry, int logicalSize, qreal dpr) {
    // Several pictures share an icon (the five "Retry" glyphs, the strips' cells in eight
    // colours): each size of an icon is decoded or rendered once.
    static QHash<QString, QImage> rendered;
    // Rounded device size: 16 logical pixels at ratio 1.5 give 24.
    const int pixels = int(std::lround(logicalSize * dpr));
    const QString key =
        QStringLiteral("%1/%2/%3/%4").arg(entry.Theme, entry.Icon).arg(pixels).arg(dpr);
    if (const auto found = rendered.constFind(key); found != rendered.cend())
        return *found;
    const QImage image = renderIcon(entry, pixels, dpr);
    // A null result is stored as well, so a missing icon is not searched for again at that size.
    rendered.insert(key, image);
    return image;
}

QImage GreyedIcon(const QImage& icon) {
    return mapPixels(icon, [](QRgb pixel) {
        // Grey moves 45% towards white and alpha drops to 70%: grey 100 becomes 170, and alpha 255
        // becomes 179.
        const int grey = towards(qGray(pixel), 255, 0.45);
        return qRgba(grey, grey, grey, towards(0, qAlpha(pixel), 0.7));
    });
}

QImage BrightenedIcon(const QImage& icon) {
    return mapPixels(icon, [](QRgb pixel) {
        constexpr double part = 1.0 / 3.0;
        return qRgba(towards(qRed(pixel), 255, part), towards(qGreen(pixel), 255, part),
                     towards(qBlue(pixel), 255, part), qAlpha(pixel));
    });
}

QImage TintedIcon(const QImage& icon, const QColor& tint) {
    const QRgb colour = tint.rgb();
    return mapPixels(icon, [colour](QRgb pixel) {
        // Grey 0-127 runs from black to the tint, 128-255 from the tint to white.
        const int grey = qGray(pixel);
        const auto shade = [grey](int channel) {
            // Grey 64 gives half of each tint channel. Grey 200 moves the channel (200−128)/127 ≈
            // 57% of the way to 255.
            return grey < 128 ? towards(0, channel, grey / 128.0)
                              : towards(channel, 255, (grey - 128) / 127.0);
        };
        return qRgba(shade(qRed(colour)), shade(qGreen(colour)), shade(qBlue(colour)),
                     qAlpha(pixel));
    });
}

QImage ColouredShape(const QImage& icon, const QColor& colour) {
    const QRgb rgb = colour.rgb();
    return mapPixels(icon, [rgb](QRgb pixel) {
        return qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), qAlpha(pixel));
    });
}

QImage StateFrames(const QImage& icon) {
    if (icon.isNull())
        return {};
    QImage frames(icon.width() * 3, icon.height(), QImage::Format_ARGB32_Premultiplied);
    frames.fill(Qt::transparent);
    QPainter painter(&frames);
    // Source mode copies each frame's pixels, alpha included, without blending them into the
    // transparent fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage states[] = {icon, GreyedIcon(icon), BrightenedIcon(icon)};
    for (int frame = 0; frame < 3; ++frame) {
        QImage state = states[frame];
        // With ratio 1 each state is drawn at its device-pixel size, so frame × icon.width() lands
        // on exact device-pixel offsets rather than being scaled by the icon's ratio.
        state.setDevicePixelRatio(1);
        painter.drawImage(frame * icon.width(), 0, state);
    }
    painter.end();
    frames.setDevicePixelRatio(icon.devicePixelRatio());
    return frames;
}
