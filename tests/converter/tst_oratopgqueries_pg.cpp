// Converted queries run on PostgreSQL: a small package whose functions select into a package
// variable and into a local with row-number limits next to an ORDER BY, created with their
// bodies checked and called; hierarchical queries in converted views over a tree with a cycle;
// row-number bounds of SELECT, UPDATE and DELETE giving Oracle's rows.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "StatementTreeBuilder.h"

#include <QSqlDatabase>
#include <QTest>

namespace {

using namespace ParseTree;

// SELECT <column> INTO <target> FROM kep_q_items WHERE <condition> ORDER BY ID <order>.
QString selectInto(const QString& column, const QString& target, const QString& condition,
                   const QString& order) {
    return "<statement type=\"sstselect\"><select_statement><query_expression>"
           "<query_specification><select_list><result_column>" +
           name("expression", column) + "</result_column></select_list><into_list>" +
           name("expression", target) +
           "</into_list><from_clause><table_reference type=\"objectname\">"
           "<named_table_reference><table_name><full_name>kep_q_items</full_name></table_name>"
           "</named_table_reference></table_reference></from_clause><where_clause>" +
           condition + "</where_clause><order_by_clause><order_by_item sort_order=\"" + order +
           "\">" + name("sort_key", "ID") +
           "</order_by_item></order_by_clause></query_specification></query_expression>"
           "</select_statement></statement>";
}

const QString kHeader = package("PKG_Q", false, declaration("nTop", "NUMBER", "0"));

QString body() {
    // F_TOP: the largest ID into the package variable (ROWNUM <= 1 with ORDER BY ID DESC).
    const QString top =
        function("F_TOP", {}, "NUMBER", QString(),
                 selectInto("ID", "nTop", comparison("condition", "<=", "ROWNUM", "1"), "DESC") +
                     returnValue(constant("expression", "1")));
    // F_NAME: the name of the smallest ID above 3 (ID > 3 AND ROWNUM = 1, ORDER BY ID).
    const QString condition = logicalAnd("condition", comparison("first_expr", ">", "ID", "3"),
                                         comparison("second_expr", "=", "ROWNUM", "1"));
    const QString local = declaration("v", "VARCHAR2(50)");
    const QString second =
        function("F_NAME", {}, "VARCHAR2", local,
                 selectInto("NAME", "v", condition, "ASC") + returnValue(name("expression", "v")));
    // F_DEPTH: the depth of the tree under the root (MAX(LEVEL) of a hierarchical query).
    const QString maxLevel = "<result_column>" +
                             call("expression", "MAX", {name("expression", "LEVEL", "unknown")}) +
                             "</result_column>";
    const QString depthQuery =
        querySpecification({maxLevel}, {table("kep_q_tree")},
                           hierarchy(comparison("expression", "=", "id", "1"),
                                     compare("expression", "=", prior("first_expr", "id"),
                                             name("second_expr", "parent_id"))))
            .replace("</select_list>",
                     "</select_list><into_list>" + name("expression", "n") + "</into_list>");
    const QString number = declaration("n", "NUMBER");
    const QString depth = function("F_DEPTH", {}, "NUMBER", number,
                                   selectStmt(depthQuery) + returnValue(name("expression", "n")));
    return package("PKG_Q", true, top + second + depth);
}

// The PostgreSQL text of the statements `tree`, walked by a converter of its own.
QString converted(const QString& tree) {
    TOracleToPostGre converter;
    if (!WalkTree(converter, script(tree)))
        return {};
    return converter.FPGOutput.join(QLatin1Char('\n'));
}

// The nodes of kep_q_tree as "name:level", in the order a query gives them.
const QString kTreeRows =
    QStringLiteral("select coalesce(string_agg(name || ':' || depth, ',' order by n), 'none') "
                   "from (select name, depth, row_number() over () as n from kep_q_tree_v) q");

// The ids kep_q_rows gives for a converted query, in its order.
QString idsOf(QSqlDatabase db, QString query) {
    query = query.trimmed();
    if (query.endsWith(QLatin1Char(';')))
        query.chop(1);
    return SqlValue(db, "select coalesce(string_agg(id::text, ',' order by n), 'none') from "
                        "(select id, row_number() over () as n from (" +
                            query + ") r) q");
}

QString resetRows() {
    return QStringLiteral("truncate kep_q_rows; insert into kep_q_rows (id, grp) values "
                          "(1, 1), (2, 1), (3, 1), (4, 1), (5, 2), (6, 2)");
}

} // namespace

class TestOraToPGQueriesPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void selectIntoPackageVariable();
    void rowLimitWithOrderBy();
    void hierarchyInFunction();
    void hierarchyInView_data();
    void hierarchyInView();
    void rowNumberSelects_data();
    void rowNumberSelects();
    void rowNumberChanges();

private:
    void prepare() override;
    QStringList cleanupStatements() const override;
};

void TestOraToPGQueriesPG::prepare() {
    QVERIFY(m_server.run(
        {"drop table if exists kep_q_items",
         "create table kep_q_items (id integer, name varchar(20))",
         "insert into kep_q_items values (3, 'three'), (7, 'seven'), (5, 'five'), (9, NULL)",
         "drop view if exists kep_q_tree_v", "drop table if exists kep_q_tree",
         "drop table if exists kep_q_rows",
         // A tree under "root", and the cycle c1 -> c2 -> c1 with c3 under c2.
         "create table kep_q_tree (id integer, parent_id integer, name varchar(10))",
         "insert into kep_q_tree values (1, NULL, 'root'), (3, 1, 'b'), (2, 1, 'a'), "
         "(4, 2, 'a1'), (5, 4, 'a11'), (10, 11, 'c1'), (11, 10, 'c2'), (12, 11, 'c3')",
         "create table kep_q_rows (id integer, grp integer, flag integer default 0)"}));
    // The three accessors of nTop and the three functions.
    QCOMPARE(m_server.createPackage("PKG_Q", kHeader, body()), 6);
}

QStringList TestOraToPGQueriesPG::cleanupStatements() const {
    return {"drop table if exists kep_q_items", "drop view if exists kep_q_tree_v",
            "drop table if exists kep_q_tree", "drop table if exists kep_q_rows"};
}

void TestOraToPGQueriesPG::selectIntoPackageVariable() {
    // The variable before, the function's result, the variable after, in one session.
    const QString read = QStringLiteral("select kep_result::text from pkg_q_getntop(NULL, NULL)");
    QCOMPARE(m_server.values({read, "select kep_result::text from pkg_q_f_top(NULL, NULL)", read}),
             (QStringList{"0", "1", "9"}));
}

void TestOraToPGQueriesPG::rowLimitWithOrderBy() {
    QSqlDatabase db = m_server.session();
    QCOMPARE(SqlValue(db, "select kep_result from pkg_q_f_name(NULL, NULL)"),
             QStringLiteral("five"));
}

// A hierarchical query selecting INTO a local inside a converted function, with LEVEL in an
// aggregate.
void TestOraToPGQueriesPG::hierarchyInFunction() {
    QSqlDatabase db = m_server.session();
    QCOMPARE(SqlValue(db, "select kep_result::text from pkg_q_f_depth(NULL, NULL)"),
             QStringLiteral("4"));
}

// SELECT e.name, LEVEL AS depth FROM kep_q_tree e [WHERE] START WITH ... CONNECT BY ...
// [ORDER BY], converted as a view and read in its order. Oracle returns the rows depth first; a
// cycle, on which Oracle stops with an error, ends the path here.
void TestOraToPGQueriesPG::hierarchyInView_data() {
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("expected");
    auto parentIsPrior = [](const QString& tag) {
        return compare(tag, "=", prior("first_expr", "e.id"), name("second_expr", "e.parent_id"));
    };
    const QString down = parentIsPrior("expression");
    const QString fromRoot = comparison("expression", "=", "e.id", "1");

    QTest::newRow("from the root, depth first")
        << hierarchy(fromRoot, down) << "root:1,a:2,a1:3,a11:4,b:2";
    QTest::newRow("a cycle ends") << hierarchy(comparison("expression", "=", "e.id", "10"), down)
                                  << "c1:1,c2:2,c3:3";
    QTest::newRow("WHERE filters after the hierarchy is built")
        << where(comparison("condition", "<>", "e.name", "'a'")) + hierarchy(fromRoot, down)
        << "root:1,a1:3,a11:4,b:2";
    QTest::newRow("LEVEL in WHERE, ORDER BY")
        << where(comparison("condition", "<=", "LEVEL", "2")) + hierarchy(fromRoot, down) +
               orderBy("e.name", "DESC")
        << "root:1,b:2,a:2";
    QTest::newRow("upwards: PRIOR on the right")
        << hierarchy(comparison("expression", "=", "e.id", "5"),
                     compare("expression", "=", name("first_expr", "e.id"),
                             prior("second_expr", "e.parent_id")))
        << "a11:1,a1:2,a:3,root:4";
    QTest::newRow("LEVEL bounds the depth in CONNECT BY")
        << hierarchy(fromRoot, logicalAnd("expression", parentIsPrior("first_expr"),
                                          comparison("second_expr", "<=", "LEVEL", "2")))
        << "root:1,a:2,b:2";
}

