#include "OraToPGSupportScript.h"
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
    void pairsPackagePartsByName_data();
    void pairsPackagePartsByName();
    void jobsChangeNothingButTime();
    void writesParseTrees();
    void parseOnlyWritesNothing_data();
    void parseOnlyWritesNothing();
    void syntaxErrorSparesTheOtherObjects();
    void sourceOutputsKeepTheirChecks();
    void convertsThroughParserAgent();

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
    QTest::newRow("no jobs") << QStringList{"-j", "0", "a.xml"} << 2
                             << "-j needs a number of at least 1";
    QTest::newRow("jobs not a number")
        << QStringList{"--jobs", "many", "a.xml"} << 2 << "--jobs needs a number of at least 1";
    QTest::newRow("package with one file")
        << QStringList{"--package", "P", "a.xml"} << 2 << "exactly two files";
    QTest::newRow("missing file") << QStringList{"missing.xml"} << 1 << "Cannot open file";
    QTest::newRow("source through a missing service")
        << QStringList{"--service", data("package_body.ora")} << 1 << "Server TO_XML inactiv";
    QTest::newRow("--xml of a parse tree")
        << QStringList{"--xml", "a.sql", "b.xml"} << 2 << "b.xml is a parse tree already";
    QTest::newRow("--parse-only of a parse tree")
        << QStringList{"--parse-only", "b.XML"} << 2 << "b.XML is a parse tree already";
    QTest::newRow("--xml and --parse-only")
        << QStringList{"--xml", "--parse-only", "a.sql"} << 2 << "exclude each other";
    QTest::newRow("--xml of a package")
        << QStringList{"--xml", "--package", "P", "a.sql", "b.sql"} << 2 << "takes no --package";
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
             (QStringList{"kep_support.sql", "package_header.pgsql", "unknown_kinds.pgsql"}));
    // The support script goes with the conversions, to be run on the database before them.
    QCOMPARE(QString::fromUtf8(testfiles::readBytes(folder.filePath("out/kep_support.sql"))),
             OraToPGSupportScript());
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

    const Run result = run({"--service", source.fileName()}, {}, QString(), environment);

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
    QCOMPARE(testfiles::entries(out), converted + QStringList{"kep_support.sql"});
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
               querySpecification({column("A")}, {"<table_reference type=\"Lateral\"/>"})))
        << "of unknown type \"Lateral\"";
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
    // A source file's output is named after its whole name.
    QTest::newRow("an output over an input") << QStringList{"x.pks", "x.pks.pgsql"} << "."
                                             << "would be written over the input %1/x.pks.pgsql";
    QTest::newRow("the support script over an input")
        << QStringList{"kep_support.sql"} << "."
        << "kep_support.sql would be written over the input %1/kep_support.sql";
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
             (QStringList{"function_standalone.pgsql", "kep_support.sql", "unknown_kinds.pgsql"}));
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

