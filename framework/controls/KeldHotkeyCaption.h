#pragma once

#include <QString>

// How a caption with a hot key is laid out when the hot-key letter is painted in a colour of its
// own instead of being underlined. Pure arithmetic, kept apart from the painting in
// KeldPaintHelpers so that it can be checked without pixels.

// A caption cut at its first "&": the text before it, the one character after it (the hot key;
// a surrogate pair counts as one character) and the rest. Without "&", HasHotkey is false and
// Before holds the whole caption. A caption ending in "&" has an empty hot key.
struct TKeldHotkeyCaption {
    bool HasHotkey = false;
    QString Before;
    QString Hotkey;
    QString After;
};
TKeldHotkeyCaption SplitHotkeyCaption(const QString& text);

// The horizontal span of the caption and the drawing flags for its pieces. Left and Right are
// pixel edges, Right exclusive.
struct TKeldHotkeyPlacement {
    int Left = 0;
    int Right = 0;
    int Flags = 0;
};
// Places a caption `captionWidth` pixels wide in the span rectLeft ... rectRight (exclusive), drawn
// with Qt alignment and text `flags`: the span starts at rectLeft and is 2 pixels wider than the
// caption; a horizontally centred caption is moved right by half of the room left over (negative
// when there is none), a right-aligned one by all of it, and that alignment flag is dropped, since
// the pieces are then drawn left-aligned one after the other.
TKeldHotkeyPlacement PlaceHotkeyCaption(int rectLeft, int rectRight, int captionWidth, int flags);
