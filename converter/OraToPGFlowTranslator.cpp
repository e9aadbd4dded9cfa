/*
 * Writes the control statements of the parse tree as paired Oracle and PostgreSQL lines into the
 * shared output. Each Perform method reads its own statement element and has its expressions
 * translated by the expression translator. It then writes either one text to both sides (both) or
 * a text for each side (each). A FOR loop writes its header, hands its body to the statement
 * translator, then closes it, so the body's lines land in between. Statements a function cannot
 * run go through markStatement. The three members are references, so the objects passed in must
 * outlive the translator.
 */
#include "OraToPGFlowTranslator.h"

#include "OraToPGExpressionTranslator.h"
#include "OraToPGOutput.h"
#include "OraToPGQueryTools.h"
#include "OraToPGStatementTranslator.h"

using OraToPGQuery::expressionOf;

OraToPGFlowTranslator::OraToPGFlowTranslator(OraToPGStatementTranslator& statements,
                                             OraToPGExpressionTranslator& expressions,
                                             OraToPGOutput& output)
    : m_statements(statements)
    , m_expressions(expressions)
    , m_output(output) {}

void OraToPGFlowTranslator::writeLabel(const pugi::xml_node& owner) {
    const QString label = FullNameText(owner.child("label"));
    // A missing label element gives empty text, so nothing is written and the loop starts without
    // a label line.
    if (!label.isEmpty())
        m_output.both(QStringLiteral("<<") + label + ">>");
}

void OraToPGFlowTranslator::writeLoopControl(const pugi::xml_node& statement, const QString& word) {
    QString head = word;
    // The label follows the word: CONTINUE with the label outer gives "CONTINUE outer".
    if (const QString label = FullNameText(statement.child("label")); !label.isEmpty())
        head += QLatin1Char(' ') + label;
    if (const pugi::xml_node condition = statement.child("condition")) {
        const TStringResult text = m_expressions.TranslateExpression(condition, false);
        // The condition is translated once and each side takes its own text: with a condition
        // translating to done the line reads "CONTINUE outer  WHEN done;".
        m_output.each(head + "  WHEN " + text.Ora + ";", head + "  WHEN " + text.PG + ";");
    } else {
        // Without a condition the statement is unconditional and reads "CONTINUE ;".
        m_output.both(head + " ;");
    }
}

void OraToPGFlowTranslator::PerformForLoopStmt(const pugi::xml_node& node) {
    const pugi::xml_node loop = node.child("for_loop_statement");
    const QString index = FullNameText(loop.child("index_name"));
    const pugi::xml_node lowerNode = expressionOf(loop.child("lower_bound"));
    const pugi::xml_node upperNode = expressionOf(loop.child("upper_bound"));
    // Any missing part leaves only the marker line in both outputs; the loop body is not walked,
    // so none of its statements are written.
    if (index.isEmpty() || !lowerNode || !upperNode) {
        m_output.both(MarkerLine(QStringLiteral("FOR loop without its index or bounds")));
        return;
    }
    // The bound texts are swapped for REVERSE but not otherwise changed: Oracle's FOR i IN REVERSE
    // 1..10 becomes FOR i IN REVERSE 10..1 in PostgreSQL.
    const TStringResult lower = m_expressions.TranslateExpression(lowerNode, false);
    const TStringResult upper = m_expressions.TranslateExpression(upperNode, false);
    writeLabel(loop);
    // Both run the loop over the integers between the bounds, evaluated once; PostgreSQL's
    // REVERSE names the upper bound first, Oracle's the lower one.
    if (IsTrueAttr(loop, "reverse"))
        m_output.each(QStringLiteral("FOR ") + index + " IN REVERSE " + lower.Ora + ".." +
                          upper.Ora + " LOOP",
                      QStringLiteral("FOR ") + index + " IN REVERSE " + upper.PG + ".." + lower.PG +
                          " LOOP");
    else
        m_output.each(
            QStringLiteral("FOR ") + index + " IN " + lower.Ora + ".." + upper.Ora + " LOOP",
            QStringLiteral("FOR ") + index + " IN " + lower.PG + ".." + upper.PG + " LOOP");
    // The body's statements are written between the FOR line and END LOOP; writing END LOOP before
    // this walk would leave the body outside the loop.
    m_statements.ParcurgeStatements(loop.child("loop"));
    m_output.both(QStringLiteral("END LOOP;"));
}

