/*
 * Builds, on first use, the two tables of picture names that the providers fill their arrays from,
 * one position per entry. A button kind's picture name is looked up first among the exceptions
 * both tables share, then (for the graphics table only) among that table's own exceptions;
 * otherwise it is the kind's source name without the leading "mk". ImageNames appends the glyph,
 * dialog, face and image-list names after the buttons in enumeration order, so a position there is
 * an enumeration value plus its block's first position. GrafImageNames appends the kind names
 * themselves, so a picture name can be mapped back to its kind.
 */
#include "KeldImageNames.h"

#include "KeldButtonKindNames.h"

#include <QHash>

namespace {
// Button pictures whose name is not the kind's name without "mk", in both tables.
const QHash<TKeldButtonKind, QString>& sharedExceptions() {
    // Several kinds share one picture: mkCustom and mkIgnore both give "EmptyBitmap", and mkYes
    // and mkYesToAll both give "OK".
    static const QHash<TKeldButtonKind, QString> exceptions = {
        {mkFirst, QStringLiteral("nFirst")},
        {mkPrev, QStringLiteral("Precedent")},
        {mkNext, QStringLiteral("Urmator")},
        {mkLast, QStringLiteral("nLast")},
        {mkRecord, QStringLiteral("Jurnal")},
        {mkView, QStringLiteral("Vizual")},
        {mkCustom, QStringLiteral("EmptyBitmap")},
        {mkYes, QStringLiteral("OK")},
        {mkNo, QStringLiteral("Nu")},
        {mkClose, QStringLiteral("Exit")},
        {mkAbort, QStringLiteral("Cancel")},
        {mkIgnore, QStringLiteral("EmptyBitmap")},
        {mkAll, QStringLiteral("Buget")},
        {mkUnelte, QStringLiteral("BUnelte")},
        {mkIntr, QStringLiteral("BIntr")},
        {mkTransf, QStringLiteral("BSediu")},
        {mkIes, QStringLiteral("BIes")},
        {mkBani, QStringLiteral("BBani")},
        {mkYesToAll, QStringLiteral("OK")},
        {mkNoToAll, QStringLiteral("Nu")},
        {mkMainExit, QStringLiteral("MainExitImg")},
        {mkExit, QStringLiteral("ExitMic")},
    };
    return exceptions;
}

// Exceptions of the graphics source only, for kinds past the image source's first 108.
const QHash<TKeldButtonKind, QString>& grafExceptions() {
    // These are consulted only after the shared table misses, so they never override a shared
    // exception.
    static const QHash<TKeldButtonKind, QString> exceptions = {
        {mkExit1, QStringLiteral("ExitMic1")},   {mkBani1, QStringLiteral("BBani1")},
        {mkBani2, QStringLiteral("BBani2")},     {mkBani3, QStringLiteral("BBani3")},
        {mkBani4, QStringLiteral("BBani4")},     {mkBani5, QStringLiteral("BBani5")},
        {mkNo1, QStringLiteral("Nu1")},          {mkIntr1, QStringLiteral("BIntr1")},
        {mkIes1, QStringLiteral("BIes1")},       {mkTransf1, QStringLiteral("BSediu1")},
        {mkUnelte1, QStringLiteral("BUnelte1")}, {mkUnelte2, QStringLiteral("BUnelte2")},
        {mkUnelte3, QStringLiteral("BUnelte3")}, {mkView1, QStringLiteral("Vizual1")},
    };
    return exceptions;
}

QString buttonPictureName(TKeldButtonKind kind, bool graphics) {
    if (const auto found = sharedExceptions().constFind(kind); found != sharedExceptions().cend())
        return *found;
    if (graphics) {
        if (const auto found = grafExceptions().constFind(kind); found != grafExceptions().cend())
            return *found;
    }
    // Example: mkKeldor has no exception, so "mkKeldor" loses its first two characters and gives
    // "Keldor".
    return QString(ButtonKindName(kind)).mid(2);
}

// Kinds from this one on have no button bitmap of their own in the image source.
constexpr int firstKindWithoutBitmap = 108;

// Indexed by TKeldGlifeKind. Entry i names glyph kind i, so the order must follow the enumeration
// and the count must stay KeldGlifeKindCount.
const QStringList glifeNames = {
    QStringLiteral("Permis"),       QStringLiteral("Interzis"),
    QStringLiteral("Surub"),        QStringLiteral("Linii"),
    QStringLiteral("Check"),        QStringLiteral("Radio"),
    QStringLiteral("Anulat"),       QStringLiteral("GrupX"),
    QStringLiteral("Grup0"),        QStringLiteral("Crescator"),
    QStringLiteral("Descrescator"), QStringLiteral("ToolbVert"),
    QStringLiteral("ToolbOriz"),    QStringLiteral("EscapeImg"),
    QStringLiteral("SCLogo"),       QStringLiteral("Pag"),
    QStringLiteral("Keldor"),       QStringLiteral("Buget"),
    QStringLiteral("Expert"),       QStringLiteral("Rubic"),
    QStringLiteral("MainExitImg"),  QStringLiteral("GridSortDown"),
    QStringLiteral("GridSortUp"),   QStringLiteral("GridSortUpDown"),
    QStringLiteral("Operat"),       QStringLiteral("Hand"),
    QStringLiteral("Blocat"),       QStringLiteral("Selector"),
};

// mtCustom, the fifth type, takes the picture "Atentie".
const QStringList dlgNames = {QStringLiteral("Warning"), QStringLiteral("Error"),
                              QStringLiteral("Information"), QStringLiteral("Confirmation"),
                              QStringLiteral("Atentie")};

// Indexed by TKeldFacesKindType. Faces that repeat a name look up the same picture; for example,
// faceSiglaKeldware and faceSiglaKeldware2 both find "SiglaKeldwareImgX".
const QStringList facesNames = {
    QStringLiteral("HatchB"),
    QStringLiteral("ButtonFace"),
    QStringLiteral("SpeedFace"),
    QStringLiteral("LookupFace"),
    QStringLiteral("IconFace"),
    QStringLiteral("Mijloc"),
    QStringLiteral("Hartie"),
    QStringLiteral("StopModi"),
    QStringLiteral("ImageListe"),
    QStringLiteral("ImageDate"),
    QStringLiteral("TabCtrlFace"),
    QStringLiteral("MenuTabCtrlFace"),
    QStringLiteral("MenuTabCtrlFaceL"),
    QStringLiteral("SiglaKeldwareImgX"),
    QStringLiteral("SiglaKeldwareImgX"),
    QStringLiteral("SiglaKeldwareImgLX"),
    QStringLiteral("SiglaKeldwareImgLX"),
    QStringLiteral("LookupFaceLight"),
    QStringLiteral("MainTitleBarSliceEX"),
    QStringLiteral("MainTitleBarSliceEX"),
    QStringLiteral("MainTitleBarSliceEX"),
    QStringLiteral("TitleBarSliceE"),
    QStringLiteral("TitleBarSliceE"),
    QStringLiteral("ImageService"),
    QStringLiteral("NewTask"),
    QStringLiteral("NoFilter"),
    QStringLiteral("Compuse"),
    QStringLiteral("Serii"),
    QStringLiteral("Info"),
    QStringLiteral("NewMess"),
    QStringLiteral("Adaugare"),
};

const QStringList animatedNames = {QStringLiteral("LeftHandImglist"),
                                   QStringLiteral("BulineImgList")};
} // namespace

