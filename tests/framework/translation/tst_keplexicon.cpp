/*
 * Tests the keplexicon command line tool, run as a separate process, together with
 * KeldTranslationListing, the tab-separated text form that the tool reads and writes. A listing's
 * header line picks its kind: Obj, Prop and Trad for a translation file, Key and Text for a
 * lexicon. Lines starting with # and blank lines give no rows but still count in the line numbers
 * of error messages. The tests import listings into table files, export them back, and compare
 * exit status, stdout and stderr. All files live in one temporary directory that lasts for the
 * whole test object.
 */
#include "KeldExceptions.h"
#include "KeldTranslationListing.h"
#include "testfiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The outcome of one tool run; status stays -1 unless the process exited normally.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run keplexicon(const QStringList& arguments) {
    QProcess process;
    // KEPLEXICON_PATH is a string macro defined outside this file, naming the tool's executable.
    process.start(QStringLiteral(KEPLEXICON_PATH), arguments);
    // Waits up to 60 seconds; the exit code counts only for a normal exit, so a crash reports -1.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

const QString translationListing = QStringLiteral("# a comment, then the header\n"
                                                  "Obj\tProp\tTrad\n"
                                                  "BSave\t1\tSave\n"
                                                  "BSave\t2\tSave the data\\tnow\n"
                                                  "rgKind\t3\tOne\\r\\nTwo \\\\ three\n"
                                                  "\n");
const QString lexiconListing = QStringLiteral("Key\tText\nSALVEAZA\tSave\nRENUNTA\tCancel\n");
} // namespace

class TestKeplexicon : public QObject {
    Q_OBJECT

private slots:
    void listingRoundTrip();
    void listingErrors_data();
    void listingErrors();
    void importAndExportTranslationFile();
    void importMergesUnlessNew();
    void importAndExportLexicon();
    void failures_data();
    void failures();
    void rowsTheFileWouldNotKeep_data();
    void rowsTheFileWouldNotKeep();

private:
    // One directory for every test and data row of this object, so files from earlier rows stay
    // unless removed.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

void TestKeplexicon::listingRoundTrip() {
    const TKeldListing listing = KeldTranslationListing::Read(translationListing, "t.tsv");
    QCOMPARE(listing.ListingKind, TKeldListing::Translation);
    // Three rows, with the escapes decoded into a real tab, CR LF and a single backslash.
    QCOMPARE(listing.Rows, (QList<TKeldTranslationRow>{{"BSave", 1, "Save"},
                                                       {"BSave", 2, "Save the data\tnow"},
                                                       {"rgKind", 3, "One\r\nTwo \\ three"}}));
    // Writing escapes the texts again, so reading the result gives the same rows.
    const QString written = KeldTranslationListing::Write(listing);
    QCOMPARE(KeldTranslationListing::Read(written, "again").Rows, listing.Rows);
}

void TestKeplexicon::listingErrors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no header") << "BSave\t1\tSave\n"
                               << "t.tsv:1: the header must be";
    QTest::newRow("empty") << ""
                           << "t.tsv:1: the listing has no header line";
    QTest::newRow("two cells") << "Obj\tProp\tTrad\nBSave\tSave\n"
                               << "t.tsv:2: a translation line has 3 cells, not 2";
    // Kinds 1, 2 and 3 are accepted elsewhere in these tests; "4" and a non-number are both
    // refused.
    QTest::newRow("kind 4") << "Obj\tProp\tTrad\nBSave\t4\tSave\n"
                            << "t.tsv:2: the kind \"4\"";
    QTest::newRow("kind text") << "Obj\tProp\tTrad\nBSave\tx\tSave\n"
                               << "t.tsv:2: the kind \"x\"";
    QTest::newRow("unknown escape") << "Key\tText\nA\tB\\q\n"
                                    << "t.tsv:2: unknown escape \"\\q\"";
    // A backslash that ends the line has nothing after it to escape.
    QTest::newRow("lone backslash") << "Key\tText\nA\tB\\\n"
                                    << "t.tsv:2: unknown escape";
    QTest::newRow("lexicon three cells") << "Key\tText\nA\tB\tC\n"
                                         << "t.tsv:2: a lexicon line has 2 cells, not 3";
}

