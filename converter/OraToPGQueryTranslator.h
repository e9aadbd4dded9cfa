#pragma once

#include "OraToPGHelpers.h"

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

class OraToPGExpressionTranslator;
class OraToPGHierarchy;
class OraToPGOutput;
class OraToPGPackageVariables;
class OraToPGRowLimits;
class OraToPGWalkState;
struct TOuterJoinPlan;

// Queries: SELECT with its clauses, set operations and WITH, the FROM entries with their aliases,
// and views, as statements of their own and wherever a query stands inside another construct
// (cursors, cursor loops, EXISTS, sub-queries in expressions, data changes).
//
// A query is built as two lists of lines, one per dialect; its text is every line followed by a
// carriage return and line feed. A sub-query in FROM without an alias gets A_PG, B_PG, ... (per
// routine), queries over Oracle's dictionary views read PostgreSQL's catalogue
// (OraToPGDictionaryViews), a SELECT ... INTO a package variable selects into a local stored right
// after the query, and a WHERE marking outer joins with (+) reads ANSI joins (OraToPGOuterJoins).
// Row-number bounds are OraToPGRowLimits', the hierarchy (START WITH / CONNECT BY)
// OraToPGHierarchy's.
class OraToPGQueryTranslator {
public:
    OraToPGQueryTranslator(OraToPGExpressionTranslator& expressions, OraToPGRowLimits& rowLimits,
                           OraToPGHierarchy& hierarchy, OraToPGPackageVariables& variables,
                           OraToPGWalkState& state, OraToPGOutput& output);

    // A query inside a statement or an expression (an element holding "cte_list" and/or
    // "query_expression"): its lines in both dialects.
    TStringResult AnalizaSelect(const pugi::xml_node& node);
    // The WITH part of a query ("cte_list").
    TStringResult GetWithExpression(const pugi::xml_node& node);
    // One query expression: a SELECT or a set operation, parenthesised when it says so.
    TStringResult GetQueryExpression(const pugi::xml_node& node);
    // A table with its alias; `alias` gets the alias's text trimmed.
    TStringResult TranslateTableName(const pugi::xml_node& node, QString& alias);
    TStringResult TranslateAlias(const pugi::xml_node& node);

    // The target of a SELECT ... INTO or FETCH ... INTO named `name`: for a package variable the
    // local "glb_" + its bare name (recorded for the routine's DECLARE), with the line storing it
    // into the package variable appended to `stores`; otherwise empty.
    QString packageVariableTarget(const QString& name, QStringList& stores);

    // The statements: a SELECT (followed by the stores of the package variables it selects
    // into), and CREATE OR REPLACE VIEW with its query.
    void PerformSelectStmt(const pugi::xml_node& node);
    void PerformCreateView(const pugi::xml_node& node);

private:
    // The clauses of a SELECT in both dialects, gathered by the steps below in the order
    // translateSelect calls them, then assembled.
    struct TSelectClauses;
    // The SELECT of a "query_specification"; the row limit taken from ROWNUM and the lock clause
    // close the query, after its ORDER BY.
    TStringResult translateSelect(const pugi::xml_node& node, bool parenthesised);
    void translateSelectList(const pugi::xml_node& node, TSelectClauses& clauses);
    // The INTO targets; a package variable is selected into a local stored after the query.
    void translateSelectInto(const pugi::xml_node& node, TSelectClauses& clauses);
    void translateSelectFrom(const pugi::xml_node& node, TSelectClauses& clauses);
    // The WHERE condition with its row limit, without the conditions of outer joins.
    void translateSelectWhere(const pugi::xml_node& node, TSelectClauses& clauses);
    void translateSelectOrder(const pugi::xml_node& node, TSelectClauses& clauses);
    // OFFSET n ROWS FETCH FIRST m ROWS ONLY|WITH TIES, which PostgreSQL writes alike.
    void translateRowLimiting(const pugi::xml_node& node, TSelectClauses& clauses);
    // GROUP BY (with ROLLUP, CUBE and GROUPING SETS) and HAVING.
    void translateSelectGrouping(const pugi::xml_node& node, TSelectClauses& clauses);
    TStringResult translateGroupingElement(const pugi::xml_node& element);
    TStringResult assembleSelect(const pugi::xml_node& node, const TSelectClauses& clauses,
                                 bool parenthesised) const;
    TStringResult translateSetOperation(const pugi::xml_node& node, bool parenthesised);
    // A FROM entry by its "type": "objectname", "subquery", "join", "table_collection" or
    // "lateral". Throws EOraToPGError for
    // an entry without a type or of another type.
    TStringResult translateTableReference(const pugi::xml_node& node);
    TStringResult translateJoin(const pugi::xml_node& node);
    // TABLE(collection) and calls in FROM: the elements of the collection (unnest), named
    // COLUMN_VALUE when the query reads that column.
    TStringResult translateCollection(const pugi::xml_node& node);
    // The next generated alias of a FROM entry without one: A_PG, B_PG, ... per routine.
    QString generatedAlias();
    // The FROM entries `references`, translated as `texts`, joined as `joins` orders them.
    QString outerJoinedFrom(const TOuterJoinPlan& joins, const QList<pugi::xml_node>& references,
                            const QStringList& texts);

    OraToPGExpressionTranslator& m_expressions;
    OraToPGRowLimits& m_rowLimits;
    OraToPGHierarchy& m_hierarchy;
    OraToPGPackageVariables& m_variables;
    OraToPGWalkState& m_state;
    OraToPGOutput& m_output;
};
