#pragma once

#include <QSize>
#include <QString>

class QFontMetrics;

// The text forms of a touch or glass button's caption.

// The caption as shown: every "#" is a line break, except in a caption that is "#" alone.
QString ButtonCaptionLines(const QString& caption);

// The caption without any "&".
QString CaptionWithoutAmpersands(const QString& caption);

// The Qt text flags a caption is measured and drawn with: centred, word-broken when it holds a
// line break, on a single line otherwise.
int ButtonCaptionFlags(const QString& lines);

// The size of the shown caption `lines` within `maxWidth` (half the screen): "&" marks are
// measured as characters, except that the first "&&" counts as one "&".
QSize MeasureButtonCaption(const QFontMetrics& metrics, const QString& lines, int maxWidth);
