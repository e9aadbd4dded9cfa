/*
 * Builds the stretchable face pictures: the nice button face, the tab strip faces, the tab-edge
 * shade and the title-bar gradient strips. The button and tab faces are painted pixel by pixel
 * into small pixel art by `NewPixelArt` and scaled by `PixelArtAtRatio`; the rest are drawn with
 * gradients at the device ratio. `DrawnStripFaces` maps each store's names onto these makers, so
 * several names can share one drawing.
 */
#include "KeldDrawnCanvas.h"
#include "KeldDrawnFamilies.h"
#include "KeldDrawnPalette.h"

#include <QLinearGradient>
#include <QPainter>

namespace DP = DrawnPalette;

namespace {
// The nice button face: three states of left, middle and right slices.
constexpr int niceSlice = 8;
constexpr int niceHeight = 22;

// Paints one 24-wide state starting at column `left`. Rows 1 to 20 take a gradient at t =
// (y−1)/19, so row 1 is exactly `top` and row 20 exactly `bottom`. Rows 0 and 21 are outline only,
// from left+2 to right−2. The corner pixels keep the background key.
void paintNiceState(QImage& art, int left, const QColor& top, const QColor& bottom) {
    const int width = 3 * niceSlice;
    const int right = left + width - 1;
    for (int y = 1; y < niceHeight - 1; ++y) {
        const QColor row = MixColor(top, bottom, qreal(y - 1) / (niceHeight - 3));
        // Rows 1 and 20 lose one more pixel at each end: the corners are rounded by two steps.
        const int inset = (y == 1 || y == niceHeight - 2) ? 2 : 1;
        for (int x = left + inset; x <= right - inset; ++x)
            art.setPixelColor(x, y, row);
        // On the two inset rows the outline moves in one column, which joins the vertical edges to
        // the shorter top and bottom lines.
        if (inset == 2) {
            art.setPixelColor(left + 1, y, DP::NiceOutline);
            art.setPixelColor(right - 1, y, DP::NiceOutline);
        } else {
            art.setPixelColor(left, y, DP::NiceOutline);
            art.setPixelColor(right, y, DP::NiceOutline);
        }
    }
    for (int x = left + 2; x <= right - 2; ++x) {
        art.setPixelColor(x, 0, DP::NiceOutline);
        art.setPixelColor(x, niceHeight - 1, DP::NiceOutline);
    }
}

// Three 24-pixel states side by side, normal, lighted and pressed, at columns 0, 24 and 48, make a
// 72-pixel strip.
QImage makeNiceButtonFace(qreal dpr) {
    QImage art = NewPixelArt(9 * niceSlice, niceHeight, DP::TransparentKey);
    paintNiceState(art, 0, DP::NiceNormalTop, DP::NiceNormalBottom);
    paintNiceState(art, 3 * niceSlice, DP::NiceLightedTop, DP::NiceLightedBottom);
    paintNiceState(art, 6 * niceSlice, DP::NicePressedTop, DP::NicePressedBottom);
    return PixelArtAtRatio(art, dpr);
}

// The tab strip face: nine 24-pixel slices, 46 rows; tabs are drawn from its bottom rows.
constexpr int tabSlice = 24;
constexpr int tabStateWidth = 3 * tabSlice;
constexpr int tabFaceHeight = 46;
// The three rows under a normal or hot tab: the strip's lower edge.
constexpr int tabBaseRows = 3;

enum class TabState { Normal, Hot, Active };

// Each state occupies 72 columns from int(state) × 72. Column `left` is left at the outer colour.
// The top edge runs from left+3 to left+66. Columns left+1 to left+3 take the three light keys,
// left+4 to left+66 the body, and left+67 to left+71 the three dark keys and two shadow columns.
void paintTabState(QImage& art, TabState state, int top) {
    const int left = int(state) * tabStateWidth;
    const QColor body = state == TabState::Normal ? DP::TabKeyLight3
                        : state == TabState::Hot  ? DP::TabKeyLight2
                                                  : DP::TabMiddle;
    const int baseTop = tabFaceHeight - tabBaseRows;
    // The active tab's body runs to row 45 and covers the base. Normal and hot tabs stop at row
    // 42, above the three base rows.
    const int lastBodyRow = state == TabState::Active ? tabFaceHeight - 1 : baseTop - 1;
    // Left to right across one state: outer column, three light edge keys, the body, three dark
    // edge keys and two shadow columns.
    const std::array<QColor, 8> edges = {DP::TabKeyLight1, DP::TabKeyLight2, DP::TabKeyLight3,
                                         DP::TabKeyDark67, DP::TabKeyDark68, DP::TabKeyDark69,
                                         DP::TabKeyDark71, DP::TabKeyDark71};
    // Columns left+1 and left+2 of the top row stay the outer colour, which cuts the tab's
    // top-left corner.
    for (int x = left + 3; x <= left + 66; ++x)
        art.setPixelColor(x, top, DP::TabKeyLight1);
    for (int y = top + 1; y <= lastBodyRow; ++y) {
        for (int i = 0; i < 3; ++i)
            art.setPixelColor(left + 1 + i, y, edges.at(i));
        for (int x = left + 4; x <= left + 66; ++x)
            art.setPixelColor(x, y, body);
        for (int i = 3; i < 8; ++i)
            art.setPixelColor(left + 64 + i, y, edges.at(i));
    }
    // The active tab joins the strip's body: its outer column in the base rows becomes the middle
    // colour, and no dark base is drawn.
    if (state == TabState::Active) {
        for (int y = baseTop; y < tabFaceHeight; ++y)
            art.setPixelColor(left, y, DP::TabMiddle);
        return;
    }
    const std::array<QColor, tabBaseRows> base = {DP::TabKeyDark67, DP::TabKeyDark68,
                                                  DP::TabKeyDark69};
    // Rows 43, 44 and 45 take dark keys 67, 68 and 69 across all 72 columns, including the outer
    // column.
    for (int row = 0; row < tabBaseRows; ++row) {
        for (int x = left; x < left + tabStateWidth; ++x)
            art.setPixelColor(x, baseTop + row, base.at(row));
    }
}

// `top` is the tab's top edge: the plain face's tabs rise to row 14, the large ("L") face's to
// row 8.
QImage makeTabFace(int top, qreal dpr) {
    // 216 × 46 pixel art with the outer colour as background; that colour remains wherever
    // `paintTabState` writes nothing.
    QImage art = NewPixelArt(3 * tabStateWidth, tabFaceHeight, DP::TabOuter);
    paintTabState(art, TabState::Normal, top);
    paintTabState(art, TabState::Hot, top);
    paintTabState(art, TabState::Active, top);
    return PixelArtAtRatio(art, dpr);
}

constexpr int plainTabTop = 14;
constexpr int largeTabTop = 8;

// The shade drawn over the left end of a tab strip face.
QImage makeTab(qreal dpr) {
    constexpr int width = 6;
    // 34 rows, twelve fewer than the tab face.
    constexpr int height = tabFaceHeight - 12;
    QImage picture = NewVectorPicture(width, height, dpr);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, width, 0);
    // Black from 48 alpha on the left edge to fully clear at x = 6.
    shade.setColorAt(0, QColor(0, 0, 0, 48));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(0, 0, width, height), shade);
    return picture;
}

