#pragma once

#include "KeldColors.h"

class QImage;

// Replaces every pixel of `bitmap` whose colour (alpha aside) equals `oldColor` by `newColor`,
// keeping the pixel's alpha. An indexed image has its colour table changed instead.
void ReplaceBitmapColor(QImage& bitmap, TColor oldColor, TColor newColor);
