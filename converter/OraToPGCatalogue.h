#pragma once

#include "KeldMemTable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

// A parameter of a routine as Oracle declares it: its name as written, its mode ("IN", "OUT" or
// "IN OUT"), its Oracle type as written and whether it has a default value.
struct TRoutineParameter {
    QString Name;
    QString Mode;
    QString Type;
    bool HasDefault = false;

    bool isOutput() const { return Mode.contains(u"OUT"); }
    bool operator==(const TRoutineParameter&) const = default;
};

// A catalogued routine called as a name ("F", "PKG.F", "KELDADMIN.PKG.F"): its PostgreSQL
// name, number of PostgreSQL parameters and kind ("FUNCTION" or "PROCEDURE").
struct TCatalogueMatch {
    bool Found = false;
    QString PGName;
    int PGParams = 0;
    QString TipObiect;
    // A routine declared inside one of the routines being walked (OraToPGWalkState's scopes).
    bool Local = false;
    // The Oracle parameters, when the catalogue knows them (a row of an older catalogue file does
    // not): calls then pass arguments by name where Oracle does and leave out those with a
    // default, and a procedure's OUT arguments are assigned back.
    bool ParametersKnown = false;
    QList<TRoutineParameter> Parameters;
};

// The function catalogue: the routines of the reference Oracle schema and the accessors generated
// for package variables, so that calls can be rewritten with the PostgreSQL function's name and
// number of arguments. Two tables of the same eleven fields ("NumeSkema", "NumePacket",
// "NumeFunctie", "NumeOriginal", "OraParams", "PGParams", "TipObiect", "ExistaInOracle",
// "NumeVarGlobala", "TipData", "Parametri"), each with an index "Unic": the catalogue itself (the
// converter's FFunctii) on schema, package and routine, and its copy by package variable on
// schema, package and variable, which only a catalogue file fills. Schemas, packages and routines
// are kept in upper case. An overloaded routine has a row per overload, told apart by
// "Parametri": its Oracle parameters, each "name|mode|type|D" ("D" for a default, else empty),
// joined by ";" (empty for a routine without parameters). A file written before that field
// existed loads with it empty, and its routines are called as before, by their number of
// parameters alone.
class OraToPGCatalogue {
public:
    // The most parameters a routine can have: PostgreSQL functions take at most 100 arguments.
    // Calls of a catalogued routine are completed to its number of PostgreSQL parameters.
    static constexpr int MaxRoutineParams = 100;

    // Defines both tables empty. `functii` (the catalogue) and `schema` (the reference schema,
    // first key of every look-up) are the converter's and are read when used.
    OraToPGCatalogue(TKeldMemTable& functii, const QString& schema);
    ~OraToPGCatalogue();
    OraToPGCatalogue(const OraToPGCatalogue&) = delete;
    OraToPGCatalogue& operator=(const OraToPGCatalogue&) = delete;

    // Defines both tables again, empty, with their indexes current.
    void create();
    // Loads both tables from `fileName`. Throws what TKeldMemTable::LoadFromFile throws for a
    // damaged file, and EOraToPGError for a file without the catalogue's fields or with a row
    // whose "PGParams" is outside 0 to MaxRoutineParams (the row named); the tables are unchanged
    // then.
    void load(const QString& fileName);
    // Saves the catalogue (format chosen by the extension); throws EFCreateError.
    void save(const QString& fileName);

    // The copy indexed by package variable.
    TKeldMemTable& byVariable() { return *m_byVariable; }

    // Whether the catalogue holds (schema, package, routine), compared as given; when it does,
    // the catalogue stands on that row.
    bool contains(const QString& schema, const QString& package, const QString& routine);
    // The same in the reference schema, the package and the routine compared in upper case.
    bool containsRoutine(const QString& package, const QString& routine);
    // Whether the routine `routine` of `package` was found in the Oracle source ("ExistaInOracle"
    // not 0); `found` tells whether the catalogue holds it at all.
    bool existsInOracle(const QString& package, const QString& routine, bool& found);

