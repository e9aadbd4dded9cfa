#pragma once

#include "FakeSqlRule.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <optional>

// One value bound to a statement when it was executed: its place, its placeholder (":name" as
// written in the statement; Qt names the positional "?" placeholders ":0", ":1", ...), the value
// as the code bound it and its direction.
struct FakeSqlBinding {
    int position = 0;
    QString name;
    QVariant value;
    QSql::ParamType type = QSql::In;
};

// One thing the code asked of the fake database, in the order asked.
struct FakeSqlEvent {
    enum Kind { Prepare, Execute, Begin, Commit, Rollback };
    Kind kind = Execute;
    // The statement text as the code wrote it (empty for the transaction events).
    QString sql;
    // The values bound when an Execute ran (empty for the other kinds).
    QList<FakeSqlBinding> bindings;
    // False when the fake answered with an error.
    bool succeeded = true;
};

// What a connection was opened with.
struct FakeSqlConnection {
    QString databaseName;
    QString user;
    QString password;
    QString host;
    int port = -1;
    QString options;
};

// The fake database's script and log, shared by every connection of the fake driver it was
// registered with. A test scripts answers before the code runs and reads the log afterwards.
//
// Statements are answered by the first rule, in the order added, that matches the text and is not
// used up. A statement no rule answers succeeds with no rows, or in strict mode fails and is
// listed in faults(), so a test can insist that every statement is one it expects.
class FakeSqlScript {
public:
    // A rule for the statements whose text is exactly `sql`.
    FakeSqlRule& on(const QString& sql);
    // A rule for the statements in which `pattern` finds a match (anchor it to match the whole).
    FakeSqlRule& onMatch(const QRegularExpression& pattern);

    void setStrict(bool strict) { m_strict = strict; }
    bool isStrict() const { return m_strict; }

    // The next Begin, Commit or Rollback fails with `error` (once).
    void failNext(FakeSqlEvent::Kind transactionEvent, const QSqlError& error);
    // The next attempt to open a connection fails with `error` (once).
    void failOpen(const QSqlError& error);

    const QList<FakeSqlEvent>& events() const { return m_events; }
    // The texts of the executed statements, in order.
    QStringList executed() const;
    // The executions of the statements with exactly this text, in order.
    QList<FakeSqlEvent> executionsOf(const QString& sql) const;
    const QList<FakeSqlConnection>& connections() const { return m_connections; }
    // What went against the script: unscripted statements in strict mode, OUT values scripted
    // for placeholders the code did not bind as OUT or INOUT. A test that cares checks it is
    // empty; the statements concerned also failed.
    const QStringList& faults() const { return m_faults; }
    // Forgets the log (events, connections, faults); the rules stay.
    void clearLog();

    // The driver's side.
    const FakeSqlRule* answerFor(const QString& sql);
    std::optional<QSqlError> takeFailure(FakeSqlEvent::Kind transactionEvent);
    std::optional<QSqlError> takeOpenFailure();
    void record(const FakeSqlEvent& event) { m_events.append(event); }
    void recordConnection(const FakeSqlConnection& connection) { m_connections.append(connection); }
    void recordFault(const QString& fault);

private:
    std::deque<FakeSqlRule> m_rules; // a deque keeps the references on() hands out valid
    bool m_strict = false;
    QList<std::pair<FakeSqlEvent::Kind, QSqlError>> m_transactionFailures;
    std::optional<QSqlError> m_openFailure;
    QList<FakeSqlEvent> m_events;
    QList<FakeSqlConnection> m_connections;
    QStringList m_faults;
};

// The error the Oracle client reports for a statement: `oracleText` as the server's text
// ("ORA-00054: resource busy ..."), the number after "ORA-" as the native code ("54").
QSqlError OracleError(const QString& oracleText,
                      const QString& driverText = QStringLiteral("Unable to execute statement"));
