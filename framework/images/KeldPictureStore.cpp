/*
 * Creates one lazily made picture per store name and, for the image store only, one lazily made
 * image list per list name. Each maker captures kind, name and dpr by value, and nothing is drawn
 * here.
 */
#include "KeldPictureStore.h"

TKeldPictureStore::TKeldPictureStore(TKeldStoreKind kind, qreal dpr)
    : m_dpr(dpr) {
    const QStringList& names = StorePictureNames(kind);
    m_pictures.reserve(names.size());
    for (const QString& name : names) {
        m_pictures.push_back(std::make_unique<TKeldPicture>(
            name, [kind, name, dpr] { return MakeStorePicture(kind, name, dpr); }));
        // Upper-cased keys let Picture() match any case; a repeated name replaces the earlier key,
        // so lookup finds the later picture.
        m_byUpperName.insert(name.toUpper(), m_pictures.back().get());
    }
    if (kind != TKeldStoreKind::Image)
        return;
    for (const QString& name : ImageListNames()) {
        m_lists.push_back(std::make_unique<TKeldImageList>(
            name, [name, dpr] { return MakeImageListFrames(name, dpr); }));
    }
}

TKeldPictureStore::~TKeldPictureStore() = default;

TKeldPicture* TKeldPictureStore::Picture(QStringView name) const {
    return m_byUpperName.value(name.toString().toUpper(), nullptr);
}

TKeldImageList* TKeldPictureStore::ImageList(QStringView name) const {
    // Linear search in store order; the first case-insensitive match is returned.
    for (const auto& list : m_lists) {
        if (name.compare(list->Name(), Qt::CaseInsensitive) == 0)
            return list.get();
    }
    return nullptr;
}
