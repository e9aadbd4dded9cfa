#pragma once

#include <QImage>
#include <QStringList>
#include <QStringView>

// The icon strips of touch buttons: one row of square cells, the same icon at the same cell in
// every strip, each strip tinted in its colour. A button in icon mode draws the cell its kind's
// icon index names from the strip of its colour.

inline constexpr int IconStripCellSize = 32;
inline constexpr int IconStripCellCount = 51;

// The strips in the image source's order: "DarkBlueIcons", "BlueIcons", "TurquazIcons",
// "GreenIcons", "RedIcons", "OrangeIcons", "YellowIcons", "DisableIcons".
const QStringList& IconStripNames();

// For every cell, the picture name of the button kind whose icon sits there; empty for a cell no
// kind uses. The icon is the one that picture takes from the icon map.
const QStringList& IconStripCellPictures();

// The strip `name`, IconStripCellCount cells of IconStripCellSize logical pixels, at `dpr`; cells
// without an icon are transparent. Null for a name that is not a strip.
QImage MakeIconStrip(QStringView name, qreal dpr);
