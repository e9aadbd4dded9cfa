#pragma once

#include "KeldPictures.h"

// Button pictures taken by meaning from the icon themes (Tango first, Adwaita for what Tango
// lacks), compiled in as resources.

// The theme pictures of a store, in store order.
const QStringList& ThemeGlyphNames(TKeldStoreKind store);
// The theme picture `name` of `store` at `dpr`; null for unknown names.
QImage MakeThemeGlyph(TKeldStoreKind store, QStringView name, qreal dpr);
