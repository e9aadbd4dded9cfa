// Queries from Oracle source, converted as views and read on PostgreSQL: the rows each gives are
// the rows Oracle returns for it. Outer joins written with (+), and the markers of those no join
// renders. Aggregates with KEEP (DENSE_RANK FIRST|LAST ...), one value per group. TABLE() of a
// collection variable and of a function's result in FROM. Oracle's dictionary views, whose names
// are upper case, read from PostgreSQL's catalogue. COUNT(DISTINCT), LIKE without and with ESCAPE,
// and the order of NULLs. Analytic functions over their windows. OFFSET and FETCH FIRST, the
// ORDER BY of a set operation, CUBE, GROUPING SETS and JOIN ... USING.

#include "ConverterPGTest.h"
#include "ConverterTestServer.h"
#include "ConverterTestSupport.h"

#include <QSqlDatabase>
#include <QTest>

namespace {

// The PostgreSQL lines of the Oracle view kep_qr_v selecting `query`.
QStringList convertedView(const QString& query) {
    // The query becomes the body of one view, kep_qr_v, closed by a semicolon and a newline so the
    // converter gets a whole statement. Each test therefore replaces the same view, and rowsOf
    // drops the old one before creating the new.
    return ConvertOracleSource(QStringLiteral("CREATE OR REPLACE VIEW kep_qr_v AS ") + query +
                               ";\n");
}

// Every row of kep_qr_v as PostgreSQL writes a row ("(1,)" for 1 and NULL), sorted, joined by
// ";"; "none" without rows.
const QString kViewRows =
    QStringLiteral("select coalesce(string_agg(r::text, ';' order by r::text), 'none') "
                   "from kep_qr_v r");

// Five functions, matching the 5 that prepare expects createSource to report, each reading a
// collection through TABLE(). nums(2) yields 2, 4, 6, so total(4) sums 4 + 6 = 10. local_sum keeps
// 3 and 2 of (3, 1, 2) for 5. count_in tests membership through an IN sub-query. empty_count
// counts the rows of an empty collection.
const QString kCollectionPackage = QStringLiteral(R"(
CREATE OR REPLACE PACKAGE kep_coll_pkg IS
  TYPE t_nums IS TABLE OF NUMBER;
  FUNCTION nums(p_n NUMBER) RETURN t_nums;
  FUNCTION total(p_min NUMBER) RETURN NUMBER;
  FUNCTION local_sum RETURN NUMBER;
  FUNCTION count_in(p_items t_nums, p_x NUMBER) RETURN NUMBER;
  FUNCTION empty_count RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kep_coll_pkg IS
  FUNCTION nums(p_n NUMBER) RETURN t_nums IS
  BEGIN
    RETURN t_nums(p_n, p_n * 2, p_n * 3);
  END;
  FUNCTION total(p_min NUMBER) RETURN NUMBER IS
    n NUMBER;
  BEGIN
    SELECT SUM(x.column_value) INTO n FROM TABLE(nums(2)) x WHERE x.column_value >= p_min;
    RETURN n;
  END;
  FUNCTION local_sum RETURN NUMBER IS
    v t_nums := t_nums(3, 1, 2);
    n NUMBER;
  BEGIN
    SELECT SUM(column_value) INTO n FROM TABLE(v) WHERE column_value > 1;
    RETURN n;
  END;
  FUNCTION count_in(p_items t_nums, p_x NUMBER) RETURN NUMBER IS
    n NUMBER;
  BEGIN
    SELECT COUNT(*) INTO n FROM dual WHERE p_x IN (SELECT column_value FROM TABLE(p_items));
    RETURN n;
  END;
  FUNCTION empty_count RETURN NUMBER IS
    v t_nums := t_nums();
    n NUMBER;
  BEGIN
    SELECT COUNT(*) INTO n FROM TABLE(v);
    RETURN n;
  END;
END;
/
)");

// The rows of kep_qr_v in the order it gives them.
const QString kViewRowsInOrder =
    QStringLiteral("select coalesce(string_agg(r::text, ';'), 'none') from kep_qr_v r");

} // namespace

// Most slots pair a _data table with a body that compares rowsOf of the row's Oracle query against
// the expected rows. outerJoinMarkers and keepOverWindowMarked inspect only the converted text.
// tableOfCollections and dictionaryOwnSchema read through the server directly.
class TestOraToPGQueryRowsPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void outerJoins_data();
    void outerJoins();
    void outerJoinMarkers_data();
    void outerJoinMarkers();
    void keepAggregates_data();
    void keepAggregates();
    void keepAggregateInto();
    void tableOfCollections_data();
    void tableOfCollections();
    void dictionaryViews_data();
    void dictionaryViews();
    void dictionaryOwnSchema();
    void predicatesAndAggregates_data();
    void predicatesAndAggregates();
    void nullsOrder_data();
    void nullsOrder();
    void rowLimiting_data();
    void rowLimiting();
    void setOperationOrder();
    void groupingAndJoins_data();
    void groupingAndJoins();
    void analyticFunctions_data();
    void analyticFunctions();
    void keepOverWindowMarked();

