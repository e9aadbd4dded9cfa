#pragma once

// Builders of queries (SELECT and its clauses, views) and data changes (INSERT, UPDATE, DELETE) in
// the parsing service's vocabulary, on the frame and expressions of ParseTreeBuilder.h.

#include "ParseTreeBuilder.h"

#include <QStringList>

namespace ParseTree {

// The alias `text` of a column or table, written with AS or without.
inline QString alias(const QString& text, bool withAs) {
    return QStringLiteral("<alias_clause with_as=\"%1\"><object_name><full_name>%2</full_name>"
                          "</object_name></alias_clause>")
        .arg(withAs ? "TRUE" : "FALSE", text);
}

// The column `text` in a select list, with its alias clause if any.
inline QString column(const QString& text, const QString& aliasClause = QString()) {
    return "<result_column>" + name("expression", text) + aliasClause + "</result_column>";
}

// The table `text` by name, with its alias clause if any.
inline QString namedTable(const QString& text, const QString& aliasClause = QString()) {
    return "<named_table_reference><table_name><full_name>" + text + "</full_name></table_name>" +
           aliasClause + "</named_table_reference>";
}

// The table `text` as an entry of a FROM clause.
inline QString table(const QString& text, const QString& aliasClause = QString()) {
    return "<table_reference type=\"objectname\">" + namedTable(text, aliasClause) +
           "</table_reference>";
}

// WHERE `condition`.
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

// A query expression element `tag` around `inner`, marked as parenthesised or not.
inline QString queryExpression(const QString& tag, const QString& inner,
                               bool parenthesised = false) {
    return QStringLiteral("<%1 is_parenthesis=\"%2\">%3</%1>")
        .arg(tag, parenthesised ? "TRUE" : "FALSE", inner);
}

// A select statement element `tag` around the query `inner` (a query_specification).
inline QString selectStatement(const QString& inner, const QString& tag = "select_statement") {
    return "<" + tag + ">" + queryExpression("query_expression", inner) + "</" + tag + ">";
}

// The query `inner` (a query_specification) as an entry of a FROM clause.
inline QString subquery(const QString& inner, const QString& aliasClause = QString()) {
    return "<table_reference type=\"subquery\">" + selectStatement(inner, "query_table_reference") +
           aliasClause + "</table_reference>";
}

// ORDER BY `key` in the sort order `order` ("none", "ASC", "DESC").
inline QString orderBy(const QString& key, const QString& order) {
    return "<order_by_clause><order_by_item sort_order=\"" + order + "\">" + name("sort_key", key) +
           "</order_by_item></order_by_clause>";
}

// The query `inner` (a query_specification) as a SELECT statement.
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

// SET `column` = `value` (a literal) of an UPDATE.
inline QString setClause(const QString& column, const QString& value) {
    return element("set_clause", "assignment_t",
                   "<assignment_expr>" + name("first_expr", column) +
                       constant("second_expr", value) + "</assignment_expr>");
}

// SELECT `column` FROM `table` [WHERE `condition`] ORDER BY `column`, as a select_statement
// without the parenthesis mark, the form a cursor declaration holds.
inline QString orderedSelect(const QString& column, const QString& table,
                             const QString& condition = QString()) {
    const QString clauses = (condition.isEmpty() ? QString() : where(condition)) +
                            orderBy(column, QStringLiteral("none"));
    return "<select_statement><query_expression>" +
           querySpecification({ParseTree::column(column)}, {ParseTree::table(table)}, clauses) +
           "</query_expression></select_statement>";
}

// INSERT INTO `table` (`column`) VALUES (`item`), `item` a value (see value()).
inline QString insertStmt(const QString& table, const QString& column, const QString& item) {
    return statement(QStringLiteral("sstinsert"),
                     "<insert_statement><target_table>" + namedTable(table) +
                         "</target_table><column_list>" +
                         fullName(QStringLiteral("objectName"), column) +
                         "</column_list><insert_values><row_values>" + expression(item) +
                         "</row_values></insert_values></insert_statement>");
}

} // namespace ParseTree
