// The texts of database errors for the messages a real PostgreSQL server sends: a delete of a
// referenced row, a row lock not obtained and a serialisation conflict, each made to happen on
// the fixture's server and translated as the exception handler translates it.

#include "KeldConnection.h"
#include "KeldDBCtrl32Global.h"
#include "KeldDatabaseMessages.h"
#include "KeldExceptions.h"
#include "KeldTestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
// Runs against a live PostgreSQL database to check that real server errors come out as the
// expected texts after normalising and translating, as shown combines the two. initTestCase opens
// two connections and builds a schema of three tables: doc has a constraint named fk_doc_firma,
// and linie has one the server names. init empties and refills the tables before each test, so
// firma 1 is referenced by doc and firma 2 only by linie. The second connection holds row locks or
// makes competing updates, and cleanup rolls back both connections after each test.
const QString references =
    QStringLiteral("Exista referinte in baza de date la aceasta inregistrare !");

// The error of `sql` on `db`; an invalid error when it succeeds.
QSqlError errorOf(QSqlDatabase db, const QString& sql) {
    QSqlQuery query(db);
    // On success an invalid error is returned; callers check nativeErrorCode, so a statement that
    // unexpectedly succeeds fails the test there.
    if (query.exec(sql))
        return QSqlError();
    return query.lastError();
}

QString shown(const QString& message, bool& post) {
    // Normalises, then translates with the PostgreSQL rules, passing the same flag to both steps.
    return TranslateDatabaseMessage(NormaliseExceptionMessage(message, post), true, post);
}
} // namespace

class TestKeldDatabaseMessagesPg : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    QSqlDatabase m_other;

