/*
 * Makes the theme pictures: the logo, the icon-map entries and, in the image store only, the icon
 * strips. MakeThemeGlyph checks the logo first, then the strips, then the map. Dialog pictures
 * come back as a single icon; every other picture goes through StateFrames as a button picture.
 */
#include "KeldThemeGlyphs.h"

#include "KeldIconRendering.h"
#include "KeldIconStrips.h"
#include "KeldLogoGlyph.h"
#include "KeldThemeIconMap.h"

namespace {
const QString logoName = QStringLiteral("Keldor");

// The message-dialog pictures of the image source: one icon each, not three button frames.
bool isDialogPicture(QStringView name) {
    static const QStringList names = {QStringLiteral("Warning"), QStringLiteral("Error"),
                                      QStringLiteral("Information"), QStringLiteral("Confirmation"),
                                      QStringLiteral("Atentie")};
    return names.contains(name);
}

// Collects the map's picture names for one store, in map order, keeping any repeats the map has.
QStringList mappedNames(bool inImageStore) {
    QStringList names;
    for (const TThemeIconEntry& entry : ThemeIconMap()) {
        if (inImageStore ? entry.InImageStore : entry.InGraphicsStore)
            names << entry.Picture;
    }
    return names;
}
} // namespace

const QStringList& ThemeGlyphNames(TKeldStoreKind store) {
    // "Keldor" leads both lists. The strips follow only in the image list, matching where
    // MakeThemeGlyph serves them.
    static const QStringList image = QStringList{logoName} + mappedNames(true) + IconStripNames();
    static const QStringList graphics = QStringList{logoName} + mappedNames(false);
    return store == TKeldStoreKind::Image ? image : graphics;
}

QImage MakeThemeGlyph(TKeldStoreKind store, QStringView name, qreal dpr) {
    const bool inImageStore = store == TKeldStoreKind::Image;
    if (name == logoName)
        return StateFrames(KeldorLogo(ThemeButtonGlyphSize, dpr));
    // The strip check comes before the map lookup, so a strip name is served as a strip even if
    // the map also names it.
    if (inImageStore && IconStripNames().contains(name))
        return MakeIconStrip(name, dpr);
    const TThemeIconEntry* entry = FindThemeIcon(name, inImageStore);
    if (!entry)
        return {};
    // Dialog pictures are told apart only in the image store. In the graphics store the same name
    // yields button frames.
    if (inImageStore && isDialogPicture(name))
        return RenderThemeIcon(*entry, ThemeDialogPictureSize, dpr);
    return StateFrames(RenderThemeIcon(*entry, ThemeButtonGlyphSize, dpr));
}
