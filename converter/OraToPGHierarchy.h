#pragma once

#include "OraToPGHelpers.h"

#include <QString>
#include <pugixml.hpp>

class OraToPGExpressionTranslator;
class OraToPGQueryTranslator;
class OraToPGWalkState;

// Hierarchical queries (START WITH / CONNECT BY): a query of the usual shape over one table reads
// a recursive query in place of the table, LEVEL and PRIOR being written as its columns (the
// walk state's hierarchy context tells the expression translation how). Rows come depth first,
// as Oracle returns them, and a row met again on its own path ends that path. A hierarchy without
// such a rendering keeps its Oracle text and is marked by a line "--<CONNECT BY>" after the
// query.
class OraToPGHierarchy {
public:
    OraToPGHierarchy(OraToPGExpressionTranslator& expressions, OraToPGQueryTranslator& queries,
                     OraToPGWalkState& state);

    // Sets the hierarchy context for the SELECT `query`: true, with LEVEL read as the column
    // kep_level, when it is a hierarchical query with a recursive rendering (one named table, a
    // CONNECT BY that uses PRIOR, PRIOR nowhere else, no lock, none of the pseudo-columns and
    // options the rendering does not reproduce); else an empty context.
    bool startHierarchy(const pugi::xml_node& query);
    // The START WITH and CONNECT BY of `query`, copied in Oracle syntax; the PostgreSQL text is
    // written only for a shape without a recursive rendering.
    TStringResult translateHierarchyClause(const pugi::xml_node& query);
    // The FROM text of a hierarchical query over the one table `reference`, as a recursive
    // query.
    QString hierarchyFrom(const pugi::xml_node& query, const pugi::xml_node& reference);

private:
    OraToPGExpressionTranslator& m_expressions;
    OraToPGQueryTranslator& m_queries;
    OraToPGWalkState& m_state;
};
