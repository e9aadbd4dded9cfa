// Statements and blocks of PlsqlBlockParser.

#include "PlsqlBlockParser.h"
#include "PlsqlSqlParser.h"

namespace {

using namespace Qt::StringLiterals;

} // namespace

// Reads statements until a word that closes the enclosing list, so a list may end up empty; each
// statement() call is expected to take at least one token, or this loop would not advance.
void PlsqlBlockParser::statements(pugi::xml_node list) {
    while (!atStatementListEnd())
        statement(list);
}

// Lists end at END (blocks, IF, CASE, LOOP), at EXCEPTION (a body's handlers), at ELSE or ELSIF
// (IF and CASE branches) and at WHEN (the next handler or CASE branch); the End token stops a list
// when the input runs out before its END.
bool PlsqlBlockParser::atStatementListEnd() {
    return m_tokens.peek().kind == PlsqlTokenKind::End || m_tokens.isWord("END"_L1) ||
           m_tokens.isWord("EXCEPTION"_L1) || m_tokens.isWord("ELSE"_L1) ||
           m_tokens.isWord("ELSIF"_L1) || m_tokens.isWord("WHEN"_L1);
}

void PlsqlBlockParser::statement(pugi::xml_node list) {
    // Holds one nesting level for this statement and everything parsed inside it, so deeply nested
    // blocks, loops and IFs count against the context's limit.
    const PlsqlParserContext::Nesting nesting(m_context);
    // A label comes first, as "<<name>>"; labelled() then attaches it to the block or loop it
    // precedes, or makes it a statement of its own.
    if (m_context.acceptSymbol("<<"_L1)) {
        const QString label = m_context.takeName(QStringLiteral("a label"));
        m_context.expectSymbol(">>"_L1);
        labelled(list, label);
    } else if (m_tokens.isWord("IF"_L1)) {
        ifStatement(list);
    } else if (m_tokens.isWord("CASE"_L1)) {
        caseStatement(list);
    } else if (m_tokens.isWord("LOOP"_L1) || m_tokens.isWord("WHILE"_L1)) {
        loop(list, QString());
    } else if (m_tokens.isWord("FOR"_L1)) {
        forLoop(list, QString());
    } else if (m_tokens.isWord("FORALL"_L1)) {
        forall(list);
    } else if (m_tokens.isWord("EXIT"_L1) || m_tokens.isWord("CONTINUE"_L1)) {
        // The kind is read before exitOrContinue() takes the word, since only the current token
        // tells EXIT from CONTINUE.
        exitOrContinue(list, m_tokens.isWord("EXIT"_L1));
    } else if (m_tokens.isWord("RETURN"_L1)) {
        returnStatement(list);
    } else if (m_tokens.isWord("RAISE"_L1)) {
        raiseStatement(list);
    } else if (m_tokens.isWord("GOTO"_L1)) {
        gotoStatement(list);
    } else if (m_tokens.isWord("OPEN"_L1)) {
        openStatement(list);
    } else if (m_tokens.isWord("FETCH"_L1)) {
        fetchStatement(list);
    } else if (m_tokens.isWord("CLOSE"_L1)) {
        closeStatement(list);
    } else if (m_tokens.isWord("EXECUTE"_L1) && m_tokens.isWord("IMMEDIATE"_L1, 1)) {
        executeImmediate(list);
    } else if (m_tokens.isWord("PIPE"_L1) && m_tokens.isWord("ROW"_L1, 1)) {
        pipeRow(list);
    } else if (m_tokens.isWord("COMMIT"_L1) || m_tokens.isWord("ROLLBACK"_L1) ||
               m_tokens.isWord("SAVEPOINT"_L1) ||
               (m_tokens.isWord("SET"_L1) && m_tokens.isWord("TRANSACTION"_L1, 1)) ||
               (m_tokens.isWord("LOCK"_L1) && m_tokens.isWord("TABLE"_L1, 1))) {
        transactionStatement(list);
    } else if (m_tokens.isWord("DECLARE"_L1) || m_tokens.isWord("BEGIN"_L1)) {
        block(list);
    } else if (m_sql.atSqlStatement()) {
        sqlStatement(list);
    } else {
        // Anything no keyword claims is read as an expression: an assignment or a procedure call.
        assignmentOrCall(list);
    }
}

