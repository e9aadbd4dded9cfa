// Package conversion: the first pass that records the package variables with their initial
// values in both dialects, the generated accessors with their catalogue rows, the second pass
// over the tree loaded once, and the failures of the parsing service.

#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
#include "testfiles.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTest>

namespace {

// Builds the path of a test data file under the directory that the KEP_CONVERTER_TEST_DATA macro
// names.
QString dataFile(const QString& name) {
    return QStringLiteral(KEP_CONVERTER_TEST_DATA) + "/" + name;
}

// Joins the lines and ends them with one newline, so the result matches a file read whole. An
// empty list gives an empty string rather than "\n".
QString asText(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + "\n";
}

// The service hook tells a header request from a body request only by comparing it with
// kHeaderText. Any other text is answered as the body.
const QStringList kHeaderText = {"CREATE OR REPLACE PACKAGE PKG_T IS", "END;"};
const QStringList kBodyText = {"CREATE OR REPLACE PACKAGE BODY PKG_T IS", "END;"};

// Stands in for the parsing service: the package header and the body get their trees, unless
// told to fail; every request is recorded.
struct TPackageService {
    // File names under the data directory; the answer is read from them on each request.
    QString HeaderTree = QStringLiteral("package_header.xml");
    QString BodyTree = QStringLiteral("package_body.xml");
    bool HeaderFails = false;
    bool BodyFails = false;
    // Every request's text, in the order the converter made them.
    QList<QStringList> Requests;

    // The lambda captures `this`, so this object must outlive every call the converter makes
    // through the hook.
    TOracleToPostGre::TParseService hook() {
        return [this](const QStringList& sql, bool, QStringList& answer, QString& failure) {
            Requests.append(sql);
            const bool isHeader = sql == kHeaderText;
            // A failing part still returns true, with "ERROR: syntax" as the whole answer.
            // parseFailures expects the converter to report that line itself, followed by its own
            // message.
            if (isHeader ? HeaderFails : BodyFails) {
                answer = QStringList{"ERROR: syntax"};
                return true;
            }
            // The file's text is split on newlines into the answer, one line per entry.
            answer =
                ReadTextFile(dataFile(isHeader ? HeaderTree : BodyTree)).split(QLatin1Char('\n'));
            failure.clear();
            return true;
        };
    }
};

// One catalogue row: package, routine name, and the ExistaInOracle flag that addRow stores.
struct TRow {
    QString Packet, Functie;
    int ExistaInOracle;
};

// Appends a catalogue row with fixed values: schema MARTOR, type FUNCTION, the original name equal
// to the name, 2 Oracle and 3 PostgreSQL parameters. A generated accessor has a PGParams of 1 or
// 2, never 3, so a later check can tell this row from one the converter wrote.
void addRow(TKeldMemTable& table, const TRow& row) {
    table.Append();
    table.FieldByName("NumeSkema")->SetAsString("MARTOR");
    table.FieldByName("NumePacket")->SetAsString(row.Packet);
    table.FieldByName("NumeFunctie")->SetAsString(row.Functie);
    table.FieldByName("NumeOriginal")->SetAsString(row.Functie);
    table.FieldByName("OraParams")->SetAsInteger(2);
    table.FieldByName("PGParams")->SetAsInteger(3);
    table.FieldByName("TipObiect")->SetAsString("FUNCTION");
    table.FieldByName("ExistaInOracle")->SetAsInteger(row.ExistaInOracle);
    table.Post();
}

// Whether the first pass of a package is over in `converter`: a further walk of a package header
// records none of its package-level declarations.
bool firstPassOver(TOracleToPostGre& converter) {
    // Counts the recorded package variables before walking a package header again. An unchanged
    // count means the walk recorded no package-level declarations, i.e. it no longer runs as a
    // first pass.
    const int recorded = converter.VarGlobale().RecordCount();
    converter.SetXmlText(ReadTextFile(dataFile("package_header.xml")).toUtf8());
    converter.XmlToPostgres();
    return converter.VarGlobale().RecordCount() == recorded;
}

// Renders each catalogue row as its fields joined by '|', in table order. An empty last field
// leaves a trailing '|'.
QStringList catalogueRows(TKeldMemTable& table) {
    QStringList rows;
    for (table.First(); !table.Eof(); table.Next()) {
        QStringList fields;
        for (int i = 0; i < table.FieldCount(); ++i)
            fields << table.Fields(i)->AsString();
        rows << fields.join('|');
    }
    return rows;
}

} // namespace

