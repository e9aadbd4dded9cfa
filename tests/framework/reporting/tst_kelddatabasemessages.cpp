// The texts of database errors: messages as the data access layer raises them, cleaned and
// translated for each engine, and the lock texts that depend on a save being under way.

#include "KeldDatabaseMessages.h"

#include <QTest>

namespace {
// Pins down two steps of database error reporting. NormaliseExceptionMessage strips data access
// tags from an Oracle message and rewrites it as "Oracle Error: <number> - <text>", or into one of
// the fixed texts below. TranslateDatabaseMessage maps engine-specific texts, PostgreSQL or
// Oracle, to those fixed texts. Both take a by-reference flag saying a save is under way: it picks
// between the two lock texts and is cleared when a lock text is produced, while the other rows
// leave it unchanged. The shown tests chain the two calls in order, and processWideSwitch covers
// the overloads that use PostInProgress instead of an argument.
const QString recordLocked =
    QStringLiteral("Aceasta inregistrare este blocata si nu poate fi editata ");
const QString savingLocked = QStringLiteral("Aceasta salvare incearca sa actualizeze unele "
                                            "documente care acum sunt blocate pentru editare");
const QString references =
    QStringLiteral("Exista referinte in baza de date la aceasta inregistrare !");
const QString conflict = QStringLiteral(
    "A aparut un conflict cu o alta tranzactie la salvarea documentului.\rIncearca din nou");
} // namespace

class TestKeldDatabaseMessages : public QObject {
    Q_OBJECT

private slots:
    void normalise_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("postBefore");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<bool>("postAfter");

