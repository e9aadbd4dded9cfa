#pragma once

#include "KeldImageProviders.h"
#include "KeldPictureStore.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The graphics source: the glass button pictures of every kind, the glass faces "BtnFace1" …
// "BtnFace23", the nice button face, the tab strip faces, the "Nav" glyph and the grid's pictures,
// mostly with an alpha channel. Created by the image source on first use of GrafSource.
class TKeldImageSource1 : public TKeldPictureStore {
public:
    explicit TKeldImageSource1(qreal dpr);

    // The navigation glyph of glass buttons.
    TKeldPicture* NavBtn() const { return Picture(u"Nav"); }

    // Designer aid: the name of the first button kind whose glass picture (GrafImageNames
    // positions 0-275) is `pictureName`, compared without regard to case; "mkCustom" when none is.
    static QString EditDblClickName(QStringView pictureName);
    // Puts EditDblClickName(pictureName) on the clipboard.
    static void EditDblClick(QStringView pictureName);
};

// The open-picture dialog of DesignExecute: shown in `folder` with `fileName` proposed; the chosen
// file, or nothing when the user cancels.
using TKeldPictureDialog =
    std::function<std::optional<QString>(const QString& folder, const QString& fileName)>;
// Shows an error message to the user (an error without a title of its own, Cancel only).
using TKeldErrorMessage = std::function<void(const QString& text)>;

// The folder of the user's form backgrounds: "FUNDAL" in the program folder.
QString BackgroundFolder();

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

    // Loads a host's design: the profiles of mDate and mListe from "DesignNew.ini" and the forms
    // palette, then the background bitmaps those profiles name (sBMP, "?" for none) from the
    // background folder into faceMain and faceListe. A file is found there ignoring letter case;
    // only its file name counts, so a profile cannot point the program at another folder. An
    // unreadable background raises EKeldError.
    void InitNewDesign();

    // Lets the user choose the background bitmap of face `btnKind` for a host's design dialog.
    // The background folder is created when missing (sBMP then becomes "?"), with a marker file
    // "Default.bmp" in it; choosing any file whose name contains "DEFAULT.BMP" (any case) restores
    // the built-in background. Otherwise the chosen picture replaces the face and, unless it lies
    // in the background folder already, is copied there as a bitmap named in upper case. sBMP ends
    // as that name, or "?" for the built-in background or after an error; errors (a folder that
    // cannot be created, a picture that cannot be read or copied) are shown through ShowError. A
    // marker file that cannot be written raises EKeldError.
    // `Sender`, the form that shows the face, is repainted when the face changes; it may be null.
    void DesignExecute(QWidget* Sender, TKeldFacesKindType btnKind,
                       const TKeldPictureDialog& PozeOpen, QString& sBMP,
                       const TKeldErrorMessage& ShowError);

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
