#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;
class TOracleToPostGre;

// The catalogue run: every package and stand-alone routine of an Oracle schema, read from its
// dictionary (user_objects, user_source) over a connection of its own, walked once by the
// converter while it records the routines it meets, so that the catalogue knows them all. Object
// names are bound to the dictionary queries. A package or routine that does not parse is reported
// and skipped; the parsing service is given time to let go of its files between packages.
class OraToPGCatalogueRun {
public:
    explicit OraToPGCatalogueRun(TOracleToPostGre& converter);

    // Runs over the schema `schema` (the user of the connection, with `password`), through the
    // converter's driver and database. False, with the reason shown, when the driver is missing,
    // the connection or a query fails, or a walk raises an error.
    bool run(const QString& schema, const QString& password);

private:
    // The packages, then the stand-alone routines, each walked in turn.
    void walkObjects(QSqlDatabase& db);
    QStringList objectNames(QSqlDatabase& db, const QString& sql);
    // The lines of the source of the object `name` of the kinds `condition` selects.
    QStringList sourceLines(QSqlDatabase& db, const QString& condition, const QString& name);
    void advanceGauge(int& position, int maximum);

    TOracleToPostGre& m_converter;
};
