/*
 * Turns the two labels' parsed markup into measured layouts and then into flat lists of text
 * pieces. For the active label, LayOutActiveLabelText builds a TKeld_MultiLine of measured words.
 * ActiveLabelPieces then walks its rows, writes each word's drawn position back into the word and
 * emits the shadow, word and hot-key pieces. The information label is measured and placed in a
 * single call, LayOutFmtLabel, which makes two passes over its segments. Both paths share rowX for
 * row offsets and MarkupQFont for fonts.
 */
#include "KeldLabelDrawing.h"

#include <QFontMetrics>
#include <algorithm>

namespace {
// Gives the x of a row rowWidth wide inside width: width − rowWidth for Right, half of that for
// Center (integer division, so (100 − 45) / 2 = 27), and 0 for Left. A row wider than width gets a
// negative x.
int rowX(int width, int rowWidth, TKeldRowAlignment alignment) {
    switch (alignment) {
    case TKeldRowAlignment::Right:
        return width - rowWidth;
    case TKeldRowAlignment::Center:
        return (width - rowWidth) / 2;
    case TKeldRowAlignment::Left:
        break;
    }
    return 0;
}
} // namespace

TKeldRowAlignment RowAlignmentOf(Qt::Alignment alignment) {
    // Only the horizontal bits count. Right is tested before HCenter, so a value carrying both is
    // right-aligned; anything else, justified included, lays rows out from the left.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        return TKeldRowAlignment::Right;
    if (horizontal & Qt::AlignHCenter)
        return TKeldRowAlignment::Center;
    return TKeldRowAlignment::Left;
}

QFont MarkupQFont(const QFont& base, const TKeldMarkupFont& font) {
    QFont result = base;
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    // The family and every other attribute come from base; only the four style bits and the point
    // size are replaced.
    result.setPointSize(font.Size);
    return result;
}

TKeldMarkupFont MarkupFontOf(const QFont& font, TColor color) {
    TKeldMarkupFont result;
    result.Bold = font.bold();
    result.Italic = font.italic();
    result.Underline = font.underline();
    result.StrikeOut = font.strikeOut();
    // pointSize() is −1 for a font sized in pixels; the floor of 1 keeps the markup size positive.
    result.Size = std::max(1, font.pointSize());
    result.Color = color;
    return result;
}

TKeld_MultiLine LayOutActiveLabelText(const TKeldActiveLabelText& text, const QFont& base) {
    TKeld_MultiLine lines;
    for (qsizetype row = 0; row < text.Rows.size(); ++row) {
        const QList<TKeldMarkupWord>& words = text.Rows[row];
        for (qsizetype i = 0; i < words.size(); ++i) {
            const TKeldMarkupWord& word = words[i];
            const QFont font = MarkupQFont(base, word.Font);
            // The first word of every row after the first starts a new row. Words of the first row
            // go to AddWord, which creates that row when the layout is still empty.
            if (row > 0 && i == 0)
                lines.NewLine(word.Text, font, word.Font.Color, word.Shadow, word.Blinking);
            else
                lines.AddWord(word.Text, font, word.Font.Color, word.Shadow, word.Blinking);
        }
    }
    return lines;
}

QList<TKeldTextPiece> ActiveLabelPieces(TKeld_MultiLine& text, const TKeldActiveLabelLook& look) {
    QList<TKeldTextPiece> pieces;
    int y = 0;
    for (int r = 0; r < text.GetCount(); ++r) {
        TKeld_Row* row = text.GetRow(r);
        // Each row is aligned on its own width inside look.Width.
        const int xBase = rowX(look.Width, row->Width(), look.Alignment);
        for (int w = 0; w < row->GetCount(); ++w) {
            TKeld_Word* word = row->GetWord(w);
            word->FXBase = xBase;
            // Words share a baseline: a word's top is the row's top plus the row's largest ascent
            // minus the word's ascent. With a row top of 20, a largest ascent of 12 and a word
            // ascent of 9, the top is 23.
            word->FPozY = y + row->MaxAscent() - word->Ascent();
            const QPoint at(xBase + word->FPozX, word->FPozY);
            // During the on phase, a blinking word and its shadow take the colour behind them, so
            // the word vanishes while the layout stays the same.
            const bool hidden = look.BlinkingOn && word->IsBlinking();
            if (word->IsShadow()) {
                pieces.append({word->Word(), word->Font(),
                               hidden ? look.BlinkingColor : look.ShadowColor,
                               at + QPoint(look.ShadowSize, look.ShadowSize)});
            }
            pieces.append(
                {word->Word(), word->Font(), hidden ? look.BlinkingColor : word->Color(), at});
            // The overlay is appended after the word so that it lies on top; the default
            // ShortcutRow and ShortcutWord of −1 match no word, so no overlay is drawn.
            if (r == look.ShortcutRow && w == look.ShortcutWord && !word->Word().isEmpty()) {
                QFont underlined = word->Font();
                underlined.setUnderline(true);
                pieces.append({word->Word().left(1), underlined, look.AccelColor, at});
            }
        }
        y += row->Height();
    }
    return pieces;
}

TKeldFmtLabelLayout LayOutFmtLabel(const QList<QList<TKeldFmtSegment>>& lines, const QFont& base,
                                   int width, TKeldRowAlignment alignment, TColor shadowColor) {
    // Per line: the total advance width of its segments, their largest ascent and their largest
    // height.
    struct Measured {
        int Width = 0;
        int Ascent = 0;
        int Height = 0;
    };
    QList<Measured> measured;
    TKeldFmtLabelLayout layout;
    for (const QList<TKeldFmtSegment>& line : lines) {
        Measured m;
        for (const TKeldFmtSegment& segment : line) {
            const QFontMetrics metrics(MarkupQFont(base, segment.Font));
            m.Width += metrics.horizontalAdvance(segment.Text);
            m.Ascent = std::max(m.Ascent, metrics.ascent());
            m.Height = std::max(m.Height, metrics.height());
        }
        measured.append(m);
        // An empty line measures 0 by 0 and adds nothing to Size.
        layout.Size.rwidth() = std::max(layout.Size.width(), m.Width);
        layout.Size.rheight() += m.Height;
    }
    // Lines are aligned inside the larger of the requested width and the widest line, so every
    // line starts at x ≥ 0 even in a label narrower than its text.
    const int boxWidth = std::max(width, layout.Size.width());
    int y = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        int x = rowX(boxWidth, measured[i].Width, alignment);
        for (const TKeldFmtSegment& segment : lines[i]) {
            const QFont font = MarkupQFont(base, segment.Font);
            const QFontMetrics metrics(font);
            // The segments of one line share a baseline at the line's largest ascent.
            const QPoint at(x, y + measured[i].Ascent - metrics.ascent());
            if (segment.Shadow)
                layout.Pieces.append({segment.Text, font, shadowColor, at + QPoint(1, 1)});
            layout.Pieces.append({segment.Text, font, segment.Font.Color, at});
            // x advances by the same horizontalAdvance as in the measuring pass, so each line ends
            // at its measured width.
            x += metrics.horizontalAdvance(segment.Text);
        }
        y += measured[i].Height;
    }
    return layout;
}
