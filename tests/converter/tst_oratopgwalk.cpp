// The walk over parse trees: the parsing request through the service hook, the statement
// dispatch and the declarations, with hand-written trees as the service's answers.
//
// Every data/<case>.xml is walked and its outputs compared with data/<case>.pgsql (PostgreSQL
// lines) and data/<case>.ora (Oracle lines). Cases named routine_* are walked as the inside of a
// routine.

#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
#include "QueryTreeBuilder.h"
#include "StatementTreeBuilder.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QString dataFile(const QString& name) {
    return QStringLiteral(KEP_CONVERTER_TEST_DATA) + "/" + name;
}

QString asText(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + "\n";
}

// Stands in for the parsing service: answers every request with fixed lines and records what it
// was asked.
struct TFixedService {
    QStringList Answer;
    bool Succeeds = true;
    QString Failure;
    QList<QStringList> Requests = {};
    QList<bool> PGSyntax = {};

    TOracleToPostGre::TParseService hook() {
        return
            [this](const QStringList& sql, bool isPGSyntax, QStringList& answer, QString& failure) {
                Requests.append(sql);
                PGSyntax.append(isPGSyntax);
                if (!Succeeds) {
                    failure = Failure;
                    return false;
                }
                answer = Answer;
                return true;
            };
    }
};

// A statement of a kind without translation holding `count` elements, each inside the one before.
QString nestedElements(int count) {
    return ParseTree::script(ParseTree::statement(QStringLiteral("sstmssqlprint"),
                                                  QStringLiteral("<x>").repeated(count) +
                                                      QStringLiteral("</x>").repeated(count)));
}

} // namespace

class TestOraToPGWalk : public QObject {
    Q_OBJECT

private slots:
    void walk_data();
    void walk();
    void packageDeclarationsRecorded();
    void parseFailures_data();
    void parseFailures();
    void failedParseKeepsPreviousTree();
    void invalidTreeThrows();
    void deepTrees_data();
    void deepTrees();
    void failedWalkLeavesNoRoutineOpen();
    void oraSqlToPGSql();
};

