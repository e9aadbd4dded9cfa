// The sample database (database/kep_sample.sql) as the fixture's server holds it: the objects the
// framework calls answer as the framework expects, on two connections where locks matter. Every
// test runs in a transaction that is rolled back, so the rows stay as the script made them.

#include "KeldTestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
// The failure of `sql` on `db`, or an empty text when it succeeds. Inside a transaction the
// statement runs behind a savepoint, so the transaction goes on after it fails (outside one the
// savepoint itself is refused, harmlessly).
QString failureOf(QSqlDatabase db, const QString& sql) {
    // Uses the connection passed in, so that lock cases can run it on either session.
    QSqlQuery query(db);
    // A savepoint is only allowed inside a transaction, so whether it succeeds is the test for
    // being in one.
    const bool inTransaction = query.exec(QStringLiteral("SAVEPOINT kep_check"));
    // On success the savepoint is released, and the transaction goes on as if it had not been
    // there.
    if (query.exec(sql)) {
        if (inTransaction)
            query.exec(QStringLiteral("RELEASE SAVEPOINT kep_check"));
        return QString();
    }
    // The server's own message, without the driver's wrapping.
    const QString text = query.lastError().databaseText();
    // Without this rollback PostgreSQL would keep the transaction aborted, and every later
    // statement of the test would fail.
    if (inTransaction)
        query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT kep_check"));
    // Never empty on failure, so that callers can tell a failure from success by emptiness alone.
    return text.isEmpty() ? QStringLiteral("<failed without a message>") : text;
}

// The statements the network table sends for the sample table, in the session's search path.
const QString lockSql =
    QStringLiteral("DO LANGUAGE plpgsql $$ BEGIN PERFORM LOCKDOCEDITAT( 'PARTENER',"
                   "'CODPARTENER',%1,%2); END; $$");
// In both statements %1 is the partner's code and %2 the user's, as the doceditat rows "2:7 3:7"
// show. PERFORM inside DO throws the result away, so RunSql only sees success or failure.
const QString unlockSql = QStringLiteral(
    "DO LANGUAGE plpgsql $$ BEGIN PERFORM UNLOCKDOCEDITAT('PARTENER',%1,%2); END; $$");
// Matched with contains, because the server adds context around it.
const QString lockedText = QStringLiteral("Inregistrarea este editata de un alt utilizator");
} // namespace

// Every test runs inside open transactions on both connections. A test that must commit its locks
// opens new transactions at its end, so that the ROLLBACK in cleanup still has one to end.
class TestSampleDatabasePg : public QObject {
    Q_OBJECT

    QSqlDatabase m_db;
    // A second session of the same database, for the checks where one session must see the other's
    // locks.
    QSqlDatabase m_other;

    // A connection set up as a session of company f1.
    static bool setUpSession(QSqlDatabase db) {
        // Short-circuits at the first failing step. The search path lets the unqualified names the
        // tests use, such as tmp_partener and partener, resolve to f1 or KeldAdmin.
        return RunSql(db, QStringLiteral("SET SEARCH_PATH TO PUBLIC, f1,KeldAdmin")) &&
               RunSql(db, QStringLiteral("CALL KELDADMIN.CREATE_KL_TEMPS()")) &&
               RunSql(db, QStringLiteral("CALL f1.CREATE_KL_TEMPS()"));
    }

    // The first value of the result, read through SqlValue on the main connection.
    QString value(const QString& sql) { return SqlValue(m_db, sql); }

    // The count comes back as text, for example "0" after a clear.
    QString workTableRows() { return value(QStringLiteral("SELECT count(*) FROM tmp_partener")); }

private slots:
    void initTestCase() {
        // Each connection has its own name, since QSqlDatabase shares connections by name.
        m_db = OpenTestDatabase(QStringLiteral("sample"));
        QVERIFY2(m_db.isOpen(), qPrintable(m_db.lastError().text()));
        m_other = OpenTestDatabase(QStringLiteral("sample_other"));
        QVERIFY2(m_other.isOpen(), qPrintable(m_other.lastError().text()));
        // Locks are committed by the framework; a test's lock rows must not outlive it.
        QVERIFY(RunSql(m_db, QStringLiteral("DELETE FROM f1.doceditat")));
    }

