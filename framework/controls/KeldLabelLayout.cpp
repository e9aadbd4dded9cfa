/*
 * Measures each word once with QFontMetrics when it is created, and keeps running totals in the
 * rows and in the multi-line text, so no later pass over the words is needed. A row places each
 * new word at its current width. The multi-line text adds words to its last row and re-totals its
 * rows after every addition.
 */
#include "KeldLabelLayout.h"

#include <QFontMetrics>
#include <algorithm>
#include <utility>

TKeld_Word::TKeld_Word(QString word, const QFont& font, TColor color, bool isShadow,
                       bool isBlinking)
    : FWord(std::move(word))
    , FFont(font)
    , FColor(color)
    , FIsShadow(isShadow)
    , FIsBlinking(isBlinking) {
    // The font is measured after it has been stored; the class offers no setter, so the text, font
    // and measures stay fixed from here on.
    const QFontMetrics metrics(FFont);
    FAscent = metrics.ascent();
    FHeight = metrics.height();
    FWidth = metrics.horizontalAdvance(FWord);
}

TKeld_Word* TKeld_Row::AddWord(const QString& _Word, const QFont& _Font, TColor _Color,
                               bool IsShadow, bool IsBlinking) {
    auto word = std::make_unique<TKeld_Word>(_Word, _Font, _Color, IsShadow, IsBlinking);
    FMaxAscent = std::max(FMaxAscent, word->Ascent());
    FHeight = std::max(FHeight, word->Height());
    // Words run left to right: the first at 0 and each later one at the row's width so far. Widths
    // 30 and 20 give x 0 and 30 and a row width of 50.
    word->FPozX = FWidth;
    FWidth += word->Width();
    FWords.push_back(std::move(word));
    return FWords.back().get();
}

TKeld_Word* TKeld_Row::GetWord(int index) const {
    return index >= 0 && index < GetCount() ? FWords[std::size_t(index)].get() : nullptr;
}

TKeld_Word* TKeld_MultiLine::AddWord(const QString& _Word, const QFont& _Font, TColor _Color,
                                     bool IsShadow, bool IsBlinking) {
    if (FRows.empty())
        FRows.push_back(std::make_unique<TKeld_Row>());
    TKeld_Word* word = FRows.back()->AddWord(_Word, _Font, _Color, IsShadow, IsBlinking);
    // measure() walks every row after each word, which keeps Height and Width current after any
    // AddWord or NewLine call.
    measure();
    return word;
}

TKeld_Word* TKeld_MultiLine::NewLine(const QString& _Word, const QFont& _Font, TColor _Color,
                                     bool IsShadow, bool IsBlinking) {
    // NewLine always starts a row, even as the very first call; AddWord then finds a row and does
    // not add a second one.
    FRows.push_back(std::make_unique<TKeld_Row>());
    return AddWord(_Word, _Font, _Color, IsShadow, IsBlinking);
}

TKeld_Row* TKeld_MultiLine::GetRow(int index) const {
    return index >= 0 && index < GetCount() ? FRows[std::size_t(index)].get() : nullptr;
}

void TKeld_MultiLine::measure() {
    FHeight = 0;
    FWidth = 0;
    for (const auto& row : FRows) {
        FHeight += row->Height();
        FWidth = std::max(FWidth, row->Width());
    }
}
