/*
 * Chooses the QtSql driver for the engine and turns a driver Qt cannot load into an EKeldError
 * that says how to get it. SqlDriverNameFor normalises the configured Oracle name.
 * RequireSqlDriver checks availability and throws with MissingSqlDriverMessage's text.
 */
#include "KeldSqlDrivers.h"

#include "KeldDataAccessTag.h"
#include "KeldExceptions.h"

#include <QSqlDatabase>
#include <QStringList>

QString SqlDriverNameFor(bool isPostgreSQL, const QString& oracleDriver) {
    if (isPostgreSQL)
        return PostgreSQLDriverName;
    // Trimmed and upper-cased, so " qodbc " selects QODBC; the error below still quotes the name
    // as it was configured.
    const QString chosen = oracleDriver.trimmed().toUpper();
    if (chosen.isEmpty() || chosen == OracleOciDriverName)
        return OracleOciDriverName;
    if (chosen == OracleOdbcDriverName)
        return OracleOdbcDriverName;
    // A blank follows the tag here, unlike server texts, which follow it directly.
    throw EKeldError(DataAccessProductTag +
                     QStringLiteral(" Unknown Oracle driver \"%1\": use %2 or %3.")
                         .arg(oracleDriver, OracleOciDriverName, OracleOdbcDriverName));
}

QString MissingSqlDriverMessage(const QString& driverName) {
    QString howTo;
    if (driverName == PostgreSQLDriverName)
        howTo = QStringLiteral("install Qt's PostgreSQL driver (on Debian and Ubuntu the package "
                               "libqt6sql6-psql)");
    else if (driverName == OracleOciDriverName)
        howTo = QStringLiteral("build Qt's OCI driver against the Oracle Instant Client and put "
                               "it in Qt's sqldrivers plugin folder, or choose the ODBC driver "
                               "QODBC in the configuration");
    else if (driverName == OracleOdbcDriverName)
        howTo = QStringLiteral("install Qt's ODBC driver (on Debian and Ubuntu the package "
                               "libqt6sql6-odbc) and an ODBC data source for the Oracle database");
    else
        howTo = QStringLiteral("install the Qt SQL driver plugin of that name");
    // Lists every driver this Qt can load, or "none" when it finds no driver plugin at all.
    return DataAccessProductTag +
           QStringLiteral(" The Qt SQL driver \"%1\" is not available: %2. Drivers found: %3.")
               .arg(driverName, howTo,
                    QSqlDatabase::drivers().isEmpty() ? QStringLiteral("none")
                                                      : QSqlDatabase::drivers().join(u", "));
}

void RequireSqlDriver(const QString& driverName) {
    if (!QSqlDatabase::isDriverAvailable(driverName))
        throw EKeldError(MissingSqlDriverMessage(driverName));
}
