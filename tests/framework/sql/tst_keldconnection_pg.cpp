// The connection component on the fixture's PostgreSQL server: opening and closing, the driver
// chosen by engine and the message for a missing one, the server's errors under the layer's tag,
// bound parameters, nested transactions and a COMMIT the server refuses, the thread that opened a
// connection being its only user, and the native handle.

#include "KeldConnection.h"
#include "KeldDBCtrl32Global.h"
#include "KeldDataAccessTag.h"
#include "KeldExceptions.h"
#include "KeldSqlDrivers.h"
#include "KeldTestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <memory>

namespace {
// A connection to the fixture's server, not yet open.
std::unique_ptr<TKeldConnection> fixtureConnection() {
    // Each call builds a new, unopened connection from the KEP_TEST_PG* environment variables;
    // toInt gives port 0 when the variable is unset or not a number.
    auto connection = std::make_unique<TKeldConnection>();
    connection->HostName = qEnvironmentVariable("KEP_TEST_PGHOST");
    connection->Port = qEnvironmentVariable("KEP_TEST_PGPORT").toInt();
    connection->DataBase = qEnvironmentVariable("KEP_TEST_PGDATABASE");
    connection->User_Name = qEnvironmentVariable("KEP_TEST_PGUSER");
    return connection;
}

// The message of the EKeldError `action` raises; "<no error>" when it raises none.
QString errorOf(const std::function<void()>& action) {
    // Only EKeldError is caught; any other exception leaves errorOf and fails the test function.
    try {
        action();
    } catch (const EKeldError& error) {
        return error.message();
    }
    // The sentinel tells "no error" apart from an error whose message is empty.
    return QStringLiteral("<no error>");
}

// The message of the EKeldError `action` raises when run on a thread of its own.
QString errorOnOtherThread(const std::function<void()>& action) {
    QString message;
    // The lambda captures by reference. That is sound here because wait() returns only after the
    // thread has finished, before `message` is returned.
    std::unique_ptr<QThread> thread(QThread::create([&] { message = errorOf(action); }));
    thread->start();
    thread->wait();
    return message;
}

// Returns the matching ids in ascending order, joined by commas, e.g. "1,2,3". coalesce turns the
// NULL of an empty result into '', which compares equal to QString(). `where` is appended as raw
// SQL.
QString rowsOf(QSqlDatabase db, const QString& where) {
    return SqlValue(db, QStringLiteral("SELECT coalesce(string_agg(id::text, ',' ORDER BY id), "
                                       "'') FROM kep_conn.t WHERE ") +
                            where);
}
} // namespace

class TestKeldConnectionPg : public QObject {
    Q_OBJECT

    // The tests' own view of the server, apart from the connection under test.
    QSqlDatabase m_check;

    // Reads through m_check, a separate session, so rows written inside an open transaction of the
    // connection under test do not appear until that transaction commits.
    QString committedRows() { return rowsOf(m_check, QStringLiteral("true")); }

private slots:
    // The schema is dropped with CASCADE and recreated, so each run starts from the same empty
    // table, whatever an earlier run left behind.
    void initTestCase() {
        IsPostgreSQL = true;
        m_check = OpenTestDatabase(QStringLiteral("check"));
        QVERIFY2(m_check.isOpen(), qPrintable(m_check.lastError().text()));
        QVERIFY(RunSql(m_check, QStringLiteral("DROP SCHEMA IF EXISTS kep_conn CASCADE")));
        QVERIFY(RunSql(m_check, QStringLiteral("CREATE SCHEMA kep_conn")));
        QVERIFY(RunSql(m_check, QStringLiteral("CREATE TABLE kep_conn.t (id integer PRIMARY KEY, "
                                               "name text, amount numeric(15,2), day date)")));
    }

    // Runs before every test function and data row: it restores IsPostgreSQL, which missingDriver
    // switches off, and empties the table.
    void init() {
        IsPostgreSQL = true;
        QVERIFY(RunSql(m_check, QStringLiteral("TRUNCATE kep_conn.t")));
    }

