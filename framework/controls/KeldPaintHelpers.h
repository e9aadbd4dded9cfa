#pragma once

#include "KeldBitmapColor.h"
#include "KeldColors.h"

#include <QRect>
#include <QString>

class QImage;
class QLabel;
class QPainter;

// Painting helpers shared by the framework's controls. `format` takes Qt's alignment and text
// flags (Qt::AlignHCenter, Qt::AlignVCenter, Qt::TextSingleLine ...).

// Draws `text` into `rect` in `color`, which stays the painter's pen. "&" marks are not shown
// and nothing is underlined ("&&" shows one "&").
void DrawPlainText(QPainter& canvas, const QRect& rect, const QString& text, TColor color,
                   int format);

// Draws a caption whose hot key, the character after its first "&", is painted in `hotkeyColor`
// instead of being underlined; the rest is painted with the painter's pen, which is left as it
// was. A caption without "&" is drawn as given. With a hot key the caption is measured and placed
// as PlaceHotkeyCaption says, then drawn in three pieces from left to right: the text before the
// "&", the hot key, and the rest, which is cut at the right edge of `rect`.
void DrawHotkeyText(QPainter& canvas, const QString& text, const QRect& rect, TColor hotkeyColor,
                    int format);

// ReplaceBitmapColor for the picture shown by an image label; a label without a picture is left
// alone.
void ReplaceBitmapColor(QLabel* image, TColor oldColor, TColor newColor);