private:
    // Builds the package and the tables whose rows the comments above each _data slot list; every
    // expected value depends on that data.
    void prepare() override;
    // Drops what prepare and the tests create, including kep_keep_top, which only
    // keepAggregateInto makes.
    QStringList cleanupStatements() const override;
    // The rows of the view selecting the Oracle `query`, converted and created: sorted, or in
    // the order the view gives them.
    QString rowsOf(const QString& query, bool inOrder = false);
};

void TestOraToPGQueryRowsPG::prepare() {
    // One created routine per function of kCollectionPackage.
    QCOMPARE(m_server.createSource(kCollectionPackage), 5);
    // Each object is dropped before it is created, so a database left with these objects from an
    // earlier run starts from the same rows. The primary key, index, sequence and trigger give the
    // USER_ views something to list. kep_tc_rows holds a two-element array, an empty one and a
    // NULL, so TABLE() with and without (+) give different rows.
    QVERIFY(m_server.run({
        "drop view if exists kep_qr_v",
        "drop table if exists kep_oj_a",
        "drop table if exists kep_oj_b",
        "drop table if exists kep_oj_c",
        "drop table if exists kep_keep_emp",
        "drop table if exists kep_dict_t",
        "drop sequence if exists kep_dict_seq",
        "drop function if exists kep_dict_tf()",
        "drop function if exists kep_dict_tf() cascade",
        "create table kep_dict_t (id integer not null, name varchar(10), "
        "constraint kep_dict_pk primary key (id))",
        "create index kep_dict_i on kep_dict_t (name)",
        "create sequence kep_dict_seq",
        "create function kep_dict_tf() returns trigger language plpgsql as "
        "'begin return new; end'",
        "create trigger kep_dict_trg before insert or update on kep_dict_t for each row "
        "execute function kep_dict_tf()",
        "drop table if exists kep_like_t",
        "drop table if exists kep_tc_rows",
        "create table kep_tc_rows (id integer, items numeric[])",
        "insert into kep_tc_rows values (1, '{4,5}'), (2, '{}'), (3, NULL)",
        "create table kep_like_t (s varchar(10))",
        "insert into kep_like_t values ('a\\b'), ('a\\xb'), ('axb'), ('a_b')",
        "create table kep_keep_emp (dept integer, sal integer, hired date)",
        "insert into kep_keep_emp values (1, 100, '2020-01-01'), (1, 300, '2020-01-01'), "
        "(1, 500, '2021-01-01'), (1, 50, NULL), (2, 70, NULL), (2, 80, NULL), "
        "(3, 10, '2019-01-01'), (3, 20, '2022-05-05'), (3, 30, '2022-05-05')",
        "create table kep_oj_a (id integer, y integer)",
        "insert into kep_oj_a values (1, 10), (2, 20), (3, 30)",
        "create table kep_oj_b (id integer, x integer, k integer)",
        "insert into kep_oj_b values (1, 5, 100), (1, 6, 101), (2, 7, 102)",
        "create table kep_oj_c (k integer, name varchar(10))",
        "insert into kep_oj_c values (100, 'c100'), (102, 'c102')",
    }));
}

QStringList TestOraToPGQueryRowsPG::cleanupStatements() const {
    return {"drop view if exists kep_qr_v",          "drop table if exists kep_oj_a",
            "drop table if exists kep_oj_b",         "drop table if exists kep_oj_c",
            "drop table if exists kep_keep_emp",     "drop function if exists kep_keep_top",
            "drop table if exists kep_dict_t",       "drop sequence if exists kep_dict_seq",
            "drop function if exists kep_dict_tf()", "drop table if exists kep_like_t",
            "drop table if exists kep_tc_rows"};
}