void PlsqlBlockParser::labelled(pugi::xml_node list, const QString& label) {
    // Blocks and loops keep the label as their own "label" child instead of a separate statement.
    if (m_tokens.isWord("DECLARE"_L1) || m_tokens.isWord("BEGIN"_L1)) {
        blockWithLabel(list, label);
    } else if (m_tokens.isWord("LOOP"_L1) || m_tokens.isWord("WHILE"_L1)) {
        loop(list, label);
    } else if (m_tokens.isWord("FOR"_L1)) {
        forLoop(list, label);
    } else {
        // A label before a plain statement (a GOTO target) stands as a statement of its own.
        nameHolder(newStatement(list, "sst_labelstmt"), "label", label);
        // A label just before END, ELSE or another list end stands alone; otherwise the statement
        // after it is parsed here, under the outer statement's nesting level plus its own.
        if (!atStatementListEnd())
            statement(list);
    }
}

void PlsqlBlockParser::block(pugi::xml_node list) {
    blockWithLabel(list, QString());
}

void PlsqlBlockParser::blockWithLabel(pugi::xml_node list, const QString& label) {
    // The label and the DECLARE section are both optional; a block always ends with "END
    // [label];".
    pugi::xml_node block =
        newStatement(list, "sst_block_with_label").append_child("plsql_block_statement");
    if (!label.isEmpty())
        nameHolder(block, "label", label);
    if (m_context.acceptWord("DECLARE"_L1))
        declarations(block.append_child("declaration_section"), RoutinePlace::Nested);
    body(block);
    m_context.expectSymbol(";"_L1);
}

// Takes BEGIN ... END and an optional trailing name, but not the ";", which each caller takes
// itself.
void PlsqlBlockParser::body(pugi::xml_node owner) {
    m_context.expectWord("BEGIN"_L1);
    statements(owner.append_child("body_statement_list"));
    if (m_context.acceptWord("EXCEPTION"_L1))
        exceptionHandlers(owner);
    m_context.expectWord("END"_L1);
    optionalLabel();
}

void PlsqlBlockParser::exceptionHandlers(pugi::xml_node owner) {
    pugi::xml_node clause = owner.append_child("exception_clause");
    // An EXCEPTION keyword must be followed by at least one handler.
    if (!m_tokens.isWord("WHEN"_L1))
        m_context.fail(QStringLiteral("WHEN"));
    // Each handler's statements stop at the next WHEN, which atStatementListEnd() treats as a list
    // end; handler names may be dotted and joined by OR, e.g. "WHEN pkg.e1 OR NO_DATA_FOUND THEN".
    while (m_context.acceptWord("WHEN"_L1)) {
        pugi::xml_node handler = clause.append_child("exception_handler");
        pugi::xml_node names = handler.append_child("exception_name_list");
        do {
            nameHolder(names, "objectName",
                       m_context.takeDottedName(QStringLiteral("an exception name")));
        } while (m_context.acceptWord("OR"_L1));
        m_context.expectWord("THEN"_L1);
        statements(handler.append_child("statement_list"));
    }
}

void PlsqlBlockParser::optionalLabel() {
    // The name after END is taken and dropped: it is not compared with the opening label or
    // routine name and leaves nothing in the tree.
    if (m_context.atName() && !m_tokens.isSymbol(";"_L1))
        m_context.take();
}

