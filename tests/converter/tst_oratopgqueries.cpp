// Queries and data changes over small hand-written parse trees: one construct or edge case per
// row, walked as a statement, with the PostgreSQL (and for some rows the Oracle) output compared.

#include "KeldField.h"
#include "KeldProgramFolder.h"
#include "OraToPostGre.h"
#include "ParseTreeBuilder.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using ParseTree::comparison;
using ParseTree::constant;
using ParseTree::element;
using ParseTree::name;

QString logicalAnd(const QString& tag, const QString& first, const QString& second) {
    return element(tag, "logical_and_t",
                   "<binary_expr operator=\"AND\">" + first + second + "</binary_expr>");
}

QString alias(const QString& text, bool withAs) {
    return QStringLiteral("<alias_clause with_as=\"%1\"><object_name><full_name>%2</full_name>"
                          "</object_name></alias_clause>")
        .arg(withAs ? "TRUE" : "FALSE", text);
}

QString column(const QString& text, const QString& aliasClause = QString()) {
    return "<result_column>" + name("expression", text) + aliasClause + "</result_column>";
}

QString table(const QString& text, const QString& aliasClause = QString()) {
    return "<table_reference type=\"objectname\"><named_table_reference><table_name><full_name>" +
           text + "</full_name></table_name>" + aliasClause +
           "</named_table_reference></table_reference>";
}

QString where(const QString& condition) {
    return "<where_clause>" + condition + "</where_clause>";
}

// A query_specification with its select list, FROM entries and further clauses.
QString querySpecification(const QStringList& columns, const QStringList& from,
                           const QString& more = QString()) {
    QString text =
        "<query_specification><select_list>" + columns.join(QString()) + "</select_list>";
    if (!from.isEmpty())
        text += "<from_clause>" + from.join(QString()) + "</from_clause>";
    return text + more + "</query_specification>";
}

QString queryExpression(const QString& tag, const QString& inner, bool parenthesised = false) {
    return QStringLiteral("<%1 is_parenthesis=\"%2\">%3</%1>")
        .arg(tag, parenthesised ? "TRUE" : "FALSE", inner);
}

QString selectStatement(const QString& inner, const QString& tag = "select_statement") {
    return "<" + tag + ">" + queryExpression("query_expression", inner) + "</" + tag + ">";
}

QString subquery(const QString& inner, const QString& aliasClause = QString()) {
    return "<table_reference type=\"subquery\">" + selectStatement(inner, "query_table_reference") +
           aliasClause + "</table_reference>";
}

QString orderBy(const QString& key, const QString& order) {
    return "<order_by_clause><order_by_item sort_order=\"" + order + "\">" + name("sort_key", key) +
           "</order_by_item></order_by_clause>";
}

QString statement(const QString& kind, const QString& inner) {
    return "<statement type=\"" + kind + "\">" + inner + "</statement>";
}

QString selectStmt(const QString& inner) {
    return statement("sstselect", selectStatement(inner));
}

