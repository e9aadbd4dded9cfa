/*
 * Classifies and parses queries and the data-changing SQL statements met in PL/SQL (single- and
 * multi-table INSERT, UPDATE, DELETE, MERGE), appending pugi XML elements for each.
 * sqlStatementType looks at most two tokens ahead without consuming anything, and both
 * atSqlStatement and sqlStatement rely on it. sqlStatement then dispatches to one statement
 * parser, which takes keywords in order. The statement parsers share helpers for targets, WHERE,
 * RETURNING, LOG ERRORS and column lists. Forms kept as source text include TABLE(...), WHERE
 * CURRENT OF and error logging.
 */
#include "PlsqlSqlParser.h"
#include "PlsqlSqlTree.h"

using namespace Qt::Literals::StringLiterals;
using namespace PlsqlSqlTree;

bool PlsqlSqlParser::atSqlStatement() {
    return !sqlStatementType().isEmpty();
}

// An empty string means the tokens start no statement this parser handles.
QString PlsqlSqlParser::sqlStatementType() {
    if (atQuery())
        return u"sstselect"_s;
    if (m_tokens.isWord("INSERT"_L1)) {
        // The word after INSERT picks the form: ALL, FIRST or WHEN mean multi-table, INTO means a
        // single table, and anything else is no statement.
        if (m_tokens.isWord("ALL"_L1, 1) || m_tokens.isWord("FIRST"_L1, 1) ||
            m_tokens.isWord("WHEN"_L1, 1))
            return u"sstinsertmulti"_s;
        return m_tokens.isWord("INTO"_L1, 1) ? u"sstinsert"_s : QString();
    }
    // UPDATE and DELETE are followed by the table (or a sub-query); a collection's DELETE method
    // is written after its name (t.DELETE), so it never starts a statement.
    if (m_tokens.isWord("UPDATE"_L1) && (m_context.atName(1) || m_tokens.isSymbol("("_L1, 1)))
        return u"sstupdate"_s;
    if (m_tokens.isWord("DELETE"_L1) && (m_context.atName(1) || m_tokens.isSymbol("("_L1, 1)))
        return u"sstdelete"_s;
    if (m_tokens.isWord("MERGE"_L1) && m_tokens.isWord("INTO"_L1, 1))
        return u"sstmerge"_s;
    return {};
}

void PlsqlSqlParser::sqlStatement(pugi::xml_node parent) {
    // The type is recomputed from the same unconsumed tokens, so it matches what callers saw from
    // sqlStatementType.
    const QString type = sqlStatementType();
    if (type == u"sstselect")
        query(parent, "select_statement");
    else if (type == u"sstinsert" || type == u"sstinsertmulti")
        insertStatement(parent);
    else if (type == u"sstupdate")
        updateStatement(parent);
    else if (type == u"sstdelete")
        deleteStatement(parent);
    else if (type == u"sstmerge")
        mergeStatement(parent);
    else
        m_context.fail(u"a SQL statement"_s);
}

void PlsqlSqlParser::insertStatement(pugi::xml_node parent) {
    m_context.expectWord("INSERT"_L1);
    // Without INTO, classification has already seen ALL, FIRST or WHEN, which multiTableInsert
    // reads.
    if (!m_tokens.isWord("INTO"_L1)) {
        multiTableInsert(parent.append_child("insert_multi_statement"));
        return;
    }
    m_context.take();
    pugi::xml_node statement = parent.append_child("insert_statement");
    dmlTarget(statement, "target_table");
    // A parenthesis that opens a query is the source rather than a column list, as in INSERT INTO
    // t (SELECT ...).
    if (m_tokens.isSymbol("("_L1) && !atQuery())
        columnList(statement, "column_list");
    if (m_context.acceptWord("VALUES"_L1)) {
        pugi::xml_node values = statement.append_child("insert_values");
        if (m_tokens.isSymbol("("_L1)) {
            rowValues(values, "row_values");
        } else {
            // VALUES r: a record
            expression(values.append_child("row_values"), "expression");
        }
    } else {
        insertQuery(statement);
    }
    // RETURNING and LOG ERRORS are both optional and are only recognised in this order.
    returningClause(statement);
    errorLogging(statement);
}

