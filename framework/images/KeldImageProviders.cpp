/*
 * Loads the providers and swaps face backgrounds. Each Load points its own array at store pictures
 * found by the name at the matching position of ImageNames or GrafImageNames; the entries only
 * borrow from the stores. Some loads then overwrite single entries with graphics-source pictures,
 * so those assignments must stay after the table fill. ChangeFaceBmp changes pictures in place, so
 * every holder of a face pointer sees the new image.
 */
#include "KeldImageProviders.h"

#include "KeldExceptions.h"
#include "KeldImageNames.h"
#include "KeldImageSource.h"

#include <QFileInfo>
#include <QImageReader>

TKeldCustomImageProvider::TKeldCustomImageProvider(TKeldImageSource* AOwner)
    : Parent(AOwner) {}

TKeldCustomImageProvider::~TKeldCustomImageProvider() = default;

template <std::size_t N>
void TKeldCustomImageProvider::fillFrom(const TKeldPictureStore& store, const QStringList& names,
                                        int first, std::array<TKeldPicture*, N>& entries) {
    // The store finds a name without regard to case through its index, which holds the last
    // picture of each name, as a walk over the whole store would find it.
    for (std::size_t i = 0; i < N; ++i) {
        // A name the store lacks leaves the entry as it was (null after construction), which is
        // how "?" positions stay empty. first + N must stay within the table.
        if (TKeldPicture* picture = store.Picture(names.at(first + int(i))))
            entries[i] = picture;
    }
}

namespace {
// The replaceable backgrounds: the face, its working picture and the untouched copy made at load.
struct ReplaceableFace {
    TKeldFacesKindType Face;
    const char16_t* Working;
    const char16_t* Saved;
};
constexpr ReplaceableFace replaceableFaces[] = {
    {faceListe, u"ImageListe", u"XImageListe"},
    {faceMain, u"ImageDate", u"XImageDate"},
    {faceService, u"ImageService", u"XImageService"},
};

const ReplaceableFace* replaceable(TKeldFacesKindType face) {
    for (const ReplaceableFace& entry : replaceableFaces) {
        if (entry.Face == face)
            return &entry;
    }
    return nullptr;
}
} // namespace

void TKeldCustomImageProvider::ChangeFaceBmp(TKeldFacesKindType btnKind, const QString& FileIni) {
    const ReplaceableFace* background = replaceable(btnKind);
    if (FileIni == QLatin1String("?")) {
        // The built-in background is copied back into the working picture: the untouched copy
        // stays untouched whatever is loaded later.
        TKeldPicture* working = background ? Parent->Picture(background->Working) : nullptr;
        TKeldPicture* saved = background ? Parent->Picture(background->Saved) : nullptr;
        // Only the three replaceable faces have a copy; for any other face, or when either picture
        // is missing, "?" changes nothing.
        if (working && saved) {
            working->Replace(saved->Image());
            // The entry points at the working picture again, so a later file replaces the working
            // picture and never the saved copy.
            FacesImageList[btnKind] = working;
        }
        return;
    }
    TKeldPicture* face = FacesImageList[btnKind];
    // A face whose picture was not found at load has a null entry and cannot take a file.
    if (!face || !QFileInfo(FileIni).isFile())
        return;
    QImageReader reader(FileIni);
    QImage loaded = reader.read();
    // The throw comes before Replace, so the face keeps its old image.
    if (loaded.isNull()) {
        throw EKeldError(QStringLiteral("Cannot load the picture \"%1\": %2")
                             .arg(FileIni, reader.errorString()));
    }
    face->Replace(std::move(loaded));
}

void TKeldBtnImageProvider::Load() {
    fillFrom(*Parent, ImageNames(), 0, BtnImageList);
}

TKeldPicture* TKeldBtnImageProvider::BtnGetImage(TKeldButtonKind btnKind) const {
    TKeldPicture* picture = BtnImageList[btnKind];
    // The fallback entry may itself be null when mkKeldor's picture is missing.
    return picture ? picture : BtnImageList[mkKeldor];
}

void TKeldBtnGrafProvider::Load() {
    TKeldImageSource1* graphics = Parent->GrafSource();
    fillFrom(*graphics, GrafImageNames(), 0, BtnImageListNew);
    // Set after the fill, so "Ceas" replaces whatever the table's name for mkClock found. The
    // entry is null when the graphics store has no such picture.
    BtnImageListNew[mkClock] = graphics->Picture(u"Ceas");
}

TKeldPicture* TKeldBtnGrafProvider::BtnGetGraphic(TKeldButtonKind btnKind) const {
    TKeldPicture* picture = BtnImageListNew[btnKind];
    return picture ? picture : BtnImageListNew[mkKeldor];
}

void TKeldGlifeImageProvider::Load() {
    fillFrom(*Parent, ImageNames(), ImageNamesGlifeFirst, GlifeImageList);
}

void TKeldDlgImageProvider::Load() {
    fillFrom(*Parent, ImageNames(), ImageNamesDlgFirst, DlgImageList);
}

void TKeldFacesImageProvider::Load() {
    fillFrom(*Parent, ImageNames(), ImageNamesFacesFirst, FacesImageList);
    TKeldImageSource1* graphics = Parent->GrafSource();
    // These overwrite entries the image-source fill just set, using graphics-source pictures (null
    // if absent). faceTabCtrl and faceMenuTabCtrl get the same picture.
    FacesImageList[faceTabCtrl] = graphics->Picture(u"MenuTabCtrlFace120");
    FacesImageList[faceMenuTabCtrl] = graphics->Picture(u"MenuTabCtrlFace120");
    FacesImageList[faceMenuTabCtrlL] = graphics->Picture(u"MenuTabCtrlFace120L");
    FacesImageList[faceButton] = graphics->Picture(u"ButtonFace");
}

void TKeldAnimatedImageProvider::Load() {
    for (const auto& list : Parent->ImageLists()) {
        for (int i = 0; i < KeldAnimatedKindCount; ++i) {
            // Each list is compared with both list names. When several lists match one name, the
            // last one in the source's order stays.
            if (ImageNames()
                    .at(ImageNamesAnimatedFirst + i)
                    .compare(list->Name(), Qt::CaseInsensitive) == 0) {
                list->setShareImages(true);
                AnimatedImageList[i] = list.get();
            }
        }
    }
}
