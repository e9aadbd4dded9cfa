#pragma once

#include "KeldColors.h"
#include "KeldModuleKind.h"

#include <QString>
#include <array>
#include <memory>

struct TDesignKeyNaming;

class KeldIniFile;

// A design profile: the colours and fonts with which the framework paints its own chrome (menu
// bar and sub-menus, the company/month and module captions of a main window, tab strips, view
// title strips, tool bars, background gradients, search and list views, the dots on buttons).
// There is one profile per module kind, in DesignObjs; controls read its fields whenever they
// paint, so a change shows at their next repaint.
//
// A profile is switched among the dark and light profiles, a profile stored in a file and the
// built-in presets; TipDesign says which is in force:
//   0 dark (SetDark), 1 light (SetLight), 2 every key read from the profile file,
//   3 to 10 built-in presets 1 to 8, 11 to 13 the built-in "empty" preset (built-in defaults only).
// ReadDesignValues treats any other value as 2; SetDesignValues ignores it.
//
// The key names of the fields are in KeldDesignKeys.h, the files and sections in
// KeldDesignNaming.h, the dark, light and preset values in KeldDesignPresets.h.
class TDesignObj {
public:
    // A profile in the dark values, TipDesign 0, its files in the program folder.
    TDesignObj();

    // The section letter of the profile files, worked out from ApplicationKind on first use.
    QString Modul();

    void SetDark();
    void SetLight();
    // Loads built-in preset aTip - 2 (3 to 10 select presets 1 to 8, any other number the empty
    // preset). Its keys always end in "DATE". Unless IsDesignState, the design state (user,
    // ABO_Invisible, bars, bitmap) is taken from the preset too, ABO_Invisible from the
    // DesignObjs entry of `Kind` so that the flag survives a preset change. TipDesign is left as
    // it was, except for preset 8, which sets 2. The end tab colours are not equalised.
    void SetCustom(TKeldModuleKind Kind, int aTip, bool IsDesignState);
    // Reads the profile from file DesignName (see KeldDesignNaming.h): the design state, then,
    // unless the file is "DesignNew.ini", TipDesign (missing: NewEntry is set and TipDesign
    // becomes 5 for mListe, 3 for the others), then the title bar style; then the profile that
    // TipDesign selects, every key from this file for 2. The end tab colours are set equal to the
    // start ones. A missing file or key gives the defaults; an unreadable file throws EFOpenError.
    void ReadDesignValues(TKeldModuleKind Kind, const QString& DesignName);
    // Writes the design state and TipDesign to file DesignName, and every profile key when
    // TipDesign is 2; then sets the end tab colours equal to the start ones. The file is saved
    // even when writing fails part-way, and the error then reaches the caller.
    void WriteDesignValues(TKeldModuleKind Kind, const QString& DesignName);
    // Sets TipDesign to aTip and loads that profile; an empty aCustomDesign means
    // "DesignNew.ini". With 2 and another file, the file's own TIPDESIGN key then decides.
    void SetDesignValues(int aTip, TKeldModuleKind Kind, const QString& aCustomDesign);

    bool operator==(const TDesignObj&) const = default;

