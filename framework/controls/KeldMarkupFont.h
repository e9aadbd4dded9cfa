#pragma once

#include "KeldColors.h"

// The font of a run of label markup, as the markup changes it: the style bits, the size in points
// and the colour. Plain data, so that the markup parsers can be tested without a font database;
// the labels turn it into a QFont when they paint.
struct TKeldMarkupFont {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Size = 8;
    TColor Color = 0;

    bool operator==(const TKeldMarkupFont&) const = default;
};
