#pragma once

#include "KeldButtonKind.h"
#include "KeldImageKinds.h"
#include "KeldPictureStore.h"

#include <QString>
#include <QStringList>
#include <array>

class TKeldImageSource;

// The base of the six providers, which index the image source's pictures by the framework's
// enumerations so that a control gets the shared picture of a kind in one array access. Every
// provider carries all six arrays and fills only its own; entries point into the stores, which
// own the pictures.
class TKeldCustomImageProvider {
public:
    // `AOwner` becomes Parent; every entry starts empty.
    explicit TKeldCustomImageProvider(TKeldImageSource* AOwner);
    virtual ~TKeldCustomImageProvider();
    TKeldCustomImageProvider(const TKeldCustomImageProvider&) = delete;
    TKeldCustomImageProvider& operator=(const TKeldCustomImageProvider&) = delete;

    // Fills this provider's array from its store.
    virtual void Load() = 0;

    // Replaces the background of a face. "?" restores the built-in background of faceListe,
    // faceMain and faceService (the entry then refers to the untouched copy made at load) and
    // leaves other faces alone. Any other value names a picture file: when it exists it is loaded
    // into the picture the entry refers to, so every user of the face sees it (an unreadable file
    // raises EKeldError); a missing file changes nothing. When the entry refers to an untouched
    // copy (after "?"), the file goes to the background's own picture and the entry refers to it
    // again: the copy is never overwritten.
    void ChangeFaceBmp(TKeldFacesKindType btnKind, const QString& FileIni);

    TKeldImageSource* Parent;
    std::array<TKeldPicture*, KeldButtonKindCount> BtnImageListNew{};
    std::array<TKeldPicture*, KeldButtonKindCount> BtnImageList{};
    std::array<TKeldPicture*, KeldGlifeKindCount> GlifeImageList{};
    std::array<TKeldPicture*, MsgDlgTypeCount> DlgImageList{};
    std::array<TKeldPicture*, KeldFacesKindCount> FacesImageList{};
    std::array<TKeldImageList*, KeldAnimatedKindCount> AnimatedImageList{};

protected:
    // Walks the pictures of the image source (or of the graphics source) in store order and
    // points every entry of `entries` whose name in `names` (from `first` on) equals the
    // picture's name, without regard to case, at the picture.
    template <std::size_t N>
    static void fillFrom(const TKeldPictureStore& store, const QStringList& names, int first,
                         std::array<TKeldPicture*, N>& entries);
};

// Button bitmaps by kind (nice and touch buttons). A kind without a bitmap of its own gets
// mkKeldor's.
class TKeldBtnImageProvider : public TKeldCustomImageProvider {
public:
    using TKeldCustomImageProvider::TKeldCustomImageProvider;
    void Load() override;
    TKeldPicture* BtnGetImage(TKeldButtonKind btnKind) const;
};

// Glass button pictures by kind, from the graphics source. A kind without a picture of its own
// gets mkKeldor's.
class TKeldBtnGrafProvider : public TKeldCustomImageProvider {
public:
    using TKeldCustomImageProvider::TKeldCustomImageProvider;
    void Load() override;
    TKeldPicture* BtnGetGraphic(TKeldButtonKind btnKind) const;
};

// Small glyphs; nullptr for a missing picture.
class TKeldGlifeImageProvider : public TKeldCustomImageProvider {
public:
    using TKeldCustomImageProvider::TKeldCustomImageProvider;
    void Load() override;
    TKeldPicture* GlifeGetImage(TKeldGlifeKind btnKind) const { return GlifeImageList[btnKind]; }
};

// Message-dialog pictures; nullptr for a missing picture.
class TKeldDlgImageProvider : public TKeldCustomImageProvider {
public:
    using TKeldCustomImageProvider::TKeldCustomImageProvider;
    void Load() override;
    TKeldPicture* DlgGetImage(TMsgDlgType btnKind) const { return DlgImageList[btnKind]; }
};

// Faces and backgrounds; nullptr for a missing picture.
class TKeldFacesImageProvider : public TKeldCustomImageProvider {
public:
    using TKeldCustomImageProvider::TKeldCustomImageProvider;
    void Load() override;
    TKeldPicture* FacesGetImage(TKeldFacesKindType btnKind) const {
        return FacesImageList[btnKind];
    }
};

// The two image lists; nullptr for a missing list.
class TKeldAnimatedImageProvider : public TKeldCustomImageProvider {
public:
    using TKeldCustomImageProvider::TKeldCustomImageProvider;
    void Load() override;
    TKeldImageList* AnimatedGetImage(TKeldAnimatedKindType btnKind) const {
        return AnimatedImageList[btnKind];
    }
};
