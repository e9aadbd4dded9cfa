#pragma once

#include "OraToPGHelpers.h"
#include "OraToPGValueKinds.h"

#include <QString>
#include <pugixml.hpp>

class OraToPGCallTranslator;
class OraToPGPackageVariables;
class OraToPGQueryTranslator;
class OraToPGTypeTranslator;
class OraToPGWalkState;

// Expression translation: one expression element of the parse tree, dispatched on its
// "expr_type", in both renderings. Built-in functions and catalogue columns get their PostgreSQL
// names, package variables are read from their session settings, names of catalogued routines
// become calls, sequences and row-number tests are rewritten; function calls go to
// OraToPGCallTranslator and sub-queries to OraToPGQueryTranslator. Spacing is part of the result:
// statements assemble lines from it.
//
// Where Oracle and PostgreSQL compute differently, the kind of value of the operands
// (OraToPGValueKinds) decides the translation: a date plus or minus a number of days, a date
// minus a date, and the text of a number or a date in a concatenation. Oracle's empty text is
// NULL: the literal '' is NULL, a NULL operand of a concatenation counts as an empty text, and a
// concatenation that comes out empty is NULL.
class OraToPGExpressionTranslator {
public:
    OraToPGExpressionTranslator(OraToPGCallTranslator& calls, OraToPGQueryTranslator& queries,
                                OraToPGTypeTranslator& types, OraToPGPackageVariables& variables,
                                OraToPGWalkState& state);

    // Both renderings of the expression element `node`; a kind without a translation gives an
    // empty result. `isUpdateSet` is true only for the assignments of an UPDATE's SET list, where
    // a qualified column loses its qualifier.
    TStringResult TranslateExpression(const pugi::xml_node& node, bool isUpdateSet);
    // A condition (of IF, WHERE, WHEN): TranslateExpression outside an UPDATE's SET list.
    TStringResult TranslateCondition(const pugi::xml_node& node);
    // A literal; one holding a DDL fragment for dynamic SQL gets PostgreSQL's type names.
    TStringResult GetInfoConstantaSimpla(const pugi::xml_node& node);
    // An operand of a concatenation whose kind of value is unknown, as text, by its name: dates
    // (DATA) formatted, codes and numbers (COD, RECID, NR, ZILE) cast.
    static QString ConcatOperandText(const QString& text);
    // The kind of value of the expression element `node`.
    OraToPGTypeNames::TValueKind valueKind(const pugi::xml_node& node) const {
        return m_kinds.kindOf(node);
    }

private:
    // A name: a column, a package variable (read from its setting), a catalogued routine called
    // without arguments, LEVEL of a hierarchical query, a sequence's NEXTVAL, a method of a
    // collection (x.COUNT).
    TStringResult translateObjectName(const pugi::xml_node& node, bool isUpdateSet);
    TStringResult translateComparison(const pugi::xml_node& node);
    // Every two-operand form; `defaultOp` replaces the element's "operator" when given.
    TStringResult translateBinary(const pugi::xml_node& node, const QString& defaultOp,
                                  bool isUpdateSet);
    TStringResult translatePower(const pugi::xml_node& node);
    TStringResult translateLogical(const pugi::xml_node& node);
    // "+" and "-" with a date on either side through the support functions kep_date_plus and
    // kep_date_minus; any other arithmetic through translateBinary.
    TStringResult translateArithmetic(const pugi::xml_node& node);
    // a || b: each operand as text, NULL as an empty text, and the whole NULL when it comes out
    // empty (the outermost of a chain only).
    TStringResult translateConcatenation(const pugi::xml_node& node);
    // The PostgreSQL text `pg` of the operand `node` of a concatenation as a text that is never
    // NULL; `isLeft` for the first operand.
    QString concatenationOperand(const pugi::xml_node& node, const QString& pg, bool isLeft) const;
    // The signs and PRIOR; PRIOR inside the CONNECT BY of a recursive rendering reads a column
    // of the recursive query.
    TStringResult translateUnary(const pugi::xml_node& node, const QString& kind);
    TStringResult translateNullTest(const pugi::xml_node& node);
    TStringResult translateLike(const pugi::xml_node& node);
    TStringResult translateList(const pugi::xml_node& node);
    TStringResult translateBetween(const pugi::xml_node& node);
    TStringResult translateParenthesis(const pugi::xml_node& node, bool isUpdateSet);
    TStringResult translateCase(const pugi::xml_node& node);
    // EXISTS and sub-queries: the query element `query` through the query translation.
    TStringResult translateQuery(const pugi::xml_node& query, const QString& prefix);

    OraToPGCallTranslator& m_calls;
    OraToPGQueryTranslator& m_queries;
    OraToPGTypeTranslator& m_types;
    OraToPGPackageVariables& m_variables;
    OraToPGWalkState& m_state;
    OraToPGValueKinds m_kinds{m_state, m_variables};
};
