/*
 * Builds every part of a walk once and hands each translator references to the parts it calls, so
 * the whole graph lives and dies with this object.
 */
#include "OraToPGWalk.h"

// Members are built in declaration order, not in this list's order. So m_calls is handed
// m_expressions and m_types before their constructors have run.
OraToPGWalk::OraToPGWalk(TKeldMemTable& functii, const QString& schema, QStringList& oraOutput,
                         QStringList& pgOutput, QStringList& functions)
    : m_catalogue(functii, schema)
    , m_variables(m_catalogue, m_state)
    , m_output(oraOutput, pgOutput)
    , m_calls(m_expressions, m_types, m_catalogue, m_variables, m_state)
    , m_expressions(m_calls, m_queries, m_types, m_variables, m_state)
    , m_rowLimits(m_expressions)
    , m_hierarchy(m_expressions, m_queries, m_state)
    , m_queries(m_expressions, m_rowLimits, m_hierarchy, m_variables, m_state, m_output)
    , m_dataChanges(m_expressions, m_queries, m_rowLimits, m_state, m_output)
    , m_exceptions(m_statements, m_expressions, m_state, m_output)
    , m_routines(m_statements, m_expressions, m_exceptions, m_types, m_catalogue, m_state, m_output,
                 functions)
    , m_types(m_routines, m_expressions, m_variables, m_state, m_output)
    , m_statements(m_expressions, m_calls, m_queries, m_dataChanges, m_routines, m_types,
                   m_exceptions, m_variables, m_state, m_output) {}
