#pragma once

#include "KeldMemTable.h"
#include "OraToPGHelpers.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class OraToPGCatalogue;
class OraToPGWalkState;

// A package variable named in the walk ("V" or "PKG.V"): its Oracle type and its package.
struct TGlobalMatch {
    bool Found = false;
    QString TipData;
    QString Package;
};

// A package variable of the package being converted, as its first pass records it.
struct TPackageVariable {
    QString Nume;         // upper case
    QString NumeOriginal; // as written
    QString TipData;      // the Oracle type as written, NUMBER(10) say
    QString ValIni;       // the initial value in Oracle, empty when none
    QString ValIniPG;     // the same translated
};

// The package variables: the globals table of the package being converted ("Nume",
// "NumeOriginal", "TipData", "ValIni", "ValIniPG", index "Nume" current), the look-up of a
// variable named in the walk (of this package, or of another one through the catalogue's copy by
// variable), and how converted code reads a variable.
//
// A package variable lives in the session setting package + "." + variable, which is text: a
// read casts it to the variable's type and falls back to the declared initial value while the
// setting has never been made in the session; an empty setting (the variable set to NULL) reads
// as NULL.
class OraToPGPackageVariables {
public:
    // Defines the globals table. The catalogue and the walk state are the converter's: the
    // package being converted and the pass over it are read when a variable is looked up or read.
    OraToPGPackageVariables(OraToPGCatalogue& catalogue, const OraToPGWalkState& state);
    ~OraToPGPackageVariables();
    OraToPGPackageVariables(const OraToPGPackageVariables&) = delete;
    OraToPGPackageVariables& operator=(const OraToPGPackageVariables&) = delete;

    // Defines the globals table again, empty.
    void create();
    TKeldMemTable& table() { return *m_table; }
    void clear();
    // Records the package variable `name` of Oracle type `type` with its initial value.
    void record(const QString& name, const QString& type, const TStringResult& initial);
    // The variables recorded, in the order of the index.
    QList<TPackageVariable> all();

    // The package variable named `name` ("V", "PKG.V"): a bare name is a variable of the package
    // being converted; a qualified one of that package when it holds it, else of another package
    // whose accessors the catalogue knows.
    TGlobalMatch FindGlobalVariable(const QString& name);
    // The read of the variable `variable` of `package` (Oracle type `type`), as its getter reads
    // it. A variable of the package being converted is read inline: its initial value while the
    // setting has never been made in the session, else the setting cast to the variable's type,
    // NULL when empty. While a package-level initial value is translated, an earlier variable of
    // the package stands for its own initial value instead. A variable of another package is read
    // through the getter the catalogue knows for it, which knows its initial value (the setting
    // alone when the catalogue knows no getter).
    QString read(const QString& package, const QString& variable, const QString& type);
    // The session setting of the variable cast to its type, NULL when never made or empty.
    QString settingRead(const QString& package, const QString& variable, const QString& type);

    // The Oracle type of the package variable `type` is anchored to ("V%TYPE", "PKG.V%TYPE"), the
    // variable's own anchor followed; nothing when `type` is no anchor on a package variable.
    // PL/pgSQL has no package variables to anchor to.
    std::optional<QString> anchoredType(const QString& type);
    // The Oracle type the type `type` of a package variable stands for: a subtype's base, the
    // type of the package variable it is anchored to; `type` itself for any other type.
    QString baseType(const QString& type);
    // The PostgreSQL type of a variable of the Oracle type `type`: the type a package declares
    // (a record's composite type, a collection's array, a subtype's base) when `type` names one,
    // the type of the package variable it is anchored to, else PGTypeOf.
    QString pgType(const QString& type);
    // The cast that turns a session setting, which is text, into the PostgreSQL type of the Oracle
    // type `type`: "::numeric", "::date", "::timestamp", "::timestamptz" or "::boolean", the
    // composite or array type of a record or collection type a package declares; empty for text
    // and the types kept as text.
    QString settingCast(const QString& type);
    // The initial value `initial` (PostgreSQL text) of a variable of Oracle type `type` as an
    // operand of that type beside a read of the setting: a quoted literal, and a number literal of
    // a numeric variable, as they are; any other value cast; NULL cast when empty.
    QString typedInitialValue(const QString& initial, const QString& type);

private:
    OraToPGCatalogue& m_catalogue;
    const OraToPGWalkState& m_state;
    std::unique_ptr<TKeldMemTable> m_table;
};
