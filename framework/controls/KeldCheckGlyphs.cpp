/*
 * Cuts glyph frames into pictures with a transparent background, and places the box and caption of
 * check boxes and radio buttons. GlyphFrame gets the logical frame size from GlyphFrameSize and
 * scales it by the image's pixel ratio to work in device pixels. The two layout functions split
 * the width the same way and differ only in how they centre vertically.
 */
#include "KeldCheckGlyphs.h"

#include "KeldImageSource.h"

QSize GlyphFrameSize(const QImage& glyph, int frames) {
    if (glyph.isNull() || frames <= 0)
        return {};
    const qreal dpr = glyph.devicePixelRatio();
    // Example: a 78×26 image at pixel ratio 2 is 39×13 logical, so three frames give 13×13.
    return QSize(int(glyph.width() / dpr) / frames, int(glyph.height() / dpr));
}

QImage GlyphFrame(const QImage& glyph, int frames, int index) {
    const QSize size = GlyphFrameSize(glyph, frames);
    if (size.isEmpty() || index < 0 || index >= frames)
        return {};
    const qreal dpr = glyph.devicePixelRatio();
    // Converted to ARGB32 so that each scan line holds one QRgb per pixel, as the loop below reads
    // it.
    QImage frame = glyph
                       .copy(int(index * size.width() * dpr), 0, int(size.width() * dpr),
                             int(size.height() * dpr))
                       .convertToFormat(QImage::Format_ARGB32);
    frame.setDevicePixelRatio(dpr);
    // Alpha is masked off, so the key matches every pixel of the same colour whatever its alpha.
    const QRgb key = frame.pixel(0, 0) & RGB_MASK;
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
        }
    }
    return frame;
}

TKeldCheckLayout CheckBoxLayout(const QSize& client, const QSize& box, int textHeight,
                                bool boxLeft) {
    TKeldCheckLayout layout;
    const int boxLeftEdge = boxLeft ? 0 : client.width() - box.width();
    layout.Box = QRect(QPoint(boxLeftEdge, 0), box);
    layout.Text = boxLeft ? QRect(box.width(), 0, client.width() - box.width(), client.height())
                          : QRect(0, 0, client.width() - box.width(), client.height());
    // Example: box 13 and text 16 give d = -3, and the box moves down 1 (-3/2 rounds to -1). Box
    // 18 and text 14 give d = 4, and the text area's top moves to 2 while its bottom stays put.
    const int d = box.height() - textHeight;
    if (d < 1)
        layout.Box.translate(0, -d / 2);
    else
        layout.Text.setTop(d / 2);
    return layout;
}

TKeldCheckLayout RadioButtonLayout(const QSize& client, const QSize& box, int textHeight,
                                   bool boxLeft) {
    TKeldCheckLayout layout;
    const int boxLeftEdge = boxLeft ? 0 : client.width() - box.width();
    layout.Box = QRect(QPoint(boxLeftEdge, 0), box);
    layout.Text = boxLeft ? QRect(box.width(), 0, client.width() - box.width(), client.height())
                          : QRect(0, 0, client.width() - box.width(), client.height());
    // Example: box 13 and text 16 give -1, so the caption's area starts one pixel above the
    // control's top.
    layout.Text.setTop((box.height() - textHeight) / 2);
    return layout;
}

QImage GlifePicture(TKeldGlifeKind kind) {
    if (!ImageSource)
        return {};
    TKeldPicture* picture = ImageSource->GlifeImg()->GlifeGetImage(kind);
    return picture ? picture->Image() : QImage();
}
