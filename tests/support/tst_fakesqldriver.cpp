// The fake QtSql driver, used as the code under test uses a real one: through QSqlDatabase and
// QSqlQuery. It must log what the code really bound (as Qt hands it over), answer with the
// scripted rows, OUT values and errors, and refuse what the script does not expect when asked to.

#include "FakeSqlDriver.h"

#include <QObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

// These declarations let the data tables carry driver features, parameter directions and event
// kinds through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(QSqlDriver::DriverFeature)
Q_DECLARE_METATYPE(QSql::ParamType)
Q_DECLARE_METATYPE(FakeSqlEvent::Kind)

namespace {

// Every test uses this one connection name; cleanup() removes it so the next init() can add it
// again.
const char* const kConnection = "fake";

QSqlDatabase database() {
    // Passing false returns the existing connection without trying to open it, so a closed
    // connection stays as the test left it.
    return QSqlDatabase::database(QLatin1String(kConnection), false);
}

} // namespace

class TestFakeSqlDriver : public QObject {
    Q_OBJECT

private:
    // Passed to RegisterFakeSqlDriver as a shared pointer; each connect() replaces it.
    std::shared_ptr<FakeSqlScript> m_script;

    // A fresh script behind a fresh connection made through `driverName`.
    void connect(const QString& driverName = QStringLiteral("QOCI")) {
        // Each call makes a new script, so rules and log entries from an earlier test or data row
        // do not carry over.
        m_script = std::make_shared<FakeSqlScript>();
        RegisterFakeSqlDriver(m_script, driverName);
        QSqlDatabase db = QSqlDatabase::addDatabase(driverName, QLatin1String(kConnection));
        db.setDatabaseName(QStringLiteral("KEPDB"));
        db.setUserName(QStringLiteral("kep"));
        // QVERIFY in a helper only returns from the helper, but a failed open still marks the
        // current test as failed.
        QVERIFY(db.open());
    }

private slots:
    // Every test starts with a new script behind an open QOCI connection named kConnection.
    void init() { connect(); }

    void cleanup() {
        // The connection is removed before the drivers are unregistered. Both names are
        // unregistered because the driver-name test may have registered QODBC.
        QSqlDatabase::removeDatabase(QLatin1String(kConnection));
        UnregisterFakeSqlDriver(QStringLiteral("QOCI"));
        UnregisterFakeSqlDriver(QStringLiteral("QODBC"));
    }

    void answersUnderTheNameTheCodeAsksFor_data() {
        QTest::addColumn<QString>("driverName");
        QTest::newRow("Oracle client") << QStringLiteral("QOCI");
        QTest::newRow("ODBC") << QStringLiteral("QODBC");
    }
    void answersUnderTheNameTheCodeAsksFor() {
        QFETCH(QString, driverName);
        // Drops the QOCI connection that init() made, so the name can be reused with driverName.
        QSqlDatabase::removeDatabase(QLatin1String(kConnection));
        connect(driverName);
        // Scripted after connect(), so the rule lands on the new m_script.
        m_script->on(QStringLiteral("SELECT USER FROM DUAL")).returns({"USER"}, {{"KEP"}});

        QSqlQuery query(database());
        QVERIFY(query.exec(QStringLiteral("SELECT USER FROM DUAL")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0), QVariant(QStringLiteral("KEP")));
        // The log and the connection record show that the statement and the open went through the
        // fake, with the database name and user set in connect().
        QCOMPARE(m_script->executed(), QStringList{QStringLiteral("SELECT USER FROM DUAL")});
        QCOMPARE(m_script->connections().size(), 1);
        QCOMPARE(m_script->connections().at(0).databaseName, QStringLiteral("KEPDB"));
        QCOMPARE(m_script->connections().at(0).user, QStringLiteral("kep"));
    }

    // The expected answers are those of the Oracle client: transactions and both placeholder
    // styles are supported; last insert id, batch operations and query size are not.
    void answersFeatureQuestionsAsTheOracleClient_data() {
        QTest::addColumn<QSqlDriver::DriverFeature>("feature");
        QTest::addColumn<bool>("supported");
        QTest::newRow("transactions") << QSqlDriver::Transactions << true;
        QTest::newRow("prepared queries") << QSqlDriver::PreparedQueries << true;
        QTest::newRow("named placeholders") << QSqlDriver::NamedPlaceholders << true;
        QTest::newRow("positional placeholders") << QSqlDriver::PositionalPlaceholders << true;
        QTest::newRow("last insert id") << QSqlDriver::LastInsertId << false;
        QTest::newRow("batch") << QSqlDriver::BatchOperations << false;
        QTest::newRow("query size") << QSqlDriver::QuerySize << false;
    }
    void answersFeatureQuestionsAsTheOracleClient() {
        QFETCH(QSqlDriver::DriverFeature, feature);
        QFETCH(bool, supported);
        // Asked on the QOCI connection that init() opened.
        QCOMPARE(database().driver()->hasFeature(feature), supported);
    }