void TestKeplexicon::listingErrors() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    const auto thrown =
        testfiles::thrownMessage<EKeldError>([&] { KeldTranslationListing::Read(text, "t.tsv"); });
    QVERIFY(thrown);
    // startsWith, so only the fixed start of each message is checked.
    QVERIFY2(thrown->startsWith(message), qPrintable(*thrown));
}

void TestKeplexicon::importAndExportTranslationFile() {
    QVERIFY(testfiles::writeBytes(path("in.tsv"), translationListing.toUtf8()));
    const Run imported = keplexicon({"import", path("in.tsv"), path("Frm.FDS")});
    QCOMPARE(imported.status, 0);
    // A clean import prints nothing to stderr.
    QCOMPARE(imported.err, QString());
    QCOMPARE(KeldTranslationListing::ReadTranslationFile(path("Frm.FDS")).size(), 3);
    const Run exported = keplexicon({"export", path("Frm.FDS")});
    QCOMPARE(exported.status, 0);
    // The header and the rows come back re-escaped, without the comment line or the blank line of
    // the input.
    QCOMPARE(exported.out, "Obj\tProp\tTrad\nBSave\t1\tSave\nBSave\t2\tSave the data\\tnow\n"
                           "rgKind\t3\tOne\\r\\nTwo \\\\ three\n");
    // With a second path, the same text is written to that file.
    QCOMPARE(keplexicon({"export", path("Frm.FDS"), path("out.tsv")}).status, 0);
    QCOMPARE(QString::fromUtf8(testfiles::readBytes(path("out.tsv"))), exported.out);
}

void TestKeplexicon::importMergesUnlessNew() {
    QVERIFY(testfiles::writeBytes(path("in.tsv"), translationListing.toUtf8()));
    QVERIFY(testfiles::writeBytes(path("more.tsv"),
                                  "Obj\tProp\tTrad\nBClose\t1\tClose\nBSave\t1\tStore\n"));
    QCOMPARE(keplexicon({"import", path("in.tsv"), path("M.FDS")}).status, 0);
    QCOMPARE(keplexicon({"import", path("more.tsv"), path("M.FDS")}).status, 0);
    // The second import merges: BSave kind 1 becomes "Store", BClose is added, and the rows it
    // does not name stay; rows are listed by object, then kind.
    QCOMPARE(KeldTranslationListing::ReadTranslationFile(path("M.FDS")),
             (QList<TKeldTranslationRow>{{"BClose", 1, "Close"},
                                         {"BSave", 1, "Store"},
                                         {"BSave", 2, "Save the data\tnow"},
                                         {"rgKind", 3, "One\r\nTwo \\ three"}}));
    // With --new, the file ends up holding only the listing's rows.
    QCOMPARE(keplexicon({"import", "--new", path("more.tsv"), path("M.FDS")}).status, 0);
    QCOMPARE(KeldTranslationListing::ReadTranslationFile(path("M.FDS")),
             (QList<TKeldTranslationRow>{{"BClose", 1, "Close"}, {"BSave", 1, "Store"}}));
}

void TestKeplexicon::importAndExportLexicon() {
    QVERIFY(testfiles::writeBytes(path("lex.tsv"), lexiconListing.toUtf8()));
    // The Key/Text header makes this a lexicon import.
    QCOMPARE(keplexicon({"import", path("lex.tsv"), path("Lexicon_EN.FDS")}).status, 0);
    const Run exported = keplexicon({"export", "--lexicon", path("Lexicon_EN.FDS")});
    QCOMPARE(exported.status, 0);
    // Entries are exported by key, so RENUNTA comes before SALVEAZA although it was second in the
    // listing.
    QCOMPARE(exported.out, QString("Key\tText\nRENUNTA\tCancel\nSALVEAZA\tSave\n"));
}

void TestKeplexicon::failures_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Status 2 marks a usage error and 1 a failure while running; stderr must start with the given
    // text.
    QTest::newRow("no command") << QStringList{} << 2 << "usage: keplexicon";
    QTest::newRow("unknown command") << QStringList{"merge", "a", "b"} << 2 << "usage: keplexicon";
    QTest::newRow("import without output")
        << QStringList{"import", "a.tsv"} << 2 << "usage: keplexicon";
    // failures() replaces each @ with the temporary directory path, in the arguments and in the
    // message alike.
    QTest::newRow("missing listing")
        << QStringList{"import", "@missing.tsv", "@x.FDS"} << 1 << "keplexicon: Cannot open file";
    QTest::newRow("bad listing") << QStringList{"import", "@bad.tsv", "@x.FDS"} << 1
                                 << "keplexicon: @bad.tsv:1: the header must be";
    // bad.tsv is a text file, not a table, so exporting it fails; only the tool's prefix is
    // checked.
    QTest::newRow("damaged file") << QStringList{"export", "@bad.tsv"} << 1 << "keplexicon: ";
    QTest::newRow("missing lexicon")
        << QStringList{"export", "--lexicon", "@none.FDS"} << 1 << "keplexicon: Cannot open file";
}

