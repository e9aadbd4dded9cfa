#include "KeldTabFace.h"

#include <QPainter>
#include <QStack>

void FloodFillColor(QImage& image, const QPoint& start, TColor color) {
    const qreal dpr = image.devicePixelRatio();
    const QPoint from(int(start.x() * dpr), int(start.y() * dpr));
    if (!image.rect().contains(from))
        return;
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32);
    const QRgb target = image.pixel(from) & RGB_MASK;
    const QRgb fill = ToQColor(color).rgb();
    if (target == (fill & RGB_MASK) && qAlpha(image.pixel(from)) == 255)
        return;
    QImage visited(image.size(), QImage::Format_Mono);
    visited.fill(0);
    QStack<QPoint> pending;
    pending.push(from);
    while (!pending.isEmpty()) {
        const QPoint p = pending.pop();
        if (!image.rect().contains(p) || visited.pixelIndex(p) ||
            (image.pixel(p) & RGB_MASK) != target)
            continue;
        visited.setPixel(p, 1);
        image.setPixel(p, fill);
        pending.push({p.x() + 1, p.y()});
        pending.push({p.x() - 1, p.y()});
        pending.push({p.x(), p.y() + 1});
        pending.push({p.x(), p.y() - 1});
    }
}

QImage BuildTabCtrlFace(const QImage& menuFace, TColor outer, TColor middle, const QImage& tab) {
    QImage face = menuFace.convertToFormat(QImage::Format_ARGB32);
    face.setDevicePixelRatio(menuFace.devicePixelRatio());
    FloodFillColor(face, {0, 0}, outer);
    FloodFillColor(face, {190, 20}, middle);
    if (!tab.isNull() && !face.isNull()) {
        QPainter painter(&face);
        const qreal faceHeight = face.height() / face.devicePixelRatio();
        const qreal tabHeight = tab.height() / tab.devicePixelRatio();
        painter.drawImage(QPointF(0, faceHeight - tabHeight), tab);
    }
    return face;
}

int TabCtrlTabWidth(int controlWidth, int pageCount) {
    return pageCount == 0 ? controlWidth : controlWidth / pageCount - 2;
}

QList<int> TabMiddleSlices(int left, int width, int slice) {
    QList<int> pieces;
    if (slice <= 0)
        return pieces;
    for (int x = left + slice; left + width - x >= slice; x += slice)
        pieces.append(x);
    return pieces;
}

int TabFaceStateOffset(int faceWidth, bool hot, bool active) {
    if (active)
        return 2 * (faceWidth / 3);
    return hot ? faceWidth / 3 : 0;
}
