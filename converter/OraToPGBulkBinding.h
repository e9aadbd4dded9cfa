#pragma once

#include "OraToPGHelpers.h"

#include <QStringList>
#include <pugixml.hpp>

class OraToPGCursorAttributes;
class OraToPGExpressionTranslator;
class OraToPGOutput;
class OraToPGQueryTranslator;
class OraToPGTypeTranslator;

// Collections filled by SQL: SELECT ... BULK COLLECT INTO, RETURNING ... [BULK COLLECT] INTO
// of INSERT, UPDATE and DELETE, and FETCH ... BULK COLLECT INTO [LIMIT n]. Collections are
// PostgreSQL arrays: the rows of the query are aggregated into one array per target, in the
// query's order, and a query without rows gives empty arrays (never NULL, so that COUNT reads 0
// as in Oracle).
//
// PostgreSQL fetches one row at a time: a bulk FETCH is a loop fetching into locals of the
// targets' element types, declared in a block of its own, and appending them to the targets,
// which it empties first. Without LIMIT it reads every row left; with LIMIT n at most n, and the
// cursor's %NOTFOUND is then true when fewer than n came, as in Oracle.
class OraToPGBulkBinding {
public:
    OraToPGBulkBinding(OraToPGQueryTranslator& queries, OraToPGExpressionTranslator& expressions,
                       OraToPGTypeTranslator& types, OraToPGCursorAttributes& attributes,
                       OraToPGOutput& output);

    // Whether the SELECT statement `node` ("statement" of kind sstselect) collects in bulk.
    static bool isBulkSelect(const pugi::xml_node& node);
    // Writes the SELECT statement `node` that collects in bulk.
    void writeBulkSelect(const pugi::xml_node& node);
    // Writes the data change `text` (without its ";") of the statement element `statement`
    // (insert_statement, ...) with its RETURNING clause, when it has one.
    void writeDataChange(const pugi::xml_node& statement, const TStringResult& text);
    // Writes the FETCH statement `node` ("statement" of kind sst_fetchstmt) that collects in
    // bulk; false, writing nothing, when a target is no collection variable whose element type is
    // known.
    bool writeBulkFetch(const pugi::xml_node& node);

private:
    // The names the INTO list `into` fills, in both dialects.
    TStringResult targets(const pugi::xml_node& into, QStringList& pgTargets);

    OraToPGQueryTranslator& m_queries;
    OraToPGExpressionTranslator& m_expressions;
    OraToPGTypeTranslator& m_types;
    OraToPGCursorAttributes& m_attributes;
    OraToPGOutput& m_output;
};
