// The walk over parse trees: the parsing request through the service hook, the statement
// dispatch and the declarations, with hand-written trees as the service's answers.
//
// Every data/<case>.xml is walked and its outputs compared with data/<case>.pgsql (PostgreSQL
// lines) and data/<case>.ora (Oracle lines). Cases named routine_* are walked as the inside of a
// routine.

#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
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
