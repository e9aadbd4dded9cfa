/*
 * Loads, resets and saves the process-wide forms palette in its INI file, one key per cell. Keys
 * and callers number rows and columns from 1, while the FormsPalette array is indexed from 0.
 */
#include "KeldFormsPalette.h"

#include "KeldDesignKeys.h"
#include "KeldExceptions.h"
#include "KeldIniFile.h"

namespace {
// Writes the value already held in FormsPalette, so callers must set the array first. Row 2,
// column 3 writes element [1][2] under the key "2.3".
void writeCell(int row, int column) {
    WriteIniString(FormsPaletteSection, FormsPaletteKey(row, column),
                   DesignIntegerText(qint32(FormsPalette[row - 1][column - 1])),
                   FormsPaletteFileName);
}
} // namespace

QString FormsPaletteKey(int row, int column) {
    return QStringLiteral("%1.%2").arg(row).arg(column);
}

void ReadFormsPalette() {
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 3; ++column) {
            const TColor fallback = DefaultFormsPalette[row - 1][column - 1];
            const QString text = ReadIniString(FormsPaletteSection, FormsPaletteKey(row, column),
                                               QString(), FormsPaletteFileName);
            // A missing key reads as empty text because the default passed is QString().
            // ParseDesignInteger then returns the default cell, as it does for text that is not an
            // integer.
            FormsPalette[row - 1][column - 1] = TColor(ParseDesignInteger(text, qint32(fallback)));
        }
    }
}

void ResetFormsPalette() {
    FormsPalette = DefaultFormsPalette;
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 3; ++column)
            writeCell(row, column);
    }
}

void SaveFormsPaletteCell(int row, int column, TColor color) {
    if (row < 1 || row > 3 || column < 1 || column > 3)
        throw EKeldError(
            QStringLiteral("The forms palette has no cell %1.").arg(FormsPaletteKey(row, column)));
    FormsPalette[row - 1][column - 1] = color;
    writeCell(row, column);
}
