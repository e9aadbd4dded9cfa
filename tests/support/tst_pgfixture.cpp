// The server of the fixture "postgres" behaves as the data tests expect: it is reached through
// its socket folder, it is recent enough, it answers in English, and the PostgreSQL driver
// reports numbers and failed transactions the way the data layer relies on.

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>

namespace {

// Every helper looks the connection up by this name with open set to false, so none of them opens
// it. initTestCase must register and open it before any test runs.
const char* const kConnection = "pgfixture";

// An unset variable yields an empty string, and initTestCase treats empty the same as unset.
QString settingOf(const char* name) {
    return qEnvironmentVariable(name);
}

// Runs a statement that must succeed and returns its first column of the first row.
QVariant scalar(const QString& sql,
                QSql::NumericalPrecisionPolicy policy = QSql::LowPrecisionDouble) {
    QSqlQuery query(QSqlDatabase::database(kConnection, false));
    // The policy must be set before exec to apply to the result. With the default
    // LowPrecisionDouble, a numeric column comes back as a double; with HighPrecision it keeps its
    // digits as text.
    query.setNumericalPrecisionPolicy(policy);
    if (!query.exec(sql)) {
        qWarning("%s failed: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        // An invalid QVariant converts to false, an empty string or 0, so the caller's comparison
        // carries the failure on; the warning records the server's reason.
        return {};
    }
    if (!query.next()) {
        qWarning("%s returned no row", qPrintable(sql));
        return {};
    }
    return query.value(0);
}

} // namespace

class TestPgFixture : public QObject {
    Q_OBJECT

    QSqlDatabase db() const { return QSqlDatabase::database(kConnection, false); }

    // Used for statements whose rows are not read. It logs the server's text before returning
    // false, so a failed QVERIFY comes with its cause.
    bool run(const QString& sql) {
        QSqlQuery query(db());
        if (query.exec(sql))
            return true;
        qWarning("%s failed: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }

private slots:
    // Runs once before all other slots. QFAIL stops the whole run, because every test needs this
    // connection.
    void initTestCase() {
        for (const char* name :
             {"KEP_TEST_PGHOST", "KEP_TEST_PGPORT", "KEP_TEST_PGDATABASE", "KEP_TEST_PGUSER"}) {
            if (settingOf(name).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is not set: run the test through the fixture "
                                                "\"postgres\" (ctest)")
                                     .arg(QLatin1String(name))));
        }
        QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")),
                 "the Qt PostgreSQL driver (QPSQL) is not installed");