// Converts, drops any earlier kep_qr_v and creates the view, then reads its rows in one string.
// Any failure yields "<not created>", which fails the caller's QCOMPARE, with the SQL printed
// first.
QString TestOraToPGQueryRowsPG::rowsOf(const QString& query, bool inOrder) {
    const QStringList lines = convertedView(query);
    const QString sql = lines.join(QLatin1Char('\n'));
    QSqlDatabase db = m_server.session();
    // The drop comes first because PostgreSQL's CREATE OR REPLACE VIEW cannot change the columns
    // of an existing view, and consecutive rows select different columns. An empty conversion is
    // refused before anything runs.
    if (lines.isEmpty() || !RunSql(db, QStringLiteral("drop view if exists kep_qr_v")) ||
        !RunSql(db, sql)) {
        qWarning("%s", qPrintable(sql));
        return QStringLiteral("<not created>");
    }
    // Sorted rows make the check independent of the order PostgreSQL returns. inOrder is for tests
    // whose ORDER BY is itself under test.
    return SqlValue(db, inOrder ? kViewRowsInOrder : kViewRows);
}

// kep_oj_a (id, y): (1,10) (2,20) (3,30); kep_oj_b (id, x, k): (1,5,100) (1,6,101) (2,7,102);
// kep_oj_c (k, name): (100,c100) (102,c102).
void TestOraToPGQueryRowsPG::outerJoins_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rows without a partner kept")
        << "SELECT a.id, b.x FROM kep_oj_a a, kep_oj_b b WHERE a.id = b.id(+)"
        << "(1,5);(1,6);(2,7);(3,)";
    // The marked filter becomes part of the join. Id 1 keeps only x = 5, and id 2's partner (x =
    // 7) fails it, so id 2 stays with NULL.
    QTest::newRow("a filter with (+) joins only matching rows")
        << "SELECT a.id, b.x FROM kep_oj_a a, kep_oj_b b WHERE a.id = b.id(+) AND b.x(+) = 5"
        << "(1,5);(2,);(3,)";
    // The unmarked filter applies after the join, so NULL partners and x ≠ 5 both go.
    QTest::newRow("a filter without (+) drops the rows without a partner")
        << "SELECT a.id, b.x FROM kep_oj_a a, kep_oj_b b WHERE a.id = b.id(+) AND b.x = 5"
        << "(1,5)";
    // With the marker on the left, a stays the outer table. a.y >= 20 keeps ids 2 and 3: 2 finds x
    // = 7 and 3 finds none.
    QTest::newRow("marker on the left, outer table written first, plain filter")
        << "SELECT a.id, b.x FROM kep_oj_b b, kep_oj_a a WHERE b.id (+) = a.id AND a.y >= 20"
        << "(2,7);(3,)";
    // b's k values 100, 101 and 102 find c100, nothing and c102. Id 3 has no b row, so both later
    // columns are NULL.
    QTest::newRow("chained outer joins")
        << "SELECT a.id, b.x, c.name FROM kep_oj_a a, kep_oj_b b, kep_oj_c c "
           "WHERE a.id = b.id(+) AND b.k = c.k(+)"
        << "(1,5,c100);(1,6,);(2,7,c102);(3,,)";
    // a.id = b.id is an inner join, so id 3 drops out. The marked c.name <> 'c102' is part of the
    // join to c, so k = 102 keeps its b row with no name.
    QTest::newRow("inner join beside an outer join, conditions in parentheses")
        << "SELECT a.id, b.x, c.name FROM kep_oj_c c, kep_oj_a a, kep_oj_b b "
           "WHERE (a.id = b.id) AND (b.k = c.k(+) AND c.name(+) <> 'c102')"
        << "(1,5,c100);(1,6,);(2,7,)";
    // NVL(b.x(+), 0) > 5 is tested against each candidate b row. For id 1, x = 5 fails and x = 6
    // passes. Id 2 passes with x = 7, and id 3 has none.
    QTest::newRow("an expression of the marked column")
        << "SELECT a.id, b.x FROM kep_oj_a a, kep_oj_b b WHERE a.id + 1 = b.id(+) + 1 "
           "AND NVL(b.x(+), 0) > 5"
        << "(1,6);(2,7);(3,)";
    // b is outer-joined to both a and c, so every a–c pair (3 × 2 = 6) stays. b fills in only
    // where both id and k match: (1,100) gives x = 5 and (2,102) gives x = 7.
    QTest::newRow("outer-joined to two tables")
        << "SELECT a.id, c.k, b.x FROM kep_oj_a a, kep_oj_c c, kep_oj_b b "
           "WHERE a.id = b.id(+) AND c.k = b.k(+)"
        << "(1,100,5);(1,102,);(2,100,);(2,102,7);(3,100,);(3,102,)";
    // a.y + 90 gives 100, 110 and 120. Only y = 10 meets c100, and c's columns come first because
    // c is first in the FROM.
    QTest::newRow("* keeps the columns in the order of the FROM")
        << "SELECT * FROM kep_oj_c c, kep_oj_a a WHERE c.k(+) = a.y + 90"
        << "(,,2,20);(,,3,30);(100,c100,1,10)";
    // With x(+) = 7 in the join, s = 1 finds no x = 7 and s = 3 no row at all, so b.id IS NULL
    // holds for them. s = 2 matches x = 7, so id 2 is not returned.
    QTest::newRow("(+) in a sub-query of its own")
        << "SELECT a.id FROM kep_oj_a a WHERE EXISTS (SELECT 1 FROM kep_oj_a s, kep_oj_b b "
           "WHERE s.id = b.id(+) AND b.x(+) = 7 AND s.id = a.id AND b.id IS NULL)"
        << "(1);(3)";
}

