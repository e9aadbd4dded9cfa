#pragma once

#include "OraToPGHelpers.h"

#include <QString>
#include <pugixml.hpp>

class OraToPGExpressionTranslator;
class OraToPGOutput;
class OraToPGStatementTranslator;

// The control statements PL/pgSQL has in a form of its own or not at all: numeric FOR loops
// (REVERSE takes its bounds the other way round in PostgreSQL), CONTINUE, labels of loops and
// blocks, and the statements a function cannot run: GOTO and the labels it jumps to, PIPE ROW
// (the converted routine returns no set), and the transaction statements (COMMIT, ROLLBACK,
// SAVEPOINT, SET TRANSACTION, LOCK TABLE), which are marked, with their Oracle text in a comment
// so that the reader sees what the function no longer does.
class OraToPGFlowTranslator {
public:
    OraToPGFlowTranslator(OraToPGStatementTranslator& statements,
                          OraToPGExpressionTranslator& expressions, OraToPGOutput& output);

    // FOR i IN [REVERSE] lo..hi LOOP ... END LOOP.
    void PerformForLoopStmt(const pugi::xml_node& node);
    // CONTINUE [label] [WHEN c].
    void PerformContinueStmt(const pugi::xml_node& node);
    void PerformGotoStmt(const pugi::xml_node& node);
    void PerformLabelStmt(const pugi::xml_node& node);
    void PerformPipeRowStmt(const pugi::xml_node& node);
    void PerformCommitStmt(const pugi::xml_node& node);
    void PerformRollbackStmt(const pugi::xml_node& node);
    void PerformSavepointStmt(const pugi::xml_node& node);
    void PerformSetTransactionStmt(const pugi::xml_node& node);
    void PerformLockTableStmt(const pugi::xml_node& node);

    // Writes the line "<<label>>" before a loop or a block whose element `owner` holds a label.
    void writeLabel(const pugi::xml_node& owner);
    // EXIT or CONTINUE (`word`) with the label and the condition of `statement`.
    void writeLoopControl(const pugi::xml_node& statement, const QString& word);

private:
    // A statement a function cannot run: the marker, then the Oracle text as a comment.
    void markStatement(const QString& marker, const QString& oracleText);

    OraToPGStatementTranslator& m_statements;
    OraToPGExpressionTranslator& m_expressions;
    OraToPGOutput& m_output;
};