void TestOraToPGQueriesPG::hierarchyInView() {
    QFETCH(QString, more);
    QFETCH(QString, expected);
    const QString view =
        createView("kep_q_tree_v",
                   querySpecification({column("e.name"), column("LEVEL", alias("depth", true))},
                                      {table("kep_q_tree", alias("e", false))}, more));
    const QString sql = converted(view);
    QSqlDatabase db = m_server.session();
    QVERIFY(RunSql(db, QStringLiteral("drop view if exists kep_q_tree_v")));
    QVERIFY2(RunSql(db, sql), qPrintable(sql));
    QCOMPARE(SqlValue(db, kTreeRows), expected);
}

// SELECT id FROM kep_q_rows WHERE <condition> ORDER BY id: the rows Oracle gives, the ROWNUM
// bound anywhere in the AND chain.
void TestOraToPGQueriesPG::rowNumberSelects_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expected");
    const QString inFirstGroup = comparison("first_expr", "=", "grp", "1");
    QTest::newRow("x = 1 AND ROWNUM <= 3")
        << logicalAnd("condition", inFirstGroup, comparison("second_expr", "<=", "ROWNUM", "3"))
        << "1,2,3";
    QTest::newRow("ROWNUM < 3 AND x = 2")
        << logicalAnd("condition", comparison("first_expr", "<", "ROWNUM", "3"),
                      comparison("second_expr", "=", "grp", "2"))
        << "5,6";
    QTest::newRow("ROWNUM = 1 AND x = 2")
        << logicalAnd("condition", comparison("first_expr", "=", "ROWNUM", "1"),
                      comparison("second_expr", "=", "grp", "2"))
        << "5";
    QTest::newRow("2 >= ROWNUM") << compare("condition", ">=", constant("first_expr", "2"),
                                            name("second_expr", "ROWNUM"))
                                 << "1,2";
    QTest::newRow("ROWNUM > 1: no row") << comparison("condition", ">", "ROWNUM", "1") << "none";
    QTest::newRow("ROWNUM = 2: no row") << comparison("condition", "=", "ROWNUM", "2") << "none";
}

void TestOraToPGQueriesPG::rowNumberSelects() {
    QFETCH(QString, condition);
    QFETCH(QString, expected);
    const QString sql = converted(selectStmt(querySpecification(
        {column("id")}, {table("kep_q_rows")}, where(condition) + orderBy("id", "ASC"))));
    QSqlDatabase db = m_server.session();
    QVERIFY(RunSql(db, resetRows()));
    QCOMPARE(idsOf(db, sql), expected);
}

// UPDATE and DELETE with a ROWNUM bound change at most that many of the rows meeting the rest of
// their condition.
void TestOraToPGQueriesPG::rowNumberChanges() {
    QSqlDatabase db = m_server.session();
    QVERIFY(RunSql(db, resetRows()));
    const QString update =
        converted(updateStmt(namedTable("kep_q_rows", alias("r", false)), setClause("flag", "1"),
                             logicalAnd("condition", comparison("first_expr", "=", "r.grp", "1"),
                                        comparison("second_expr", "<=", "ROWNUM", "2"))));
    QVERIFY2(RunSql(db, update), qPrintable(update));
    QCOMPARE(SqlValue(db, "select count(*)::text from kep_q_rows where flag = 1"),
             QStringLiteral("2"));
    QCOMPARE(SqlValue(db, "select count(*)::text from kep_q_rows where flag = 1 and grp = 1"),
             QStringLiteral("2"));

    const QString remove =
        converted(deleteStmt(namedTable("kep_q_rows"),
                             logicalAnd("condition", comparison("first_expr", "=", "ROWNUM", "1"),
                                        comparison("second_expr", "=", "grp", "2"))));
    QVERIFY2(RunSql(db, remove), qPrintable(remove));
    QCOMPARE(SqlValue(db, "select count(*)::text from kep_q_rows"), QStringLiteral("5"));
    QCOMPARE(SqlValue(db, "select count(*)::text from kep_q_rows where grp = 2"),
             QStringLiteral("1"));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGQueriesPG)
#include "tst_oratopgqueries_pg.moc"
