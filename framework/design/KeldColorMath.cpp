/*
 * Darkens and lightens colours one channel at a time. It also picks contrast shades by comparing a
 * colour's channel sum with the midpoint; both sides are doubled so the comparison stays in
 * integers.
 */
#include "KeldColorMath.h"

#include "KeldColorNames.h"

#include <cmath>
#include <functional>

namespace {
int channel(TColor color, int shift) {
    return int((color >> shift) & 0xFF);
}

// Applies `change` to each channel; the result is truncated toward zero and kept in 0 ... 255.
TColor mapChannels(TColor color, const std::function<double(int)>& change) {
    TColor result = 0;
    for (int shift : {0, 8, 16}) {
        const double value = std::trunc(change(channel(color, shift)));
        // A NaN becomes 0. Values are clamped before the cast, so 300 becomes 255 and -4 becomes
        // 0.
        const int clamped = std::isnan(value) ? 0 : int(std::clamp(value, 0.0, 255.0));
        result |= TColor(clamped) << shift;
    }
    return result;
}

// Twice the sum of the three channels, so that it compares with 765 (twice 382.5) in integers.
int doubledChannelSum(TColor color) {
    return 2 * (channel(color, 0) + channel(color, 8) + channel(color, 16));
}

constexpr int doubledMiddle = 765;
} // namespace

TColor DarkenColor(TColor color, int divisor) {
    if (color == clBlack)
        return clBlack;
    const TColor rgb = ColorToRGB(color);
    if (divisor == 0)
        return clBlack;
    // With divisor 4, a channel of 200 becomes 200 - 50 = 150.
    return mapChannels(rgb, [divisor](int c) { return c - c / double(divisor); });
}

TColor LightenColor(TColor color, int divisor) {
    if (color == clWhite)
        return clWhite;
    const TColor rgb = ColorToRGB(color);
    if (divisor == 0)
        return clWhite;
    // With divisor 5, a channel of 100 becomes 100 + 355/5 = 171.
    return mapChannels(rgb, [divisor](int c) { return c + (c + 255) / double(divisor); });
}

TColor ContrastShade(TColor color, int lightDivisor, int darkDivisor) {
    if (IsSystemColor(color))
        return color;
    // Channels 200, 200 and 0 double to 800, which is above 765, so that colour is lightened. A
    // sum of exactly 765 counts as dark.
    return doubledChannelSum(color) > doubledMiddle ? LightenColor(color, lightDivisor)
                                                    : DarkenColor(color, darkDivisor);
}

TColor ContrastTextColor(TColor color) {
    if (IsSystemColor(color))
        return clBlack;
    return doubledChannelSum(color) > doubledMiddle ? clBlack : clWhite;
}
