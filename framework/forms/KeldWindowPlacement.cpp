/*
 * Tells whether a window's title bar can still be grabbed on some available screen area and, if
 * not, moves it into the first area. A bar counts as reachable when, in one area, at least
 * TitleBarGripWidth of its width and at least half its height show, e.g. 13 of 25 rows, since 26 ≥
 * 25.
 */
#include "KeldWindowPlacement.h"

#include <algorithm>

bool TitleBarReachable(const QRect& titleBar, const QList<QRect>& availableAreas) {
    return std::any_of(availableAreas.begin(), availableAreas.end(), [&](const QRect& area) {
        const QRect visible = titleBar.intersected(area);
        return visible.width() >= TitleBarGripWidth && visible.height() * 2 >= titleBar.height();
    });
}

QPoint ReachableTitleBarPosition(const QRect& titleBar, const QList<QRect>& availableAreas) {
    if (availableAreas.isEmpty() || TitleBarReachable(titleBar, availableAreas))
        return titleBar.topLeft();
    const QRect& area = availableAreas.first();
    // The max pins a bar wider than the area to the area's left. Bar x 1900, width 400, area 0 to
    // 1919 → 1520.
    const int x = std::clamp(titleBar.x(), area.left(),
                             std::max(area.left(), area.right() + 1 - titleBar.width()));
    const int y = std::clamp(titleBar.y(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - titleBar.height()));
    return QPoint(x, y);
}
