/*
 * Builds and measures the tab strip face. FloodFillColor recolours a connected region, and
 * BuildTabCtrlFace uses it twice on a copy of the menu face and lays the tab picture over the
 * bottom. The remaining helpers give the tab width, the positions of middle slices and the state
 * offset, which the control's layout and PaintTab use.
 */
#include "KeldTabFace.h"

#include <QPainter>
#include <vector>

void FloodFillColor(QImage& image, const QPoint& start, TColor color) {
    const qreal dpr = image.devicePixelRatio();
    // start is in logical pixels, so it is scaled to device pixels before the bounds check.
    const QPoint from(int(start.x() * dpr), int(start.y() * dpr));
    if (!image.rect().contains(from))
        return;
    // A 32-bit format lets each scan line below be read as an array of QRgb.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32);
    const QRgb target = image.pixel(from) & RGB_MASK;
    const QRgb fill = ToQColor(color).rgb();
    // An opaque region already in the fill colour needs no work; a region of that colour that is
    // partly transparent is still filled, to make it opaque.
    if (target == (fill & RGB_MASK) && qAlpha(image.pixel(from)) == 255)
        return;
    // Row by row: each run of the target colour is filled whole, and the rows above and below it
    // are searched for the runs that touch it.
    const int width = image.width();
    const int height = image.height();
    // The done map marks filled pixels, so a fill whose RGB equals the target does not keep
    // matching its own output.
    std::vector<bool> done(std::size_t(width) * std::size_t(height), false);
    const auto line = [&image](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
    const auto matches = [&](int x, int y) {
        return !done[std::size_t(y) * std::size_t(width) + std::size_t(x)] &&
               (line(y)[x] & RGB_MASK) == target;
    };
    std::vector<QPoint> pending{from};
    while (!pending.empty()) {
        const QPoint seed = pending.back();
        pending.pop_back();
        if (!matches(seed.x(), seed.y()))
            continue;
        int left = seed.x();
        while (left > 0 && matches(left - 1, seed.y()))
            --left;
        int right = seed.x();
        while (right + 1 < width && matches(right + 1, seed.y()))
            ++right;
        QRgb* row = line(seed.y());
        for (int x = left; x <= right; ++x) {
            row[x] = fill;
            done[std::size_t(seed.y()) * std::size_t(width) + std::size_t(x)] = true;
        }
        for (const int y : {seed.y() - 1, seed.y() + 1}) {
            if (y < 0 || y >= height)
                continue;
            for (int x = left; x <= right; ++x) {
                // Only the first pixel of each matching run in the neighbouring row is queued.
                if (matches(x, y) && (x == left || !matches(x - 1, y)))
                    pending.push_back({x, y});
            }
        }
    }
}

QImage BuildTabCtrlFace(const QImage& menuFace, TColor outer, TColor middle, const QImage& tab) {
    QImage face = menuFace.convertToFormat(QImage::Format_ARGB32);
    face.setDevicePixelRatio(menuFace.devicePixelRatio());
    // Outer is filled first, then middle at (190,20); if both points lie in one region, that
    // region ends up in middle.
    FloodFillColor(face, {0, 0}, outer);
    FloodFillColor(face, {190, 20}, middle);
    if (!tab.isNull() && !face.isNull()) {
        QPainter painter(&face);
        const qreal faceHeight = face.height() / face.devicePixelRatio();
        const qreal tabHeight = tab.height() / tab.devicePixelRatio();
        // Positions are logical; the tab's bottom edge meets the face's bottom.
        painter.drawImage(QPointF(0, faceHeight - tabHeight), tab);
    }
    return face;
}

int TabCtrlTabWidth(int controlWidth, int pageCount) {
    // Example: 400 wide with 3 pages gives 131; integer division drops the remainder.
    return pageCount == 0 ? controlWidth : controlWidth / pageCount - 2;
}

QList<int> TabMiddleSlices(int left, int width, int slice) {
    QList<int> pieces;
    if (slice <= 0)
        return pieces;
    // A slice is added only while a full slice width remains from x to the tab's end; a slice
    // width of zero or less yields none and would otherwise never end the loop.
    for (int x = left + slice; left + width - x >= slice; x += slice)
        pieces.append(x);
    return pieces;
}

int TabFaceStateOffset(int faceWidth, bool hot, bool active) {
    // Active wins over hot: for a 270-wide face, normal is 0, hot 90 and active 180.
    if (active)
        return 2 * (faceWidth / 3);
    return hot ? faceWidth / 3 : 0;
}
