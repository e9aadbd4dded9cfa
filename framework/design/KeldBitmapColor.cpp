#include "KeldBitmapColor.h"

#include <QImage>

namespace {
bool sameRgb(QRgb a, QRgb b) {
    return (a & RGB_MASK) == (b & RGB_MASK);
}
} // namespace

void ReplaceBitmapColor(QImage& bitmap, TColor oldColor, TColor newColor) {
    const QRgb from = ToQColor(oldColor).rgb();
    const QRgb to = ToQColor(newColor).rgb();
    if (bitmap.colorCount() > 0) {
        QList<QRgb> table = bitmap.colorTable();
        for (QRgb& entry : table) {
            if (sameRgb(entry, from))
                entry = (entry & ~RGB_MASK) | (to & RGB_MASK);
        }
        bitmap.setColorTable(table);
        return;
    }
    for (int x = 0; x < bitmap.width(); ++x) {
        for (int y = 0; y < bitmap.height(); ++y) {
            const QColor pixel = bitmap.pixelColor(x, y);
            if (!sameRgb(pixel.rgb(), from))
                continue;
            QColor replacement = QColor::fromRgb(to);
            replacement.setAlpha(pixel.alpha());
            bitmap.setPixelColor(x, y, replacement);
        }
    }
}
