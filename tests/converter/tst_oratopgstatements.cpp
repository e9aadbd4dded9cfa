// Routines and statements beyond what the walk's output files show: the catalogue rows of the
// routines met while the catalogue is built, and the package variables that a FETCH writes into
// or an assignment sets.

#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
#include "testfiles.h"

#include <QFile>
#include <QTest>

namespace {

// A hand-written parse tree for procedure P_READ: it declares a local n, FETCHes c into vTotal and
// n, then RETURNs. vTotal is declared nowhere in the tree; the tests register it as a package
// variable.
const char* const kFetchProcedure = R"(<sqlscript>
<statement type="sstplsql_createprocedure"><procedure_specification_statement>
  <procedure_name><full_name>P_READ</full_name></procedure_name>
  <declaration_section>
    <statement type="sstplsql_vardecl"><variable_declaration_statement>
      <variable_name><full_name>n</full_name></variable_name>
      <datatype><value>NUMBER</value></datatype>
    </variable_declaration_statement></statement>
  </declaration_section>
  <body_statement_list>
    <statement type="sst_fetchstmt"><fetch_statement>
      <cursor_name><full_name>c</full_name></cursor_name>
      <into_list>
        <expression expr_type="simple_object_name_t"><column_referenced_expr><objectName><full_name>vTotal</full_name></objectName></column_referenced_expr></expression>
        <expression expr_type="simple_object_name_t"><column_referenced_expr><objectName><full_name>n</full_name></objectName></column_referenced_expr></expression>
      </into_list>
    </fetch_statement></statement>
    <statement type="sst_returnstmt"><return_statement/></statement>
  </body_statement_list>
</procedure_specification_statement></statement>
</sqlscript>)";

} // namespace

// Slots that share nothing: each builds its own converter or TTestWalk.
class TestOraToPGStatements : public QObject {
    Q_OBJECT

private slots:
    void catalogueRows_data();
    void catalogueRows();
    void catalogueRowsOnlyWhileBuildingTheCatalogue();
    void fetchIntoPackageVariable();
    void localsAddedWithoutDeclarationSection();
    void assignment_data();
    void assignment();
};

// Columns: the tree file to walk, the catalogue rows expected with fields joined by '|', and the
// names ListaFunctii is expected to receive from one walk.
void TestOraToPGStatements::catalogueRows_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("functions");
    // Rows in the order of the index: schema, package, name.
    QTest::newRow("function without parameters")
        << "function_standalone.xml" << QStringList{"MARTOR|PKG_T|GETLIMIT|GetLimit|0|2|FUNCTION|1"}
        << QStringList{"PKG_T_GetLimit"};
    QTest::newRow("function with parameters")
        << "function_params.xml" << QStringList{"MARTOR|PKG_T|LABEL|Label|2|3|FUNCTION|1"}
        << QStringList{"PKG_T_Label"};
    // Five rows but four names: P_DECLARED gets a catalogue row yet is not expected in
    // ListaFunctii. The rows come out sorted by name, while the names follow the order of the
    // file.
    QTest::newRow("procedures, a declaration among them")
        << "procedures.xml"
        << QStringList{"MARTOR|PKG_T|P_DECLARED|P_DECLARED|1|1|PROCEDURE|1",
                       "MARTOR|PKG_T|P_IN|P_IN|1|1|PROCEDURE|1",
                       "MARTOR|PKG_T|P_NONE|P_NONE|0|0|PROCEDURE|1",
                       "MARTOR|PKG_T|P_ONE_OUT|P_ONE_OUT|1|2|PROCEDURE|1",
                       "MARTOR|PKG_T|P_OUT|P_OUT|2|2|PROCEDURE|1"}
        << QStringList{"PKG_T_P_IN", "PKG_T_P_OUT", "PKG_T_P_ONE_OUT", "PKG_T_P_NONE"};
}

void TestOraToPGStatements::catalogueRows() {
    QFETCH(QString, tree);
    TOracleToPostGre converter;
    converter.SkemaOraMartor = QStringLiteral("martor");
    converter.SetPackageName(QStringLiteral("PKG_T"));
    // Without this, no rows are recorded; catalogueRowsOnlyWhileBuildingTheCatalogue shows zero
    // rows.
    converter.SetRecordsRoutines(true);
    const QString text = ReadTextFile(QStringLiteral(KEP_CONVERTER_TEST_DATA) + "/" + tree);
    // The second walk must leave one row per routine, while ListaFunctii takes each name again,
    // hence functions + functions below.
    QVERIFY(WalkTree(converter, text));
    // A routine met again keeps its one row.
    QVERIFY(WalkTree(converter, text));

    QStringList rows;
    TKeldMemTable& catalogue = converter.FFunctii;
    // The memory table is walked from First to Eof; each record's eight fields are read as strings
    // and joined by '|'.
    for (catalogue.First(); !catalogue.Eof(); catalogue.Next()) {
        QStringList fields;
        for (const char* field : {"NumeSkema", "NumePacket", "NumeFunctie", "NumeOriginal",
                                  "OraParams", "PGParams", "TipObiect", "ExistaInOracle"})
            fields << catalogue.FieldByName(field)->AsString();
        rows << fields.join(QLatin1Char('|'));
    }
    QTEST(rows, "rows");
    QFETCH(QStringList, functions);
    // For function_standalone.xml this expects {"PKG_T_GetLimit", "PKG_T_GetLimit"}, one entry per
    // walk.
    QCOMPARE(converter.ListaFunctii, functions + functions);
}