namespace {

// A package UT: its header declares a variable and a function, its body defines the function.
const QByteArray UtHeader = "CREATE OR REPLACE PACKAGE UT IS\n"
                            "  NTOTAL NUMBER := 0;\n"
                            "  FUNCTION GET_TOTAL RETURN NUMBER;\n"
                            "END UT;\n"
                            "/\n";
const QByteArray UtBody = "CREATE OR REPLACE PACKAGE BODY UT IS\n"
                          "  FUNCTION GET_TOTAL RETURN NUMBER IS\n"
                          "  BEGIN\n"
                          "    RETURN 1;\n"
                          "  END;\n"
                          "END UT;\n"
                          "/\n";
const QByteArray StandAlone = "CREATE OR REPLACE FUNCTION STAND_ALONE RETURN NUMBER IS\n"
                              "BEGIN\n"
                              "  RETURN 2;\n"
                              "END;\n"
                              "/\n";

// Three functions, the second with a syntax error on line 8, column 13 (the ";" after "+").
const QByteArray MiddleBroken = "CREATE OR REPLACE FUNCTION F_FIRST RETURN NUMBER IS\n"
                                "BEGIN\n"
                                "  RETURN 1;\n"
                                "END;\n"
                                "/\n"
                                "CREATE OR REPLACE FUNCTION F_SECOND RETURN NUMBER IS\n"
                                "BEGIN\n"
                                "  RETURN 1 +;\n"
                                "END;\n"
                                "/\n"
                                "CREATE OR REPLACE FUNCTION F_THIRD RETURN NUMBER IS\n"
                                "BEGIN\n"
                                "  RETURN 3;\n"
                                "END;\n"
                                "/\n";

// Writes each "name" -> text of `files` into `folder`; the names, as paths, in order.
QStringList writeSources(const QString& folder, const QList<QPair<QString, QByteArray>>& files) {
    QStringList paths;
    for (const auto& [name, text] : files) {
        const QString path = QDir(folder).filePath(name);
        if (!testfiles::writeBytes(path, text))
            return {};
        paths.append(path);
    }
    return paths;
}

// Per output file, texts it must hold (or must not).
using Expectations = QMap<QString, QStringList>;

bool containsAll(const QString& text, const QStringList& parts) {
    for (const QString& part : parts)
        if (!text.contains(part, Qt::CaseInsensitive))
            return false;
    return true;
}

bool containsNone(const QString& text, const QStringList& parts) {
    for (const QString& part : parts)
        if (text.contains(part, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

// Every source file gets the output named after its whole name; a package's header and body
// are paired by the name they declare, whatever the files are called, and the package (its
// accessors and routines) goes to the output of the file holding its body.
void TestOraToPGCli::pairsPackagePartsByName_data() {
    using Files = QList<QPair<QString, QByteArray>>;
    QTest::addColumn<Files>("files");
    // Per output file: what it must hold, and what it must not.
    QTest::addColumn<Expectations>("holds");
    QTest::addColumn<Expectations>("lacks");

    const QStringList package{"FUNCTION UT_SETNTOTAL", "FUNCTION UT_GETNTOTAL",
                              "FUNCTION UT_GET_TOTAL"};
    QTest::newRow("header and body under unrelated names")
        << Files{{"first.sql", UtHeader}, {"other.txt", UtBody}}
        << Expectations{{"other.txt.pgsql", package}}
        << Expectations{{"first.sql.pgsql", {"FUNCTION"}}};
    QTest::newRow("header and body named alike")
        << Files{{"ut.pkb", UtBody}, {"ut.pks", UtHeader}}
        << Expectations{{"ut.pkb.pgsql", package}} << Expectations{{"ut.pks.pgsql", {"FUNCTION"}}};
    QTest::newRow("header and body in one file, with a function")
        << Files{{"ut.sql", UtHeader + UtBody + StandAlone}}
        << Expectations{{"ut.sql.pgsql", package + QStringList{"FUNCTION STAND_ALONE"}}}
        << Expectations{{"ut.sql.pgsql", {"UT_STAND_ALONE"}}};
    QTest::newRow("body without its header")
        << Files{{"ut.pkb", UtBody}} << Expectations{{"ut.pkb.pgsql", {"FUNCTION UT_GET_TOTAL"}}}
        << Expectations{{"ut.pkb.pgsql", {"UT_SETNTOTAL"}}};
    QTest::newRow("header without its body")
        << Files{{"ut.pks", UtHeader}, {"f.sql", StandAlone}}
        << Expectations{{"ut.pks.pgsql", {"FUNCTION UT_SETNTOTAL"}},
                        {"f.sql.pgsql", {"FUNCTION STAND_ALONE"}}}
        << Expectations{{"f.sql.pgsql", {"UT_"}}};
}

void TestOraToPGCli::pairsPackagePartsByName() {
    using Files = QList<QPair<QString, QByteArray>>;
    QFETCH(Files, files);
    QFETCH(Expectations, holds);
    QFETCH(Expectations, lacks);
    QTemporaryDir folder;
    const QStringList inputs = writeSources(folder.path(), files);
    QVERIFY(!inputs.isEmpty());
    const QString out = folder.filePath("out");

    const Run result = run(QStringList{"-o", out} + inputs);
    QCOMPARE(result.status, 0);
    QStringList expected;
    for (const auto& [name, text] : files)
        expected.append(name + ".pgsql");
    expected.append("kep_support.sql");
    expected.sort();
    QCOMPARE(testfiles::entries(out), expected);
    for (auto it = holds.cbegin(); it != holds.cend(); ++it) {
        const QString text = QString::fromUtf8(testfiles::readBytes(QDir(out).filePath(it.key())));
        QVERIFY2(containsAll(text, it.value()), qPrintable(it.key() + ":\n" + text));
    }
    for (auto it = lacks.cbegin(); it != lacks.cend(); ++it) {
        const QString text = QString::fromUtf8(testfiles::readBytes(QDir(out).filePath(it.key())));
        QVERIFY2(containsNone(text, it.value()), qPrintable(it.key() + ":\n" + text));
    }
}

// Files converted at once give the outputs and the report of files converted one by one, in the
// order of the inputs.
void TestOraToPGCli::jobsChangeNothingButTime() {
    QTemporaryDir folder;
    const QStringList inputs = writeSources(
        folder.path(), {{"ut.pkb", UtBody},
                        {"broken.sql", "CREATE OR REPLACE FUNCTION f RETURN NUMBER IS BEGIN"},
                        {"ut.pks", UtHeader},
                        {"f.sql", StandAlone},
                        {"both.sql", UtHeader + StandAlone}});
    QVERIFY(!inputs.isEmpty());
    const QString one = folder.filePath("one");
    const QString three = folder.filePath("three");

    const Run single = run(QStringList{"-j", "1", "-o", one} + inputs);
    const Run several = run(QStringList{"--jobs", "3", "-o", three} + inputs);
    QCOMPARE(single.status, 1);
    QCOMPARE(several.status, 1);
    QVERIFY(single.err.contains("broken.sql:1:"));
    QCOMPARE(QString(several.err).replace(three, one), single.err);
    QCOMPARE(testfiles::entries(three), testfiles::entries(one));
    QCOMPARE(testfiles::entries(one).size(), 6); // with kep_support.sql
    for (const QString& name : testfiles::entries(one))
        QCOMPARE(testfiles::readBytes(QDir(three).filePath(name)),
                 testfiles::readBytes(QDir(one).filePath(name)));
}

// --xml writes each source file's parse tree instead of converting it.
void TestOraToPGCli::writesParseTrees() {
    QTemporaryDir folder;
    const QStringList inputs =
        writeSources(folder.path(), {{"ut.pks", UtHeader}, {"ut.pkb", UtBody}});
    const QString out = folder.filePath("out");

    const Run toFolder = run(QStringList{"--xml", "-o", out} + inputs);
    QCOMPARE(toFolder.status, 0);
    QCOMPARE(testfiles::entries(out), (QStringList{"ut.pkb.xml", "ut.pks.xml"}));
    const QString header =
        QString::fromUtf8(testfiles::readBytes(QDir(out).filePath("ut.pks.xml")));
    QVERIFY2(header.startsWith("<sqlscript>") && header.contains("<create_package_statement>") &&
                 !header.contains("create_package_body_statement"),
             qPrintable(header));
    QVERIFY(QString::fromUtf8(testfiles::readBytes(QDir(out).filePath("ut.pkb.xml")))
                .contains("<create_package_body_statement>"));

    const Run toOutput = run({"--xml", inputs[0]});
    QCOMPARE(toOutput.status, 0);
    QCOMPARE(toOutput.out.trimmed(), header.trimmed());
}

void TestOraToPGCli::parseOnlyWritesNothing_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("report"); // lines of standard error; %1 is the file

    QTest::newRow("clean") << UtHeader + UtBody << 0
                           << QStringList{"%1: 2 objects (PACKAGE UT, PACKAGE BODY UT), 0 syntax "
                                          "errors"};
    QTest::newRow("a syntax error")
        << MiddleBroken << 1
        << QStringList{"%1: 2 objects (FUNCTION F_FIRST, FUNCTION F_THIRD), 1 syntax error",
                       "%1:8:13: ", "    RETURN 1 +;"};
}

// --parse-only reports the objects and the syntax errors, and writes no file.
void TestOraToPGCli::parseOnlyWritesNothing() {
    QFETCH(QByteArray, source);
    QFETCH(QStringList, report);
    QTemporaryDir folder;
    const QString input = writeSources(folder.path(), {{"x.sql", source}}).value(0);
    const QString out = folder.filePath("out");

    const Run result = run({"--parse-only", "-o", out, input});
    QTEST(result.status, "status");
    QCOMPARE(result.out, QString());
    for (const QString& line : report)
        QVERIFY2(result.err.contains(line.arg(input)), qPrintable(result.err));
    QVERIFY(!QFileInfo::exists(out));
}

// The objects of a file that parsed are converted, the one with the syntax error is reported with
// its line and column, and the run fails.
void TestOraToPGCli::syntaxErrorSparesTheOtherObjects() {
    QTemporaryDir folder;
    const QStringList inputs =
        writeSources(folder.path(), {{"broken.sql", MiddleBroken}, {"f.sql", StandAlone}});
    const QString out = folder.filePath("out");

    const Run result = run(QStringList{"-o", out} + inputs);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(inputs[0] + ":8:13: "), qPrintable(result.err));
    QCOMPARE(testfiles::entries(out),
             (QStringList{"broken.sql.pgsql", "f.sql.pgsql", "kep_support.sql"}));
    const QString broken =
        QString::fromUtf8(testfiles::readBytes(QDir(out).filePath("broken.sql.pgsql")));
    QVERIFY2(containsAll(broken, {"FUNCTION F_FIRST", "FUNCTION F_THIRD"}) &&
                 containsNone(broken, {"F_SECOND"}),
             qPrintable(broken));
    QVERIFY(QString::fromUtf8(testfiles::readBytes(QDir(out).filePath("f.sql.pgsql")))
                .contains("FUNCTION STAND_ALONE", Qt::CaseInsensitive));
}

// A source file and a parse tree that would share an output refuse the run.
void TestOraToPGCli::sourceOutputsKeepTheirChecks() {
    QTemporaryDir folder;
    const QStringList inputs = writeSources(
        folder.path(), {{"ut.pks", UtHeader},
                        {"ut.pks.xml", testfiles::readBytes(data("function_standalone.xml"))}});
    const Run shared = run(QStringList{"-o", folder.filePath("out")} + inputs);
    QCOMPARE(shared.status, 2);
    QVERIFY2(shared.err.contains(inputs[0] + " and " + inputs[1] + " would both be written to"),
             qPrintable(shared.err));
}

// --service sends source files to the ParserAgent program: the same pairing, and its syntax
// errors reported with their line and column.
void TestOraToPGCli::convertsThroughParserAgent() {
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", folder.path());
    environment.insert("KEP_ORATOPG_DIR", folder.filePath("exchange"));
    QProcess service;
    service.setProcessEnvironment(environment);
    service.start(QStringLiteral(KEP_PARSER_AGENT), QStringList{});
    QVERIFY(service.waitForStarted());
    QVERIFY(service.waitForReadyRead(30000));
    QVERIFY(service.readLine().startsWith("ParserAgent: listening on"));

    const QStringList inputs = writeSources(
        folder.path(),
        {{"first.sql", UtHeader}, {"other.txt", UtBody}, {"broken.sql", MiddleBroken}});
    const QString out = folder.filePath("out");
    const Run result =
        run(QStringList{"--service", "-o", out} + inputs, {}, QString(), environment);
    service.terminate();
    QVERIFY(service.waitForFinished(30000));

    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains("line 8, column 13") &&
                 result.err.contains(inputs[2] + ": not converted"),
             qPrintable(result.err));
    QCOMPARE(testfiles::entries(out),
             (QStringList{"first.sql.pgsql", "kep_support.sql", "other.txt.pgsql"}));
    const QString body =
        QString::fromUtf8(testfiles::readBytes(QDir(out).filePath("other.txt.pgsql")));
    QVERIFY2(containsAll(body, {"FUNCTION UT_SETNTOTAL", "FUNCTION UT_GET_TOTAL"}),
             qPrintable(body));
}

QTEST_GUILESS_MAIN(TestOraToPGCli)
#include "tst_oratopgcli.moc"
