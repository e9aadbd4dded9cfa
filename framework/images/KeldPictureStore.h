#pragma once

#include "KeldPicture.h"
#include "KeldPictures.h"

#include <QHash>
#include <memory>
#include <vector>

// The pictures of one store, in store order, found by name without regard to case. The store
// owns its pictures; providers and controls hold pointers to them for the store's lifetime.
class TKeldPictureStore {
public:
    // Builds the store's pictures and, for the image store, its image lists; nothing is drawn
    // yet: each picture is made at `dpr` when first used.
    TKeldPictureStore(TKeldStoreKind kind, qreal dpr);
    virtual ~TKeldPictureStore();
    TKeldPictureStore(const TKeldPictureStore&) = delete;
    TKeldPictureStore& operator=(const TKeldPictureStore&) = delete;

    // The pictures in store order.
    const std::vector<std::unique_ptr<TKeldPicture>>& Pictures() const { return m_pictures; }
    // The picture named `name` (any case), or nullptr.
    TKeldPicture* Picture(QStringView name) const;
    // The image lists in store order, and by name (any case).
    const std::vector<std::unique_ptr<TKeldImageList>>& ImageLists() const { return m_lists; }
    TKeldImageList* ImageList(QStringView name) const;

    qreal DevicePixelRatio() const { return m_dpr; }

private:
    qreal m_dpr;
    std::vector<std::unique_ptr<TKeldPicture>> m_pictures;
    std::vector<std::unique_ptr<TKeldImageList>> m_lists;
    QHash<QString, TKeldPicture*> m_byUpperName;
};