// Neither SetRecordsRoutines nor a package name is set, so no rows are recorded and no names are
// listed.
void TestOraToPGStatements::catalogueRowsOnlyWhileBuildingTheCatalogue() {
    TOracleToPostGre converter;
    converter.SkemaOraMartor = QStringLiteral("martor");
    QVERIFY(WalkTree(converter,
                     ReadTextFile(QStringLiteral(KEP_CONVERTER_TEST_DATA) + "/procedures.xml")));
    QCOMPARE(converter.FFunctii.RecordCount(), 0);
    // Stand-alone routines are no package's functions.
    QCOMPARE(converter.ListaFunctii, QStringList{});
}

void TestOraToPGStatements::fetchIntoPackageVariable() {
    TTestWalk walk;
    walk.state().setPackageName(QStringLiteral("PKG_T"));
    // The package variable's NUMBER(15,2) appears in the expected output as the local copy's type
    // numeric.
    walk.addPackageVariable(QStringLiteral("vTotal"), QStringLiteral("NUMBER(15,2)"));
    QVERIFY(walk.run(QString::fromUtf8(kFetchProcedure)));
    // The value goes into a local copy declared by the routine and is stored into the package
    // variable right after the FETCH, not after the end of the body, which an early RETURN skips.
    const QStringList expected = {"",
                                  "",
                                  "CREATE OR REPLACE FUNCTION PKG_T_P_READ",
                                  "() RETURNS void AS",
                                  "$BODY$",
                                  "DECLARE",
                                  "glb_vTotal numeric;",
                                  "n numeric;",
                                  "begin",
                                  "FETCH c INTO glb_vTotal, n;",
                                  "perform PKG_T_SetvTotal(glb_vTotal);",
                                  "RETURN;",
                                  "end;",
                                  "$BODY$",
                                  "LANGUAGE plpgsql VOLATILE",
                                  "COST 100;",
                                  "",
                                  ""};
    // The whole output is compared line by line, including the empty lines before and after the
    // function.
    QCOMPARE(walk.pg, expected);
    // The routine's locals and name go with it.
    QVERIFY(walk.state().intoLocals().isEmpty());
    QVERIFY(!walk.state().inRoutine());
}

void TestOraToPGStatements::localsAddedWithoutDeclarationSection() {
    TTestWalk walk;
    walk.state().setPackageName(QStringLiteral("PKG_T"));
    walk.addPackageVariable(QStringLiteral("vTotal"), QStringLiteral("NUMBER(15,2)"));
    QString tree = QString::fromUtf8(kFetchProcedure);
    // No declaration section; a cursor FOR loop over the record rAng after the FETCH.
    const qsizetype from = tree.indexOf(u"<declaration_section>");
    // 22 is the length of "</declaration_section>", so the removal runs from the opening tag
    // through the end of the closing tag.
    const qsizetype to = tree.indexOf(u"</declaration_section>") + 22;
    tree.remove(from, to - from);
    // The loop is inserted just before the RETURN, so the FETCH still comes first.
    tree.replace(QStringLiteral(R"(<statement type="sst_returnstmt">)"),
                 QStringLiteral(R"(<statement type="sst_loopstmt"><cursor_for_loop_statement>
<record><full_name>rAng</full_name></record><select_statement/><loop/>
</cursor_for_loop_statement></statement><statement type="sst_returnstmt">)"));
    QVERIFY(walk.run(tree));
    // DECLARE goes right after $BODY$, the package variables' copies before the records.
    const qsizetype body = walk.pg.indexOf(QStringLiteral("$BODY$"));
    QVERIFY(body > 0);
    // With no declaration section, a DECLARE is still produced. The loop record rAng is declared
    // as RANG RECORD, after the copy of vTotal.
    QCOMPARE(walk.pg.mid(body, 5),
             (QStringList{"$BODY$", "DECLARE", "glb_vTotal numeric;", "RANG RECORD;", "begin"}));
    // The loop records are cleared once the routine is written.
    QVERIFY(walk.state().loopRecords().isEmpty());
}

// A package variable is set through PostgreSQL's set_config under the key 'PKG_T.vTotal', with the
// value cast to varchar. is_local false keeps it for the session rather than the transaction. A
// local keeps a plain :=.
void TestOraToPGStatements::assignment_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("pg");
    QTest::newRow("package variable") << "vTotal"
                                      << "perform set_config('PKG_T.vTotal',(5)::varchar,false);";
    QTest::newRow("local variable") << "n"
                                    << "n := 5;";
}

void TestOraToPGStatements::assignment() {
    QFETCH(QString, target);
    TTestWalk walk;
    walk.state().setPackageName(QStringLiteral("PKG_T"));
    // The walk is put inside routine F before the run, as an assignment would be inside a routine
    // body.
    walk.state().beginRoutine(QStringLiteral("F"));
    walk.addPackageVariable(QStringLiteral("vTotal"), QStringLiteral("NUMBER(15,2)"));
    // %1 is replaced by the row's target, so one tree serves both rows.
    QVERIFY(walk.run(QStringLiteral(
                         R"(<sqlscript><statement type="sst_assignstmt"><assignment_statement>
<left expr_type="simple_object_name_t"><column_referenced_expr><objectName><full_name>%1</full_name></objectName></column_referenced_expr></left>
<right expr_type="simple_constant_t"><constant_expr><literal><value>5</value></literal></constant_expr></right>
</assignment_statement></statement></sqlscript>)")
                         .arg(target)));
    // The Oracle side is rebuilt as one line, for example "vTotal := 5;".
    QCOMPARE(walk.ora, QStringList{target + " := 5;"});
    QTEST(walk.pg.join(QLatin1Char('\n')), "pg");
    // The left-operand flag set while the target is read must be cleared after the statement.
    QVERIFY(!walk.state().inLeftOperand());
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGStatements)
#include "tst_oratopgstatements.moc"