void TestOraToPGQueryRowsPG::outerJoins() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(rowsOf(query), expected);
}

// Markers no join renders leave the query as written, with a marker line after it.
void TestOraToPGQueryRowsPG::outerJoinMarkers_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("marker");
    QTest::newRow("under OR") << "SELECT a.id FROM kep_oj_a a, kep_oj_b b "
                                 "WHERE a.id = b.id(+) OR b.x(+) = 5"
                              << "--<OUTER JOIN (+) under OR>";
    QTest::newRow("column without its table")
        << "SELECT a.id FROM kep_oj_a a, kep_oj_b b WHERE a.id = x(+)"
        << "--<OUTER JOIN (+) on a column of no table of the FROM>";
    QTest::newRow("two tables marked in one condition")
        << "SELECT a.id FROM kep_oj_a a, kep_oj_b b, kep_oj_c c WHERE a.id = b.id(+) + c.k(+)"
        << "--<OUTER JOIN (+) on two tables in one condition>";
    QTest::newRow("joined to each other")
        << "SELECT a.id FROM kep_oj_a a, kep_oj_b b WHERE a.id = b.id(+) AND b.x = a.y(+)"
        << "--<OUTER JOIN (+) joining two tables to each other>";
    QTest::newRow("marked beside an unmarked part")
        << "SELECT a.id FROM kep_oj_a a, kep_oj_b b WHERE (a.id = b.id(+) AND a.y = 10)"
        << "--<OUTER JOIN (+) beside an unmarked condition>";
}

void TestOraToPGQueryRowsPG::outerJoinMarkers() {
    QFETCH(QString, query);
    QFETCH(QString, marker);
    // The view is only converted, never created, because the markers left in it would make
    // PostgreSQL refuse it.
    const QStringList lines = convertedView(query);
    const QString text = lines.join(QLatin1Char('\n'));
    QVERIFY2(text.contains(marker), qPrintable(text));
    // The query keeps its markers, which PostgreSQL refuses rather than read an inner join.
    QVERIFY2(text.contains(u"(+)"), qPrintable(text));
}

// kep_keep_emp (dept, sal, hired): dept 1: (100, 2020-01-01) (300, 2020-01-01) (500, 2021-01-01)
// (50, NULL); dept 2: (70, NULL) (80, NULL); dept 3: (10, 2019-01-01) (20, 2022-05-05)
// (30, 2022-05-05). Oracle sorts NULLs last ascending and first descending, and aggregates over
// every row tied on the first (last) key.
void TestOraToPGQueryRowsPG::keepAggregates_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    const QString from = QStringLiteral(" FROM kep_keep_emp GROUP BY dept");
    // Dept 1's earliest date ties 100 and 300, giving 300. Dept 2's keys are all NULL and so all
    // tie, giving 80. Dept 3 has only 10 from 2019.
    QTest::newRow("MAX of the first, ties and all-NULL keys")
        << "SELECT dept, MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY hired)" + from
        << "(1,300);(2,80);(3,10)";
    // Ascending, NULL ranks last, so dept 1 keeps only 50. Dept 3's last date ties 20 and 30, and
    // MIN gives 20.
    QTest::newRow("MIN of the last: NULLs sort last")
        << "SELECT dept, MIN(sal) KEEP (DENSE_RANK LAST ORDER BY hired)" + from
        << "(1,50);(2,70);(3,20)";
    // Descending puts dept 1's NULL first (50). Dept 3's 2022 rows give MAX 30.
    QTest::newRow("DESC sorts NULLs first")
        << "SELECT dept, MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY hired DESC)" + from
        << "(1,50);(2,80);(3,30)";
    // With NULLs first, the last key is the latest date: dept 1 gets 500 and dept 3 gets 20 + 30 =
    // 50. Dept 2, all NULL, sums 70 + 80 = 150.
    QTest::newRow("SUM of the last with NULLS FIRST")
        << "SELECT dept, SUM(sal) KEEP (DENSE_RANK LAST ORDER BY hired NULLS FIRST)" + from
        << "(1,500);(2,150);(3,50)";
    // The second key breaks ties, so one row stays per group. Dept 1 keeps 2021 (500), dept 2
    // keeps the smaller salary 70, and dept 3 keeps 2022 then sal 20.
    QTest::newRow("two keys")
        << "SELECT dept, MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY hired DESC NULLS LAST, sal)" +
               from
        << "(1,500);(2,70);(3,20)";
    // Counts the rows tied on the first key: two 2020 rows in dept 1, both NULL rows in dept 2,
    // one row in dept 3.
    QTest::newRow("COUNT(*) of the first")
        << "SELECT dept, COUNT(*) KEEP (DENSE_RANK FIRST ORDER BY hired)" + from
        << "(1,2);(2,2);(3,1)";
    // Dept 1's latest date has only 500. Dept 2 has 70 and 80. Dept 3's 2022 rows hold 20 and 30.
    QTest::newRow("COUNT(DISTINCT x) of the last")
        << "SELECT dept, COUNT(DISTINCT sal) KEEP (DENSE_RANK LAST ORDER BY hired NULLS FIRST)" +
               from
        << "(1,1);(2,2);(3,2)";
    // The whole table is one group. Its latest date, 2022-05-05, holds 20 and 30, and MAX gives
    // 30.
    QTest::newRow("without GROUP BY: one row")
        << "SELECT MAX(sal) KEEP (DENSE_RANK LAST ORDER BY hired NULLS FIRST) FROM kep_keep_emp"
        << "(30)";
}

