// Routines declared inside routines run on PostgreSQL: a package whose functions call their local
// functions in expressions (one of them recursive, one declared two deep) and their local
// procedures as statements, and a package function calling itself; every function is created
// with its body checked, then called.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "StatementTreeBuilder.h"

#include <QSqlDatabase>
#include <QTest>

namespace {

using namespace ParseTree;

// <routine>(k NUMBER) RETURN NUMBER:
//   IF k <= 1 THEN RETURN 1; END IF; RETURN k * <routine>(k - 1);
QString factorial(const QString& routine = QStringLiteral("F_FACT")) {
    return function(
        routine, {parameter("k", "NUMBER", "IN")}, "NUMBER", QString(),
        ifThen(comparison("condition", "<=", "k", "1"), returnValue(constant("expression", "1"))) +
            returnValue(arithmetic("expression", "*", name("first_expr", "k"),
                                   call("second_expr", routine,
                                        {arithmetic("expression", "-", name("first_expr", "k"),
                                                    constant("second_expr", "1"))}))));
}

QString routines() {
    // F_OUTER(n): P_LOG(n); P_MARK; RETURN F_SQ(n) + F_FACT(n);
    const QString square =
        function("F_SQ", {parameter("x", "NUMBER", "IN")}, "NUMBER", QString(),
                 returnValue(arithmetic("expression", "*", name("first_expr", "x"),
                                        name("second_expr", "x"))));
    const QString log = procedure("P_LOG", {parameter("v", "NUMBER", "IN")}, QString(),
                                  insertStmt("kep_nest_log", "ID", "v"));
    const QString mark =
        procedure("P_MARK", {}, QString(), insertStmt("kep_nest_log", "ID", "100"));
    const QString sum =
        arithmetic("expression", "+", call("first_expr", "F_SQ", expressions({"n"})),
                   call("second_expr", "F_FACT", expressions({"n"})));
    const QString outer = function("F_OUTER", {parameter("n", "NUMBER", "IN")}, "NUMBER",
                                   square + factorial() + log + mark,
                                   callStatement("P_LOG", expressions({"n"})) +
                                       callStatement("P_MARK", {}) + returnValue(sum));
    // F_TWO(n): F_MID(m) declares F_FACT and returns F_FACT(m); F_TWO returns F_MID(n).
    const QString mid = function("F_MID", {parameter("m", "NUMBER", "IN")}, "NUMBER", factorial(),
                                 returnValue(call("expression", "F_FACT", expressions({"m"}))));
    const QString two = function("F_TWO", {parameter("n", "NUMBER", "IN")}, "NUMBER", mid,
                                 returnValue(call("expression", "F_MID", expressions({"n"}))));
    // F_REC: a package function calling itself.
    return package("PKG_NEST", true, outer + two + factorial("F_REC"));
}

} // namespace

class TestOraToPGNestedPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void localFunctions_data();
    void localFunctions();
    void localProcedures();

private:
    void prepare() override;
    QStringList cleanupStatements() const override;
};

void TestOraToPGNestedPG::prepare() {
    TOracleToPostGre converter;
    converter.SetPackageName(QStringLiteral("PKG_NEST"));
    // The package's routines are catalogued as they are met, so that F_REC's call of itself is
    // found; the local routines stay out of the catalogue.
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    converter.SetRecordsRoutines(true);
    QVERIFY(WalkTree(converter, routines()));
    QVERIFY(m_server.run(
        {"drop table if exists kep_nest_log", "create table kep_nest_log (id integer)"}));
    // F_OUTER with F_SQ, F_FACT, P_LOG and P_MARK; F_TWO with F_MID and its F_FACT; F_REC.
    QCOMPARE(m_server.create(converter.FPGOutput), 9);
    QCOMPARE(converter.FFunctii.RecordCount(), 3);
}

QStringList TestOraToPGNestedPG::cleanupStatements() const {
    return {"drop table if exists kep_nest_log"};
}

void TestOraToPGNestedPG::localFunctions_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("square and recursive factorial")
        << "select kep_result::text from pkg_nest_f_outer(NULL, 3)"
        << "15";
    QTest::newRow("declared two deep") << "select kep_result::text from pkg_nest_f_two(NULL, 4)"
                                       << "24";
    QTest::newRow("hoisted function called directly")
        << "select kep_result::text from pkg_nest_f_two_f_mid_f_fact(NULL, 5)"
        << "120";
    QTest::newRow("package function calling itself")
        << "select kep_result::text from pkg_nest_f_rec(NULL, 5)"
        << "120";
}

void TestOraToPGNestedPG::localFunctions() {
    m_server.verifyCall();
}

void TestOraToPGNestedPG::localProcedures() {
    QSqlDatabase db = m_server.session();
    QVERIFY(RunSql(db, QStringLiteral("delete from kep_nest_log")));
    QCOMPARE(SqlValue(db, "select kep_result::text from pkg_nest_f_outer(NULL, 2)"),
             QStringLiteral("6"));
    // P_LOG wrote its argument, P_MARK (no parameters) its constant.
    QCOMPARE(SqlValue(db, "select string_agg(id::text, ',' order by id) from kep_nest_log"),
             QStringLiteral("2,100"));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGNestedPG)
#include "tst_oratopgnested_pg.moc"