        // ORA-00054 becomes one of the two lock texts, chosen by the flag, and the flag is cleared
        // in both cases.
        const QString busy = QStringLiteral("[KEP][Phys][Ora] ORA-00054: resource busy and acquire "
                                            "with NOWAIT specified or timeout expired");
        QTest::newRow("54 outside a save") << busy << false << recordLocked << false;
        QTest::newRow("54 in a save") << busy << true << savingLocked << false;
        // ORA- is matched in any case, and a message without tags still counts.
        QTest::newRow("54 without tags, lower case")
            << QStringLiteral("ora-00054:busy") << false << recordLocked << false;
        // The number runs from ORA- to the first colon, with leading zeros dropped, so 01400 gives
        // 1400. The text after the colon keeps its leading blank and follows "- ", which is why
        // two blanks appear.
        QTest::newRow("other number")
            << QStringLiteral("[KEP][Phys][Ora] ORA-01400: cannot insert NULL into "
                              "(\"KEP\".\"DOC\".\"ID\")")
            << true
            << QStringLiteral(
                   "Oracle Error: 1400 -  cannot insert NULL into (\"KEP\".\"DOC\".\"ID\")")
            << true;
        // Only the first colon ends the number; later colons stay in the text.
        QTest::newRow("a colon in the text")
            << QStringLiteral("[KEP][Phys][Ora] ORA-12541: TNS:no listener") << false
            << QStringLiteral("Oracle Error: 12541 -  TNS:no listener") << false;
        // If a blank comes before the first colon, the message is returned exactly as it was, tags
        // and all.
        QTest::newRow("first colon after words: kept")
            << QStringLiteral("[KEP]ORA-12541 TNS:no listener") << false
            << QStringLiteral("[KEP]ORA-12541 TNS:no listener") << false;
        // With no colon at all, the tag is dropped and the number is given as -1, with everything
        // after ORA- kept as the text.
        QTest::newRow("no colon at all")
            << QStringLiteral("[KEP]ORA-12541 TNS no listener") << false
            << QStringLiteral("Oracle Error: -1 - 12541 TNS no listener") << false;
        // A number that is not digits leaves the whole message unchanged, tags included.
        QTest::newRow("number not a number")
            << QStringLiteral("[KEP][Phys][Ora] ORA-XYZ: odd") << false
            << QStringLiteral("[KEP][Phys][Ora] ORA-XYZ: odd") << false;
        // ORA-20999 shows only the text between the two | marks, trimmed; anything after the
        // second mark, such as the ORA-06512 line, is dropped.
        QTest::newRow("20999 between marks")
            << QStringLiteral("[KEP][Phys][Ora] ORA-20999: | Stoc insuficient pentru articolul "
                              "12|\nORA-06512: at \"KEP.PKG_STOC\", line 40")
            << false << QStringLiteral("Stoc insuficient pentru articolul 12") << false;
        QTest::newRow("20999, line break after the mark")
            << QStringLiteral("ORA-20999: |\nDocument inchis|") << false
            << QStringLiteral("Document inchis") << false;
        QTest::newRow("20999, text right after the mark")
            << QStringLiteral("ORA-20999: |Document inchis|\nORA-06512: at line 1") << false
            << QStringLiteral("Document inchis") << false;
        // With only one mark, the trimmed rest of the message is taken.
        QTest::newRow("20999, one mark") << QStringLiteral("ORA-20999: | Document inchis") << false
                                         << QStringLiteral("Document inchis") << false;
        // Without a mark, or with only blanks between the marks, 20999 falls back to the general
        // Oracle Error form.
        QTest::newRow("20999, no mark")
            << QStringLiteral("[KEP][Phys][Ora] ORA-20999: Document inchis") << false
            << QStringLiteral("Oracle Error: 20999 -  Document inchis") << false;
        QTest::newRow("20999, nothing between the marks")
            << QStringLiteral("ORA-20999: | |") << false
            << QStringLiteral("Oracle Error: 20999 -  | |") << false;
        // A message that does not start with ORA- after the tags is returned unchanged and the
        // flag is kept.
        QTest::newRow("not Oracle: kept with its tags")
            << QStringLiteral("[KEP][Phys][PG] ERROR:  relation \"doc\" does not exist") << true
            << QStringLiteral("[KEP][Phys][PG] ERROR:  relation \"doc\" does not exist") << true;
        QTest::newRow("ORA- further in: kept")
            << QStringLiteral("Eroare: ORA-00054: resource busy") << true
            << QStringLiteral("Eroare: ORA-00054: resource busy") << true;
        // Tags are matched exactly, so [kep] is not removed and the message no longer starts with
        // ORA-.
        QTest::newRow("tags in another case are not tags")
            << QStringLiteral("[kep][Phys][Ora] ORA-00054: busy") << false
            << QStringLiteral("[kep][Phys][Ora] ORA-00054: busy") << false;
        // Each tag is removed only once, at its first occurrence, so a later [Phys] stays in the
        // text.
        QTest::newRow("only the first of each tag goes")
            << QStringLiteral("[KEP][Phys][Ora] ORA-00942: [Phys] table or view does not exist")
            << false << QStringLiteral("Oracle Error: 942 -  [Phys] table or view does not exist")
            << false;
        // An empty message stays empty and the flag is kept.
        QTest::newRow("empty") << QString() << true << QString() << true;
    }

    void normalise() {
        QFETCH(QString, message);
        QFETCH(bool, postBefore);
        QFETCH(QString, normalised);
        QFETCH(bool, postAfter);
        // A local copy is needed because NormaliseExceptionMessage takes the flag by reference and
        // the test compares its value afterwards.
        bool post = postBefore;
        QCOMPARE(NormaliseExceptionMessage(message, post), normalised);
        QCOMPARE(post, postAfter);
    }

    // What the user reads: the message as raised, normalised, then translated for the engine.
    void shown_data() {
        // For PostgreSQL, only an "ERROR:" text, matched in any case, that contains lower-case
        // "update or delete" becomes the references text. A quoted constraint name starting with
        // fk_ is upper-cased and added after a CR. Lock failures give a lock text, while
        // serialisation failures and deadlocks give the conflict text.
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("postBefore");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("postAfter");

        const QString fkError = QStringLiteral(
            "ERROR:  update or delete on table \"firma\" violates foreign key constraint "
            "\"fk_doc_firma\" on table \"doc\"\nDETAIL:  Key (id)=(1) is still referenced from "
            "table \"doc\".\n(23503)");
        QTest::newRow("PG: references, with the constraint")
            << true << fkError << false << references + QStringLiteral("\r(FK_DOC_FIRMA)") << false;
        QTest::newRow("PG: references, constraint not named fk_")
            << true
            << QStringLiteral("ERROR:  update or delete on table \"firma\" violates foreign key "
                              "constraint \"doc_firma_id_fkey\" on table \"doc\"")
            << false << references << false;
        // The suffix comes from the constraint name, not the table name, so the fk_firma table
        // gives FK_DOC.
        QTest::newRow("PG: references, a table named fk_")
            << true
            << QStringLiteral("ERROR:  update or delete on table \"fk_firma\" violates foreign key "
                              "constraint \"fk_doc\" on table \"doc\"")
            << false << references + QStringLiteral("\r(FK_DOC)") << false;
        // Lower-case "error:" still counts; an opening quote without a closing one gives no
        // suffix.
        QTest::newRow("PG: references, name not closed")
            << true << QStringLiteral("error: update or delete violates constraint \"fk_doc")
            << false << references << false;
        QTest::newRow("PG: insert or update is not a reference")
            << true
            << QStringLiteral("ERROR:  insert or update on table \"doc\" violates foreign key "
                              "constraint \"fk_doc_firma\"")
            << false
            << QStringLiteral("ERROR:  insert or update on table \"doc\" violates foreign key "
                              "constraint \"fk_doc_firma\"")
            << false;
        QTest::newRow("PG: upper-case UPDATE OR DELETE is not a reference")
            << true << QStringLiteral("ERROR: UPDATE OR DELETE") << false
            << QStringLiteral("ERROR: UPDATE OR DELETE") << false;
        QTest::newRow("PG: no ERROR, no reference")
            << true << QStringLiteral("update or delete on table \"firma\"") << false
            << QStringLiteral("update or delete on table \"firma\"") << false;
        const QString lockError =
            QStringLiteral("ERROR:  could not obtain lock on row in relation \"doc\"\n(55P03)");
        QTest::newRow("PG: lock outside a save")
            << true << lockError << false << recordLocked << false;
        QTest::newRow("PG: lock in a save") << true << lockError << true << savingLocked << false;
        // The conflict text does not touch the flag, so it stays set.
        QTest::newRow("PG: serialisation conflict")
            << true
            << QStringLiteral(
                   "ERROR:  could not serialize access due to concurrent update\n(40001)")
            << true << conflict << true;
        QTest::newRow("PG: deadlock")
            << true
            << QStringLiteral("ERROR:  deadlock detected\nDETAIL:  Process 4711 waits for "
                              "ShareLock on transaction 815; blocked by process 4712.\n(40P01)")
            << false << conflict << false;
        QTest::newRow("PG: other error kept")
            << true << QStringLiteral("ERROR:  relation \"doc\" does not exist\n(42P01)") << true
            << QStringLiteral("ERROR:  relation \"doc\" does not exist\n(42P01)") << true;

        // For Oracle, ORA-02292 gives the references text with whatever stands inside the
        // parentheses added after a CR, as written.
        QTest::newRow("Ora: child records")
            << false
            << QStringLiteral("[KEP][Phys][Ora] ORA-02292: integrity constraint (KEP.FK_DOC_FIRMA) "
                              "violated - child record found")
            << false << references + QStringLiteral("\r(KEP.FK_DOC_FIRMA)") << false;
        QTest::newRow("Ora: child records, no parentheses")
            << false << QStringLiteral("ORA-02292: integrity constraint violated") << false
            << references << false;
        // A ")" before "(" gives no suffix, only the references text.
        QTest::newRow("Ora: child records, ) before (")
            << false << QStringLiteral("ORA-02292: a) b (c") << false << references << false;
        QTest::newRow("Ora: deadlock")
            << false
            << QStringLiteral("[KEP][Phys][Ora] ORA-00060: deadlock detected while waiting for "
                              "resource")
            << false << conflict << false;
        QTest::newRow("Ora: lock in a save")
            << false << QStringLiteral("[KEP][Phys][Ora] ORA-00054: resource busy") << true
            << savingLocked << false;
        QTest::newRow("Ora: other number")
            << false << QStringLiteral("ORA-00001: unique constraint (KEP.PK_DOC) violated")
            << false << QStringLiteral("Oracle Error: 1 -  unique constraint (KEP.PK_DOC) violated")
            << false;
        // The -1 text from normalisation has no translation and reaches the user unchanged.
        QTest::newRow("Ora: number -1 kept")
            << false << QStringLiteral("ORA-12541 no listener") << false
            << QStringLiteral("Oracle Error: -1 - 12541 no listener") << false;
        // A PostgreSQL text read as Oracle is not translated, and the flag is kept.
        QTest::newRow("Ora: PostgreSQL texts are not translated")
            << false << fkError << true << fkError << true;
    }

    void shown() {
        QFETCH(bool, postgres);
        QFETCH(QString, message);
        QFETCH(bool, postBefore);
        QFETCH(QString, shown);
        QFETCH(bool, postAfter);
        bool post = postBefore;
        QCOMPARE(TranslateDatabaseMessage(NormaliseExceptionMessage(message, post), postgres, post),
                 shown);
        QCOMPARE(post, postAfter);
    }

    // An "Oracle Error:" text's number is what stands before the first "-".
    void oracleNumber_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("upper case") << QStringLiteral("ORACLE ERROR: 60 - x") << conflict;
        QTest::newRow("blanks around the number")
            << QStringLiteral("Oracle Error:    60    - x") << conflict;
        QTest::newRow("no dash") << QStringLiteral("Oracle Error: 60")
                                 << QStringLiteral("Oracle Error: 60");
        QTest::newRow("number not a number")
            << QStringLiteral("Oracle Error: x60 - y") << QStringLiteral("Oracle Error: x60 - y");
        QTest::newRow("prefix elsewhere") << QStringLiteral("Eroare Oracle Error: 60 - x")
                                          << QStringLiteral("Eroare Oracle Error: 60 - x");
    }

    void oracleNumber() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // The conflict text does not depend on the flag, so false is enough here.
        bool post = false;
        QCOMPARE(TranslateDatabaseMessage(message, false, post), shown);
    }

    // Called without a switch of their own, both read and clear the process-wide one.
    void processWideSwitch() {
        PostInProgress = true;
        // The one-argument form uses PostInProgress as its flag: it picks the saving lock text and
        // leaves the switch cleared.
        QCOMPARE(NormaliseExceptionMessage(QStringLiteral("ORA-00054: busy")), savingLocked);
        QVERIFY(!PostInProgress);
        PostInProgress = true;
        // The two-argument form with the engine flag does the same for the PostgreSQL lock text.
        QCOMPARE(TranslateDatabaseMessage(QStringLiteral("ERROR:  could not obtain lock on "
                                                         "relation \"doc\""),
                                          true),
                 savingLocked);
        QVERIFY(!PostInProgress);
    }
};

QTEST_GUILESS_MAIN(TestKeldDatabaseMessages)
#include "tst_kelddatabasemessages.moc"
