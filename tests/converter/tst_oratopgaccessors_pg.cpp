// The accessors generated for package variables, run on PostgreSQL: a variable never set in the
// session reads its declared initial value (translated, also when it is an expression or names an
// earlier variable), a value set reads back with its type, NULL and a value whose setting was
// rolled back read as NULL, and sessions do not see each other's values. A converted function
// reads the variables inline with their types: a date compares with a date and takes days added,
// under any DateStyle of the session.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "OraToPostGre.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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

class TestOraToPGAccessorsPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void neverSetReadsInitialValue_data();
    void neverSetReadsInitialValue();
    void setValueReadsBack_data();
    void setValueReadsBack();
    void rolledBackValueReadsNull();
    void sessionsAreSeparate();
    void inlineReadsAreTyped_data();
    void inlineReadsAreTyped();

private:
    void prepare() override;
};

void TestOraToPGAccessorsPG::prepare() {
    // One statement per generated function: three accessors for each of 11 variables, and F_ZILE.
    QCOMPARE(m_server.createPackageFromFiles("PKG_VARS", "packages/pkg_vars.xml",
                                             "packages/pkg_vars_body.xml"),
             34);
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
    QTest::newRow("TO_DATE") << "pkg_vars_getdstart"
                             << "2024-01-31 00:00:00";
    // SYSDATE holds the time of day, to the second.
    QTest::newRow("SYSDATE") << "pkg_vars_getdazi"
                             << "<now>";
    QTest::newRow("earlier text concatenated") << "pkg_vars_getsfull"
                                               << "A'Bx";
    QTest::newRow("NVL of an earlier number, plus one") << "pkg_vars_getndoi"
                                                        << "8.25";
    QTest::newRow("NVL of an earlier variable without one") << "pkg_vars_getnnimic"
                                                            << "3";
    QTest::newRow("boolean") << "pkg_vars_getbgata"
                             << "true";
    QTest::newRow("timestamp without one") << "pkg_vars_gettmoment"
                                           << "<null>";
}

void TestOraToPGAccessorsPG::neverSetReadsInitialValue() {
    QFETCH(QString, getter);
    QFETCH(QString, expected);
    QSqlDatabase db = m_server.session();
    QVERIFY(RunSql(db, "set datestyle to iso, dmy"));
    if (expected == u"<now>") {
        const QString now = get(db, getter);
        QVERIFY2(
            QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(now).hasMatch(),
            qPrintable(now));
        QVERIFY2(now.startsWith(SqlValue(db, "select current_date::text")), qPrintable(now));
        return;
    }
    QCOMPARE(get(db, getter), expected);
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
                          << "2024-02-29 00:00:00";
    QTest::newRow("numeric set to NULL") << "pkg_vars_setnsuma(NULL)"
                                         << "pkg_vars_getnsuma"
                                         << "<null>";
    QTest::newRow("text set to NULL") << "pkg_vars_setscod(NULL)"
                                      << "pkg_vars_getscod"
                                      << "<null>";
    QTest::newRow("timestamp") << "pkg_vars_settmoment(timestamp '2024-02-29 13:45:10')"
                               << "pkg_vars_gettmoment"
                               << "2024-02-29 13:45:10";
    QTest::newRow("boolean") << "pkg_vars_setbgata(false)"
                             << "pkg_vars_getbgata"
                             << "false";
    // The initial value was computed when the package was first used, before the set.
    QTest::newRow("later initial value after an earlier variable is set") << "pkg_vars_setnsuma(1)"
                                                                          << "pkg_vars_getndoi"
                                                                          << "8.25";
}

void TestOraToPGAccessorsPG::setValueReadsBack() {
    QFETCH(QString, set);
    QFETCH(QString, getter);
    QSqlDatabase db = m_server.session();
    QVERIFY(RunSql(db, "set datestyle to iso, dmy"));
    QVERIFY(RunSql(db, "select " + set));
    QTEST(get(db, getter), "expected");
}

void TestOraToPGAccessorsPG::rolledBackValueReadsNull() {
    QSqlDatabase db = m_server.session();
    QVERIFY(db.transaction());
    QVERIFY(RunSql(db, "select pkg_vars_setnsuma(5)"));
    QCOMPARE(get(db, "pkg_vars_getnsuma"), QStringLiteral("5"));
    QVERIFY(db.rollback());
    QCOMPARE(get(db, "pkg_vars_getnsuma"), QStringLiteral("<null>"));
}

void TestOraToPGAccessorsPG::sessionsAreSeparate() {
    QSqlDatabase one = m_server.session();
    QSqlDatabase two = m_server.session();
    QVERIFY(one.isOpen() && two.isOpen());
    QVERIFY(RunSql(one, "select pkg_vars_setscod('one')"));
    QCOMPARE(get(one, "pkg_vars_getscod"), QStringLiteral("one"));
    QCOMPARE(get(two, "pkg_vars_getscod"), QStringLiteral("A'B"));
}

void TestOraToPGAccessorsPG::inlineReadsAreTyped_data() {
    QTest::addColumn<QString>("dateStyle");
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("dZi"); // what the getter of dZi reads back
    // F_ZILE: IF dZi > TO_DATE('01.01.2000', 'DD.MM.YYYY') THEN RETURN dZi + 1; END IF;
    //         IF bGata THEN RETURN dStart + 2; END IF; RETURN NULL;
    QTest::newRow("never set: the initial values") << "ISO, DMY" << QStringList{} << "2024-02-02"
                                                   << "<null>";
    const QStringList date{"pkg_vars_setdzi(date '2024-02-29')"};
    for (const char* style : {"ISO, DMY", "SQL, DMY", "German", "Postgres, MDY", "ISO, YMD"})
        QTest::addRow("date set under %s", style) << style << date << "2024-03-01"
                                                  << "2024-02-29";
    QTest::newRow("boolean set false")
        << "SQL, DMY" << QStringList{"pkg_vars_setbgata(false)"} << "<null>"
        << "<null>";
    QTest::newRow("date before the limit") << "SQL, MDY"
                                           << QStringList{"pkg_vars_setdzi(date '1999-12-31')",
                                                          "pkg_vars_setdstart(date '2024-12-30')"}
                                           << "2025-01-01"
                                           << "1999-12-31";
}

void TestOraToPGAccessorsPG::inlineReadsAreTyped() {
    QFETCH(QString, dateStyle);
    QFETCH(QStringList, sets);
    QSqlDatabase db = m_server.session();
    QVERIFY(RunSql(db, "set datestyle to " + dateStyle));
    for (const QString& set : sets)
        QVERIFY(RunSql(db, "select " + set));
    QTEST(SqlValue(db, "select to_char(kep_result, 'YYYY-MM-DD') from pkg_vars_f_zile(NULL, NULL)"),
          "expected");
    // The getter reads the stored date back in the same session.
    QTEST(SqlValue(db, "select to_char(kep_result, 'YYYY-MM-DD') from pkg_vars_getdzi(NULL, NULL)"),
          "dZi");
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGAccessorsPG)
#include "tst_oratopgaccessors_pg.moc"
