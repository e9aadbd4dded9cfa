#pragma once

#include <QImage>

// A copy of `image` in which every pixel of the colour of its top-left pixel is transparent: how
// the framework's bitmaps mark what is not part of the picture. A null image stays null.
QImage WithKeyColorTransparent(const QImage& image);
