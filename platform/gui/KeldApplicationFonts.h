#pragma once

#include <QString>
#include <QStringList>

// The forms are designed in "Tahoma". Debian's fonts-wine ships a free Tahoma, but in a folder of
// its own that fontconfig does not search, so the program registers its files with the
// application's font database itself. Without them Qt falls back to its default sans-serif face.

// The folders searched for the design's font files by default: fonts-wine's.
QStringList DesignFontFolders();

// Registers every Tahoma file (tahoma*.ttf, any case) of `folders` with the application's font
// database; needs the application object. A missing folder is skipped; a file the font database
// refuses (damaged, not a font) is skipped with a warning. Returns the families registered, each
// once ("Tahoma" when a file was found and read).
QStringList RegisterDesignFonts(const QStringList& folders = DesignFontFolders());
