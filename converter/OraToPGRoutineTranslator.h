#pragma once

#include "OraToPGCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <pugixml.hpp>

class OraToPGExceptionTranslator;
class OraToPGExpressionTranslator;
class OraToPGOutput;
class OraToPGStatementTranslator;
class OraToPGTypeTranslator;
class OraToPGWalkState;

// The kinds of methods of an object type.
enum class OraToPGMethodKind { Member, Static, Constructor };

// Functions and procedures: the PostgreSQL function made of each routine, its parameters, its
// declarations and body, the locals the translation adds, and the routine's catalogue row while
// routines are recorded.
//
// Every routine becomes a PL/pgSQL function named package + "_" + routine (the routine's name
// alone outside a package). A function returns its result through a first parameter KEP_Result
// INOUT; a routine's parameters are all INOUT as soon as one of them is an output, and a
// function without parameters, or a procedure with a single OUT parameter, gets the filler
// FakeParam INOUT numeric so that calls always pass at least two arguments. A declaration alone
// (a package header's, a forward declaration) makes no function.
//
// A routine declared in another routine's declarations (a local routine) becomes a function of
// its own named after the enclosing routine's function + "_" + its name, written after the
// outermost routine; calls inside the enclosing routine reach it through the walk state's
// scopes. It cannot see the enclosing routine's parameters and locals: when it uses one of them,
// its function is preceded by the line "--<nested routine uses outer variables>".
//
// A method of an object type is converted as a routine too, into the function type + "_" +
// method (convertMethod). A member method takes the object as the parameter "self" after the
// result (INOUT like every parameter, so that a member procedure hands the changed object back);
// a static method takes none; a constructor returns the type, and its "self" is its result,
// which it fills and returns.
class OraToPGRoutineTranslator {
public:
    // `functions` gets the PostgreSQL names of the functions made for a package (ListaFunctii).
    OraToPGRoutineTranslator(OraToPGStatementTranslator& statements,
                             OraToPGExpressionTranslator& expressions,
                             OraToPGExceptionTranslator& exceptions, OraToPGTypeTranslator& types,
                             OraToPGCatalogue& catalogue, OraToPGWalkState& state,
                             OraToPGOutput& output, QStringList& functions);

    void PerformCreateFunction(const pugi::xml_node& node);
    void PerformCreateProcedure(const pugi::xml_node& node);
    // The method of the object type `typeName` whose routine statement (a function or procedure
    // statement, as in a package body) is `node`.
    void convertMethod(const pugi::xml_node& node, const QString& typeName, OraToPGMethodKind kind);

private:
    // The object type method being converted.
    struct TMethod {
        QString TypeName;
        OraToPGMethodKind Kind = OraToPGMethodKind::Member;
    };

    void convertFunction(const pugi::xml_node& node);
    // "MEMBER ", "STATIC " or "CONSTRUCTOR " before the Oracle text of a method; empty for a
    // routine.
    QString methodPrefix() const;
    void convertProcedure(const pugi::xml_node& node);
    // What functions and procedures do alike once their parameters are read: the catalogue row,
    // the local routine's record, and for a routine with a body its function, whose parameter
    // list and what follows it up to "AS" is `pgSignature`.
    void finishRoutine(const pugi::xml_node& definition, const QString& name, const QString& kind,
                       const QList<TRoutineParameter>& parameters, int pgParams, bool hasBody,
                       const QString& pgSignature);
    // The routine's header, declarations, body and closing lines; `pgHeader` holds the PostgreSQL
    // lines before "$BODY$" of the function `pgName`. The routine is walked as the innermost
    // scope; after the outermost routine come the functions of its local routines.
    void writeRoutine(const pugi::xml_node& definition, const QString& pgName,
                      const QStringList& pgHeader);
    // Declares the locals the translation of the body added, right after "DECLARE", which is
    // written after "$BODY$" when the routine had no declarations.
    void declareAddedLocals();
    // Records a routine in the catalogue while routines are recorded, unless it is there. A
    // local routine is not recorded: it is no routine of the package.
    // Whether the output holds a function of the header `pgHeader` (its CREATE line and its
    // signature) already.
    bool writtenBefore(const QStringList& pgHeader) const;
    void catalogueRoutine(const QString& name, int pgParams, const QString& kind,
                          const QList<TRoutineParameter>& parameters);
    // The PostgreSQL function of routine `name`: package + "_" + name, or name alone outside a
    // package; for a local routine the enclosing routine's function + "_" + name.
    QString routinePGName(const QString& name) const;
    // Records a routine declared inside the routine being walked, so that calls made in that
    // routine (and in the local routine itself) reach its function.
    void registerLocalRoutine(const QString& name, const QString& pgName, int pgParams,
                              const QString& kind, const QList<TRoutineParameter>& parameters);
    // Whether the local routine `definition` reads or writes a parameter or local of a routine
    // enclosing it, which its function of its own cannot reach.
    bool usesOuterVariables(const pugi::xml_node& definition) const;
    // PL/pgSQL has no routines inside routines: a routine declared in another routine's
    // declarations becomes a function of its own, written after the outermost routine.
    // `convert` runs with the enclosing routine's state set aside and the PostgreSQL output empty.
    void convertLocalRoutine(const pugi::xml_node& node,
                             void (OraToPGRoutineTranslator::*convert)(const pugi::xml_node&));

    OraToPGStatementTranslator& m_statements;
    OraToPGExpressionTranslator& m_expressions;
    OraToPGExceptionTranslator& m_exceptions;
    OraToPGTypeTranslator& m_types;
    OraToPGCatalogue& m_catalogue;
    OraToPGWalkState& m_state;
    OraToPGOutput& m_output;
    QStringList& m_functions;
    // Set while a method is converted, not for the routines declared inside it.
    std::optional<TMethod> m_method;
    // Set while a method is converted, with the routines declared inside it: none of them is a
    // routine of the package being converted.
    bool m_inMethod = false;
};
