/*
 * Holds the built-in profiles as plain tables and turns a preset into key and value lines. SetDark
 * and SetLight walk DesignFixedValues in order, each row naming a field with its dark value and an
 * optional light value, and give every field in DesignFontNameFields the default font name.
 * DesignPresetLines is a table of keys against eight preset columns. DesignPresetValues picks one
 * column, and SetCustom writes those lines into an in-memory file and reads them back like a
 * profile file. Both tables are built through ExactTable with their declared counts.
 */
#include "KeldDesignPresets.h"

#include "KeldColorMath.h"
#include "KeldExactTable.h"

#include <cstring>

namespace {
using D = TDesignObj;
// An empty light value: SetLight skips the row and the field keeps whatever it held.
constexpr std::optional<qint32> unchanged;

// The tab faces of the two profiles; their inactive faces are these darkened with 5.
constexpr qint32 darkTab = 4276545;
// Each profile's tab colour serves both tab ends and both ends of the view title strip, so the tab
// faces and the view title strip share one colour in the dark profile and one in the light one.
constexpr qint32 lightTab = 13421772;
constexpr qint32 darkInactiveTab = 3421236;   // DarkenColor(darkTab, 5)
constexpr qint32 lightInactiveTab = 10724259; // DarkenColor(lightTab, 5)
} // namespace

// Rows are applied top to bottom by setNumber, integer and colour members alike. TipTitleBAR is
// among them, so switching to dark or light also fixes the title bar style at 0 or 1. TipDesign is
// not among them, so neither switch changes it. Three view colour rows carry no light value, so a
// light switch keeps the view colours the profile already had.
const std::array<TDesignFixedValue, DesignFixedValueCount> DesignFixedValues =
    ExactTable<DesignFixedValueCount>(std::to_array<TDesignFixedValue>({
        {&D::TipTitleBAR, 0, 1},
        {&D::BFColor, 7500402, 11974326},
        {&D::BFFColor, 15790320, 16777215},
        {&D::BDColor, 5000268, 10263709},
        {&D::BDFColor, 15790320, 16777215},
        {&D::MainMenuFontBold, 0, 0},
        {&D::MainMenuFontSIZE, 8, 8},
        {&D::MainMenuFontColor, 9737364, 0},
        {&D::MainMenuSelFontColor, 15707648, 13144576},
        {&D::SubMenuColor, 13619151, 4934475},
        {&D::SubMenuSelColor, 15724527, 1447446},
        {&D::SubMenuFontColor, 0, 12500670},
        {&D::SubMenuSelFontColor, 0, 12500670},
        {&D::FirmaLunaFontColor, 9737364, 0},
        {&D::FirmaLunaSelFontColor, 15707648, 13144576},
        {&D::ModulFontColor, 9737364, 0},
        {&D::ModulSelFontColor, 15707648, 13144576},
        {&D::FirmaLunaFontSIZE, 8, 8},
        {&D::ModulFontSIZE, 8, 8},
        {&D::FirmaLunaFontBold, 1, 1},
        {&D::ModulFontBold, 1, 1},
        {&D::BaraColor, 5723991, 13816530},
        {&D::ButoaneBaraColor, 7105644, 13224393},
        {&D::BaraMenuFontColor, 0, 7829367},
        {&D::BaraMenuFontBold, 1, 1},
        {&D::BaraMenuFontSIZE, 8, 8},
        {&D::TabFontBOLD, 1, 1},
        {&D::TabFontSIZE, 8, 8},
        {&D::TabFontColor, 15707648, 13144576},
        {&D::TabInactivFontColor, 6908265, 6710886},
        {&D::ClaimModuleFontColor, 8553090, 8553090},
        {&D::LUsersFontColor, 8553090, 8553090},
        {&D::InactiveAsort, 1, 1},
        {&D::TipBulinaF, 4, 4},
        {&D::TipBulinaD, 0, 0},
        {&D::StartTabColor, darkTab, lightTab},
        {&D::EndTabColor, darkTab, lightTab},
        {&D::StartTabInactivColor, darkInactiveTab, lightInactiveTab},
        {&D::EndTabInactivColor, darkInactiveTab, lightInactiveTab},
        {&D::SubunitFColor, 0, 0},
        {&D::UserFColor, 0, 0},
        {&D::ViewSelColor, 10474072, unchanged},
        {&D::ViewColor, 11644033, unchanged},
        {&D::ViewGColor, 12632256, unchanged},
        {&D::StartVTitleColor, darkTab, lightTab},
        {&D::EndVTitleColor, darkTab, lightTab},
        {&D::VTitleFontColor, 16777215, 0},
        {&D::VTitleFontSIZE, 8, 8},
        {&D::VTitleFontBold, 1, 1},
        {&D::StartBkColor, 6184542, 12040119},
        {&D::EndBkColor, 6184542, 12040119},
    }));

