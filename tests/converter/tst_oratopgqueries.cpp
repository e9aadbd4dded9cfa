// Queries and data changes over small hand-written parse trees: one construct or edge case per
// row, walked as a statement, with the PostgreSQL (and for some rows the Oracle) output compared.

#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
#include "StatementTreeBuilder.h"
#include "testfiles.h"

#include <QTest>

namespace {

using namespace ParseTree;

// Joins the converter's output entries with a newline and then turns each CRLF into LF. Entries
// that hold CRLF inside them, as the SELECT ... INTO entries checked further down do, can then be
// compared against expected texts written with "\n" only.
QString asText(const QStringList& lines) {
    QString text = lines.join(QLatin1Char('\n'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

// Data-driven test class. Each *_data slot fills rows, and QTest then runs the slot of the same
// name once per row. The row-number, hierarchy and view slots call statements() directly. This
// works because their data functions declare the same "tree" and "expected" columns that
// statements() fetches.
class TestOraToPGQueries : public QObject {
    Q_OBJECT

private slots:
    void statements_data();
    void statements();
    void rowNumberBounds_data();
    // statements() runs here with the rows of rowNumberBounds_data. Its QFETCH finds "tree" and
    // "expected" only because that data function declares columns with exactly those names.
    void rowNumberBounds() { statements(); }
    void hierarchies_data();
    void hierarchies() { statements(); }
    void views_data();
    void views() { statements(); }
    void oracleText_data();
    void oracleText();
    void selectIntoPackageVariable();
    void selectIntoClauseWithPackageVariable();
    void generatedAliasesRestartPerRoutine();
    void fromEntryOfUnknownType_data();
    void fromEntryOfUnknownType();
};

// Each row pairs a hand-built parse tree with the exact PostgreSQL text expected for it. Spacing,
// blank lines and the closing ";" line are part of the comparison.
void TestOraToPGQueries::statements_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");
    // Shared table and column fragments, reused by most rows so that only the construct under test
    // changes between rows.
    const QString t = table("T");
    const QString a = column("A");

    // With DUAL as the only FROM entry, no FROM line is written at all, and the statement goes
    // straight from the select list to ";".
    QTest::newRow("FROM DUAL is dropped")
        << selectStmt(querySpecification({column("X")}, {table("DUAL")}) + "") << "SELECT X\n;";
    // The INTO list is spliced in by text replacement right after the select list. The PostgreSQL
    // form adds STRICT, which in PL/pgSQL raises an error unless exactly one row comes back.
    QTest::newRow("select into from dual")
        << selectStmt(querySpecification(
                          {"<result_column>" + constant("expression", "1") + "</result_column>"},
                          {table("dual")})
                          .replace("</select_list>", "</select_list><into_list>" +
                                                         name("expression", "x") + "</into_list>"))
        << "SELECT 1\nINTO STRICT x\n;";
    // The doubled space in "SELECT  DISTINCT" is part of the expected output and must stay for the
    // row to pass.
    QTest::newRow("distinct, where, order by")
        << selectStmt(querySpecification({a}, {t},
                                         "<distinct_clause/>" +
                                             where(comparison("condition", "=", "A", "1")) +
                                             orderBy("A", "DESC")))
        << "SELECT  DISTINCT A\nFROM T\nWHERE \n   A = 1\nORDER BY \n  A DESC\n;";
    // A sort order of "none" writes only the expression, with neither ASC nor DESC.
    QTest::newRow("sort order none is not written")
        << selectStmt(querySpecification({a}, {t}, orderBy("A", "none")))
        << "SELECT A\nFROM T\nORDER BY \n  A\n;";
    // When the row-number bound is the whole condition, the WHERE clause disappears. The bound
    // survives only as an indented "limit" line.
    QTest::newRow("rownum <= n alone: limit n, no WHERE")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", "<=", "ROWNUM", "10"))))
        << "SELECT A\nFROM T\n  limit 10\n;";
    // A strict bound loses one row: ROWNUM < 10 lets rows 1 to 9 through, so the output is limit
    // 9.
    QTest::newRow("rownum < n: limit n-1")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", "<", "ROWNUM", "10"))))
        << "SELECT A\nFROM T\n  limit 9\n;";
    // Oracle numbers a row once it passed: a bound skipping the first row lets none through.
    QTest::newRow("rownum > n: no row")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", ">", "ROWNUM", "5"))))
        << "SELECT A\nFROM T\n  limit 0\n;";
    // ROWNUM >= 5 fails for row 1, so no row is ever numbered 5 and the limit is 0, as in the row
    // above.
    QTest::newRow("rownum >= n: no row")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", ">=", "ROWNUM", "5"))))
        << "SELECT A\nFROM T\n  limit 0\n;";
    // Equality with 1 keeps exactly the first row, giving limit 1. Any other number, as in the
    // next row, gives limit 0.
    QTest::newRow("rownum = 1 alone")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", "=", "ROWNUM", "1"))))
        << "SELECT A\nFROM T\n  limit 1\n;";
    // Row 1 fails ROWNUM = 3, so the count never reaches 3 and nothing is returned: limit 0.
    QTest::newRow("rownum = 3 alone: no row")
        << selectStmt(
               querySpecification({a}, {t}, where(comparison("condition", "=", "ROWNUM", "3"))))
        << "SELECT A\nFROM T\n  limit 0\n;";
    // The limit line is written after ORDER BY, the order PostgreSQL's grammar requires.
    QTest::newRow("limit after ORDER BY")
        << selectStmt(querySpecification({a}, {t},
                                         where(comparison("condition", "<=", "ROWNUM", "2")) +
                                             orderBy("A", "DESC")))
        << "SELECT A\nFROM T\nORDER BY \n  A DESC\n  limit 2\n;";
    // The bound is the second operand of the AND. Only that operand is removed, so "A = 1" stays
    // in the WHERE and the bound becomes "limit 1" after the ORDER BY.
    QTest::newRow("rownum = 1 after another condition leaves the WHERE")
        << selectStmt(querySpecification(
               {a}, {t},
               where(logicalAnd("condition", comparison("first_expr", "=", "A", "1"),
                                comparison("second_expr", "=", "ROWNUM", "1"))) +
                   orderBy("A", "none")))
        << "SELECT A\nFROM T\nWHERE \n   A = 1\nORDER BY \n  A\n  limit 1\n;";
    // A non-strict bound after another condition: "A = 1" remains and ROWNUM <= 3 becomes limit 3.
    QTest::newRow("rownum <= n after another condition leaves the WHERE")
        << selectStmt(querySpecification(
               {a}, {t},
               where(logicalAnd("condition", comparison("first_expr", "=", "A", "1"),
                                comparison("second_expr", "<=", "ROWNUM", "3")))))
        << "SELECT A\nFROM T\nWHERE \n   A = 1\n  limit 3\n;";
    // The same as the previous row with the operands swapped. The result is identical, so the
    // bound's position in the AND makes no difference.
    QTest::newRow("rownum before another condition is the limit")
        << selectStmt(querySpecification(
               {a}, {t},
               where(logicalAnd("condition", comparison("first_expr", "<=", "ROWNUM", "3"),
                                comparison("second_expr", "=", "A", "1")))))
        << "SELECT A\nFROM T\nWHERE \n   A = 1\n  limit 3\n;";
    // In the tree the lock clause comes before ORDER BY, yet the expected output writes FOR UPDATE
    // NOWAIT last, after both ORDER BY and limit, and adds NOWAIT.
    QTest::newRow("lock after ORDER BY and limit")
        << selectStmt(querySpecification({a}, {t},
                                         where(comparison("condition", "<=", "ROWNUM", "1")) +
                                             "<for_update_clause/>" + orderBy("A", "ASC")))
        << "SELECT A\nFROM T\nORDER BY \n  A ASC\n  limit 1\n FOR UPDATE NOWAIT\n;";
    // Aliases are upper-cased. The quoted alias loses its quotes, has its space turned into an
    // underscore and keeps AS. DATA is written with AS even though its tree flag is false. The
    // plain alias X is written without AS.
    QTest::newRow("aliases: quoted with AS, DATA, plain")
        << selectStmt(querySpecification({column("A", alias("\"Total Suma\"", true)),
                                          column("B", alias("data", false)),
                                          column("C", alias("x", false))},
                                         {t}))
        << "SELECT A AS TOTAL_SUMA, B AS DATA, C X\nFROM T\n;";
    // Unaliased sub-queries in FROM are given generated names in the order they appear: the first
    // gets A_PG, the second B_PG.
    QTest::newRow("two unaliased sub-queries get A_PG and B_PG")
        << selectStmt(querySpecification({a}, {subquery(querySpecification({a}, {t})),
                                               subquery(querySpecification({column("B")}, {t}))}))
        << "SELECT A\nFROM (\nSELECT A\nFROM T\n) A_PG, (\nSELECT B\nFROM T\n) B_PG\n;";
    // A sub-query that already has an alias keeps it, and no generated name is used.
    QTest::newRow("aliased sub-query keeps its alias")
        << selectStmt(
               querySpecification({a}, {subquery(querySpecification({a}, {t}), alias("S", false))}))
        << "SELECT A\nFROM (\nSELECT A\nFROM T\n) S\n;";
    // The LEFTOUTER join type is written as LEFT JOIN. The alias "u" keeps its case, and the join
    // condition follows ON with the condition's own leading space.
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
    // Plain grouping expressions and a ROLLUP list share one GROUP BY line. The HAVING condition
    // is laid out like a WHERE.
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
    // With no PRIOR in CONNECT BY, no recursive query can be built. START WITH and CONNECT BY are
    // copied as they are, followed by the "--<CONNECT BY>" marker line.
    QTest::newRow("connect by without PRIOR: copied and marked")
        << selectStmt(querySpecification({a}, {t},
                                         "<hierarchial_clause><start_with_clause>" +
                                             comparison("expression", "=", "A", "1") +
                                             "</start_with_clause><connect_by_clause>" +
                                             comparison("expression", "=", "B", "2") +
                                             "</connect_by_clause></hierarchial_clause>"))
        << "SELECT A\nFROM T\n  START WITH  A = 1\n CONNECT BY  B = 2\n--<CONNECT BY>\n;";
    // MINUS with is_all FALSE is written as EXCEPT, each operand query keeping its own FROM.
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
    // The lowercase is_all "true" is still read as ALL, giving UNION ALL. The trailing true
    // argument wraps the whole set expression in parentheses.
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
    // The common table expression is written as its name followed by its query, then a blank line,
    // then the main query reading from Q.
    QTest::newRow("WITH")
        << statement(
               "sstselect",
               "<select_statement><cte_list><cte><expression_name><full_name>Q</full_name>"
               "</expression_name>" +
                   selectStatement(querySpecification({a}, {t})) + "</cte></cte_list>" +
                   queryExpression("query_expression", querySpecification({a}, {table("Q")})) +
                   "</select_statement>")
        << "WITH \nQ AS \nSELECT A\nFROM T\n\nSELECT A\nFROM Q\n;";
    // Oracle's dictionary views are sub-queries over PostgreSQL's catalogue giving their columns
    // as Oracle does, so that the conditions stay as written; the rows they give are checked in
    // tst_oratopgqueryrows_pg.
    const QString ownSchema =
        QStringLiteral("upper(coalesce(nullif(current_setting('PKG_GLOBALS.FIRMANAME', true), ''), "
                       "current_schema()))");
    // USER_OBJECTS is replaced by a sub-query aliased with the view's own name, so the outer WHERE
    // on OBJECT_NAME is left unchanged. The sub-query unions pg_class relations with pg_proc
    // functions and procedures, filtered to the schema that ownSchema yields.
    QTest::newRow("USER_OBJECTS reads pg_class and pg_proc")
        << selectStmt(
               querySpecification({column("OBJECT_NAME")}, {table("USER_OBJECTS")},
                                  where(comparison("condition", "=", "OBJECT_NAME", "'SEQ_X'"))))
        << "SELECT OBJECT_NAME\nFROM (SELECT upper(c.relname) AS object_name, CASE c.relkind WHEN "
           "'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' "
           "WHEN 'S' THEN 'SEQUENCE' WHEN 'i' THEN 'INDEX' ELSE 'TABLE' END AS object_type, "
           "'VALID' AS status FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE "
           "c.relkind IN ('r', 'p', 'v', 'm', 'S', 'i') AND upper(n.nspname) = " +
               ownSchema +
               " UNION ALL SELECT upper(p.proname), CASE p.prokind WHEN 'p' "
               "THEN 'PROCEDURE' ELSE 'FUNCTION' END, 'VALID' FROM pg_proc p JOIN pg_namespace "
               "n ON n.oid = p.pronamespace WHERE p.prokind IN ('f', 'p') AND upper(n.nspname) "
               "= " +
               ownSchema + ") USER_OBJECTS\nWHERE \n   OBJECT_NAME = 'SEQ_X'\n;";
    // USER_TAB_COLS is replaced by a sub-query over information_schema.columns. It maps PostgreSQL
    // data-type names to Oracle ones and upper-cases any type it does not map. Nullability is cut
    // down to its first letter.
    QTest::newRow("user_tab_cols reads information_schema")
        << selectStmt(querySpecification({column("COLUMN_NAME")}, {table("USER_TAB_COLS")},
                                         where(comparison("condition", "=", "TABLE_NAME", "'T'"))))
        << "SELECT COLUMN_NAME\nFROM (SELECT upper(table_name) AS table_name, upper(column_name) "
           "AS column_name, CASE data_type WHEN 'character "
           "varying' THEN 'VARCHAR2' WHEN 'numeric' THEN 'NUMBER' WHEN 'integer' THEN 'NUMBER' "
           "WHEN 'bigint' THEN 'NUMBER' WHEN 'smallint' THEN 'NUMBER' WHEN 'timestamp without "
           "time zone' THEN 'DATE' WHEN 'text' THEN 'CLOB' WHEN 'character' THEN 'CHAR' WHEN "
           "'bytea' THEN 'BLOB' ELSE upper(data_type) END AS data_type, ordinal_position, "
           "character_maximum_length, numeric_precision, numeric_scale, left(is_nullable, 1) AS "
           "nullable, column_default AS data_default FROM information_schema.columns WHERE "
           "upper(table_schema) = " +
               ownSchema + ") USER_TAB_COLS\nWHERE \n   TABLE_NAME = 'T'\n;";
    // An INSERT with a column list and one row of values, each list inside its own parenthesised
    // block of lines.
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
    // An INSERT fed by a query writes the query right after the target table. The query's own line
    // break leaves a blank line before ";".
    QTest::newRow("insert from a query")
        << statement(
               "sstinsert",
               "<insert_statement><target_table><named_table_reference><table_name>"
               "<full_name>T</full_name></table_name></named_table_reference></target_table>" +
                   queryExpression("insert_query", querySpecification({a}, {table("U")})) +
                   "</insert_statement>")
        << "INSERT INTO T\nSELECT A\nFROM U\n\n;";
    // The SET target carries "x.A" as its full name and "A" as its part name, and only the part
    // name is written. The WHERE keeps the qualified "x.B", and the target keeps its alias.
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
    // A DELETE keeps its condition under a WHERE line, with the condition's leading space.
    QTest::newRow("delete")
        << statement(
               "sstdelete",
               "<delete_statement><target_table><named_table_reference><table_name>"
               "<full_name>T</full_name></table_name></named_table_reference></target_table>" +
                   where(comparison("condition", "=", "A", "1")) + "</delete_statement>")
        << "DELETE FROM T\nWHERE\n A = 1\n;";
    // Merge target T with alias D. Its alias qualifies the SET and insert columns in the tree
    // below.
    const QString tableD = "<named_table_reference><table_name><full_name>T</full_name>"
                           "</table_name>" +
                           alias("D", false) + "</named_table_reference>";
    // Merge source S with alias X. The alias becomes the name of the loop variable in the
    // PostgreSQL text.
    const QString tableX = "<named_table_reference><table_name><full_name>S</full_name>"
                           "</table_name>" +
                           alias("X", false) + "</named_table_reference>";
    // The MERGE is expected to become a FOR loop over the source rows. Each row is updated through
    // the search condition, and IF NOT FOUND inserts it instead. The "D." qualifier is dropped
    // from the SET column and the insert column list but kept on the condition. Unlike the other
    // rows, this text ends at END LOOP with no ";" line.
    QTest::newRow("merge becomes a loop of UPDATE and INSERT")
        << statement(
               "sstmerge",
               "<merge_statement><target_table>" + tableD + "</target_table><source_table>" +
                   tableX + "</source_table>" +
                   compare("search_condition", "=", name("first_expr", "D.ID"),
                           name("second_expr", "X.ID")) +
                   "<merge_action><merge_update_action>" +
                   operation("assignment_set_clause", "assignment_t", "assignment_expr", QString(),
                             name("first_expr", "D.V"), name("second_expr", "X.V")) +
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

// A new converter per row keeps state from earlier rows, such as generated alias counters, out of
// the result. The walk must report success before the PostgreSQL output is compared.
void TestOraToPGQueries::statements() {
    QFETCH(QString, tree);
    TOracleToPostGre converter;
    QVERIFY(WalkTree(converter, script(tree)));
    QTEST(asText(converter.FPGOutput), "expected");
}

// Row-number bounds of a query's top-level AND chain become its LIMIT wherever they stand; those
// of an UPDATE or DELETE pick the rows by ctid; any other ROWNUM stays and is marked.
void TestOraToPGQueries::rowNumberBounds_data() {
    // The same two columns as statements_data, because the rows are run by statements().
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");
    const QString t = table("T");
    const QString a = column("A");
    // A shared ROWNUM = 1 operand, reused by the OR, join and DELETE rows below.
    const QString rowNumberIsOne = comparison("second_expr", "=", "ROWNUM", "1");
    // Wraps a condition into SELECT A FROM T WHERE condition, so each row states only its
    // condition.
    auto select = [&](const QString& condition) {
        return selectStmt(querySpecification({a}, {t}, where(condition)));
    };

    // The bound sits in a nested AND. It is lifted out, and the two remaining comparisons are
    // rejoined as "A = 1 AND  B = 2".
    QTest::newRow("bound in the middle of the chain")
        << select(logicalAnd("condition",
                             logicalAnd("first_expr", comparison("first_expr", "=", "A", "1"),
                                        comparison("second_expr", "<=", "ROWNUM", "5")),
                             comparison("second_expr", "=", "B", "2")))
        << "SELECT A\nFROM T\nWHERE \n   A = 1 AND  B = 2\n  limit 5\n;";
    // "10 >= ROWNUM" is read as ROWNUM <= 10, giving limit 10.
    QTest::newRow("number on the left")
        << select(compare("condition", ">=", constant("first_expr", "10"),
                          name("second_expr", "ROWNUM")))
        << "SELECT A\nFROM T\n  limit 10\n;";
    // Lower-case "rownum" is still recognised. The bounds give 5 and 3 - 1 = 2, and the smaller
    // one, limit 2, is kept.
    QTest::newRow("two bounds: the smaller")
        << select(logicalAnd("condition", comparison("first_expr", "<=", "ROWNUM", "5"),
                             comparison("second_expr", "<", "rownum", "3")))
        << "SELECT A\nFROM T\n  limit 2\n;";
    // Every row number is above 0, so the bound keeps nothing back. Neither WHERE nor limit is
    // written.
    QTest::newRow("rownum > 0 lets every row through")
        << select(comparison("condition", ">", "ROWNUM", "0")) << "SELECT A\nFROM T\n;";
    // Rows 1 to 3 pass and row 4 fails. Later rows therefore keep the number 4 and fail too, so
    // the result is limit 3.
    QTest::newRow("rownum <> 4: the first three")
        << select(comparison("condition", "<>", "ROWNUM", "4")) << "SELECT A\nFROM T\n  limit 3\n;";
    // A bound inside OR cannot become a limit. The condition is written in full, followed by the
    // "--<ROWNUM>" marker line.
    QTest::newRow("inside OR: kept and marked")
        << select(logicalOr("condition", comparison("first_expr", "=", "A", "1"), rowNumberIsOne))
        << "SELECT A\nFROM T\nWHERE \n   A = 1 OR  ROWNUM = 1\n--<ROWNUM>\n;";
    // A bound inside parentheses is not taken from the top-level AND chain, so it stays in the
    // WHERE and is marked.
    QTest::newRow("inside parentheses: kept and marked")
        << select(logicalAnd(
               "condition", comparison("first_expr", "=", "A", "1"),
               parenthesis("second_expr", comparison("first_expr", "<=", "ROWNUM", "2"))))
        << "SELECT A\nFROM T\nWHERE \n   A = 1 AND (   ROWNUM <= 2) \n--<ROWNUM>\n;";
    // The bound must be a number literal. With the variable n, the comparison stays and is marked.
    QTest::newRow("bound by a variable: kept and marked")
        << select(
               compare("condition", "<=", name("first_expr", "ROWNUM"), name("second_expr", "n")))
        << "SELECT A\nFROM T\nWHERE \n   ROWNUM <= n\n--<ROWNUM>\n;";
    // The sub-query's own bound becomes its own limit, inside its parentheses. The outer query
    // gets none.
    QTest::newRow("sub-query with its own bound")
        << selectStmt(querySpecification(
               {a}, {subquery(querySpecification(
                                  {a}, {t}, where(comparison("condition", "<=", "ROWNUM", "2"))),
                              alias("S", false))}))
        << "SELECT A\nFROM (\nSELECT A\nFROM T\n  limit 2\n) S\n;";
    // Only WHERE bounds become a limit. A ROWNUM inside the join's ON condition is kept there and
    // marked.
    QTest::newRow("in a join condition: kept and marked")
        << selectStmt(querySpecification(
               {a},
               {"<table_reference type=\"join\"><joined_table type=\"LEFTOUTER\">"
                "<first_table_reference type=\"objectname\">" +
                namedTable("T") +
                "</first_table_reference>"
                "<second_table_reference type=\"objectname\">" +
                namedTable("U", alias("u", false)) + "</second_table_reference><join_condition>" +
                logicalAnd("condition", comparison("first_expr", "=", "u.id", "1"),
                           rowNumberIsOne) +
                "</join_condition></joined_table></table_reference>"}))
        << "SELECT A\nFROM T\nLEFT JOIN U u ON  u.id = 1 AND  ROWNUM = 1\n--<ROWNUM>\n;";
    // Oracle numbers the rows before it groups them or computes set functions over them.
    QTest::newRow("with GROUP BY: kept and marked")
        << selectStmt(querySpecification({a}, {t},
                                         where(comparison("condition", "<=", "ROWNUM", "3")) +
                                             "<group_by_clause><grouping_element>" +
                                             name("grouping_expression", "A") +
                                             "</grouping_element></group_by_clause>"))
        << "SELECT A\nFROM T\nWHERE \n   ROWNUM <= 3\nGROUP BY \n  A\n--<ROWNUM>\n;";
    // With an aggregate in the select list, the bound is likewise kept in the WHERE and marked, as
    // with GROUP BY.
    QTest::newRow("with COUNT: kept and marked")
        << selectStmt(querySpecification({"<result_column>" +
                                          call("expression", "COUNT", {name("expression", "A")}) +
                                          "</result_column>"},
                                         {t}, where(comparison("condition", "<=", "ROWNUM", "3"))))
        << "SELECT COUNT(A)\nFROM T\nWHERE \n   ROWNUM <= 3\n--<ROWNUM>\n;";
    // The UPDATE is limited through a sub-query on ctid. That sub-query repeats the table and
    // alias, keeps the remaining condition "x.B = 3" and adds limit 2. The outer WHERE then holds
    // only the ctid test.
    QTest::newRow("update picks the bounded rows by ctid")
        << updateStmt(namedTable("T", alias("x", false)), setClause("A", "2"),
                      logicalAnd("condition", comparison("first_expr", "=", "x.B", "3"),
                                 comparison("second_expr", "<=", "ROWNUM", "2")))
        << "UPDATE T x\nSET\nA = 2\nWHERE\nctid IN (SELECT ctid FROM T x WHERE  x.B = 3 limit "
           "2)\n;";
    // With ROWNUM = 1 as the only condition, the ctid sub-query has no WHERE of its own, just
    // limit 1.
    QTest::newRow("delete of the first row")
        << deleteStmt(namedTable("T"), comparison("condition", "=", "ROWNUM", "1"))
        << "DELETE FROM T\nWHERE\nctid IN (SELECT ctid FROM T limit 1)\n;";
    // In a DELETE, a bound inside OR is not turned into a ctid sub-query either. It is kept and
    // marked.
    QTest::newRow("delete with ROWNUM inside OR: kept and marked")
        << deleteStmt(
               namedTable("T"),
               logicalOr("condition", comparison("first_expr", "=", "A", "1"), rowNumberIsOne))
        << "DELETE FROM T\nWHERE\n A = 1 OR  ROWNUM = 1\n--<ROWNUM>\n;";
}

// START WITH / CONNECT BY over one table becomes a recursive query read in place of the table;
// the shapes it does not cover keep the Oracle clauses and are marked.
void TestOraToPGQueries::hierarchies_data() {
    // The same two columns again, so that statements() can run these rows.
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");
    // The CONNECT BY condition "PRIOR A = B", shared by the rows that are expected to stay marked.
    const QString priorAIsB =
        compare("expression", "=", prior("first_expr", "A"), name("second_expr", "B"));
    // The common end of every recursive query. It orders rows depth first into kep_order over
    // kep_prior_1, and flags rows that revisit a value of kep_prior_1 as kep_cycle; the final
    // SELECT drops those flagged rows.
    const QString recursiveTail =
        ") SEARCH DEPTH FIRST BY kep_prior_1 SET kep_order CYCLE kep_prior_1 SET kep_cycle USING "
        "kep_path\n";

    // The start rows come from the START WITH condition, each with level 1 and the PRIOR column
    // stored as kep_prior_1. The recursive part joins children whose parent_id equals that stored
    // value. LEVEL becomes kep_level in both the select list and the WHERE. The result is aliased
    // "e", so "e.name" still resolves.
    QTest::newRow("aliased table, LEVEL in the select list and WHERE, ORDER BY")
        << selectStmt(querySpecification(
               {column("e.name"), column("LEVEL")}, {table("T", alias("e", false))},
               where(comparison("condition", ">", "LEVEL", "1")) +
                   hierarchy(comparison("expression", "=", "e.id", "1"),
                             compare("expression", "=", prior("first_expr", "e.id"),
                                     name("second_expr", "e.parent_id"))) +
                   orderBy("e.name", "ASC")))
        << "SELECT e.name, kep_level AS LEVEL\n"
           "FROM (WITH RECURSIVE kep_hierarchy AS (\n"
           "SELECT e AS kep_row, 1 AS kep_level, e.id AS kep_prior_1\n"
           "FROM T e\n"
           "WHERE  e.id = 1\n"
           "UNION ALL\n"
           "SELECT e, kep_hierarchy.kep_level + 1, e.id\n"
           "FROM kep_hierarchy JOIN T e ON  kep_hierarchy.kep_prior_1 = e.parent_id\n" +
               recursiveTail +
               "SELECT (kep_row).*, kep_level FROM kep_hierarchy WHERE NOT kep_cycle ORDER BY "
               "kep_order) e\n"
               "WHERE \n   kep_level > 1\nORDER BY \n  e.name ASC\n;";
    // With no START WITH, the anchor part has no WHERE, so every row of T starts a path. "LEVEL <=
    // 3" in CONNECT BY is tested against the child's level as (kep_level + 1). LEVEL is not
    // selected, so the final SELECT leaves out kep_level.
    QTest::newRow("no START WITH, LEVEL in CONNECT BY, table without alias")
        << selectStmt(querySpecification(
               {column("id")}, {table("T")},
               hierarchy(QString(), logicalAnd("expression",
                                               compare("first_expr", "=", prior("first_expr", "id"),
                                                       name("second_expr", "parent_id")),
                                               comparison("second_expr", "<=", "LEVEL", "3")))))
        << "SELECT id\n"
           "FROM (WITH RECURSIVE kep_hierarchy AS (\n"
           "SELECT T AS kep_row, 1 AS kep_level, id AS kep_prior_1\n"
           "FROM T\n"
           "UNION ALL\n"
           "SELECT T, kep_hierarchy.kep_level + 1, id\n"
           "FROM kep_hierarchy JOIN T ON  kep_hierarchy.kep_prior_1 = parent_id AND  "
           "(kep_hierarchy.kep_level + 1) <= 3\n" +
               recursiveTail +
               "SELECT (kep_row).* FROM kep_hierarchy WHERE NOT kep_cycle ORDER BY kep_order) T\n;";
    // With two tables in FROM, no recursive query is built. The Oracle clauses are copied and
    // marked.
    QTest::newRow("two tables: marked")
        << selectStmt(
               querySpecification({column("A")}, {table("T"), table("U")},
                                  hierarchy(comparison("expression", "=", "A", "1"), priorAIsB)))
        << "SELECT A\nFROM T, U\n  START WITH  A = 1\n CONNECT BY  prior A = B\n--<CONNECT BY>\n;";
    // With CONNECT_BY_ROOT in the select list, the clauses are copied and marked.
    QTest::newRow("CONNECT_BY_ROOT: marked")
        << selectStmt(querySpecification({column("CONNECT_BY_ROOT A")}, {table("T")},
                                         hierarchy(QString(), priorAIsB)))
        << "SELECT CONNECT_BY_ROOT A\nFROM T\n   CONNECT BY  prior A = B\n--<CONNECT BY>\n;";
    // A PRIOR in the select list, outside CONNECT BY, also leaves the clauses copied and marked.
    QTest::newRow("PRIOR outside CONNECT BY: marked")
        << selectStmt(querySpecification(
               {"<result_column>" + prior("expression", "A") + "</result_column>"}, {table("T")},
               hierarchy(QString(), priorAIsB)))
        << "SELECT prior A\nFROM T\n   CONNECT BY  prior A = B\n--<CONNECT BY>\n;";
}

// Rows for CREATE VIEW, run through statements() on the PostgreSQL output.
void TestOraToPGQueries::views_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");
    QTest::newRow("view with its query")
        << createView("V_T", querySpecification({column("A")}, {table("T")}))
        << "CREATE OR REPLACE VIEW V_T AS \nSELECT A\nFROM T\n;";
    // A view without a query writes only its header. There is no query text and no ";" line.
    QTest::newRow("view without a query")
        << statement("sstcreateview", "<create_view_statement><view_name><full_name>V_T"
                                      "</full_name></view_name></create_view_statement>")
        << "CREATE OR REPLACE VIEW V_T AS ";
}

// Rows compared against the Oracle output, which keeps the constructs that the PostgreSQL output
// rewrites: DUAL, ROWNUM, CONNECT BY and MINUS.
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
    // The ROWNUM bound stays in the Oracle UPDATE's WHERE, with no ctid sub-query.
    QTest::newRow("the bound stays in the Oracle UPDATE")
        << updateStmt(namedTable("T"), setClause("A", "2"),
                      logicalAnd("condition", comparison("first_expr", "=", "B", "3"),
                                 comparison("second_expr", "<=", "ROWNUM", "2")))
        << "UPDATE T\nSET\nA = 2\nWHERE\n B = 3 AND  ROWNUM <= 2\n;";
    QTest::newRow("the hierarchy stays in Oracle")
        << selectStmt(
               querySpecification({column("LEVEL")}, {table("T")},
                                  hierarchy(comparison("expression", "=", "A", "1"),
                                            compare("expression", "=", prior("first_expr", "A"),
                                                    name("second_expr", "B")))))
        << "SELECT LEVEL\nFROM T\n  START WITH  A = 1\n CONNECT BY  prior A = B\n;";
    QTest::newRow("view") << createView("V_T", querySpecification({column("A")}, {table("T")}))
                          << "CREATE OR REPLACE VIEW V_T AS \nSELECT A\nFROM T\n;";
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

// Same walk as statements(), but the comparison is made against the Oracle output.
void TestOraToPGQueries::oracleText() {
    QFETCH(QString, tree);
    TOracleToPostGre converter;
    QVERIFY(WalkTree(converter, script(tree)));
    QTEST(asText(converter.FOraOutput), "expected");
}

// SELECT ... INTO a package variable selects into a local and stores it right after.
void TestOraToPGQueries::selectIntoPackageVariable() {
    // The package variable nTop is registered with its type. The package name set here forms the
    // name of the setter called after the SELECT.
    TTestWalk walk;
    walk.addPackageVariable("nTop", "NUMBER");
    walk.state().setPackageName(QStringLiteral("PKG_Q"));
    QVERIFY(walk.run(script(selectStmt(
        querySpecification({column("A")}, {table("T")})
            .replace("</select_list>",
                     "</select_list><into_list>" + name("expression", "nTop") + "</into_list>")))));
    // nTop is selected into the local glb_nTop, and then PKG_Q_SetnTop stores it. Each statement
    // is one output entry with CRLF inside it.
    const QStringList expected = {"SELECT A\r\nINTO STRICT glb_nTop\r\nFROM T\r\n;",
                                  "perform PKG_Q_SetnTop(glb_nTop);"};
    // Only the last two entries are compared, because earlier entries may exist ahead of the
    // statement.
    QCOMPARE(walk.pg.mid(walk.pg.size() - 2), expected);
    // The local is declared by the routine, with the variable's type.
    QVERIFY(walk.state().intoLocals().contains(QStringLiteral("glb_nTop|NUMBER")));
}

// The INTO of an "into_clause" takes the same path: the package variable through a local, the
// routine's own variable as translated.
void TestOraToPGQueries::selectIntoClauseWithPackageVariable() {
    // The same case through the converter's own functions, with an into_clause holding an
    // expression_list instead of an into_list.
    TOracleToPostGre converter;
    AddPackageVariable(converter, "nTop", "NUMBER");
    converter.SetPackageName(QStringLiteral("PKG_Q"));
    QVERIFY(WalkTree(
        converter,
        script(selectStmt(querySpecification({column("A"), column("B")}, {table("T")})
                              .replace("</select_list>",
                                       "</select_list><into_clause><expression_list>" +
                                           name("expression", "n") + name("expression", "nTop") +
                                           "</expression_list></into_clause>")))));
    // Only nTop goes through a local. The routine's own variable n is written as it stands.
    const QStringList expected = {"SELECT A, B\r\nINTO STRICT n, glb_nTop\r\nFROM T\r\n;",
                                  "perform PKG_Q_SetnTop(glb_nTop);"};
    QCOMPARE(converter.FPGOutput.mid(converter.FPGOutput.size() - 2), expected);
    // The Oracle output keeps the package variable's plain name in the INTO.
    QCOMPARE(converter.FOraOutput.last(),
             QStringLiteral("SELECT A, B\r\nINTO n, nTop\r\nFROM T\r\n;"));
}

// Generated sub-query aliases are counted per routine.
void TestOraToPGQueries::generatedAliasesRestartPerRoutine() {
    // A query with one unaliased sub-query, so each copy needs one generated alias.
    const QString query = selectStmt(querySpecification(
        {column("A")}, {subquery(querySpecification({column("A")}, {table("T")}))}));
    TOracleToPostGre converter;
    // Each of the two procedures runs the query twice, so each should produce A_PG and then B_PG.
    QVERIFY(WalkTree(converter, script(procedure("P1", {}, QString(), query + query) +
                                       procedure("P2", {}, QString(), query + query))));
    const QString text = asText(converter.FPGOutput);
    // A_PG and B_PG appearing twice each, with no C_PG, shows that the counter starts again in P2.
    // Had it carried on, P2 would have produced C_PG and D_PG.
    QCOMPARE(text.count(QStringLiteral(") A_PG")), 2);
    QCOMPARE(text.count(QStringLiteral(") B_PG")), 2);
    QCOMPARE(text.count(QStringLiteral(") C_PG")), 0);
}

// A FROM entry is a table, a sub-query or a join; any other entry fails the walk with its type
// named, also where it stands inside a join, instead of being taken for a join.
void TestOraToPGQueries::fromEntryOfUnknownType_data() {
    // Each row gives a FROM entry and a fragment that the thrown message must contain.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    const QString u = namedTable("U");

    // The type is matched with its case: "Lateral" is reported as unknown, while "lateral" in the
    // next row is recognised.
    QTest::newRow("unknown type") << "<table_reference type=\"Lateral\">" + u + "</table_reference>"
                                  << "(table_reference) of unknown type \"Lateral\"";
    // A lateral entry with no sub-query inside it fails with its own message.
    QTest::newRow("lateral without its query")
        << "<table_reference type=\"lateral\">" + u + "</table_reference>"
        << "LATERAL entry without its query";
    // A missing type and an empty type give the same message.
    QTest::newRow("no type") << "<table_reference>" + u + "</table_reference>"
                             << "(table_reference) without a type";
    QTest::newRow("empty type") << "<table_reference type=\"\">" + u + "</table_reference>"
                                << "(table_reference) without a type";
    // Inside a join, the failing child is named by its own element, second_table_reference, and
    // its type "Objectname" is quoted.
    QTest::newRow("unknown type inside a join")
        << "<table_reference type=\"join\"><joined_table type=\"INNER\">"
           "<first_table_reference type=\"objectname\">" +
               u + "</first_table_reference><second_table_reference type=\"Objectname\">" + u +
               "</second_table_reference></joined_table></table_reference>"
        << "(second_table_reference) of unknown type \"Objectname\"";
    // A self-closed join with no joined_table inside it fails instead of being walked as a join.
    QTest::newRow("join without its tables") << "<table_reference type=\"join\"/>"
                                             << "join (joined_table) without its two tables";
}

// The walk is expected to throw EOraToPGError. WalkTree's return value is therefore ignored, and
// the check relies only on the captured message.
void TestOraToPGQueries::fromEntryOfUnknownType() {
    QFETCH(QString, entry);
    QFETCH(QString, message);
    TOracleToPostGre converter;
    // An empty optional means the lambda returned without throwing EOraToPGError of the requested
    // type.
    const std::optional<QString> thrown = testfiles::thrownMessage<EOraToPGError>([&] {
        WalkTree(converter, script(selectStmt(querySpecification({column("A")}, {entry}))));
    });
    QVERIFY2(thrown, "the walk did not fail");
    // contains allows the message to carry more text than the fragment. On failure, the full
    // message is printed.
    QVERIFY2(thrown->contains(message), qPrintable(*thrown));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGQueries)
#include "tst_oratopgqueries.moc"
