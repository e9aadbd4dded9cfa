#pragma once

#include "OraToPGHelpers.h"

#include <QStringList>
#include <pugixml.hpp>

class OraToPGExpressionTranslator;
class OraToPGOutput;
class OraToPGQueryTranslator;

// Collections filled by SQL: SELECT ... BULK COLLECT INTO and RETURNING ... [BULK COLLECT] INTO
// of INSERT, UPDATE and DELETE. Collections are PostgreSQL arrays: the rows of the query are
// aggregated into one array per target, in the query's order, and a query without rows gives
// empty arrays (never NULL, so that COUNT reads 0 as in Oracle).
class OraToPGBulkBinding {
public:
    OraToPGBulkBinding(OraToPGQueryTranslator& queries, OraToPGExpressionTranslator& expressions,
                       OraToPGOutput& output);

    // Whether the SELECT statement `node` ("statement" of kind sstselect) collects in bulk.
    static bool isBulkSelect(const pugi::xml_node& node);
    // Writes the SELECT statement `node` that collects in bulk.
    void writeBulkSelect(const pugi::xml_node& node);
    // Writes the data change `text` (without its ";") of the statement element `statement`
    // (insert_statement, ...) with its RETURNING clause, when it has one.
    void writeDataChange(const pugi::xml_node& statement, const TStringResult& text);

private:
    // The names the INTO list `into` fills, in both dialects.
    TStringResult targets(const pugi::xml_node& into, QStringList& pgTargets);

    OraToPGQueryTranslator& m_queries;
    OraToPGExpressionTranslator& m_expressions;
    OraToPGOutput& m_output;
};
