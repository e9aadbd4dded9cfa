#pragma once

#include "KeldColors.h"

#include <QString>
#include <array>

// The colours and fonts of the framework's message dialogs, one set per message type: a
// background colour and three text elements (1 the title line, 2 the message, 3 the small print),
// each with font name, colour, size in points and style.
//
// They are stored in "Design.ini" in the program folder (found ignoring case), section
// "KEP_DESIGN", t being the type and i the text element:
//   "MSG_COLOR_" + t                 the background
//   "MSG_FNAME_" + t + "_" + i       font name
//   "MSG_FCOLOR_" + t + "_" + i      font colour
//   "MSG_FSIZE_" + t + "_" + i       font size
//   "MSG_FSTYLE_" + t + "_" + i      1 bold, 0 regular

// Message types are the ordinals of the toolkit's message-dialog types: 0 warning, 1 error,
// 2 information, 3 confirmation, 4 custom.
inline constexpr int MessageTypeCount = 5;
inline constexpr int MessageTextCount = 3;

struct TKeldMessageText {
    QString FontName;
    TColor FontColor = 0;
    int FontSize = 0;
    int FontStyle = 0; // 1 bold, 0 regular
    bool operator==(const TKeldMessageText&) const = default;
};

struct TKeldMessageColors {
    TColor DlgColor = 0;
    std::array<TKeldMessageText, MessageTextCount> Texts; // elements 1 to 3
    bool operator==(const TKeldMessageColors&) const = default;
};

inline const QString MessageColorsFileName = QStringLiteral("Design.ini");
inline const QString MessageColorsSection = QStringLiteral("KEP_DESIGN");

// The built-in values of a type: backgrounds 8638183, 8559852, 9228679, 14142105 and 0 for types
// 0 to 4; for every type "Tahoma" and element 1 white, 11 points, regular; element 2 black,
// 8 points, bold; element 3 black, 7 points, regular. A type outside 0 ... 4 throws EKeldError, as
// do the functions below.
TKeldMessageColors DefaultMessageColors(int type);

// "MSG_COLOR_" + type, and a text element's key of `family` ("MSG_FNAME_" ...) for element 1 to 3.
QString MessageColorKey(int type);
QString MessageTextKey(const char* family, int type, int element);

// Reads the values of `type` into `colors`; a missing file, key or non-integer value keeps the
// value `colors` had.
void ReadMessageColors(int type, TKeldMessageColors& colors);
// Writes every value of `type` and saves the file once.
void WriteMessageColors(int type, const TKeldMessageColors& colors);
