/*
 * Keys out a bitmap's background colour in one pass over the pixels of an ARGB32 copy.
 */
#include "KeldKeyColor.h"

QImage WithKeyColorTransparent(const QImage& image) {
    if (image.isNull())
        return image;
    // In ARGB32 every scanline is an array of QRgb, so pixels are compared and cleared as 32-bit
    // values; 0 is fully transparent.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, 0);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return out;
}