    void init() {
        // Set up outside any transaction, so its settings outlast the ROLLBACK of the previous
        // test.
        QVERIFY(setUpSession(m_db));
        QVERIFY(setUpSession(m_other));
        // Opened after the set-up, so the test's own changes can be undone in cleanup.
        QVERIFY(RunSql(m_db, QStringLiteral("BEGIN")));
        QVERIFY(RunSql(m_other, QStringLiteral("BEGIN")));
    }

    void cleanup() {
        // Return values are ignored, so every step of cleanup runs even when one fails.
        RunSql(m_db, QStringLiteral("ROLLBACK"));
        RunSql(m_other, QStringLiteral("ROLLBACK"));
        // Run outside any transaction, so it commits at once and removes lock rows a test
        // committed.
        RunSql(m_db, QStringLiteral("DELETE FROM f1.doceditat"));
    }

    // The session's role may set the message language, which the session set-up does first.
    void messageLanguageMayBeSet() {
        // The value is quoted in double quotes, as an identifier.
        QVERIFY(RunSql(m_db, QStringLiteral("SET LC_MESSAGES=\"C\"")));
        QCOMPARE(value(QStringLiteral("SHOW lc_messages")), QStringLiteral("C"));
    }

    void addressOfParts_data() {
        QTest::addColumn<QVariantList>("parts");
        QTest::addColumn<QString>("address");
        // An invalid QVariant stands for an absent part, which is bound as NULL below.
        const QVariant none;
        // sector, street, number, second number, block, staircase, floor, flat, postal code
        QTest::newRow("all parts")
            << QVariantList{"1", "Bd. Aviatorilor", "15", "17", "A", "2", "3", "14", "011853"}
            << "Bd. Aviatorilor nr. 15-17, bl. A, sc. 2, et. 3, ap. 14, Sector 1, cod 011853";
        // NULL parts leave no separator behind, so the result is "Str. Horea nr. 3".
        QTest::newRow("street and number")
            << QVariantList{none, "Str. Horea", "3", none, none, none, none, none, none}
            << "Str. Horea nr. 3";
        // Parts made only of spaces count as absent. With the number blank, the "nr." is dropped
        // as well, while the flat and the postal code remain.
        QTest::newRow("blank parts are left out")
            << QVariantList{" ", "Str. Horea", " ", "", "", "  ", "", "5", "400174"}
            << "Str. Horea, ap. 5, cod 400174";
        // With no first number, the second one is printed after "nr." alone.
        QTest::newRow("second number alone")
            << QVariantList{none, "Calea Turzii", none, "30", none, none, none, none, none}
            << "Calea Turzii nr. 30";
        // Without a street the address starts at the number.
        QTest::newRow("number without a street")
            << QVariantList{none, none, "7", none, "C4", none, none, none, none} << "nr. 7, bl. C4";
        // Nine NULLs give an empty string, not NULL.
        QTest::newRow("nothing") << QVariantList(9, none) << "";
    }

    // The address function, called the way the session's company query calls it.
    void addressOfParts() {
        QFETCH(QVariantList, parts);
        QFETCH(QString, address);
        // The first argument is NULL and the nine parts follow, each cast to varchar as in the
        // company query.
        QSqlQuery query(m_db);
        QVERIFY(query.prepare(QStringLiteral(
            "SELECT GetAdresa.KEP_Result FROM  KELDADMIN.GetAdresa (Null,?::varchar,?::varchar,"
            "?::varchar,?::varchar,?::varchar,?::varchar,?::varchar,?::varchar,?::varchar)")));
        // An absent part is bound as a null of QString type, so the driver sends a typed NULL.
        for (const QVariant& part : parts)
            query.addBindValue(part.isValid() ? part : QVariant(QMetaType::fromType<QString>()));
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
        QCOMPARE(query.value(0).toString(), address);
    }