class TestOraToPGPackage : public QObject {
    Q_OBJECT

private slots:
    void accessorsAndSecondPass();
    void packageFromTreesBuiltInMemory_data();
    void packageFromTreesBuiltInMemory();
    void accessorsDefinedInOracleAreKept();
    void eachPackageStartsAfresh();
    void parseFailures_data();
    void parseFailures();
    void walkErrorEndsTheFirstPass();
    void catalogueRunWithoutDriver();
    void initialValuesTranslated_data();
    void initialValuesTranslated();
    void loadedTreeIsWalkedAgain();
    void noStaleTreeIsWalked_data();
    void noStaleTreeIsWalked();
};

// Converts PKG_T through the hooked service and checks the accessors, the second walk over the
// body, and the catalogue rows the accessors add.
void TestOraToPGPackage::accessorsAndSecondPass() {
    TPackageService service;
    TOracleToPostGre converter;
    converter.ParseService = service.hook();
    QStringList messages;
    CollectMessages(converter, messages);

    QVERIFY(converter.OraPackageToPGFunctions("PKG_T", "martor", kHeaderText, kBodyText));
    QCOMPARE(messages, QStringList{});
    // Header before body, each requested once.
    QCOMPARE(service.Requests, (QList<QStringList>{kHeaderText, kBodyText}));
    QCOMPARE(converter.PackageName(), QStringLiteral("PKG_T"));
    QCOMPARE(converter.SkemaOraMartor, QStringLiteral("martor"));

    // The accessors, then the second walk over the body.
    QCOMPARE(asText(converter.FPGOutput), ReadTextFile(dataFile("packages/pkg_t.pgsql")));
    QCOMPARE(asText(converter.FOraOutput), ReadTextFile(dataFile("package_body.ora")));
    // All the setters come first. Then, per variable, the function named after it is followed by
    // its getter.
    QCOMPARE(converter.ListaFunctii,
             (QStringList{"PKG_T_SETC_MAX", "PKG_T_SETdZi", "PKG_T_SETsCod", "PKG_T_SETvTotal",
                          "PKG_T_C_MAX", "PKG_T_GETC_MAX", "PKG_T_dZi", "PKG_T_GETdZi",
                          "PKG_T_sCod", "PKG_T_GETsCod", "PKG_T_vTotal", "PKG_T_GETvTotal"}));
    // The rows come out ordered by the upper-cased routine name, while NumeOriginal keeps the
    // variable's case. Getters and the plain-named functions have 2 and 2 parameters, setters 1
    // and 1, and ExistaInOracle is 0 for all of them.
    QCOMPARE(catalogueRows(converter.FFunctii),
             (QStringList{"MARTOR|PKG_T|C_MAX|C_MAX|2|2|FUNCTION|0|C_MAX|INTEGER|",
                          "MARTOR|PKG_T|DZI|dZi|2|2|FUNCTION|0|DZI|DATE|",
                          "MARTOR|PKG_T|GETC_MAX|GETC_MAX|2|2|FUNCTION|0|C_MAX|INTEGER|",
                          "MARTOR|PKG_T|GETDZI|GETdZi|2|2|FUNCTION|0|DZI|DATE|",
                          "MARTOR|PKG_T|GETSCOD|GETsCod|2|2|FUNCTION|0|SCOD|VARCHAR2(20)|",
                          "MARTOR|PKG_T|GETVTOTAL|GETvTotal|2|2|FUNCTION|0|VTOTAL|NUMBER(15,2)|",
                          "MARTOR|PKG_T|SCOD|sCod|2|2|FUNCTION|0|SCOD|VARCHAR2(20)|",
                          "MARTOR|PKG_T|SETC_MAX|SETC_MAX|1|1|FUNCTION|0|C_MAX|INTEGER|",
                          "MARTOR|PKG_T|SETDZI|SETdZi|1|1|FUNCTION|0|DZI|DATE|",
                          "MARTOR|PKG_T|SETSCOD|SETsCod|1|1|FUNCTION|0|SCOD|VARCHAR2(20)|",
                          "MARTOR|PKG_T|SETVTOTAL|SETvTotal|1|1|FUNCTION|0|VTOTAL|NUMBER(15,2)|",
                          "MARTOR|PKG_T|VTOTAL|vTotal|2|2|FUNCTION|0|VTOTAL|NUMBER(15,2)|"}));

    // The generated accessors are found as catalogued routines.
    const auto getter = converter.FindCatalogueFunction("PKG_T.GETvTotal");
    QVERIFY(getter.Found);
    QCOMPARE(getter.PGName, QStringLiteral("PKG_T_GETvTotal"));
    QCOMPARE(getter.PGParams, 2);
    // A successful conversion leaves the first pass over.
    QVERIFY(firstPassOver(converter));
}

