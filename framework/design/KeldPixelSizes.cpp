/*
 * Builds the pixel-size table during static initialization, with each entry equal to its index.
 */
#include "KeldPixelSizes.h"

namespace {
std::array<int, PixelSizeCount> identitySizes() {
    std::array<int, PixelSizeCount> sizes{};
    for (int n = 0; n < PixelSizeCount; ++n)
        sizes[n] = n;
    return sizes;
}
} // namespace

std::array<int, PixelSizeCount> PixelSizes = identitySizes();
