/*
 * Maps colour names to values and back, and reads colour text from settings and resources. One
 * table holds, in order, the framework's colours, the toolkit's system and fixed colours, the web
 * colours and the document kinds' colours. Name lookups scan it case-insensitively, and value
 * lookups take the first row holding that value. ColorFromName and StringToColor build on these
 * lookups with hexadecimal and decimal parsing, throwing EColorConvertError for text they cannot
 * read. The lookups and parsers write their output only on success and otherwise leave it as it
 * was.
 */
#include "KeldColorNames.h"

#include "KeldColorConvertError.h"
#include "KeldExactTable.h"

// A row for a colour that has a constant of the same name.
// clang-format off
#define NAMED(name) TColorName{#name, name}
// clang-format on

namespace {
// Row order matters. ColorToIdent returns the first name found for a value, so where rows share a
// value, as clWebCyan and clWebAqua do, the earlier row's name is returned. NAMED rows take their
// value from the constant of the same name.
constexpr auto colorRows = std::to_array<TColorName>({
    // The framework's colours.
    NAMED(clMenuTracking),
    NAMED(clTitleBarEnd),
    NAMED(cl1),
    NAMED(cl2),
    NAMED(clPaper),
    NAMED(cl3),
    NAMED(clGrid),
    NAMED(clEdit),
    NAMED(clOther),
    NAMED(clActiveTitleBar),
    NAMED(clInactiveTitleBar),
    // The toolkit's standard colours: system colours, then the fixed ones.
    NAMED(clSystemColor),
    NAMED(clScrollBar),
    NAMED(clBackground),
    NAMED(clActiveCaption),
    NAMED(clInactiveCaption),
    NAMED(clMenu),
    NAMED(clWindow),
    NAMED(clWindowFrame),
    NAMED(clMenuText),
    NAMED(clWindowText),
    NAMED(clCaptionText),
    NAMED(clActiveBorder),
    NAMED(clInactiveBorder),
    NAMED(clAppWorkSpace),
    NAMED(clHighlight),
    NAMED(clHighlightText),
    NAMED(clBtnFace),
    NAMED(clBtnShadow),
    NAMED(clGrayText),
    NAMED(clBtnText),
    NAMED(clInactiveCaptionText),
    NAMED(clBtnHighlight),
    NAMED(cl3DDkShadow),
    NAMED(cl3DLight),
    NAMED(clInfoText),
    NAMED(clInfoBk),
    NAMED(clHotLight),
    NAMED(clGradientActiveCaption),
    NAMED(clGradientInactiveCaption),
    NAMED(clMenuHighlight),
    NAMED(clMenuBar),
    NAMED(clBlack),
    NAMED(clMaroon),
    NAMED(clGreen),
    NAMED(clOlive),
    NAMED(clNavy),
    NAMED(clPurple),
    NAMED(clTeal),
    NAMED(clGray),
    NAMED(clSilver),
    NAMED(clRed),
    NAMED(clLime),
    NAMED(clYellow),
    NAMED(clBlue),
    NAMED(clFuchsia),
    NAMED(clAqua),
    NAMED(clLtGray),
    NAMED(clDkGray),
    NAMED(clWhite),
    NAMED(clMoneyGreen),
    NAMED(clSkyBlue),
    NAMED(clCream),
    NAMED(clMedGray),
    NAMED(clNone),
    NAMED(clDefault),
    // The toolkit's web colours (the CSS colours, bytes in the order blue, green, red).
    TColorName{"clWebSnow", 0xFAFAFF},
    TColorName{"clWebFloralWhite", 0xF0FAFF},
    TColorName{"clWebLavenderBlush", 0xF5F0FF},
    TColorName{"clWebOldLace", 0xE6F5FD},
    TColorName{"clWebIvory", 0xF0FFFF},
    TColorName{"clWebCornSilk", 0xDCF8FF},
    TColorName{"clWebBeige", 0xDCF5F5},
    TColorName{"clWebAntiqueWhite", 0xD7EBFA},
    TColorName{"clWebWheat", 0xB3DEF5},
    TColorName{"clWebAliceBlue", 0xFFF8F0},
    TColorName{"clWebGhostWhite", 0xFFF8F8},
    TColorName{"clWebLavender", 0xFAE6E6},
    TColorName{"clWebSeashell", 0xEEF5FF},
    TColorName{"clWebLightYellow", 0xE0FFFF},
    TColorName{"clWebPapayaWhip", 0xD5EFFF},
    TColorName{"clWebNavajoWhite", 0xADDEFF},
    TColorName{"clWebMoccasin", 0xB5E4FF},
    TColorName{"clWebBurlywood", 0x87B8DE},
    TColorName{"clWebAzure", 0xFFFFF0},
    TColorName{"clWebMintcream", 0xFAFFF5},
    TColorName{"clWebHoneydew", 0xF0FFF0},
    TColorName{"clWebLinen", 0xE6F0FA},
    TColorName{"clWebLemonChiffon", 0xCDFAFF},
    TColorName{"clWebBlanchedAlmond", 0xCDEBFF},
    TColorName{"clWebBisque", 0xC4E4FF},
    TColorName{"clWebPeachPuff", 0xB9DAFF},
    TColorName{"clWebTan", 0x8CB4D2},
    TColorName{"clWebYellow", 0x00FFFF},
    TColorName{"clWebDarkOrange", 0x008CFF},
    TColorName{"clWebRed", 0x0000FF},
    TColorName{"clWebDarkRed", 0x00008B},
    TColorName{"clWebMaroon", 0x000080},
    TColorName{"clWebIndianRed", 0x5C5CCD},
    TColorName{"clWebSalmon", 0x7280FA},
    TColorName{"clWebCoral", 0x507FFF},
    TColorName{"clWebGold", 0x00D7FF},
    TColorName{"clWebTomato", 0x4763FF},
    TColorName{"clWebCrimson", 0x3C14DC},
    TColorName{"clWebBrown", 0x2A2AA5},
    TColorName{"clWebChocolate", 0x1E69D2},
    TColorName{"clWebSandyBrown", 0x60A4F4},
    TColorName{"clWebLightSalmon", 0x7AA0FF},
    TColorName{"clWebLightCoral", 0x8080F0},
    TColorName{"clWebOrange", 0x00A5FF},
    TColorName{"clWebOrangeRed", 0x0045FF},
    TColorName{"clWebFirebrick", 0x2222B2},
    TColorName{"clWebSaddleBrown", 0x13458B},
    TColorName{"clWebSienna", 0x2D52A0},
    TColorName{"clWebPeru", 0x3F85CD},
    TColorName{"clWebDarkSalmon", 0x7A96E9},
    TColorName{"clWebRosyBrown", 0x8F8FBC},
    TColorName{"clWebPaleGoldenrod", 0xAAE8EE},
    TColorName{"clWebLightGoldenrodYellow", 0xD2FAFA},
    TColorName{"clWebOlive", 0x008080},
    TColorName{"clWebForestGreen", 0x228B22},
    TColorName{"clWebGreenYellow", 0x2FFFAD},
    TColorName{"clWebChartreuse", 0x00FF7F},
    TColorName{"clWebLightGreen", 0x90EE90},
    TColorName{"clWebAquamarine", 0xD4FF7F},
    TColorName{"clWebSeaGreen", 0x578B2E},
    TColorName{"clWebGoldenRod", 0x20A5DA},
    TColorName{"clWebKhaki", 0x8CE6F0},
    TColorName{"clWebOliveDrab", 0x238E6B},
    TColorName{"clWebGreen", 0x008000},
    TColorName{"clWebYellowGreen", 0x32CD9A},
    TColorName{"clWebLawnGreen", 0x00FC7C},
    TColorName{"clWebPaleGreen", 0x98FB98},
    TColorName{"clWebMediumAquamarine", 0xAACD66},
    TColorName{"clWebMediumSeaGreen", 0x71B33C},
    TColorName{"clWebDarkGoldenRod", 0x0B86B8},
    TColorName{"clWebDarkKhaki", 0x6BB7BD},
    TColorName{"clWebDarkOliveGreen", 0x2F6B55},
    TColorName{"clWebDarkgreen", 0x006400},
    TColorName{"clWebLimeGreen", 0x32CD32},
    TColorName{"clWebLime", 0x00FF00},
    TColorName{"clWebSpringGreen", 0x7FFF00},
    TColorName{"clWebMediumSpringGreen", 0x9AFA00},
    TColorName{"clWebDarkSeaGreen", 0x8FBC8F},
    TColorName{"clWebLightSeaGreen", 0xAAB220},
    TColorName{"clWebPaleTurquoise", 0xEEEEAF},
    TColorName{"clWebLightCyan", 0xFFFFE0},
    TColorName{"clWebLightBlue", 0xE6D8AD},
    TColorName{"clWebLightSkyBlue", 0xFACE87},
    TColorName{"clWebCornFlowerBlue", 0xED9564},
    TColorName{"clWebDarkBlue", 0x8B0000},
    TColorName{"clWebIndigo", 0x82004B},
    TColorName{"clWebMediumTurquoise", 0xCCD148},
    TColorName{"clWebTurquoise", 0xD0E040},
    TColorName{"clWebCyan", 0xFFFF00},
    TColorName{"clWebAqua", 0xFFFF00},
    TColorName{"clWebPowderBlue", 0xE6E0B0},
    TColorName{"clWebSkyBlue", 0xEBCE87},
    TColorName{"clWebRoyalBlue", 0xE16941},
    TColorName{"clWebMediumBlue", 0xCD0000},
    TColorName{"clWebMidnightBlue", 0x701919},
    TColorName{"clWebDarkTurquoise", 0xD1CE00},
    TColorName{"clWebCadetBlue", 0xA09E5F},
    TColorName{"clWebDarkCyan", 0x8B8B00},
    TColorName{"clWebTeal", 0x808000},
    TColorName{"clWebDeepskyBlue", 0xFFBF00},
    TColorName{"clWebDodgerBlue", 0xFF901E},
    TColorName{"clWebBlue", 0xFF0000},
    TColorName{"clWebNavy", 0x800000},
    TColorName{"clWebDarkViolet", 0xD30094},
    TColorName{"clWebDarkOrchid", 0xCC3299},
    TColorName{"clWebMagenta", 0xFF00FF},
    TColorName{"clWebFuchsia", 0xFF00FF},
    TColorName{"clWebDarkMagenta", 0x8B008B},
    TColorName{"clWebMediumVioletRed", 0x8515C7},
    TColorName{"clWebPaleVioletRed", 0x9370DB},
    TColorName{"clWebBlueViolet", 0xE22B8A},
    TColorName{"clWebMediumOrchid", 0xD355BA},
    TColorName{"clWebMediumPurple", 0xDB7093},
    TColorName{"clWebPurple", 0x800080},
    TColorName{"clWebDeepPink", 0x9314FF},
    TColorName{"clWebLightPink", 0xC1B6FF},
    TColorName{"clWebViolet", 0xEE82EE},
    TColorName{"clWebOrchid", 0xD670DA},
    TColorName{"clWebPlum", 0xDDA0DD},
    TColorName{"clWebThistle", 0xD8BFD8},
    TColorName{"clWebHotPink", 0xB469FF},
    TColorName{"clWebPink", 0xCBC0FF},
    TColorName{"clWebLightSteelBlue", 0xDEC4B0},
    TColorName{"clWebMediumSlateBlue", 0xEE687B},
    TColorName{"clWebLightSlateGray", 0x998877},
    TColorName{"clWebWhite", 0xFFFFFF},
    TColorName{"clWebLightgrey", 0xD3D3D3},
    TColorName{"clWebGray", 0x808080},
    TColorName{"clWebSteelBlue", 0xB48246},
    // The document kinds' colours.
    NAMED(clIntrari),
    NAMED(clIntrariT),
    NAMED(clIesiri),
    NAMED(clIesiriT),
    NAMED(clInterne),
    NAMED(clInterneT),
    NAMED(clTrezor),
    NAMED(clTrezorT),
    NAMED(clImplicit),
    NAMED(clImplicitT),
});

#undef NAMED

// "$" and one to eight hexadecimal digits; the value is the digits' 32-bit pattern.
bool parseHex(const QString& text, TColor* color) {
    // The digits are taken before the prefix check, but they are only used once the text is known
    // to start with '$'.
    const QStringView digits = QStringView(text).mid(1);
    // At most eight digits fit the 32 bits the value is built in. '$' alone, or nine or more
    // digits, fails.
    if (!text.startsWith(QLatin1Char('$')) || digits.isEmpty() || digits.size() > 8)
        return false;
    TColor value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        // Digits of either case are accepted: '$ff' and '$FF' both give 255.
        const int digit = u >= '0' && u <= '9'   ? u - '0'
                          : u >= 'a' && u <= 'f' ? u - 'a' + 10
                          : u >= 'A' && u <= 'F' ? u - 'A' + 10
                                                 : -1;
        // Any other character, such as a sign or a space, rejects the whole text and leaves *color
        // untouched.
        if (digit < 0)
            return false;
        // Each digit shifts in four more bits: '$1A' gives 1, then 16 + 10 = 26.
        value = (value << 4) | TColor(digit);
    }
    *color = value;
    return true;
}

