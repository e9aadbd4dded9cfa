/*
 * Finds the existing entry that matches each part of a path ignoring letter case. It consults a
 * folder listing only when the exact spelling of that part does not exist. Building stops at the
 * first part with no match, and the remaining parts are appended as the caller wrote them.
 */
#include "KeldFileNames.h"

#include <QDir>
#include <QFileInfo>

QString ResolveExistingFileIgnoringCase(const QString& path) {
    // An empty path, or one that already exists as spelled, is returned unchanged.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    // SkipEmptyParts folds doubled slashes away; the leading slash is kept through `absolute`.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // A relative path is looked up from the current folder.
        const QString base = resolved.isEmpty() ? QStringLiteral(".") : resolved;
        QString match = part;
        // "." and ".." stay as written, because the listing leaves them out.
        if (!QFileInfo::exists(base + QLatin1Char('/') + part) && part != QLatin1String(".") &&
            part != QLatin1String("..")) {
            const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
            // When entries differ only by case, the first one in the listing wins.
            auto found = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
                return entry.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (found == entries.end()) {
                // Nothing further exists: the rest keeps the caller's spelling, under the
                // folders found so far, so it is created there and not beside them.
                if (!resolved.isEmpty() && !resolved.endsWith(QLatin1Char('/')))
                    resolved += QLatin1Char('/');
                // Example: with /data holding only "cfg", "/data/Cfg/DESIGN.INI" resolves to
                // "/data/cfg/DESIGN.INI".
                return resolved + parts.mid(i).join(QLatin1Char('/'));
            }
            match = *found;
        }
        // The separator is added only when `resolved` does not already end in one, so the root "/"
        // is not doubled.
        if (!resolved.isEmpty() && !resolved.endsWith(QLatin1Char('/')))
            resolved += QLatin1Char('/');
        resolved += match;
    }
    return resolved;
}
