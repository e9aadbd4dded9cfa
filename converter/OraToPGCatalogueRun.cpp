/*
 * Reads an Oracle schema's dictionary over a connection opened only for this run and feeds each
 * package body, then each stand-alone function and procedure, to the converter one object at a
 * time. run sets the schema, checks the driver, switches the converter into recording routines,
 * opens a uniquely named connection and hands it to walkObjects. walkObjects lists names with
 * objectNames, pulls each object's source in line order with sourceLines, passes it to the
 * converter and advances the gauge. An EKeldError or std::exception thrown on the way ends the
 * whole walk, is shown with the current package name and makes run return false.
 */
#include "OraToPGCatalogueRun.h"

#include "OraToPostGre.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

namespace {

// Raises the query's error as an exception, so that the run ends with the reason shown.
void check(bool ok, const QSqlQuery& query) {
    if (!ok)
        throw EOraToPGError(query.lastError().text());
}

// A line of user_source carries its own line end.
QString withoutLineEnd(QString line) {
    // Loops because one line may end in several line-end characters: "begin\r\n" loses both and
    // becomes "begin".
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

} // namespace

// Runs `sql` exactly as given and collects the first column of every row as text. A statement that
// matches nothing gives an empty list; one that fails throws through check.
QStringList OraToPGCatalogueRun::objectNames(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    // Rows are read once, front to back, so the query need not keep rows it has passed.
    query.setForwardOnly(true);
    check(query.exec(sql), query);
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QStringList OraToPGCatalogueRun::sourceLines(QSqlDatabase& db, const QString& condition,
                                             const QString& name) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The object's name is bound, never written into the statement's text.
    check(query.prepare(QStringLiteral("select TEXT from user_source where ") + condition +
                        " AND upper(name) = :name ORDER BY LINE"),
          query);
    query.bindValue(QStringLiteral(":name"), name);
    check(query.exec(), query);
    QStringList lines;
    while (query.next())
        lines.append(withoutLineEnd(query.value(0).toString()));
    return lines;
}

// Counts before reporting, so the first object shows 1 of `maximum` and the last shows `maximum`
// of `maximum`. processEvents lets pending events run between objects.
void OraToPGCatalogueRun::advanceGauge(int& position, int maximum) {
    ++position;
    if (m_converter.aGauge)
        m_converter.aGauge(1, maximum, position);
    QCoreApplication::processEvents();
}

void OraToPGCatalogueRun::walkObjects(QSqlDatabase& db) {
    // Reported ahead of the object's name, two carriage returns apart.
    const QString failedObject = QStringLiteral("Eroare conversie in XML la packetul") + "\r\r";

    const QStringList packages = objectNames(
        db, QStringLiteral("select object_name from user_objects where upper(object_type) "
                           "='PACKAGE BODY' AND object_name not like '%xxLIST%' ORDER BY "
                           "OBJECT_NAME"));
    int position = 0;
    // Shows 0 of the package count before the first package is handled.
    if (m_converter.aGauge)
        m_converter.aGauge(1, int(packages.size()), position);
    for (const QString& name : packages) {
        advanceGauge(position, int(packages.size()));
        // The name is set before anything can throw, since run shows PackageName() as the place of
        // an escaped error.
        m_converter.SetPackageName(name);
        m_converter.EmptyGlobals();
        // The specification and the body are read separately and handed over as two lists.
        QStringList block = sourceLines(db, QStringLiteral("TYPE = 'PACKAGE'"), name);
        QStringList body = sourceLines(db, QStringLiteral("TYPE = 'PACKAGE BODY'"), name);
        // A package that fails to convert is reported and the loop goes on with the next one.
        if (!m_converter.OraPackageToPGFunctions(name, m_converter.SkemaOraMartor, std::move(block),
                                                 std::move(body)))
            m_converter.ShowMessage(failedObject + name);
        // Gives the parsing service time to let go of its files.
        QThread::msleep(100);
    }

    const QStringList routines = objectNames(
        db, QStringLiteral("select object_name from user_objects where upper(object_type) "
                           "='FUNCTION' OR upper(object_type) ='PROCEDURE' ORDER BY "
                           "OBJECT_NAME"));
    // Restarts the gauge, so the routines get their own count from 0.
    position = 0;
    if (m_converter.aGauge)
        m_converter.aGauge(1, int(routines.size()), position);
    for (const QString& name : routines) {
        advanceGauge(position, int(routines.size()));
        // Stand-alone routines belong to no package, so an error escaping here is shown with an
        // empty prefix.
        m_converter.SetPackageName(QString());
        const QStringList lines =
            sourceLines(db, QStringLiteral("(TYPE = 'FUNCTION' OR TYPE = 'PROCEDURE')"), name);
        // XmlToPostgres runs only after the source has been read into XML successfully.
        if (m_converter.OracleToXmlByClipBoard(lines, false))
            m_converter.XmlToPostgres();
        else
            m_converter.ShowMessage(failedObject + name);
    }
}

OraToPGCatalogueRun::OraToPGCatalogueRun(TOracleToPostGre& converter)
    : m_converter(converter) {}

bool OraToPGCatalogueRun::run(const QString& schema, const QString& password) {
    m_converter.SkemaOraMartor = schema;
    const QString& driver = m_converter.OracleDriver;
    // Checked before recording is switched on, so a missing driver returns false and leaves the
    // converter's state untouched.
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        m_converter.ShowMessage(QStringLiteral("The database driver %1 is not installed; the "
                                               "function catalogue cannot be read from Oracle.")
                                    .arg(driver));
        return false;
    }
    m_converter.SetRecordsRoutines(true);
    // The UUID suffix makes the name unique, so this connection never replaces one registered
    // under another name.
    const QString connectionName =
        QStringLiteral("KEP_OraToPG_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    {
        // Scoped so db is destroyed before removeDatabase; Qt expects no QSqlDatabase of a
        // connection to be alive when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        db.setDatabaseName(m_converter.DataBaseOra);
        db.setUserName(schema);
        db.setPassword(password);
        try {
            // A failed open goes through the same catch as a failing walk, so its reason is shown
            // the same way.
            if (!db.open())
                throw EOraToPGError(db.lastError().text());
            walkObjects(db);
        } catch (const EKeldError& error) {
            ok = false;
            // Line ends in the message become double carriage returns, the form the other messages
            // here use.
            m_converter.ShowMessage(
                m_converter.PackageName() + "\r\r" +
                QString(error.message()).replace(QStringLiteral("\n"), QStringLiteral("\r\r")));
        } catch (const std::exception& error) {
            ok = false;
            m_converter.ShowMessage(m_converter.PackageName() + "\r\r" +
                                    QString::fromLocal8Bit(error.what())
                                        .replace(QStringLiteral("\n"), QStringLiteral("\r\r")));
        }
        // Reached whether or not the walk threw one of the two caught exception types.
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    // Recording stops on both outcomes, after the connection is gone.
    m_converter.SetRecordsRoutines(false);
    return ok;
}
