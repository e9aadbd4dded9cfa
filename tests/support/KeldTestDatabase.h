#pragma once

#include <QSqlDatabase>
#include <QString>

// The PostgreSQL server of the ctest fixture "postgres", as data tests reach it.

// A connection named `name` to the fixture's database (settings from KEP_TEST_PG*), opened; check
// isOpen() for the outcome.
QSqlDatabase OpenTestDatabase(const QString& name);
// Runs `sql`; false, with the server's message logged, when it fails.
bool RunSql(QSqlDatabase db, const QString& sql);
// The first column of the first row of `sql` as text; "<null>" for NULL, "<error>" (with the
// message logged) when the query fails or returns no row.
QString SqlValue(QSqlDatabase db, const QString& sql);
