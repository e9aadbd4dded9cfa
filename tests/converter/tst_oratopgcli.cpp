#include "QueryTreeBuilder.h"
#include "StatementTreeBuilder.h"
#include "TestParsingService.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Every file under `folder` with its contents, by path relative to it.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), testfiles::readBytes(path));
    }
    return files;
}

} // namespace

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
    void failedFileLeavesTheOthers_data();
    void failedFileLeavesTheOthers();
    void outOfMemoryFailsOnlyThatFile();
    void fullDiskFailsTheFile();
    void fullStandardOutput_data();
    void fullStandardOutput();
    void collidingOutputsRefuseTheRun_data();
    void collidingOutputsRefuseTheRun();
    void linkAtOutputIsNotFollowed();
    void catalogueOutOfRangeRefusesTheRun();

private:
    struct Run {
        int status;
        QString out;
        QString err;
    };
    // Runs oratopg with `arguments` in `environment`; `inChild` runs in the child before oratopg
    // starts, and standard output goes to `outputFile` when one is given.
    static Run
    run(const QStringList& arguments, const std::function<void()>& inChild = {},
        const QString& outputFile = QString(),
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    static QString data(const QString& name) {
        return QStringLiteral(KEP_CONVERTER_TEST_DATA "/") + name;
    }
    // Checks that each file `names` of `folder` holds what data/<name> says the conversion of
    // the parse tree of that name is.
    static void checkConverted(const QString& folder, const QStringList& names);
    // Runs oratopg on `bad`, then function_standalone.xml, into `folder`/out, with `inChild` as
    // for run(), and checks that `bad` failed with `message` and that the other was converted.
    static void checkOnlyFirstFails(const QString& folder, const QString& bad,
                                    const QString& message,
                                    const std::function<void()>& inChild = {});
};

TestOraToPGCli::Run TestOraToPGCli::run(const QStringList& arguments,
                                        const std::function<void()>& inChild,
                                        const QString& outputFile,
                                        const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (inChild)
        process.setChildProcessModifier(inChild);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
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
    // "service", "service of small requests", "no service" or "other user's folder"
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("marker"); // a line for the test service; "%1" names `answer`
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no service")
        << "no service" << QString() << QByteArray()
        << "oratopg: Server TO_XML inactiv: nothing listens on the local socket \"ParserAgent\"";
    QTest::newRow("another user's exchange folder")
        << "other user's folder" << QString() << QByteArray() << "belongs to another user";
    QTest::newRow("request refused")
        << "service of small requests" << QString() << QByteArray()
        << "oratopg: The parsing service refused the request: The request is larger than 16 "
           "bytes, the most this service takes";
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
    if (setup == u"service of small requests")
        service.limitRequests(16);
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

    const Run result = run({source.fileName()}, {}, QString(), environment);

    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(reason), qPrintable(result.err));
    QVERIFY2(result.err.contains("input.sql: not converted"), qPrintable(result.err));
}

void TestOraToPGCli::checkConverted(const QString& folder, const QStringList& names) {
    for (const QString& name : names)
        QCOMPARE(testfiles::readBytes(QDir(folder).filePath(name)).trimmed(),
                 testfiles::readBytes(data(name)).trimmed());
}

void TestOraToPGCli::checkOnlyFirstFails(const QString& folder, const QString& bad,
                                         const QString& message,
                                         const std::function<void()>& inChild) {
    const QString out = QDir(folder).filePath("out");
    const Run result = run({"-o", out, bad, data("function_standalone.xml"), "-q"}, inChild);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith("oratopg: " + bad + ": ") && result.err.contains(message),
             qPrintable(result.err));
    const QStringList converted{"function_standalone.pgsql"};
    QCOMPARE(testfiles::entries(out), converted);
    checkConverted(out, converted);
}

// A file the converter cannot walk fails with the reason, and the run goes on with the next
// file.
void TestOraToPGCli::failedFileLeavesTheOthers_data() {
    using namespace ParseTree;
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("message");

    QTest::newRow("FROM entry of unknown type")
        << script(selectStmt(
               querySpecification({column("A")}, {"<table_reference type=\"lateral\"/>"})))
        << "of unknown type \"lateral\"";
    QTest::newRow("FROM entry without a type")
        << script(selectStmt(querySpecification({column("A")}, {"<table_reference/>"})))
        << "without a type";
    // The depths are worked out in tst_oratopgwalk.
    QTest::newRow("2,515 nested IFs") << nestedIfs(2515) << "nests 7552 levels deep";
    QTest::newRow("12,000 nested parentheses")
        << nestedParentheses(12000) << "nests 24007 levels deep";
}

void TestOraToPGCli::failedFileLeavesTheOthers() {
    QFETCH(QString, tree);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString bad = folder.filePath("bad.xml");
    QVERIFY(testfiles::writeBytes(bad, tree.toUtf8()));

    checkOnlyFirstFails(folder.path(), bad, message);
}

// Memory running out while a file is converted fails that file; the next is converted. The
// file to convert is larger than the memory oratopg may take.
void TestOraToPGCli::outOfMemoryFailsOnlyThatFile() {
    QTemporaryDir folder;
    const QString huge = folder.filePath("huge.xml");
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
    file.close();

    checkOnlyFirstFails(folder.path(), huge, "not enough memory", [] {
        const rlimit memory{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_AS, &memory);
    });
}

