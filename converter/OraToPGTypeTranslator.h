#pragma once

#include "OraToPGCatalogue.h"
#include "OraToPGCollectionMethods.h"
#include "OraToPGHelpers.h"
#include "OraToPGRoutineTranslator.h"
#include "OraToPGWalkState.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <pugixml.hpp>

class OraToPGExpressionTranslator;
class OraToPGOutput;
class OraToPGPackageVariables;

// User-defined types: object types and schema collection types (CREATE TYPE), their bodies, the
// types PL/SQL declares in declaration sections (TYPE x IS TABLE OF, VARRAY, RECORD), and the
// expressions that build or read their values.
//
//   - An object type becomes a composite type of its attributes; its methods are remembered, so
//     that calls of its constructors and static methods reach their functions.
//   - A nested table or varray type becomes a domain over the array of its element type (a
//     varray's domain checks its size limit).
//   - Every method of a type body becomes a function named type + "_" + method, converted as a
//     routine is (OraToPGRoutineTranslator::convertMethod).
//   - A collection type declared in PL/SQL is no PostgreSQL object: its variables and parameters
//     become arrays of its element type. A record type becomes a composite type created before
//     the routine declaring it (or, declared in a package, before the package's functions),
//     named after that routine's function (or the package) + "_" + its name.
//   - A subtype is no PostgreSQL object either: its variables and parameters take the type of its
//     base. A base anchored to a package variable (V%TYPE) takes that variable's type, as every
//     anchor on a package variable does: PL/pgSQL has no package variables to anchor to.
//   - Calls of a type's name build its values: ROW(...)::type for an object type without a
//     constructor of its own taking as many arguments, ARRAY[...] for a collection; x(i) of a
//     collection variable reads x[i], and its methods are translated by
//     OraToPGCollectionMethods, written with or without parentheses.
//
// A part that has none is marked: a type UNDER another one, a table indexed by text, a table of
// a column's %TYPE, a record field's default or column's %TYPE, a subtype's range and NOT NULL.
class OraToPGTypeTranslator {
public:
    using TDeclaredType = OraToPGWalkState::TDeclaredType;

    OraToPGTypeTranslator(OraToPGRoutineTranslator& routines,
                          OraToPGExpressionTranslator& expressions,
                          OraToPGPackageVariables& variables, OraToPGWalkState& state,
                          OraToPGOutput& output);

    // CREATE TYPE: an object type, a nested table or a varray.
    void PerformCreateType(const pugi::xml_node& node);
    // CREATE TYPE BODY: the functions of the type's methods.
    void PerformCreateTypeBody(const pugi::xml_node& node);
    // TYPE x IS TABLE OF y [INDEX BY z], TYPE x IS VARRAY(n) OF y and TYPE r IS RECORD (...) in
    // a declaration section.
    void PerformTableTypeDecl(const pugi::xml_node& node);
    void PerformVarrayTypeDecl(const pugi::xml_node& node);
    void PerformRecordTypeDecl(const pugi::xml_node& node);
    // SUBTYPE s IS base [RANGE a .. b] [NOT NULL]: variables and parameters of s take the type of
    // its base, a package variable's %TYPE resolved.
    void PerformSubtypeDecl(const pugi::xml_node& node);

    // The PostgreSQL type of an Oracle type text when it names a type the walk knows (declared in
    // PL/SQL or created by CREATE TYPE); nothing for any other type, which PGTypeOf maps.
    std::optional<QString> knownType(const QString& oracleType) const;
    // knownType, else the type of the package variable an anchor (V%TYPE, PKG.V%TYPE) names,
    // else PGTypeOf.
    QString pgTypeOf(const QString& oracleType) const;
    // The Oracle type `oracleType` stands for: a subtype's base, the declared type of the package
    // variable an anchor names; `oracleType` itself for any other type.
    QString oracleTypeOf(const QString& oracleType) const;

    // A variable or parameter `name` of the Oracle type `oracleType` is declared in the routine
    // being walked: its type is recorded for the expressions naming it, a collection as one.
    // Returns the value it starts with in PostgreSQL when its declaration gives none (an empty
    // array for a table indexed by a number, which PL/SQL gives an empty collection), or an empty
    // text.
    QString declareVariable(const QString& name, const QString& oracleType);

