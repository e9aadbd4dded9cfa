/*
 * Builds glass button faces from a face picture holding three state frames. GlassFaceFrame cuts
 * one frame over a ground of the back colour and, when asked, paints the coloured area and cuts
 * its corners back to that ground. StretchNineSlice then spreads the frame's 3 × 3 cells to the
 * button's size, and PutGlassGlyph puts one of the glyph graphic's three frames on top.
 * BuildGlassFace runs these steps in that order and falls back to a flat back-colour face when
 * there is no usable picture. ChooseGlassFace maps a dot type to the picture name and mask
 * settings the caller then passes back in.
 */
#include "KeldGlassFace.h"

#include <QPainter>
#include <QRect>
#include <vector>

namespace {
int scaled(int logical, qreal dpr) {
    return qRound(logical * dpr);
}

// The picture at `dpr`, scaled when it was made at another ratio.
QImage atRatio(const QImage& image, qreal dpr) {
    // A null image, or one already at this ratio, comes back unchanged; otherwise the logical size
    // is kept, so 30×10 at ratio 1 becomes 60×20 at ratio 2.
    if (image.isNull() || qFuzzyCompare(image.devicePixelRatio(), dpr))
        return image;
    const QSizeF logical = image.deviceIndependentSize();
    QImage out = image.scaled(qRound(logical.width() * dpr), qRound(logical.height() * dpr),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(dpr);
    return out;
}

// Replaces the 4-connected region of the colour at `start` by `color`.
void floodFill(QImage& image, QPoint start, QRgb color) {
    const QRgb old = image.pixel(start);
    // Required: if the old colour equals the new one, repainted pixels keep matching and the loop
    // never ends.
    if (old == color)
        return;
    // An explicit stack, so large regions need no deep recursion.
    std::vector<QPoint> todo{start};
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        // Bounds and colour are checked when a point is popped, so neighbours off the image can be
        // pushed freely.
        if (!image.rect().contains(p) || image.pixel(p) != old)
            continue;
        image.setPixel(p, color);
        todo.insert(
            todo.end(),
            {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
    }
}
} // namespace

TKeldGlassFaceChoice ChooseGlassFace(int tipBulina) {
    TKeldGlassFaceChoice choice;
    // Outside 1 to 19 there is no picture name, and the caller uses its own face picture with no
    // margins.
    if (tipBulina < 1 || tipBulina > 19)
        return choice;
    choice.PictureName = QStringLiteral("BtnFace%1").arg(tipBulina);
    // Type 3 cuts corners of 2 points and keeps an 8-point margin; types 1, 2, 4 and 5 turn the
    // corner off; 6 to 19 set no corner value.
    if (tipBulina == 3) {
        choice.Corner = TKeldGlassFaceChoice::CornerOn;
        choice.CornerPoints = 2;
        choice.MaskMargin = 8;
    } else if (tipBulina <= 5) {
        choice.Corner = TKeldGlassFaceChoice::CornerOff;
    }
    return choice;
}

QImage GlassFaceFrame(const QImage& picture, int frame, const TKeldGlassFaceMask& mask) {
    const qreal dpr = picture.devicePixelRatio();
    // One third of the picture's width, in device pixels.
    QImage work(picture.width() / 3, picture.height(), QImage::Format_ARGB32);
    work.fill(mask.Back);
    if (mask.UseColor) {
        // The coloured area lies inside the margins, scaled to device pixels: a 40×30 frame with
        // margins of 8 at ratio 1 gives (8,8) to (31,21).
        const QRect area(QPoint(scaled(mask.Left, dpr), scaled(mask.Top, dpr)),
                         QPoint(work.width() - 1 - scaled(mask.Right, dpr),
                                work.height() - 1 - scaled(mask.Bottom, dpr)));
        // Margins that meet or cross give an invalid rect and no fill.
        if (area.isValid()) {
            QPainter fill(&work);
            fill.fillRect(area, mask.Face);
        }
        const int cut = scaled(mask.CornerPoints, dpr);
        if (mask.Corner && cut > 0 && area.isValid()) {
            const QRgb back = mask.Back.rgba();
            // Each corner loses a triangle: a cut of 2 clears two pixels in the first row and one
            // in the second.
            for (int i = 0; i < cut && i < area.height(); ++i) {
                for (int j = 0; j < cut - i && j < area.width(); ++j) {
                    work.setPixel(area.left() + j, area.top() + i, back);
                    work.setPixel(area.right() - j, area.top() + i, back);
                    work.setPixel(area.left() + j, area.bottom() - i, back);
                    work.setPixel(area.right() - j, area.bottom() - i, back);
                }
            }
            // Without a cut there is no ground to clear: a fill from a corner would then take
            // the whole coloured area with it.
            const int r = work.width() - 1;
            const int b = work.height() - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
                floodFill(work, corner, back);
        }
    }
    // The ratio is set only now, so the fill above works in device pixels and the drawing below in
    // logical ones.
    work.setDevicePixelRatio(dpr);
    QPainter painter(&work);
    // Shifting by whole logical frame widths brings the wanted frame to the origin: frame 2 of a
    // 120-wide picture at ratio 1 is drawn at x −80.
    painter.drawImage(QPointF(-frame * work.deviceIndependentSize().width(), 0), picture);
    return work;
}

QImage StretchNineSlice(const QImage& picture, QSize size) {
    const qreal dpr = picture.devicePixelRatio();
    // The cells are cut and placed in device pixels.
    QImage frame = picture;
    frame.setDevicePixelRatio(1);
    const int w = scaled(size.width(), dpr);
    const int h = scaled(size.height(), dpr);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // Cells are thirds of the frame: a 30×30 frame gives 10×10 cells.
    const int cw = frame.width() / 3;
    const int ch = frame.height() / 3;
    // A frame under 3 pixels wide or high leaves the face transparent.
    if (cw > 0 && ch > 0) {
        QPainter p(&out);
        // Source mode copies the cells' alpha instead of blending them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        auto cell = [&](int column, int row) { return QRect(column * cw, row * ch, cw, ch); };
        // Edges and centre first, each cut to its band, then the corners over them.
        p.setClipRect(cw, 0, w - 2 * cw, h);
        // Bands are tiled with the cell, not stretched; the clip cuts the last tile, so a 35-wide
        // band of 10-wide cells uses four tiles, the last shown 5 wide.
        for (int x = cw; x < w - cw; x += cw) {
            p.drawImage(QPoint(x, 0), frame, cell(1, 0));
            p.drawImage(QPoint(x, h - ch), frame, cell(1, 2));
        }
        p.setClipRect(0, ch, w, h - 2 * ch);
        for (int y = ch; y < h - ch; y += ch) {
            p.drawImage(QPoint(0, y), frame, cell(0, 1));
            p.drawImage(QPoint(w - cw, y), frame, cell(2, 1));
        }
        p.setClipRect(cw, ch, w - 2 * cw, h - 2 * ch);
        for (int y = ch; y < h - ch; y += ch) {
            for (int x = cw; x < w - cw; x += cw)
                p.drawImage(QPoint(x, y), frame, cell(1, 1));
        }
        p.setClipping(false);
        p.drawImage(QPoint(0, 0), frame, cell(0, 0));
        p.drawImage(QPoint(w - cw, 0), frame, cell(2, 0));
        p.drawImage(QPoint(0, h - ch), frame, cell(0, 2));
        p.drawImage(QPoint(w - cw, h - ch), frame, cell(2, 2));
    }
    out.setDevicePixelRatio(dpr);
    return out;
}

int GlassGlyphFrame(int stateBit) {
    // Glyph frames are normal, disabled, lighted: disabled (8) uses frame 1, lighted (2) frame 2,
    // normal and pressed frame 0.
    return stateBit == 8 ? 1 : stateBit == 2 ? 2 : 0;
}

void PutGlassGlyph(QImage& face, const QImage& graphic, int frame, QPoint at) {
    // Brought to the face's ratio, so frame widths and positions are in the face's device pixels.
    const QImage glyph = atRatio(graphic, face.devicePixelRatio());
    const int fw = glyph.width() / 3;
    if (fw <= 0 || glyph.height() <= 0)
        return;
    const QRect source(frame * fw, 0, fw, glyph.height());
    const qreal dpr = face.devicePixelRatio();
    // A graphic with alpha is blended in at the logical point `at`.
    if (glyph.hasAlphaChannel()) {
        QPainter painter(&face);
        painter.drawImage(QPointF(at), glyph, source);
        return;
    }
    // Without alpha, the graphic's top-left pixel is the transparent key. Pixels of that colour in
    // the frame are skipped and the rest are copied one by one at `at` scaled to device pixels,
    // clipped to the face.
    const QRgb key = glyph.pixel(0, 0);
    const QPoint origin(scaled(at.x(), dpr), scaled(at.y(), dpr));
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < fw; ++x) {
            const QRgb colour = glyph.pixel(source.left() + x, y);
            const QPoint to = origin + QPoint(x, y);
            if (colour != key && face.rect().contains(to))
                face.setPixel(to, colour);
        }
    }
}

QImage BuildGlassFace(const TKeldGlassFaceInput& in) {
    const qreal dpr = in.DevicePixelRatio;
    QImage face;
    const QImage picture = atRatio(in.Picture, dpr);
    // A missing picture, or one too narrow for three frames, gives a flat back-colour face of the
    // button's device size.
    if (picture.isNull() || picture.width() < 3) {
        face = QImage(scaled(in.Size.width(), dpr), scaled(in.Size.height(), dpr),
                      QImage::Format_ARGB32_Premultiplied);
        face.fill(in.Mask.Back);
        face.setDevicePixelRatio(dpr);
    } else {
        // Face frames are normal, lighted, pressed: pressed (4) uses frame 2, lighted (2) frame 1,
        // normal and disabled frame 0.
        const int frame = in.StateBit == 4 ? 2 : in.StateBit == 2 ? 1 : 0;
        face = StretchNineSlice(GlassFaceFrame(picture, frame, in.Mask), in.Size);
    }
    // The glyph goes on last, over the stretched face.
    if (!in.Graphic.isNull())
        PutGlassGlyph(face, in.Graphic, GlassGlyphFrame(in.StateBit), in.GlyphAt);
    return face;
}