void TestOraToPGQueryRowsPG::keepAggregates() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(rowsOf(query), expected);
}

// SELECT ... INTO of a KEEP aggregate reads exactly one row per group.
void TestOraToPGQueryRowsPG::keepAggregateInto() {
    // One routine is expected, the converted kep_keep_top, which cleanupStatements later drops.
    QCOMPARE(m_server.createFromSource(QStringLiteral(R"(
CREATE OR REPLACE FUNCTION kep_keep_top(p_dept NUMBER) RETURN NUMBER IS
  v NUMBER;
BEGIN
  SELECT MAX(sal) KEEP (DENSE_RANK LAST ORDER BY hired) INTO v
    FROM kep_keep_emp WHERE dept = p_dept GROUP BY dept;
  RETURN v;
END;
)")),
             1);
    // As with the other converted functions here, a NULL precedes the Oracle argument and the
    // value comes back in kep_result. Dept 3's last hire date ties 20 and 30, and MAX gives 30.
    QCOMPARE(m_server.value("select kep_result::text from kep_keep_top(NULL, 3)"),
             QStringLiteral("30"));
}

// The elements of a collection are the rows of TABLE(), read as COLUMN_VALUE.
void TestOraToPGQueryRowsPG::tableOfCollections_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // total(4) keeps 4 and 6 of nums(2) = (2, 4, 6), giving 10.
    QTest::newRow("a function's result, aliased")
        << "select kep_result::text from kep_coll_pkg_total(NULL, 4)"
        << "10";
    // local_sum keeps 3 and 2 of (3, 1, 2), those above 1, giving 5.
    QTest::newRow("a local variable, COLUMN_VALUE unqualified")
        << "select kep_result::text from kep_coll_pkg_local_sum(NULL, NULL)"
        << "5";
    // The t_nums parameter is passed as a PostgreSQL array; 7 is among its elements, so COUNT(*)
    // from dual is 1.
    QTest::newRow("a parameter in an IN sub-query: found")
        << "select kep_result::text from kep_coll_pkg_count_in(NULL, array[4, 7], 7)"
        << "1";
    QTest::newRow("a parameter in an IN sub-query: not found")
        << "select kep_result::text from kep_coll_pkg_count_in(NULL, array[4, 7], 5)"
        << "0";
    // TABLE() of t_nums() gives no rows, so the count is 0 rather than NULL.
    QTest::newRow("an empty collection has no rows")
        << "select kep_result::text from kep_coll_pkg_empty_count(NULL, NULL)"
        << "0";
}

void TestOraToPGQueryRowsPG::tableOfCollections() {
    // Gets no values here; each row's sql and expected are left to verifyCall.
    m_server.verifyCall();
}

