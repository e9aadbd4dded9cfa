#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// One named picture of a picture store. Its pixels are made on first use, so that building the
// stores at start-up costs no drawing; everyone who holds the picture shares the same pixels, and
// a change made in place (a new background, a recoloured face) is seen by all of them.
class TKeldPicture {
public:
    using TMaker = std::function<QImage()>;

    TKeldPicture(QString name, TMaker make);

    // The picture's name as the store holds it.
    const QString& Name() const { return m_name; }
    // The pixels, made on the first call. A null image for a picture without pixels.
    QImage& Image();
    bool IsEmpty() { return Image().isNull(); }
    // True once the pixels have been made.
    bool IsMade() const { return m_image.has_value(); }
    // Replaces the pixels by `image` (a background loaded from a file). A picture not made yet
    // is not drawn first, and its finishing steps do not run on the new pixels.
    void Replace(QImage image) { m_image = std::move(image); }
    // Adds a step that runs on the pixels right after they are made (a start-up recolouring that
    // must not force the drawing at start-up). Has no effect once the pixels are made.
    void AddFinishingStep(std::function<void(QImage&)> step);

private:
    QString m_name;
    TMaker m_make;
    std::optional<QImage> m_image;
};

// A named list of pictures of one size (the image source's image lists), made on first use.
class TKeldImageList {
public:
    using TMaker = std::function<QList<QImage>()>;

    TKeldImageList(QString name, TMaker make);

    const QString& Name() const { return m_name; }
    QList<QImage>& Images();
    // True once the frames have been made.
    bool IsMade() const { return m_images.has_value(); }
    // Shared images: freeing the list leaves the pictures to their other holders. Image lists a
    // provider hands out are switched to shared.
    bool ShareImages() const { return m_shareImages; }
    void setShareImages(bool share) { m_shareImages = share; }

private:
    QString m_name;
    TMaker m_make;
    std::optional<QList<QImage>> m_images;
    bool m_shareImages = false;
};
