#pragma once

#include "KeldColors.h"

#include <QImage>
#include <QList>
#include <QPoint>

// The tab strip face and how tabs are cut from it. A face is nine equal slices side by side: the
// left, middle and right part of a tab in the normal state, then in the hot state, then in the
// active state. All positions are logical pixels of a picture drawn at its devicePixelRatio.

// Fills the region of pixels around `start` that share its colour (alpha aside, four-connected)
// with `color`, opaque. A start outside the image changes nothing.
void FloodFillColor(QImage& image, const QPoint& start, TColor color);

// The face a tab control draws its tabs from: a copy of `menuFace` whose region of the colour at
// (0,0) takes `outer` and then whose region of the colour at (190,20) takes `middle`, with `tab`
// drawn over it at the left, its bottom on the face's bottom. A null `tab` draws nothing.
QImage BuildTabCtrlFace(const QImage& menuFace, TColor outer, TColor middle, const QImage& tab);

// The width of every tab of a control `controlWidth` wide with `pageCount` pages: the width shared
// out between the pages, 2 pixels less each; with no pages the whole width.
int TabCtrlTabWidth(int controlWidth, int pageCount);

// Where the middle slices of a tab `width` wide at `left` go with slices `slice` wide: one after
// the other from the end of the left slice for as long as a whole slice width of the tab remains
// after the previous piece. The right slice then goes at left + width - slice, over the end of
// the last middle one.
QList<int> TabMiddleSlices(int left, int width, int slice);

// The state part of the face a tab is cut from: its left edge in the face.
int TabFaceStateOffset(int faceWidth, bool hot, bool active);
