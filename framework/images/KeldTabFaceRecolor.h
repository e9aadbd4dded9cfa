#pragma once

#include "KeldColors.h"

class QImage;

// Recolours a tab-strip face template to a middle colour M. The template carries key colours at
// fixed pixels of row 15 (logical pixels); each is replaced over the whole face, in this order,
// with W white and D = 2·M − W clamped to 0…255 per channel (divisions real, results truncated):
// (1,15) → W + (M − W)/4, then the colour now at (2,15) → W + 2(M − W)/4, (3,15) → W + 3(M − W)/4,
// (67,15) → M + (D − M)/10, (71,15) → M + (D − M)/4, (68,15) → M + 2(D − M)/4,
// (69,15) → M + 3(D − M)/4. A face too small for a key pixel is left as it is.
void RecolorTabFace(QImage& face, TColor middle);

// The colour at logical pixel (x, y) of a picture drawn at its devicePixelRatio; transparent
// black outside the picture (a missing picture is a null image).
QRgb LogicalPixel(const QImage& image, int x, int y);
