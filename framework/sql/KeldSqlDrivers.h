#pragma once

#include <QString>

// The QtSql driver of each engine. PostgreSQL is reached through "QPSQL"; Oracle through the OCI
// driver "QOCI" by default, or through "QODBC" where the site has an ODBC data source instead.

inline const QString PostgreSQLDriverName = QStringLiteral("QPSQL");
inline const QString OracleOciDriverName = QStringLiteral("QOCI");
inline const QString OracleOdbcDriverName = QStringLiteral("QODBC");

// The driver for the engine: "QPSQL" for PostgreSQL; for Oracle `oracleDriver` ("QOCI" or "QODBC",
// in any case; empty means "QOCI"). Any other Oracle driver name raises EKeldError naming it.
QString SqlDriverNameFor(bool isPostgreSQL, const QString& oracleDriver);

// The message for a driver this Qt cannot load: names the driver and says how to install it.
QString MissingSqlDriverMessage(const QString& driverName);

// Raises EKeldError with MissingSqlDriverMessage when `driverName` cannot be loaded.
void RequireSqlDriver(const QString& driverName);