QString asText(const QStringList& lines) {
    QString text = lines.join(QLatin1Char('\n'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Walks the statements `tree` inside a script, answered by a stand-in parsing service.
void walk(TOracleToPostGre& converter, const QString& statements) {
    const QString tree = "<sqlscript>" + statements + "</sqlscript>";
    converter.ParseService = [tree](const QStringList&, bool, QStringList& answer, QString&) {
        answer = {tree};
        return true;
    };
    QVERIFY(converter.OracleToXmlByClipBoard({"-- text"}, false));
    QVERIFY(converter.XmlToPostgres());
}

void addGlobal(TOracleToPostGre& converter, const QString& variable, const QString& type) {
    TKeldMemTable& globals = converter.VarGlobale();
    globals.Append();
    globals.FieldByName("Nume")->SetAsString(variable.toUpper());
    globals.FieldByName("NumeOriginal")->SetAsString(variable);
    globals.FieldByName("TipData")->SetAsString(type);
    globals.FieldByName("ValIni")->SetAsString(QString());
    globals.Post();
}

} // namespace

class TestOraToPGQueries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void statements_data();
    void statements();
    void oracleText_data();
    void oracleText();
    void selectIntoPackageVariable();
    void selectIntoClauseWithPackageVariable();
    void generatedAliasesRestartPerRoutine();

private:
    QTemporaryDir m_dir;
};

void TestOraToPGQueries::initTestCase() {
    QVERIFY(m_dir.isValid());
    SetProgramFolder(m_dir.path()); // no catalogue file there
}

void TestOraToPGQueries::cleanupTestCase() {
    SetProgramFolder(QString());
}

void TestOraToPGQueries::statements_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");
    const QString t = table("T");
    const QString a = column("A");

    QTest::newRow("FROM DUAL is dropped")
        << selectStmt(querySpecification({column("X")}, {table("DUAL")}) + "") << "SELECT X\n;";
    QTest::newRow("select into from dual")
        << selectStmt(querySpecification(
                          {"<result_column>" + constant("expression", "1") + "</result_column>"},
                          {table("dual")})
                          .replace("</select_list>", "</select_list><into_list>" +
                                                         name("expression", "x") + "</into_list>"))
        << "SELECT 1\nINTO STRICT x\n;";
    QTest::newRow("distinct, where, order by")
        << selectStmt(querySpecification({a}, {t},
                                         "<distinct_clause/>" +
                                             where(comparison("condition", "=", "A", "1")) +
                                             orderBy("A", "DESC")))
        << "SELECT  DISTINCT A\nFROM T\nWHERE \n   A = 1\nORDER BY \n  A DESC\n;";
    QTest::newRow("sort order none is not written")
        << selectStmt(querySpecification({a}, {t}, orderBy("A", "none")))
        << "SELECT A\nFROM T\nORDER BY \n  A\n;";
    QTest::newRow("rownum <= n alone: limit n, no WHERE")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", "<=", "ROWNUM", "10"))))
        << "SELECT A\nFROM T\n  limit 10\n;";
    QTest::newRow("rownum < n: limit n-1")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", "<", "ROWNUM", "10"))))
        << "SELECT A\nFROM T\n  limit 9\n;";
    QTest::newRow("rownum > n: offset n")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", ">", "ROWNUM", "5"))))
        << "SELECT A\nFROM T\n  limit ALL offset 5\n;";
    QTest::newRow("rownum >= n: offset n-1")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", ">=", "ROWNUM", "5"))))
        << "SELECT A\nFROM T\n  limit ALL offset 4\n;";
    QTest::newRow("rownum = 1 alone")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", "=", "ROWNUM", "1"))))
        << "SELECT A\nFROM T\n  limit 1\n;";
    QTest::newRow("rownum = 3 alone: the third row")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", "=", "ROWNUM", "3"))))
        << "SELECT A\nFROM T\n  limit 1 offset 2\n;";
    QTest::newRow("limit after ORDER BY")
        << selectStmt(querySpecification({a}, {t},
                                         where(comparison("condition", "<=", "ROWNUM", "2")) +
                                             orderBy("A", "DESC")))
        << "SELECT A\nFROM T\nORDER BY \n  A DESC\n  limit 2\n;";
    QTest::newRow("rownum = 1 after another condition leaves the WHERE")
        << selectStmt(querySpecification(
               {a}, {t},
               where(logicalAnd("condition", comparison("first_expr", "=", "A", "1"),
                                comparison("second_expr", "=", "ROWNUM", "1"))) +
                   orderBy("A", "none")))
        << "SELECT A\nFROM T\nWHERE \n   A = 1\nORDER BY \n  A\n  limit 1\n;";
    QTest::newRow("rownum <= n after another condition leaves the WHERE")
        << selectStmt(querySpecification(
               {a}, {t},
               where(logicalAnd("condition", comparison("first_expr", "=", "A", "1"),
                                comparison("second_expr", "<=", "ROWNUM", "3")))))
        << "SELECT A\nFROM T\nWHERE \n   A = 1\n  limit 3\n;";
    QTest::newRow("rownum followed by more conditions is no limit")
        << selectStmt(querySpecification(
               {a}, {t},
               where(logicalAnd("condition", comparison("first_expr", "<=", "ROWNUM", "3"),
                                comparison("second_expr", "=", "A", "1")))))
        << "SELECT A\nFROM T\nWHERE \n   ROWNUM <= 3 AND  A = 1\n;";
    QTest::newRow("lock after ORDER BY and limit")
        << selectStmt(querySpecification({a}, {t},
                                         where(comparison("condition", "<=", "ROWNUM", "1")) +
                                             "<for_update_clause/>" + orderBy("A", "ASC")))
        << "SELECT A\nFROM T\nORDER BY \n  A ASC\n  limit 1\n FOR UPDATE NOWAIT\n;";
    QTest::newRow("aliases: quoted with AS, DATA, plain")
        << selectStmt(querySpecification({column("A", alias("\"Total Suma\"", true)),
                                          column("B", alias("data", false)),
                                          column("C", alias("x", false))},
                                         {t}))
        << "SELECT A AS TOTAL_SUMA, B AS DATA, C X\nFROM T\n;";
    QTest::newRow("two unaliased sub-queries get A_PG and B_PG")
        << selectStmt(querySpecification({a}, {subquery(querySpecification({a}, {t})),
                                               subquery(querySpecification({column("B")}, {t}))}))
        << "SELECT A\nFROM (\nSELECT A\nFROM T\n) A_PG, (\nSELECT B\nFROM T\n) B_PG\n;";
    QTest::newRow("aliased sub-query keeps its alias")
        << selectStmt(
               querySpecification({a}, {subquery(querySpecification({a}, {t}), alias("S", false))}))
        << "SELECT A\nFROM (\nSELECT A\nFROM T\n) S\n;";
    QTest::newRow("left outer join with condition")
        << selectStmt(querySpecification(
               {a},
               {"<table_reference type=\"join\"><joined_table type=\"LEFTOUTER\">"
                "<first_table_reference type=\"objectname\"><named_table_reference><table_name>"
                "<full_name>T</full_name></table_name></named_table_reference>"
                "</first_table_reference>"
                "<second_table_reference type=\"objectname\"><named_table_reference><table_name>"
                "<full_name>U</full_name></table_name>" +
                alias("u", false) +
                "</named_table_reference></second_table_reference><join_condition>" +
                comparison("condition", "=", "u.id", "1") +
                "</join_condition></joined_table></table_reference>"}))
        << "SELECT A\nFROM T\nLEFT JOIN U u ON  u.id = 1\n;";
    QTest::newRow("group by, rollup and having")
        << selectStmt(querySpecification(
               {a}, {t},
               "<group_by_clause><grouping_element>" + name("grouping_expression", "A") +
                   "</grouping_element><grouping_element><rollup_list>" + name("expression", "B") +
                   name("expression", "C") +
                   "</rollup_list></grouping_element></group_by_clause>"
                   "<having_clause>" +
                   comparison("condition", ">", "A", "0") + "</having_clause>"))
        << "SELECT A\nFROM T\nGROUP BY \n  A,  ROLLUP(B, C)\nHAVING \n   A > 0\n;";
    QTest::newRow("connect by copied")
        << selectStmt(querySpecification({a}, {t},
                                         "<hierarchial_clause><start_with_clause>" +
                                             comparison("expression", "=", "A", "1") +
                                             "</start_with_clause><connect_by_clause>" +
                                             comparison("expression", "=", "B", "2") +
                                             "</connect_by_clause></hierarchial_clause>"))
        << "SELECT A\nFROM T\n  START WITH  A = 1\n CONNECT BY  B = 2\n;";
    QTest::newRow("MINUS becomes EXCEPT")
        << statement("sstselect",
                     "<select_statement>" +
                         queryExpression(
                             "query_expression",
                             "<binary_query_expression set_operator=\"MINUS\" is_all=\"FALSE\">" +
                                 queryExpression("first_query_expression",
                                                 querySpecification({column("X")}, {t})) +
                                 queryExpression("second_query_expression",
                                                 querySpecification({column("Y")}, {table("U")})) +
                                 "</binary_query_expression>") +
                         "</select_statement>")
        << "SELECT X\nFROM T\nEXCEPT\nSELECT Y\nFROM U\n;";
    QTest::newRow("UNION ALL, parenthesised")
        << statement("sstselect",
                     "<select_statement>" +
                         queryExpression(
                             "query_expression",
                             "<binary_query_expression set_operator=\"UNION\" is_all=\"true\">" +
                                 queryExpression("first_query_expression",
                                                 querySpecification({column("X")}, {t})) +
                                 queryExpression("second_query_expression",
                                                 querySpecification({column("Y")}, {t})) +
                                 "</binary_query_expression>",
                             true) +
                         "</select_statement>")
        << "(\nSELECT X\nFROM T\nUNION ALL \nSELECT Y\nFROM T\n)\n;";
    QTest::newRow("WITH")
        << statement(
               "sstselect",
               "<select_statement><cte_list><cte><expression_name><full_name>Q</full_name>"
               "</expression_name>" +
                   selectStatement(querySpecification({a}, {t})) + "</cte></cte_list>" +
                   queryExpression("query_expression", querySpecification({a}, {table("Q")})) +
                   "</select_statement>")
        << "WITH \nQ AS \nSELECT A\nFROM T\n\nSELECT A\nFROM Q\n;";
    QTest::newRow("sequence query reads pg_statio_all_sequences")
        << selectStmt(
               querySpecification({column("OBJECT_NAME")}, {table("USER_OBJECTS")},
                                  where(comparison("condition", "=", "OBJECT_NAME", "'SEQ_X'"))))
        << "SELECT OBJECT_NAME\nFROM pg_statio_all_sequences\nWHERE \n   upper(relname) = "
           "'SEQ_X' AND upper(schemaname) = upper(current_setting('PKG_GLOBALS.FIRMANAME', "
           "true))\n;";
    QTest::newRow("user_tab_cols reads information_schema")
        << selectStmt(querySpecification({column("COLUMN_NAME")}, {table("USER_TAB_COLS")},
                                         where(comparison("condition", "=", "TABLE_NAME", "'T'"))))
        << "SELECT COLUMN_NAME\nFROM information_schema.Columns\nWHERE \n   upper(Table_Name) = "
           "'T' and upper(TABLE_SCHEMA) = upper(current_setting('PKG_GLOBALS.FIRMANAME', "
           "true))\n;";
    QTest::newRow("insert values")
        << statement("sstinsert",
                     "<insert_statement><target_table><named_table_reference><table_name>"
                     "<full_name>T</full_name></table_name></named_table_reference></target_table>"
                     "<column_list><objectName><full_name>A</full_name></objectName><objectName>"
                     "<full_name>B</full_name></objectName></column_list>"
                     "<insert_values><row_values>" +
                         constant("expression", "1") + constant("expression", "'x'") +
                         "</row_values></insert_values></insert_statement>")
        << "INSERT INTO T\n(\nA, B\n)\nVALUES\n(\n1, 'x'\n)\n;";
    QTest::newRow("insert from a query")
        << statement(
               "sstinsert",
               "<insert_statement><target_table><named_table_reference><table_name>"
               "<full_name>T</full_name></table_name></named_table_reference></target_table>" +
                   queryExpression("insert_query", querySpecification({a}, {table("U")})) +
                   "</insert_statement>")
        << "INSERT INTO T\nSELECT A\nFROM U\n\n;";
    QTest::newRow("update drops the qualifier of SET columns")
        << statement(
               "sstupdate",
               "<update_statement><target_table><named_table_reference><table_name><full_name>T"
               "</full_name></table_name>" +
                   alias("x", false) + "</named_table_reference></target_table>" +
                   element("set_clause", "assignment_t",
                           "<assignment_expr><first_expr expr_type=\"simple_object_name_t\">"
                           "<column_referenced_expr><objectName object_type=\"column\">"
                           "<part_name>A</part_name><full_name>x.A</full_name></objectName>"
                           "</column_referenced_expr></first_expr>" +
                               constant("second_expr", "2") + "</assignment_expr>") +
                   where(comparison("condition", "=", "x.B", "3")) + "</update_statement>")
        << "UPDATE T x\nSET\nA = 2\nWHERE\n x.B = 3\n;";
    QTest::newRow("delete")
        << statement(
               "sstdelete",
               "<delete_statement><target_table><named_table_reference><table_name>"
               "<full_name>T</full_name></table_name></named_table_reference></target_table>" +
                   where(comparison("condition", "=", "A", "1")) + "</delete_statement>")
        << "DELETE FROM T\nWHERE\n A = 1\n;";
    const QString tableD = "<named_table_reference><table_name><full_name>T</full_name>"
                           "</table_name>" +
                           alias("D", false) + "</named_table_reference>";
    const QString tableX = "<named_table_reference><table_name><full_name>S</full_name>"
                           "</table_name>" +
                           alias("X", false) + "</named_table_reference>";
    auto pair = [](const QString& tag, const QString& kind, const QString& container,
                   const QString& first, const QString& second) {
        return element(tag, kind,
                       "<" + container + ">" + name("first_expr", first) +
                           name("second_expr", second) + "</" + container + ">");
    };
    QTest::newRow("merge becomes a loop of UPDATE and INSERT")
        << statement(
               "sstmerge",
               "<merge_statement><target_table>" + tableD + "</target_table><source_table>" +
                   tableX + "</source_table>" +
                   element("search_condition", "simple_comparison_t",
                           "<comparison_expr type=\"=\">" + name("first_expr", "D.ID") +
                               name("second_expr", "X.ID") + "</comparison_expr>") +
                   "<merge_action><merge_update_action>" +
                   pair("assignment_set_clause", "assignment_t", "assignment_expr", "D.V", "X.V") +
                   "</merge_update_action></merge_action><merge_action><merge_insert_action>"
                   "<column_list_reference><objectName><full_name>D.ID</full_name></objectName>"
                   "<objectName><full_name>D.V</full_name></objectName></column_list_reference>"
                   "<row_values>" +
                   name("expression", "X.ID") + name("expression", "X.V") +
                   "</row_values></merge_insert_action></merge_action></merge_statement>")
        << "FOR X IN ( SELECT * FROM S X) LOOP\nUPDATE  T D\n SET V = X.V\nWHERE\n D.ID = X.ID;\n"
           "IF NOT FOUND THEN  \n  INSERT INTO T AS D\n (ID, V) VALUES (X.ID, X.V) ;\n"
           "END IF;  \nEND LOOP;";
}

