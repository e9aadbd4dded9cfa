// The catalogue run: every package and stand-alone routine of an Oracle schema walked once so
// that the routines met are recorded in the function catalogue.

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
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

} // namespace

QStringList TOracleToPostGre::objectNames(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    check(query.exec(sql), query);
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QStringList TOracleToPostGre::sourceLines(QSqlDatabase& db, const QString& condition,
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

void TOracleToPostGre::advanceGauge(int& position, int maximum) {
    ++position;
    if (aGauge)
        aGauge(1, maximum, position);
    QCoreApplication::processEvents();
}

void TOracleToPostGre::runCatalogue(QSqlDatabase& db) {
    const QString failedObject = QStringLiteral("Eroare conversie in XML la packetul") + "\r\r";

    const QStringList packages = objectNames(
        db, QStringLiteral("select object_name from user_objects where upper(object_type) "
                           "='PACKAGE BODY' AND object_name not like '%xxLIST%' ORDER BY "
                           "OBJECT_NAME"));
    int position = 0;
    if (aGauge)
        aGauge(1, int(packages.size()), position);
    for (const QString& name : packages) {
        advanceGauge(position, int(packages.size()));
        FPackageName = name;
        EmptyGlobals();
        QStringList block = sourceLines(db, QStringLiteral("TYPE = 'PACKAGE'"), name);
        QStringList body = sourceLines(db, QStringLiteral("TYPE = 'PACKAGE BODY'"), name);
        if (!OraPackageToPGFunctions(name, SkemaOraMartor, std::move(block), std::move(body)))
            ShowMessage(failedObject + name);
        // Gives the parsing service time to let go of its files.
        QThread::msleep(100);
    }

    const QStringList routines = objectNames(
        db, QStringLiteral("select object_name from user_objects where upper(object_type) "
                           "='FUNCTION' OR upper(object_type) ='PROCEDURE' ORDER BY "
                           "OBJECT_NAME"));
    position = 0;
    if (aGauge)
        aGauge(1, int(routines.size()), position);
    for (const QString& name : routines) {
        advanceGauge(position, int(routines.size()));
        FPackageName.clear();
        const QStringList lines =
            sourceLines(db, QStringLiteral("(TYPE = 'FUNCTION' OR TYPE = 'PROCEDURE')"), name);
        if (OracleToXmlByClipBoard(lines, false))
            XmlToPostgres();
        else
            ShowMessage(failedObject + name);
    }
}

bool TOracleToPostGre::GetInfoFunctiiKEP(const QString& skemaMartor, const QString& parolaMartor) {
    SkemaOraMartor = skemaMartor;
    if (!QSqlDatabase::isDriverAvailable(OracleDriver)) {
        ShowMessage(QStringLiteral("The database driver %1 is not installed; the function "
                                   "catalogue cannot be read from Oracle.")
                        .arg(OracleDriver));
        return false;
    }
    inGetInfoFunctiiKEP = true;
    const QString connectionName =
        QStringLiteral("KEP_OraToPG_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(OracleDriver, connectionName);
        db.setDatabaseName(DataBaseOra);
        db.setUserName(skemaMartor);
        db.setPassword(parolaMartor);
        try {
            if (!db.open())
                throw EOraToPGError(db.lastError().text());
            runCatalogue(db);
        } catch (const EKeldError& error) {
            ok = false;
            ShowMessage(
                FPackageName + "\r\r" +
                QString(error.message()).replace(QStringLiteral("\n"), QStringLiteral("\r\r")));
        } catch (const std::exception& error) {
            ok = false;
            ShowMessage(FPackageName + "\r\r" +
                        QString::fromLocal8Bit(error.what())
                            .replace(QStringLiteral("\n"), QStringLiteral("\r\r")));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    inGetInfoFunctiiKEP = false;
    return ok;
}
