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
    for (const auto& picture : store.Pictures()) {
        const QString name = picture->Name().toUpper();
        for (std::size_t i = 0; i < N; ++i) {
            if (names.at(first + int(i)).toUpper() == name)
                entries[i] = picture.get();
        }
    }
}

void TKeldCustomImageProvider::ChangeFaceBmp(TKeldFacesKindType btnKind, const QString& FileIni) {
    if (FileIni == QLatin1String("?")) {
        const char16_t* saved = btnKind == faceListe     ? u"XImageListe"
                                : btnKind == faceMain    ? u"XImageDate"
                                : btnKind == faceService ? u"XImageService"
                                                         : nullptr;
        if (saved)
            FacesImageList[btnKind] = Parent->Picture(saved);
        return;
    }
    TKeldPicture* face = FacesImageList[btnKind];
    if (!face || !QFileInfo(FileIni).isFile())
        return;
    QImageReader reader(FileIni);
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        throw EKeldError(QStringLiteral("Cannot load the picture \"%1\": %2")
                             .arg(FileIni, reader.errorString()));
    }
    face->Image() = loaded;
}

void TKeldBtnImageProvider::Load() {
    fillFrom(*Parent, ImageNames(), 0, BtnImageList);
}

TKeldPicture* TKeldBtnImageProvider::BtnGetImage(TKeldButtonKind btnKind) const {
    TKeldPicture* picture = BtnImageList[btnKind];
    return picture ? picture : BtnImageList[mkKeldor];
}

void TKeldBtnGrafProvider::Load() {
    TKeldImageSource1* graphics = Parent->GrafSource();
    fillFrom(*graphics, GrafImageNames(), 0, BtnImageListNew);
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
    FacesImageList[faceTabCtrl] = graphics->Picture(u"MenuTabCtrlFace120");
    FacesImageList[faceMenuTabCtrl] = graphics->Picture(u"MenuTabCtrlFace120");
    FacesImageList[faceMenuTabCtrlL] = graphics->Picture(u"MenuTabCtrlFace120L");
    FacesImageList[faceButton] = graphics->Picture(u"ButtonFace");
}

void TKeldAnimatedImageProvider::Load() {
    for (const auto& list : Parent->ImageLists()) {
        for (int i = 0; i < KeldAnimatedKindCount; ++i) {
            if (ImageNames()
                    .at(ImageNamesAnimatedFirst + i)
                    .compare(list->Name(), Qt::CaseInsensitive) == 0) {
                list->setShareImages(true);
                AnimatedImageList[i] = list.get();
            }
        }
    }
}
