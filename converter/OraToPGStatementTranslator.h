#pragma once

#include "OraToPGBulkBinding.h"
#include "OraToPGCallTranslator.h"
#include "OraToPGCursorAttributes.h"
#include "OraToPGFlowTranslator.h"
#include "OraToPGHelpers.h"

#include <QHash>
#include <QString>
#include <functional>
#include <pugixml.hpp>

class OraToPGCallTranslator;
class OraToPGDataChangeTranslator;
class OraToPGExceptionTranslator;
class OraToPGExpressionTranslator;
class OraToPGOutput;
class OraToPGPackageVariables;
class OraToPGQueryTranslator;
class OraToPGRoutineTranslator;
class OraToPGTypeTranslator;
class OraToPGWalkState;

// The statement walk: the dispatch on a statement's kind to its translation (here or in the
// routine, type, exception, query and data-change translators), packages, declarations, and the
// statements inside routines: assignments (to package variables through set_config), calls,
// control flow, blocks and cursors. A kind without a translation is written as the line
// "--<kind>" to both outputs, so that what was left out stays visible in the converted text.
//
// Package-level declarations met in the first pass of a package are recorded as package
// variables; a variable or constant inside a routine is declared in PostgreSQL too.
class OraToPGStatementTranslator {
public:
    using THandler = std::function<void(const pugi::xml_node&)>;

    OraToPGStatementTranslator(OraToPGExpressionTranslator& expressions,
                               OraToPGCallTranslator& calls, OraToPGQueryTranslator& queries,
                               OraToPGDataChangeTranslator& dataChanges,
                               OraToPGRoutineTranslator& routines, OraToPGTypeTranslator& types,
                               OraToPGExceptionTranslator& exceptions,
                               OraToPGPackageVariables& variables, OraToPGWalkState& state,
                               OraToPGOutput& output);

    // Walks the list from child "statement" of `node` through PerformStmt.
    void ParcurgeStatements(const pugi::xml_node& node);
    // Translates one statement element, dispatching on its "type".
    void PerformStmt(const pugi::xml_node& node);

    void PerformCreatePackage(const pugi::xml_node& node);
    void PerformVarDecl(const pugi::xml_node& node);
    void PerformCursorDeclaration(const pugi::xml_node& node);
    void PerformAsignment(const pugi::xml_node& node);
    void PerformBasicStmt(const pugi::xml_node& node);
    void PerformIfStmt(const pugi::xml_node& node);
    void PerformCaseStmt(const pugi::xml_node& node);
    void PerformLoopStmt(const pugi::xml_node& node);
    void PerformExitStmt(const pugi::xml_node& node);
    void PerformReturnStmt(const pugi::xml_node& node);
    void PerformBlockWithLabelStmt(const pugi::xml_node& node);
    void PerformOpenCursorDeclaration(const pugi::xml_node& node);
    void PerformOpenForStmt(const pugi::xml_node& node);
    void PerformFetchStmt(const pugi::xml_node& node);
    void PerformCloseStmt(const pugi::xml_node& node);
    void PerformForAllStmt(const pugi::xml_node& node);

private:
    // The handler of the data change of kind `element`: `perform`, or `translate` followed by
    // the statement's RETURNING clause.
    THandler
    dataChange(OraToPGDataChangeTranslator& dataChanges, const char* element,
               void (OraToPGDataChangeTranslator::*perform)(const pugi::xml_node&),
               TStringResult (OraToPGDataChangeTranslator::*translate)(const pugi::xml_node&));
    // The arguments of an OPEN or a cursor FOR loop over the declared cursor `cursor`, from the
    // "expression_list" of `holder`, in parentheses; the trailing arguments the call leaves out
    // take the defaults of the cursor's declaration. Empty for a call without arguments of a
    // cursor without parameters.
    TStringResult cursorArguments(const pugi::xml_node& holder, const QString& cursor);
    // The PostgreSQL statement of a procedure call `call` (Oracle text `oraCall`) that hands
    // values back through OUT arguments: the call's result selected INTO the arguments.
    void writeOutputCall(const QString& oraCall, const OraToPGCallTranslator::TOutputCall& call);

    OraToPGExpressionTranslator& m_expressions;
    OraToPGCallTranslator& m_calls;
    OraToPGQueryTranslator& m_queries;
    OraToPGTypeTranslator& m_types;
    OraToPGExceptionTranslator& m_exceptions;
    OraToPGPackageVariables& m_variables;
    OraToPGWalkState& m_state;
    OraToPGOutput& m_output;
    OraToPGFlowTranslator m_flow;
    OraToPGCursorAttributes m_attributes;
    OraToPGBulkBinding m_bulk;
    QHash<QString, THandler> m_handlers;
};