void PlsqlSqlParser::multiTableInsert(pugi::xml_node statement) {
    // INSERT ALL INTO a ... INTO b ... query; INSERT ALL|FIRST WHEN c THEN INTO ... ELSE INTO ...
    const bool first = m_context.acceptWord("FIRST"_L1);
    if (!first)
        m_context.acceptWord("ALL"_L1);
    // Only FIRST gives FALSE; INSERT ALL, and INSERT WHEN with neither word, give TRUE.
    statement.append_attribute("all").set_value(first ? "FALSE" : "TRUE");
    if (m_tokens.isWord("WHEN"_L1)) {
        pugi::xml_node conditional = statement.append_child("conditional_insert_clause");
        while (m_context.acceptWord("WHEN"_L1)) {
            pugi::xml_node when = conditional.append_child("when_clause");
            expression(when, "condition");
            m_context.expectWord("THEN"_L1);
            // Each WHEN and the ELSE need at least one INTO, and further INTO words add targets to
            // the same branch.
            do
                insertInto(when);
            while (m_tokens.isWord("INTO"_L1));
        }
        if (m_context.acceptWord("ELSE"_L1)) {
            pugi::xml_node otherwise = conditional.append_child("else_clause");
            do
                insertInto(otherwise);
            while (m_tokens.isWord("INTO"_L1));
        }
    } else {
        // The unconditional form needs at least one INTO.
        if (!m_tokens.isWord("INTO"_L1))
            m_context.fail(u"INTO or WHEN"_s);
        do
            insertInto(statement);
        while (m_tokens.isWord("INTO"_L1));
    }
    // A multi-table insert always ends with its source query, shared by every target.
    insertQuery(statement);
}

void PlsqlSqlParser::insertQuery(pugi::xml_node statement) {
    pugi::xml_node ctes;
    if (m_tokens.isWord("WITH"_L1))
        ctes = withClause(statement);
    // The WITH clause is parsed first and then moved to be the query element's first child, so the
    // common table expressions sit inside the query they serve.
    pugi::xml_node query = queryExpression(statement, "insert_query");
    if (ctes)
        query.prepend_move(ctes);
}

void PlsqlSqlParser::insertInto(pugi::xml_node parent) {
    m_context.expectWord("INTO"_L1);
    pugi::xml_node into = parent.append_child("insert_into");
    dmlTarget(into, "target_table");
    if (m_tokens.isSymbol("("_L1))
        columnList(into, "column_list");
    // VALUES is optional for each target; without it, the target takes the rows of the shared
    // query.
    if (m_context.acceptWord("VALUES"_L1))
        rowValues(into.append_child("insert_values"), "row_values");
    errorLogging(into);
}

// A row needs at least one expression between its parentheses.
void PlsqlSqlParser::rowValues(pugi::xml_node parent, const char* tag) {
    m_context.expectSymbol("("_L1);
    pugi::xml_node row = parent.append_child(tag);
    do
        expression(row, "expression");
    while (m_context.acceptSymbol(","_L1));
    m_context.expectSymbol(")"_L1);
}

void PlsqlSqlParser::updateStatement(pugi::xml_node parent) {
    m_context.expectWord("UPDATE"_L1);
    pugi::xml_node statement = parent.append_child("update_statement");
    dmlTarget(statement, "target_table");
    m_context.expectWord("SET"_L1);
    // SET needs at least one assignment, with commas between them.
    do
        setClause(statement, "set_clause");
    while (m_context.acceptSymbol(","_L1));
    whereClause(statement);
    returningClause(statement);
    errorLogging(statement);
}

