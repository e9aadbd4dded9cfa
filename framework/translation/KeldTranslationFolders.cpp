/*
 * Makes the translation folders for a language and, on failure, raises the framework's own
 * message, whose text comes from the MLCtrl32 table when that table exists.
 */
#include "KeldTranslationFolders.h"

#include "KeldExceptions.h"
#include "KeldMLCtrl32.h"
#include "KeldMlText.h"
#include "KeldProgramFolder.h"
#include "KeldTextTables.h"
#include "KeldTranslationFile.h"
#include "KeldTranslationSwitches.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString cannotCreateText() {
    // The built-in text is used before MLCtrl32 exists.
    return MLCtrl32 ? MLCtrl32->mlNuPotCreaDirectorulS->Text()
                    : QStringLiteral("Nu pot crea directorul # %s");
}
} // namespace

void EnsureMultilangFolders(const QString& language) {
    // Parents come first, so the first failure named is the highest missing folder.
    const QStringList folders = {ProgramFolder() + QStringLiteral("Multilang"),
                                 KeldTranslationFile::LanguageFolder(DesignLanguage),
                                 KeldTranslationFile::LanguageFolder(language)};
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
            continue;
        QString shown = QDir::toNativeSeparators(folder);
        // For example "C:\P\Multilang" is shown as "C:\\P\\Multilang".
        shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        // The text is copied, so the table's entry is not changed; every "%s" in it is replaced.
        throw EKeldError(QString(cannotCreateText()).replace(QStringLiteral("%s"), shown));
    }
}