// A signed 32-bit decimal number, as setting files write colours.
bool parseDecimal(const QString& text, TColor* color) {
    bool ok = false;
    // toInt takes an optional sign and fails on values outside the int range, so '-1' converts but
    // '4294967295' fails. The signed result is then converted to TColor as it stands.
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return false;
    *color = TColor(value);
    return true;
}
} // namespace

// Built once from the rows into an array of exactly ColorNameCount entries; every lookup below
// scans it in order.
const std::array<TColorName, ColorNameCount> ColorNameMap = ExactTable<ColorNameCount>(colorRows);

bool IdentToColor(const QString& name, TColor* color) {
    for (const TColorName& row : ColorNameMap) {
        // Case is ignored, so 'CLRED' and 'clRed' find the same row; the first matching row wins.
        if (name.compare(QLatin1String(row.Name), Qt::CaseInsensitive) == 0) {
            *color = row.Value;
            return true;
        }
    }
    return false;
}

bool ColorToIdent(TColor color, QString* name) {
    for (const TColorName& row : ColorNameMap) {
        // Only an exact value counts. A value with no row returns false and leaves *name
        // unchanged.
        if (row.Value == color) {
            *name = QLatin1String(row.Name);
            return true;
        }
    }
    return false;
}

TColor ColorFromName(const QString& name) {
    // An unknown name, and decimal text such as '255' that is taken as a name, gives white instead
    // of an error.
    TColor color = clWhite;
    // Only text starting with '$' can throw here: '$XYZ' raises the invalid-number error, while an
    // unknown name never does.
    if (name.startsWith(QLatin1Char('$'))) {
        if (!parseHex(name, &color))
            throw EColorConvertError::invalidNumber(name);
        return color;
    }
    return IdentToColor(name, &color) ? color : clWhite;
}

TColor StringToColor(const QString& text) {
    TColor color = 0;
    // Names are tried first, then decimal, then hexadecimal, so text that reads as both a name and
    // a number resolves as the name.
    if (IdentToColor(text, &color) || parseDecimal(text, &color) || parseHex(text, &color))
        return color;
    // Text that failed but looks numeric, because it starts with '$', '-' or a digit, reports an
    // invalid number. Any other text reports an unknown colour name.
    if (text.startsWith(QLatin1Char('$')) || text.startsWith(QLatin1Char('-')) ||
        (!text.isEmpty() && text.front().isDigit()))
        throw EColorConvertError::invalidNumber(text);
    throw EColorConvertError::unknownName(text);
}