    // Appends the row of a routine found in the Oracle source, with its Oracle parameters.
    void appendRoutine(const QString& package, const QString& routine, int pgParams,
                       const QString& kind, const QList<TRoutineParameter>& parameters);
    // Whether the catalogue holds the overload of `routine` of `package` with the parameters
    // `parameters` (names, modes and types compared ignoring case).
    bool containsOverload(const QString& package, const QString& routine,
                          const QList<TRoutineParameter>& parameters);
    // Appends the row of an accessor generated for the package variable `variable` of Oracle type
    // `type`: a function of `params` parameters.
    void appendAccessor(const QString& package, const QString& accessor, int params,
                        const QString& variable, const QString& type);

    // The routine called as `name` ("F", "PKG.F", "KELDADMIN.PKG.F") from the package `package`
    // (empty outside packages): a name without a package is a routine of `package`, else a
    // stand-alone routine; "KELDADMIN" is the administration schema. The PostgreSQL name keeps
    // the call's spelling, joining package and routine by "_".
    TCatalogueMatch find(const QString& name, const QString& package);
    // Every overload of the routine `find` finds, in the order they were catalogued; empty when
    // it finds none.
    QList<TCatalogueMatch> overloads(const QString& name, const QString& package);

    // The text of "Parametri" for `parameters`, and the parameters read back from it.
    static QString parametersText(const QList<TRoutineParameter>& parameters);
    static QList<TRoutineParameter> parametersOf(const QString& text);

    // Whether the copy by variable holds the accessor of `variable` of `package` (both upper
    // case) in the reference schema; when it does, that copy stands on its row.
    bool containsVariable(const QString& package, const QString& variable);
    // The getter the copy by variable knows for `variable` of `package` (both upper case): the
    // routine, as catalogued, of two PostgreSQL parameters named after the variable, else
    // "GET" + variable; empty when there is none.
    QString getterOf(const QString& package, const QString& variable);

private:
    static void defineFields(TKeldMemTable& table);
    // Where `find` looks `name` up: the key (schema, package, routine) and the PostgreSQL name;
    // false when the name has no shape the catalogue knows.
    bool lookUp(const QString& name, const QString& package, QStringList& key, QString& pgName);
    // The routine of the current row, called as `pgName`.
    TCatalogueMatch currentMatch(const QString& pgName);
    // Whether the current row of the catalogue has the key `key` (schema, package, routine).
    bool sameKey(const QVariantList& key);
    // Appends the rows of `from`, a table of the ten fields the first catalogue files have, to
    // `to`.
    static void copyRows(TKeldMemTable& from, TKeldMemTable& to);
    // Appends a row with the fields every row has, left in insert state for the caller to
    // complete and post.
    void appendRow(const QString& package, const QString& routine, int oraParams, int pgParams,
                   const QString& kind, bool existsInOracle);

    // Whether the catalogue may hold a routine named `routine` (upper case): false only when no
    // row has that name, which most look-ups (calls of built-in functions) are, so that they cost
    // a hash look-up instead of an index search.
    bool mayHoldRoutine(const QString& routine);
    // The rows of the routine `key` (schema, package, routine), in catalogue order, as matches
    // without a PostgreSQL name; empty when there is none. Calls repeat: the rows read are kept
    // until the catalogue changes.
    QList<TCatalogueMatch> rowsOf(const QStringList& key);
    // Whether what was read from the rows still holds, read again when the number of rows has
    // changed; false while a row is being edited, when nothing read is used.
    bool readRowsCurrent();
    // Forgets what was read from the rows, so that the next look-up reads them again.
    void forgetReadRows() { m_routineNamesRows = -1; }

    TKeldMemTable& m_functii;
    const QString& m_schema;
    std::unique_ptr<TKeldMemTable> m_byVariable;
    // The names of the catalogue's routines, read when it had m_routineNamesRows rows (-1: not
    // read). Rows are appended through appendRow, which keeps the names; a count that differs
    // (rows appended or deleted by the table's owner) has them read again.
    QSet<QString> m_routineNames;
    qsizetype m_routineNamesRows = -1;
    // rowsOf's answers by key (its parts joined by a line break).
    QHash<QString, QList<TCatalogueMatch>> m_rowsByKey;
};
