#pragma once

#include <QEvent>

// The message a foldable tool bar sends to the application's main form after it folded or
// unfolded.
inline constexpr int KM_TOOLBARTOGGLED = 0x1403;

// KM_TOOLBARTOGGLED as an event: WParam is the bar's unfolded height less the folded 15 pixels,
// LParam 1 when the bar folded and 0 when it unfolded.
class TKeldToolbarToggledEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + KM_TOOLBARTOGGLED);

    TKeldToolbarToggledEvent(int wParam, int lParam)
        : QEvent(EventType)
        , WParam(wParam)
        , LParam(lParam) {}

    const int WParam;
    const int LParam;
};
