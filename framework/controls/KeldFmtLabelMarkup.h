#pragma once

#include "KeldMarkupFont.h"

#include <QList>
#include <QString>

// The caption markup of the information label (TKeldFmtLabel), read into lines of segments: runs
// of text with their own font and shadow flag.
//   CR      a new line, with a new segment (a line feed is plain text)
//   $n      style: 0 none, 1 italic, 2 bold, 3 bold and italic; other numbers leave the style
//   %       toggles the shadow
//   &n      the size n in points (1 to 200)
//   @n      the colour of entry n (0 to 36) of FmtLabelColors; other numbers change nothing
//   \c      c as plain text when c is "$", "%", "&" or "@"; before any other character, and at
//           the very end, the "\" is itself plain text
// "$", "&" and "@" read every digit that follows them; without digits they change nothing. After
// a change the current segment takes it while its text is empty; otherwise a new segment starts.
// A parse never fails.

// A segment of the parsed caption.
struct TKeldFmtSegment {
    QString Text;
    TKeldMarkupFont Font;
    bool Shadow = false;

    bool operator==(const TKeldFmtSegment&) const = default;
};

// The colours the "@" code picks: the sixteen standard colours (black, maroon, green, olive,
// navy, purple, teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua, white), then the
// system colours of indices 0 to 20.
inline constexpr int FmtLabelColorCount = 37;
TColor FmtLabelColor(int index);

// Parses `caption` starting from the label's font `font`: one line holding one empty segment at
// least.
QList<QList<TKeldFmtSegment>> ParseFmtLabelMarkup(const QString& caption,
                                                  const TKeldMarkupFont& font);

// `plain` written so that the markup shows it as it is: "$", "%", "&" and "@" get a "\" before
// them. CR still starts a new line.
// For captions made of a user's or a host's text.
QString EscapeFmtLabelMarkup(const QString& plain);