    // The session's company query finds the company of its schema with its address, locality and
    // county, and nothing for a schema without a company.
    void companyOfTheSession() {
        // The \r line separators and spacing are kept as in the query of the session. %1 is
        // compared with UPPER(SKEMAFIRMA), so it is passed in upper case.
        const QString sql = QStringLiteral(
            "SELECT \r  F.CODFIRMA,F.DENFIRMA,F.SKEMAFIRMA, F.EMAIL, F.NUMEADMIN || ' ' || "
            "F.Prenumeadmin as Administrator, \r  F.CODFISCAL, \r  F.NRJ AS NRREGCOM, \r "
            "(Select GetAdresa.KEP_Result from  KELDADMIN.GetAdresa (Null,f.sector,f.strada,"
            "f.nr1,f.nr2,f.bloc,f.scara,f.etaj,f.ap, f.codpostal::varchar))"
            " AS ADRESA, \r"
            "  l.den_localit AS ORAS, j.den_judet AS JUDET, f.capitals, f.telefon1, f.telefon2, "
            "f.fax, F.IDFIRMA, F.Version, F.ISKLRETAIL\r"
            "FROM KELDADMIN.FIRMA F \r"
            "  LEFT JOIN KELDADMIN.nlocalit l  ON l.CODlocalit = f.CODlocalit \r"
            "  LEFT JOIN KELDADMIN.njudet j ON j.codjudet = l.codjudet \r"
            "WHERE  UPPER(F.SKEMAFIRMA) = '%1'");
        QSqlQuery query(m_db);
        // Keeps the numeric capital as exact text, "1250000.50", rather than a double that could
        // drop the trailing zero.
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        QVERIFY2(query.exec(sql.arg(QStringLiteral("F1"))), qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        const QSqlRecord row = query.record();
        // Looked up in lower case, since PostgreSQL folds unquoted column aliases to lower case.
        QCOMPARE(row.value(QStringLiteral("codfirma")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("administrator")).toString(),
                 QStringLiteral("Pop Ioana"));
        QCOMPARE(row.value(QStringLiteral("nrregcom")).toString(), QStringLiteral("J12/1520/2001"));
        QCOMPARE(row.value(QStringLiteral("adresa")).toString(),
                 QStringLiteral("Str. Memorandumului nr. 28-30, cod 400114"));
        QCOMPARE(row.value(QStringLiteral("oras")).toString(), QStringLiteral("Cluj-Napoca"));
        QCOMPARE(row.value(QStringLiteral("judet")).toString(), QStringLiteral("Cluj"));
        QCOMPARE(row.value(QStringLiteral("capitals")).toString(), QStringLiteral("1250000.50"));
        // A schema matches at most one company.
        QVERIFY(!query.next());

        // A schema with no company gives no row, not a row of NULLs.
        QVERIFY2(query.exec(sql.arg(QStringLiteral("F9"))), qPrintable(query.lastError().text()));
        QVERIFY(!query.next());
    }

    // Each call gives the sequence's next value; names that are not a sequence fail, and a name
    // is never run as SQL.
    void sequenceNextValue() {
        // The first argument is NULL; %1 is the schema and %2 the sequence.
        const QString call = QStringLiteral(
            "SELECT kep_result FROM KELDADMIN.PKG_LIST_UTILS_GET_SEQ_NEXTVAL(NULL, '%1', '%2')");
        const qint64 first =
            value(call.arg(QStringLiteral("KELDADMIN"), QStringLiteral("SEQ_KEPCFG_CODCFG")))
                .toLongLong();
        // Sequences ignore the rollback in cleanup, so the value differs from run to run and only
        // its sign is checked.
        QVERIFY(first > 0);
        // Lower-case names reach the same sequence, and the value is exactly one higher, so each
        // call advances it once.
        QCOMPARE(value(call.arg(QStringLiteral("keldadmin"), QStringLiteral("seq_kepcfg_codcfg")))
                     .toLongLong(),
                 first + 1);

        // An unknown sequence fails with PostgreSQL's "does not exist" message.
        QVERIFY(failureOf(m_db, call.arg(QStringLiteral("KELDADMIN"), QStringLiteral("SEQ_NONE")))
                    .contains(QLatin1String("does not exist")));
        // The doubled quote arrives as one quote inside the name, followed by a DROP. The call
        // must fail, and the count below shows the DROP never ran.
        QVERIFY(!failureOf(m_db, call.arg(QStringLiteral("KELDADMIN"),
                                          QStringLiteral("SEQ_KEPCFG_CODCFG'')); DROP TABLE "
                                                         "keldadmin.kepcfg; --")))
                     .isEmpty());
        // The table still has its single row.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM keldadmin.kepcfg")),
                 QStringLiteral("1"));
    }

    void decode_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("failure");

