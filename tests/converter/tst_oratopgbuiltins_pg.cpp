// The converter's support script on PostgreSQL: created a second time over the first, and its
// functions called with the values the source system's built-ins give for the same arguments.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "KeldTestDatabase.h"
#include "OraToPGSupportScript.h"

#include <QSqlDatabase>
#include <QTest>

class TestOraToPGBuiltinsPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void supportScriptRunsAgain();
    void supportScriptRunsAlone();
    void supportFunctions_data();
    void supportFunctions();
};

// start() created the script; a second run replaces every function without an error.
void TestOraToPGBuiltinsPG::supportScriptRunsAgain() {
    QVERIFY(m_server.createSupport());
    QCOMPARE(
        m_server.value("select count(*) from pg_proc where proname like 'kep\\_%'"),
        m_server.value("select count(distinct oid) from pg_proc where proname like 'kep\\_%'"));
    QCOMPARE(m_server.value("select kep_last_day(date '2023-02-10')::text"), "2023-02-28");
}

// The script is a transaction of its own: it leaves no transaction open behind it.
void TestOraToPGBuiltinsPG::supportScriptRunsAlone() {
    const QString script = OraToPGSupportScript();
    QVERIFY(script.startsWith("--"));
    QVERIFY(script.contains("\nBEGIN;\n"));
    QVERIFY(script.endsWith("\nCOMMIT;\n"));
    QSqlDatabase db = m_server.session();
    QVERIFY(RunSql(db, script));
    QVERIFY(RunSql(db, script));
    QCOMPARE(SqlValue(db, "select kep_instr('CORPORATE FLOOR', 'OR', 3, 2)"), "14");
}

void TestOraToPGBuiltinsPG::supportFunctions_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    const auto add = [](const char* name, const char* sql, const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(expected);
    };
    add("add_months into a shorter month", "select kep_add_months(date '2024-01-31', 1)::text",
        "2024-02-29");
    add("add_months from a last day", "select kep_add_months(date '2023-02-28', 1)::text",
        "2023-03-31");
    add("add_months keeps the day", "select kep_add_months(date '2024-01-15', 1)::text",
        "2024-02-15");
    add("add_months backwards", "select kep_add_months(date '2024-03-31', -1)::text", "2024-02-29");
    add("add_months keeps the time",
        "select kep_add_months(timestamp '2024-02-29 13:45:00', 12)::text", "2025-02-28 13:45:00");
    add("add_months truncates the months", "select kep_add_months(date '2024-01-15', 1.9)::text",
        "2024-02-15");
    add("add_months of NULL", "select kep_add_months(null::date, 1)", "<null>");
    add("last_day", "select kep_last_day(date '2024-02-10')::text", "2024-02-29");
    add("last_day keeps the time", "select kep_last_day(timestamp '2023-12-05 10:30:00')::text",
        "2023-12-31 10:30:00");
    add("months_between in 31-day months",
        "select round(kep_months_between(date '1995-02-02', date '1995-01-01'), 10)",
        "1.0322580645");
    add("months_between of last days",
        "select kep_months_between(date '2024-03-31', date '2024-02-29')", "1");
    add("months_between of the same day ignores the time",
        "select kep_months_between(timestamp '2024-03-15 12:00', timestamp '2024-01-15 00:00')",
        "2");
    add("months_between backwards",
        "select kep_months_between(date '2024-01-01', date '2024-03-01')", "-2");
    add("months_between counts the time",
        "select round(kep_months_between(timestamp '2024-01-02 12:00', timestamp '2024-01-01'), "
        "10)",
        "0.0483870968");
    add("months_between, one last day only",
        "select round(kep_months_between(date '2024-02-28', date '2024-01-31'), 10)",
        "0.9032258065");
    add("months_between of NULL", "select kep_months_between(null::date, date '2024-01-01')",
        "<null>");
    add("next_day", "select kep_next_day(date '2024-05-15', 'MONDAY')::text", "2024-05-20");
    add("next_day on that day", "select kep_next_day(date '2024-05-20', 'mon')::text",
        "2024-05-27");
    add("next_day keeps the time",
        "select kep_next_day(timestamp '2024-05-15 08:30', 'Wednesday')::text",
        "2024-05-22 08:30:00");
    add("next_day of an unknown day", "select kep_next_day(date '2024-05-15', 'MONTAG')",
        "<error>");
    add("instr", "select kep_instr('CORPORATE FLOOR', 'OR')", "2");
    add("instr from a position", "select kep_instr('CORPORATE FLOOR', 'OR', 3, 2)", "14");
    add("instr backwards", "select kep_instr('CORPORATE FLOOR', 'OR', -3, 2)", "2");
    add("instr backwards from the end", "select kep_instr('ABCABC', 'BC', -1)", "5");
    add("instr backwards too far", "select kep_instr('ABC', 'A', -5)", "0");
    add("instr overlapping", "select kep_instr('AAAA', 'AA', 1, 2)", "2");
    add("instr from 0", "select kep_instr('ABC', 'B', 0)", "0");
    add("instr not found", "select kep_instr('ABC', 'D')", "0");
    add("instr of an empty text", "select kep_instr('ABC', '')", "<null>");
    add("instr of NULL", "select kep_instr(null, 'A')", "<null>");
    add("instr of occurrence 0", "select kep_instr('ABC', 'A', 1, 0)", "<error>");
    add("substr from the end", "select kep_substr('ABCDEFG', -3, 2)", "EF");
    add("substr from the end to the end", "select kep_substr('ABCDEFG', -3)", "EFG");
    add("substr from 0", "select kep_substr('ABCDEFG', 0, 3)", "ABC");
    add("substr before the start", "select kep_substr('ABC', -5)", "<null>");
    add("substr after the end", "select kep_substr('ABC', 5)", "<null>");
    add("substr of length 0", "select kep_substr('ABC', 2, 0)", "<null>");
    add("substr truncates the start", "select kep_substr('ABC', 2.7)", "BC");
    add("substr of NULL length", "select kep_substr('ABC', 1, null)", "<null>");
    add("lpad of a number", "select kep_lpad(5, 3, '0')", "005");
    add("lpad of a fraction", "select kep_lpad(0.5, 4, '*')", "**.5");
    add("rpad of a number with trailing zeros", "select kep_rpad(12.50, 6, '0')", "12.500");
    add("lpad shorter than the text", "select kep_lpad('ABCDE', 3)", "ABC");
    add("rpad shorter than the text", "select kep_rpad('ABCDE', 3)", "ABC");
    add("lpad with a longer fill", "select kep_lpad('AB', 5, 'xy')", "xyxAB");
    add("lpad to 0", "select kep_lpad('A', 0)", "<null>");
    add("lpad of NULL", "select kep_lpad(null, 3, 'x')", "<null>");
    add("lpad of an empty text", "select kep_lpad('', 3, 'x')", "<null>");
    add("greatest with NULL", "select kep_greatest(1, null, 3)", "<null>");
    add("greatest", "select kep_greatest(1, 5, 3)", "5");
    add("least of texts", "select kep_least('b'::text, 'a', 'c')", "a");
    add("least of mixed numbers", "select kep_least(2, 1.5)", "1.5");
}

void TestOraToPGBuiltinsPG::supportFunctions() {
    m_server.verifyCall();
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGBuiltinsPG)
#include "tst_oratopgbuiltins_pg.moc"
