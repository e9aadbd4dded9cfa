#pragma once

#include "KeldActiveLabelMarkup.h"
#include "KeldColors.h"
#include "KeldFmtLabelMarkup.h"
#include "KeldLabelLayout.h"

#include <QFont>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

// What the two labels draw, worked out before anything is painted: pieces of text in a font and
// a colour at a place, in drawing order. Tests read the pieces; the labels paint them in one pass.

struct TKeldTextPiece {
    QString Text;
    QFont Font;
    TColor Color = 0;
    // Top-left of the text line the piece is drawn in.
    QPoint TopLeft;
    bool operator==(const TKeldTextPiece&) const = default;
};

// The font a run of markup is drawn in: the label's font (family and the rest) with the run's
// style and size.
QFont MarkupQFont(const QFont& base, const TKeldMarkupFont& font);
// The label's font and colour as the markup parsers start from them.
TKeldMarkupFont MarkupFontOf(const QFont& font, TColor color);

// The active label's parsed caption laid out in rows of measured words; the hot-key word keeps
// its place (row and word) in `text`.
TKeld_MultiLine LayOutActiveLabelText(const TKeldActiveLabelText& text, const QFont& base);

// How a label's rows sit: flush left, flush right or centred in the label's width.
enum class TKeldRowAlignment { Left, Right, Center };
// The rows' alignment for a label's horizontal alignment.
TKeldRowAlignment RowAlignmentOf(Qt::Alignment alignment);

struct TKeldActiveLabelLook {
    int Width = 0;
    TKeldRowAlignment Alignment = TKeldRowAlignment::Left;
    TColor ShadowColor = 0;
    int ShadowSize = 1;
    TColor AccelColor = 255;
    int ShortcutRow = -1;
    int ShortcutWord = -1;
    // During the "on" phase of blinking, blinking words (and their shadows) are drawn in
    // BlinkingColor, which is the colour behind them.
    bool BlinkingOn = false;
    TColor BlinkingColor = 0;
};

// The pieces of a laid-out active label: for each word, its shadow (shifted right and down by
// ShadowSize) when it has one, then the word; after the hot-key word, its first character again
// in AccelColor, underlined. Each word's FXBase and FPozY are set to where it is drawn.
QList<TKeldTextPiece> ActiveLabelPieces(TKeld_MultiLine& text, const TKeldActiveLabelLook& look);

// The information label's parsed caption measured and laid out.
struct TKeldFmtLabelLayout {
    // The size the text needs: the sum of the line heights by the widest line.
    QSize Size{0, 0};
    QList<TKeldTextPiece> Pieces;
};

// Lays out the lines of an information label of `width` pixels (the label grows to Size before
// it paints): each line from the left, right or centre, each segment with its top at the line's
// ascent minus its own; a shadowed segment is first drawn in `shadowColor` one pixel right and
// down.
TKeldFmtLabelLayout LayOutFmtLabel(const QList<QList<TKeldFmtSegment>>& lines, const QFont& base,
                                   int width, TKeldRowAlignment alignment, TColor shadowColor);
