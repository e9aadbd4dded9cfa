// Cursors with parameters run on PostgreSQL: stand-alone functions declaring a cursor with typed
// parameters, one of them defaulted, opened and looped over with and without the defaulted
// argument; the functions are created with their bodies checked, then called.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "StatementTreeBuilder.h"

#include <QTest>

namespace {

using namespace ParseTree;

// CURSOR c(p NUMBER, q VARCHAR2 DEFAULT 'zz') IS
//   SELECT ID FROM kep_cur_items WHERE ID >= p AND NAME <> q ORDER BY ID;
const QString kCursor =
    declareCursor("c", {parameter("p", "NUMBER"), parameter("q", "VARCHAR2(20)", "IN", "'zz'")},
                  orderedSelect("ID", "kep_cur_items",
                                logicalAnd("condition", comparison("first_expr", ">=", "ID", "p"),
                                           comparison("second_expr", "<>", "NAME", "q"))));

QString routines() {
    // The sum of the IDs from pmin on, over a FOR loop that leaves q to its default.
    const QString sum =
        function("KEP_CUR_SUM", {parameter("pmin", "NUMBER", "IN")}, "NUMBER",
                 declaration("total", "NUMBER", "0") + kCursor,
                 cursorFor("r", "c", {"pmin"},
                           assign("total", arithmetic("right", "+", name("first_expr", "total"),
                                                      name("second_expr", "r.ID")))) +
                     returnValue(name("expression", "total")));
    // The first ID from 3 on with q given: 3, which the default would leave out.
    const QString first =
        function("KEP_CUR_FIRST", {}, "NUMBER", declaration("n", "NUMBER") + kCursor,
                 openCursor("c", {"3", "'x'"}) + fetchCursor("c", "n") + closeCursor("c") +
                     returnValue(name("expression", "n")));
    // Every parameter defaulted: OPEN c without arguments.
    const QString defaulted =
        function("KEP_CUR_DEFAULTED", {}, "NUMBER",
                 declaration("n", "NUMBER") +
                     declareCursor("c", {parameter("p", "NUMBER", QString(), "2")},
                                   orderedSelect("ID", "kep_cur_items",
                                                 comparison("condition", ">=", "ID", "p"))),
                 openCursor("c") + fetchCursor("c", "n") + closeCursor("c") +
                     returnValue(name("expression", "n")));
    return script(sum + first + defaulted);
}

} // namespace

class TestOraToPGCursorsPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void call_data();
    void call();

private:
    void prepare() override;
    QStringList cleanupStatements() const override;
};

void TestOraToPGCursorsPG::prepare() {
    TOracleToPostGre converter;
    QVERIFY(WalkTree(converter, routines()));
    QVERIFY(
        m_server.run({"drop table if exists kep_cur_items",
                      "create table kep_cur_items (id integer, name varchar(20))",
                      "insert into kep_cur_items values (1, 'a'), (4, 'd'), (3, 'zz'), (2, 'b')"}));
    QCOMPARE(m_server.create(converter.FPGOutput), 3);
}

QStringList TestOraToPGCursorsPG::cleanupStatements() const {
    return {"drop table if exists kep_cur_items"};
}

void TestOraToPGCursorsPG::call_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("FOR loop, default of the left-out argument applied")
        << "select kep_result::text from kep_cur_sum(NULL, 2)"
        << "6";
    QTest::newRow("OPEN with every argument")
        << "select kep_result::text from kep_cur_first(NULL, NULL)"
        << "3";
    QTest::newRow("OPEN without arguments, all defaulted")
        << "select kep_result::text from kep_cur_defaulted(NULL, NULL)"
        << "2";
}

void TestOraToPGCursorsPG::call() {
    m_server.verifyCall();
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGCursorsPG)
#include "tst_oratopgcursors_pg.moc"