void TestOraToPGQueries::statements() {
    QFETCH(QString, tree);
    TOracleToPostGre converter;
    walk(converter, tree);
    QTEST(asText(converter.FPGOutput), "expected");
}

void TestOraToPGQueries::oracleText_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");
    QTest::newRow("DUAL stays in Oracle")
        << selectStmt(querySpecification({column("X")}, {table("DUAL")}))
        << "SELECT X\nFROM DUAL\n;";
    QTest::newRow("rownum stays in the Oracle WHERE")
        << selectStmt(querySpecification({column("A")}, {table("T")},
                                         where(comparison("condition", "<=", "ROWNUM", "10"))))
        << "SELECT A\nFROM T\nWHERE \n   ROWNUM <= 10\n;";
    QTest::newRow("MINUS stays")
        << statement("sstselect",
                     "<select_statement>" +
                         queryExpression(
                             "query_expression",
                             "<binary_query_expression set_operator=\"MINUS\">" +
                                 queryExpression("first_query_expression",
                                                 querySpecification({column("X")}, {table("T")})) +
                                 queryExpression("second_query_expression",
                                                 querySpecification({column("Y")}, {table("U")})) +
                                 "</binary_query_expression>") +
                         "</select_statement>")
        << "SELECT X\nFROM T\nMINUS\nSELECT Y\nFROM U\n;";
}

