#pragma once

#include "KeldColorConvertError.h"
#include "KeldColors.h"

#include <QString>
#include <array>

// The colour-name table through which form resources, setting files and colour editors name
// colours: the framework's own colours, the toolkit's standard and web colours and the colours of
// the document kinds. Names are matched ignoring letter case.

// The framework's colours.
inline constexpr TColor clMenuTracking = 3573502;
inline constexpr TColor clTitleBarEnd = 2018809;
inline constexpr TColor cl1 = 10263709;
inline constexpr TColor cl2 = 11119017;
inline constexpr TColor clPaper = 11974326;
inline constexpr TColor cl3 = 13619151;
inline constexpr TColor clGrid = 14671839;
inline constexpr TColor clEdit = 15724527;
inline constexpr TColor clOther = 10975534;
inline constexpr TColor clActiveTitleBar = 9061639;
inline constexpr TColor clInactiveTitleBar = 10132122;

// The document kinds' colours: receipts, issues, internal moves, treasury and the default, each
// with a darker companion for its titles (the "T" names).
inline constexpr TColor clIntrari = 13348478;
inline constexpr TColor clIntrariT = 11967601;
inline constexpr TColor clIesiri = 12698024;
inline constexpr TColor clIesiriT = 11382167;
inline constexpr TColor clInterne = 12693659;
inline constexpr TColor clInterneT = 11378315;
inline constexpr TColor clTrezor = 11320753;
inline constexpr TColor clTrezorT = 9874332;
inline constexpr TColor clImplicit = 12040119;
inline constexpr TColor clImplicitT = 10790052;

// The toolkit's system colours: 0xFF000000 plus the system colour index.
inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

// The toolkit's standard colours.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
// "No colour" and "the control's default colour".
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// One row of the table.
struct TColorName {
    const char* Name;
    TColor Value;
};

// The blocks of the table, in this order.
inline constexpr int FrameworkColorCount = 11;
inline constexpr int StandardColorCount = 55;
inline constexpr int WebColorCount = 129;
inline constexpr int DocumentColorCount = 10;
inline constexpr int ColorNameCount =
    FrameworkColorCount + StandardColorCount + WebColorCount + DocumentColorCount;

// The table: the framework's colours (clMenuTracking ... clInactiveTitleBar), the toolkit's
// standard colours (clSystemColor ... clMenuBar, clBlack ... clAqua, clLtGray, clDkGray, clWhite,
// clMoneyGreen, clSkyBlue, clCream, clMedGray, clNone, clDefault), its web colours (clWebSnow ...
// clWebSteelBlue) and the document kinds' colours (clIntrari ... clImplicitT). Several names
// share a value; looking a value up gives the first of them.
extern const std::array<TColorName, ColorNameCount> ColorNameMap;

// Name to colour: the row whose name equals `name` ignoring case. False when there is none.
bool IdentToColor(const QString& name, TColor* color);
// Colour to name: the first row whose value equals `color`. False when there is none.
bool ColorToIdent(TColor color, QString* name);

// A colour written by name or number, as stored configurations write it: text beginning with "$"
// is a hexadecimal number of one to eight digits (anything else after the "$" throws
// EColorConvertError); any other text is looked up as a name, and an unknown or empty name gives
// white (16777215).
TColor ColorFromName(const QString& name);

// A colour given in a form resource: a name of the table, a decimal number (negative for system
// colours, as setting files write them) or "$" with one to eight hexadecimal digits. Anything
// else throws EColorConvertError, so a misspelt name in a resource is reported, not painted white.
TColor StringToColor(const QString& text);
