#pragma once

#include "KeldPictures.h"

// The pictures our code draws: glass and nice button faces, tab strip faces, check and radio
// glyphs and the other small glyphs, title-bar slices, touch dots, form backgrounds, and the
// frames of the image lists. The families live in KeldDrawn*.cpp (KeldDrawnFamilies.h); this is
// the name table that joins them.

// The drawn pictures of a store, in store order.
const QStringList& DrawnPictureNames(TKeldStoreKind store);
// The drawn picture `name` of `store` at `dpr`; null for "EmptyBitmap" and unknown names.
QImage MakeDrawnPicture(TKeldStoreKind store, QStringView name, qreal dpr);
