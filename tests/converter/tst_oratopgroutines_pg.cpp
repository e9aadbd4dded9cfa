// Converted routines run on PostgreSQL: a small package whose functions and procedures are
// created with the function bodies checked, then called. They cover the calling convention
// (KEP_Result, FakeParam, INOUT parameters), every ELSIF clause, a simple CASE with its selector,
// loops, FORALL, exception handlers with several names, an early RETURN, and a value fetched into
// a package variable that is stored although the function returns right after the fetch.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "OraToPostGre.h"

#include <QTest>

class TestOraToPGRoutinesPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void call_data();
    void call();
    void fetchStoresPackageVariable();

private:
    void prepare() override;
};

void TestOraToPGRoutinesPG::prepare() {
    // One statement per generated function: 3 accessors and 6 routines.
    QCOMPARE(m_server.createPackageFromFiles("PKG_S", "packages/pkg_stmt_header.xml",
                                             "packages/pkg_stmt_body.xml"),
             9);
}

void TestOraToPGRoutinesPG::call_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("second ELSIF taken") << "select kep_result::text from pkg_s_f_if(NULL, 5)"
                                        << "3";
    QTest::newRow("simple CASE on its selector")
        << "select kep_result from pkg_s_f_case(NULL, NULL)"
        << "two";
    QTest::newRow("second handler, names joined by OR")
        << "select kep_result::text from pkg_s_f_flow(NULL, NULL)"
        << "7";
    QTest::newRow("procedure returning early") << "select pkg_s_p_in(1)::text"
                                               << "";
    QTest::newRow("procedure with a single OUT parameter")
        << "select b::text from pkg_s_p_out(NULL, NULL)"
        << "5";
}

void TestOraToPGRoutinesPG::call() {
    m_server.verifyCall();
}

void TestOraToPGRoutinesPG::fetchStoresPackageVariable() {
    // The variable before, the function's result, the variable after, in one session.
    const QString read = QStringLiteral("select kep_result::text from pkg_s_getncount(NULL, NULL)");
    QCOMPARE(
        m_server.values({read, "select kep_result::text from pkg_s_f_fetch(NULL, NULL)", read}),
        (QStringList{"0", "1", "42"}));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGRoutinesPG)
#include "tst_oratopgroutines_pg.moc"