private slots:
    void initTestCase() {
        m_db = OpenTestDatabase(QStringLiteral("messages"));
        QVERIFY2(m_db.isOpen(), qPrintable(m_db.lastError().text()));
        // A second connection is needed so that one session can hold a lock or commit a change
        // that the other then runs into.
        m_other = OpenTestDatabase(QStringLiteral("messages_other"));
        QVERIFY2(m_other.isOpen(), qPrintable(m_other.lastError().text()));
        // Dropping with CASCADE first lets the schema be built again even if one was left in the
        // database.
        QVERIFY(RunSql(m_db, QStringLiteral("DROP SCHEMA IF EXISTS kep_messages CASCADE")));
        QVERIFY(RunSql(m_db, QStringLiteral("CREATE SCHEMA kep_messages")));
        QVERIFY(RunSql(m_db, QStringLiteral("CREATE TABLE kep_messages.firma (id integer PRIMARY "
                                            "KEY, nume text)")));
        QVERIFY(
            RunSql(m_db, QStringLiteral("CREATE TABLE kep_messages.doc (id integer PRIMARY KEY, "
                                        "firma_id integer CONSTRAINT fk_doc_firma REFERENCES "
                                        "kep_messages.firma (id), nota text)")));
        // This REFERENCES clause gives no constraint name, so deleting firma 2 reports a name that
        // does not start with fk_ and the text comes without a suffix.
        QVERIFY(RunSql(m_db, QStringLiteral("CREATE TABLE kep_messages.linie (id integer PRIMARY "
                                            "KEY, firma_id integer REFERENCES "
                                            "kep_messages.firma (id))")));
    }

    void init() {
        // All three tables are truncated in one statement because PostgreSQL refuses to truncate a
        // referenced table unless the tables that reference it are truncated with it.
        QVERIFY(RunSql(m_db, QStringLiteral("TRUNCATE kep_messages.linie, kep_messages.doc, "
                                            "kep_messages.firma")));
        QVERIFY(RunSql(m_db, QStringLiteral("INSERT INTO kep_messages.firma VALUES (1, 'Alfa'), "
                                            "(2, 'Beta')")));
        QVERIFY(RunSql(m_db, QStringLiteral("INSERT INTO kep_messages.doc VALUES (10, 1, 'a')")));
        QVERIFY(RunSql(m_db, QStringLiteral("INSERT INTO kep_messages.linie VALUES (20, 2)")));
    }

    void cleanup() {
        m_db.rollback();
        m_other.rollback();
    }

    void cleanupTestCase() {
        RunSql(m_db, QStringLiteral("DROP SCHEMA IF EXISTS kep_messages CASCADE"));
        m_db.close();
        m_other.close();
    }

    // The server's message for a delete of a referenced row names the constraint; one named by
    // the server itself ("..._fkey") gives the text alone. Both the server's own text and the
    // driver's whole text translate.
    void referencedRow_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("constraint fk_doc_firma")
            << QStringLiteral("DELETE FROM kep_messages.firma WHERE id = 1")
            << references + QStringLiteral("\r(FK_DOC_FIRMA)");
        QTest::newRow("constraint named by the server")
            << QStringLiteral("DELETE FROM kep_messages.firma WHERE id = 2") << references;
        // Changing a referenced key raises the same 23503 error, with the same update-or-delete
        // wording, as deleting the row.
        QTest::newRow("update of the key")
            << QStringLiteral("UPDATE kep_messages.firma SET id = 3 WHERE id = 1")
            << references + QStringLiteral("\r(FK_DOC_FIRMA)");
    }

    void referencedRow() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        const QSqlError error = errorOf(m_db, sql);
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("23503"));
        // databaseText is the server's own text and text() is the driver's combined text; both
        // must translate to the same result.
        for (const QString& message : {error.databaseText(), error.text()}) {
            bool post = false;
            QCOMPARE(shown(message, post), expected);
        }
    }

    // The error the connection component raises, tag and all, reads as the server's own.
    void referencedRowThroughTheConnection() {
        // The connection is configured from environment variables, and the global engine switch is
        // set before it opens.
        IsPostgreSQL = true;
        TKeldConnection connection;
        connection.HostName = qEnvironmentVariable("KEP_TEST_PGHOST");
        connection.Port = qEnvironmentVariable("KEP_TEST_PGPORT").toInt();
        connection.DataBase = qEnvironmentVariable("KEP_TEST_PGDATABASE");
        connection.User_Name = qEnvironmentVariable("KEP_TEST_PGUSER");
        connection.Open();
        QString message;
        try {
            // If no exception is raised, message stays empty and the startsWith check fails.
            connection.ExecSQL(QStringLiteral("DELETE FROM kep_messages.firma WHERE id = ?"), {1});
        } catch (const EKeldError& error) {
            message = error.message();
        }
        // The test expects the connection's product tag at the start not to hinder the
        // translation.
        QVERIFY2(message.startsWith(DataAccessProductTag), qPrintable(message));
        bool post = false;
        QCOMPARE(shown(message, post), references + QStringLiteral("\r(FK_DOC_FIRMA)"));
    }

    // An insert that breaks the same constraint is no reference to the row: its text stays.
    void insertOfAMissingParentIsKept() {
        // Firma 9 does not exist, so this insert breaks fk_doc_firma from the child side.
        const QSqlError error =
            errorOf(m_db, QStringLiteral("INSERT INTO kep_messages.doc VALUES (11, 9, 'x')"));
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("23503"));
        bool post = false;
        QCOMPARE(shown(error.databaseText(), post), error.databaseText());
    }

    void rowLockNotObtained_data() {
        QTest::addColumn<bool>("post");
        QTest::addColumn<QString>("expected");
        QTest::newRow("outside a save")
            << false << QStringLiteral("Aceasta inregistrare este blocata si nu poate fi editata ");
        QTest::newRow("in a save")
            << true
            << QStringLiteral("Aceasta salvare incearca sa actualizeze unele "
                              "documente care acum sunt blocate pentru "
                              "editare");
    }

    void rowLockNotObtained() {
        QFETCH(bool, post);
        QFETCH(QString, expected);
        // The other connection keeps its FOR UPDATE lock on doc 10 until cleanup rolls it back;
        // NOWAIT makes this query fail at once with 55P03 instead of waiting for the lock.
        QVERIFY(m_other.transaction());
        QVERIFY(RunSql(m_other,
                       QStringLiteral("SELECT * FROM kep_messages.doc WHERE id = 10 FOR UPDATE")));
        const QSqlError error = errorOf(
            m_db, QStringLiteral("SELECT * FROM kep_messages.doc WHERE id = 10 FOR UPDATE NOWAIT"));
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("55P03"));
        QCOMPARE(shown(error.databaseText(), post), expected);
        // Both lock texts clear the flag, whatever its value was before.
        QVERIFY(!post);
    }

    void serialisationConflict() {
        QVERIFY(m_db.transaction());
        // Under REPEATABLE READ the first SELECT fixes the snapshot. Without it, the update would
        // see the value 'b' the other connection commits and would succeed instead of failing with
        // 40001.
        QVERIFY(RunSql(m_db, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")));
        QCOMPARE(SqlValue(m_db, QStringLiteral("SELECT nota FROM kep_messages.doc WHERE id = 10")),
                 QStringLiteral("a"));
        // This update runs outside any transaction, so it is committed at once, before this
        // connection's own update.
        QVERIFY(RunSql(m_other,
                       QStringLiteral("UPDATE kep_messages.doc SET nota = 'b' WHERE id = 10")));
        const QSqlError error =
            errorOf(m_db, QStringLiteral("UPDATE kep_messages.doc SET nota = 'c' WHERE id = 10"));
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("40001"));
        bool post = true;
        QCOMPARE(shown(error.databaseText(), post),
                 QStringLiteral("A aparut un conflict cu o alta tranzactie la salvarea "
                                "documentului.\rIncearca din nou"));
        // The conflict text leaves the flag as it was, still set.
        QVERIFY(post);
    }
};

QTEST_GUILESS_MAIN(TestKeldDatabaseMessagesPg)
#include "tst_kelddatabasemessages_pg.moc"