        // Key 12 of the county table gives its name.
        QTest::newRow("one field") << "KELDADMIN.NJUDET"
                                   << "CODJUDET"
                                   << "DEN_JUDET" << 12 << "Cluj"
                                   << "";
        // Fields joined with a literal ';' come back as one text, "Timiș;TM".
        QTest::newRow("fields joined by ;") << "KELDADMIN.NJUDET"
                                            << "CODJUDET"
                                            << "DEN_JUDET ||';'|| PRESCURTARE" << 35 << "Timiș;TM"
                                            << "";
        // Chr(13) joins fields with a CR, which appears as \r in the expected text.
        QTest::newRow("fields on lines")
            << "PARTENER"
            << "CODPARTENER"
            << "DENUMIRE || Chr(13) || CODFISCAL" << 1 << "SC Agromec Turda SRL\rRO2785640"
            << "";
        // A key with no row gives the text "<null>" rather than a failure.
        QTest::newRow("no such key") << "PARTENER"
                                     << "CODPARTENER"
                                     << "DENUMIRE" << 999 << "<null>"
                                     << "";
        // A table argument carrying a second statement is refused before any query runs.
        QTest::newRow("table that is not a name") << "PARTENER; DELETE FROM PARTENER"
                                                  << "CODPARTENER"
                                                  << "DENUMIRE" << 1 << ""
                                                  << "is not a name";
        // The key field is checked the same way.
        QTest::newRow("key field that is not a name") << "PARTENER"
                                                      << "1=1 OR CODPARTENER"
                                                      << "DENUMIRE" << 1 << ""
                                                      << "is not a name";
        // A subquery is refused even though it only reads.
        QTest::newRow("expression that is not a list of fields")
            << "PARTENER"
            << "CODPARTENER"
            << "(SELECT string_agg(denumire, ',') FROM partener)" << 1 << ""
            << "not a list of fields";
    }

    // The decoding function gives a code's display text; what is not a name or a list of fields
    // is refused before any query.
    void decode() {
        QFETCH(QString, table);
        QFETCH(QString, keyField);
        QFETCH(QString, expression);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, failure);
        // Doubles each single quote and wraps the text in quotes; DEN_JUDET ||';'|| PRESCURTARE
        // becomes 'DEN_JUDET ||'';''|| PRESCURTARE'.
        auto quoted = [](QString s) { return "'" + s.replace("'", "''") + "'"; };
        // The three strings fill %1 to %3 in one call, then the integer key fills %4.
        const QString sql =
            QStringLiteral("SELECT kep_result FROM PKG_DECODE_DODECODE(NULL, %1, %2, %3, %4)")
                .arg(quoted(table), quoted(keyField), quoted(expression))
                .arg(key);
        if (failure.isEmpty()) {
            QCOMPARE(value(sql), text);
        } else {
            // failureOf runs a second time only to print the message; each run is behind its own
            // savepoint, so the transaction survives both.
            QVERIFY2(failureOf(m_db, sql).contains(failure), qPrintable(failureOf(m_db, sql)));
            // The refused statement changed no partner.
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM partener")), QStringLiteral("5"));
        }
    }

    // The edit lock of a record refuses another user until its holder releases it; the holder
    // may take it again, and another user's release leaves it in place.
    void editLockRefusesAnotherUser() {
        // Lock rows must be committed for the other session to see them, so both transactions end
        // here.
        QVERIFY(RunSql(m_db, QStringLiteral("COMMIT")));
        QVERIFY(RunSql(m_other, QStringLiteral("COMMIT")));
        // The main session locks partner 2 as user 1.
        QVERIFY(RunSql(m_db, lockSql.arg(2).arg(1)));

        // User 7 is refused while user 1 holds the lock.
        QVERIFY(failureOf(m_other, lockSql.arg(2).arg(7)).contains(lockedText));
        // User 1 takes it again from the other session, so the lock belongs to the user, not to
        // the session.
        QVERIFY(RunSql(m_other, lockSql.arg(2).arg(1)));
        // Locks on different partners do not conflict.
        QVERIFY(RunSql(m_other, lockSql.arg(3).arg(7)));

        // User 7 releasing partner 2 succeeds but leaves user 1's lock in place, as the next line
        // shows.
        QVERIFY(RunSql(m_other, unlockSql.arg(2).arg(7)));
        QVERIFY(failureOf(m_other, lockSql.arg(2).arg(7)).contains(lockedText));

        // Once its holder releases partner 2, user 7 may take it, and user 1 is then refused.
        QVERIFY(RunSql(m_db, unlockSql.arg(2).arg(1)));
        QVERIFY(RunSql(m_other, lockSql.arg(2).arg(7)));
        QVERIFY(failureOf(m_db, lockSql.arg(2).arg(1)).contains(lockedText));
        // Partner 2 is now held by user 7, as is partner 3.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(codmaster || ':' || codutilizator, ' ' "
                                      "ORDER BY codmaster) FROM f1.doceditat")),
                 QStringLiteral("2:7 3:7"));
        // New transactions give cleanup's ROLLBACK something to end; its DELETE removes these
        // committed lock rows.
        QVERIFY(RunSql(m_db, QStringLiteral("BEGIN")));
        QVERIFY(RunSql(m_other, QStringLiteral("BEGIN")));
    }

    // A lock whose session ended without releasing it does not keep the record from others.
    void lockOfAnEndedSessionIsReleased() {
        // Commits so that the other session's committed lock is visible here.
        QVERIFY(RunSql(m_db, QStringLiteral("COMMIT")));
        int pid = 0;
        {
            // A third named connection, closed within this block.
            QSqlDatabase gone = OpenTestDatabase(QStringLiteral("sample_gone"));
            QVERIFY2(gone.isOpen(), qPrintable(gone.lastError().text()));
            QVERIFY(setUpSession(gone));
            // The server's process id for this session, used below to see when the session has
            // ended.
            pid = SqlValue(gone, QStringLiteral("SELECT pg_backend_pid()")).toInt();
            // Partner 4 is locked as user 1 and not released.
            QVERIFY(RunSql(gone, lockSql.arg(4).arg(1)));
            // While that session lives, user 7 is refused.
            QVERIFY(failureOf(m_db, lockSql.arg(4).arg(7)).contains(lockedText));
            gone.close();
        }
        // Removed only after the connection object has gone out of scope, so that Qt does not
        // still hold it.
        QSqlDatabase::removeDatabase(QStringLiteral("sample_gone"));
        const QString sessions =
            QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid);
        // Waits up to 30 s until the server no longer lists the closed session.
        QTRY_COMPARE_WITH_TIMEOUT(value(sessions), QStringLiteral("0"), 30000);

        // With its session gone, user 1's lock no longer stops user 7.
        QVERIFY(RunSql(m_db, lockSql.arg(4).arg(7)));
        // The lock row now names user 7.
        QCOMPARE(
            value(QStringLiteral("SELECT codutilizator FROM f1.doceditat WHERE codmaster = 4")),
            QStringLiteral("7"));
        // Reopened for cleanup's ROLLBACK.
        QVERIFY(RunSql(m_db, QStringLiteral("BEGIN")));
    }

    // Go-to, clear, insert and post of a new partner through the work table.
    void newPartnerIsPosted() {
        // Loads partner 1 into the work table.
        QVERIFY(RunSql(m_db, QStringLiteral("SELECT PKG_PARTENER_SP_GOTORECORD(1)")));
        QCOMPARE(value(QStringLiteral("SELECT denumire FROM tmp_partener")),
                 QStringLiteral("SC Agromec Turda SRL"));
        // Empties the work table before a new row is inserted.
        QVERIFY(RunSql(m_db, QStringLiteral("SELECT SP_CLEARTABLE('TMP_PARTENER')")));
        QCOMPARE(workTableRows(), QStringLiteral("0"));

        // The new row has no code yet, is active, and is registered today: "new 1 true".
        QVERIFY(RunSql(m_db, QStringLiteral("SELECT PKG_PARTENER_SP_INSERTRECORD()")));
        QCOMPARE(value(QStringLiteral("SELECT coalesce(codpartener::text, 'new') || ' ' || activ "
                                      "|| ' ' || (datainreg = current_date) FROM tmp_partener")),
                 QStringLiteral("new 1 true"));
        QVERIFY(RunSql(m_db, QStringLiteral("UPDATE tmp_partener SET denumire = 'SC Someș Impex "
                                            "SRL', codlocalit = 12001, plafoncredit = 12500.75")));

        // A first argument of 1 posts a new row and 0 an edited one, as the two posting tests use
        // them. p_codnou is the code the row ends with.
        const QString code =
            value(QStringLiteral("SELECT p_codnou FROM PKG_PARTENER_SP_POSTRECORDS(1, 0)"));
        // The sample holds five partners, so a new code comes after them.
        QVERIFY2(code.toLongLong() > 5, qPrintable(code));
        QCOMPARE(value(QStringLiteral("SELECT denumire || ' ' || den_localit || ' ' || "
                                      "plafoncredit FROM v_partener WHERE codpartener = ") +
                       code),
                 QStringLiteral("SC Someș Impex SRL Cluj-Napoca 12500.75"));
        // One more row, undone by the rollback in cleanup.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM partener")), QStringLiteral("6"));
    }

    // An edited partner is written back over its row; one deleted meanwhile is an error.
    void editedPartnerIsPosted() {
        // Partner 2 is loaded, edited in the work table and posted back.
        QVERIFY(RunSql(m_db, QStringLiteral("SELECT PKG_PARTENER_SP_GOTORECORD(2)")));
        QVERIFY(RunSql(m_db, QStringLiteral("UPDATE tmp_partener SET plafoncredit = 175000.25, "
                                            "telefon = '0259 412 301'")));
        // An edited row keeps its own code.
        QCOMPARE(value(QStringLiteral("SELECT p_codnou FROM PKG_PARTENER_SP_POSTRECORDS(0, 0)")),
                 QStringLiteral("2"));
        QCOMPARE(value(QStringLiteral("SELECT plafoncredit || ' ' || telefon || ' ' || denumire "
                                      "FROM partener WHERE codpartener = 2")),
                 QStringLiteral("175000.25 0259 412 301 SC Fructexim Oradea SA"));
        // Written over the existing row, not added as a new one.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM partener")), QStringLiteral("5"));

        // Partner 3 is loaded and then deleted, so posting its work row has nothing to write back
        // to.
        QVERIFY(RunSql(m_db, QStringLiteral("SELECT PKG_PARTENER_SP_GOTORECORD(3)")));
        QVERIFY(RunSql(m_db, QStringLiteral("SELECT PKG_PARTENER_SP_DELETERECORD(3)")));
        QVERIFY(failureOf(m_db, QStringLiteral("SELECT * FROM PKG_PARTENER_SP_POSTRECORDS(0, 0)"))
                    .contains(QLatin1String("nu mai exista")));
        // The failed post did not bring the deleted row back.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM partener WHERE codpartener = 3")),
                 QStringLiteral("0"));
    }

    // The procedures refuse what would lose or invent data.
    void proceduresRefuseUnsoundCalls_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("failure");
        // Posting from an emptied work table is refused.
        QTest::newRow("post of an empty work table")
            << "SELECT * FROM PKG_PARTENER_SP_POSTRECORDS(1, 0)"
            << "holds 0 rows";
        // An unknown code is refused by both delete and lock.
        QTest::newRow("delete of a missing partner") << "SELECT PKG_PARTENER_SP_DELETERECORD(999)"
                                                     << "Partenerul 999 nu exista";
        QTest::newRow("lock of a missing partner") << "SELECT PKG_PARTENER_SP_LOCKRECORD(999)"
                                                   << "Partenerul 999 nu exista";
        // Only work tables may be cleared.
        QTest::newRow("clear of a real table") << "SELECT SP_CLEARTABLE('PARTENER')"
                                               << "is not a work table";
        // Prefixing a schema does not get around that rule.
        QTest::newRow("clear of a qualified real table") << "SELECT SP_CLEARTABLE('F1.PASS_MODIF')"
                                                         << "is not a work table";
    }

    void proceduresRefuseUnsoundCalls() {
        QFETCH(QString, sql);
        QFETCH(QString, failure);
        // The work table is emptied first, so the row that posts an empty table really sees 0
        // rows.
        QVERIFY(RunSql(m_db, QStringLiteral("SELECT SP_CLEARTABLE('TMP_PARTENER')")));
        const QString text = failureOf(m_db, sql);
        QVERIFY2(text.contains(failure), qPrintable(text));
        // Neither real table lost a row.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM partener")), QStringLiteral("5"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM pass_modif")), QStringLiteral("1"));
    }

    // The row lock of the lock procedure keeps another session from locking the same partner.
    void rowLockRefusesAnotherSession() {
        // The lock lasts until the main session's transaction ends.
        QVERIFY(RunSql(m_db, QStringLiteral("SELECT PKG_PARTENER_SP_LOCKRECORD(5)")));
        QSqlQuery other(m_other);
        // The other session fails at once instead of waiting.
        QVERIFY(!other.exec(QStringLiteral("SELECT PKG_PARTENER_SP_LOCKRECORD(5)")));
        // 55P03 is PostgreSQL's lock_not_available.
        QCOMPARE(other.lastError().nativeErrorCode(), QStringLiteral("55P03"));
        // The error left the transaction aborted, so it is rolled back and a new one begun.
        QVERIFY(RunSql(m_other, QStringLiteral("ROLLBACK")));
        QVERIFY(RunSql(m_other, QStringLiteral("BEGIN")));
        // A different partner is still free to lock.
        QVERIFY(RunSql(m_other, QStringLiteral("SELECT PKG_PARTENER_SP_LOCKRECORD(4)")));
    }

    // The rights of a user, through the query of this engine and through the package's cursor,
    // in the same columns and order.
    void rightsOfAUser() {
        QSqlQuery direct(m_db);
        // The query the engine runs itself, for user 2, ordered by f.ordine.
        QVERIFY2(direct.exec(QStringLiteral(
                     "SELECT \r  gf.codexternfunctie, \r  gf.acces, \r  f.Prot, \r  "
                     "f.denfunctie, \r  f.ordine, \r  f.modul, \r  f.tipfunctie, \r  f.obs, \r  "
                     "f.date_liste \rFROM \r   utilizator u \r   INNER JOIN grupfunctie gf ON  "
                     "u.codgruputilizator = gf.codgrupuser \r   LEFT JOIN functie f ON  "
                     "gf.codfunctie = f.codfunctie \rWHERE\r    u.codutilizator = 2 "
                     "ORDER BY f.ordine")),
                 qPrintable(direct.lastError().text()));
        // The function returns the name of an open cursor, which lives only within the transaction
        // opened in init.
        const QString cursor = value(
            QStringLiteral("SELECT kep_result FROM PKG_USERFIRME_GET_DREPTURI_USER(NULL, 2)"));
        QSqlQuery fetched(m_db);
        // The name is quoted so that its case is kept.
        QVERIFY2(fetched.exec(QStringLiteral("FETCH ALL FROM \"%1\"").arg(cursor)),
                 qPrintable(fetched.lastError().text()));

        QStringList codes;
        while (direct.next()) {
            QVERIFY(fetched.next());
            codes << direct.value(0).toString();
            // All nine columns are compared as text, row by row, in the same order.
            for (int column = 0; column < 9; ++column)
                QCOMPARE(fetched.value(column).toString(), direct.value(column).toString());
        }
        // The cursor has no rows beyond those of the direct query.
        QVERIFY(!fetched.next());
        // User 2 has exactly these two functions.
        QCOMPARE(codes, (QStringList{"PARTENERI", "RAP_VANZARI"}));
    }

    // A configuration chosen again by the same user is recorded once.
    void userConfiguration() {
        const QString set = QStringLiteral("SELECT PKG_USERFIRME_SET_CFG_USER(2, 1)");
        // Choosing the same configuration twice must not add a second row.
        QVERIFY(RunSql(m_db, set));
        QVERIFY(RunSql(m_db, set));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM kepcfg_user WHERE codutilizator = 2")),
                 QStringLiteral("1"));
        // An unknown configuration is refused by a foreign key rather than recorded.
        QVERIFY(failureOf(m_db, QStringLiteral("SELECT PKG_USERFIRME_SET_CFG_USER(2, 999)"))
                    .contains(QLatin1String("foreign key")));
    }

    // The view lists every partner with its locality and county.
    void partnerView() {
        // Every sample partner appears in the view.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM v_partener")), QStringLiteral("5"));
        // Partners ordered by code with their locality and county; only those the filter keeps are
        // listed.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(codpartener || ' ' || den_localit || ' ' "
                                      "|| den_judet, ', ' ORDER BY codpartener) FROM v_partener "
                                      "WHERE activ = 1")),
                 QStringLiteral("1 Turda Cluj, 2 Oradea Bihor, 3 Cluj-Napoca Cluj, 5 Timișoara "
                                "Timiș"));
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestSampleDatabasePg)
#include "tst_sampledatabase_pg.moc"
