#include "TestParsingService.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

// The oratopg command as a user runs it: its exit status, what it writes and where.
class TestOraToPGCli : public QObject {
    Q_OBJECT

private slots:
    void exitStatus_data();
    void exitStatus();
    void convertsTreesIntoFolder();
    void convertsPackageWithAccessors();
    void countsMarkedLinesInsideQueries();
    void showsWhyNotConverted_data();
    void showsWhyNotConverted();

private:
    struct Run {
        int status;
        QString out;
        QString err;
    };
    static Run
    run(const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    static QString data(const QString& name) {
        return QStringLiteral(KEP_CONVERTER_TEST_DATA "/") + name;
    }
};

TestOraToPGCli::Run TestOraToPGCli::run(const QStringList& arguments,
                                        const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KEP_ORATOPG), arguments);
    if (!process.waitForFinished(60000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void TestOraToPGCli::exitStatus_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("no input") << QStringList{} << 2 << "no input file";
    QTest::newRow("unknown option")
        << QStringList{"--fast", "a.xml"} << 2 << "unknown option --fast";
    QTest::newRow("option without its value")
        << QStringList{"a.xml", "-o"} << 2 << "-o needs a value";
    QTest::newRow("package with one file")
        << QStringList{"--package", "P", "a.xml"} << 2 << "exactly two files";
    QTest::newRow("missing file") << QStringList{"missing.xml"} << 1 << "Cannot open file";
    QTest::newRow("not a parse tree")
        << QStringList{data("package_body.ora").replace(".ora", ".pgsql")} << 1
        << "Server TO_XML inactiv";
}

void TestOraToPGCli::exitStatus() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run result = run(arguments);
    QTEST(result.status, "status");
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    if (arguments == QStringList{"--help"})
        QVERIFY(result.out.startsWith("Usage: oratopg"));
}

void TestOraToPGCli::convertsTreesIntoFolder() {
    QTemporaryDir folder;
    const Run result =
        run({"-o", folder.filePath("out"), data("package_header.xml"), data("unknown_kinds.xml")});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains("[2/2]"), qPrintable(result.err));
    QVERIFY2(result.err.contains("unknown_kinds.xml: 3 lines, 3 marked unsupported"),
             qPrintable(result.err));
    QCOMPARE(QDir(folder.filePath("out")).entryList(QDir::Files),
             (QStringList{"package_header.pgsql", "unknown_kinds.pgsql"}));
    QFile expected(data("package_header.pgsql"));
    QFile written(folder.filePath("out/package_header.pgsql"));
    QVERIFY(expected.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()).trimmed(),
             QString::fromUtf8(expected.readAll()).trimmed());
}

void TestOraToPGCli::convertsPackageWithAccessors() {
    QTemporaryDir folder;
    const QString catalogue = folder.filePath("KEP_Functions.json");
    const Run result = run({"--package", "PKG_T", data("packages/pkg_vars.xml"),
                            data("package_body.xml"), "--save-catalogue", catalogue, "-q"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QString());
    QVERIFY(result.out.contains("CREATE OR REPLACE FUNCTION PKG_T_GETiNr"));
    QVERIFY(result.out.contains("CREATE OR REPLACE FUNCTION PKG_T_SETiNr"));
    QFile saved(catalogue);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\"SETINR\""));
}

// A query's text is one entry of the output holding several lines: its "--<ROWNUM>" and
// "--<CONNECT BY>" lines count as unsupported, a hierarchy rendered as a recursive query does not.
void TestOraToPGCli::countsMarkedLinesInsideQueries() {
    const Run result = run({data("queries/query_markers.xml")});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.err.contains("query_markers.xml: 4 lines, 2 marked unsupported"),
             qPrintable(result.err));
    QVERIFY(result.out.contains("CREATE OR REPLACE VIEW V_TREE AS"));
    QVERIFY(result.out.contains("WITH RECURSIVE kep_hierarchy"));
}

// A source file the parsing service does not turn into a tree is reported with the reason, not
// only as not converted.
void TestOraToPGCli::showsWhyNotConverted_data() {
    QTest::addColumn<QString>("setup");  // "service", "no service" or "other user's folder"
    QTest::addColumn<QString>("marker"); // a line for the test service; "%1" names `answer`
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no service")
        << "no service" << QString() << QByteArray()
        << "oratopg: Server TO_XML inactiv: nothing listens on the local socket \"ParserAgent\"";
    QTest::newRow("another user's exchange folder")
        << "other user's folder" << QString() << QByteArray() << "belongs to another user";
    QTest::newRow("request refused")
        << "service"
        << "-- refuse" << QByteArray()
        << "oratopg: The parsing service refused the request: refused by the test service";
    QTest::newRow("ERROR answer") << "service"
                                  << "-- error" << QByteArray()
                                  << "oratopg: ERROR test service: the text does not parse";
    QTest::newRow("answer not UTF-8") << "service"
                                      << "-- answer: %1" << QByteArray("<n>\xFE\xFF</n>\n")
                                      << "oratopg: The parsing service's answer is not UTF-8 text";
}

void TestOraToPGCli::showsWhyNotConverted() {
    QFETCH(QString, setup);
    QFETCH(QString, marker);
    QFETCH(QByteArray, answer);
    QFETCH(QString, reason);

    // The socket "ParserAgent" lives in the temporary folder: one of this row's own.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", folder.path());
    environment.insert("KEP_ORATOPG_DIR", folder.filePath("exchange"));
    if (setup == u"other user's folder") {
        if (::getuid() != 0)
            QSKIP("Giving a folder to another user needs root");
        QVERIFY(QDir().mkdir(folder.filePath("exchange")));
        QCOMPARE(::chown(QFile::encodeName(folder.filePath("exchange")).constData(), 65534, 65534),
                 0);
    }
    TTestParsingService service;
    if (setup != u"no service")
        QVERIFY(service.start(QString(), environment));
    QFile answerFile(folder.filePath("answer.xml"));
    QVERIFY(answerFile.open(QIODevice::WriteOnly) && answerFile.write(answer) == answer.size());
    answerFile.close();
    QFile source(folder.filePath("input.sql"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("select 1 from dual\n" + marker.replace("%1", answerFile.fileName()).toUtf8() +
                 "\n");
    source.close();

    const Run result = run({source.fileName()}, environment);

    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(reason), qPrintable(result.err));
    QVERIFY2(result.err.contains("input.sql: not converted"), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(TestOraToPGCli)
#include "tst_oratopgcli.moc"
