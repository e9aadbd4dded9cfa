#pragma once

#include <QImage>
#include <QList>
#include <QStringList>
#include <QStringView>

// The framework's pictures by name: drawn by our code or taken from the icon themes compiled in
// as resources. Nothing is read from disk at run time. Pictures are made on request, at a device
// pixel ratio, with their layouts (frames, slices, key pixels) in logical pixels.

// The two picture stores of the image source.
enum class TKeldStoreKind {
    // Bitmaps: button pictures of the first kinds, glyphs, faces, backgrounds, icon strips.
    Image,
    // Mostly pictures with an alpha channel: glass button pictures of every kind, glass faces.
    Graphics,
};

// The names of the pictures a store holds, in store order. Every name occurs once.
const QStringList& StorePictureNames(TKeldStoreKind store);

// The picture `name` of `store` (the name as StorePictureNames gives it), made at `dpr`; its
// devicePixelRatio is `dpr`. A null image for a picture that holds no pixels ("EmptyBitmap") and
// for a name the store does not hold.
QImage MakeStorePicture(TKeldStoreKind store, QStringView name, qreal dpr);

// The names of the image source's image lists, in store order.
const QStringList& ImageListNames();
// The frames of the image list `name`, each made at `dpr`; empty for an unknown name.
QList<QImage> MakeImageListFrames(QStringView name, qreal dpr);
