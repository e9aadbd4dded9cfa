/*
 * Loads and changes the background pictures of a host's form design, and maps glass picture names
 * back to button kinds for the designer. Backgrounds live in one folder given by BackgroundFolder;
 * a profile's name is reduced to a bare file name and resolved there ignoring case. DesignExecute
 * runs the caller's open dialog and passes the choice to the faces provider's ChangeFaceBmp. It
 * copies files from elsewhere into the folder and reports failures through ShowError, keeping sBMP
 * in step with the face.
 */
#include "KeldDesignNaming.h"
#include "KeldDesignObj.h"
#include "KeldExceptions.h"
#include "KeldFileNames.h"
#include "KeldFormsPalette.h"
#include "KeldImageNames.h"
#include "KeldImageSource.h"
#include "KeldIniFile.h"
#include "KeldMLCtrl32.h"
#include "KeldMlText.h"
#include "KeldProgramFolder.h"
#include "KeldTextTables.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QWidget>

namespace {
const QString noBackground = QStringLiteral("?");
const QString defaultMarker = QStringLiteral("Default.bmp");

// A message of the framework's text table with its %s filled in. Backslashes in the value are
// doubled: the message function reads a single one as an escape.
QString message(TmlText* const TMLCtrl32::*entry, const QString& fallback, const QString& value) {
    // Without the text table, the fallback text is used.
    const QString text = MLCtrl32 ? (MLCtrl32->*entry)->Text() : fallback;
    QString shown = value;
    // Example: the value "C:\FUNDAL" is inserted as "C:\\FUNDAL".
    shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QString(text).replace(QStringLiteral("%s"), shown);
}

// The background `name` of a profile, in the background folder.
QString backgroundFile(const QString& name) {
    // fileName drops any folder part, so a profile value of "../x.bmp" resolves to "x.bmp" in the
    // background folder.
    return ResolveExistingFileIgnoringCase(BackgroundFolder() + QLatin1Char('/') +
                                           QFileInfo(name).fileName());
}

bool sameFolder(const QString& file, const QString& folder) {
    const QString fileFolder = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; the emptiness check keeps two
    // missing folders from comparing equal.
    return !fileFolder.isEmpty() && fileFolder == QFileInfo(folder).canonicalFilePath();
}
} // namespace

QString BackgroundFolder() {
    QString program = ProgramFolder();
    // Trailing slashes are removed so that the result never contains "//FUNDAL".
    while (program.endsWith(QLatin1Char('/')))
        program.chop(1);
    // An existing "Fundal" folder is found whatever the case of its name.
    return ResolveExistingFileIgnoringCase(program + QStringLiteral("/FUNDAL"));
}

QString TKeldImageSource1::EditDblClickName(QStringView pictureName) {
    const QStringList& names = GrafImageNames();
    for (int kind = 0; kind < KeldButtonKindCount; ++kind) {
        // The first match wins. Example: "urmator" matches mkNext's picture "Urmator", so mkNext's
        // name is returned.
        if (pictureName.compare(names.at(kind), Qt::CaseInsensitive) == 0)
            return names.at(KeldButtonKindCount + kind);
    }
    return QStringLiteral("mkCustom");
}

void TKeldImageSource1::EditDblClick(QStringView pictureName) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(EditDblClickName(pictureName));
}

void TKeldImageSource::InitNewDesign() {
    for (TKeldModuleKind kind : {mDate, mListe}) {
        if (DesignObjs[kind])
            DesignObjs[kind]->ReadDesignValues(kind, DesignNewFileName);
    }
    ReadFormsPalette();
    const std::pair<TKeldModuleKind, TKeldFacesKindType> backgrounds[] = {{mDate, faceMain},
                                                                          {mListe, faceListe}};
    for (const auto& [kind, face] : backgrounds) {
        const TDesignObj* profile = DesignObjs[kind].get();
        // ChangeFaceBmp may throw EKeldError, which leaves this method; if the mDate background
        // fails, the mListe background is not loaded.
        if (profile && profile->sBMP != noBackground)
            FacesImg()->ChangeFaceBmp(face, backgroundFile(profile->sBMP));
    }
}

void TKeldImageSource::DesignExecute(QWidget* Sender, TKeldFacesKindType btnKind,
                                     const TKeldPictureDialog& PozeOpen, QString& sBMP,
                                     const TKeldErrorMessage& ShowError) {
    const QString folder = BackgroundFolder();
    if (!QFileInfo(folder).isDir()) {
        // A newly created folder holds no stored background, so the name is dropped.
        sBMP = noBackground;
        if (!QDir().mkpath(folder)) {
            ShowError(message(&TMLCtrl32::mlNuPotCreaDirectorulS,
                              QStringLiteral("Nu pot crea directorul # %s"), folder));
            return;
        }
        KeldIniFile marker(folder + QLatin1Char('/') + defaultMarker);
        marker.writeString(QStringLiteral("KEP"), QStringLiteral("BMP"),
                           QStringLiteral("Forteaza BMP implicit"));
        marker.save();
    }
    // With no stored background, the dialog proposes "*.bmp".
    const std::optional<QString> chosen =
        PozeOpen(folder, sBMP != noBackground ? sBMP : QStringLiteral("*.bmp"));
    if (!chosen)
        return;
    // The name decides in upper case; the file itself is read under the name the dialog gave,
    // since file names are case-sensitive here.
    const bool restore =
        QFileInfo(*chosen).fileName().compare(u"DEFAULT.BMP", Qt::CaseInsensitive) == 0;
    // Only a file whose name is exactly Default.bmp, in any case, restores the built-in
    // background; any other name is loaded as a picture.
    try {
        FacesImg()->ChangeFaceBmp(btnKind, restore ? noBackground : *chosen);
        if (Sender)
            Sender->update();
        if (restore) {
            sBMP = noBackground;
            return;
        }
        sBMP = QFileInfo(*chosen).fileName().toUpper();
        // A file already in the folder is not copied. backgroundFile later finds it despite the
        // upper-case name, since it resolves ignoring case.
        if (sameFolder(*chosen, folder))
            return;
        QImageReader reader(*chosen);
        const QImage copy = reader.read();
        // The copy is saved as BMP under the upper-case name. A read or save failure throws, and
        // the handler below reports it.
        if (copy.isNull() || !copy.save(folder + QLatin1Char('/') + sBMP, "BMP"))
            throw EKeldError(reader.errorString());
    } catch (const EKeldError&) {
        // Every EKeldError from loading the face or copying the file ends here, with sBMP set back
        // to "?".
        sBMP = noBackground;
        ShowError(message(&TMLCtrl32::mlNuPotIncarcaSFormatNecunoscut,
                          QStringLiteral("Nu pot incarca # %s #Format necunoscut"), *chosen));
    }
}
