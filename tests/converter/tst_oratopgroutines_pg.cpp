// Converted routines run on PostgreSQL: a small package whose functions and procedures are
// created with the function bodies checked, then called. They cover the calling convention
// (KEP_Result, FakeParam, INOUT parameters), every ELSIF clause, a simple CASE with its selector,
// loops, FORALL, exception handlers with several names, an early RETURN, and a value fetched into
// a package variable that is stored although the function returns right after the fetch.

#include "ConverterTestSupport.h"
#include "KeldTestFiles.h"
#include "OraToPostGre.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

class TestOraToPGRoutinesPG : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void call_data();
    void call();
    void fetchStoresPackageVariable();

private:
    TTestProgramFolder m_folder;
};

void TestOraToPGRoutinesPG::initTestCase() {
    QVERIFY2(TestServerGiven(), kNoTestServer);
    QVERIFY(m_folder.isValid());

    const QString folder = QStringLiteral(KEP_CONVERTER_TEST_DATA) + "/packages/";
    const QString header = ReadTextFile(folder + "pkg_stmt_header.xml");
    const QString body = ReadTextFile(folder + "pkg_stmt_body.xml");
    QVERIFY(!header.isEmpty() && !body.isEmpty());
    TOracleToPostGre converter;
    QVERIFY(ConvertPackage(converter, "PKG_S", header, body));

    QSqlDatabase db = OpenTestDatabase(QStringLiteral("setup"));
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    QVERIFY(RunSql(db, QStringLiteral("SET check_function_bodies = on")));
    // One statement per generated function: 3 accessors and 6 routines.
    QCOMPARE(CreateFunctions(db, converter.FPGOutput), 9);
}

void TestOraToPGRoutinesPG::cleanupTestCase() {
    RemoveTestConnections();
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
    QFETCH(QString, sql);
    QSqlDatabase db = OpenTestDatabase(QStringLiteral("call_") + QTest::currentDataTag());
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    QTEST(SqlValue(db, sql), "expected");
}

void TestOraToPGRoutinesPG::fetchStoresPackageVariable() {
    QSqlDatabase db = OpenTestDatabase(QStringLiteral("fetch"));
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    const QString read = QStringLiteral("select kep_result::text from pkg_s_getncount(NULL, NULL)");
    QCOMPARE(SqlValue(db, read), QStringLiteral("0"));
    QCOMPARE(SqlValue(db, "select kep_result::text from pkg_s_f_fetch(NULL, NULL)"),
             QStringLiteral("1"));
    QCOMPARE(SqlValue(db, read), QStringLiteral("42"));
}

QTEST_GUILESS_MAIN(TestOraToPGRoutinesPG)
#include "tst_oratopgroutines_pg.moc"
