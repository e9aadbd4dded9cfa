/*
 * Collects the corpus's source files by extension and reads one file as UTF-8 text with LF line
 * ends. The sort gives every run the same file order, so reports of two runs line up.
 */
#include "CorpusSources.h"

#include "KeldExceptions.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

QStringList CorpusSourceFiles(const QString& folder) {
    static const QSet<QString> sourceExtensions = {
        u"sql"_s, u"pks"_s, u"pkb"_s, u"plb"_s, u"pck"_s, u"pkg"_s, u"pls"_s, u"plsql"_s, u"prc"_s,
        u"fnc"_s, u"trg"_s, u"tps"_s, u"tpb"_s, u"typ"_s, u"vw"_s,  u"spc"_s, u"bdy"_s,   u"ddl"_s};
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // Only the lower-cased suffix is matched, so "PKG.PKB" counts and a file with no extension
        // never does.
        if (sourceExtensions.contains(file.suffix().toLower()))
            files.append(file.filePath());
    }
    std::sort(files.begin(), files.end());
    return files;
}

QString ReadCorpusSource(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(fileName, file.errorString());
    QString text = QString::fromUtf8(file.readAll());
    // Only the CR LF pair is replaced; a lone CR stays in the text.
    text.replace(u"\r\n"_s, u"\n"_s);
    return text;
}
