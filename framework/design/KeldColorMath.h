#pragma once

#include "KeldColors.h"

// The colour arithmetic of the visual layer. Darken and lighten work on each of the three
// channels, first resolving a system colour to its current RGB value, and always give a plain RGB
// value. Channels are truncated and kept within 0 ... 255 whatever the divisor: a divisor of 0
// darkens every channel to 0 and lightens it to 255, a negative one turns darkening into
// lightening and back.

// Each channel c becomes c - c / divisor. Black (0) is returned as it is, for any divisor.
TColor DarkenColor(TColor color, int divisor);
// Each channel c becomes c + (c + 255) / divisor. White (16777215) is returned as it is, for any
// divisor.
TColor LightenColor(TColor color, int divisor);
// A shade that stands out against `color`: lightened with lightDivisor when the colour's channels,
// taken as stored, add up to more than half of 765, darkened with darkDivisor otherwise. A system
// colour is returned unchanged.
TColor ContrastShade(TColor color, int lightDivisor, int darkDivisor);
// Black or white, whichever reads better on `color` (black for a system colour).
TColor ContrastTextColor(TColor color);
