// The accessors generated for package variables, run on PostgreSQL: a variable never set in the
// session reads its declared initial value, a value set reads back with its type, NULL and a
// value whose setting was rolled back read as NULL, and sessions do not see each other's values.

#include "KeldProgramFolder.h"
#include "KeldTestDatabase.h"
#include "KeldTestFiles.h"
#include "OraToPostGre.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text of the getter's result; "<null>" for NULL, "<error>" when the call fails.
QString get(QSqlDatabase db, const QString& getter) {
    QSqlQuery query(db);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.exec(QStringLiteral("select kep_result::text from %1(NULL, NULL)").arg(getter)) ||
        !query.next()) {
        qWarning("%s failed: %s", qPrintable(getter), qPrintable(query.lastError().text()));
        return QStringLiteral("<error>");
    }
    return query.isNull(0) ? QStringLiteral("<null>") : query.value(0).toString();
}

} // namespace

class TestOraToPGAccessorsPG : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void neverSetReadsInitialValue_data();
    void neverSetReadsInitialValue();
    void setValueReadsBack_data();
    void setValueReadsBack();
    void rolledBackValueReadsNull();
    void sessionsAreSeparate();

private:
    QTemporaryDir m_dir;
};

void TestOraToPGAccessorsPG::initTestCase() {
    if (qEnvironmentVariableIsEmpty("KEP_TEST_PGHOST"))
        QFAIL("KEP_TEST_PGHOST is not set: run the test through the fixture \"postgres\" (ctest)");
    QVERIFY(m_dir.isValid());
    SetProgramFolder(m_dir.path());

    TOracleToPostGre converter;
    const QString tree =
        ReadTextFile(QStringLiteral(KEP_CONVERTER_TEST_DATA) + "/packages/pkg_vars.xml");
    QVERIFY(!tree.isEmpty());
    converter.ParseService = [&](const QStringList& sql, bool, QStringList& answer, QString&) {
        answer = sql.first() == u"header" ? tree.split('\n') : QStringList{"<sqlscript/>"};
        return true;
    };
    QVERIFY(converter.OraPackageToPGFunctions("PKG_VARS", "MARTOR", {"header"}, {"body"}));

    QSqlDatabase db = OpenTestDatabase(QStringLiteral("setup"));
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    // One statement per generated function.
    const QString script = converter.FPGOutput.join('\n');
    int functions = 0;
    for (const QString& function : script.split(QStringLiteral("COST 100;"))) {
        if (function.trimmed().isEmpty())
            continue;
        QVERIFY(RunSql(db, function + "COST 100;"));
        ++functions;
    }
    QCOMPARE(functions, 12);
}

void TestOraToPGAccessorsPG::cleanupTestCase() {
    for (const QString& name : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(name);
    SetProgramFolder(QString());
}

void TestOraToPGAccessorsPG::neverSetReadsInitialValue_data() {
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("numeric with an initial value") << "pkg_vars_getnsuma"
                                                   << "7.25";
    QTest::newRow("named like the variable") << "pkg_vars_nsuma"
                                             << "7.25";
    QTest::newRow("integer without one") << "pkg_vars_getinr"
                                         << "<null>";
    QTest::newRow("text with an initial value") << "pkg_vars_getscod"
                                                << "A'B";
    QTest::newRow("date without one") << "pkg_vars_getdzi"
                                      << "<null>";
}

void TestOraToPGAccessorsPG::neverSetReadsInitialValue() {
    QFETCH(QString, getter);
    QSqlDatabase db = OpenTestDatabase(QStringLiteral("fresh_") + QTest::currentDataTag());
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    QTEST(get(db, getter), "expected");
}

void TestOraToPGAccessorsPG::setValueReadsBack_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("numeric") << "pkg_vars_setnsuma(12345.67)"
                             << "pkg_vars_getnsuma"
                             << "12345.67";
    QTest::newRow("integer") << "pkg_vars_setinr(-3)"
                             << "pkg_vars_getinr"
                             << "-3";
    QTest::newRow("text") << "pkg_vars_setscod('x y')"
                          << "pkg_vars_scod"
                          << "x y";
    QTest::newRow("empty text") << "pkg_vars_setscod('')"
                                << "pkg_vars_getscod"
                                << "<null>";
    QTest::newRow("date") << "pkg_vars_setdzi(date '2024-02-29')"
                          << "pkg_vars_getdzi"
                          << "2024-02-29";
    QTest::newRow("numeric set to NULL") << "pkg_vars_setnsuma(NULL)"
                                         << "pkg_vars_getnsuma"
                                         << "<null>";
    QTest::newRow("text set to NULL") << "pkg_vars_setscod(NULL)"
                                      << "pkg_vars_getscod"
                                      << "<null>";
}

void TestOraToPGAccessorsPG::setValueReadsBack() {
    QFETCH(QString, set);
    QFETCH(QString, getter);
    QSqlDatabase db = OpenTestDatabase(QStringLiteral("set_") + QTest::currentDataTag());
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    QVERIFY(RunSql(db, "set datestyle to iso, dmy"));
    QVERIFY(RunSql(db, "select " + set));
    QTEST(get(db, getter), "expected");
}

void TestOraToPGAccessorsPG::rolledBackValueReadsNull() {
    QSqlDatabase db = OpenTestDatabase(QStringLiteral("rollback"));
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    QVERIFY(db.transaction());
    QVERIFY(RunSql(db, "select pkg_vars_setnsuma(5)"));
    QCOMPARE(get(db, "pkg_vars_getnsuma"), QStringLiteral("5"));
    QVERIFY(db.rollback());
    QCOMPARE(get(db, "pkg_vars_getnsuma"), QStringLiteral("<null>"));
}

void TestOraToPGAccessorsPG::sessionsAreSeparate() {
    QSqlDatabase one = OpenTestDatabase(QStringLiteral("one"));
    QSqlDatabase two = OpenTestDatabase(QStringLiteral("two"));
    QVERIFY(one.isOpen() && two.isOpen());
    QVERIFY(RunSql(one, "select pkg_vars_setscod('one')"));
    QCOMPARE(get(one, "pkg_vars_getscod"), QStringLiteral("one"));
    QCOMPARE(get(two, "pkg_vars_getscod"), QStringLiteral("A'B"));
}

QTEST_GUILESS_MAIN(TestOraToPGAccessorsPG)
#include "tst_oratopgaccessors_pg.moc"
