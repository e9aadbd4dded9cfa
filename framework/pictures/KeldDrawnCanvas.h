#pragma once

#include <QColor>
#include <QImage>
#include <functional>

// Surfaces the drawn pictures are painted on.
//
// Pixel-art pictures (faces with key colours that are later replaced by exact colour match) are
// painted at their logical size without antialiasing and then enlarged to the device pixel ratio
// by repeating pixels, so that every logical pixel keeps exactly its colour at any ratio and the
// device pixel that LogicalPixel reads for a logical pixel always holds that pixel's colour.
// Vector pictures (glyphs, dots, glass faces) are painted directly at the device pixel ratio with
// antialiasing on a transparent background.

// An opaque picture of `width` × `height` logical pixels at ratio 1, filled with `fill`.
QImage NewPixelArt(int width, int height, const QColor& fill);
// `art` enlarged to `dpr` by repeating pixels: logical column x covers the device columns
// floor(x·dpr) … floor((x + 1)·dpr) − 1, rows likewise. Its devicePixelRatio is `dpr`.
QImage PixelArtAtRatio(const QImage& art, qreal dpr);

// A transparent picture of `width` × `height` logical pixels at `dpr` (ARGB, premultiplied).
QImage NewVectorPicture(int width, int height, qreal dpr);
// Paints `frames` frames of `frameWidth` × `height` side by side on a new vector picture; `paint`
// receives an antialiased painter translated to the frame and the frame's index.
QImage PaintVectorFrames(int frameWidth, int height, int frames, qreal dpr,
                         const std::function<void(class QPainter&, int frame)>& paint);

// The colour `amount` of the way from `from` to `to` (0 … 1), per channel, alpha included.
QColor MixColor(const QColor& from, const QColor& to, qreal amount);