void OraToPGFlowTranslator::PerformContinueStmt(const pugi::xml_node& node) {
    writeLoopControl(node.child("continue_statement"), QStringLiteral("CONTINUE"));
}

void OraToPGFlowTranslator::markStatement(const QString& marker, const QString& oracleText) {
    m_output.both(MarkerLine(marker));
    // The Oracle output keeps the statement as written, while the PostgreSQL output gets it after
    // "-- ", so the function no longer runs it but the reader still sees it.
    m_output.ora().append(oracleText);
    m_output.pg().append(QStringLiteral("-- ") + oracleText);
}

void OraToPGFlowTranslator::PerformGotoStmt(const pugi::xml_node& node) {
    // PL/pgSQL has no jump: the statements after it run as if it were not there.
    const QString label = FullNameText(node.child("goto_statement").child("label_name"));
    // The marker names the target: with the label done it is --<GOTO done>, and the kept line is
    // GOTO done;.
    markStatement(QStringLiteral("GOTO ") + label, QStringLiteral("GOTO ") + label + ";");
}

void OraToPGFlowTranslator::PerformLabelStmt(const pugi::xml_node& node) {
    // PL/pgSQL labels only loops and blocks; a label before another statement is a jump target.
    const QString label = FullNameText(node.child("label"));
    // With the label done the marker is --<label done> and the kept Oracle line is <<done>>.
    markStatement(QStringLiteral("label ") + label, QStringLiteral("<<") + label + ">>");
}

void OraToPGFlowTranslator::PerformPipeRowStmt(const pugi::xml_node& node) {
    const TStringResult row = m_expressions.TranslateExpression(
        node.child("pipe_row_statement").child("expression"), false);
    // Only the Oracle rendering of the row is used; the PostgreSQL side gets just the commented
    // Oracle text.
    markStatement(QStringLiteral("PIPE ROW"), QStringLiteral("PIPE ROW (") + row.Ora + ");");
}

// A function runs inside its caller's transaction and can neither end it nor name points in it;
// a ROLLBACK in a handler of a block is the block's own undoing in PostgreSQL already.
void OraToPGFlowTranslator::PerformCommitStmt(const pugi::xml_node& node) {
    const QString rest = NodeText(node.child("commit_statement").child("text"));
    // Any text after the keyword is kept: a rest of WORK gives "COMMIT WORK;", no rest gives
    // "COMMIT;".
    markStatement(QStringLiteral("COMMIT"),
                  QStringLiteral("COMMIT") + (rest.isEmpty() ? QString() : " " + rest) + ";");
}

void OraToPGFlowTranslator::PerformRollbackStmt(const pugi::xml_node& node) {
    const QString savepoint =
        FullNameText(node.child("rollback_statement").child("savepoint_name"));
    // With the savepoint sp1 both the marker and the kept line read ROLLBACK TO sp1; without one,
    // plain ROLLBACK.
    const QString text = savepoint.isEmpty() ? QStringLiteral("ROLLBACK")
                                             : QStringLiteral("ROLLBACK TO ") + savepoint;
    markStatement(text, text + ";");
}

void OraToPGFlowTranslator::PerformSavepointStmt(const pugi::xml_node& node) {
    const QString text = QStringLiteral("SAVEPOINT ") +
                         FullNameText(node.child("savepoint_statement").child("savepoint_name"));
    markStatement(text, text + ";");
}

void OraToPGFlowTranslator::PerformSetTransactionStmt(const pugi::xml_node& node) {
    // The text element holds the whole statement as written; only the semicolon is added.
    markStatement(QStringLiteral("SET TRANSACTION"),
                  NodeText(node.child("set_transaction_statement").child("text")) + ";");
}

void OraToPGFlowTranslator::PerformLockTableStmt(const pugi::xml_node& node) {
    // As for SET TRANSACTION, the statement's own text is kept and a semicolon added.
    markStatement(QStringLiteral("LOCK TABLE"),
                  NodeText(node.child("lock_table_statement").child("text")) + ";");
}