        // The ok flag catches a port that is not a number, such as "abc", which toInt would
        // otherwise turn into 0.
        bool portOk = false;
        const int port = settingOf("KEP_TEST_PGPORT").toInt(&portOk);
        QVERIFY(portOk);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kConnection);
        // libpq treats a host that starts with "/" as a directory holding the Unix socket.
        // connectsThroughTheSocketFolder checks that the session really arrived that way.
        database.setHostName(settingOf("KEP_TEST_PGHOST"));
        database.setPort(port);
        database.setDatabaseName(settingOf("KEP_TEST_PGDATABASE"));
        database.setUserName(settingOf("KEP_TEST_PGUSER"));
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
    }

    // The connection is closed before it is removed by name. The temporary handle is gone by the
    // next statement, so removeDatabase finds no handle still using it.
    void cleanupTestCase() {
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    void connectsThroughTheSocketFolder() {
        // A Unix-socket session has no server address.
        QCOMPARE(scalar(QStringLiteral("SELECT inet_server_addr() IS NULL")).toBool(), true);
        // An empty listen_addresses means the server accepts no TCP connections at all.
        QCOMPARE(scalar(QStringLiteral("SHOW listen_addresses")).toString(), QString());
        QCOMPARE(scalar(QStringLiteral("SELECT current_user")).toString(),
                 settingOf("KEP_TEST_PGUSER"));
        QCOMPARE(scalar(QStringLiteral("SELECT current_database()")).toString(),
                 settingOf("KEP_TEST_PGDATABASE"));
    }

    void serverIsVersion15OrLater() {
        const QString version = scalar(QStringLiteral("SELECT version()")).toString();
        QVERIFY2(version.startsWith(QLatin1String("PostgreSQL ")), qPrintable(version));
        // For a version string starting "PostgreSQL 16.2 on ...", field 1 split on spaces is
        // "16.2", and its part before the dot is "16", giving 16.
        const int major =
            version.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('.'), 0, 0).toInt();
        QVERIFY2(major >= 15, qPrintable(version));
        // server_version_num encodes 15.4 as 150004. This checks the same bound without relying on
        // the text layout parsed above.
        QVERIFY(
            scalar(QStringLiteral("SELECT current_setting('server_version_num')::int")).toInt() >=
            150000);
    }

    void serverMessagesAreEnglish() {
        // lc_messages set to C makes the server send its untranslated messages, which the text
        // check below depends on.
        QCOMPARE(scalar(QStringLiteral("SHOW lc_messages")).toString(), QStringLiteral("C"));

        QSqlQuery query(db());
        QVERIFY(!query.exec(QStringLiteral("SELECT * FROM kep_no_such_table")));
        const QSqlError error = query.lastError();
        // For this driver, nativeErrorCode carries the SQLSTATE; 42P01 is undefined_table.
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("42P01"));
        QVERIFY2(error.databaseText().contains(
                     QLatin1String("relation \"kep_no_such_table\" does not exist")),
                 qPrintable(error.databaseText()));
    }

    void numericKeepsItsDigitsWithHighPrecision() {
        const QString sql = QStringLiteral("SELECT 12345678901234567890.123456789::numeric(38, 9)");

        const QVariant exact = scalar(sql, QSql::HighPrecision);
        QCOMPARE(exact.toString(), QStringLiteral("12345678901234567890.123456789"));

        // Without it the driver hands out a double, which cannot hold these digits.
        const QVariant rounded = scalar(sql);
        QCOMPARE(rounded.typeId(), QMetaType::Double);
        // A double holds about 15 to 17 significant digits, so this 29-digit value cannot survive
        // the conversion unchanged.
        QVERIFY(rounded.toString() != exact.toString());

        // A value written from its text comes back unchanged.
        QVERIFY(run(QStringLiteral("CREATE TEMPORARY TABLE kep_amounts (amount numeric(38, 9))")));
        QSqlQuery insert(db());
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO kep_amounts (amount) VALUES (?)")));
        // The value is bound as text and the server casts it to numeric, so it never passes
        // through a double.
        insert.addBindValue(QStringLiteral("-98765432109876543210.000000001"));
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        QCOMPARE(scalar(QStringLiteral("SELECT amount FROM kep_amounts"), QSql::HighPrecision)
                     .toString(),
                 QStringLiteral("-98765432109876543210.000000001"));
        QVERIFY(run(QStringLiteral("DROP TABLE kep_amounts")));
    }

    void plpgsqlFunctionsAreCheckedAndRun() {
        // The SET lasts for the session. With it on, CREATE FUNCTION parses a plpgsql body at once
        // instead of on the first call.
        QVERIFY(run(QStringLiteral("SET check_function_bodies = on")));
        QCOMPARE(scalar(QStringLiteral("SHOW check_function_bodies")).toString(),
                 QStringLiteral("on"));

        // The schema keldadmin must already exist in the fixture database.
        QVERIFY(run(QStringLiteral(
            "CREATE OR REPLACE FUNCTION keldadmin.kep_fixture_add(a integer, b integer) "
            "RETURNS integer LANGUAGE plpgsql AS $$ BEGIN RETURN a + b; END $$")));
        QCOMPARE(scalar(QStringLiteral("SELECT keldadmin.kep_fixture_add(2, 40)")).toInt(), 42);

        // With the bodies checked, a broken body is refused when the function is created.
        QSqlQuery broken(db());
        // The misspelled keyword in the body is deliberate; it is what the body check must reject.
        QVERIFY(!broken.exec(
            QStringLiteral("CREATE OR REPLACE FUNCTION keldadmin.kep_fixture_broken() "
                           "RETURNS integer LANGUAGE plpgsql AS $$ BEGIN RETRUN 1; END $$")));
        // 42601 is the SQLSTATE syntax_error.
        QCOMPARE(broken.lastError().nativeErrorCode(), QStringLiteral("42601"));
        QVERIFY2(broken.lastError().databaseText().contains(QLatin1String("syntax error")),
                 qPrintable(broken.lastError().databaseText()));
        // A count of 0 shows that the refused CREATE left no function behind.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM pg_proc "
                                       "WHERE proname = 'kep_fixture_broken'"))
                     .toInt(),
                 0);

        // DROP FUNCTION names the argument types, which pick out this signature among any
        // overloads.
        QVERIFY(run(QStringLiteral("DROP FUNCTION keldadmin.kep_fixture_add(integer, integer)")));
    }

    void commitOfAFailedTransactionFails() {
        // A regular table is used so it outlives both transactions. It is dropped only at the end,
        // so an early failed check leaves it in the database.
        QVERIFY(run(QStringLiteral("CREATE TABLE kep_commit_check (id integer)")));

        QSqlDatabase database = db();
        QVERIFY(database.transaction());
        QVERIFY(run(QStringLiteral("INSERT INTO kep_commit_check (id) VALUES (1)")));
        QSqlQuery failing(database);
        // After this error, PostgreSQL rejects further statements in the transaction until it
        // ends.
        QVERIFY(!failing.exec(QStringLiteral("SELECT 1 / 0")));
        QVERIFY2(failing.lastError().databaseText().contains(QLatin1String("division by zero")),
                 qPrintable(failing.lastError().databaseText()));

        // The server answers this COMMIT with ROLLBACK.
        QVERIFY(!database.commit());
        // The driver reports the refused commit as a TransactionError.
        QCOMPARE(database.lastError().type(), QSqlError::TransactionError);

        // Nothing of the transaction was kept, and the session goes on.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM kep_commit_check")).toInt(), 0);

        // A sound transaction still commits.
        QVERIFY(database.transaction());
        // This second transaction shows the connection is usable again after the rollback.
        QVERIFY(run(QStringLiteral("INSERT INTO kep_commit_check (id) VALUES (2)")));
        QVERIFY2(database.commit(), qPrintable(database.lastError().text()));
        // Only row 2 is present, because row 1 went with the rolled-back transaction.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM kep_commit_check")).toInt(), 1);

        QVERIFY(run(QStringLiteral("DROP TABLE kep_commit_check")));
    }
};

// Creates a QCoreApplication instead of a GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPgFixture)
#include "tst_pgfixture.moc"
