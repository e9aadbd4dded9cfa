/*
 * Finds the folder that setting files are read from, and resolves bare file names into it.
 * ProgramFolder() tries four sources in turn: the in-process override, then KEP_PROGRAM_DIR, then
 * the kernel's link to the executable when no application object exists yet, then the
 * application's directory. Each answer ends in '/'. SetProgramFolder() fills the override that
 * ProgramFolder() reads first, and ResolveProgramFile() builds on ProgramFolder().
 */
#include "KeldProgramFolder.h"

#include "KeldFileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& folderOverride() {
    // Empty means no override is set, which is also what SetProgramFolder("") restores.
    static QString folder;
    return folder;
}

QString withTrailingSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString ProgramFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString fromEnvironment = qEnvironmentVariable("KEP_PROGRAM_DIR");
    if (!fromEnvironment.isEmpty())
        return withTrailingSlash(QDir(fromEnvironment).absolutePath());
    if (QCoreApplication::instance() == nullptr) {
        // The units are initialised before the application object exists, when the toolkit cannot
        // tell the executable's folder yet; the kernel's link to the running executable can.
        const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        if (!self.isEmpty())
            return withTrailingSlash(QFileInfo(self).absolutePath());
    }
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder) {
    folderOverride() =
        folder.isEmpty() ? QString() : withTrailingSlash(QDir(folder).absolutePath());
}

QString ResolveProgramFile(const QString& fileName) {
    QString name = fileName;
    // "conf\DESIGN.INI" becomes "conf/DESIGN.INI" and is kept as a path; "DESIGN.INI" becomes
    // ProgramFolder() + "DESIGN.INI".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!name.contains(QLatin1Char('/')))
        name = ProgramFolder() + name;
    return ResolveExistingFileIgnoringCase(name);
}
