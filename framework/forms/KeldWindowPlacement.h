#pragma once

#include <QList>
#include <QRect>

// Whether a window whose title bar would lie at `titleBar` (screen coordinates) can be reached
// there to be moved: a part of the title bar at least TitleBarGripWidth pixels wide and half its
// height tall lies within one of `availableAreas` (the screens' areas free of panels and docks).
// A stored window placement is restored only where this holds, so that a placement kept from a
// screen that is gone does not put the window out of reach.
bool TitleBarReachable(const QRect& titleBar, const QList<QRect>& availableAreas);

// The least width of the title bar that has to be on a screen for it to be grabbed.
constexpr int TitleBarGripWidth = 40;

// Where to put a title bar stored at `titleBar` so that it can be reached: where it is when
// TitleBarReachable, else moved the least way into the first of `availableAreas` (kept whole in
// it when it fits, with its left end in it otherwise). Without areas it stays where it is.
QPoint ReachableTitleBarPosition(const QRect& titleBar, const QList<QRect>& availableAreas);
