/*
 * Joins the drawn picture families into one name table per store and answers lookups by name.
 * `collect` walks the families in a fixed order, appending every name to the ordered list and
 * keeping its maker in a hash. `drawnStore` builds both tables once, on first use, and the public
 * functions read from them. Image lists are handled separately, by fixed name.
 */
#include "KeldDrawnPictures.h"

#include "KeldDrawnFamilies.h"

#include <QHash>

namespace {
// One store's drawn pictures: the names in store order and the drawing of each.
struct DrawnStore {
    QStringList Names;
    QHash<QString, std::function<QImage(qreal)>> Makers;
};

// The ordered list can hold a name twice while the hash keeps only the last maker inserted for it.
// A name without a maker yields a null picture.
DrawnStore collect(TKeldStoreKind store) {
    DrawnStore drawn;
    // "EmptyBitmap" holds no picture in either store, nor does the graphics store's "ForSigla".
    drawn.Names << QStringLiteral("EmptyBitmap");
    if (store == TKeldStoreKind::Graphics)
        drawn.Names << QStringLiteral("ForSigla");
    for (const QList<TDrawnPicture>& family :
         {DrawnGlassFaces(store), DrawnStripFaces(store), DrawnGlyphs(store),
          DrawnBackgrounds(store), DrawnDots(store)}) {
        for (const TDrawnPicture& picture : family) {
            drawn.Names << picture.Name;
            drawn.Makers.insert(picture.Name, picture.Make);
        }
    }
    return drawn;
}

// Function-local statics: each store is collected on the first call and kept for the program's
// life.
const DrawnStore& drawnStore(TKeldStoreKind store) {
    static const DrawnStore image = collect(TKeldStoreKind::Image);
    static const DrawnStore graphics = collect(TKeldStoreKind::Graphics);
    return store == TKeldStoreKind::Image ? image : graphics;
}
} // namespace

const QStringList& DrawnPictureNames(TKeldStoreKind store) {
    return drawnStore(store).Names;
}

QImage MakeDrawnPicture(TKeldStoreKind store, QStringView name, qreal dpr) {
    const auto& makers = drawnStore(store).Makers;
    const auto found = makers.constFind(name.toString());
    // Unknown names and "EmptyBitmap" have no maker, so they yield a null QImage.
    return found == makers.cend() ? QImage() : (*found)(dpr);
}

const QStringList& ImageListNames() {
    static const QStringList names = {QStringLiteral("LeftHandImglist"),
                                      QStringLiteral("BulineImgList")};
    return names;
}

// Any name other than the two listed gives an empty list.
QList<QImage> MakeImageListFrames(QStringView name, qreal dpr) {
    if (name == QLatin1String("LeftHandImglist"))
        return DrawnLeftHandFrames(dpr);
    if (name == QLatin1String("BulineImgList"))
        return DrawnBulineFrames(dpr);
    return {};
}
