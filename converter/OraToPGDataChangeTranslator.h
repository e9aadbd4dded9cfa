#pragma once

#include "OraToPGHelpers.h"

#include <QString>
#include <pugixml.hpp>

class OraToPGExpressionTranslator;
class OraToPGOutput;
class OraToPGQueryTranslator;
class OraToPGRowLimits;
class OraToPGWalkState;

// Data changes: INSERT, UPDATE, DELETE and MERGE as statements of their own. UPDATE's SET list
// drops the qualifiers of its columns, UPDATE and DELETE bounded by ROWNUM pick their rows by
// ctid, and a MERGE becomes a loop over its source doing UPDATE and, when nothing was updated,
// INSERT, the source's record declared by the routine.
class OraToPGDataChangeTranslator {
public:
    OraToPGDataChangeTranslator(OraToPGExpressionTranslator& expressions,
                                OraToPGQueryTranslator& queries, OraToPGRowLimits& rowLimits,
                                OraToPGWalkState& state, OraToPGOutput& output);

    // The statements, each from the element of its kind ("insert_statement", ...).
    TStringResult GetInsertExpression(const pugi::xml_node& node);
    TStringResult GetUpdateExpression(const pugi::xml_node& node);
    TStringResult GetDeleteExpression(const pugi::xml_node& node);
    // MERGE: the Oracle statement, and in PostgreSQL the loop. Writes its lines directly.
    void AnalizaMerge(const pugi::xml_node& node);

    // The statements written, each ended by ";".
    void PerformInsertStmt(const pugi::xml_node& node);
    void PerformUpdateStmt(const pugi::xml_node& node);
    void PerformDeleteStmt(const pugi::xml_node& node);
    void PerformMergeStmt(const pugi::xml_node& node);

private:
    // A value of the row an INSERT or a MERGE inserts, with its alias when it has one.
    TStringResult translateRowValue(const pugi::xml_node& value);
    // The "WHEN NOT MATCHED THEN INSERT" and "WHEN MATCHED THEN UPDATE SET" actions of a MERGE
    // into the target aliased `targetAlias`; the PostgreSQL text drops the alias where it names
    // the target's columns.
    TStringResult mergeInsertAction(const pugi::xml_node& insertAction, const QString& targetAlias);
    TStringResult mergeUpdateAction(const pugi::xml_node& updateAction, const QString& targetAlias);
    // Writes the translation of the data change `element` of a statement node, ended by ";".
    using TDataChangeTranslation =
        TStringResult (OraToPGDataChangeTranslator::*)(const pugi::xml_node&);
    void writeDataChange(const pugi::xml_node& node, const char* element,
                         TDataChangeTranslation translate);

    OraToPGExpressionTranslator& m_expressions;
    OraToPGQueryTranslator& m_queries;
    OraToPGRowLimits& m_rowLimits;
    OraToPGWalkState& m_state;
    OraToPGOutput& m_output;
};
