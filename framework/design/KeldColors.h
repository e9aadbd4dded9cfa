#pragma once

#include <QColor>
#include <QtGlobal>

// Colours are 24-bit values 0x00BBGGRR, as stored in every setting file. The toolkit's system
// colours are 0xFF0000nn (nn: the system colour's index): negative as signed 32-bit values, which
// is how setting files carry them. They resolve through the application palette when painted.
// The named colours are in KeldColorNames.h.
using TColor = quint32;

// True for a system colour (any colour that is negative as a signed 32-bit value).
constexpr bool IsSystemColor(TColor color) {
    return qint32(color) < 0;
}

// The colour to paint with: a system colour through the application palette, any other from its
// three low bytes.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
// The plain RGB value of a colour: a system colour is resolved through the application palette,
// any other colour is returned as it is.
TColor ColorToRGB(TColor color);