    // The call `call` (a "functionCall" element) named `name`, when it builds a value of a type
    // the walk knows (a constructor), reads an element of a collection variable or calls a
    // method of one; nothing for other calls.
    std::optional<TStringResult> translateTypeCall(const pugi::xml_node& call, const QString& name);
    // The name `name` ("x.COUNT", "x.EXTEND") when it is a method of a collection variable,
    // called without parentheses, as a statement when `statement`. A method an array cannot
    // reproduce is marked and keeps its Oracle text.
    std::optional<QString> collectionMethod(const QString& name, bool statement);
    // The field of a collection element written x(i).f, which the parse tree keeps as its text
    // `text`: (x[i]).f, or x[i].f as an assignment's target (`target`). An index other than
    // names and numbers added or subtracted, or a method of a collection, is marked and keeps its
    // text. Nothing when `text` is no field of an element of a collection variable.
    std::optional<QString> collectionElementField(const QString& text, bool target);
    // What the methods of the collection variable `variable` need to know of it; nothing when it
    // holds no collection.
    std::optional<OraToPGCollectionMethods::TCollection>
    collectionOf(const QString& variable) const;
    // The static method `name` ("T.F") of an object type, as a routine called like a catalogued
    // one.
    std::optional<TCatalogueMatch> staticMethod(const QString& name) const;

    // The statements creating the composite types of the record types declared in packages in
    // their first pass, which the package's output starts with; emptied by the call.
    QStringList takePackageTypeDefinitions();

private:
    // A method an object type declares: its name (upper case), its kind, whether it is a
    // function, and the number of parameters of its PostgreSQL function.
    struct TMethod {
        QString Name;
        OraToPGMethodKind Kind = OraToPGMethodKind::Member;
        bool IsFunction = true;
        int OraParams = 0;
        int PGParams = 0;
    };
    // A type created by CREATE TYPE.
    // A collection type created so has the PostgreSQL type of its elements, and a varray its
    // size limit.
    struct TSchemaType {
        QString Name;
        bool IsCollection = false;
        QList<TMethod> Methods;
        QString ElementType;
        bool IsVarray = false;
        QString SizeLimit;
    };

    // The PostgreSQL type of an attribute (or a record's field) of the Oracle type `oracleType`:
    // a table's %ROWTYPE is the table's composite type; a column's %TYPE is marked in `markers`.
    QString attributeType(const QString& oracleType, QStringList& markers) const;
    // The Oracle and PostgreSQL texts of an object type's attributes (or a record's fields),
    // "name type" each, a name PostgreSQL reserves quoted; a field with a default is marked in
    // `markers`.
    void readAttributes(const pugi::xml_node& list, const char* element, QStringList& ora,
                        QStringList& pg, QStringList& markers) const;
    // The method `declaration` (a "method" element) of a type's declaration, and its Oracle text;
    // nothing for a method of an unknown kind.
    std::optional<TMethod> readMethod(const pugi::xml_node& declaration, QString& ora) const;
    // The array type of the element type `elementType` and the markers of what it cannot keep.
    QString arrayOf(const QString& elementType, QStringList& markers) const;
    // Records a collection type declared in PL/SQL and writes its Oracle text (and the markers).
    void declareCollection(const QString& name, const OraToPGWalkState::TDeclaredType& type,
                           const QString& oraText, const QStringList& markers);
    // The method `method` (upper case) of the collection variable `variable` with the arguments
    // `args`: its PostgreSQL text, or `oraText` after a marker when an array cannot do it.
    QString collectionMethodText(const QString& variable, const QString& method,
                                 const QStringList& args, bool statement, const QString& oraText);
    // Writes `lines`, the PostgreSQL text of the type `name` declared between routines: in a
    // package's first pass for the package's output to start with, else where the walk stands
    // unless that first pass wrote them already.
    void writePackageLevel(const QString& name, const QStringList& lines);
    // The Oracle type of the package variable the anchor `oracleType` (V%TYPE, PKG.V%TYPE) names,
    // when no parameter or local of the routines being walked hides it.
    std::optional<QString> packageAnchor(const QString& oracleType) const;
    // The schema type named `name`, when CREATE TYPE made it in this walk.
    const TSchemaType* schemaType(const QString& name) const;

    OraToPGRoutineTranslator& m_routines;
    OraToPGExpressionTranslator& m_expressions;
    OraToPGPackageVariables& m_variables;
    OraToPGWalkState& m_state;
    OraToPGOutput& m_output;
    QHash<QString, TSchemaType> m_schemaTypes;
    QStringList m_packageTypeDefinitions;
};
