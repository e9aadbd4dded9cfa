/*
 * Connects tests to the PostgreSQL fixture through the QPSQL driver and runs SQL on it. Server
 * errors are logged with qWarning and reported as a false result or a marker string rather than as
 * a test failure.
 */
#include "KeldTestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

QSqlDatabase OpenTestDatabase(const QString& name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(qEnvironmentVariable("KEP_TEST_PGHOST"));
    // An unset or non-numeric KEP_TEST_PGPORT gives toInt() 0.
    db.setPort(qEnvironmentVariable("KEP_TEST_PGPORT").toInt());
    db.setDatabaseName(qEnvironmentVariable("KEP_TEST_PGDATABASE"));
    db.setUserName(qEnvironmentVariable("KEP_TEST_PGUSER"));
    db.open();
    return db;
}

bool RunSql(QSqlDatabase db, const QString& sql) {
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    qWarning("%s failed: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

QString SqlValue(QSqlDatabase db, const QString& sql) {
    QSqlQuery query(db);
    // next() moves onto the first row. A successful query with zero rows also lands here and
    // returns "<error>", with an empty error text.
    if (!query.exec(sql) || !query.next()) {
        qWarning("%s failed: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return QStringLiteral("<error>");
    }
    return query.isNull(0) ? QStringLiteral("<null>") : query.value(0).toString();
}
