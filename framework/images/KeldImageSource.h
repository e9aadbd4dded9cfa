#pragma once

#include "KeldImageProviders.h"
#include "KeldPictureStore.h"

#include <memory>

// The graphics source: the glass button pictures of every kind, the glass faces "BtnFace1" …
// "BtnFace23", the nice button face, the tab strip faces, the "Nav" glyph and the grid's pictures,
// mostly with an alpha channel. Created by the image source on first use of GrafSource.
class TKeldImageSource1 : public TKeldPictureStore {
public:
    explicit TKeldImageSource1(qreal dpr);

    // The navigation glyph of glass buttons.
    TKeldPicture* NavBtn() const { return Picture(u"Nav"); }
};

// The image source: the framework's named pictures and the six providers that index them by
// kind. One instance, ImageSource, lives from start-up to shut-down; controls take their pictures
// from it on the GUI thread.
class TKeldImageSource : public TKeldPictureStore {
public:
    // Builds the store and the providers and loads them. Nothing is drawn: pictures are made when
    // first used, and the start-up recolouring of "LookupFace" and "TabCtrlFace" runs then.
    // `dpr` is the device pixel ratio pictures are made at.
    explicit TKeldImageSource(qreal dpr);
    // Frees the graphics source, then the providers, then the pictures.
    ~TKeldImageSource() override;

    // The graphics source, created on the first call.
    TKeldImageSource1* GrafSource();

    TKeldBtnImageProvider* BtnImg() const { return FBtnImgProvider.get(); }
    TKeldBtnImageProvider* NiceBtnImg() const { return FBtnImgProvider.get(); }
    TKeldBtnGrafProvider* BtnGraf() const { return FBtnGrafProvider.get(); }
    TKeldGlifeImageProvider* GlifeImg() const { return FGlifeImgProvider.get(); }
    TKeldDlgImageProvider* DlgImg() const { return FDlgImgProvider.get(); }
    TKeldFacesImageProvider* FacesImg() const { return FFacesImgProvider.get(); }
    TKeldAnimatedImageProvider* AnimatedImg() const { return FAnimatedImgProvider.get(); }

    // The icon strip of a colour: 0 dark blue, 2 turquoise, 3 green, 4 red, 5 orange, 6 yellow,
    // -1 disabled, any other value blue.
    TKeldPicture* IconsImg(int Care) const;

private:
    void Loaded();

    std::unique_ptr<TKeldImageSource1> fGrafSource;
    std::unique_ptr<TKeldBtnGrafProvider> FBtnGrafProvider;
    std::unique_ptr<TKeldBtnImageProvider> FBtnImgProvider;
    std::unique_ptr<TKeldGlifeImageProvider> FGlifeImgProvider;
    std::unique_ptr<TKeldDlgImageProvider> FDlgImgProvider;
    std::unique_ptr<TKeldFacesImageProvider> FFacesImgProvider;
    std::unique_ptr<TKeldAnimatedImageProvider> FAnimatedImgProvider;
    bool bIsAlreadyLoaded = false;
};

// The process-wide image source; nullptr before CreateImageSource and after FreeImageSource.
extern TKeldImageSource* ImageSource;

// Creates ImageSource at the device pixel ratio of the application's screens (1 without a GUI
// application). Does nothing when it exists.
void CreateImageSource();
void FreeImageSource();