// A package whose header and body were parsed in this process converts from the two documents,
// with no text in between; a part it lacks is not walked.
void TestOraToPGPackage::packageFromTreesBuiltInMemory_data() {
    QTest::addColumn<QString>("header");        // the header's tree; empty: no header
    QTest::addColumn<QString>("body");          // the body's tree
    QTest::addColumn<QString>("expected");      // the whole output; empty: not compared
    QTest::addColumn<QStringList>("functions"); // ListaFunctii

    QTest::newRow("header and body")
        << "package_header.xml"
        << "package_body.xml"
        << "packages/pkg_t.pgsql"
        << QStringList{"PKG_T_SETC_MAX", "PKG_T_SETdZi",   "PKG_T_SETsCod", "PKG_T_SETvTotal",
                       "PKG_T_C_MAX",    "PKG_T_GETC_MAX", "PKG_T_dZi",     "PKG_T_GETdZi",
                       "PKG_T_sCod",     "PKG_T_GETsCod",  "PKG_T_vTotal",  "PKG_T_GETvTotal"};
    // Only the variable the body declares itself gets accessors.
    QTest::newRow("body without its header")
        << ""
        << "package_body.xml"
        << "" << QStringList{"PKG_T_SETdZi", "PKG_T_dZi", "PKG_T_GETdZi"};
}

void TestOraToPGPackage::packageFromTreesBuiltInMemory() {
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    // An empty name gives an empty document, which is how a package without a header is passed.
    const auto documentOf = [](const QString& name) {
        pugi::xml_document document;
        if (!name.isEmpty())
            document.load_string(ReadTextFile(dataFile(name)).toUtf8().constData());
        return document;
    };
    TOracleToPostGre converter;
    // With the documents given directly, the conversion must not need the parsing service at all.
    converter.ParseService = nullptr;
    QStringList messages;
    CollectMessages(converter, messages);

    QVERIFY(
        converter.OraPackageToPGFunctions("PKG_T", "martor", documentOf(header), documentOf(body)));
    QCOMPARE(messages, QStringList{});
    QTEST(converter.ListaFunctii, "functions");
    if (!expected.isEmpty())
        QCOMPARE(asText(converter.FPGOutput), ReadTextFile(dataFile(expected)));
}

