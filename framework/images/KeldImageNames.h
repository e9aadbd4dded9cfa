#pragma once

#include <QStringList>

// The picture name of every provider entry. Pictures are found by these names, compared without
// regard to case; a name no picture bears ("?") leaves its entry empty.

// The image source's table, 342 names: positions 0-275 button kinds, 276-303 glyph kinds,
// 304-308 message types, 309-339 faces, 340-341 image lists.
const QStringList& ImageNames();
// The graphics source's table, 552 names: positions 0-275 the glass picture of each button kind,
// 276-551 the names of the button kinds themselves ("mkFirst" … "mkColorPicker").
const QStringList& GrafImageNames();

inline constexpr int ImageNamesGlifeFirst = 276;
inline constexpr int ImageNamesDlgFirst = 304;
inline constexpr int ImageNamesFacesFirst = 309;
inline constexpr int ImageNamesAnimatedFirst = 340;
inline constexpr int ImageNamesCount = 342;
inline constexpr int GrafImageNamesCount = 552;
