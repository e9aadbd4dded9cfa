#pragma once

#include "ParseTreeBuilder.h"

#include <QStringList>

// Builders of query fragments (SELECT, its clauses, data changes, views) in the parsing
// service's vocabulary, for the query tests.
namespace QueryTree {

using ParseTree::element;
using ParseTree::name;

inline QString logicalAnd(const QString& tag, const QString& first, const QString& second) {
    return element(tag, "logical_and_t",
                   "<binary_expr operator=\"AND\">" + first + second + "</binary_expr>");
}

inline QString logicalOr(const QString& tag, const QString& first, const QString& second) {
    return element(tag, "logical_or_t",
                   "<binary_expr operator=\"OR\">" + first + second + "</binary_expr>");
}

inline QString parenthesis(const QString& tag, const QString& inner) {
    return element(tag, "parenthesis_t", "<parenthesis_expr>" + inner + "</parenthesis_expr>");
}

// PRIOR `column` (an element "first_expr" inside "unary_expr").
inline QString prior(const QString& tag, const QString& column) {
    return element(tag, "unary_prior_t",
                   "<unary_expr>" + name("first_expr", column) + "</unary_expr>");
}

// Two expressions compared by `op`.
inline QString compare(const QString& tag, const QString& op, const QString& first,
                       const QString& second) {
    return element(tag, "simple_comparison_t",
                   "<comparison_expr type=\"" + op + "\">" + first + second + "</comparison_expr>");
}

inline QString alias(const QString& text, bool withAs) {
    return QStringLiteral("<alias_clause with_as=\"%1\"><object_name><full_name>%2</full_name>"
                          "</object_name></alias_clause>")
        .arg(withAs ? "TRUE" : "FALSE", text);
}

inline QString column(const QString& text, const QString& aliasClause = QString()) {
    return "<result_column>" + name("expression", text) + aliasClause + "</result_column>";
}

inline QString namedTable(const QString& text, const QString& aliasClause = QString()) {
    return "<named_table_reference><table_name><full_name>" + text + "</full_name></table_name>" +
           aliasClause + "</named_table_reference>";
}

inline QString table(const QString& text, const QString& aliasClause = QString()) {
    return "<table_reference type=\"objectname\">" + namedTable(text, aliasClause) +
           "</table_reference>";
}

inline QString where(const QString& condition) {
    return "<where_clause>" + condition + "</where_clause>";
}

// START WITH `start` (when given) CONNECT BY `connect`, both elements "expression".
inline QString hierarchy(const QString& start, const QString& connect) {
    QString text = "<hierarchial_clause>";
    if (!start.isEmpty())
        text += "<start_with_clause>" + start + "</start_with_clause>";
    return text + "<connect_by_clause>" + connect + "</connect_by_clause></hierarchial_clause>";
}

// A query_specification with its select list, FROM entries and further clauses.
inline QString querySpecification(const QStringList& columns, const QStringList& from,
                                  const QString& more = QString()) {
    QString text =
        "<query_specification><select_list>" + columns.join(QString()) + "</select_list>";
    if (!from.isEmpty())
        text += "<from_clause>" + from.join(QString()) + "</from_clause>";
    return text + more + "</query_specification>";
}

inline QString queryExpression(const QString& tag, const QString& inner,
                               bool parenthesised = false) {
    return QStringLiteral("<%1 is_parenthesis=\"%2\">%3</%1>")
        .arg(tag, parenthesised ? "TRUE" : "FALSE", inner);
}

inline QString selectStatement(const QString& inner, const QString& tag = "select_statement") {
    return "<" + tag + ">" + queryExpression("query_expression", inner) + "</" + tag + ">";
}

inline QString subquery(const QString& inner, const QString& aliasClause = QString()) {
    return "<table_reference type=\"subquery\">" + selectStatement(inner, "query_table_reference") +
           aliasClause + "</table_reference>";
}

inline QString orderBy(const QString& key, const QString& order) {
    return "<order_by_clause><order_by_item sort_order=\"" + order + "\">" + name("sort_key", key) +
           "</order_by_item></order_by_clause>";
}

inline QString statement(const QString& kind, const QString& inner) {
    return "<statement type=\"" + kind + "\">" + inner + "</statement>";
}

inline QString selectStmt(const QString& inner) {
    return statement("sstselect", selectStatement(inner));
}

// CREATE VIEW `view` AS the query `inner` (a query_specification).
inline QString createView(const QString& view, const QString& inner) {
    return statement("sstcreateview", "<create_view_statement><view_name><full_name>" + view +
                                          "</full_name></view_name>" + selectStatement(inner) +
                                          "</create_view_statement>");
}

// UPDATE `target` SET `setClauses` (elements "set_clause") WHERE `condition` (when given).
inline QString updateStmt(const QString& target, const QString& setClauses,
                          const QString& condition) {
    return statement("sstupdate", "<update_statement><target_table>" + target + "</target_table>" +
                                      setClauses +
                                      (condition.isEmpty() ? QString() : where(condition)) +
                                      "</update_statement>");
}

// DELETE FROM `target` WHERE `condition` (when given).
inline QString deleteStmt(const QString& target, const QString& condition) {
    return statement("sstdelete", "<delete_statement><target_table>" + target + "</target_table>" +
                                      (condition.isEmpty() ? QString() : where(condition)) +
                                      "</delete_statement>");
}

// SET `column` = `value` (a constant) of an UPDATE.
inline QString setClause(const QString& column, const QString& value) {
    return element("set_clause", "assignment_t",
                   "<assignment_expr>" + name("first_expr", column) +
                       ParseTree::constant("second_expr", value) + "</assignment_expr>");
}

} // namespace QueryTree
