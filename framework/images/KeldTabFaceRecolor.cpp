/*
 * Recolours a tab face by reading key colours at fixed logical pixels and replacing each over the
 * whole image. Each replacement is a tint mixed from white, the middle colour and a darker colour
 * derived from it.
 */
#include "KeldTabFaceRecolor.h"

#include "KeldBitmapColor.h"

#include <QImage>
#include <cmath>

namespace {
// a + (b − a)·k/n per channel, real division, truncated.
TColor mix(const QColor& a, const QColor& b, int k, int n) {
    const auto channel = [k, n](int from, int to) {
        // Example: a=255, b=100, k=1, n=4 gives 255 + (−155)·1/4 = 216.25, truncated to 216.
        return int(std::trunc(from + double(to - from) * k / n));
    };
    return FromQColor(QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                             channel(a.blue(), b.blue())));
}

void replaceKey(QImage& face, int x, int y, TColor replacement) {
    const qreal dpr = face.devicePixelRatio();
    // A key pixel past the image's device-pixel size is skipped, so a small face keeps that key's
    // colour.
    if (int(x * dpr) >= face.width() || int(y * dpr) >= face.height())
        return;
    ReplaceBitmapColor(face, FromQColor(QColor::fromRgb(LogicalPixel(face, x, y))), replacement);
}
} // namespace

QRgb LogicalPixel(const QImage& image, int x, int y) {
    const qreal dpr = image.devicePixelRatio();
    const QPoint at(int(x * dpr), int(y * dpr));
    // Logical coordinates are scaled by devicePixelRatio: at dpr 2, (3,15) reads device pixel
    // (6,30). Outside the image the result is 0.
    return image.valid(at) ? image.pixel(at) : 0;
}

void RecolorTabFace(QImage& face, TColor middle) {
    const QColor w(Qt::white);
    const QColor m = ToQColor(middle);
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    // D = 2·M − 255 per channel, clamped: an M channel of 200 gives 145, and one of 100 gives 0.
    const QColor d(clamp(2 * m.red() - 255), clamp(2 * m.green() - 255), clamp(2 * m.blue() - 255));
    // Each key is read after the earlier replacements, so the order of these calls decides which
    // colour is found at the later keys.
    replaceKey(face, 1, 15, mix(w, m, 1, 4));
    replaceKey(face, 2, 15, mix(w, m, 2, 4));
    replaceKey(face, 3, 15, mix(w, m, 3, 4));
    replaceKey(face, 67, 15, mix(m, d, 1, 10));
    replaceKey(face, 71, 15, mix(m, d, 1, 4));
    replaceKey(face, 68, 15, mix(m, d, 2, 4));
    replaceKey(face, 69, 15, mix(m, d, 3, 4));
}