// Three rows are already catalogued before the run. GETSCOD exists in Oracle (flag 1), so it is
// neither generated nor listed. SETVTOTAL was generated earlier (flag 0), so it is generated
// again. The PKG_OTHER row is left alone.
void TestOraToPGPackage::accessorsDefinedInOracleAreKept() {
    TPackageService service;
    TOracleToPostGre converter;
    converter.ParseService = service.hook();
    addRow(converter.FFunctii, {"PKG_T", "GETSCOD", 1});   // written in the package itself
    addRow(converter.FFunctii, {"PKG_T", "SETVTOTAL", 0}); // generated before
    addRow(converter.FFunctii, {"PKG_OTHER", "C_MAX", 1});

    QVERIFY(converter.OraPackageToPGFunctions("PKG_T", "MARTOR", kHeaderText, kBodyText));
    QCOMPARE(converter.ListaFunctii,
             (QStringList{"PKG_T_SETC_MAX", "PKG_T_SETdZi", "PKG_T_SETsCod", "PKG_T_SETvTotal",
                          "PKG_T_C_MAX", "PKG_T_GETC_MAX", "PKG_T_dZi", "PKG_T_GETdZi",
                          "PKG_T_sCod", "PKG_T_vTotal", "PKG_T_GETvTotal"}));
    QVERIFY(!converter.FPGOutput.contains("CREATE OR REPLACE FUNCTION PKG_T_GETsCod"));
    QVERIFY(converter.FPGOutput.contains("CREATE OR REPLACE FUNCTION PKG_T_SETvTotal"));
    // Rows are added only for accessors not catalogued yet: 3 given + 12 - 2.
    QCOMPARE(converter.FFunctii.RecordCount(), 13);
    // The earlier SETVTOTAL row stays with its PGParams of 3 rather than being replaced by the new
    // setter's 1.
    QVERIFY(converter.FFunctii.FindKey({"MARTOR", "PKG_T", "SETVTOTAL"}));
    QCOMPARE(converter.FFunctii.FieldByName("PGParams")->AsInteger(), 3);
}

// Runs three conversions on one converter to check that nothing from one package carries into the
// next.
void TestOraToPGPackage::eachPackageStartsAfresh() {
    TPackageService service;
    TOracleToPostGre converter;
    converter.ParseService = service.hook();
    QVERIFY(converter.OraPackageToPGFunctions("PKG_T", "MARTOR", kHeaderText, kBodyText));
    const QStringList first = converter.FPGOutput;

    // A package without variables after one with variables gets no accessors.
    service.HeaderTree = service.BodyTree = QStringLiteral("unknown_kinds.xml");
    QVERIFY(converter.OraPackageToPGFunctions("PKG_U", "MARTOR", kHeaderText, kBodyText));
    QCOMPARE(converter.ListaFunctii, QStringList{});
    QCOMPARE(asText(converter.FPGOutput), ReadTextFile(dataFile("unknown_kinds.pgsql")));
    // The package variables recorded for PKG_T are gone before PKG_U is walked.
    QCOMPARE(converter.VarGlobale().RecordCount(), 0);

    // Converting the first package again gives the same text.
    service.HeaderTree = QStringLiteral("package_header.xml");
    service.BodyTree = QStringLiteral("package_body.xml");
    QVERIFY(converter.OraPackageToPGFunctions("PKG_T", "MARTOR", kHeaderText, kBodyText));
    // The same text as the first run shows that neither PKG_U nor the earlier PKG_T run left
    // anything behind.
    QCOMPARE(converter.FPGOutput, first);
}

// The requests column shows where each failure stops the run. A failing header ends it after one
// request; a failing body comes after both requests.
void TestOraToPGPackage::parseFailures_data() {
    QTest::addColumn<bool>("headerFails");
    QTest::addColumn<bool>("bodyFails");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("message");
    QTest::newRow("header") << true << false << 1
                            << "Eroare Oracle_To_XML la conversie pachet PKG_T";
    QTest::newRow("body") << false << true << 2
                          << "Eroare Oracle_To_XML la conversie body pachet PKG_T";
}

