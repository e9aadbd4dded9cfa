// Routines declared inside routines over hand-written trees: each becomes a function of its own
// after the outermost routine, calls inside the enclosing routine (and the local routine itself)
// reach it with the calling convention of catalogued routines, the enclosing routine's walk state
// survives it, its name stays inside, and a use of the enclosing routine's variables is marked.

#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
#include "StatementTreeBuilder.h"

#include <QTest>

namespace {

using namespace ParseTree;

// A cursor FOR loop over SELECT ID FROM kep_t, its body empty.
QString loopOver(const QString& record) {
    return statement("sst_loopstmt", "<cursor_for_loop_statement>" + fullName("record", record) +
                                         orderedSelect("ID", "kep_t") +
                                         "<loop/></cursor_for_loop_statement>");
}

const QString kClosing = QStringLiteral("end;\n$BODY$\nLANGUAGE plpgsql VOLATILE\nCOST 100;\n\n");

// F_SQ(x NUMBER) RETURN NUMBER IS BEGIN RETURN x * x; END;
const QString kSquare = function(
    "F_SQ", {parameter("x", "NUMBER", "IN")}, "NUMBER", QString(),
    returnValue(arithmetic("expression", "*", name("first_expr", "x"), name("second_expr", "x"))));

// F_FACT(k NUMBER) RETURN NUMBER: IF k <= 1 THEN RETURN 1; END IF; RETURN k * F_FACT(k - 1);
const QString kFactorial = function(
    "F_FACT", {parameter("k", "NUMBER", "IN")}, "NUMBER", QString(),
    ifThen(comparison("condition", "<=", "k", "1"), returnValue(constant("expression", "1"))) +
        returnValue(arithmetic("expression", "*", name("first_expr", "k"),
                               call("second_expr", "F_FACT",
                                    {arithmetic("expression", "-", name("first_expr", "k"),
                                                constant("second_expr", "1"))}))));

} // namespace

class TestOraToPGNested : public QObject {
    Q_OBJECT

private slots:
    void hoisted_data();
    void hoisted();
    void localNameStaysInside();
    void outerVariables_data();
    void outerVariables();
};

