/*
 * Makes a picture's pixels, or a list's images, with the stored maker on the first Image() or
 * Images() call, then returns references to that one cached result on every later call.
 */
#include "KeldPicture.h"

#include <utility>

TKeldPicture::TKeldPicture(QString name, TMaker make)
    : m_name(std::move(name))
    , m_make(std::move(make)) {}

QImage& TKeldPicture::Image() {
    if (!m_image)
        m_image = m_make();
    return *m_image;
}

void TKeldPicture::AddFinishingStep(std::function<void(QImage&)> step) {
    // Each step wraps the maker built so far, so steps run in the order they were added; once
    // m_image is set the maker is never called again.
    m_make = [make = std::move(m_make), step = std::move(step)] {
        QImage image = make();
        step(image);
        return image;
    };
}

TKeldImageList::TKeldImageList(QString name, TMaker make)
    : m_name(std::move(name))
    , m_make(std::move(make)) {}

QList<QImage>& TKeldImageList::Images() {
    if (!m_images)
        m_images = m_make();
    return *m_images;
}
