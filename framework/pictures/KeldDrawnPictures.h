#pragma once

#include "KeldPictures.h"

// The pictures our code draws: faces, check and radio glyphs, tab faces, title-bar slices, icon
// strips, dots, backgrounds, and the image lists.

// The drawn pictures of a store, in store order.
const QStringList& DrawnPictureNames(TKeldStoreKind store);
// The drawn picture `name` of `store` at `dpr`; null for "EmptyBitmap" and unknown names.
QImage MakeDrawnPicture(TKeldStoreKind store, QStringView name, qreal dpr);
