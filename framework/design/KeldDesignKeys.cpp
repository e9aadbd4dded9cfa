/*
 * Lists, field by field, the keys a design profile is read from and written under. Each key has a
 * key form, and each reading key also has the default that a missing key takes. The SameAs,
 * DarkenBy5 and ContrastShade rules take their From field as read before, so the reading table's
 * order is part of its meaning. DesignKeyName builds a key's full text from a family, a suffix and
 * a form. ParseDesignInteger, DesignIntegerText and DesignIniText turn stored text into values and
 * values back into text.
 */
#include "KeldDesignKeys.h"

#include "KeldColorNames.h"
#include "KeldExactTable.h"

namespace {
using Form = TDesignKeyForm;
using Rule = TDesignDefaultRule;
using D = TDesignObj;

// Gives the same default for every kind: fixed(8) gives a size of 8 whether the profile is mListe
// or another kind.
constexpr TDesignDefault fixed(qint32 value) {
    return {Rule::Fixed, value, value, nullptr};
}
// Different defaults for mListe and for the other kinds.
constexpr TDesignDefault byKind(qint32 liste, qint32 other) {
    return {Rule::Fixed, liste, other, nullptr};
}
// The numbers stay zero, because the value comes from field `from` of the same profile, copied or
// shaded according to `r`.
constexpr TDesignDefault rule(Rule r, TColor D::*from) {
    return {r, 0, 0, from};
}
// Font-name fields keep a Fixed rule with zero numbers, because their default is
// DesignDefaultFontName, not a number.
const TDesignDefault fontName = fixed(0);

// Keeps the 32-bit pattern while fitting a TColor into the signed default fields, so a system
// colour such as clSystemColor | 5 is stored as -16777211.
constexpr qint32 colour(TColor value) {
    return qint32(value);
}
} // namespace