    // With PostgreSQL the configured name is ignored. For Oracle an empty name defaults to QOCI,
    // blanks are trimmed, case is ignored, and names other than QOCI and QODBC, QPSQL included,
    // raise an error.
    void driverByEngine_data() {
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("driver");
        QTest::newRow("postgres ignores the oracle choice") << true << "QODBC"
                                                            << "QPSQL";
        QTest::newRow("oracle default") << false << ""
                                        << "QOCI";
        QTest::newRow("oracle oci, blanks around") << false << " QOCI "
                                                   << "QOCI";
        QTest::newRow("oracle odbc, any case") << false << "qodbc"
                                               << "QODBC";
        QTest::newRow("oracle unknown driver") << false << "QMYSQL"
                                               << "<error>";
        QTest::newRow("oracle postgres driver") << false << "QPSQL"
                                                << "<error>";
    }
    void driverByEngine() {
        QFETCH(bool, postgres);
        QFETCH(QString, configured);
        QFETCH(QString, driver);
        // "<error>" marks rows that must throw. The catch checks that marker, so a throw on a row
        // that expects a driver fails as well.
        try {
            QCOMPARE(SqlDriverNameFor(postgres, configured), driver);
        } catch (const EKeldError& error) {
            QCOMPARE(QStringLiteral("<error>"), driver);
            // The error message is the tag, a space, and then text that quotes the configured name
            // exactly as given, blanks and case included.
            QVERIFY2(error.message().startsWith(DataAccessProductTag + u' '),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(u'"' + configured + u'"'),
                     qPrintable(error.message()));
        }
    }

