#pragma once

#include "KeldDesignObj.h"

#include <QString>
#include <array>
#include <optional>
#include <variant>

// The keys under which a design profile's fields are stored, in reading and in writing order,
// and the defaults a missing key takes. A key is a family name completed by the profile's key
// suffix (see KeldDesignNaming.h): "family + suffix", "family + suffix + _START" or
// "family + suffix + _END".

// A field of TDesignObj: an integer, a colour or a font name.
using TDesignField = std::variant<int TDesignObj::*, TColor TDesignObj::*, QString TDesignObj::*>;

enum class TDesignKeyForm { Suffixed, Start, End };

// How a missing key's value is found.
enum class TDesignDefaultRule {
    Fixed,         // Liste for mListe, Other for the other kinds (font names: "Tahoma")
    SameAs,        // the value of field From, as read just before
    DarkenBy5,     // DarkenColor of field From with divisor 5
    ContrastShade, // ContrastShade of field From with divisors 20 and 2
};

struct TDesignDefault {
    TDesignDefaultRule Rule = TDesignDefaultRule::Fixed;
    qint32 Liste = 0;
    qint32 Other = 0;
    TColor TDesignObj::*From = nullptr;
};

struct TDesignReadKey {
    const char* Family;
    TDesignKeyForm Form;
    TDesignField Field;
    TDesignDefault FileDefault;
    // The default when a built-in preset lacks the key, where it differs from FileDefault.
    std::optional<qint32> BuiltinDefault;
};

struct TDesignWriteKey {
    const char* Family;
    TDesignKeyForm Form;
    TDesignField Field;
};

inline constexpr int DesignReadKeyCount = 56;
inline constexpr int DesignWriteKeyCount = 57;

// The profile keys in reading order. Two pairs are stored crosswise, as every profile file has
// them: "BOLD_LTITFONT_" holds the view title's font size and "SIZE_LTITFONT_" its bold flag.
extern const std::array<TDesignReadKey, DesignReadKeyCount> DesignReadKeys;
// The profile keys in writing order: the reading keys and "TITLEBAR_" first.
extern const std::array<TDesignWriteKey, DesignWriteKeyCount> DesignWriteKeys;

// The default font name of every font field.
inline const QString DesignDefaultFontName = QStringLiteral("Tahoma");
// Font names are cut to this many characters when read.
inline constexpr int DesignFontNameLength = 100;

QString DesignKeyName(const char* family, TDesignKeyForm form, const QString& suffix);

// Integers in profile, palette and message-colour files: decimal with an optional sign, or "$"
// and hexadecimal digits, within 32 bits. Anything else gives `defaultValue`.
qint32 ParseDesignInteger(const QString& text, qint32 defaultValue);
// How a colour or integer is written: signed decimal, so system colours come out negative.
QString DesignIntegerText(qint32 value);
// How a text is written: on one line, line breaks turned into blanks, since they would start new
// keys.
QString DesignIniText(QString text);