// Order matters here. StartVTitleColor and EndVTitleColor follow the tab colours they copy, the
// inactive tab colours follow the tab colours they darken, and TabInactivFontColor follows
// EndTabInactivColor, which it shades. Moving a key above its From field would give it a default
// taken from a field not yet read. Only COLOR_LTITFont carries a BuiltinDefault, 0 (clBlack).
const std::array<TDesignReadKey, DesignReadKeyCount> DesignReadKeys = ExactTable<
    DesignReadKeyCount>(std::to_array<TDesignReadKey>({
    {"NAME_MENUFONT_", Form::Suffixed, &D::MainMenuFontName, fontName, {}},
    {"BOLD_MENUFONT_", Form::Suffixed, &D::MainMenuFontBold, fixed(0), {}},
    {"SIZE_MENUFONT_", Form::Suffixed, &D::MainMenuFontSIZE, fixed(8), {}},
    {"COLOR_MENUFONT_", Form::Suffixed, &D::MainMenuFontColor, fixed(4208934), {}},
    {"COLOR_MENUSELFONT_",
     Form::Suffixed,
     &D::MainMenuSelFontColor,
     fixed(colour(clMenuTracking)),
     {}},
    {"COLOR_FLFont", Form::Suffixed, &D::FirmaLunaFontColor, byKind(0, 8355711), {}},
    {"COLOR_FLSELFont", Form::Suffixed, &D::FirmaLunaSelFontColor, byKind(13144576, 15707648), {}},
    {"COLOR_MODULFont", Form::Suffixed, &D::ModulFontColor, byKind(0, 8355711), {}},
    {"COLOR_ModulSELFont", Form::Suffixed, &D::ModulSelFontColor, byKind(13144576, 15707648), {}},
    {"BOLD_FLFONT_", Form::Suffixed, &D::FirmaLunaFontBold, fixed(1), {}},
    {"BOLD_MODULFONT_", Form::Suffixed, &D::ModulFontBold, fixed(1), {}},
    {"NAME_FLFONT_", Form::Suffixed, &D::FirmaLunaFontName, fontName, {}},
    {"SIZE_FLFONT_", Form::Suffixed, &D::FirmaLunaFontSIZE, fixed(8), {}},
    {"NAME_ModulFONT_", Form::Suffixed, &D::ModulFontName, fontName, {}},
    {"SIZE_ModulFONT_", Form::Suffixed, &D::ModulFontSIZE, fixed(8), {}},
    {"COLOR_SUBMENU_", Form::Suffixed, &D::SubMenuColor, fixed(13619151), {}},
    {"COLOR_SUBMENUSEL_", Form::Suffixed, &D::SubMenuSelColor, fixed(15724527), {}},
    {"COLOR_SUBMENUFONT_", Form::Suffixed, &D::SubMenuFontColor, fixed(0), {}},
    {"COLOR_SUBMENUSELFONT_", Form::Suffixed, &D::SubMenuSelFontColor, fixed(0), {}},
    {"COLOR_BARA_", Form::Suffixed, &D::BaraColor, fixed(colour(clPaper)), {}},
    {"COLOR_BUTBARA_", Form::Suffixed, &D::ButoaneBaraColor, fixed(colour(cl3)), {}},
    {"COLOR_BARAFONT_", Form::Suffixed, &D::BaraMenuFontColor, fixed(0), {}},
    {"NAME_BARA_", Form::Suffixed, &D::BaraMenuFontName, fontName, {}},
    {"BOLD_BARA_", Form::Suffixed, &D::BaraMenuFontBold, fixed(1), {}},
    {"SIZE_BARA_", Form::Suffixed, &D::BaraMenuFontSIZE, fixed(8), {}},
    {"NAME_TAB_", Form::Suffixed, &D::TabFontNAME, fontName, {}},
    {"BOLD_TAB_", Form::Suffixed, &D::TabFontBOLD, fixed(1), {}},
    {"SIZE_TAB_", Form::Suffixed, &D::TabFontSIZE, fixed(10), {}},
    {"COLOR_TAB_", Form::Suffixed, &D::TabFontColor, fixed(0), {}},
    {"COLOR_MODULE_", Form::Suffixed, &D::ClaimModuleFontColor, fixed(0), {}},
    {"COLOR_ACTIVI_", Form::Suffixed, &D::LUsersFontColor, fixed(0), {}},
    {"COLOR_TABASORT_", Form::Suffixed, &D::InactiveAsort, fixed(1), {}},
    {"TipBulinaF_", Form::Suffixed, &D::TipBulinaF, fixed(4), {}},
    {"TipBulinaD_", Form::Suffixed, &D::TipBulinaD, fixed(0), {}},
    {"COLOR_TAB", Form::Start, &D::StartTabColor, byKind(13421772, 9923112), {}},
    {"COLOR_TAB", Form::End, &D::EndTabColor, byKind(13421772, 9923112), {}},
    {"COLOR_VIEWSEL_", Form::Suffixed, &D::ViewSelColor, fixed(10474072), {}},
    {"COLOR_VIEW_", Form::Suffixed, &D::ViewColor, fixed(11644033), {}},
    {"COLOR_VIEWGRID_", Form::Suffixed, &D::ViewGColor, fixed(12632256), {}},
    {"COLOR_LTIT", Form::Start, &D::StartVTitleColor, rule(Rule::SameAs, &D::StartTabColor), {}},
    {"COLOR_LTIT", Form::End, &D::EndVTitleColor, rule(Rule::SameAs, &D::EndTabColor), {}},
    {"COLOR_LTITFont", Form::Suffixed, &D::VTitleFontColor, fixed(16777215), 0},
    {"NAME_LTITFONT_", Form::Suffixed, &D::VTitleFontName, fontName, {}},
    {"BOLD_LTITFONT_", Form::Suffixed, &D::VTitleFontSIZE, fixed(8), {}},
    {"SIZE_LTITFONT_", Form::Suffixed, &D::VTitleFontBold, fixed(1), {}},
    {"COLOR_TABINACTIV",
     Form::Start,
     &D::StartTabInactivColor,
     rule(Rule::DarkenBy5, &D::StartTabColor),
     {}},
    {"COLOR_TABINACTIV",
     Form::End,
     &D::EndTabInactivColor,
     rule(Rule::DarkenBy5, &D::EndTabColor),
     {}},
    {"BFColor", Form::Start, &D::BFColor, fixed(colour(clPaper)), {}},
    {"BFFColor", Form::Start, &D::BFFColor, fixed(15790320), {}},
    {"BDColor", Form::Start, &D::BDColor, fixed(colour(cl1)), {}},
    {"BDFColor", Form::Start, &D::BDFColor, fixed(15790320), {}},
    {"SubunitFColor", Form::Start, &D::SubunitFColor, fixed(0), {}},
    {"UserFColor", Form::Start, &D::UserFColor, fixed(0), {}},
    {"COLOR_TABINACTIV_",
     Form::Suffixed,
     &D::TabInactivFontColor,
     rule(Rule::ContrastShade, &D::EndTabInactivColor),
     {}},
    {"COLOR_", Form::Start, &D::StartBkColor, byKind(12040119, 12566463), {}},
    {"COLOR_", Form::End, &D::EndBkColor, byKind(12040119, 12566463), {}},
}));

