/*
 * Draws control captions with the hot-key mark hidden, either in one colour or with the hot-key
 * letter in its own colour, and swaps a colour in a label's picture. DrawHotkeyText splits the
 * caption with SplitHotkeyCaption and measures it whole. It lets PlaceHotkeyCaption choose where
 * it goes, then paints the three pieces left to right, each one starting where the measured width
 * of the one before ends.
 */
#include "KeldPaintHelpers.h"

#include "KeldHotkeyCaption.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {
// Both mnemonic flags are cleared before TextHideMnemonic is set, so a caller's TextShowMnemonic
// can never make Qt underline a hot key here.
constexpr int mnemonicFlags = Qt::TextShowMnemonic | Qt::TextHideMnemonic;
} // namespace

void DrawPlainText(QPainter& canvas, const QRect& rect, const QString& text, TColor color,
                   int format) {
    canvas.setPen(ToQColor(color));
    canvas.drawText(rect, (format & ~mnemonicFlags) | Qt::TextHideMnemonic, text);
}

void DrawHotkeyText(QPainter& canvas, const QString& text, const QRect& rect, TColor hotkeyColor,
                    int format) {
    const TKeldHotkeyCaption caption = SplitHotkeyCaption(text);
    if (!caption.HasHotkey) {
        canvas.drawText(rect, format, text);
        return;
    }
    const int captionFlags = (format & ~mnemonicFlags) | Qt::TextHideMnemonic;
    // The caption is measured with its "&" hidden, so the width is what Qt would draw for the
    // whole caption and what the three pieces add up to.
    const int captionWidth = canvas.boundingRect(rect, captionFlags, text).width();
    const int rectRight = rect.left() + rect.width();
    const TKeldHotkeyPlacement placement =
        PlaceHotkeyCaption(rect.left(), rectRight, captionWidth, format);
    // The pieces are drawn left-aligned one after the other; only the rest can hold further "&"
    // marks, which are hidden as in the measured caption.
    const int pieceFlags =
        (placement.Flags & ~(mnemonicFlags | int(Qt::AlignHorizontal_Mask))) | Qt::AlignLeft;
    // Positions advance by the pieces' exact widths, so the pieces sit where the glyphs of the
    // whole caption would.
    const QFontMetricsF metrics(canvas.font(), canvas.device());
    qreal left = placement.Left;
    auto box = [&](qreal right) { return QRectF(left, rect.top(), right - left, rect.height()); };

    canvas.drawText(box(placement.Right), pieceFlags, caption.Before);
    left += metrics.horizontalAdvance(caption.Before);

    // The caller's pen is saved and put back, so the rest of the caption and any later drawing use
    // it instead of the hot-key colour.
    const QPen textPen = canvas.pen();
    canvas.setPen(ToQColor(hotkeyColor));
    canvas.drawText(box(placement.Right), pieceFlags, caption.Hotkey);
    canvas.setPen(textPen);
    left += metrics.horizontalAdvance(caption.Hotkey);

    // Only the last piece is clipped to the right edge of `rect`; the earlier pieces may reach as
    // far as placement.Right.
    canvas.drawText(box(std::min(placement.Right, rectRight)), pieceFlags | Qt::TextHideMnemonic,
                    caption.After);
}

void ReplaceBitmapColor(QLabel* image, TColor oldColor, TColor newColor) {
    if (!image || image->pixmap().isNull())
        return;
    QImage picture = image->pixmap().toImage();
    ReplaceBitmapColor(picture, oldColor, newColor);
    image->setPixmap(QPixmap::fromImage(picture));
}