void TestOraToPGPackage::parseFailures() {
    QFETCH(bool, headerFails);
    QFETCH(bool, bodyFails);
    TPackageService service;
    service.HeaderFails = headerFails;
    service.BodyFails = bodyFails;
    TOracleToPostGre converter;
    converter.ParseService = service.hook();
    QStringList messages;
    CollectMessages(converter, messages);

    // A parse failure makes the conversion return false.
    QVERIFY(!converter.OraPackageToPGFunctions("PKG_T", "MARTOR", kHeaderText, kBodyText));
    QTEST(int(service.Requests.size()), "requests");
    QFETCH(QString, message);
    // The service's reason first, then which part of the package it was about.
    QCOMPARE(messages, (QStringList{"ERROR: syntax", message}));
    // A failed parse leaves no accessors, no listed routines and no catalogue rows, and the first
    // pass is over all the same.
    QCOMPARE(converter.PGOutputAnaliza(), QStringList{});
    QCOMPARE(converter.ListaFunctii, QStringList{});
    QCOMPARE(converter.FFunctii.RecordCount(), 0);
    QVERIFY(firstPassOver(converter));
}

// "<sqlscript>" is not well-formed, so the walk throws EOraToPGError out of
// OraPackageToPGFunctions. The throw must still leave the first pass ended.
void TestOraToPGPackage::walkErrorEndsTheFirstPass() {
    TOracleToPostGre converter;
    converter.ParseService = AnswerWith(QStringLiteral("<sqlscript>"));
    QVERIFY_THROWS_EXCEPTION(EOraToPGError, converter.OraPackageToPGFunctions(
                                                "PKG_T", "MARTOR", kHeaderText, kBodyText));
    QVERIFY(firstPassOver(converter));
}

// OracleDriver names a SQL driver Qt does not have.
void TestOraToPGPackage::catalogueRunWithoutDriver() {
    TOracleToPostGre converter;
    converter.OracleDriver = QStringLiteral("QKEPNODRIVER");
    QStringList messages;
    CollectMessages(converter, messages);
    bool asked = false;
    converter.ParseService = [&](const QStringList&, bool, QStringList&, QString&) {
        asked = true;
        return false;
    };

    // The run fails with a single message naming the driver. It never calls the parsing service,
    // does not switch on routine recording, and leaves no database connection registered.
    QVERIFY(!converter.GetInfoFunctiiKEP("MARTOR", "secret"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("QKEPNODRIVER"), qPrintable(messages[0]));
    QVERIFY(!asked);
    QVERIFY(!converter.RecordsRoutines());
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList{});
}

// ValIni holds the Oracle text of a variable's initial value and ValIniPG its PostgreSQL
// translation.
void TestOraToPGPackage::initialValuesTranslated_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("postgres");
    QTest::newRow("literal") << "sCod"
                             << "'A''B'"
                             << "'A''B'";
    QTest::newRow("none") << "iNr" << QString() << QString();
    QTest::newRow("function") << "dStart"
                              << "TO_DATE('31.01.2024', 'DD.MM.YYYY')"
                              << "to_timestamp('31.01.2024', 'DD.MM.YYYY')::timestamp(0)";
    QTest::newRow("SYSDATE") << "dAzi"
                             << "SYSDATE"
                             << "LOCALTIMESTAMP(0)";
    // An earlier variable stands for its own initial value, typed as the variable.
    QTest::newRow("earlier text") << "sFull"
                                  << "sCod || 'x'"
                                  << "coalesce('A''B','') || 'x'";
    // The earlier variable's own initial value, 7.25, stands in its place inside COALESCE.
    QTest::newRow("earlier number in NVL") << "nDoi"
                                           << "NVL(nSuma, 0) + 1"
                                           << "COALESCE(7.25, 0) + 1";
    // An earlier variable without an initial value is replaced by a NULL cast to its numeric type.
    QTest::newRow("earlier variable without one") << "nNimic"
                                                  << "NVL(iNr, 3)"
                                                  << "COALESCE(NULL::numeric, 3)";
}