void PlsqlSqlParser::setClause(pugi::xml_node statement, const char* tag) {
    // The nesting guard stays in place for the whole clause, including the sub-query of the list
    // form.
    PlsqlParserContext::Nesting nesting(m_context);
    pugi::xml_node assignment =
        expressionElement(statement, tag, "assignment_t").append_child("assignment_expr");
    if (m_tokens.isSymbol("("_L1)) {
        // (a, b) = (SELECT ...)
        m_context.take();
        // (a, b) = (SELECT ...) becomes an assignment whose first_expr is a list_t of column names
        // and whose second_expr is the sub-query. A right side that is not a parenthesized query
        // fails.
        pugi::xml_node list = expressionElement(assignment, "first_expr", "list_t")
                                  .append_child("list_expr")
                                  .append_child("expression_list");
        do
            nameExpression(list, "expression", m_context.takeDottedName(u"a column"_s), "column");
        while (m_context.acceptSymbol(","_L1));
        m_context.expectSymbol(")"_L1);
        m_context.expectSymbol("="_L1);
        if (!m_tokens.isSymbol("("_L1) || !atQuery())
            m_context.fail(u"a sub-query in parentheses"_s);
        subquery(assignment, "second_expr");
        return;
    }
    // ROW = r (PL/SQL) and VALUE(t) = ... stay names like any column.
    nameExpression(assignment, "first_expr", m_context.takeDottedName(u"a column"_s), "column");
    m_context.expectSymbol("="_L1);
    expression(assignment, "second_expr");
}

void PlsqlSqlParser::deleteStatement(pugi::xml_node parent) {
    m_context.expectWord("DELETE"_L1);
    // FROM is optional after DELETE.
    m_context.acceptWord("FROM"_L1);
    pugi::xml_node statement = parent.append_child("delete_statement");
    dmlTarget(statement, "target_table");
    whereClause(statement);
    returningClause(statement);
    errorLogging(statement);
}

void PlsqlSqlParser::mergeStatement(pugi::xml_node parent) {
    m_context.expectWord("MERGE"_L1);
    m_context.expectWord("INTO"_L1);
    pugi::xml_node statement = parent.append_child("merge_statement");
    dmlTarget(statement, "target_table");
    m_context.expectWord("USING"_L1);
    dmlTarget(statement, "source_table");
    m_context.expectWord("ON"_L1);
    // The ON condition must be in parentheses.
    m_context.expectSymbol("("_L1);
    expression(statement, "search_condition");
    m_context.expectSymbol(")"_L1);
    bool any = false;
    // Each WHEN adds one merge_action. A WHEN followed by neither MATCHED nor NOT fails where NOT
    // is expected.
    while (m_context.acceptWord("WHEN"_L1)) {
        any = true;
        pugi::xml_node action = statement.append_child("merge_action");
        if (m_context.acceptWord("MATCHED"_L1)) {
            m_context.expectWord("THEN"_L1);
            m_context.expectWord("UPDATE"_L1);
            m_context.expectWord("SET"_L1);
            pugi::xml_node update = action.append_child("merge_update_action");
            do
                setClause(update, "assignment_set_clause");
            while (m_context.acceptSymbol(","_L1));
            whereClause(update);
            // A DELETE inside the update branch must carry its own WHERE.
            if (m_context.acceptWord("DELETE"_L1)) {
                pugi::xml_node remove = update.append_child("delete_clause");
                if (!m_tokens.isWord("WHERE"_L1))
                    m_context.fail(u"WHERE"_s);
                whereClause(remove);
            }
        } else {
            m_context.expectWord("NOT"_L1);
            m_context.expectWord("MATCHED"_L1);
            m_context.expectWord("THEN"_L1);
            m_context.expectWord("INSERT"_L1);
            pugi::xml_node insert = action.append_child("merge_insert_action");
            if (m_tokens.isSymbol("("_L1))
                columnList(insert, "column_list_reference");
            m_context.expectWord("VALUES"_L1);
            rowValues(insert, "row_values");
            whereClause(insert);
        }
    }
    // At least one WHEN branch is required.
    if (!any)
        m_context.fail(u"WHEN MATCHED or WHEN NOT MATCHED"_s);
    errorLogging(statement);
}

