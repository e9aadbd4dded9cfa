/*
 * Cuts a caption at its hot-key marker and places the caption's span, so that the hot-key
 * character can be painted separately from the text on either side of it.
 */
#include "KeldHotkeyCaption.h"

#include <Qt>

namespace {
constexpr int widening = 2;
} // namespace

TKeldHotkeyCaption SplitHotkeyCaption(const QString& text) {
    TKeldHotkeyCaption caption;
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0) {
        caption.Before = text;
        return caption;
    }
    caption.HasHotkey = true;
    caption.Before = text.left(amp);
    // The hot key is 0 characters long when "&" ends the text, 2 for a full surrogate pair and 1
    // otherwise. For example, "Sa&ve" gives Before "Sa", Hotkey "v" and After "e".
    qsizetype hotkeyLength = amp + 1 < text.size() ? 1 : 0;
    if (hotkeyLength == 1 && text[amp + 1].isHighSurrogate() && amp + 2 < text.size() &&
        text[amp + 2].isLowSurrogate())
        hotkeyLength = 2;
    caption.Hotkey = text.mid(amp + 1, hotkeyLength);
    caption.After = text.mid(amp + 1 + hotkeyLength);
    return caption;
}

TKeldHotkeyPlacement PlaceHotkeyCaption(int rectLeft, int rectRight, int captionWidth, int flags) {
    TKeldHotkeyPlacement placement;
    placement.Left = rectLeft;
    placement.Right = rectLeft + captionWidth + widening;
    placement.Flags = flags;
    int shift = 0;
    if (flags & Qt::AlignHCenter) {
        // With the span 0 … 100 and a caption 40 wide, the span is 0 … 42 and moves right by (100
        // − 42) / 2 = 29, to 29 … 71.
        shift = (rectRight - placement.Right) / 2;
        placement.Flags &= ~int(Qt::AlignHCenter);
    } else if (flags & Qt::AlignRight) {
        shift = rectRight - placement.Right;
        placement.Flags &= ~int(Qt::AlignRight);
    }
    placement.Left += shift;
    placement.Right += shift;
    return placement;
}
