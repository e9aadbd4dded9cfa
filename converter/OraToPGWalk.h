#pragma once

#include "OraToPGCallTranslator.h"
#include "OraToPGCatalogue.h"
#include "OraToPGDataChangeTranslator.h"
#include "OraToPGExceptionTranslator.h"
#include "OraToPGExpressionTranslator.h"
#include "OraToPGHierarchy.h"
#include "OraToPGOutput.h"
#include "OraToPGPackageVariables.h"
#include "OraToPGQueryTranslator.h"
#include "OraToPGRoutineTranslator.h"
#include "OraToPGRowLimits.h"
#include "OraToPGStatementTranslator.h"
#include "OraToPGTypeTranslator.h"
#include "OraToPGWalkState.h"

// Everything a walk over parse trees works with, wired together: the function catalogue, the
// package variables, the walk state, the two outputs, and the translators of statements,
// routines, user-defined types, exceptions, expressions, calls, queries (with their row limits
// and hierarchies) and data changes, each given the others it uses. The tables, lists and reference
// schema it is made over are the converter's (or a test's); the walk itself starts at statements().
class OraToPGWalk {
public:
    // `functii` is the catalogue table and `schema` the reference schema; the walk writes
    // `oraOutput` and `pgOutput`, and lists the functions made for a package in `functions`.
    OraToPGWalk(TKeldMemTable& functii, const QString& schema, QStringList& oraOutput,
                QStringList& pgOutput, QStringList& functions);
    OraToPGWalk(const OraToPGWalk&) = delete;
    OraToPGWalk& operator=(const OraToPGWalk&) = delete;

    OraToPGCatalogue& catalogue() { return m_catalogue; }
    OraToPGWalkState& state() { return m_state; }
    const OraToPGWalkState& state() const { return m_state; }
    OraToPGPackageVariables& variables() { return m_variables; }
    OraToPGOutput& output() { return m_output; }
    const OraToPGOutput& output() const { return m_output; }
    OraToPGStatementTranslator& statements() { return m_statements; }
    OraToPGExceptionTranslator& exceptions() { return m_exceptions; }
    OraToPGExpressionTranslator& expressions() { return m_expressions; }
    OraToPGCallTranslator& calls() { return m_calls; }
    OraToPGQueryTranslator& queries() { return m_queries; }
    OraToPGDataChangeTranslator& dataChanges() { return m_dataChanges; }
    OraToPGTypeTranslator& types() { return m_types; }

private:
    // Each translator keeps references to the others it uses; one declared further down is
    // bound before it is built, and used only once the walk runs.
    OraToPGCatalogue m_catalogue;
    OraToPGWalkState m_state;
    OraToPGPackageVariables m_variables;
    OraToPGOutput m_output;
    OraToPGCallTranslator m_calls;
    OraToPGExpressionTranslator m_expressions;
    OraToPGRowLimits m_rowLimits;
    OraToPGHierarchy m_hierarchy;
    OraToPGQueryTranslator m_queries;
    OraToPGDataChangeTranslator m_dataChanges;
    OraToPGExceptionTranslator m_exceptions;
    OraToPGRoutineTranslator m_routines;
    OraToPGTypeTranslator m_types;
    OraToPGStatementTranslator m_statements;
};
