/*
 * A title bar is judged reachable when one available area shows at least TitleBarGripWidth of its
 * width and half its height.
 */
#include "WindowPlacement.h"

#include <algorithm>

bool TitleBarReachable(const QRect& titleBar, const QList<QRect>& availableAreas) {
    return std::any_of(availableAreas.begin(), availableAreas.end(), [&](const QRect& area) {
        const QRect visible = titleBar.intersected(area);
        return visible.width() >= TitleBarGripWidth && visible.height() * 2 >= titleBar.height();
    });
}
