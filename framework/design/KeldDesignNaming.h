#pragma once

#include "KeldModuleKind.h"

#include <QString>

// Where a design profile is stored: which file, which section and which key names.
//
// Two naming schemes exist, chosen by the file name given to a profile read or write:
//
// |               | "DesignNew.ini" (any case)           | any other name ("DESIGN.INI")     |
// |---------------|--------------------------------------|-----------------------------------|
// | file          | the name as given (current folder)   | in the profile's DesignPath       |
// | section       | "KEP_DESIGN"                         | "KEP_DESIGN" + section letter     |
// | key suffix    | "DATE" for every kind                | "LISTE" for mListe, else "DATE"   |
// | bitmap suffix | empty                                | from ApplicationKind              |
// | "TIPDESIGN_"  | written, not read                    | read and written                  |
//
// Every key is a family name joined to the key suffix ("COLOR_TAB_" + "DATE"); the bitmap key is
// "BMP_" + key suffix + bitmap suffix; "Cfg_User" takes no suffix.

// Which host program the framework serves; set by the host before any profile is read (0 here).
// It selects the section letter and the bitmap-key suffix of profile files:
// 0 "s" and "SERV", 2 "x", 3 "y", 4 "z", 5 "w" and "RAC", 6 "q" and "SAuto"; any other kind has
// neither (2, 3 and 4 have no bitmap suffix).
inline int ApplicationKind = 0;

QString ApplicationKindSectionLetter(int applicationKind);
QString ApplicationKindBitmapSuffix(int applicationKind);

inline const QString DesignNewFileName = QStringLiteral("DesignNew.ini");
inline const QString DesignSection = QStringLiteral("KEP_DESIGN");

// True for the name "DesignNew.ini" in any letter case.
bool IsDesignNewFile(const QString& designName);

struct TDesignKeyNaming {
    QString FilePath;    // the file to open, found ignoring letter case when it exists
    QString Section;     // "KEP_DESIGN" or "KEP_DESIGN" + section letter
    QString KeySuffix;   // "DATE" or "LISTE"
    QString BitmapKey;   // "BMP_" + key suffix + bitmap suffix
    bool ReadsTipDesign; // false for "DesignNew.ini"
};

// The naming of profile file `designName` for module kind `kind`. `designPath` is the folder of
// the other files (with a trailing separator); `sectionLetter` the profile's Modul(). A name that
// contains a directory is used as given in both schemes.
TDesignKeyNaming DesignKeyNaming(TKeldModuleKind kind, const QString& designName,
                                 const QString& designPath, const QString& sectionLetter);
