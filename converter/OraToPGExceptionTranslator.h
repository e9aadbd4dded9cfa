#pragma once

#include "OraToPGHelpers.h"
#include "OraToPGUserExceptions.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <pugixml.hpp>

class OraToPGExpressionTranslator;
class OraToPGOutput;
class OraToPGStatementTranslator;
class OraToPGWalkState;

// Exceptions and dynamic SQL: RAISE, the exception handlers of routines and blocks, user-declared
// exceptions (with the SQLSTATEs of OraToPGUserExceptions), RAISE_APPLICATION_ERROR and EXECUTE
// IMMEDIATE with its bind arguments.
//
// Oracle's predefined exceptions are caught and raised as the PostgreSQL conditions that stand
// for them. RAISE e_x of a user exception raises its code with the name as message, so that an
// unhandled one stays recognisable, and WHEN e_x catches that code alone. RAISE_APPLICATION_ERROR
// raises PostgreSQL's raise_exception with Oracle's error number in the detail. SQLCODE and
// SQLERRM in a handler give Oracle's number and message of the error caught, computed by the
// support functions kep_sqlcode and kep_sqlerrm from its SQLSTATE, message and detail: a handler
// reading them takes the detail first (GET STACKED DIAGNOSTICS) in a block of its own around its
// statements. EXECUTE IMMEDIATE numbers the placeholders of its text $1, $2, ... as PostgreSQL
// binds them.
//
// Elements read here beyond the statements' own:
// - "raise_statement"/"exception_name"/"full_name": the exception a RAISE names; a bare RAISE
//   has an empty "raise_statement".
// - "execute_immediate_statement"/"using_clause": the bind arguments of EXECUTE IMMEDIATE, one
//   "using_element" each, holding the argument as "expression" and, for a mode written in the
//   text, its "mode" ("IN", "OUT" or "IN OUT") as for a routine's parameter.
class OraToPGExceptionTranslator {
public:
    OraToPGExceptionTranslator(OraToPGStatementTranslator& statements,
                               OraToPGExpressionTranslator& expressions, OraToPGWalkState& state,
                               OraToPGOutput& output);

    // Records the user exception `name` declared where the walk stands (the package when no
    // routine is walked).
    void declareUserException(const QString& name);
    // Forgets the user exceptions of the package converted before.
    void EmptyUserExceptions() { m_userExceptions.clear(); }

    // The exception handlers of an "exception_clause", each with its exception names joined by
    // OR; nothing when the clause has no handler.
    void writeExceptionHandlers(const pugi::xml_node& clause);
    // SQLCODE or SQLERRM named `name`, read in an exception handler when `inHandler`: their
    // PostgreSQL value; nothing for any other name. Outside a handler they tell of no error.
    static std::optional<QString> errorFunction(const QString& name, bool inHandler);
    // Writes RAISE_APPLICATION_ERROR called as a statement by `expression`; false for any other
    // expression.
    bool writeRaiseApplicationError(const pugi::xml_node& expression);

    // The PostgreSQL text of the dynamic statement `text` (the translation of `expression`)
    // whose arguments are bound by position: a literal's placeholders numbered $1, $2, ... here
    // (`placeholders` gets how many), a text built at run time numbered when it runs by
    // kep_numbered_placeholders (`placeholders` is -1 then).
    static QString numberedStatement(const pugi::xml_node& expression, const QString& text,
                                     int& placeholders);

    void PerformRaise(const pugi::xml_node& node);
    void PerformExecuteImmediateStmt(const pugi::xml_node& node);

private:
    // The SQLSTATE of the user exception called `name` where the walk stands; empty when none.
    QString userExceptionCode(const QString& name) const;
    // The PostgreSQL conditions a handler of the Oracle exception `name` catches.
    QStringList handlerConditions(const QString& name) const;

    OraToPGStatementTranslator& m_statements;
    OraToPGExpressionTranslator& m_expressions;
    OraToPGWalkState& m_state;
    OraToPGOutput& m_output;
    OraToPGUserExceptions m_userExceptions;
};
