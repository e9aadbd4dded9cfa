// The whole way a user takes: the Oracle source of a package (tests/converter/data/packages/
// pkg_emp.pks and .pkb) goes through the oratopg command, which sends it to the parsing service
// on the local socket "ParserAgent" (the test service, answering with the package's parse trees)
// and records the package's routines before converting it; every function written is created on
// PostgreSQL with the bodies checked, and the functions are called in one session, as the
// suite's programs call them, with the results the Oracle package gives.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "TestParsingService.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestOraToPGEndToEndPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void convertsThroughParsingService();
    void createsEveryFunction();
    void callsInOneSession_data();
    void callsInOneSession();

private:
    void prepare() override;
    // The package source copied into the run's folder with the marker line that tells the test
    // service which parse tree to answer with.
    QString sourceWithAnswer(const QString& source, const QString& tree);
    QProcessEnvironment environment() const;

    QTemporaryDir m_dir;
    TTestParsingService m_service;
    QString m_output;
};

namespace {
const QString kData = QStringLiteral(KEP_CONVERTER_TEST_DATA "/packages/");
} // namespace

QProcessEnvironment TestOraToPGEndToEndPG::environment() const {
    // The socket "ParserAgent" lives in the temporary folder: a folder of this run's own keeps
    // it apart from a service a user may be running.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), m_dir.path());
    environment.insert(QStringLiteral("KEP_ORATOPG_DIR"), m_dir.filePath("exchange"));
    return environment;
}

QString TestOraToPGEndToEndPG::sourceWithAnswer(const QString& source, const QString& tree) {
    QFile in(kData + source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QString target = m_dir.filePath(source);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write("-- answer: " + QFile::encodeName(kData + tree) + "\n" + in.readAll());
    return target;
}

void TestOraToPGEndToEndPG::prepare() {
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start(QString(), environment()));
}

void TestOraToPGEndToEndPG::convertsThroughParsingService() {
    const QString header = sourceWithAnswer("pkg_emp.pks", "pkg_emp_header.xml");
    const QString body = sourceWithAnswer("pkg_emp.pkb", "pkg_emp_body.xml");
    QVERIFY(!header.isEmpty() && !body.isEmpty());
    const QString catalogue = m_dir.filePath("KEP_Functions.json");

    QProcess oratopg;
    oratopg.setProcessEnvironment(environment());
    oratopg.start(QStringLiteral(KEP_ORATOPG),
                  {"--service", "--record", "--package", "PKG_EMP", header, body, "-o",
                   m_dir.filePath("out"), "--save-catalogue", catalogue});
    QVERIFY(oratopg.waitForFinished(60000));
    const QString report = QString::fromUtf8(oratopg.readAllStandardError());
    QVERIFY2(oratopg.exitStatus() == QProcess::NormalExit && oratopg.exitCode() == 0,
             qPrintable(report));
    QVERIFY2(report.contains("PKG_EMP_CompanyLabel, 0 marked unsupported"), qPrintable(report));

    QFile output(m_dir.filePath("out/PKG_EMP.pgsql"));
    QVERIFY(output.open(QIODevice::ReadOnly));
    m_output = QString::fromUtf8(output.readAll());
    // The routines recorded before the conversion are in the saved catalogue.
    QFile saved(catalogue);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\"GETEMPLOYEENAME\""));
}

void TestOraToPGEndToEndPG::createsEveryFunction() {
    QVERIFY(!m_output.isEmpty());
    QVERIFY(m_server.run({"DROP TABLE IF EXISTS kep_emp",
                          "CREATE TABLE kep_emp (empno numeric PRIMARY KEY, ename varchar(30), "
                          "sal numeric(10,2), hiredate date)",
                          "INSERT INTO kep_emp VALUES (1, 'SMITH', 800, '1990-12-17'), "
                          "(2, 'ALLEN', 1600, '1991-02-20'), (3, 'KING', 5000, '1991-11-17')"}));
    // Six accessors of the two package variables and eight routines.
    QCOMPARE(m_server.create(m_output), 14);
}

void TestOraToPGEndToEndPG::callsInOneSession_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // In order: the rows share the session, and with it the package variables.
    QTest::newRow("initial value before any call")
        << "select kep_result::text from pkg_emp_getnlastempno(NULL, NULL)"
        << "0";
    QTest::newRow("name found") << "select kep_result from pkg_emp_getemployeename(NULL, 2)"
                                << "ALLEN";
    QTest::newRow("the look-up is remembered")
        << "select kep_result::text from pkg_emp_getnlastempno(NULL, NULL)"
        << "2";
    QTest::newRow("label from a package variable and a call of the package")
        << "select kep_result from pkg_emp_companylabel(NULL, NULL)"
        << "KEP: ALLEN";
    QTest::newRow("name of a missing employee is NULL")
        << "select kep_result from pkg_emp_getemployeename(NULL, 99)"
        << "<null>";
    QTest::newRow("first hire date")
        << "select kep_result::text from pkg_emp_getfirsthiredate(NULL, NULL)"
        << "1990-12-17 00:00:00";
    QTest::newRow("dates in a text")
        << "select kep_result from pkg_emp_describerange(NULL, '2024-01-01', '2024-12-31')"
        << "Hired between 01.01.2024 and 31.12.2024";
    QTest::newRow("cursor loop sums") << "select kep_result::text from pkg_emp_totalsalary(NULL, "
                                         "1000)"
                                      << "6600.00";
    QTest::newRow("grades") << "select string_agg(g.kep_result, ',' order by e) from "
                               "generate_series(1, 3) e, pkg_emp_salarygrade(NULL, e) g"
                            << "LOW,MID,HIGH";
    QTest::newRow("grade of a missing employee comes from the handler")
        << "select kep_result from pkg_emp_salarygrade(NULL, 99)"
        << "NONE";
    QTest::newRow("raise") << "select pkg_emp_raisesalary(1, 10)::text"
                           << "";
    QTest::newRow("raised salary") << "select sal::text from kep_emp where empno = 1"
                                   << "880.00";
    QTest::newRow("raise remembers the employee")
        << "select kep_result::text from pkg_emp_getnlastempno(NULL, NULL)"
        << "1";
    QTest::newRow("raise of a missing employee") << "select pkg_emp_raisesalary(99, 10)::text"
                                                 << "";
    QTest::newRow("which is remembered as -1")
        << "select kep_result::text from pkg_emp_getnlastempno(NULL, NULL)"
        << "-1";
    QTest::newRow("new employee") << "select kep_result::text from pkg_emp_newemployee(NULL, "
                                     "'WARD', 1250)"
                                  << "4";
    QTest::newRow("new employee's row")
        << "select ename || ' ' || sal || ' ' || hiredate from kep_emp where empno = 4"
        << "WARD 1250.00 2024-03-01";
}

void TestOraToPGEndToEndPG::callsInOneSession() {
    QFETCH(QString, sql);
    // The session the functions were created in.
    QTEST(SqlValue(m_server.setupSession(), sql), "expected");
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGEndToEndPG)
#include "tst_oratopgendtoend_pg.moc"
