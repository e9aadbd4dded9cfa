/*
 * Joins the drawn pictures and the theme pictures into each store's single name list, and sends
 * each request to whichever source holds the name.
 */
#include "KeldPictures.h"

#include "KeldDrawnPictures.h"
#include "KeldThemeGlyphs.h"

const QStringList& StorePictureNames(TKeldStoreKind store) {
    // Each store's list is built once: drawn names first, then theme names.
    static const QStringList image =
        DrawnPictureNames(TKeldStoreKind::Image) + ThemeGlyphNames(TKeldStoreKind::Image);
    static const QStringList graphics =
        DrawnPictureNames(TKeldStoreKind::Graphics) + ThemeGlyphNames(TKeldStoreKind::Graphics);
    return store == TKeldStoreKind::Image ? image : graphics;
}

QImage MakeStorePicture(TKeldStoreKind store, QStringView name, qreal dpr) {
    // Drawn pictures are checked first, so a name both sources hold comes from the drawn side.
    if (DrawnPictureNames(store).contains(name))
        return MakeDrawnPicture(store, name, dpr);
    if (ThemeGlyphNames(store).contains(name))
        return MakeThemeGlyph(store, name, dpr);
    return {};
}
