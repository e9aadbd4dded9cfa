#pragma once

#include <QColor>
#include <QtGlobal>

// Colours are 24-bit values 0x00BBGGRR, as stored in every setting file; the toolkit's system
// colours are 0xFF0000nn (nn: the system colour's index) and resolve through the application
// palette when painted.
using TColor = quint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
// The framework's own named colours used by form resources.
inline constexpr TColor clOther = 10975534;
inline constexpr TColor clEdit = 15724527;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