void TestKeplexicon::failures() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    // Written again for every row, so the bad listing is present whatever ran before.
    QVERIFY(testfiles::writeBytes(path("bad.tsv"), "not a listing\n"));
    for (QString& argument : arguments)
        argument.replace("@", dir.path() + "/");
    message.replace("@", dir.path() + "/");
    const Run run = keplexicon(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    // No failing run may leave an x.FDS behind, not even a partly written one.
    QVERIFY(!QFile::exists(path("x.FDS")));
}

void TestKeplexicon::rowsTheFileWouldNotKeep_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("message");
    // Each refusal names the listing line of the row that the file could not keep: a whole number,
    // an empty text, an ellipsis, or a decimal as a lexicon text.
    QTest::newRow("whole number") << "Obj\tProp\tTrad\nBSave\t1\tSave\nLYear\t1\t2024\n"
                                  << "in.tsv:3: the text \"2024\" is never translated";
    QTest::newRow("empty translation") << "Obj\tProp\tTrad\nBSave\t1\t\n"
                                       << "in.tsv:2: the text \"\" is never translated";
    QTest::newRow("ellipsis") << "Obj\tProp\tTrad\n\n# more\nBMore\t1\t...\n"
                              << "in.tsv:4: the text \"...\" is never translated";
    QTest::newRow("lexicon text a decimal") << "Key\tText\nPret\t3,5\n"
                                            << "in.tsv:2: the text \"3,5\" is never translated";
    QTest::newRow("lexicon phrase without a key")
        << "Key\tText\n(...)\tx\n"
        << "in.tsv:2: the phrase \"(...)\" has no lexicon key";
    // "Eroare" and "Eroare !" come to the same key EROARE but carry different texts, so one of
    // them would be lost.
    QTest::newRow("two phrases of one key")
        << "Key\tText\nEroare\tError\n# titles\nEroare !\tError !\n"
        << "in.tsv:4: the phrase \"Eroare !\" has the lexicon key EROARE of line 2 (\"Eroare\")";
    // The same text twice under one key loses nothing.
    QTest::newRow("two phrases of one key, one text")
        << "Key\tText\nEroare\tError\nEROARE!\tError\n"
        << QString();
}

void TestKeplexicon::rowsTheFileWouldNotKeep() {
    QFETCH(QString, listing);
    QFETCH(QString, message);
    QVERIFY(testfiles::writeBytes(path("in.tsv"), listing.toUtf8()));
    // A file imported before stays as it was when a row is refused.
    const QString target = path("T.FDS");
    // The directory outlives each row, so the target left by the previous row is removed first.
    QFile::remove(target);
    // The header decides the kind, so the baseline imported first is of the same kind as the
    // listing under test.
    const bool lexicon = listing.startsWith("Key");
    QVERIFY(testfiles::writeBytes(path("before.tsv"),
                                  lexicon ? lexiconListing.toUtf8() : translationListing.toUtf8()));
    QCOMPARE(keplexicon({"import", path("before.tsv"), target}).status, 0);
    const QByteArray before = testfiles::readBytes(target);
    const Run run = keplexicon({"import", path("in.tsv"), target});
    if (message.isEmpty()) {
        QCOMPARE(run.status, 0);
        // An accepted import must change the file; a refused one, below, must leave its bytes
        // exactly as they were.
        QVERIFY(testfiles::readBytes(target) != before);
        return;
    }
    QCOMPARE(run.status, 1);
    // The message names the listing by its full path, followed by the line.
    QVERIFY2(run.err.startsWith("keplexicon: " + dir.path() + "/" + message), qPrintable(run.err));
    QCOMPARE(testfiles::readBytes(target), before);
}

QTEST_GUILESS_MAIN(TestKeplexicon)
#include "tst_keplexicon.moc"
