#pragma once

#include "KeldThemeIconMap.h"

#include <QColor>
#include <QImage>

// Turning a theme icon into the pixels of a picture: the icon at a size and device pixel ratio,
// and the variants our code derives from it (disabled, lighted, tinted). The variants are
// straight-alpha (QImage::Format_ARGB32) images of the icon's size and device pixel ratio.

// The icon of `entry`, `logicalSize` × `logicalSize` logical pixels at `dpr`, with alpha. The
// theme's bitmap is taken when it has exactly the pixel size asked for (those are drawn for their
// size); otherwise the SVG is rendered at that size, so the picture is crisp at any ratio; an icon
// with neither is the nearest larger bitmap scaled down. Null when no file of the icon exists.
// Each size of an icon is made once and kept; GUI thread only, like the picture stores.
QImage RenderThemeIcon(const TThemeIconEntry& entry, int logicalSize, qreal dpr);

// A copy of `icon` in greys only (red = green = blue in every pixel), lighter and fainter than
// the icon: the disabled look.
QImage GreyedIcon(const QImage& icon);
// A copy of `icon` with every colour moved a third of the way towards white: the lighted look.
QImage BrightenedIcon(const QImage& icon);
// A copy of `icon` in shades of `tint`: its dark pixels darker, its light pixels lighter than
// `tint`, mid grey exactly `tint`; alpha unchanged.
QImage TintedIcon(const QImage& icon, const QColor& tint);

// A copy of `icon` with every pixel `colour`, alpha unchanged: how a symbolic icon (a shape in
// one colour, meant to be drawn in the colour of its surroundings) takes a colour.
QImage ColouredShape(const QImage& icon, const QColor& colour);

// The three state frames of a button picture side by side: `icon` (normal), greyed (disabled),
// brightened (lighted). Same device pixel ratio as `icon`; null for a null icon.
QImage StateFrames(const QImage& icon);
