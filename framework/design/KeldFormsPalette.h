#pragma once

#include "KeldColors.h"

#include <QString>
#include <array>

// The forms palette: the 3 x 3 colours that the title bar of an editable form offers for the
// form's colour. It lives for the whole process, so a colour saved through one form's bar is at
// once the palette of every form. Cells are numbered from 1: row r, column c is
// FormsPalette[r - 1][c - 1].
//
// It is stored in "DESIGN.INI" in the program folder (an existing "Design.ini" is found ignoring
// case), section "KEP_FORMS_PALETTE", one key per cell made of the row, a full stop and the column
// ("2.3"), the colour in decimal. Each cell is written through WriteIniString, so the file is
// saved after every key.

using TFormsPalette = std::array<std::array<TColor, 3>, 3>;

inline constexpr TFormsPalette DefaultFormsPalette = {{
    {8437480, 11056031, 6844400},
    {8421504, 9082263, 9807016},
    {11111256, 11644033, 12371089},
}};
// Starts as a copy of DefaultFormsPalette; InitializeColorTable copies it again.
inline TFormsPalette FormsPalette = DefaultFormsPalette;

inline const QString FormsPaletteFileName = QStringLiteral("DESIGN.INI");
inline const QString FormsPaletteSection = QStringLiteral("KEP_FORMS_PALETTE");

// The key of a cell: "row.column".
QString FormsPaletteKey(int row, int column);

// Reads all nine cells; a missing key or a value that is not an integer gives the default cell.
void ReadFormsPalette();
// Puts every default cell back and writes all nine, row by row.
void ResetFormsPalette();
// Stores one cell and writes its key. Rows and columns outside 1 ... 3 throw EKeldError and change
// nothing.
void SaveFormsPaletteCell(int row, int column, TColor color);