// Reads "END word [name];", e.g. "END LOOP outer;".
void PlsqlBlockParser::endOf(QLatin1StringView word) {
    m_context.expectWord("END"_L1);
    m_context.expectWord(word);
    optionalLabel();
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::ifStatement(pugi::xml_node list) {
    m_context.expectWord("IF"_L1);
    pugi::xml_node statement = newStatement(list, "sst_ifstmt").append_child("if_statement");
    m_sql.expression(statement, "condition");
    m_context.expectWord("THEN"_L1);
    statements(statement.append_child("then_statement_list"));
    pugi::xml_node elsifs;
    while (m_context.acceptWord("ELSIF"_L1)) {
        // The elsif_clause_list is created on the first ELSIF only, so an IF without ELSIF has no
        // empty list.
        if (!elsifs)
            elsifs = statement.append_child("elsif_clause_list");
        pugi::xml_node clause = elsifs.append_child("elsif_clause");
        m_sql.expression(clause, "condition");
        m_context.expectWord("THEN"_L1);
        statements(clause.append_child("statement_list"));
    }
    if (m_context.acceptWord("ELSE"_L1))
        statements(statement.append_child("else_statement_list"));
    endOf("IF"_L1);
}

void PlsqlBlockParser::caseStatement(pugi::xml_node list) {
    m_context.expectWord("CASE"_L1);
    pugi::xml_node statement = newStatement(list, "sst_casestmt").append_child("case_expr");
    // A simple CASE has an input expression before its first WHEN; a searched CASE starts at WHEN
    // directly.
    if (!m_tokens.isWord("WHEN"_L1))
        m_sql.expression(statement, "input_expression");
    if (!m_tokens.isWord("WHEN"_L1))
        m_context.fail(QStringLiteral("WHEN"));
    while (m_context.acceptWord("WHEN"_L1)) {
        pugi::xml_node clause = statement.append_child("when_then_clause");
        m_sql.expression(clause, "search_expression");
        m_context.expectWord("THEN"_L1);
        // The converter reads a WHEN's statements from else_statement_list.
        statements(clause.append_child("else_statement_list"));
    }
    // The ELSE statements go under statement_list, the reverse of the names used for the WHEN
    // branches.
    if (m_context.acceptWord("ELSE"_L1))
        statements(statement.append_child("statement_list"));
    endOf("CASE"_L1);
}

void PlsqlBlockParser::loop(pugi::xml_node list, const QString& label) {
    pugi::xml_node statement = newStatement(list, "sst_loopstmt");
    // WHILE is taken here with its condition; LOOP itself is left to loopBody(), so a plain LOOP
    // writes loop_statement with no condition.
    const bool isWhile = m_context.acceptWord("WHILE"_L1);
    pugi::xml_node loop = statement.append_child(isWhile ? "while_statement" : "loop_statement");
    if (!label.isEmpty())
        nameHolder(loop, "label", label);
    if (isWhile)
        m_sql.expression(loop, "condition");
    loopBody(loop);
}

// Looks ahead without taking tokens for a ".." outside parentheses before LOOP or ";". "1 .. f(x)
// LOOP" finds ".." at depth 0 and returns true; "(SELECT ...) LOOP" closes its parenthesis and
// meets LOOP at depth 0, returning false. The end of input also gives false.
bool PlsqlBlockParser::numericForAhead() {
    int depth = 0;
    for (int ahead = 0;; ++ahead) {
        const PlsqlToken& token = m_tokens.peek(ahead);
        if (token.kind == PlsqlTokenKind::End)
            return false;
        if (m_tokens.isSymbol("("_L1, ahead))
            ++depth;
        else if (m_tokens.isSymbol(")"_L1, ahead))
            --depth;
        else if (depth == 0 && m_tokens.isSymbol(".."_L1, ahead))
            return true;
        else if (depth <= 0 &&
                 (m_tokens.isWord("LOOP"_L1, ahead) || m_tokens.isSymbol(";"_L1, ahead)))
            return false;
    }
}

void PlsqlBlockParser::forLoop(pugi::xml_node list, const QString& label) {
    m_context.expectWord("FOR"_L1);
    const QString index = m_context.takeName(QStringLiteral("a loop index"));
    m_context.expectWord("IN"_L1);
    // The index, IN and REVERSE are taken before the look-ahead so it starts at the bound or
    // cursor; REVERSE is recorded only for numeric loops and dropped for cursor loops.
    const bool reverse = m_context.acceptWord("REVERSE"_L1);
    if (numericForAhead()) {
        // The converter has no rule for numeric loops: a kind of their own keeps them marked.
        pugi::xml_node loop =
            newStatement(list, "sst_forloopstmt").append_child("for_loop_statement");
        if (reverse)
            loop.append_attribute("reverse").set_value("TRUE");
        if (!label.isEmpty())
            nameHolder(loop, "label", label);
        nameHolder(loop, "index_name", index);
        m_sql.expression(loop, "lower_bound");
        m_context.expectSymbol(".."_L1);
        m_sql.expression(loop, "upper_bound");
        loopBody(loop);
        return;
    }
    pugi::xml_node loop =
        newStatement(list, "sst_loopstmt").append_child("cursor_for_loop_statement");
    if (!label.isEmpty())
        nameHolder(loop, "label", label);
    nameHolder(loop, "record", index);
    // A cursor loop takes either a query in parentheses or a cursor name with optional arguments.
    if (m_context.acceptSymbol("("_L1)) {
        // The converter writes the parentheses around the loop's query itself.
        m_sql.query(loop, "select_statement");
        m_context.expectSymbol(")"_L1);
    } else {
        nameHolder(loop, "cursor_name", m_context.takeDottedName(QStringLiteral("a cursor")));
        if (m_tokens.isSymbol("("_L1))
            expressionList(loop, "expression_list");
    }
    loopBody(loop);
}

void PlsqlBlockParser::loopBody(pugi::xml_node owner) {
    m_context.expectWord("LOOP"_L1);
    statements(owner.append_child("loop"));
    endOf("LOOP"_L1);
}

void PlsqlBlockParser::exitOrContinue(pugi::xml_node list, bool exit) {
    // Takes the EXIT or CONTINUE word; any name except WHEN is then a loop label, e.g. "EXIT outer
    // WHEN n > 10;".
    m_context.take();
    pugi::xml_node statement = newStatement(list, exit ? "sst_exitstmt" : "sst_continuestmt")
                                   .append_child(exit ? "exit_statement" : "continue_statement");
    if (m_context.atName() && !m_tokens.isWord("WHEN"_L1))
        nameHolder(statement, "label", m_context.takeName());
    if (m_context.acceptWord("WHEN"_L1))
        m_sql.expression(statement, "condition");
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::returnStatement(pugi::xml_node list) {
    m_context.expectWord("RETURN"_L1);
    pugi::xml_node statement =
        newStatement(list, "sst_returnstmt").append_child("return_statement");
    // The value is optional: a bare "RETURN;" writes no expression element.
    if (!m_tokens.isSymbol(";"_L1))
        m_sql.expression(statement, "expression");
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::raiseStatement(pugi::xml_node list) {
    m_context.expectWord("RAISE"_L1);
    pugi::xml_node statement = newStatement(list, "sstl_raisestmt").append_child("raise_statement");
    // A bare "RAISE;" writes no exception_name element.
    if (!m_tokens.isSymbol(";"_L1))
        nameHolder(statement, "exception_name",
                   m_context.takeDottedName(QStringLiteral("an exception name")));
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::gotoStatement(pugi::xml_node list) {
    m_context.expectWord("GOTO"_L1);
    pugi::xml_node statement = newStatement(list, "sst_gotostmt").append_child("goto_statement");
    nameHolder(statement, "label_name", m_context.takeName(QStringLiteral("a label")));
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::assignmentOrCall(pugi::xml_node list) {
    pugi::xml_node statement = newStatement(list, "sstplsql_procbasicstmt");
    pugi::xml_node holder = statement.append_child("plsql_basic_statement");
    // The first expression is read before it is known whether ":=" follows, so an assignment's
    // target is parsed as an expression and renamed afterwards.
    m_sql.expression(holder, "expression");
    // The element expression() just appended, i.e. the target or the call.
    pugi::xml_node target = holder.last_child();
    if (m_context.acceptSymbol(":="_L1)) {
        // On ":=", the statement type, holder and target are renamed in place into the assignment
        // shape, and the value is read as "right".
        statement.attribute("type").set_value("sst_assignstmt");
        holder.set_name("assignment_statement");
        target.set_name("left");
        m_sql.expression(holder, "right");
    } else if (std::string_view(target.attribute("expr_type").value()) == "simple_object_name_t") {
        // A procedure called without parentheses is no column.
        pugi::xml_node name = target.first_element_by_path("column_referenced_expr/objectName");
        if (name)
            name.attribute("object_type").set_value("unknown");
    }
    m_context.expectSymbol(";"_L1);
}
