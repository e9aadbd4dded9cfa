/*
 * Works out, without painting, what the title bar draws: the gradient's runs of columns, the
 * caption's colour and shift, the palette cells' rectangles and the room kept on the bar's left.
 * Every function here is pure, so the bar can recompute them on each paint or event.
 */
#include "KeldTitleBarLook.h"

#include "KeldColorMath.h"
#include "KeldColorNames.h"

#include <QColor>

QList<TKeldGradientRun> TitleGradientRuns(TColor start, TColor end, int length) {
    QList<TKeldGradientRun> runs;
    if (length <= 0)
        return runs;
    const QColor from = ToQColor(ColorToRGB(start));
    const QColor to = ToQColor(ColorToRGB(end));
    const double stepRed = double(to.red() - from.red()) / length;
    const double stepGreen = double(to.green() - from.green()) / length;
    const double stepBlue = double(to.blue() - from.blue()) / length;
    double red = from.red();
    double green = from.green();
    double blue = from.blue();
    for (int column = 0; column < length; ++column) {
        const TColor color = FromQColor(QColor(int(red), int(green), int(blue)));
        if (!runs.isEmpty() && runs.last().Color == color)
            ++runs.last().Length;
        else
            runs.append({column, 1, color});
        red += stepRed;
        green += stepGreen;
        blue += stepBlue;
    }
    return runs;
}

TKeldTitleCaption TitleCaption(const TKeldTitleCaptionState& state) {
    const TColor shadedEnd = ContrastShade(state.EndColor, 20, 2);
    // The order of the checks matters: Special comes first, then tag 999, which is odd and would
    // otherwise take the unshifted odd-tag branch, e.g. tag 3 gives black.
    if (state.Special)
        return {state.Grayed ? state.GrayedFontColor : state.FontColor, true};
    if (state.Tag == 999)
        return {state.Grayed ? clPaper : state.TitleColor, true};
    if (state.Tag % 2 != 0)
        return {state.Grayed ? shadedEnd : clBlack, false};
    if (state.Grayed)
        return {shadedEnd, false};
    return {state.IconStyle == isMain ? TColor(0xEFA33A) : state.TitleColor, false};
}

QRect FormsPaletteCellRect(int r, int c) {
    // Cell (2, 3) gives (9, 17, 8, 8), which covers x 9 to 16 and y 17 to 24; the cells touch,
    // with no gaps.
    return QRect(8 * (r - 1) + 1, 8 * (c - 1) + 1, 8, 8);
}

std::optional<QPoint> FormsPaletteCellAt(QPoint point) {
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            if (FormsPaletteCellRect(r, c).contains(point))
                return QPoint(r, c);
        }
    }
    return std::nullopt;
}

int TitleIconSpace(TKeldIconStyle style, bool editForm, int dialogPictureWidth, int logoWidth) {
    switch (style) {
    case isNone:
        return editForm ? 50 : 20;
    case isDetail:
        return dialogPictureWidth;
    case isMain:
        return logoWidth;
    case isHoriz:
    case isVert:
        break;
    }
    // Reached for isHoriz, isVert and any value outside the enum.
    return 10;
}
