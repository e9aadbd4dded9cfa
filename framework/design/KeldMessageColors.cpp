/*
 * Holds the built-in colours and fonts of the message dialogs and moves one type's set between a
 * TKeldMessageColors value and the design INI file. DefaultMessageColors builds a starting set.
 * ReadMessageColors lays whatever keys the file has over a set the caller passes in, so it is
 * normally given the defaults first. WriteMessageColors writes every key back. Each entry point
 * checks the type before it indexes a table or builds a key.
 */
#include "KeldMessageColors.h"

#include "KeldColorNames.h"
#include "KeldDesignKeys.h"
#include "KeldExceptions.h"
#include "KeldIniFile.h"
#include "KeldProgramFolder.h"

namespace {
// Indexed by message type. The array size ties the table to MessageTypeCount.
constexpr std::array<TColor, MessageTypeCount> defaultBackgrounds = {8638183, 8559852, 9228679,
                                                                     14142105, 0};

struct DefaultText {
    TColor color;
    int size;
    int style;
};
// Entry i holds the defaults of text element i + 1. A style of 1 means bold, so only element 2 is
// bold.
constexpr std::array<DefaultText, MessageTextCount> defaultTexts = {{
    {clWhite, 11, 0},
    {clBlack, 8, 1},
    {clBlack, 7, 0},
}};

const QString defaultFontName = QStringLiteral("Tahoma");

// Runs before every table lookup and key built from a type. For example, type 5 throws before any
// file is opened.
void checkType(int type) {
    if (type < 0 || type >= MessageTypeCount)
        throw EKeldError(QStringLiteral("There is no message type %1.").arg(type));
}
} // namespace

TKeldMessageColors DefaultMessageColors(int type) {
    checkType(type);
    TKeldMessageColors colors;
    colors.DlgColor = defaultBackgrounds[type];
    for (int i = 0; i < MessageTextCount; ++i)
        colors.Texts[i] = {defaultFontName, defaultTexts[i].color, defaultTexts[i].size,
                           defaultTexts[i].style};
    return colors;
}

QString MessageColorKey(int type) {
    return QStringLiteral("MSG_COLOR_%1").arg(type);
}

QString MessageTextKey(const char* family, int type, int element) {
    // Joins family, type, an underscore and element. Family "MSG_FSIZE_", type 1 and element 2
    // give "MSG_FSIZE_1_2".
    return QStringLiteral("%1%2_%3").arg(QLatin1String(family)).arg(type).arg(element);
}

void ReadMessageColors(int type, TKeldMessageColors& colors) {
    checkType(type);
    const QString path = ResolveProgramFile(MessageColorsFileName);
    try {
        const KeldIniFile ini(path);
        // Reads the key as text with an empty default, so ParseDesignInteger can keep `current`
        // when the key is missing or is not an integer.
        auto integer = [&](const QString& key, qint32 current) {
            return ParseDesignInteger(ini.readString(MessageColorsSection, key, QString()),
                                      current);
        };
        colors.DlgColor = TColor(integer(MessageColorKey(type), qint32(colors.DlgColor)));
        for (int i = 0; i < MessageTextCount; ++i) {
            TKeldMessageText& text = colors.Texts[i];
            // Keys number the text elements from 1, while Texts is indexed from 0.
            const int element = i + 1;
            // The current font name is the default, so a missing key leaves the name unchanged
            // without any parsing.
            text.FontName = ini.readString(
                MessageColorsSection, MessageTextKey("MSG_FNAME_", type, element), text.FontName);
            text.FontColor = TColor(
                integer(MessageTextKey("MSG_FCOLOR_", type, element), qint32(text.FontColor)));
            text.FontSize = integer(MessageTextKey("MSG_FSIZE_", type, element), text.FontSize);
            text.FontStyle = integer(MessageTextKey("MSG_FSTYLE_", type, element), text.FontStyle);
        }
    } catch (const EFOpenError&) {
        // An unreadable file counts as a missing one: the current values stay.
    }
}

void WriteMessageColors(int type, const TKeldMessageColors& colors) {
    checkType(type);
    KeldIniFile ini(ResolveProgramFile(MessageColorsFileName));
    ini.writeString(MessageColorsSection, MessageColorKey(type),
                    DesignIntegerText(qint32(colors.DlgColor)));
    for (int i = 0; i < MessageTextCount; ++i) {
        const TKeldMessageText& text = colors.Texts[i];
        const int element = i + 1;
        ini.writeString(MessageColorsSection, MessageTextKey("MSG_FNAME_", type, element),
                        DesignIniText(text.FontName));
        ini.writeString(MessageColorsSection, MessageTextKey("MSG_FCOLOR_", type, element),
                        DesignIntegerText(qint32(text.FontColor)));
        ini.writeString(MessageColorsSection, MessageTextKey("MSG_FSIZE_", type, element),
                        DesignIntegerText(text.FontSize));
        ini.writeString(MessageColorsSection, MessageTextKey("MSG_FSTYLE_", type, element),
                        DesignIntegerText(text.FontStyle));
    }
    ini.save();
}
