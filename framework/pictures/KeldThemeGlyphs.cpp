#include "KeldThemeGlyphs.h"

const QStringList& ThemeGlyphNames(TKeldStoreKind) {
    static const QStringList none;
    return none;
}

QImage MakeThemeGlyph(TKeldStoreKind, QStringView, qreal) {
    return {};
}
