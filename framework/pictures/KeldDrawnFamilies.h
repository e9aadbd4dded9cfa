#pragma once

#include "KeldPictures.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

// The families of drawn pictures. Each family lists its pictures for one store, in store order,
// with the function that draws a picture at a device pixel ratio; KeldDrawnPictures joins the
// lists into the stores' name tables.

struct TDrawnPicture {
    QString Name;
    std::function<QImage(qreal dpr)> Make;
};

// Glass faces "BtnFace1" … "BtnFace23" (graphics store): three state frames side by side (normal,
// lighted, pressed), each 48 × 48 = a 3 × 3 grid of 16-pixel cells.
QList<TDrawnPicture> DrawnGlassFaces(TKeldStoreKind store);

// Strip faces: the nice button face "ButtonFace" (nine 8 × 22 slices: left, middle, right of the
// normal, lighted and pressed states; top-left pixel the transparent key), the tab strip faces
// (nine 24 × 46 slices, normal, hot, active; key pixels on row 15), "Tab", "TitleFace" and the
// title-bar slices.
QList<TDrawnPicture> DrawnStripFaces(TKeldStoreKind store);

// Small glyphs: check and radio boxes, grid markers, tool-bar grips, "EscapeImg", "Nav" ...
QList<TDrawnPicture> DrawnGlyphs(TKeldStoreKind store);

// Form backgrounds, paper, hatch, logos and the small faces of the image store.
QList<TDrawnPicture> DrawnBackgrounds(TKeldStoreKind store);

// The dots of touch buttons (image store).
QList<TDrawnPicture> DrawnDots(TKeldStoreKind store);

// The frames of the two image lists: "LeftHandImglist" (32 × 32) and "BulineImgList" (16 × 16).
QList<QImage> DrawnLeftHandFrames(qreal dpr);
QList<QImage> DrawnBulineFrames(qreal dpr);