const QStringList& ImageNames() {
    static const QStringList names = [] {
        QStringList all;
        // The appends below must add up to ImageNamesCount (342) for the block positions in
        // KeldImageNames.h to hold.
        all.reserve(ImageNamesCount);
        for (int kind = 0; kind < KeldButtonKindCount; ++kind) {
            // Kinds from 108 on get "?", which no picture bears. Their BtnImageList entries
            // therefore stay null, and BtnGetImage serves mkKeldor's bitmap for them.
            all << (kind < firstKindWithoutBitmap ? buttonPictureName(TKeldButtonKind(kind), false)
                                                  : QStringLiteral("?"));
        }
        // The blocks follow the ImageNames…First constants: glyphs start at 276, dialogs at 304,
        // faces at 309 and lists at 340.
        all << glifeNames << dlgNames << facesNames << animatedNames;
        return all;
    }();
    return names;
}

const QStringList& GrafImageNames() {
    static const QStringList names = [] {
        QStringList all;
        all.reserve(GrafImageNamesCount);
        // Unlike the image table's cut at 108, every kind gets a picture name here, with the
        // graphics exceptions applied.
        for (int kind = 0; kind < KeldButtonKindCount; ++kind)
            all << buttonPictureName(TKeldButtonKind(kind), true);
        // In the second half, position 276 + k holds kind k's own name. EditDblClickName returns
        // it for a picture matching position k.
        for (int kind = 0; kind < KeldButtonKindCount; ++kind)
            all << QString(ButtonKindName(TKeldButtonKind(kind)));
        return all;
    }();
    return names;
}