    // This machine has no OCI driver: opening an Oracle connection says so and how to get one.
    void missingDriver() {
        // With the engine switched to Oracle, Open picks QOCI, which this machine lacks.
        IsPostgreSQL = false;
        auto connection = fixtureConnection();
        const QString message = errorOf([&] { connection->Open(); });
        QVERIFY2(message.startsWith(DataAccessProductTag + QStringLiteral(" The Qt SQL driver "
                                                                          "\"QOCI\" is not "
                                                                          "available")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Oracle Instant Client")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("QPSQL")), qPrintable(message));
        // A failed Open leaves the connection closed and no database registered under its name.
        QVERIFY(!connection->Connected());
        QVERIFY(!QSqlDatabase::contains(connection->ConnectionName()));
    }

    // Each driver name has its own install hint in the message.
    void missingDriverMessage_data() {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("howTo");
        QTest::newRow("postgres") << "QPSQL"
                                  << "libqt6sql6-psql";
        QTest::newRow("odbc") << "QODBC"
                              << "libqt6sql6-odbc";
        QTest::newRow("oci") << "QOCI"
                             << "Oracle Instant Client";
    }
    void missingDriverMessage() {
        QFETCH(QString, driver);
        QFETCH(QString, howTo);
        const QString message = MissingSqlDriverMessage(driver);
        QVERIFY2(message.contains(u'"' + driver + QStringLiteral("\" is not available")),
                 qPrintable(message));
        QVERIFY2(message.contains(howTo), qPrintable(message));
    }

    void openAndClose() {
        auto first = fixtureConnection();
        auto second = fixtureConnection();
        // Every connection gets its own registration name, so two of them do not share one
        // QSqlDatabase.
        QVERIFY(first->ConnectionName() != second->ConnectionName());
        QVERIFY(!first->Connected());
        QCOMPARE(first->Handle(), nullptr);

        first->Open();
        second->Open();
        QVERIFY(first->Connected());
        QVERIFY(QSqlDatabase::contains(first->ConnectionName()));
        QCOMPARE(first->Database().driverName(), QStringLiteral("QPSQL"));
        // Different backend PIDs show that the two connections are separate server sessions.
        QVERIFY(SqlValue(first->Database(), QStringLiteral("SELECT pg_backend_pid()")) !=
                SqlValue(second->Database(), QStringLiteral("SELECT pg_backend_pid()")));
        // Calling Open on an open connection raises no error and leaves it connected.
        first->Open();
        QVERIFY(first->Connected());

        first->Close();
        QVERIFY(!first->Connected());
        QVERIFY(!QSqlDatabase::contains(first->ConnectionName()));
        // After Close, statements are refused by the layer itself, under the tag, before anything
        // reaches the server.
        QVERIFY(errorOf([&] {
                    first->ExecSQL(QStringLiteral("SELECT 1"));
                }).startsWith(DataAccessProductTag + QStringLiteral(" The connection")));
        // A second Close on a closed connection raises no error; a throw here would fail the test.
        first->Close();

        // SetConnected(true) opens the connection again; ExecSQL then returns the number of
        // affected rows, 1 for this insert.
        first->SetConnected(true);
        QCOMPARE(first->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (1)")), 1);

        const QString name = second->ConnectionName();
        // Destroying the connection removes its registration without an explicit Close.
        second.reset();
        QVERIFY(!QSqlDatabase::contains(name));
    }

    void badCredentials_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("serverText");
        QTest::newRow("unknown role") << "no_such_role"
                                      << ""
                                      << "role \"no_such_role\" does not exist";
        QTest::newRow("unknown database") << ""
                                          << "no_such_db"
                                          << "database \"no_such_db\" does not exist";
    }
    void badCredentials() {
        QFETCH(QString, user);
        QFETCH(QString, database);
        QFETCH(QString, serverText);
        auto connection = fixtureConnection();
        // An empty column keeps the fixture's value, so each row changes just one setting.
        if (!user.isEmpty())
            connection->User_Name = user;
        if (!database.isEmpty())
            connection->DataBase = database;
        const QString message = errorOf([&] { connection->Open(); });
        QVERIFY2(message.startsWith(DataAccessProductTag), qPrintable(message));
        // The server's own reason appears after the layer's tag.
        QVERIFY2(message.contains(serverText), qPrintable(message));
        QVERIFY(!connection->Connected());
        QVERIFY(!QSqlDatabase::contains(connection->ConnectionName()));
    }

    void statementErrorsCarryTheTag_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("serverText");
        QTest::newRow("unknown table, no parameters")
            << "DELETE FROM kep_conn.no_such_table" << QVariantList()
            << "relation \"kep_conn.no_such_table\" does not exist";
        QTest::newRow("unknown table, bound")
            << "DELETE FROM kep_conn.no_such_table WHERE id = ?" << QVariantList{1}
            << "relation \"kep_conn.no_such_table\" does not exist";
        // Both rows are in one statement and the second repeats key 7, so the whole statement
        // fails and neither row is written.
        QTest::newRow("duplicate key")
            << "INSERT INTO kep_conn.t (id) VALUES (?), (?)" << QVariantList{7, 7}
            << "duplicate key value violates unique constraint";
        QTest::newRow("value of the wrong type")
            << "INSERT INTO kep_conn.t (id, amount) VALUES (?, ?)"
            << QVariantList{8, QStringLiteral("many")} << "invalid input syntax for type numeric";
    }
    void statementErrorsCarryTheTag() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, serverText);
        auto connection = fixtureConnection();
        connection->Open();
        const QString message = errorOf([&] { connection->ExecSQL(sql, params); });
        // Server errors put "ERROR:" straight after the tag with no space, unlike the layer's own
        // messages, which have one.
        QVERIFY2(message.startsWith(DataAccessProductTag + QStringLiteral("ERROR:")),
                 qPrintable(message));
        QVERIFY2(message.contains(serverText), qPrintable(message));
        // No failing row leaves anything behind in the table.
        QCOMPARE(committedRows(), QString());
    }

    void parametersAreBound() {
        auto connection = fixtureConnection();
        connection->Open();
        // The quotes and the DROP must be stored as plain text. If they were pasted into the SQL,
        // the table would be gone.
        const QString hostile = QStringLiteral("O'Brien'); DROP TABLE kep_conn.t; --");
        // Positional ? placeholders; the amount is passed as a string and reaches numeric(15,2)
        // with all its digits.
        QCOMPARE(connection->ExecSQL(
                     QStringLiteral("INSERT INTO kep_conn.t VALUES (?, ?, ?, ?)"),
                     {1, hostile, QStringLiteral("1234567890123.45"), QDate(2021, 3, 15)}),
                 1);
        // Named placeholders; typed null QVariants are written as SQL NULL, as the id 2 check
        // below confirms.
        QCOMPARE(connection->ExecSQL(
                     QStringLiteral("INSERT INTO kep_conn.t VALUES (:id, :name, :amount, :day)"),
                     {2, QVariant(QMetaType::fromType<QString>()),
                      QVariant(QMetaType::fromType<double>()), QDate(1999, 12, 31)}),
                 1);
        // Without parameters, ExecSQL returns 2 for the two rows inserted.
        QCOMPARE(connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (3), (4)")),
                 2);
        QCOMPARE(SqlValue(m_check, QStringLiteral("SELECT name FROM kep_conn.t WHERE id = 1")),
                 hostile);
        QCOMPARE(
            SqlValue(m_check, QStringLiteral("SELECT amount::text FROM kep_conn.t WHERE id = 1")),
            QStringLiteral("1234567890123.45"));
        QCOMPARE(SqlValue(m_check, QStringLiteral("SELECT day::text FROM kep_conn.t WHERE id = 1")),
                 QStringLiteral("2021-03-15"));
        QCOMPARE(SqlValue(m_check, QStringLiteral("SELECT (name IS NULL AND amount IS NULL)::text "
                                                  "FROM kep_conn.t WHERE id = 2")),
                 QStringLiteral("true"));
        // "id > 1" matches ids 2, 3 and 4, so ExecSQL returns 3.
        QCOMPARE(connection->ExecSQL(QStringLiteral("UPDATE kep_conn.t SET name = ? WHERE id > ?"),
                                     {QStringLiteral("x"), 1}),
                 3);
        // A statement that matches no row returns 0 rather than raising an error.
        QCOMPARE(connection->ExecSQL(QStringLiteral("DELETE FROM kep_conn.t WHERE id = ?"), {99}),
                 0);
        // No transaction was started, so every statement was already committed and m_check sees
        // all four rows.
        QCOMPARE(committedRows(), QStringLiteral("1,2,3,4"));
    }

    // A statement with fewer values than placeholders is refused; nothing is written.
    void missingParameterRefused() {
        auto connection = fixtureConnection();
        connection->Open();
        const QString message = errorOf([&] {
            // One value for two placeholders.
            connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id, name) VALUES (?, ?)"),
                                {5});
        });
        QVERIFY2(message.startsWith(DataAccessProductTag), qPrintable(message));
        QCOMPARE(committedRows(), QString());
    }

    void nestedTransactions() {
        auto connection = fixtureConnection();
        connection->Open();
        // Each StartTransaction adds one level. Only the level that brings the depth back to 0
        // reaches the server.
        connection->StartTransaction();
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (1)"));
        connection->StartTransaction();
        QCOMPARE(connection->TransactionDepth(), 2);
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (2)"));
        // The inner Commit only lowers the depth from 2 to 1; the transaction stays open.
        connection->Commit();
        QCOMPARE(connection->TransactionDepth(), 1);
        QVERIFY(connection->InTransaction());
        // The inner Commit committed nothing: another session still sees no row.
        QCOMPARE(committedRows(), QString());
        connection->Commit();
        QCOMPARE(connection->TransactionDepth(), 0);
        QCOMPARE(committedRows(), QStringLiteral("1,2"));

        connection->StartTransaction();
        connection->ExecSQL(QStringLiteral("DELETE FROM kep_conn.t"));
        // Rollback at depth 1 ends the transaction, so the DELETE is undone and rows 1 and 2
        // remain.
        connection->Rollback();
        QVERIFY(!connection->InTransaction());
        QCOMPARE(committedRows(), QStringLiteral("1,2"));

        // Without a transaction every statement commits at once.
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (3)"));
        QCOMPARE(committedRows(), QStringLiteral("1,2,3"));
    }

    // An inner Rollback undoes the whole transaction: the outer Commit must not commit the
    // outer level's work as if nothing had happened.
    void innerRollbackDoomsTheTransaction_data() {
        QTest::addColumn<bool>("outerCommits");
        QTest::newRow("outer commit") << true;
        QTest::newRow("outer rollback") << false;
    }
    void innerRollbackDoomsTheTransaction() {
        QFETCH(bool, outerCommits);
        auto connection = fixtureConnection();
        connection->Open();
        connection->StartTransaction();
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (1)"));
        connection->StartTransaction();
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (2)"));
        // The inner Rollback returns the depth to 1, and the connection still accepts the insert
        // of row 3 at the outer level.
        connection->Rollback();
        QCOMPARE(connection->TransactionDepth(), 1);
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (3)"));
        QCOMPARE(committedRows(), QString());
        if (outerCommits) {
            // Commit is refused with a message saying the work was rolled back, so rows 1 and 3
            // never reach other sessions.
            const QString message = errorOf([&] { connection->Commit(); });
            QVERIFY2(message.startsWith(DataAccessProductTag + QStringLiteral(" The transaction "
                                                                              "was rolled back")),
                     qPrintable(message));
        } else {
            connection->Rollback();
        }
        // Both branches end with no transaction open and nothing committed.
        QVERIFY(!connection->InTransaction());
        QCOMPARE(committedRows(), QString());
        // The connection is fit for the next transaction.
        connection->StartTransaction();
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (4)"));
        connection->Commit();
        QCOMPARE(committedRows(), QStringLiteral("4"));
    }

    // The server ends a transaction in which a statement failed with ROLLBACK when asked to
    // COMMIT: that is a failure, never a quiet success.
    void failedStatementMakesCommitFail_data() {
        QTest::addColumn<int>("depth");
        QTest::newRow("outer level") << 1;
        QTest::newRow("nested") << 2;
    }
    void failedStatementMakesCommitFail() {
        QFETCH(int, depth);
        auto connection = fixtureConnection();
        connection->Open();
        // Row "nested" opens two levels, so the failing statement happens below the outer one.
        for (int level = 0; level < depth; ++level)
            connection->StartTransaction();
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (1)"));
        QVERIFY(!errorOf([&] {
                     // Inserting id 1 a second time violates the primary key and puts the server
                     // transaction into its failed state.
                     connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (1)"));
                 }).isEmpty());
        // With depth 2 one inner Commit runs first, so the Commit below is always the outermost
        // one.
        for (int level = 1; level < depth; ++level)
            connection->Commit();
        const QString message = errorOf([&] { connection->Commit(); });
        // The layer reports the server's quiet ROLLBACK as an error, not as a successful commit.
        QVERIFY2(message.startsWith(DataAccessProductTag + QStringLiteral(" The transaction was "
                                                                          "not committed")),
                 qPrintable(message));
        QVERIFY(!connection->InTransaction());
        QCOMPARE(committedRows(), QString());
        // The depth is back at 0, so this insert commits at once and row 2 is visible.
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (2)"));
        QCOMPARE(committedRows(), QStringLiteral("2"));
    }

    void endWithoutTransactionRefused() {
        auto connection = fixtureConnection();
        connection->Open();
        // Commit and Rollback at depth 0 are refused, each with its own message.
        QVERIFY(errorOf([&] {
                    connection->Commit();
                }).startsWith(DataAccessProductTag + QStringLiteral(" Commit without")));
        QVERIFY(errorOf([&] {
                    connection->Rollback();
                }).startsWith(DataAccessProductTag + QStringLiteral(" Rollback without")));
        connection->StartTransaction();
        connection->Commit();
        // After a balanced Start/Commit the depth is back at 0, so a further Commit is refused and
        // the count never goes below 0.
        QVERIFY(!errorOf([&] { connection->Commit(); }).isEmpty());
    }

    // Closing with a transaction open rolls it back and leaves no level counted.
    void closeRollsBack() {
        auto connection = fixtureConnection();
        connection->Open();
        connection->StartTransaction();
        connection->StartTransaction();
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (1)"));
        // Close is called with two levels open; it rolls back the server transaction and clears
        // the count.
        connection->Close();
        QCOMPARE(connection->TransactionDepth(), 0);
        connection->Open();
        QCOMPARE(committedRows(), QString());
        // The reopened connection has no transaction, so Commit is refused.
        QVERIFY(!errorOf([&] { connection->Commit(); }).isEmpty());
    }

    void otherThreadRefused_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("statement") << "statement";
        QTest::newRow("start transaction") << "start";
        QTest::newRow("commit") << "commit";
        QTest::newRow("rollback") << "rollback";
        QTest::newRow("handle") << "handle";
        QTest::newRow("database") << "database";
        QTest::newRow("close") << "close";
        QTest::newRow("open again") << "open";
    }
    void otherThreadRefused() {
        QFETCH(QString, operation);
        auto connection = fixtureConnection();
        // A transaction is left open so that the check can show the refused call changed nothing.
        connection->Open();
        connection->StartTransaction();
        const std::map<QString, std::function<void()>> actions{
            {QStringLiteral("statement"),
             [&] {
                 connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (9)"));
             }},
            {QStringLiteral("start"), [&] { connection->StartTransaction(); }},
            {QStringLiteral("commit"), [&] { connection->Commit(); }},
            {QStringLiteral("rollback"), [&] { connection->Rollback(); }},
            {QStringLiteral("handle"), [&] { connection->Handle(); }},
            {QStringLiteral("database"), [&] { connection->Database(); }},
            {QStringLiteral("close"), [&] { connection->Close(); }},
            {QStringLiteral("open"), [&] { connection->Open(); }},
        };
        // Runs the one operation named by the row on a new thread. The message names the
        // connection by its registration name, and even read-only calls like Handle and Database
        // are refused.
        const QString message = errorOnOtherThread(actions.at(operation));
        QVERIFY2(message.startsWith(DataAccessProductTag + QStringLiteral(" The connection \"") +
                                    connection->ConnectionName() +
                                    QStringLiteral("\" was opened by another thread")),
                 qPrintable(message));
        // Nothing changed: the opening thread carries on with its transaction.
        QVERIFY(connection->Connected());
        // The opening thread still sees its transaction at depth 1 and can finish it.
        QCOMPARE(connection->TransactionDepth(), 1);
        connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (1)"));
        connection->Commit();
        QCOMPARE(committedRows(), QStringLiteral("1"));
    }

    // A worker thread opens a connection of its own and uses it there.
    void workerOpensItsOwn() {
        // "<not run>" tells a thread that never ran apart from one that ran without an error.
        QString message = QStringLiteral("<not run>");
        std::unique_ptr<QThread> worker(QThread::create([&] {
            message = errorOf([] {
                // The connection is created, opened, used and destroyed entirely on the worker
                // thread, so each call is made by the thread that opened it.
                auto connection = fixtureConnection();
                connection->Open();
                connection->StartTransaction();
                connection->ExecSQL(QStringLiteral("INSERT INTO kep_conn.t (id) VALUES (?)"), {5});
                connection->Commit();
            });
        }));
        worker->start();
        worker->wait();
        QCOMPARE(message, QStringLiteral("<no error>"));
        QCOMPARE(committedRows(), QStringLiteral("5"));
    }

    // The handle is the live libpq connection of this session.
    void nativeHandle() {
        auto connection = fixtureConnection();
        connection->Open();
        // The handle's type name matches the one PostgreSQL's Qt driver reports for its native
        // handle.
        QCOMPARE(connection->HandleTypeName(), QStringLiteral("pg_conn*"));
        auto* handle = static_cast<PGconn*>(connection->Handle());
        QVERIFY(handle);
        QCOMPARE(PQstatus(handle), CONNECTION_OK);
        // The libpq backend PID equals the one the session reports, so the handle belongs to this
        // connection and not to another session.
        QCOMPARE(QString::number(PQbackendPID(handle)),
                 SqlValue(connection->Database(), QStringLiteral("SELECT pg_backend_pid()")));
        QCOMPARE(PQtransactionStatus(handle), PQTRANS_IDLE);
        connection->StartTransaction();
        // StartTransaction moves the libpq session from idle to in-transaction, so the first level
        // starts a real server transaction at once.
        QCOMPARE(PQtransactionStatus(handle), PQTRANS_INTRANS);
        connection->Rollback();
        connection->Close();
        // After Close, Handle returns null instead of a dangling pointer.
        QCOMPARE(connection->Handle(), nullptr);
    }
};

// No GUI is needed here, unlike the message-form tests, so the test runs without a window system.
QTEST_GUILESS_MAIN(TestKeldConnectionPg)
#include "tst_keldconnection_pg.moc"
