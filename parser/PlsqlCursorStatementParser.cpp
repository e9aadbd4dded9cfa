// Cursors, dynamic SQL, FORALL, PIPE ROW, transactions and SQL statements of PlsqlBlockParser.

#include "PlsqlBlockParser.h"
#include "PlsqlSqlParser.h"

namespace {

using namespace Qt::StringLiterals;

} // namespace

// OPEN name FOR builds an open-for statement. Its source is a query when the tokens after FOR
// start a SQL statement, and a dynamic-string expression otherwise; a USING clause may follow.
// Plain OPEN takes optional parenthesized arguments. Both forms end at the semicolon.
void PlsqlBlockParser::openStatement(pugi::xml_node list) {
    m_context.expectWord("OPEN"_L1);
    // The name is read before FOR is looked for, since both forms start with it.
    const QString name = m_context.takeDottedName(QStringLiteral("a cursor"));
    if (m_context.acceptWord("FOR"_L1)) {
        pugi::xml_node open =
            newStatement(list, "sst_openforstmt").append_child("open_for_statement");
        nameHolder(open, "variable_name", name);
        if (m_sql.atSqlStatement())
            m_sql.query(open, "select_statement");
        else
            m_sql.expression(open.append_child("dynamic_string"), "expression");
        if (m_context.acceptWord("USING"_L1))
            usingClause(open);
    } else {
        pugi::xml_node open = newStatement(list, "sst_openstmt").append_child("open_statement");
        nameHolder(open, "cursor_name", name);
        if (m_tokens.isSymbol("("_L1))
            expressionList(open, "expression_list");
    }
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::fetchStatement(pugi::xml_node list) {
    m_context.expectWord("FETCH"_L1);
    pugi::xml_node fetch = newStatement(list, "sst_fetchstmt").append_child("fetch_statement");
    nameHolder(fetch, "cursor_name", m_context.takeDottedName(QStringLiteral("a cursor")));
    // BULK must be followed by COLLECT, and the flag is passed on to mark the into list.
    const bool bulk = m_context.acceptWord("BULK"_L1);
    if (bulk)
        m_context.expectWord("COLLECT"_L1);
    m_context.expectWord("INTO"_L1);
    intoList(fetch, "expression", bulk);
    // LIMIT is only accepted after the targets.
    if (m_context.acceptWord("LIMIT"_L1))
        m_sql.expression(fetch, "limit");
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::closeStatement(pugi::xml_node list) {
    m_context.expectWord("CLOSE"_L1);
    pugi::xml_node close = newStatement(list, "sst_closestmt").append_child("close_statement");
    nameHolder(close, "cursor_name", m_context.takeDottedName(QStringLiteral("a cursor")));
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::intoList(pugi::xml_node owner, const char* targetTag, bool bulk) {
    pugi::xml_node into = owner.append_child("into_list");
    // Only bulk lists carry the bulk_collect attribute; plain lists have none.
    if (bulk)
        into.append_attribute("bulk_collect").set_value("TRUE");
    // At least one target is read, and each comma asks for another.
    do {
        m_sql.expression(into, targetTag);
    } while (m_context.acceptSymbol(","_L1));
}

void PlsqlBlockParser::executeImmediate(pugi::xml_node list) {
    m_context.expectWord("EXECUTE"_L1);
    m_context.expectWord("IMMEDIATE"_L1);
    pugi::xml_node execute =
        newStatement(list, "sstplsql_execimmestmt").append_child("execute_immediate_statement");
    m_sql.expression(execute.append_child("dynamic_string"), "expression");
    // INTO, BULK COLLECT INTO, USING and RETURNING are taken in any order and any number of times
    // until a word matches none of them; then the semicolon must follow.
    for (;;) {
        if (m_context.acceptWord("BULK"_L1)) {
            m_context.expectWord("COLLECT"_L1);
            m_context.expectWord("INTO"_L1);
            // Each target is an element named expression_list, as the converter reads them.
            intoList(execute, "expression_list", true);
        } else if (m_context.acceptWord("INTO"_L1)) {
            intoList(execute, "expression_list", false);
        } else if (m_context.acceptWord("USING"_L1)) {
            usingClause(execute);
        } else if (m_tokens.isWord("RETURNING"_L1) || m_tokens.isWord("RETURN"_L1)) {
            returningClause(execute);
        } else {
            break;
        }
    }
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::usingClause(pugi::xml_node owner) {
    pugi::xml_node clause = owner.append_child("using_clause");
    do {
        pugi::xml_node element = clause.append_child("using_element");
        QString mode;
        // IN is checked before OUT, so IN OUT x gives mode "IN OUT" and OUT x gives "OUT". A bind
        // with neither keyword gets no mode element.
        if (m_context.acceptWord("IN"_L1))
            mode = QStringLiteral("IN");
        if (m_context.acceptWord("OUT"_L1))
            mode += mode.isEmpty() ? QStringLiteral("OUT") : QStringLiteral(" OUT");
        if (!mode.isEmpty())
            PlsqlParserContext::appendText(element, "mode", mode);
        m_sql.expression(element, "expression");
    } while (m_context.acceptSymbol(","_L1));
}

void PlsqlBlockParser::returningClause(pugi::xml_node owner) {
    // The keyword is taken without checking, so callers must already have seen RETURNING or
    // RETURN.
    m_context.take(); // RETURNING or RETURN
    pugi::xml_node clause = owner.append_child("returning_clause");
    const bool bulk = m_context.acceptWord("BULK"_L1);
    if (bulk)
        m_context.expectWord("COLLECT"_L1);
    m_context.expectWord("INTO"_L1);
    intoList(clause, "expression", bulk);
}

void PlsqlBlockParser::forall(pugi::xml_node list) {
    m_context.expectWord("FORALL"_L1);
    pugi::xml_node forall =
        newStatement(list, "sstplsql_forallstmt").append_child("forall_statement");
    nameHolder(forall, "index_name", m_context.takeName(QStringLiteral("an index name")));
    m_context.expectWord("IN"_L1);
    if (m_context.acceptWord("INDICES"_L1)) {
        m_context.expectWord("OF"_L1);
        pugi::xml_node indices = nameHolder(forall, "indices_of", m_context.takeDottedName());
        if (m_context.acceptWord("BETWEEN"_L1)) {
            // An expression takes "lower AND upper" whole, as a condition: its two sides are the
            // bounds.
            const PlsqlToken at = m_tokens.peek();
            // For BETWEEN 1 AND n the result is one logical_and_t node whose binary_expr holds 1
            // as first_expr and n as second_expr. These are moved up beside it and renamed
            // lower_bound and upper_bound, then the combined node is dropped. The saved token
            // places any error at the first bound.
            m_sql.expression(indices, "lower_bound");
            // The element expression just appended is the last child of indices.
            pugi::xml_node range = indices.last_child();
            if (std::string_view(range.attribute("expr_type").value()) != "logical_and_t")
                m_context.failAt(at, QStringLiteral("expected BETWEEN lower AND upper"));
            pugi::xml_node sides = range.child("binary_expr");
            indices.append_move(sides.child("first_expr")).set_name("lower_bound");
            indices.append_move(sides.child("second_expr")).set_name("upper_bound");
            indices.remove_child(range);
        }
    } else if (m_context.acceptWord("VALUES"_L1)) {
        m_context.expectWord("OF"_L1);
        nameHolder(forall, "values_of", m_context.takeDottedName());
    } else {
        // Without INDICES or VALUES, the range is written lower .. upper, with each bound in its
        // own element.
        pugi::xml_node bounds = forall.append_child("bounds_clause");
        m_sql.expression(bounds.append_child("lower_bound"), "expression");
        m_context.expectSymbol(".."_L1);
        m_sql.expression(bounds.append_child("upper_bound"), "expression");
    }
    if (m_context.acceptWord("SAVE"_L1)) {
        m_context.expectWord("EXCEPTIONS"_L1);
        forall.append_attribute("save_exceptions").set_value("TRUE");
    }
    // The one statement FORALL governs is parsed into the forall element itself.
    statement(forall);
}

void PlsqlBlockParser::pipeRow(pugi::xml_node list) {
    m_context.expectWord("PIPE"_L1);
    m_context.expectWord("ROW"_L1);
    pugi::xml_node pipe =
        newStatement(list, "sstplsql_piperowstmt").append_child("pipe_row_statement");
    m_context.expectSymbol("("_L1);
    m_sql.expression(pipe, "expression");
    m_context.expectSymbol(")"_L1);
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::transactionStatement(pugi::xml_node list) {
    // The first token is saved before any keyword is taken, so the SET TRANSACTION and lock-table
    // texts include their leading word.
    const PlsqlToken from = m_tokens.peek();
    if (m_context.acceptWord("COMMIT"_L1)) {
        pugi::xml_node commit = newStatement(list, "sstcommit").append_child("commit_statement");
        // Anything between COMMIT and the semicolon, such as WORK or a COMMENT, is kept as text
        // starting at the token after COMMIT.
        if (!m_tokens.isSymbol(";"_L1))
            textUpToSemicolon(commit, m_tokens.peek());
    } else if (m_context.acceptWord("ROLLBACK"_L1)) {
        pugi::xml_node rollback =
            newStatement(list, "sstrollback").append_child("rollback_statement");
        // WORK and SAVEPOINT are optional words; only the savepoint name is recorded.
        m_context.acceptWord("WORK"_L1);
        if (m_context.acceptWord("TO"_L1)) {
            m_context.acceptWord("SAVEPOINT"_L1);
            nameHolder(rollback, "savepoint_name",
                       m_context.takeName(QStringLiteral("a savepoint")));
        }
    } else if (m_context.acceptWord("SAVEPOINT"_L1)) {
        nameHolder(newStatement(list, "sstsavepoint").append_child("savepoint_statement"),
                   "savepoint_name", m_context.takeName(QStringLiteral("a savepoint")));
    } else if (m_tokens.isWord("SET"_L1)) {
        textUpToSemicolon(
            newStatement(list, "sstsettransaction").append_child("set_transaction_statement"),
            from);
    } else {
        // Every other start is recorded as a lock table statement holding its whole text.
        textUpToSemicolon(newStatement(list, "sstlocktable").append_child("lock_table_statement"),
                          from);
    }
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::sqlStatement(pugi::xml_node list) {
    // The type is worked out before parsing, since parsing consumes the statement's tokens.
    const QString type = m_sql.sqlStatementType();
    pugi::xml_node statement = list.append_child("statement");
    PlsqlParserContext::setAttribute(statement, "type", type);
    m_sql.sqlStatement(statement);
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::expressionList(pugi::xml_node owner, const char* holder) {
    m_context.expectSymbol("("_L1);
    pugi::xml_node list = owner.append_child(holder);
    // An empty () still produces the holder element, with no expressions in it.
    if (!m_tokens.isSymbol(")"_L1)) {
        do {
            m_sql.expression(list, "expression");
        } while (m_context.acceptSymbol(","_L1));
    }
    m_context.expectSymbol(")"_L1);
}

void PlsqlBlockParser::textUpToSemicolon(pugi::xml_node owner, const PlsqlToken& from) {
    while (!m_tokens.isSymbol(";"_L1)) {
        // Running out of tokens before a semicolon fails, with ";" as the expected text.
        if (m_tokens.peek().kind == PlsqlTokenKind::End)
            m_context.fail(QStringLiteral("\";\""));
        m_context.take();
    }
    // Text is added only when a token at or after from was taken. For COMMIT WORK; the last token
    // taken is WORK itself, so "WORK" is kept. If nothing was taken, the last token comes before
    // from and no text element is written.
    if (m_context.lastTaken().offset >= from.offset)
        PlsqlParserContext::appendText(owner, "text", m_context.textFrom(from));
}