// Only the names are listed here; the sizes and bold flags of the same fonts are rows of
// DesignFixedValues.
const std::array<QString TDesignObj::*, 6> DesignFontNameFields = {
    &D::MainMenuFontName, &D::TabFontNAME,       &D::BaraMenuFontName,
    &D::VTitleFontName,   &D::FirmaLunaFontName, &D::ModulFontName,
};

// Presets 3, 5 and 6 carry the bitmap key of the "RAC" programs in place of the plain one; the
// key "NAME_MODULFONT_DATE" is spelled as stored, keys matching without regard to case.
const std::array<TDesignPresetLine, DesignPresetLineCount> DesignPresetLines = ExactTable<
    DesignPresetLineCount>(std::to_array<TDesignPresetLine>({
    // key, then presets 1 to 8
    {"Cfg_User", {"", "", "", "Ovana", "Master", "Master", "Ovana", ""}},
    {"ABO_Invisible_DATE", {"0", "0", "0", "0", "0", "0", "1", "0"}},
    {"BOriz_DATE", {"1", "0", "1", "0", "0", "0", "0", "1"}},
    {"BVert_DATE", {"0", "0", "0", "0", "1", "1", "0", "0"}},
    {"BMP_DATE", {"?", "?", nullptr, "?", nullptr, nullptr, "?", "?"}},
    {"BMP_DATERAC", {nullptr, nullptr, "?", nullptr, "?", "?", nullptr, nullptr}},
    {"TIPDESIGN_DATE",
     {DesignPresetCurrentTip, DesignPresetCurrentTip, DesignPresetCurrentTip,
      DesignPresetCurrentTip, DesignPresetCurrentTip, DesignPresetCurrentTip,
      DesignPresetCurrentTip, "2"}},
    {"TITLEBAR_DATE", {"1", "0", "0", "1", "0", "0", "1", "0"}},
    {"COLOR_FLFontDATE", {"1", "0", "1", "0", "1", "13624039", "0", "14608639"}},
    {"COLOR_FLSELFontDATE",
     {"16777215", "16777215", "16777215", "13144576", "4342527", "4342527", "13144576",
      "16777215"}},
    {"COLOR_MODULFontDATE",
     {"15047949", "15047949", "13676718", "0", "4179448", "4179448", "0", "9084407"}},
    {"COLOR_ModulSELFontDATE",
     {"15707648", "15707648", "15707648", "13144576", "4342527", "4342527", "13144576",
      "16777215"}},
    {"BOLD_FLFONT_DATE", {"1", "1", "1", "1", "1", "0", "1", "0"}},
    {"BOLD_MODULFONT_DATE", {"1", "1", "1", "1", "0", "0", "1", "1"}},
    {"NAME_FLFONT_DATE",
     {"Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma"}},
    {"NAME_MODULFONT_DATE",
     {"Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma"}},
    {"SIZE_FLFONT_DATE", {"8", "8", "8", "8", "8", "8", "8", "8"}},
    {"SIZE_ModulFONT_DATE", {"8", "8", "8", "8", "8", "8", "8", "8"}},
    {"NAME_MENUFONT_DATE",
     {"Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma"}},
    {"BOLD_MENUFONT_DATE", {"1", "1", "1", "0", "1", "1", "1", "1"}},
    {"SIZE_MENUFONT_DATE", {"8", "8", "8", "8", "8", "8", "8", "8"}},
    {"COLOR_MENUFONT_DATE", {"1", "1", "1", "0", "0", "1", "16777215", "1"}},
    {"NAME_TAB_DATE",
     {"Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma"}},
    {"BOLD_TAB_DATE", {"1", "1", "1", "1", "1", "1", "1", "1"}},
    {"SIZE_TAB_DATE", {"8", "8", "8", "8", "8", "8", "10", "8"}},
    {"COLOR_TAB_DATE",
     {"14590721", "16777215", "14590721", "16777215", "7767951", "15134962", "0", "1"}},
    {"COLOR_TABINACTIV_DATE",
     {"16777215", "1", "16777215", "6710886", "0", "13624039", "14145495", "4406584"}},
    {"COLOR_MODULE_DATE",
     {"0", "8553090", "0", "8553090", "16777215", "16777215", "4013373", "8553090"}},
    {"COLOR_ACTIVI_DATE",
     {"0", "8553090", "0", "8553090", "16777215", "16777215", "4079166", "8553090"}},
    {"COLOR_TABASORT_DATE", {"1", "1", "1", "1", "1", "1", "1", "1"}},
    {"TipBulinaF_DATE", {"4", "4", "4", nullptr, "4", "4", nullptr, "5"}},
    {"TipBulinaD_DATE", {"0", "0", "0", nullptr, "0", "0", nullptr, "2"}},
    {"COLOR_DATE_START",
     {"8289918", "9079434", "14804970", "13027014", "11645361", "10003883", "10132122",
      "14935011"}},
    {"COLOR_DATE_END",
     {"6052956", "10790052", "11780040", "4473924", "13624039", "10466235", "10132122",
      "13357543"}},
    {"COLOR_TABDATE_START",
     {"7500402", "9934743", "16777215", "11974326", "13487565", "9943238", "7971824", "13029371"}},
    {"COLOR_TABDATE_END",
     {"7500402", "9934743", "16777215", "9408399", "13487565", "9943238", "7971824", "13029371"}},
    {"COLOR_TABINACTIVDATE_START",
     {"15047949", "12950682", "15047949", "10724259", "7971824", "6710886", "10724259", "9084407"}},
    {"COLOR_TABINACTIVDATE_END",
     {"15047949", "15134962", "15047949", "10724259", "7971824", "6710886", "10724259", "9084407"}},
    {"COLOR_MENUSELFONT_DATE",
     {"3573502", "4633081", "3573502", "13144576", "255", "13624039", "723723", "4633081"}},
    {"COLOR_SUBMENU_DATE",
     {"13619151", "4934475", "13619151", "4934475", "16777215", "16777215", "4934475", "13619151"}},
    {"COLOR_SUBMENUSEL_DATE",
     {"15724527", "1447446", "15724527", "1447446", "0", "0", "1447446", "15724527"}},
    {"COLOR_SUBMENUFONT_DATE", {"0", "12500670", "0", "12500670", "0", "0", "12500670", "0"}},
    {"COLOR_SUBMENUSELFONT_DATE",
     {"0", "12500670", "0", "12500670", "8454143", "8454143", "12500670", "0"}},
    {"COLOR_LTITDATE_START",
     {"14590721", "13421772", "14590721", "16777215", "12632256", "12632256", "16777215",
      "13421772"}},
    {"COLOR_LTITDATE_END",
     {"14590721", "13421772", "14590721", "16777215", "12632256", "12632256", "16777215",
      "13421772"}},
    {"COLOR_LTITFontDATE", {"16777215", "1", "16777215", "0", "0", "0", "0", "1"}},
    {"NAME_LTITFONT_DATE",
     {"Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma"}},
    {"BOLD_LTITFONT_DATE", {"8", "8", "8", "8", "8", "8", "8", "8"}},
    {"SIZE_LTITFONT_DATE", {"1", "1", "1", "1", "1", "1", "1", "1"}},
    {"BFColorDATE_START",
     {"11974326", "11974326", "11974326", "7500402", "11974326", "11974326", "10461087",
      "11974326"}},
    {"BFFColorDATE_START",
     {"16777215", "16777215", "16777215", "16777215", "16777215", "16777215", "4868424",
      "16777215"}},
    {"BDColorDATE_START",
     {"10263709", "10263709", "10263709", "5000268", "10263709", "10263709", "9539985",
      "10263709"}},
    {"BDFColorDATE_START",
     {"16777215", "16777215", "16777215", "16777215", "16777215", "16777215", "16777215",
      "16777215"}},
    {"SubunitFColorDATE_START", {"0", "13624039", "0", "0", "0", "0", "0", "13624039"}},
    {"UserFColorDATE_START", {"0", "0", "0", "0", "0", "0", "0", "0"}},
    {"COLOR_BARA_DATE",
     {"8289918", "9079434", "15527148", "13816530", "13816530", "9943238", "9605778", "13357543"}},
    {"COLOR_BUTBARA_DATE",
     {"9079434", "9934743", "15527148", "13224393", "12632256", "10466235", "9539985", "14870257"}},
    {"COLOR_BARAFONT_DATE", {"0", "1", "0", "7829367", "0", "0", "4671303", "1"}},
    {"BOLD_BARA_DATE", {"1", "0", "1", "1", "1", "1", "1", "0"}},
    {"SIZE_BARA_DATE", {"8", "8", "8", "8", "8", "8", "8", "8"}},
    {"NAME_BARA_DATE",
     {"Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma"}},
    {"COLOR_VIEW_DATE",
     {nullptr, "13029371", nullptr, nullptr, nullptr, "7767951", nullptr, "13029371"}},
}));