void TestOraToPGWalk::walk_data() {
    QTest::addColumn<QString>("name");
    const QStringList cases =
        QDir(QStringLiteral(KEP_CONVERTER_TEST_DATA)).entryList({"*.xml"}, QDir::Files);
    QVERIFY(!cases.isEmpty());
    for (const QString& file : cases) {
        const QString name = file.chopped(4);
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestOraToPGWalk::walk() {
    QFETCH(QString, name);
    const QString tree = ReadTextFile(dataFile(name + ".xml"));
    if (name.startsWith(u"routine_")) {
        // The inside of a routine F, walked as the routine's walk does.
        TTestWalk walk;
        walk.state().beginRoutine(QStringLiteral("F"));
        QVERIFY(walk.run(tree));
        QCOMPARE(asText(walk.pg), ReadTextFile(dataFile(name + ".pgsql")));
        QCOMPARE(asText(walk.ora), ReadTextFile(dataFile(name + ".ora")));
        QCOMPARE(walk.walk.variables().table().RecordCount(), 0);
        return;
    }
    TFixedService service;
    service.Answer = tree.split(QLatin1Char('\n'));
    TOracleToPostGre converter;
    converter.ParseService = service.hook();

    QVERIFY(converter.OracleToXmlByClipBoard({"-- text"}, false));
    QVERIFY(converter.XmlToPostgres());
    QCOMPARE(asText(converter.FPGOutput), ReadTextFile(dataFile(name + ".pgsql")));
    QCOMPARE(asText(converter.FOraOutput), ReadTextFile(dataFile(name + ".ora")));
    // Outside the first pass of a package nothing becomes a package variable.
    QCOMPARE(converter.VarGlobale().RecordCount(), 0);

    // The same tree built in this process, as a parser builds it, converts the same.
    pugi::xml_document document;
    QVERIFY(document.load_string(tree.toUtf8().constData()));
    converter.FPGOutput.clear();
    converter.FOraOutput.clear();
    converter.SetXmlTree(std::move(document));
    QVERIFY(converter.XmlToPostgres());
    QCOMPARE(asText(converter.FPGOutput), ReadTextFile(dataFile(name + ".pgsql")));
}

void TestOraToPGWalk::packageDeclarationsRecorded() {
    const QString tree = ReadTextFile(dataFile("package_header.xml"));
    TTestWalk walk;
    const auto firstPass = walk.state().firstPass(true);
    QVERIFY(walk.run(tree));
    TKeldMemTable& globals = walk.walk.variables().table();
    QStringList rows;
    for (globals.First(); !globals.Eof(); globals.Next())
        rows << QStringList{globals.FieldByName("Nume")->AsString(),
                            globals.FieldByName("NumeOriginal")->AsString(),
                            globals.FieldByName("TipData")->AsString(),
                            globals.FieldByName("ValIni")->AsString()}
                    .join('|');
    // In the order of the index on "Nume".
    QCOMPARE(rows, (QStringList{"C_MAX|C_MAX|INTEGER|5", "SCOD|sCod|VARCHAR2(20)|'A'",
                                "VTOTAL|vTotal|NUMBER(15,2)|"}));

    // Declarations inside a routine are not package variables.
    walk.walk.variables().clear();
    walk.state().beginRoutine(QStringLiteral("F"));
    QVERIFY(walk.run(tree));
    QCOMPARE(globals.RecordCount(), 0);
}

void TestOraToPGWalk::parseFailures_data() {
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no service") << false << "Server TO_XML inactiv" << QStringList{} << false
                                << QStringList{"Server TO_XML inactiv"};
    QTest::newRow("no answer in time")
        << false << "No answer" << QStringList{} << false << QStringList{"No answer"};
    QTest::newRow("error answer") << true << "" << QStringList{"ERROR line 1", "<sqlscript/>"}
                                  << false << QStringList{"ERROR line 1"};
    QTest::newRow("error in any case")
        << true << "" << QStringList{"Parse eRRor"} << false << QStringList{"Parse eRRor"};
    QTest::newRow("error on the second line is XML")
        << true << "" << QStringList{"<sqlscript>", "<!-- error -->", "</sqlscript>"} << true
        << QStringList{};
    QTest::newRow("empty answer") << true << "" << QStringList{} << true << QStringList{};
}

void TestOraToPGWalk::parseFailures() {
    QFETCH(bool, succeeds);
    QFETCH(QString, failure);
    QFETCH(QStringList, answer);
    TFixedService service{answer, succeeds, failure};
    TOracleToPostGre converter;
    converter.ParseService = service.hook();
    QStringList messages;
    CollectMessages(converter, messages);

    QTEST(converter.OracleToXmlByClipBoard({"select 1", "from dual"}, true), "result");
    QTEST(messages, "messages");
    QCOMPARE(service.Requests, (QList<QStringList>{{"select 1", "from dual"}}));
    QCOMPARE(service.PGSyntax, QList<bool>{true});
}

void TestOraToPGWalk::failedParseKeepsPreviousTree() {
    TFixedService service;
    service.Answer = ReadTextFile(dataFile("unknown_kinds.xml")).split(QLatin1Char('\n'));
    TOracleToPostGre converter;
    converter.ParseService = service.hook();
    QVERIFY(converter.OracleToXmlByClipBoard({"x"}, false));
    service.Answer = QStringList{"ERROR: cannot parse"};
    QVERIFY(!converter.OracleToXmlByClipBoard({"y"}, false));
    converter.XmlToPostgres();
    QCOMPARE(asText(converter.FPGOutput), ReadTextFile(dataFile("unknown_kinds.pgsql")));
}

void TestOraToPGWalk::invalidTreeThrows() {
    TFixedService service;
    service.Answer = QStringList{"<sqlscript>", "<statement type=\"sstselect\">"};
    TOracleToPostGre converter;
    converter.ParseService = service.hook();
    QVERIFY(converter.OracleToXmlByClipBoard({"x"}, false));
    QVERIFY_THROWS_EXCEPTION(EOraToPGError, converter.XmlToPostgres());
    QVERIFY(converter.FPGOutput.isEmpty());
}

// The walk goes down a tree by recursion, so a tree nesting deeper than the converter walks is
// refused whole before its walk begins, whether it comes from a file or from the parsing service.
void TestOraToPGWalk::deepTrees_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("from");    // "file", "service" or "memory": a document built here
    QTest::addColumn<QString>("message"); // empty: the tree is walked

    // Script and statement, then the elements: 2 + count levels.
    QTest::newRow("at the bound") << nestedElements(998) << "file"
                                  << "";
    QTest::newRow("at the bound, from the service") << nestedElements(998) << "service"
                                                    << "";
    QTest::newRow("at the bound, built in memory") << nestedElements(998) << "memory"
                                                   << "";
    QTest::newRow("one level more") << nestedElements(999) << "file"
                                    << "1001 levels";
    QTest::newRow("one level more, built in memory") << nestedElements(999) << "memory"
                                                     << "1001 levels";
    // Script, then three levels per IF, then RETURN's statement, return_statement and the
    // constant's four levels: 1 + 3 * 2515 + 6.
    QTest::newRow("2,515 nested IFs") << ParseTree::nestedIfs(2515) << "file"
                                      << "7552 levels";
    QTest::newRow("2,515 nested IFs, from the service") << ParseTree::nestedIfs(2515) << "service"
                                                        << "7552 levels";
    // Script, statement, return_statement, then two levels per pair of parentheses, then the
    // constant's four levels: 3 + 2 * 12000 + 4.
    QTest::newRow("12,000 nested parentheses, from the service")
        << ParseTree::nestedParentheses(12000) << "service"
        << "24007 levels";
}

void TestOraToPGWalk::deepTrees() {
    QFETCH(QString, tree);
    QFETCH(QString, from);
    QFETCH(QString, message);
    TOracleToPostGre converter;
    const auto walk = [&] {
        if (from == u"service") {
            converter.ParseService = AnswerWith(tree);
            QVERIFY(converter.OracleToXmlByClipBoard({"-- text"}, false));
        } else if (from == u"memory") {
            pugi::xml_document document;
            QVERIFY(document.load_string(tree.toUtf8().constData()));
            converter.SetXmlTree(std::move(document));
        } else {
            converter.SetXmlText(tree.toUtf8());
        }
        converter.XmlToPostgres();
    };
    const std::optional<QString> thrown = testfiles::thrownMessage<EOraToPGError>(walk);
    if (message.isEmpty()) {
        QVERIFY2(!thrown, qPrintable(thrown.value_or(QString())));
        QCOMPARE(converter.FPGOutput, QStringList{"--<sstmssqlprint>"});
        return;
    }
    QVERIFY2(thrown, "the tree was walked");
    QVERIFY2(thrown->contains(message) && thrown->contains("at most 1000"), qPrintable(*thrown));
    QCOMPARE(converter.FPGOutput, QStringList());
    // Nothing of the refused tree stays to be walked.
    QVERIFY_THROWS_EXCEPTION(EOraToPGError, converter.XmlToPostgres());
}

// A walk that fails inside a routine leaves the converter as it was between routines: the next
// tree's declaration outside any routine is no local of the routine that failed.
void TestOraToPGWalk::failedWalkLeavesNoRoutineOpen() {
    using namespace ParseTree;
    TOracleToPostGre converter;
    const QString badQuery =
        selectStmt(querySpecification({column("A")}, {"<table_reference type=\"lateral\"/>"}));
    QVERIFY_THROWS_EXCEPTION(
        EOraToPGError, WalkTree(converter, script(function("F", {}, "NUMBER", "", badQuery))));

    converter.FPGOutput.clear();
    converter.FOraOutput.clear();
    QVERIFY(WalkTree(converter, script(declaration("v", "NUMBER"))));
    QCOMPARE(converter.FOraOutput, QStringList{"v NUMBER;"});
    QCOMPARE(converter.FPGOutput, QStringList());
}

void TestOraToPGWalk::oraSqlToPGSql() {
    TFixedService service;
    service.Answer = ReadTextFile(dataFile("unknown_kinds.xml")).split(QLatin1Char('\n'));
    QCOMPARE(OraSqlToPGSql("select 1\nfrom dual", service.hook()),
             QStringLiteral("--<sstmssqlprint>\n--<sstcreatetrigger>\n--<>"));
    QCOMPARE(service.Requests, (QList<QStringList>{{"select 1", "from dual"}}));
    QCOMPARE(service.PGSyntax, QList<bool>{false});

    service.Succeeds = false;
    QCOMPARE(OraSqlToPGSql("select 1 from dual", service.hook()),
             QStringLiteral("select 1 from dual"));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGWalk)
#include "tst_oratopgwalk.moc"