// Writing order differs from reading order. TITLEBAR_ (TipTitleBAR) is written but has no entry in
// DesignReadKeys, so it is never read back through that table.
const std::array<TDesignWriteKey, DesignWriteKeyCount> DesignWriteKeys =
    ExactTable<DesignWriteKeyCount>(std::to_array<TDesignWriteKey>({
        {"TITLEBAR_", Form::Suffixed, &D::TipTitleBAR},
        {"COLOR_FLFont", Form::Suffixed, &D::FirmaLunaFontColor},
        {"COLOR_FLSELFont", Form::Suffixed, &D::FirmaLunaSelFontColor},
        {"COLOR_MODULFont", Form::Suffixed, &D::ModulFontColor},
        {"COLOR_ModulSELFont", Form::Suffixed, &D::ModulSelFontColor},
        {"BOLD_FLFONT_", Form::Suffixed, &D::FirmaLunaFontBold},
        {"BOLD_MODULFONT_", Form::Suffixed, &D::ModulFontBold},
        {"NAME_FLFONT_", Form::Suffixed, &D::FirmaLunaFontName},
        {"NAME_MODULFONT_", Form::Suffixed, &D::ModulFontName},
        {"SIZE_FLFONT_", Form::Suffixed, &D::FirmaLunaFontSIZE},
        {"SIZE_ModulFONT_", Form::Suffixed, &D::ModulFontSIZE},
        {"NAME_MENUFONT_", Form::Suffixed, &D::MainMenuFontName},
        {"BOLD_MENUFONT_", Form::Suffixed, &D::MainMenuFontBold},
        {"SIZE_MENUFONT_", Form::Suffixed, &D::MainMenuFontSIZE},
        {"COLOR_MENUFONT_", Form::Suffixed, &D::MainMenuFontColor},
        {"NAME_TAB_", Form::Suffixed, &D::TabFontNAME},
        {"BOLD_TAB_", Form::Suffixed, &D::TabFontBOLD},
        {"SIZE_TAB_", Form::Suffixed, &D::TabFontSIZE},
        {"COLOR_TAB_", Form::Suffixed, &D::TabFontColor},
        {"COLOR_TABINACTIV_", Form::Suffixed, &D::TabInactivFontColor},
        {"COLOR_MODULE_", Form::Suffixed, &D::ClaimModuleFontColor},
        {"COLOR_ACTIVI_", Form::Suffixed, &D::LUsersFontColor},
        {"COLOR_TABASORT_", Form::Suffixed, &D::InactiveAsort},
        {"TipBulinaF_", Form::Suffixed, &D::TipBulinaF},
        {"TipBulinaD_", Form::Suffixed, &D::TipBulinaD},
        {"COLOR_", Form::Start, &D::StartBkColor},
        {"COLOR_", Form::End, &D::EndBkColor},
        {"COLOR_TAB", Form::Start, &D::StartTabColor},
        {"COLOR_TAB", Form::End, &D::EndTabColor},
        {"COLOR_TABINACTIV", Form::Start, &D::StartTabInactivColor},
        {"COLOR_TABINACTIV", Form::End, &D::EndTabInactivColor},
        {"COLOR_MENUSELFONT_", Form::Suffixed, &D::MainMenuSelFontColor},
        {"COLOR_SUBMENU_", Form::Suffixed, &D::SubMenuColor},
        {"COLOR_SUBMENUSEL_", Form::Suffixed, &D::SubMenuSelColor},
        {"COLOR_SUBMENUFONT_", Form::Suffixed, &D::SubMenuFontColor},
        {"COLOR_SUBMENUSELFONT_", Form::Suffixed, &D::SubMenuSelFontColor},
        {"COLOR_VIEWSEL_", Form::Suffixed, &D::ViewSelColor},
        {"COLOR_VIEW_", Form::Suffixed, &D::ViewColor},
        {"COLOR_VIEWGRID_", Form::Suffixed, &D::ViewGColor},
        {"COLOR_LTIT", Form::Start, &D::StartVTitleColor},
        {"COLOR_LTIT", Form::End, &D::EndVTitleColor},
        {"COLOR_LTITFont", Form::Suffixed, &D::VTitleFontColor},
        {"NAME_LTITFONT_", Form::Suffixed, &D::VTitleFontName},
        {"BOLD_LTITFONT_", Form::Suffixed, &D::VTitleFontSIZE},
        {"SIZE_LTITFONT_", Form::Suffixed, &D::VTitleFontBold},
        {"BFColor", Form::Start, &D::BFColor},
        {"BFFColor", Form::Start, &D::BFFColor},
        {"BDColor", Form::Start, &D::BDColor},
        {"BDFColor", Form::Start, &D::BDFColor},
        {"SubunitFColor", Form::Start, &D::SubunitFColor},
        {"UserFColor", Form::Start, &D::UserFColor},
        {"COLOR_BARA_", Form::Suffixed, &D::BaraColor},
        {"COLOR_BUTBARA_", Form::Suffixed, &D::ButoaneBaraColor},
        {"COLOR_BARAFONT_", Form::Suffixed, &D::BaraMenuFontColor},
        {"BOLD_BARA_", Form::Suffixed, &D::BaraMenuFontBold},
        {"SIZE_BARA_", Form::Suffixed, &D::BaraMenuFontSIZE},
        {"NAME_BARA_", Form::Suffixed, &D::BaraMenuFontName},
    }));