// kep_dict_t (id integer not null, name varchar(10)) with the primary key kep_dict_pk (id), the
// index kep_dict_i (name) and the trigger kep_dict_trg (before insert or update), and the
// sequence kep_dict_seq, in the schema public, as Oracle's dictionary lists them.
void TestOraToPGQueryRowsPG::dictionaryViews_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    QTest::newRow("USER_TABLES by the upper-case name")
        << "SELECT COUNT(*) FROM user_tables WHERE table_name = 'KEP_DICT_T'"
        << "(1)";
    // The dictionary names are upper case, so the name as PostgreSQL stores it matches nothing.
    QTest::newRow("USER_TABLES: a lower-case name is none")
        << "SELECT COUNT(*) FROM user_tables WHERE table_name = 'kep_dict_t'"
        << "(0)";
    // column_id follows the column order. The NOT NULL on id gives N, integer reads as NUMBER and
    // varchar as VARCHAR2.
    QTest::newRow("USER_TAB_COLUMNS aliased, with Oracle's types and NULLABLE")
        << "SELECT c.column_name, c.column_id, c.nullable, c.data_type FROM user_tab_columns c "
           "WHERE c.table_name = 'KEP_DICT_T'"
        << "(ID,1,N,NUMBER);(NAME,2,Y,VARCHAR2)";
    // data_length is the 10 of varchar(10).
    QTest::newRow("USER_TAB_COLS, two names compared")
        << "SELECT column_name, data_length FROM user_tab_cols WHERE table_name = 'KEP_DICT_T' "
           "AND column_name = 'NAME'"
        << "(NAME,10)";
    QTest::newRow("USER_SEQUENCES") << "SELECT sequence_name, increment_by FROM user_sequences "
                                       "WHERE sequence_name = 'KEP_DICT_SEQ'"
                                    << "(KEP_DICT_SEQ,1)";
    QTest::newRow("USER_OBJECTS") << "SELECT object_type FROM user_objects "
                                     "WHERE object_name IN ('KEP_DICT_T', 'KEP_DICT_SEQ')"
                                  << "(SEQUENCE);(TABLE)";
    // The primary key's index is listed as well, UNIQUE, beside the plain index kep_dict_i.
    QTest::newRow("USER_INDEXES")
        << "SELECT index_name, table_name, uniqueness FROM user_indexes "
           "WHERE table_name = 'KEP_DICT_T'"
        << "(KEP_DICT_I,KEP_DICT_T,NONUNIQUE);(KEP_DICT_PK,KEP_DICT_T,UNIQUE)";
    QTest::newRow("USER_CONSTRAINTS: the primary key")
        << "SELECT constraint_type FROM user_constraints WHERE constraint_name = 'KEP_DICT_PK'"
        << "(P)";
    // The trigger fires on insert and on update, yet yields one row.
    QTest::newRow("USER_TRIGGERS: one row for two events")
        << "SELECT trigger_name, table_name FROM user_triggers "
           "WHERE trigger_name = 'KEP_DICT_TRG'"
        << "(KEP_DICT_TRG,KEP_DICT_T)";
    // The query defines kep_qr_v itself, so the view reads its own entry.
    QTest::newRow("USER_VIEWS lists the view itself")
        << "SELECT view_name FROM user_views WHERE view_name = 'KEP_QR_V'"
        << "(KEP_QR_V)";
    // The schema public is reported upper case, as Oracle spells an owner.
    QTest::newRow("ALL_TABLES: the owner is the schema")
        << "SELECT owner FROM all_tables WHERE table_name = 'KEP_DICT_T'"
        << "(PUBLIC)";
}

void TestOraToPGQueryRowsPG::dictionaryViews() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(rowsOf(query), expected);
}

// The USER_ views read the firm's schema when the session names one.
void TestOraToPGQueryRowsPG::dictionaryOwnSchema() {
    // Creates the view once. The two reads below reuse it under different settings, without
    // converting again.
    QCOMPARE(rowsOf("SELECT COUNT(*) FROM user_tables WHERE table_name = 'KEP_DICT_T'"),
             QStringLiteral("(1)"));
    QSqlDatabase db = m_server.session();
    // set_config with is_local false keeps the value for the rest of the session, not just the
    // transaction. No schema kep_no_such holds KEP_DICT_T, so the count falls to 0.
    QVERIFY(RunSql(db, "select set_config('PKG_GLOBALS.FIRMANAME', 'kep_no_such', false)"));
    QCOMPARE(SqlValue(db, kViewRows), QStringLiteral("(0)"));
    // The mixed-case 'Public' finds the table again, giving 1.
    QVERIFY(RunSql(db, "select set_config('PKG_GLOBALS.FIRMANAME', 'Public', false)"));
    QCOMPARE(SqlValue(db, kViewRows), QStringLiteral("(1)"));
}