void TestOraToPGQueries::oracleText() {
    QFETCH(QString, tree);
    TOracleToPostGre converter;
    walk(converter, tree);
    QTEST(asText(converter.FOraOutput), "expected");
}

// SELECT ... INTO a package variable selects into a local and stores it right after.
void TestOraToPGQueries::selectIntoPackageVariable() {
    TOracleToPostGre converter;
    addGlobal(converter, "nTop", "NUMBER");
    converter.FPackageName = QStringLiteral("PKG_Q");
    walk(converter, selectStmt(querySpecification({column("A")}, {table("T")})
                                   .replace("</select_list>", "</select_list><into_list>" +
                                                                  name("expression", "nTop") +
                                                                  "</into_list>")));
    const QStringList expected = {"SELECT A\r\nINTO STRICT glb_nTop\r\nFROM T\r\n;",
                                  "perform PKG_Q_SetnTop(glb_nTop);"};
    QCOMPARE(converter.FPGOutput.mid(converter.FPGOutput.size() - 2), expected);
    QVERIFY(converter.FIntoVarGlobale.contains(QStringLiteral("glb_nTop|NUMBER")));
}

// The INTO of an "into_clause" takes the same path: the package variable through a local, the
// routine's own variable as translated.
void TestOraToPGQueries::selectIntoClauseWithPackageVariable() {
    TOracleToPostGre converter;
    addGlobal(converter, "nTop", "NUMBER");
    converter.FPackageName = QStringLiteral("PKG_Q");
    walk(converter,
         selectStmt(querySpecification({column("A"), column("B")}, {table("T")})
                        .replace("</select_list>", "</select_list><into_clause><expression_list>" +
                                                       name("expression", "n") +
                                                       name("expression", "nTop") +
                                                       "</expression_list></into_clause>")));
    const QStringList expected = {"SELECT A, B\r\nINTO STRICT n, glb_nTop\r\nFROM T\r\n;",
                                  "perform PKG_Q_SetnTop(glb_nTop);"};
    QCOMPARE(converter.FPGOutput.mid(converter.FPGOutput.size() - 2), expected);
    QCOMPARE(converter.FOraOutput.last(),
             QStringLiteral("SELECT A, B\r\nINTO n, nTop\r\nFROM T\r\n;"));
}

// Generated sub-query aliases are counted per routine.
void TestOraToPGQueries::generatedAliasesRestartPerRoutine() {
    const QString query = selectStmt(querySpecification(
        {column("A")}, {subquery(querySpecification({column("A")}, {table("T")}))}));
    auto procedure = [&](const QString& routine) {
        return statement("sstplsql_createprocedure",
                         "<procedure_specification_statement><procedure_name><full_name>" +
                             routine + "</full_name></procedure_name><body_statement_list>" +
                             query + query +
                             "</body_statement_list></procedure_specification_statement>");
    };
    TOracleToPostGre converter;
    walk(converter, procedure("P1") + procedure("P2"));
    const QString text = asText(converter.FPGOutput);
    QCOMPARE(text.count(QStringLiteral(") A_PG")), 2);
    QCOMPARE(text.count(QStringLiteral(") B_PG")), 2);
    QCOMPARE(text.count(QStringLiteral(") C_PG")), 0);
}

QTEST_GUILESS_MAIN(TestOraToPGQueries)
#include "tst_oratopgqueries.moc"