void TestOraToPGNested::hoisted_data() {
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("routines");
    QTest::addColumn<QString>("pg");

    // Each routine declares the record of its own cursor loop.
    QTest::newRow("function called in an expression, records kept apart")
        << "PKG_N"
        << function("F_OUTER", {parameter("n", "NUMBER", "IN")}, "NUMBER",
                    function("F_SQ", {parameter("x", "NUMBER", "IN")}, "NUMBER", QString(),
                             loopOver("rInner") +
                                 returnValue(arithmetic("expression", "*", name("first_expr", "x"),
                                                        name("second_expr", "x")))),
                    loopOver("rOuter") +
                        returnValue(call("expression", "F_SQ", expressions({"n"}))))
        << "\n\nCREATE OR REPLACE FUNCTION PKG_N_F_OUTER\n"
           "(KEP_Result INOUT numeric,n INOUT numeric) AS\n$BODY$\nDECLARE\nROUTER RECORD;\n"
           "begin\nFOR rOuter IN \n(\nSELECT ID\r\nFROM kep_t\r\nORDER BY \r\n  ID\r\n\n)\n"
           "LOOP\nEND LOOP;\n"
           "KEP_Result :=  (SELECT PKG_N_F_OUTER_F_SQ.KEP_RESULT FROM "
           "PKG_N_F_OUTER_F_SQ(NULL,n));\nRETURN;\n" +
               kClosing +
               "\n\n\nCREATE OR REPLACE FUNCTION PKG_N_F_OUTER_F_SQ\n"
               "(KEP_Result INOUT numeric,x INOUT numeric) AS\n$BODY$\nDECLARE\nRINNER RECORD;\n"
               "begin\nFOR rInner IN \n(\nSELECT ID\r\nFROM kep_t\r\nORDER BY \r\n  ID\r\n\n)\n"
               "LOOP\nEND LOOP;\nKEP_Result :=  x * x;\nRETURN;\n" +
               kClosing;
    // With and without arguments: PERFORM with the filler parameters of the convention.
    QTest::newRow("procedures called as statements")
        << "PKG_N"
        << procedure("P_OUTER", {},
                     procedure("P_ONE", {parameter("v", "NUMBER", "IN")}, QString(),
                               insertStmt("kep_t", "ID", "v")) +
                         procedure("P_NONE", {}, QString(), returnValue()),
                     callStatement("P_ONE", expressions({"1"})) + callStatement("P_NONE", {}))
        << "\n\nCREATE OR REPLACE FUNCTION PKG_N_P_OUTER\n() RETURNS void AS\n$BODY$\nDECLARE\n"
           "begin\nPERFORM PKG_N_P_OUTER_P_ONE(1);\nPERFORM PKG_N_P_OUTER_P_NONE();\n" +
               kClosing +
               "\n\n\nCREATE OR REPLACE FUNCTION PKG_N_P_OUTER_P_ONE\n(v IN numeric) RETURNS "
               "void AS\n$BODY$\nbegin\nINSERT INTO kep_t\r\n(\r\nID\r\n)\r\nVALUES\r\n(\r\nv\r\n)"
               "\r\n;\n" +
               kClosing +
               "\n\n\nCREATE OR REPLACE FUNCTION PKG_N_P_OUTER_P_NONE\n() RETURNS void AS\n"
               "$BODY$\nbegin\nRETURN;\n" +
               kClosing;
    // The local routine calls itself under its function's name; a routine declared two deep is
    // named after both enclosing routines and comes before the one enclosing it.
    QTest::newRow("recursion, two deep, stand-alone")
        << ""
        << function("F_OUTER", {parameter("n", "NUMBER", "IN")}, "NUMBER",
                    function("F_MID", {parameter("m", "NUMBER", "IN")}, "NUMBER", kFactorial,
                             returnValue(call("expression", "F_FACT", expressions({"m"})))),
                    returnValue(call("expression", "F_MID", expressions({"n"}))))
        << "\n\nCREATE OR REPLACE FUNCTION F_OUTER\n(KEP_Result INOUT numeric,n INOUT numeric) "
           "AS\n$BODY$\nDECLARE\nbegin\nKEP_Result :=  (SELECT F_OUTER_F_MID.KEP_RESULT FROM "
           "F_OUTER_F_MID(NULL,n));\nRETURN;\n" +
               kClosing +
               "\n\n\nCREATE OR REPLACE FUNCTION F_OUTER_F_MID_F_FACT\n(KEP_Result INOUT "
               "numeric,k INOUT numeric) AS\n$BODY$\nbegin\nIF  k <= 1\nTHEN  \nKEP_Result :=  "
               "1;\nRETURN;\nEND IF;\nKEP_Result :=  k * (SELECT kep_self.KEP_RESULT FROM "
               "F_OUTER_F_MID_F_FACT(NULL,k - 1) kep_self);\nRETURN;\n" +
               kClosing +
               "\n\n\nCREATE OR REPLACE FUNCTION F_OUTER_F_MID\n(KEP_Result INOUT numeric,m "
               "INOUT numeric) AS\n$BODY$\nDECLARE\nbegin\nKEP_Result :=  (SELECT "
               "F_OUTER_F_MID_F_FACT.KEP_RESULT FROM F_OUTER_F_MID_F_FACT(NULL,m));\nRETURN;\n" +
               kClosing;
}

void TestOraToPGNested::hoisted() {
    QFETCH(QString, package);
    QFETCH(QString, routines);
    TTestWalk walk;
    walk.state().setPackageName(package);
    QVERIFY(walk.run(package.isEmpty() ? script(routines)
                                       : ParseTree::package(package, true, routines)));
    QTEST(walk.pg.join(QLatin1Char('\n')), "pg");
    // The enclosing routine's state survives its local routines and goes with it.
    QVERIFY(!walk.state().inRoutine());
    QVERIFY(walk.state().loopRecords().isEmpty());
}