// kep_like_t (s): a\b, a\xb, axb, a_b; Oracle's backslash in a pattern is a plain character.
void TestOraToPGQueryRowsPG::predicatesAndAggregates_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    // Slashes replace backslashes in the output, so the row text has none for PostgreSQL's row
    // output to quote and escape.
    const QString slashed = QStringLiteral("SELECT REPLACE(s, '\\', '/') FROM kep_like_t WHERE ");
    // Dept 1 has 2020 twice, 2021 and NULL, giving 2. Dept 2 has only NULLs, giving 0. Dept 3 has
    // 2019 and 2022 twice, giving 2.
    QTest::newRow("COUNT(DISTINCT x) leaves out repeats and NULLs")
        << "SELECT dept, COUNT(DISTINCT hired) FROM kep_keep_emp GROUP BY dept"
        << "(1,2);(2,0);(3,2)";
    // Read as Oracle reads it, 'a\%' means a, a backslash, then anything, which matches a\b and
    // a\xb. PostgreSQL's default escape would instead make it a literal %.
    QTest::newRow("LIKE: a backslash is no escape") << slashed + "s LIKE 'a\\%'"
                                                    << "(a/b);(a/xb)";
    QTest::newRow("NOT LIKE: a backslash is no escape") << slashed + "s NOT LIKE 'a\\%'"
                                                        << "(a_b);(axb)";
    // The pattern is a\_b: a, a backslash, one character, b. Only a\xb has one character between
    // the backslash and b.
    QTest::newRow("LIKE a pattern built by an expression") << slashed + "s LIKE 'a' || '\\' || '_b'"
                                                           << "(a/xb)";
    // '!' makes the underscore literal, so axb, which the plain a_b pattern would match, is left
    // out.
    QTest::newRow("LIKE ... ESCAPE") << slashed + "s LIKE 'a!_b' ESCAPE '!'"
                                     << "(a_b)";
}

void TestOraToPGQueryRowsPG::predicatesAndAggregates() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(rowsOf(query), expected);
}

// The salaries of dept 1 (hired 2020-01-01: 100, 300; 2021-01-01: 500; NULL: 50) in the order
// Oracle gives them: NULLs high unless the ORDER BY says where.
void TestOraToPGQueryRowsPG::nullsOrder_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("expected");
    // Dept 1 in date order: 2020 (100, 300), then 2021 (500), then the NULL (50).
    QTest::newRow("ASC: NULLs last") << "hired, sal"
                                     << "(100);(300);(500);(50)";
    QTest::newRow("DESC: NULLs first") << "hired DESC, sal"
                                       << "(50);(500);(100);(300)";
    QTest::newRow("DESC NULLS LAST") << "hired DESC NULLS LAST, sal"
                                     << "(500);(100);(300);(50)";
    // The NULL comes first. The two 2020 salaries then go descending (300, 100) ahead of 2021's
    // 500.
    QTest::newRow("NULLS FIRST") << "hired NULLS FIRST, sal DESC"
                                 << "(50);(300);(100);(500)";
}

// OFFSET and FETCH FIRST over the salaries of dept 1 (50, 100, 300, 500) and dept 3 (10 hired
// 2019, 20 and 30 hired 2022).
void TestOraToPGQueryRowsPG::rowLimiting_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    const QString dept1 =
        QStringLiteral("SELECT sal FROM kep_keep_emp WHERE dept = 1 ORDER BY sal ");
    // Sorted, the salaries are 50, 100, 300, 500. Skipping one and taking two gives 100 and 300.
    QTest::newRow("OFFSET and FETCH NEXT") << dept1 + "OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY"
                                           << "(100);(300)";
    QTest::newRow("FETCH FIRST ROW ONLY") << dept1 + "FETCH FIRST ROW ONLY"
                                          << "(50)";
    // Skipping three of the four leaves 500.
    QTest::newRow("OFFSET alone") << dept1 + "OFFSET 3 ROWS"
                                  << "(500)";
    // Ordered by date, the second row is a 2022 row tied with the third, so WITH TIES returns all
    // three.
    QTest::newRow("WITH TIES")
        << "SELECT sal FROM kep_keep_emp WHERE dept = 3 ORDER BY hired FETCH FIRST 2 ROWS WITH TIES"
        << "(10);(20);(30)";
}

void TestOraToPGQueryRowsPG::rowLimiting() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(rowsOf(query), expected);
}

// ORDER BY and FETCH after a parenthesised last branch order and bound the whole query.
void TestOraToPGQueryRowsPG::setOperationOrder() {
    // The union holds 1, 2, 3, 100 and 102. Sorted descending over the whole union, the first two
    // are 102 and 100. inOrder is true so their order is checked too.
    QCOMPARE(rowsOf("(SELECT id FROM kep_oj_a) UNION (SELECT k FROM kep_oj_c) ORDER BY 1 DESC "
                    "FETCH FIRST 2 ROWS ONLY",
                    true),
             QStringLiteral("(102);(100)"));
}

