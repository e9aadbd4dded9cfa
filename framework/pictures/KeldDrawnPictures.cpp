#include "KeldDrawnPictures.h"

const QStringList& DrawnPictureNames(TKeldStoreKind store) {
    static const QStringList image = {QStringLiteral("EmptyBitmap")};
    static const QStringList graphics = {QStringLiteral("EmptyBitmap"), QStringLiteral("ForSigla")};
    return store == TKeldStoreKind::Image ? image : graphics;
}

QImage MakeDrawnPicture(TKeldStoreKind, QStringView, qreal) {
    return {};
}

const QStringList& ImageListNames() {
    static const QStringList names = {QStringLiteral("LeftHandImglist"),
                                      QStringLiteral("BulineImgList")};
    return names;
}

QList<QImage> MakeImageListFrames(QStringView, qreal) {
    return {};
}
