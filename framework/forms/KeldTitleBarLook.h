#pragma once

#include "KeldColors.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <optional>

// What the title bar paints, worked out without painting: the gradient's runs of columns, the
// caption's colour and the forms palette's cells.

// The title bar's looks: no background (the parent shows through, with the forms palette on edit
// forms), a horizontal or vertical gradient, a dialog picture, the main window's bar.
enum TKeldIconStyle { isNone, isHoriz, isDetail, isMain, isVert };

// A run of pixel columns (rows for a vertical gradient) of one colour.
struct TKeldGradientRun {
    int Start = 0;
    int Length = 0;
    TColor Color = 0;
    bool operator==(const TKeldGradientRun&) const = default;
};

// The gradient from `start` to `end` over `length` columns: each channel steps by
// (end − start) / length per column, accumulated and cut to a whole number; neighbouring columns
// of the same colour make one run. Both colours are taken as RGB (system colours resolved).
QList<TKeldGradientRun> TitleGradientRuns(TColor start, TColor end, int length);

// What the caption's colour depends on.
struct TKeldTitleCaptionState {
    bool Grayed = false;
    bool Special = false;
    int Tag = 0;
    TKeldIconStyle IconStyle = isNone;
    TColor TitleColor = 0;
    TColor EndColor = 0;
    TColor FontColor = 0;
    TColor GrayedFontColor = 0;
};

struct TKeldTitleCaption {
    TColor Color = 0;
    // The caption is shifted 2 pixels right and down (special and tag-999 captions).
    bool Shifted = false;
    bool operator==(const TKeldTitleCaption&) const = default;
};

TKeldTitleCaption TitleCaption(const TKeldTitleCaptionState& state);

// The forms palette on the title bar: cells 8 pixels square; entry (r, c), r and c from 1 to 3,
// covers left 8(r − 1) + 1, top 8(c − 1) + 1 up to (not including) right 8r + 1, bottom 8c + 1:
// the first index runs left to right, the second top to bottom. The square from (0, 0) up to
// (26, 26) holds them.
QRect FormsPaletteCellRect(int r, int c);
inline constexpr QRect FormsPaletteSquare{0, 0, 26, 26};
// The cell (r, c) under `point`, or nothing.
std::optional<QPoint> FormsPaletteCellAt(QPoint point);

// The room kept at the bar's left: 50 for isNone on an edit form (its palette), 20 for isNone
// otherwise, the dialog picture's width for isDetail, the logo's width for isMain, 10 otherwise.
int TitleIconSpace(TKeldIconStyle style, bool editForm, int dialogPictureWidth, int logoWidth);