void TestOraToPGQueryRowsPG::groupingAndJoins_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    // Depts 2 and 3 hold 2 and 3 rows. CUBE adds a total row of 5 with dept NULL.
    QTest::newRow("CUBE")
        << "SELECT dept, COUNT(*) FROM kep_keep_emp WHERE dept IN (2, 3) GROUP BY CUBE(dept)"
        << "(,5);(2,2);(3,3)";
    // The set (dept) gives dept 3 with 3 rows and hired NULL. The set (hired) gives 2019 with 1
    // and 2022 with 2, each with dept NULL.
    QTest::newRow("GROUPING SETS")
        << "SELECT dept, hired, COUNT(*) FROM kep_keep_emp WHERE dept = 3 "
           "GROUP BY GROUPING SETS ((dept), (hired))"
        << "(,2019-01-01,1);(,2022-05-05,2);(3,,3)";
    // Row 1 yields its two elements. The empty array of row 2 and the NULL of row 3 each keep one
    // row with a NULL element.
    QTest::newRow("TABLE(x)(+) keeps rows with empty and NULL collections")
        << "SELECT r.id, t.column_value FROM kep_tc_rows r, TABLE(r.items)(+) t"
        << "(1,4);(1,5);(2,);(3,)";
    QTest::newRow("TABLE(x) of a column: rows with elements only")
        << "SELECT r.id, t.column_value FROM kep_tc_rows r, TABLE(r.items) t"
        << "(1,4);(1,5)";
    // USING merges id into one column, so the unqualified id is not ambiguous. Id 3 has no b row.
    QTest::newRow("JOIN ... USING") << "SELECT id, x FROM kep_oj_a JOIN kep_oj_b USING (id)"
                                    << "(1,5);(1,6);(2,7)";
}

void TestOraToPGQueryRowsPG::groupingAndJoins() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(rowsOf(query), expected);
}

void TestOraToPGQueryRowsPG::nullsOrder() {
    QFETCH(QString, order);
    QFETCH(QString, expected);
    // The row's ORDER BY is appended, and inOrder keeps the order the view returns.
    QCOMPARE(rowsOf("SELECT sal FROM kep_keep_emp WHERE dept = 1 ORDER BY " + order, true),
             expected);
}

void TestOraToPGQueryRowsPG::analyticFunctions_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    // With no ORDER BY in the window, every dept 3 row gets the whole partition's 10 + 20 + 30 =
    // 60.
    QTest::newRow("SUM over a partition")
        << "SELECT dept, sal, SUM(sal) OVER (PARTITION BY dept) FROM kep_keep_emp WHERE dept = 3"
        << "(3,10,60);(3,20,60);(3,30,60)";
    // 2021's 500 is first. The two 2020 rows follow by salary (100, 300), and the NULL date comes
    // last (50).
    QTest::newRow("ROW_NUMBER with NULLS LAST")
        << "SELECT sal, ROW_NUMBER() OVER (ORDER BY hired DESC NULLS LAST, sal) FROM "
           "kep_keep_emp WHERE dept = 1"
        << "(100,2);(300,3);(50,4);(500,1)";
    // Each sum covers the row and the one before it in salary order: 10, then 10 + 20 = 30, then
    // 20 + 30 = 50.
    QTest::newRow("a frame of rows")
        << "SELECT sal, SUM(sal) OVER (ORDER BY sal ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) "
           "FROM kep_keep_emp WHERE dept = 3"
        << "(10,10);(20,30);(30,50)";
}

void TestOraToPGQueryRowsPG::analyticFunctions() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(rowsOf(query), expected);
}

// KEEP over a window has no rendering: written as in Oracle, which PostgreSQL refuses, and marked.
void TestOraToPGQueryRowsPG::keepOverWindowMarked() {
    // Only converted, never created, since the KEEP clause is left as Oracle writes it.
    const QString text =
        convertedView("SELECT MAX(sal) KEEP (DENSE_RANK LAST ORDER BY hired) OVER (PARTITION BY "
                      "dept) FROM kep_keep_emp")
            .join(QLatin1Char('\n'));
    QVERIFY2(text.contains(u"--<KEEP OVER / IGNORE NULLS>"), qPrintable(text));
    QVERIFY2(text.contains(u"KEEP (DENSE_RANK LAST ORDER BY hired) OVER (PARTITION BY dept)"),
             qPrintable(text));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGQueryRowsPG)
#include "tst_oratopgqueryrows_pg.moc"
