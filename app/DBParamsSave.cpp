#include "DBParamsSave.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "KeldLockFile.h"
#include "KeldReplacementFile.h"

#include <QFileInfo>

const QString DBParamsLockFileName = QStringLiteral("KEPParams.lock");

namespace {
// How long a save waits for another instance's save of the same folder; a save takes
// milliseconds, so a lock held longer belongs to a program that hangs.
constexpr int lockWaitMs = 10000;

// What the save writes as the section's current value: the database name beside an Oracle label,
// the label itself for a PostgreSQL server.
QString chosenValue(const QStringList& lines, TDBEngine engine, const QString& label) {
    const bool postgres = engine == TDBEngine::PostgreSQL;
    if (!HasDBParamsEntry(lines, engine, label))
        throw EKeldError(
            QStringLiteral("Intrarea %1 nu mai este in sectiunea [%2] din "
                           "DBParams.ini; nu s-a salvat nimic.")
                .arg(label, postgres ? QStringLiteral("POSTGRESQL") : QStringLiteral("ORACLE")));
    if (postgres)
        return label;
    const QString value = ReadOracleEntryValue(lines, label);
    if (value.isEmpty())
        throw EKeldError(
            QStringLiteral("Intrarea %1 din sectiunea [ORACLE] nu are numele bazei de date.")
                .arg(label));
    return value;
}
} // namespace

KeldTextLines SaveDBParamsChoice(const QString& dbParamsPath, const QString& webServerPath,
                                 TDBEngine engine, const QString& label) {
    // Beside the file that gets replaced: the program folder, unless "DBParams.ini" is a link to
    // a file elsewhere, which the instances of every folder linking to it then share.
    KeldLockFile lock(QFileInfo(KeldReplacementFile::targetOf(dbParamsPath)).absolutePath() +
                      QLatin1Char('/') + DBParamsLockFileName);
    if (!lock.tryLock(lockWaitMs))
        throw EFCreateError(dbParamsPath, lock.errorString());
    // Under the lock no other save is at work: temporary files beside the two are leftovers.
    RemoveStaleReplacements(dbParamsPath);
    RemoveStaleReplacements(webServerPath);

    KeldTextLines dbParams = KeldTextLines::load(dbParamsPath);
    const QString value = chosenValue(dbParams.lines(), engine, label);
    dbParams.lines() = RewriteDBParamsLines(dbParams.lines(), engine, value);
    const QByteArray dbParamsBytes = dbParams.toBytes(dbParamsPath);

    KeldTextLines webServer;
    try {
        webServer = KeldTextLines::load(webServerPath);
    } catch (const EKeldError&) {
        // Without the web server's file the parameter file is still saved; its error follows.
        WriteFileAtomically(dbParamsPath, dbParamsBytes);
        throw;
    }
    webServer.lines() = RewriteWebServerLines(webServer.lines(), engine);
    WriteFilesAtomically(
        {{dbParamsPath, dbParamsBytes}, {webServerPath, webServer.toBytes(webServerPath)}});
    return dbParams;
}
