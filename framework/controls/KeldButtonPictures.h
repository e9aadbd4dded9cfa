#pragma once

#include "KeldPicture.h"

#include <QImage>
#include <QScreen>
#include <QWidget>

// Small helpers the framework's buttons share for their pictures and captions.

// The pixels of a picture of the image source; a null image for no picture.
inline QImage ButtonPictureImage(TKeldPicture* picture) {
    return picture ? picture->Image() : QImage();
}

// A picture's size in logical pixels, which frame layouts are given in.
inline QSize LogicalImageSize(const QImage& image) {
    return image.deviceIndependentSize().toSize();
}

// The width a caption is measured within: half the width of the button's screen.
inline int HalfScreenWidth(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen ? screen->geometry().width() / 2 : 640;
}
