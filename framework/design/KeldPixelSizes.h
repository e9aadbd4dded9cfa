#pragma once

#include <array>

// Small pixel sizes of the framework's controls, by index: entry n holds n after start-up. A host
// may rescale the table for its screen before it creates controls; controls read it when they lay
// themselves out (the foldable tool bar takes its button width from entry 8).
inline constexpr int PixelSizeCount = 50;
extern std::array<int, PixelSizeCount> PixelSizes;
