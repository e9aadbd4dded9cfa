#pragma once

#include "KeldColors.h"

#include <QFont>
#include <QString>
#include <memory>
#include <vector>

// The laid-out text of an active label: rows of words, each word a run of text in one font,
// measured when it is added. A row's words sit side by side on a common baseline; rows stack from
// the top. Each class owns what it creates.

// One run of text in one font and colour, with its measures and its place in its row.
class TKeld_Word {
public:
    TKeld_Word(QString word, const QFont& font, TColor color, bool isShadow, bool isBlinking);

    const QString& Word() const { return FWord; }
    const QFont& Font() const { return FFont; }
    TColor Color() const { return FColor; }
    int Ascent() const { return FAscent; }
    int Height() const { return FHeight; }
    // The run's advance width (our fonts report no overhang, so nothing is added for one).
    int Width() const { return FWidth; }
    bool IsShadow() const { return FIsShadow; }
    bool IsBlinking() const { return FIsBlinking; }

    // x of the run within its row.
    int FPozX = 0;
    // Top of the run and x of its row, as last drawn.
    int FPozY = 0;
    int FXBase = 0;

private:
    QString FWord;
    QFont FFont;
    TColor FColor = 0;
    int FAscent = 0;
    int FHeight = 0;
    int FWidth = 0;
    bool FIsShadow = false;
    bool FIsBlinking = false;
};

// One row of words.
class TKeld_Row {
public:
    // Measures the word, raises the row's ascent and height to the word's when larger and places
    // it at the row's current width.
    TKeld_Word* AddWord(const QString& _Word, const QFont& _Font, TColor _Color, bool IsShadow,
                        bool IsBlinking);
    // nullptr outside 0 … GetCount() − 1.
    TKeld_Word* GetWord(int index) const;
    int GetCount() const { return int(FWords.size()); }

    int MaxAscent() const { return FMaxAscent; }
    int Height() const { return FHeight; }
    int Width() const { return FWidth; }

private:
    std::vector<std::unique_ptr<TKeld_Word>> FWords;
    int FMaxAscent = 0;
    int FHeight = 0;
    int FWidth = 0;
};

// The rows of a label's text. Height is the sum of the rows' heights, Width the widest row.
class TKeld_MultiLine {
public:
    // Adds a word to the last row, starting the first row when there is none.
    TKeld_Word* AddWord(const QString& _Word, const QFont& _Font, TColor _Color, bool IsShadow,
                        bool IsBlinking);
    // Starts a new row whose first word is the given one.
    TKeld_Word* NewLine(const QString& _Word, const QFont& _Font, TColor _Color, bool IsShadow,
                        bool IsBlinking);
    // nullptr outside 0 … GetCount() − 1.
    TKeld_Row* GetRow(int index) const;
    int GetCount() const { return int(FRows.size()); }

    int Height() const { return FHeight; }
    int Width() const { return FWidth; }

private:
    void measure();

    std::vector<std::unique_ptr<TKeld_Row>> FRows;
    int FHeight = 0;
    int FWidth = 0;
};
