#pragma once

#include "KeldPictures.h"

// Button pictures taken by meaning from the icon themes (Tango first, Adwaita for what Tango
// lacks), compiled in as resources; the message-dialog pictures; the touch buttons' icon strips;
// and "Keldor", the framework's logo, in both stores.
//
// A button picture holds three frames of ThemeButtonGlyphSize side by side: normal, disabled
// (greyed), lighted (brightened), all made from the one icon. A dialog picture is one icon of
// ThemeDialogPictureSize. Kinds the map gives no icon have no picture here; the providers serve
// them mkKeldor's.

inline constexpr int ThemeButtonGlyphSize = 24;
inline constexpr int ThemeDialogPictureSize = 32;

// The theme pictures of a store, in store order.
const QStringList& ThemeGlyphNames(TKeldStoreKind store);
// The theme picture `name` of `store` at `dpr`; null for unknown names.
QImage MakeThemeGlyph(TKeldStoreKind store, QStringView name, qreal dpr);
