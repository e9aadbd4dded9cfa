#pragma once

#include "KeldMarkupFont.h"

#include <QList>
#include <QString>

// The caption markup of the active label (TKeldActiveLabel with IsFormated), read into rows of
// words: runs of text in one font, with their shadow and blink flags. Read left to right, a
// control character ends the current word and then acts:
//   CR           a new row, whose first word is a space (an empty word before it becomes a space)
//   $1 $2 $3 $4  adds bold, italic, underline, strike-out; "$" with any other character clears
//                the style (both characters are consumed)
//   %  ~         toggle the shadow, the blinking
//   &            the next word is the hot-key word
//   @n           the colour of row n (0 to 48) of ColorNameMap; no digits read as 0
//   ^n           the size n in points (1 to 200); "^" without a digit is dropped
//   \c           c as plain text; a "\" at the very end is dropped
// A control character that is the caption's last character is plain text (but for "\"). Every
// other character, a line feed too, is plain text. A parse never fails.

// A word of the parsed caption.
struct TKeldMarkupWord {
    QString Text;
    TKeldMarkupFont Font;
    bool Shadow = false;
    bool Blinking = false;

    bool operator==(const TKeldMarkupWord&) const = default;
};

// The parsed caption: its rows of words, and the place of the hot-key word (-1 for none).
struct TKeldActiveLabelText {
    QList<QList<TKeldMarkupWord>> Rows;
    int ShortcutRow = -1;
    int ShortcutWord = -1;
};

// Parses `caption` starting from the label's font `font`.
TKeldActiveLabelText ParseActiveLabelMarkup(const QString& caption, const TKeldMarkupFont& font);

// `plain` written so that the markup shows it as it is: every control character but CR gets a
// "\" before it. CR still starts a new row. For captions made of a user's or a host's text.
QString EscapeActiveLabelMarkup(const QString& plain);