void TestOraToPGPackage::initialValuesTranslated() {
    QFETCH(QString, variable);
    TPackageService service;
    service.HeaderTree = QStringLiteral("packages/pkg_vars.xml");
    service.BodyTree = QStringLiteral("packages/pkg_vars_body.xml");
    TOracleToPostGre converter;
    converter.ParseService = service.hook();
    QVERIFY(converter.OraPackageToPGFunctions("PKG_VARS", "MARTOR", kHeaderText, kBodyText));

    TKeldMemTable& globals = converter.VarGlobale();
    // pkg_vars declares 11 package variables.
    QCOMPARE(globals.RecordCount(), 11);
    // The variables are keyed by their upper-cased names.
    QVERIFY(globals.FindKey({variable.toUpper()}));
    QTEST(globals.FieldByName("ValIni")->AsString(), "oracle");
    QFETCH(QString, postgres);
    QCOMPARE(globals.FieldByName("ValIniPG")->AsString(), postgres);
    // The getter falls back to the translated value.
    const QStringList& accessors = converter.PGOutputAnaliza();
    // The getter is found by its CREATE line, and its fallback assignment is expected exactly 10
    // lines below it. A variable without an initial value falls back to NULL.
    const qsizetype getter =
        accessors.indexOf("CREATE OR REPLACE FUNCTION PKG_VARS_GET" + variable);
    QVERIFY(getter >= 0);
    QCOMPARE(accessors.value(getter + 10),
             "KEP_Result := " + (postgres.isEmpty() ? QStringLiteral("NULL") : postgres) + ";");
}

// XmlToPostgres can walk the same loaded tree again. The outputs are cleared in between, so the
// comparison shows that the second walk writes the same text, not text appended to the first.
void TestOraToPGPackage::loadedTreeIsWalkedAgain() {
    TOracleToPostGre converter;
    converter.SetXmlText(ReadTextFile(dataFile("function_standalone.xml")).toUtf8());
    QVERIFY(converter.XmlToPostgres());
    const QStringList pg = converter.FPGOutput;
    const QStringList ora = converter.FOraOutput;
    QVERIFY(!pg.isEmpty());
    converter.FPGOutput.clear();
    converter.FOraOutput.clear();
    QVERIFY(converter.XmlToPostgres());
    QCOMPARE(converter.FPGOutput, pg);
    QCOMPARE(converter.FOraOutput, ora);

    // A parse that fails keeps the tree.
    converter.ParseService = AnswerWith(QStringLiteral("ERROR: syntax"));
    // An answer of "ERROR: syntax" makes the parse return false and leaves the earlier tree
    // loaded, so the walk below repeats the first output.
    QVERIFY(!converter.OracleToXmlByClipBoard({"-- text"}, false));
    converter.FPGOutput.clear();
    converter.FOraOutput.clear();
    QVERIFY(converter.XmlToPostgres());
    QCOMPARE(converter.FPGOutput, pg);
}

// Each answer produces a tree that the walk refuses: text that is not well-formed, no lines at
// all, or a single empty line.
void TestOraToPGPackage::noStaleTreeIsWalked_data() {
    QTest::addColumn<QStringList>("answer");
    QTest::newRow("not well-formed") << QStringList{"<sqlscript>", "<statement>"};
    QTest::newRow("empty answer") << QStringList{};
    QTest::newRow("empty line") << QStringList{QString()};
}

void TestOraToPGPackage::noStaleTreeIsWalked() {
    QFETCH(QStringList, answer);
    TOracleToPostGre converter;
    converter.SetXmlText(ReadTextFile(dataFile("package_body.xml")).toUtf8());
    QVERIFY(converter.XmlToPostgres());
    // The service reports success whatever the answer is, so the failure must come from the
    // answer's content.
    converter.ParseService = [&](const QStringList&, bool, QStringList& reply, QString&) {
        reply = answer;
        return true;
    };
    // The tree of the answer replaces the one loaded; the walk refuses it, then and afterwards,
    // rather than walking the tree before.
    QVERIFY(converter.OracleToXmlByClipBoard({"-- text"}, false));
    converter.FPGOutput.clear();
    // Thrown twice: the refusal persists, and a later walk does not fall back to the package_body
    // tree.
    QVERIFY_THROWS_EXCEPTION(EOraToPGError, converter.XmlToPostgres());
    QVERIFY_THROWS_EXCEPTION(EOraToPGError, converter.XmlToPostgres());
    // Neither refused walk writes any output.
    QCOMPARE(converter.FPGOutput, QStringList{});
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGPackage)
#include "tst_oratopgpackage.moc"