void PlsqlSqlParser::dmlTarget(pugi::xml_node parent, const char* tag) {
    pugi::xml_node target = parent.append_child(tag);
    // A target is one of three forms: a parenthesized query, TABLE(...) kept as text, or a named
    // table with its suffixes. The alias goes on the target element for the first two and on
    // named_table_reference for the last.
    if (m_tokens.isSymbol("("_L1)) {
        if (!atQuery())
            m_context.fail(u"a table or a sub-query"_s);
        queryTerm(target.append_child("query_table_reference"), "query_expression");
        aliasClause(target);
        return;
    }
    if (m_tokens.isWord("TABLE"_L1) && m_tokens.isSymbol("("_L1, 1)) {
        // TABLE(SELECT ...) or TABLE(collection): the converter has no shape; kept as text.
        const PlsqlToken start = m_context.take();
        m_context.take();
        // The rest of the parenthesized argument is skipped, so the text runs from TABLE to the
        // closing parenthesis.
        m_context.skipToClosingParenthesis();
        PlsqlParserContext::appendText(target, "table_collection_expression",
                                       m_context.textFrom(start));
        aliasClause(target);
        return;
    }
    pugi::xml_node named = target.append_child("named_table_reference");
    fullName(named, "table_name", m_context.takeDottedName(u"a table"_s));
    tableSuffixes(named);
    aliasClause(named);
}

void PlsqlSqlParser::whereClause(pugi::xml_node parent) {
    // WHERE is optional; without it nothing is appended.
    if (!m_context.acceptWord("WHERE"_L1))
        return;
    pugi::xml_node where = parent.append_child("where_clause");
    // WHERE CURRENT OF c is stored as a source-text condition running from CURRENT through the
    // cursor name.
    if (m_tokens.isWord("CURRENT"_L1) && m_tokens.isWord("OF"_L1, 1)) {
        // Written through as it stands, which PostgreSQL reads too.
        const PlsqlToken start = m_context.take();
        m_context.take();
        m_context.takeName(u"a cursor"_s);
        sourceTextExpression(where, "condition", m_context.textFrom(start));
        return;
    }
    expression(where, "condition");
}

void PlsqlSqlParser::returningClause(pugi::xml_node parent) {
    // RETURN is accepted in place of RETURNING.
    if (!m_context.acceptWord("RETURNING"_L1) && !m_context.acceptWord("RETURN"_L1))
        return;
    pugi::xml_node clause = parent.append_child("returning_clause");
    pugi::xml_node values = clause.append_child("expression_list");
    // At least one returned expression is read, then the INTO targets.
    do
        expression(values, "expression");
    while (m_context.acceptSymbol(","_L1));
    intoList(clause);
}

void PlsqlSqlParser::errorLogging(pugi::xml_node parent) {
    // LOG ERRORS [INTO t] [(tag)] [REJECT LIMIT n|UNLIMITED]: kept as text.
    if (!m_tokens.isWord("LOG"_L1) || !m_tokens.isWord("ERRORS"_L1, 1))
        return;
    // LOG and ERRORS were only peeked above; the clause text is measured from this first token.
    const PlsqlToken start = m_context.take();
    m_context.take();
    if (m_context.acceptWord("INTO"_L1))
        m_context.takeDottedName(u"a table"_s);
    if (m_context.acceptSymbol("("_L1))
        m_context.skipToClosingParenthesis();
    if (m_context.acceptWord("REJECT"_L1)) {
        m_context.expectWord("LIMIT"_L1);
        // A numeric limit is parsed only to consume its tokens. The element it creates is removed
        // again, so the limit survives only in the clause text.
        if (!m_context.acceptWord("UNLIMITED"_L1))
            additive(parent, "reject_limit").parent().remove_child("reject_limit");
    }
    // The whole clause, from LOG through the limit, becomes one text element.
    PlsqlParserContext::appendText(parent, "error_logging_clause", m_context.textFrom(start));
}

// Column names may be dotted, and at least one is required.
void PlsqlSqlParser::columnList(pugi::xml_node parent, const char* tag) {
    m_context.expectSymbol("("_L1);
    pugi::xml_node list = parent.append_child(tag);
    do
        fullName(list, "objectName", m_context.takeDottedName(u"a column"_s));
    while (m_context.acceptSymbol(","_L1));
    m_context.expectSymbol(")"_L1);
}
