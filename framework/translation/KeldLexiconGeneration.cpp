/*
 * Builds a lexicon for one language by pairing each designed text with its translation for the
 * same key. The form files of the designed-language folder are listed in name order, each is read
 * into rows, and the same-named file of the target language is read into a hash keyed by (Obj,
 * Prop). Each source row that has a usable translation on both sides is written to one
 * TKeldLexicon. The lexicon's folder is made and the lexicon flushed only after every file has
 * been read, so a read error thrown midway never reaches the flush.
 */
#include "KeldLexiconGeneration.h"

#include "KeldLexicon.h"
#include "KeldLexiconKey.h"
#include "KeldTranslationFile.h"
#include "KeldTranslationListing.h"
#include "KeldTranslationSwitches.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {
QStringList sourceFiles(const QString& folder) {
    QStringList files;
    // Hidden files are listed too, so the checks below alone decide what is skipped; QDir::Name
    // sorts the list, which fixes the order progress reports.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        // Case-insensitive on both tests, e.g. "Lexicon_EN.fds" upper-cases to "LEXICON_EN.FDS"
        // and is skipped, while "Facturi.fds" is kept.
        if (!name.endsWith(QStringLiteral(".FDS"), Qt::CaseInsensitive) ||
            name.startsWith(QLatin1Char('.')) ||
            name.toUpper().startsWith(QStringLiteral("LEXICON")))
            continue;
        files.append(name);
    }
    return files;
}
} // namespace

int GenerateLexicon(const QString& language,
                    const std::function<void(int, int, const QString&)>& progress) {
    const QString sourceFolder = KeldTranslationFile::LanguageFolder(DesignLanguage);
    const QStringList files = sourceFiles(sourceFolder);
    TKeldLexicon lexicon(language, true, false);
    int written = 0;
    for (int i = 0; i < files.size(); ++i) {
        if (progress)
            progress(i, int(files.size()), files[i]);
        // The source file is read before the target's existence is checked, so an unreadable
        // source throws even for a form that has no translation.
        const auto sources =
            KeldTranslationListing::ReadTranslationFile(sourceFolder + QLatin1Char('/') + files[i]);
        const QString targetFile = KeldTranslationFile::PathFor(files[i], language);
        if (!QFileInfo::exists(targetFile))
            continue;
        // QHash::insert replaces, so when a key repeats in the target file its last row wins.
        QHash<std::pair<QString, int>, QString> translations;
        for (const TKeldTranslationRow& row :
             KeldTranslationListing::ReadTranslationFile(targetFile))
            translations.insert({row.Obj, row.Prop}, row.Trad);
        for (const TKeldTranslationRow& source : sources) {
            // value() gives an empty string for a missing key, so a missing and an empty
            // translation are both skipped by the next test.
            const QString translation = translations.value({source.Obj, source.Prop});
            if (translation.isEmpty() ||
                NeverTranslated(source.Trad, TKeldTextUse::LexiconHarvest) ||
                NeverTranslated(translation, TKeldTextUse::LexiconHarvest))
                continue;
            // The counter counts each call, including texts already written for an earlier form.
            lexicon.Write(source.Trad, translation);
            ++written;
        }
    }
    if (progress)
        progress(int(files.size()), int(files.size()), QString());
    QDir().mkpath(lexicon.Path);
    lexicon.Flush(true);
    return written;
}
