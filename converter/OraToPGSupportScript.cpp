/*
 * Builds the support script as a single text out of the .sql resources in the support folder,
 * taken in name order. Each part is headed by a comment line giving its file name, and the whole
 * is wrapped between BEGIN with a transaction-level advisory lock and COMMIT. An empty folder
 * throws, and so does a part that cannot be opened, so a partial script is never returned.
 */
#include "OraToPGSupportScript.h"

#include "OraToPGHelpers.h"

#include <QDir>
#include <QFile>

namespace {

// Where the resources of converter/support/ are.
const QString kSupportFolder = QStringLiteral(":/kep_support");

// The advisory lock taken while the script runs: any key of our own, the same for every run.
constexpr const char* kSupportLock = "7234105322";

// Reads the whole part as UTF-8; a failed open throws instead of adding an empty part.
QString readPart(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EOraToPGError(
            QStringLiteral("The support script's part %1 cannot be read.").arg(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString OraToPGSupportScript() {
    // QDir::Name sorts by file name, so a part that later parts rely on must have a name that
    // sorts before theirs.
    const QStringList parts =
        QDir(kSupportFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (parts.isEmpty())
        throw EOraToPGError(QStringLiteral("The converter holds no support script."));
    QString script = QStringLiteral("-- The functions converted code calls. Run once per database "
                                    "before the converted code;\n"
                                    "-- running it again replaces them.\n"
                                    "BEGIN;\n"
                                    "SELECT pg_advisory_xact_lock(%1);\n")
                         .arg(QLatin1String(kSupportLock));
    for (const QString& part : parts) {
        script += QStringLiteral("\n-- %1\n").arg(part);
        script += readPart(QDir(kSupportFolder).filePath(part));
        // Makes a part that lacks a trailing newline end in one, so one blank line separates it
        // from the next header or from COMMIT either way.
        if (!script.endsWith(QLatin1Char('\n')))
            script += QLatin1Char('\n');
    }
    return script + QStringLiteral("\nCOMMIT;\n");
}