    // Prepares, executions and transaction steps are logged in the order the code made them,
    // each execution with the values bound at that moment.
    void logsStatementsBindingsAndTransactionsInOrder() {
        QSqlDatabase db = database();
        QVERIFY(db.transaction());
        QSqlQuery query(db);
        const QString update = QStringLiteral("UPDATE T SET A = :a WHERE ID = :id");
        QVERIFY(query.prepare(update));
        // Bound in the opposite order to the statement. The log must still order bindings by
        // placeholder place, with :a at position 0 and :id at position 1.
        query.bindValue(QStringLiteral(":id"), 7);
        query.bindValue(QStringLiteral(":a"), QStringLiteral("x"));
        QVERIFY(query.exec());
        // Only :a is rebound; :id keeps 7 for the second run, whose log entry must show "y".
        query.bindValue(QStringLiteral(":a"), QStringLiteral("y"));
        QVERIFY(query.exec());
        QVERIFY(db.commit());
        QVERIFY(db.transaction());
        QVERIFY(query.exec(QStringLiteral("DELETE FROM T")));
        QVERIFY(db.rollback());

        // Expected indices are 0 Begin, 1 Prepare, 2 and 3 the two UPDATE runs, 4 Commit, 5 Begin,
        // 6 the DELETE and 7 Rollback. The DELETE runs through exec(sql), so no Prepare is logged
        // for it.
        const QList<FakeSqlEvent>& events = m_script->events();
        const QList<FakeSqlEvent::Kind> expectedKinds{
            FakeSqlEvent::Begin,   FakeSqlEvent::Prepare, FakeSqlEvent::Execute,
            FakeSqlEvent::Execute, FakeSqlEvent::Commit,  FakeSqlEvent::Begin,
            FakeSqlEvent::Execute, FakeSqlEvent::Rollback};
        QList<FakeSqlEvent::Kind> kinds;
        for (const FakeSqlEvent& event : events)
            kinds.append(event.kind);
        QCOMPARE(kinds, expectedKinds);
        QCOMPARE(events.at(1).sql, update);
        QCOMPARE(m_script->executed(),
                 (QStringList{update, update, QStringLiteral("DELETE FROM T")}));

        const QList<FakeSqlEvent> updates = m_script->executionsOf(update);
        QCOMPARE(updates.size(), 2);
        const QList<FakeSqlBinding>& first = updates.at(0).bindings;
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(0).position, 0);
        QCOMPARE(first.at(0).name, QStringLiteral(":a"));
        QCOMPARE(first.at(0).value, QVariant(QStringLiteral("x")));
        QCOMPARE(first.at(1).position, 1);
        QCOMPARE(first.at(1).name, QStringLiteral(":id"));
        QCOMPARE(first.at(1).value, QVariant(7));
        QCOMPARE(updates.at(1).bindings.at(0).value, QVariant(QStringLiteral("y")));
        // Index 6 is the DELETE, executed with nothing bound.
        QVERIFY(events.at(6).bindings.isEmpty());
    }

    void logsTheDirectionOfEachBoundValue_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QStringList>("names");
        // Both rows bind the same three directions. For "?" placeholders the log names them ":0",
        // ":1" and ":2" by position.
        QTest::newRow("named") << QStringLiteral("BEGIN P(:i, :o, :io); END;") << true
                               << QStringList{":i", ":o", ":io"};
        QTest::newRow("positional")
            << QStringLiteral("BEGIN P(?, ?, ?); END;") << false << QStringList{":0", ":1", ":2"};
    }
    void logsTheDirectionOfEachBoundValue() {
        QFETCH(QString, sql);
        QFETCH(bool, named);
        QFETCH(QStringList, names);
        QSqlQuery query(database());
        QVERIFY(query.prepare(sql));
        const QList<std::pair<QString, QSql::ParamType>> bound{
            {QStringLiteral(":i"), QSql::In},
            {QStringLiteral(":o"), QSql::Out},
            {QStringLiteral(":io"), QSql::InOut}};
        for (int i = 0; i < bound.size(); ++i) {
            // The values 10, 11 and 12 differ from the positions 0 to 2, so a mix-up between value
            // and position would show.
            if (named)
                query.bindValue(bound.at(i).first, i + 10, bound.at(i).second);
            else
                query.bindValue(i, i + 10, bound.at(i).second);
        }
        QVERIFY(query.exec());

        // value(0) gives an empty event, and so a size mismatch instead of a crash, when no
        // execution was logged.
        const QList<FakeSqlBinding> bindings = m_script->executionsOf(sql).value(0).bindings;
        QCOMPARE(bindings.size(), bound.size());
        for (int i = 0; i < bound.size(); ++i) {
            QCOMPARE(bindings.at(i).position, i);
            QCOMPARE(bindings.at(i).name, names.at(i));
            QCOMPARE(bindings.at(i).value, QVariant(i + 10));
            QCOMPARE(bindings.at(i).type, bound.at(i).second);
        }
    }

    void answersWithScriptedRows() {
        // \b requires a word end after T, so "SELECT ID, NAME FROM T ORDER BY ID" matches, while
        // "… FROM TX" would not.
        m_script->onMatch(QRegularExpression(QStringLiteral("^SELECT ID, NAME FROM T\\b")))
            .returns({"ID", "NAME"}, {{1, "one"}, {2, QVariant()}});
        QSqlQuery query(database());
        QVERIFY(query.exec(QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID")));
        QVERIFY(query.isSelect());
        const QSqlRecord record = query.record();
        QCOMPARE(record.count(), 2);
        QCOMPARE(record.fieldName(0), QStringLiteral("ID"));
        // The expected types are those of the first row's values, 1 and "one". The second row's
        // NAME is the null QVariant().
        QCOMPARE(record.field(0).metaType(), QMetaType(QMetaType::Int));
        QCOMPARE(record.fieldName(1), QStringLiteral("NAME"));
        QCOMPARE(record.field(1).metaType(), QMetaType(QMetaType::QString));
        QVERIFY(query.next());
        QCOMPARE(query.value(0), QVariant(1));
        QCOMPARE(query.value(QStringLiteral("NAME")), QVariant(QStringLiteral("one")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0), QVariant(2));
        // A null QVariant in the rule reads back as SQL NULL.
        QVERIFY(query.isNull(1));
        QVERIFY(!query.next());

        // A statement the pattern does not find answers with the default: no rows.
        QVERIFY(query.exec(QStringLiteral("SELECT ID, NAMES FROM T")));
        // The unscripted answer still counts as a select, with an empty result.
        QVERIFY(query.isSelect());
        QVERIFY(!query.next());
    }

    void answersWithRowsAffected() {
        m_script->on(QStringLiteral("DELETE FROM T")).affects(3);
        QSqlQuery query(database());
        QVERIFY(query.exec(QStringLiteral("DELETE FROM T")));
        QVERIFY(!query.isSelect());
        QCOMPARE(query.numRowsAffected(), 3);
        QVERIFY(query.exec(QStringLiteral("DELETE FROM U")));
        // An unscripted statement outside strict mode reports 0 rows affected.
        QCOMPARE(query.numRowsAffected(), 0);
    }

    // The first rule that matches and is not used up answers: a statement can fail first and
    // succeed when tried again.
    void answersInTheOrderScripted() {
        const QString lock = QStringLiteral("LOCK TABLE T IN EXCLUSIVE MODE NOWAIT");
        // times(2) lets this rule answer only the first two runs, after which it is used up.
        // Without times() it would fail every run.
        m_script->on(lock)
            .fails(OracleError(QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT "
                                              "specified or timeout expired")))
            .times(2);
        // Added second, so it answers only once the exact rule is used up, even though it matches
        // the same text.
        m_script->onMatch(QRegularExpression(QStringLiteral("^LOCK TABLE"))).affects(0);
        QSqlQuery query(database());
        QVERIFY(!query.exec(lock));
        QVERIFY(!query.exec(lock));
        QVERIFY(query.exec(lock));
        QVERIFY(query.exec(lock));
        QList<bool> outcomes;
        for (const FakeSqlEvent& event : m_script->executionsOf(lock))
            outcomes.append(event.succeeded);
        // Failed runs are logged too, with succeeded set to false.
        QCOMPARE(outcomes, (QList<bool>{false, false, true, true}));
    }

    void writesOutValuesBack_data() {
        QTest::addColumn<bool>("byName");
        QTest::newRow("by name") << true;
        QTest::newRow("by position") << false;
    }
    void writesOutValuesBack() {
        QFETCH(bool, byName);
        const QString call = QStringLiteral("BEGIN PKG.NEXT_NO(:kind, :no, :msg); END;");
        // on() returns a reference into the script, kept here so each data row can chain its own
        // setters.
        FakeSqlRule& rule = m_script->on(call);
        // By name, ":no" keeps its colon and "msg" has none, so writes() must add it. By position,
        // 1 and 2 are :no and :msg, counting :kind as 0.
        if (byName)
            rule.writes(QStringLiteral(":no"), 42).writes(QStringLiteral("msg"), "done");
        else
            rule.writes(1, 42).writes(2, "done");

        QSqlQuery query(database());
        QVERIFY(query.prepare(call));
        query.bindValue(QStringLiteral(":kind"), QStringLiteral("INV"));
        // :no is bound Out and :msg InOut, so only these may receive scripted values. :kind stays
        // In and must come back unchanged.
        query.bindValue(QStringLiteral(":no"), 0, QSql::Out);
        query.bindValue(QStringLiteral(":msg"), QStringLiteral("start"), QSql::InOut);
        // The error text goes into the failure message, so a refused OUT value shows why.
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QCOMPARE(query.boundValue(QStringLiteral(":kind")), QVariant(QStringLiteral("INV")));
        QCOMPARE(query.boundValue(QStringLiteral(":no")), QVariant(42));
        QCOMPARE(query.boundValue(QStringLiteral(":msg")), QVariant(QStringLiteral("done")));
        // The log keeps what the code sent, not what came back.
        QCOMPARE(m_script->executionsOf(call).at(0).bindings.at(2).value,
                 QVariant(QStringLiteral("start")));
        // An empty faults list confirms that every scripted OUT value found an OUT or INOUT
        // placeholder.
        QVERIFY(m_script->faults().isEmpty());
    }

    // A real server writes nothing back into a value bound IN: an OUT value scripted for one
    // means the code forgot QSql::Out, and the statement fails instead of handing the value over.
    void refusesOutValuesForPlaceholdersNotBoundOut_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("position");
        // Position -1 selects writing by name, and the positional rows leave the name empty.
        // Position 1 is :no, bound In; position 2 lies past the statement's two placeholders, 0
        // and 1.
        QTest::newRow("bound IN") << QStringLiteral(":no") << -1;
        QTest::newRow("no such placeholder") << QStringLiteral(":number") << -1;
        QTest::newRow("position bound IN") << QString() << 1;
        QTest::newRow("position past the last") << QString() << 2;
    }
    void refusesOutValuesForPlaceholdersNotBoundOut() {
        QFETCH(QString, target);
        QFETCH(int, position);
        const QString call = QStringLiteral("BEGIN PKG.NEXT_NO(:kind, :no); END;");
        if (position < 0)
            m_script->on(call).writes(target, 42);
        else
            m_script->on(call).writes(position, 42);

        QSqlQuery query(database());
        QVERIFY(query.prepare(call));
        query.bindValue(QStringLiteral(":kind"), QStringLiteral("INV"));
        // :no takes the default direction, In, so any OUT value aimed at it is refused.
        query.bindValue(QStringLiteral(":no"), 0);
        // Registered before exec() because the fault's warning is emitted during it. QtTest also
        // fails the test if the expected warning never comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Fake SQL driver: OUT "
                                                               "values scripted")));
        QVERIFY(!query.exec());
        QVERIFY(query.lastError().isValid());
        // The bound value keeps its 0, because nothing is written back when the statement fails.
        QCOMPARE(query.boundValue(QStringLiteral(":no")), QVariant(0));
        QCOMPARE(m_script->faults().size(), 1);
        // The fault names the statement, so the log shows which call was scripted wrongly.
        QVERIFY(m_script->faults().at(0).contains(call));
    }

    void reportsScriptedErrors() {
        const QString update = QStringLiteral("UPDATE T SET A = 1");
        const QString oracleText = QStringLiteral(
            "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
        // OracleError turns "ORA-00054" into the native code "54"; the integer conversion drops
        // the leading zeros.
        m_script->on(update).fails(OracleError(oracleText));
        QSqlQuery query(database());
        QVERIFY(!query.exec(update));
        // A failed exec leaves the query inactive.
        QVERIFY(!query.isActive());
        const QSqlError error = query.lastError();
        QCOMPARE(error.type(), QSqlError::StatementError);
        QCOMPARE(error.databaseText(), oracleText);
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("54"));
        // The failed UPDATE is the last event and is logged with succeeded set to false.
        QVERIFY(!m_script->events().constLast().succeeded);

        // The next statement on the same query starts clean.
        QVERIFY(query.exec(QStringLiteral("SELECT 1 FROM DUAL")));
        // The new run clears lastError(), so an earlier failure does not linger on the reused
        // query.
        QVERIFY(!query.lastError().isValid());
    }

    void strictModeRefusesUnscriptedStatements() {
        m_script->setStrict(true);
        // Strict mode affects only unscripted statements; this scripted one still runs.
        m_script->on(QStringLiteral("SELECT 1 FROM DUAL")).returns({"1"}, {{1}});
        QSqlQuery query(database());
        QVERIFY(query.exec(QStringLiteral("SELECT 1 FROM DUAL")));
        // The exact warning text is expected, so its wording is part of what this test checks.
        QTest::ignoreMessage(QtWarningMsg,
                             "Fake SQL driver: unscripted statement: SELECT 2 FROM DUAL");
        QVERIFY(!query.exec(QStringLiteral("SELECT 2 FROM DUAL")));
        // The error text carries the statement, so a failing test shows what was unexpected.
        QVERIFY(query.lastError().text().contains(QStringLiteral("SELECT 2 FROM DUAL")));
        QCOMPARE(m_script->faults().size(), 1);
        QVERIFY(m_script->faults().at(0).contains(QStringLiteral("SELECT 2 FROM DUAL")));
        // It is still logged, so a test can show what was sent.
        QCOMPARE(m_script->executed().constLast(), QStringLiteral("SELECT 2 FROM DUAL"));
    }

    void transactionStepsFailAsScripted_data() {
        QTest::addColumn<FakeSqlEvent::Kind>("step");
        QTest::newRow("begin") << FakeSqlEvent::Begin;
        QTest::newRow("commit") << FakeSqlEvent::Commit;
        QTest::newRow("rollback") << FakeSqlEvent::Rollback;
    }
    void transactionStepsFailAsScripted() {
        QFETCH(FakeSqlEvent::Kind, step);
        const QString oracleText = QStringLiteral("ORA-02091: transaction rolled back");
        // Only the first occurrence of `step` fails, because failNext() is one-shot.
        m_script->failNext(step, OracleError(oracleText));
        QSqlDatabase db = database();
        // The default branch covers Rollback, the only other kind in the steps list.
        const auto run = [&db](FakeSqlEvent::Kind kind) {
            switch (kind) {
            case FakeSqlEvent::Begin:
                return db.transaction();
            case FakeSqlEvent::Commit:
                return db.commit();
            default:
                return db.rollback();
            }
        };
        // The steps run Begin, Commit, Begin, Rollback. For step Commit the outcomes are true,
        // false, true, true. For step Begin the first Begin fails and the rest succeed, since the
        // failure is used up.
        const QList<FakeSqlEvent::Kind> steps{FakeSqlEvent::Begin, FakeSqlEvent::Commit,
                                              FakeSqlEvent::Begin, FakeSqlEvent::Rollback};
        QList<bool> outcomes;
        QList<bool> expected;
        bool failed = false;
        for (FakeSqlEvent::Kind kind : steps) {
            const bool ok = run(kind);
            outcomes.append(ok);
            // A step succeeds unless it is the scripted kind and no failure has been taken yet.
            expected.append(failed || kind != step);
            if (kind == step && !failed) {
                failed = true;
                // The scripted database text must reach QSqlDatabase::lastError().
                QCOMPARE(db.lastError().databaseText(), oracleText);
            }
        }
        QCOMPARE(outcomes, expected);
        // Four steps give four events, because failing steps are logged as well.
        QCOMPARE(m_script->events().size(), steps.size());
    }

    void failsToOpenAsScripted() {
        // Here the driver text is "Unable to logon", and the native code comes out as "1017" from
        // "ORA-01017".
        m_script->failOpen(OracleError(QStringLiteral("ORA-01017: invalid username/password; "
                                                      "logon denied"),
                                       QStringLiteral("Unable to logon")));
        QSqlDatabase db = database();
        // init() already opened the connection, so it is closed first so that a new open attempt
        // reaches the fake.
        db.close();
        QVERIFY(!db.open());
        QCOMPARE(db.lastError().nativeErrorCode(), QStringLiteral("1017"));
        // The first attempt took the open failure, so this second attempt succeeds.
        QVERIFY(db.open());
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestFakeSqlDriver)
#include "tst_fakesqldriver.moc"
