/*
 * Holds the rules and the log behind the fake driver. Tests add rules and one-shot failures. The
 * driver calls answerFor(), takeFailure() and takeOpenFailure() as statements, transaction steps
 * and opens arrive. It records events, connections and faults, which the test reads back
 * afterwards.
 */
#include "FakeSqlScript.h"

#include <QRegularExpression>
#include <QtGlobal>
#include <utility>

FakeSqlRule& FakeSqlScript::on(const QString& sql) {
    return m_rules.emplace_back(sql);
}

FakeSqlRule& FakeSqlScript::onMatch(const QRegularExpression& pattern) {
    return m_rules.emplace_back(pattern);
}

void FakeSqlScript::failNext(FakeSqlEvent::Kind transactionEvent, const QSqlError& error) {
    if (transactionEvent != FakeSqlEvent::Begin && transactionEvent != FakeSqlEvent::Commit &&
        transactionEvent != FakeSqlEvent::Rollback)
        qFatal("Fake SQL script: only Begin, Commit and Rollback fail this way; script statements "
               "with on()");
    // Failures queue in the order added, so two failNext(Commit, …) calls make the next two
    // commits fail, one each.
    m_transactionFailures.append({transactionEvent, error});
}

void FakeSqlScript::failOpen(const QSqlError& error) {
    m_openFailure = error;
}

QStringList FakeSqlScript::executed() const {
    QStringList texts;
    for (const FakeSqlEvent& event : m_events) {
        if (event.kind == FakeSqlEvent::Execute)
            texts.append(event.sql);
    }
    return texts;
}

QList<FakeSqlEvent> FakeSqlScript::executionsOf(const QString& sql) const {
    QList<FakeSqlEvent> found;
    for (const FakeSqlEvent& event : m_events) {
        if (event.kind == FakeSqlEvent::Execute && event.sql == sql)
            found.append(event);
    }
    return found;
}

void FakeSqlScript::clearLog() {
    m_events.clear();
    m_connections.clear();
    m_faults.clear();
}

const FakeSqlRule* FakeSqlScript::answerFor(const QString& sql) {
    // Rules are scanned in the order added, and one use of the first live match is consumed. A
    // null return means no rule answers.
    for (FakeSqlRule& rule : m_rules) {
        if (!rule.usedUp() && rule.matches(sql)) {
            rule.use();
            return &rule;
        }
    }
    return nullptr;
}

std::optional<QSqlError> FakeSqlScript::takeFailure(FakeSqlEvent::Kind transactionEvent) {
    // Takes the earliest queued failure of this kind and removes it. Failures of other kinds stay
    // queued.
    for (qsizetype i = 0; i < m_transactionFailures.size(); ++i) {
        if (m_transactionFailures.at(i).first == transactionEvent)
            return m_transactionFailures.takeAt(i).second;
    }
    return std::nullopt;
}

std::optional<QSqlError> FakeSqlScript::takeOpenFailure() {
    // Hands over the pending failure and clears it, so only one open attempt fails.
    return std::exchange(m_openFailure, std::nullopt);
}

void FakeSqlScript::recordFault(const QString& fault) {
    // The warning passes through Qt's message handler, so tests expecting it register it with
    // QTest::ignoreMessage.
    qWarning("Fake SQL driver: %s", qPrintable(fault));
    m_faults.append(fault);
}

QSqlError OracleError(const QString& oracleText, const QString& driverText) {
    // Static, so the pattern is compiled once.
    static const QRegularExpression code(QStringLiteral("^ORA-(\\d+)"));
    const QRegularExpressionMatch match = code.match(oracleText);
    if (!match.hasMatch())
        qFatal("Fake SQL script: \"%s\" is not an Oracle error text (ORA-nnnnn: ...)",
               qPrintable(oracleText));
    // QSqlError takes the driver text, the database text, the type and the native code. For
    // example, "ORA-00054: …" captures "00054", toInt() gives 54 and the code becomes "54". Text
    // without the prefix stops the run.
    return QSqlError(driverText, oracleText, QSqlError::StatementError,
                     QString::number(match.captured(1).toInt()));
}