// The suffix is joined directly to the family, and _START or _END is added for those forms.
// COLOR_TAB with suffix LISTE and form Start gives COLOR_TABLISTE_START; COLOR_VIEW_ with suffix
// DATE and form Suffixed gives COLOR_VIEW_DATE.
QString DesignKeyName(const char* family, TDesignKeyForm form, const QString& suffix) {
    QString key = QLatin1String(family) + suffix;
    if (form == TDesignKeyForm::Start)
        key += QLatin1String("_START");
    else if (form == TDesignKeyForm::End)
        key += QLatin1String("_END");
    return key;
}

// Surrounding blanks are dropped first, so " 12 " parses as 12.
qint32 ParseDesignInteger(const QString& text, qint32 defaultValue) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    // Besides "$", a 0x or 0X prefix also selects the hexadecimal branch.
    if (trimmed.startsWith(QLatin1Char('$')) || trimmed.startsWith(QLatin1String("0x")) ||
        trimmed.startsWith(QLatin1String("0X"))) {
        const QString digits = trimmed.mid(trimmed.startsWith(QLatin1Char('$')) ? 1 : 2);
        // Eight hex digits at most fit in 32 bits. The explicit check admits only hex digits, so
        // any sign, blank or other character after the prefix gives the default, and so does a
        // bare "$".
        const bool allHex = !digits.isEmpty() && digits.size() <= 8 &&
                            std::all_of(digits.begin(), digits.end(), [](QChar c) {
                                return c.isDigit() || (c.toLower() >= QLatin1Char('a') &&
                                                       c.toLower() <= QLatin1Char('f'));
                            });
        // The unsigned result is taken as signed, so $FF000005 (4278190085) becomes -16777211, the
        // same value a setting file writes in decimal for that system colour.
        const uint value = allHex ? digits.toUInt(&ok, 16) : 0;
        return ok ? qint32(value) : defaultValue;
    }
    // Decimal text outside the signed 32-bit range, such as 4294967295, fails toInt and yields the
    // default.
    const qint32 value = trimmed.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

// Reading this text back takes the decimal branch of ParseDesignInteger and gives the same value,
// including -16777211 for clSystemColor | 5.
QString DesignIntegerText(qint32 value) {
    return QString::number(value);
}

// Each break character becomes its own blank, so "a\r\nb" is written as "a  b" with two blanks.
QString DesignIniText(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}