    // The fields, in their declared order. Colours are 0x00BBGGRR; font names hold at most 100
    // characters (a longer name read from a file is cut).
    KeldIniFile* IniFile = nullptr; // the file open during a read or write
    qint64 Cfg_UserID = 0;          // reset by every read
    QString fModul;                 // cached section letter, "?" while not worked out
    QString Cfg_sUser;              // the profile's owner
    bool NewEntry = false;          // a read found no TIPDESIGN key
    int BOriz = 0;                  // horizontal bar, 0 or 1
    int BVert = 0;                  // vertical bar, 0 or 1
    int TipDesign = 0;              // the profile in force (see above)
    int TipTitleBAR = 0;            // title bar style
    QString sBMP;                   // background picture in the "Fundal" folder, "?" for none
    TColor MarginColor = 0;
    TColor ViewSelColor = 0;         // selected row of search and list views
    TColor ClaimModuleFontColor = 0; // the host's module list
    TColor LUsersFontColor = 0;      // the host's active-users list
    int ABO_Invisible = 0;           // kept across preset changes
    TColor MainMenuFontColor = 0;
    QString MainMenuFontName;
    int MainMenuFontBold = 0; // 1 = bold
    int MainMenuFontSIZE = 0; // points
    TColor TabFontColor = 0;  // active tab caption
    QString TabFontNAME;
    int TabFontBOLD = 0;
    int TabFontSIZE = 0;
    TColor TabInactivFontColor = 0;
    TColor BaraColor = 0;        // tool bar
    TColor ButoaneBaraColor = 0; // tool bar buttons
    TColor BaraMenuFontColor = 0;
    QString BaraMenuFontName;
    int BaraMenuFontBold = 0;
    int BaraMenuFontSIZE = 0;
    TColor MainMenuSelFontColor = 0;
    TColor SubMenuColor = 0;
    TColor SubMenuFontColor = 0;
    TColor SubMenuSelColor = 0;
    TColor SubMenuSelFontColor = 0;
    int TipBulinaF = 0;       // dot type shown on buttons
    int TipBulinaD = 0;       // second dot type
    TColor InactiveAsort = 0; // carried with the profile
    TColor StartBkColor = 0;  // window background gradient
    TColor EndBkColor = 0;
    TColor ViewColor = 0;        // search and list views and their title strip
    TColor ViewGColor = 0;       // their grid
    TColor StartVTitleColor = 0; // view title strip gradient
    TColor EndVTitleColor = 0;
    TColor VTitleFontColor = 0;
    QString VTitleFontName;
    int VTitleFontSIZE = 0;
    int VTitleFontBold = 0;
    QString FirmaLunaFontName; // company/month caption
    QString ModulFontName;     // module caption
    int FirmaLunaFontSIZE = 0;
    int ModulFontSIZE = 0;
    TColor FirmaLunaFontColor = 0;
    int FirmaLunaFontBold = 0;
    TColor FirmaLunaSelFontColor = 0; // under the mouse
    int FirmaLunaSelFontBold = 0;
    TColor ModulFontColor = 0;
    int ModulFontBold = 0;
    TColor ModulSelFontColor = 0;
    int ModulSelFontBold = 0;
    TColor StartTabColor = 0; // active tab face
    TColor EndTabColor = 0;
    TColor StartTabInactivColor = 0; // inactive tab face
    TColor EndTabInactivColor = 0;
    TColor BFColor = 0;  // first colour pair: background
    TColor BFFColor = 0; // and font
    TColor BDColor = 0;  // second colour pair: background
    TColor BDFColor = 0; // and font
    TColor SubunitFColor = 0;
    TColor UserFColor = 0;
    QString DesignPath; // the program folder, with a trailing separator
    int Tip = 0;

private:
    // Where the design `DesignName` of a module of kind `Kind` is read and written: file,
    // section and key names (the module name is worked out again first).
    TDesignKeyNaming designNaming(TKeldModuleKind Kind, const QString& DesignName);
    // Fills the profile from an open ini file or preset document (see KeldDesignKeys.h).
    void readDesignState(const KeldIniFile& ini, const QString& section, const QString& suffix,
                         const QString& bitmapKey);
    void readProfileKeys(const KeldIniFile& ini, const QString& section, const QString& suffix,
                         TKeldModuleKind kind, bool builtinDefaults);
    void equaliseTabEnds();
};

// The six profiles, indexed by module kind; created dark by InitializeDesignProfiles and freed by
// FinalizeKeldDesign (each slot is cleared before its profile is freed). Empty before.
inline std::array<std::unique_ptr<TDesignObj>, KeldModuleKindCount> DesignObjs;

// The new-design switch: title bars paint their gradient when it is on. Set at start-up.
inline bool NewDesign = false;
