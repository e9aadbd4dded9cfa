/*
 * Replaces one RGB colour with another in an image, each pixel keeping its own alpha. Indexed
 * images change only their colour table. 32-bit straight pixels and opaque premultiplied pixels
 * are edited in place, and every other pixel goes through QColor.
 */
#include "KeldBitmapColor.h"

#include <QImage>

namespace {
bool sameRgb(QRgb a, QRgb b) {
    // Alpha is ignored, so a half-transparent pixel of the old colour still matches.
    return (a & RGB_MASK) == (b & RGB_MASK);
}
} // namespace

void ReplaceBitmapColor(QImage& bitmap, TColor oldColor, TColor newColor) {
    const QRgb from = ToQColor(oldColor).rgb();
    const QRgb to = ToQColor(newColor).rgb();
    // Only the table changes, so every pixel pointing at a matching entry takes the new colour at
    // once.
    if (bitmap.colorCount() > 0) {
        QList<QRgb> table = bitmap.colorTable();
        for (QRgb& entry : table) {
            if (sameRgb(entry, from))
                entry = (entry & ~RGB_MASK) | (to & RGB_MASK);
        }
        bitmap.setColorTable(table);
        return;
    }
    const QImage::Format format = bitmap.format();
    const bool straight = format == QImage::Format_ARGB32 || format == QImage::Format_RGB32;
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    for (int y = 0; y < bitmap.height(); ++y) {
        // 32-bit pixels are compared in place; an opaque premultiplied pixel is its own colour.
        // Any other pixel goes through QColor, which knows every format.
        auto* line =
            straight || premultiplied ? reinterpret_cast<QRgb*>(bitmap.scanLine(y)) : nullptr;
        for (int x = 0; x < bitmap.width(); ++x) {
            // A premultiplied pixel with alpha below 255 stores scaled channels, so it goes
            // through QColor to be compared by its real colour.
            if (line && (straight || qAlpha(line[x]) == 255)) {
                if (sameRgb(line[x], from))
                    line[x] = (line[x] & ~RGB_MASK) | (to & RGB_MASK);
                continue;
            }
            const QColor pixel = bitmap.pixelColor(x, y);
            if (!sameRgb(pixel.rgb(), from))
                continue;
            QColor replacement = QColor::fromRgb(to);
            replacement.setAlpha(pixel.alpha());
            bitmap.setPixelColor(x, y, replacement);
        }
    }
}
