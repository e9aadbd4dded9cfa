/*
 * Creates and tears down the process-wide image source. The constructor builds the six providers,
 * each pointing back at the source, fills them once through Loaded, and attaches the recolouring
 * of two faces as finishing steps. The graphics store is created lazily by GrafSource, which the
 * glass-button and faces loads already call during construction.
 */
#include "KeldImageSource.h"

#include "KeldBitmapColor.h"
#include "KeldTabFaceRecolor.h"

#include <QGuiApplication>
#include <QScreen>

TKeldImageSource* ImageSource = nullptr;

namespace {
// The lookup face's key colour (taken from "EscapeImg") becomes this colour.
constexpr TColor lookupFaceColor = 14079702;
// The middle colour the tab face template is recoloured to at start-up.
constexpr TColor tabFaceMiddle = 32768;
} // namespace

TKeldImageSource1::TKeldImageSource1(qreal dpr)
    : TKeldPictureStore(TKeldStoreKind::Graphics, dpr) {}

// The providers only store `this` here. Their Load calls run in the body, once the store base is
// built.
TKeldImageSource::TKeldImageSource(qreal dpr)
    : TKeldPictureStore(TKeldStoreKind::Image, dpr)
    , FBtnGrafProvider(std::make_unique<TKeldBtnGrafProvider>(this))
    , FBtnImgProvider(std::make_unique<TKeldBtnImageProvider>(this))
    , FGlifeImgProvider(std::make_unique<TKeldGlifeImageProvider>(this))
    , FDlgImgProvider(std::make_unique<TKeldDlgImageProvider>(this))
    , FFacesImgProvider(std::make_unique<TKeldFacesImageProvider>(this))
    , FAnimatedImgProvider(std::make_unique<TKeldAnimatedImageProvider>(this)) {
    Loaded();
    if (TKeldPicture* lookup = Picture(u"LookupFace")) {
        lookup->AddFinishingStep([this](QImage& face) {
            TKeldPicture* escape = Picture(u"EscapeImg");
            if (!escape || escape->IsEmpty() || face.isNull())
                return;
            // The key colour is the escape picture's logical pixel at (2, 2). That picture is
            // looked up each time the step runs.
            const QColor key = QColor::fromRgb(LogicalPixel(escape->Image(), 2, 2));
            ReplaceBitmapColor(face, FromQColor(key), lookupFaceColor);
        });
    }
    if (TKeldPicture* tabFace = Picture(u"TabCtrlFace"))
        tabFace->AddFinishingStep([](QImage& face) { RecolorTabFace(face, tabFaceMiddle); });
}

// The graphics store goes first, then the providers, whose entries only borrow pictures. The base
// class destructor then frees the source's own pictures.
TKeldImageSource::~TKeldImageSource() {
    fGrafSource.reset();
    FBtnGrafProvider.reset();
    FBtnImgProvider.reset();
    FGlifeImgProvider.reset();
    FDlgImgProvider.reset();
    FFacesImgProvider.reset();
    FAnimatedImgProvider.reset();
}

void TKeldImageSource::Loaded() {
    // This guard ensures the providers are filled only once.
    if (bIsAlreadyLoaded)
        return;
    bIsAlreadyLoaded = true;
    FBtnGrafProvider->Load();
    FBtnImgProvider->Load();
    FGlifeImgProvider->Load();
    FDlgImgProvider->Load();
    FFacesImgProvider->Load();
    FAnimatedImgProvider->Load();
}

TKeldImageSource1* TKeldImageSource::GrafSource() {
    if (!fGrafSource)
        fGrafSource = std::make_unique<TKeldImageSource1>(DevicePixelRatio());
    return fGrafSource.get();
}

TKeldPicture* TKeldImageSource::IconsImg(int Care) const {
    switch (Care) {
    case 0:
        return Picture(u"DarkBlueIcons");
    case 2:
        return Picture(u"TurquazIcons");
    case 3:
        return Picture(u"GreenIcons");
    case 4:
        return Picture(u"RedIcons");
    case 5:
        return Picture(u"OrangeIcons");
    case 6:
        return Picture(u"YellowIcons");
    case -1:
        return Picture(u"DisableIcons");
    default:
        return Picture(u"BlueIcons");
    }
}

void CreateImageSource() {
    if (ImageSource)
        return;
    qreal dpr = 1;
    if (qGuiApp) {
        // The largest ratio of all screens is used, never below 1, so pictures are made for the
        // densest screen.
        for (const QScreen* screen : QGuiApplication::screens())
            dpr = std::max(dpr, screen->devicePixelRatio());
    }
    ImageSource = new TKeldImageSource(dpr);
}

void FreeImageSource() {
    // Deleting a null pointer does nothing, so calling this twice is harmless.
    delete ImageSource;
    ImageSource = nullptr;
}