// Column preset - 1 of DesignPresetLines is returned as lines in table order, skipping every cell
// that holds nullptr. A skipped key then takes its built-in default in readProfileKeys: presets 4
// and 7 have no TipBulinaF_DATE or TipBulinaD_DATE line. Only presets 2, 6 and 8 carry
// COLOR_VIEW_DATE, and each preset carries just one of the two bitmap keys.
QList<QPair<QString, QString>> DesignPresetValues(int preset, int currentTipDesign) {
    QList<QPair<QString, QString>> values;
    // Text for the "current" placeholder: currentTipDesign 5 becomes "5", so the profile reads
    // back the TipDesign it already had.
    const QString current = QString::number(currentTipDesign);
    // Preset 0 and preset 9 and above come from aTip 2 and aTip 11 to 13 in SetCustom. Each gives
    // a single line, so every other key takes its built-in default.
    if (preset < 1 || preset > DesignPresetCount) {
        values.append({QStringLiteral("TIPDESIGN_DATE"), current});
        return values;
    }
    for (const TDesignPresetLine& line : DesignPresetLines) {
        // Preset 1 reads column 0 and preset 8 reads column 7.
        const char* value = line.Values[preset - 1];
        if (!value)
            continue;
        // strcmp compares text rather than pointers, so any cell spelled "current" is replaced. In
        // preset 8 the TIPDESIGN cell is "2" and passes through unchanged, so applying it switches
        // the profile to reading every key. Keys are taken as Latin-1 and values as UTF-8.
        values.append({QLatin1String(line.Key), std::strcmp(value, DesignPresetCurrentTip) == 0
                                                    ? current
                                                    : QString::fromUtf8(value)});
    }
    return values;
}
