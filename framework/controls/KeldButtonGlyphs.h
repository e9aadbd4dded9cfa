#pragma once

#include "KeldButtonKind.h"

#include <QRectF>

class QPainter;

// Draws the picture of a button kind into `box`. Kinds without a picture of their own draw nothing.
void DrawButtonKindGlyph(QPainter& painter, TKeldButtonKind kind, const QRectF& box);
// True when DrawButtonKindGlyph draws something for `kind`.
bool HasButtonKindGlyph(TKeldButtonKind kind);