// A conversion that cannot be written whole fails with the reason, and the file it would have
// replaced stays as it was.
void TestOraToPGCli::fullDiskFailsTheFile() {
    QTemporaryDir folder;
    const QString out = folder.filePath("out");
    QVERIFY(QDir().mkpath(out));
    const QString old = QDir(out).filePath("function_standalone.pgsql");
    QVERIFY(testfiles::writeBytes(old, "old\n"));

    Run result;
    {
        // unknown_kinds.pgsql has 44 bytes, function_standalone.pgsql 343.
        const testfiles::ScopedFileSizeLimit limit(100);
        QVERIFY(limit.isValid());
        result = run({"-o", out, data("function_standalone.xml"), data("unknown_kinds.xml")});
    }
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains("function_standalone.xml: Cannot create file \"" + old) &&
                 result.err.contains("File too large") &&
                 !result.err.contains("function_standalone.xml: 22 lines"),
             qPrintable(result.err));
    QCOMPARE(testfiles::entries(out),
             (QStringList{"function_standalone.pgsql", "unknown_kinds.pgsql"}));
    QCOMPARE(testfiles::readBytes(old), QByteArray("old\n"));
    checkConverted(out, {"unknown_kinds.pgsql"});
}

void TestOraToPGCli::fullStandardOutput_data() {
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("a conversion") << QStringList{data("function_standalone.xml")};
    QTest::newRow("help") << QStringList{"--help"};
}

void TestOraToPGCli::fullStandardOutput() {
    QFETCH(QStringList, arguments);
    const Run result = run(arguments, {}, QStringLiteral("/dev/full"));
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains("standard output") &&
                 result.err.contains("No space left on device"),
             qPrintable(result.err));
}

// Two inputs whose outputs would have the same name, or an output that would replace an input,
// refuse the run before anything is written.
void TestOraToPGCli::collidingOutputsRefuseTheRun_data() {
    QTest::addColumn<QStringList>("inputs"); // made in the test's folder
    QTest::addColumn<QString>("output");     // the output folder, in the test's folder
    QTest::addColumn<QString>("message");

    // %1: the test's folder.
    QTest::newRow("the same name in two folders")
        << QStringList{"a/x.xml", "b/x.xml"} << "out"
        << "%1/a/x.xml and %1/b/x.xml would both be written to %1/out/x.pgsql";
    QTest::newRow("extensions differing in case")
        << QStringList{"x.xml", "x.XML"} << "out"
        << "%1/x.xml and %1/x.XML would both be written to %1/out/x.pgsql";
    // A folder shared with a system that ignores the case of names would hold one file.
    QTest::newRow("names differing in case")
        << QStringList{"X.xml", "y.xml", "x.xml"} << "out"
        << "%1/X.xml and %1/x.xml would both be written to %1/out/";
    QTest::newRow("an output over an input") << QStringList{"x.pgsql"} << "."
                                             << "would be written over the input %1/x.pgsql";
}

void TestOraToPGCli::collidingOutputsRefuseTheRun() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, output);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QByteArray tree = testfiles::readBytes(data("function_standalone.xml"));
    QStringList arguments{"-o", folder.filePath(output)};
    for (const QString& input : inputs) {
        QVERIFY(QDir(folder.path()).mkpath(QFileInfo(input).path()));
        QVERIFY(testfiles::writeBytes(folder.filePath(input), tree));
        arguments << folder.filePath(input);
    }
    const QMap<QString, QByteArray> before = filesUnder(folder.path());

    const Run result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(message.arg(folder.path())) &&
                 result.err.contains("nothing was converted"),
             qPrintable(result.err));
    QCOMPARE(result.out, QString());
    QCOMPARE(filesUnder(folder.path()), before);
    QCOMPARE(QFileInfo::exists(folder.filePath("out")), false);
}

// A link at the name of an output is not followed: that output fails, the file it points to
// stays as it was, and the other outputs are written.
void TestOraToPGCli::linkAtOutputIsNotFollowed() {
    QTemporaryDir folder;
    const QString victim = folder.filePath("victim.txt");
    QVERIFY(testfiles::writeBytes(victim, "victim\n"));
    const QString out = folder.filePath("out");
    QVERIFY(QDir().mkpath(out));
    const QString link = QDir(out).filePath("function_standalone.pgsql");
    QVERIFY(QFile::link("../victim.txt", link));

    const Run result =
        run({"-o", out, data("function_standalone.xml"), data("unknown_kinds.xml"), "-q"});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains("function_standalone.xml: Cannot create file \"" + link) &&
                 result.err.contains("symbolic link"),
             qPrintable(result.err));
    QCOMPARE(testfiles::readBytes(victim), QByteArray("victim\n"));
    QCOMPARE(QFileInfo(link).symLinkTarget(), victim);
    QCOMPARE(testfiles::entries(out),
             (QStringList{"function_standalone.pgsql", "unknown_kinds.pgsql"}));
    checkConverted(out, {"unknown_kinds.pgsql"});
}

// A catalogue giving a routine 2,147,483,647 parameters is refused, with the row named, before
// a call of that routine is padded with as many arguments.
void TestOraToPGCli::catalogueOutOfRangeRefusesTheRun() {
    const Run result = run(
        {"--catalogue", data("catalogues/wide_routine.json"), data("catalogues/calls_wide.xml")});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains("row 2 (MARTOR.PKG_X.WIDE): PGParams 2147483647"),
             qPrintable(result.err));
    QCOMPARE(result.out, QString());
}

QTEST_GUILESS_MAIN(TestOraToPGCli)
#include "tst_oratopgcli.moc"