void TestOraToPGNested::localNameStaysInside() {
    TOracleToPostGre converter;
    converter.SkemaOraMartor = QStringLiteral("martor");
    converter.SetPackageName(QStringLiteral("PKG_N"));
    converter.SetRecordsRoutines(true);
    // F_OTHER, after F_OUTER, calls a package routine F_SQ that this package does not have.
    QVERIFY(WalkTree(
        converter,
        package("PKG_N", true,
                function("F_OUTER", {}, "NUMBER", kSquare,
                         returnValue(call("expression", "F_SQ", expressions({"2"})))) +
                    function("F_OTHER", {}, "NUMBER", QString(),
                             returnValue(call("expression", "F_SQ", expressions({"3"})))))));
    QVERIFY(converter.FPGOutput.contains(QStringLiteral(
        "KEP_Result :=  (SELECT PKG_N_F_OUTER_F_SQ.KEP_RESULT FROM PKG_N_F_OUTER_F_SQ(NULL,2));")));
    QVERIFY(converter.FPGOutput.contains(QStringLiteral("KEP_Result :=  F_SQ(3);")));
    // The catalogue holds the package's routines only.
    QStringList catalogued;
    for (converter.FFunctii.First(); !converter.FFunctii.Eof(); converter.FFunctii.Next())
        catalogued << converter.FFunctii.FieldByName("NumeFunctie")->AsString();
    QCOMPARE(catalogued, (QStringList{"F_OTHER", "F_OUTER"}));
    QCOMPARE(converter.ListaFunctii,
             (QStringList{"PKG_N_F_OUTER", "PKG_N_F_OUTER_F_SQ", "PKG_N_F_OTHER"}));
}

void TestOraToPGNested::outerVariables_data() {
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("marked");
    QTest::newRow("reads an outer parameter")
        << procedure("P_IN", {}, declaration("y", "NUMBER"), assign("y", name("right", "n")))
        << true;
    QTest::newRow("writes an outer local")
        << procedure("P_IN", {}, QString(), assign("total", constant("right", "1"))) << true;
    QTest::newRow("reads a field of an outer record")
        << procedure("P_IN", {}, declaration("y", "NUMBER"),
                     assign("y", name("right", "rOuter.ID")))
        << true;
    QTest::newRow("own parameter hides the outer one")
        << procedure("P_IN", {parameter("n", "NUMBER", "IN")}, declaration("y", "NUMBER"),
                     assign("y", name("right", "n")))
        << false;
    QTest::newRow("own locals only")
        << procedure("P_IN", {}, declaration("y", "NUMBER") + declaration("z", "NUMBER"),
                     assign("y", name("right", "z")))
        << false;
}

void TestOraToPGNested::outerVariables() {
    QFETCH(QString, local);
    TOracleToPostGre converter;
    converter.SetPackageName(QStringLiteral("PKG_N"));
    QVERIFY(
        WalkTree(converter, package("PKG_N", true,
                                    procedure("P_OUTER", {parameter("n", "NUMBER", "IN")},
                                              declaration("total", "NUMBER") +
                                                  declaration("rOuter", "kep_t%ROWTYPE") + local,
                                              callStatement("P_IN", {})))));
    const qsizetype create = converter.FPGOutput.indexOf(
        QStringLiteral("CREATE OR REPLACE FUNCTION PKG_N_P_OUTER_P_IN"));
    QVERIFY(create > 0);
    // The line goes right before the local routine's function, and only there.
    QFETCH(bool, marked);
    const QString marker = QStringLiteral("--<nested routine uses outer variables>");
    QCOMPARE(converter.FPGOutput[create - 1] == marker, marked);
    QCOMPARE(converter.FPGOutput.count(marker), marked ? 1 : 0);
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGNested)
#include "tst_oratopgnested.moc"