// A vertical gradient strip; opaque pictures are filled first with the bottom colour.
QImage makeGradientStrip(int width, int height, const QColor& top, const QColor& bottom,
                         qreal dpr) {
    QImage picture = NewVectorPicture(width, height, dpr);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(QRectF(0, 0, width, height), gradient);
    // The last row is redrawn in the bottom colour darkened by 130, a one-pixel lower edge.
    painter.fillRect(QRectF(0, height - 1, width, 1), bottom.darker(130));
    return picture;
}

// RGB32 drops the alpha channel, for the image store's title slices.
QImage opaque(QImage picture) {
    return picture.convertToFormat(QImage::Format_RGB32);
}
} // namespace

// The image and graphics stores use different names for the same tab drawings. The image store's
// title slices are opaque, while the graphics store's strips keep alpha. "Tab" and the extra title
// strips exist only in the graphics store.
QList<TDrawnPicture> DrawnStripFaces(TKeldStoreKind store) {
    const auto niceFace = [](qreal dpr) { return makeNiceButtonFace(dpr); };
    const auto plainTabFace = [](qreal dpr) { return makeTabFace(plainTabTop, dpr); };
    const auto largeTabFace = [](qreal dpr) { return makeTabFace(largeTabTop, dpr); };
    if (store == TKeldStoreKind::Image) {
        return {
            {QStringLiteral("ButtonFace"), niceFace},
            {QStringLiteral("TabCtrlFace"), plainTabFace},
            {QStringLiteral("MenuTabCtrlFace"), plainTabFace},
            {QStringLiteral("MenuTabCtrlFaceL"), largeTabFace},
            {QStringLiteral("MainTitleBarSliceEX"),
             [](qreal dpr) {
                 return opaque(makeGradientStrip(32, 30, DP::TitleTop, DP::TitleBottom, dpr));
             }},
            {QStringLiteral("TitleBarSliceE"),
             [](qreal dpr) {
                 return opaque(
                     makeGradientStrip(32, 24, DP::TitleLightTop, DP::TitleLightBottom, dpr));
             }},
        };
    }
    return {
        {QStringLiteral("ButtonFace"), niceFace},
        {QStringLiteral("MenuTabCtrlFace120"), plainTabFace},
        {QStringLiteral("MenuTabCtrlFace120L"), largeTabFace},
        {QStringLiteral("Tab"), makeTab},
        {QStringLiteral("TitleFace"),
         [](qreal dpr) {
             return makeGradientStrip(16, 22, DP::TitleLightTop, DP::TitleLightBottom, dpr);
         }},
        {QStringLiteral("MainTitleBarSliceE"),
         [](qreal dpr) { return makeGradientStrip(32, 30, DP::TitleTop, DP::TitleBottom, dpr); }},
        {QStringLiteral("MainTitleBarSliceEL"),
         [](qreal dpr) {
             // The lighted slice runs from a 130-lighter title top down to the normal title top.
             return makeGradientStrip(32, 30, DP::TitleTop.lighter(130), DP::TitleTop, dpr);
         }},
        {QStringLiteral("MainTitleBarSliceD"),
         [](qreal dpr) {
             return makeGradientStrip(32, 30, DP::GlyphGrayed, DP::GlyphGrayed.darker(140), dpr);
         }},
    };
}
