// The converter's support script on PostgreSQL: created a second time over the first, and its
// functions called with the values the source system's built-ins give for the same arguments.
// Then routines calling those built-ins, converted from their Oracle source, created and called:
// each call gives what Oracle gives, NULLs and empty texts (NULL in Oracle) included.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "KeldTestDatabase.h"
#include "OraToPGSupportScript.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>

namespace {

// Routines calling built-ins, with the arguments as parameters, so that the converted calls get
// the values only when they run.
const char* const BuiltinRoutines = R"(
CREATE OR REPLACE FUNCTION t_add_months(d DATE, n NUMBER) RETURN DATE IS
BEGIN
  RETURN ADD_MONTHS(d, n);
END;
/
CREATE OR REPLACE FUNCTION t_last_day(d DATE) RETURN DATE IS
BEGIN
  RETURN LAST_DAY(d);
END;
/
CREATE OR REPLACE FUNCTION t_months_between(a DATE, b DATE) RETURN NUMBER IS
BEGIN
  RETURN MONTHS_BETWEEN(a, b);
END;
/
CREATE OR REPLACE FUNCTION t_next_day(d DATE, day_name VARCHAR2) RETURN DATE IS
BEGIN
  RETURN NEXT_DAY(d, day_name);
END;
/
CREATE OR REPLACE FUNCTION t_instr(s VARCHAR2, sub VARCHAR2, p NUMBER, o NUMBER) RETURN NUMBER IS
BEGIN
  RETURN INSTR(s, sub, p, o);
END;
/
CREATE OR REPLACE FUNCTION t_instr2(s VARCHAR2, sub VARCHAR2) RETURN NUMBER IS
BEGIN
  RETURN INSTR(s, sub);
END;
/
CREATE OR REPLACE FUNCTION t_substr(s VARCHAR2, p NUMBER, l NUMBER) RETURN VARCHAR2 IS
BEGIN
  RETURN SUBSTR(s, p, l);
END;
/
CREATE OR REPLACE FUNCTION t_substr2(s VARCHAR2, p NUMBER) RETURN VARCHAR2 IS
BEGIN
  RETURN SUBSTR(s, p);
END;
/
CREATE OR REPLACE FUNCTION t_substr_end(s VARCHAR2) RETURN VARCHAR2 IS
BEGIN
  RETURN SUBSTR(s, -3, 2);
END;
/
CREATE OR REPLACE FUNCTION t_substr_zero(s VARCHAR2) RETURN VARCHAR2 IS
BEGIN
  RETURN SUBSTR(s, 0, 2);
END;
/
CREATE OR REPLACE FUNCTION t_substr_from(s VARCHAR2) RETURN VARCHAR2 IS
BEGIN
  RETURN SUBSTR(s, 2, 3);
END;
/
CREATE OR REPLACE FUNCTION t_nvl2(a VARCHAR2) RETURN VARCHAR2 IS
BEGIN
  RETURN NVL2(a, 'set', 'unset');
END;
/
CREATE OR REPLACE FUNCTION t_lpad(n NUMBER, w NUMBER) RETURN VARCHAR2 IS
BEGIN
  RETURN LPAD(n, w, '0');
END;
/
CREATE OR REPLACE FUNCTION t_rpad(s VARCHAR2, w NUMBER) RETURN VARCHAR2 IS
BEGIN
  RETURN RPAD(s, w);
END;
/
CREATE OR REPLACE FUNCTION t_greatest(a NUMBER, b NUMBER, c NUMBER) RETURN NUMBER IS
BEGIN
  RETURN GREATEST(a, b, c);
END;
/
CREATE OR REPLACE FUNCTION t_least(a VARCHAR2, b VARCHAR2) RETURN VARCHAR2 IS
BEGIN
  RETURN LEAST(a, b);
END;
/
CREATE OR REPLACE FUNCTION t_sequence RETURN NUMBER IS
  n NUMBER;
  c NUMBER;
BEGIN
  n := kep_t_builtins_seq.NEXTVAL;
  SELECT kep_t_builtins_seq.CURRVAL INTO c FROM dual;
  RETURN n * 100 + c;
END;
/
)";

} // namespace

class TestOraToPGBuiltinsPG : public TConverterPGTest {
    Q_OBJECT

protected:
    // Drops any sequence left from an earlier run before creating it, so the create cannot clash.
    // The start value of 7 gives t_sequence its expected 707: NEXTVAL returns 7, CURRVAL then
    // returns the same 7, and 7 * 100 + 7 = 707.
    void prepare() override {
        QVERIFY(m_server.run({"drop sequence if exists kep_t_builtins_seq",
                              "create sequence kep_t_builtins_seq start with 7"}));
        // BuiltinRoutines declares 17 functions, so a routine added there needs this count raised
        // with it.
        QCOMPARE(m_server.createFromSource(QString::fromUtf8(BuiltinRoutines)), 17);
    }
    // "if exists" lets the drop run even when prepare stopped before creating the sequence.
    QStringList cleanupStatements() const override {
        return {"drop sequence if exists kep_t_builtins_seq"};
    }

private slots:
    void supportScriptRunsAgain();
    void supportScriptRunsAlone();
    void supportFunctions_data();
    void supportFunctions();
    void convertedBuiltins_data();
    void convertedBuiltins();
};

// start() created the script; a second run replaces every function without an error, and
// adds none beside them (a changed signature would).
void TestOraToPGBuiltinsPG::supportScriptRunsAgain() {
    // Captures the name after each CREATE OR REPLACE FUNCTION in the support script;
    // case-insensitive so both spellings of the keywords match.
    static const QRegularExpression kFunction(
        QStringLiteral("CREATE OR REPLACE FUNCTION\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Names are lowercased and quoted for the IN list, because pg_proc holds unquoted identifiers
    // folded to lower case: KEP_LAST_DAY is matched as 'kep_last_day'.
    QStringList names;
    for (const QRegularExpressionMatch& match : kFunction.globalMatch(OraToPGSupportScript()))
        names << "'" + match.captured(1).toLower() + "'";
    // At least 30 matches shows the pattern still finds the script's functions; with only a few,
    // an unchanged count would prove little.
    QVERIFY(names.size() >= 30);
    // Other tests of the same server replace these functions too, but never add any.
    const QString count =
        "select count(*) from pg_proc where proname in (" + names.join(QLatin1Char(',')) + ")";
    // pg_proc has one row per overload, so a rerun that created a function with a new signature
    // instead of replacing one would raise this count.
    const QString before = m_server.value(count);
    QVERIFY(m_server.createSupport());
    QCOMPARE(m_server.value(count), before);
    // The replaced functions still answer: the last day of February 2023 is the 28th.
    QCOMPARE(m_server.value("select kep_last_day(date '2023-02-10')::text"), "2023-02-28");
}

// The script is a transaction of its own: it leaves no transaction open behind it.
void TestOraToPGBuiltinsPG::supportScriptRunsAlone() {
    // Checks the script's shape: a leading comment, its own BEGIN and a closing COMMIT.
    const QString script = OraToPGSupportScript();
    QVERIFY(script.startsWith("--"));
    QVERIFY(script.contains("\nBEGIN;\n"));
    QVERIFY(script.endsWith("\nCOMMIT;\n"));
    QSqlDatabase db = m_server.session();
    // Runs the whole script twice on one session, then calls a function on that same session.
    QVERIFY(RunSql(db, script));
    QVERIFY(RunSql(db, script));
    // OR occurs at 2, 5 and 14 in 'CORPORATE FLOOR'; searching from 3, the first match is 5 and
    // the second is 14.
    QCOMPARE(SqlValue(db, "select kep_instr('CORPORATE FLOOR', 'OR', 3, 2)"), "14");
}

// Each row holds a query and the text it should give; "<null>" and "<error>" are written as
// expected texts for a NULL result and for a failing call.
void TestOraToPGBuiltinsPG::supportFunctions_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Converts the UTF-8 literals so each row fits on one call.
    const auto add = [](const char* name, const char* sql, const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(expected);
    };
    // January 31 plus one month lands on the last day of the shorter February, 29 in the leap year
    // 2024.
    add("add_months into a shorter month", "select kep_add_months(date '2024-01-31', 1)::text",
        "2024-02-29");
    // February 28, 2023 is a month's last day, so the result is March's last day, 31, not March
    // 28.
    add("add_months from a last day", "select kep_add_months(date '2023-02-28', 1)::text",
        "2023-03-31");
    add("add_months keeps the day", "select kep_add_months(date '2024-01-15', 1)::text",
        "2024-02-15");
    add("add_months backwards", "select kep_add_months(date '2024-03-31', -1)::text", "2024-02-29");
    add("add_months keeps the time",
        "select kep_add_months(timestamp '2024-02-29 13:45:00', 12)::text", "2025-02-28 13:45:00");
    // 1.9 months counts as 1, so the day stays at 15.
    add("add_months truncates the months", "select kep_add_months(date '2024-01-15', 1.9)::text",
        "2024-02-15");
    add("add_months of NULL", "select kep_add_months(null::date, 1)", "<null>");
    add("last_day", "select kep_last_day(date '2024-02-10')::text", "2024-02-29");
    add("last_day keeps the time", "select kep_last_day(timestamp '2023-12-05 10:30:00')::text",
        "2023-12-31 10:30:00");
    // One whole month plus one day over a 31-day month: 1 + 1/31 = 1.0322580645.
    add("months_between in 31-day months",
        "select round(kep_months_between(date '1995-02-02', date '1995-01-01'), 10)",
        "1.0322580645");
    // Both dates are last days of their months, so the result is a whole number of months.
    add("months_between of last days",
        "select kep_months_between(date '2024-03-31', date '2024-02-29')", "1");
    add("months_between of the same day ignores the time",
        "select kep_months_between(timestamp '2024-03-15 12:00', timestamp '2024-01-15 00:00')",
        "2");
    add("months_between backwards",
        "select kep_months_between(date '2024-01-01', date '2024-03-01')", "-2");
    // The time counts: one and a half days over 31 gives 1.5/31 = 0.0483870968.
    add("months_between counts the time",
        "select round(kep_months_between(timestamp '2024-01-02 12:00', timestamp '2024-01-01'), "
        "10)",
        "0.0483870968");
    // February 28, 2024 is not a last day, so only January 31 is: 1 + (28 - 31)/31 = 0.9032258065.
    add("months_between, one last day only",
        "select round(kep_months_between(date '2024-02-28', date '2024-01-31'), 10)",
        "0.9032258065");
    add("months_between of NULL", "select kep_months_between(null::date, date '2024-01-01')",
        "<null>");
    // May 15, 2024 is a Wednesday; the next Monday is the 20th.
    add("next_day", "select kep_next_day(date '2024-05-15', 'MONDAY')::text", "2024-05-20");
    // On the named day itself the result is a week later; day names may be abbreviated and in any
    // case.
    add("next_day on that day", "select kep_next_day(date '2024-05-20', 'mon')::text",
        "2024-05-27");
    add("next_day keeps the time",
        "select kep_next_day(timestamp '2024-05-15 08:30', 'Wednesday')::text",
        "2024-05-22 08:30:00");
    add("next_day of an unknown day", "select kep_next_day(date '2024-05-15', 'MONTAG')",
        "<error>");
    add("instr", "select kep_instr('CORPORATE FLOOR', 'OR')", "2");
    add("instr from a position", "select kep_instr('CORPORATE FLOOR', 'OR', 3, 2)", "14");
    // A negative position searches leftwards from the 13th character: OR starts at 5 first, then
    // 2.
    add("instr backwards", "select kep_instr('CORPORATE FLOOR', 'OR', -3, 2)", "2");
    // Searching back from the last character, BC at 5 is found before BC at 2.
    add("instr backwards from the end", "select kep_instr('ABCABC', 'BC', -1)", "5");
    add("instr backwards too far", "select kep_instr('ABC', 'A', -5)", "0");
    // Occurrences may overlap: AA starts at 1, 2 and 3, and the second is 2.
    add("instr overlapping", "select kep_instr('AAAA', 'AA', 1, 2)", "2");
    add("instr from 0", "select kep_instr('ABC', 'B', 0)", "0");
    add("instr not found", "select kep_instr('ABC', 'D')", "0");
    add("instr of an empty text", "select kep_instr('ABC', '')", "<null>");
    add("instr of NULL", "select kep_instr(null, 'A')", "<null>");
    add("instr of occurrence 0", "select kep_instr('ABC', 'A', 1, 0)", "<error>");
    // -3 counts from the end of the 7 characters, giving position 5 (E), and 2 characters from
    // there: EF.
    add("substr from the end", "select kep_substr('ABCDEFG', -3, 2)", "EF");
    add("substr from the end to the end", "select kep_substr('ABCDEFG', -3)", "EFG");
    // A start of 0 is read as 1.
    add("substr from 0", "select kep_substr('ABCDEFG', 0, 3)", "ABC");
    add("substr before the start", "select kep_substr('ABC', -5)", "<null>");
    add("substr after the end", "select kep_substr('ABC', 5)", "<null>");
    add("substr of length 0", "select kep_substr('ABC', 2, 0)", "<null>");
    // The start 2.7 counts as 2.
    add("substr truncates the start", "select kep_substr('ABC', 2.7)", "BC");
    add("substr of NULL length", "select kep_substr('ABC', 1, null)", "<null>");
    add("lpad of a number", "select kep_lpad(5, 3, '0')", "005");
    // A number is padded as Oracle's text of it: 0.5 becomes .5, padded with * to four characters.
    add("lpad of a fraction", "select kep_lpad(0.5, 4, '*')", "**.5");
    // 12.50 becomes 12.5 as text, then 0 is added on the right up to 6 characters.
    add("rpad of a number with trailing zeros", "select kep_rpad(12.50, 6, '0')", "12.500");
    add("lpad shorter than the text", "select kep_lpad('ABCDE', 3)", "ABC");
    add("rpad shorter than the text", "select kep_rpad('ABCDE', 3)", "ABC");
    // The fill repeats and is cut: xyx before AB makes five characters.
    add("lpad with a longer fill", "select kep_lpad('AB', 5, 'xy')", "xyxAB");
    add("lpad to 0", "select kep_lpad('A', 0)", "<null>");
    add("lpad of NULL", "select kep_lpad(null, 3, 'x')", "<null>");
    add("lpad of an empty text", "select kep_lpad('', 3, 'x')", "<null>");
    // Any NULL argument gives NULL, unlike PostgreSQL's own GREATEST, which skips NULLs.
    add("greatest with NULL", "select kep_greatest(1, null, 3)", "<null>");
    add("greatest", "select kep_greatest(1, 5, 3)", "5");
    add("least of texts", "select kep_least('b'::text, 'a', 'c')", "a");
    add("least of mixed numbers", "select kep_least(2, 1.5)", "1.5");
}

void TestOraToPGBuiltinsPG::supportFunctions() {
    m_server.verifyCall();
}

// Each row selects kep_result as text from a converted function, as the comment below explains.
void TestOraToPGBuiltinsPG::convertedBuiltins_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    const auto add = [](const char* name, const char* call, const char* expected) {
        QTest::newRow(name) << "select kep_result::text from " + QString::fromUtf8(call)
                            << QString::fromUtf8(expected);
    };
    // The first argument is the converted function's result; a function without parameters
    // gets a second one of no use.
    add("add_months into a shorter month", "t_add_months(null, date '2023-01-31', 1)",
        "2023-02-28 00:00:00");
    add("add_months from a last day", "t_add_months(null, date '2024-02-29', 1)",
        "2024-03-31 00:00:00");
    add("add_months backwards", "t_add_months(null, date '2024-05-15', -3)", "2024-02-15 00:00:00");
    add("add_months of NULL", "t_add_months(null, null, 1)", "<null>");
    add("add_months by NULL", "t_add_months(null, date '2024-05-15', null)", "<null>");
    add("last_day", "t_last_day(null, date '2023-02-10')", "2023-02-28 00:00:00");
    add("last_day of NULL", "t_last_day(null, null)", "<null>");
    // Oracle gives 2.0322580645161290322580645161290322581, to 38 digits.
    QTest::newRow("months_between, 31-day months")
        << "select round(kep_result, 20)::text from t_months_between(null, date '2024-03-16', "
           "date '2024-01-15')"
        << "2.03225806451612903226";
    // Both dates are last days of their months, so exactly 1.
    add("months_between of last days",
        "t_months_between(null, date '2023-02-28', date '2023-01-31')", "1");
    add("months_between of NULL", "t_months_between(null, null, date '2023-01-31')", "<null>");
    add("next_day", "t_next_day(null, date '2024-05-15', 'FRIDAY')", "2024-05-17 00:00:00");
    add("next_day of NULL", "t_next_day(null, date '2024-05-15', null)", "<null>");
    // Same trace as the support function: leftwards from the 13th character, the second OR starts
    // at 2.
    add("instr backwards", "t_instr(null, 'CORPORATE FLOOR', 'OR', -3, 2)", "2");
    add("instr second occurrence", "t_instr(null, 'CORPORATE FLOOR', 'OR', 3, 2)", "14");
    add("instr of an empty text", "t_instr(null, 'CORPORATE FLOOR', '', 1, 1)", "<null>");
    add("instr of NULL position", "t_instr(null, 'CORPORATE FLOOR', 'OR', null, 1)", "<null>");
    add("instr, two arguments", "t_instr2(null, 'CORPORATE FLOOR', 'OR')", "2");
    add("instr, two arguments, NULL", "t_instr2(null, null, 'OR')", "<null>");
    add("substr from the end", "t_substr(null, 'ABCDEFG', -3, 2)", "EF");
    // Position 0 is read as 1, so two characters from the start: AB.
    add("substr from 0", "t_substr(null, 'ABCDEFG', 0, 2)", "AB");
    add("substr past the end", "t_substr(null, 'ABC', 4, 2)", "<null>");
    // A negative length gives NULL.
    add("substr of a negative length", "t_substr(null, 'ABC', 1, -1)", "<null>");
    add("substr to the end", "t_substr2(null, 'ABCDEFG', -2)", "FG");
    add("substr of an empty text", "t_substr2(null, '', 1)", "<null>");
    add("substr from a literal negative start", "t_substr_end(null, 'ABCDEFG')", "EF");
    add("substr from a literal 0", "t_substr_zero(null, 'ABCDEFG')", "AB");
    add("substr from a literal positive start", "t_substr_from(null, 'ABCDEFG')", "BCD");
    add("nvl2 of a value", "t_nvl2(null, 'x')", "set");
    add("nvl2 of NULL", "t_nvl2(null, null)", "unset");
    // 42 is padded with the fill 0 to five characters; at 645 a text longer than the width is cut
    // to it.
    add("lpad of a number", "t_lpad(null, 42, 5)", "00042");
    add("lpad of a number, shorter", "t_lpad(null, 12345, 3)", "123");
    // 0.25 is .25 as text, so one 0 fill brings it to four characters.
    add("lpad of a fraction", "t_lpad(null, 0.25, 4)", "0.25");
    add("lpad of NULL", "t_lpad(null, null, 4)", "<null>");
    add("rpad shorter than the text", "t_rpad(null, 'ABCDE', 2)", "AB");
    // Without a fill, RPAD pads with blanks.
    add("rpad with blanks", "t_rpad(null, 'AB', 4)", "AB  ");
    // A width of 0 gives an empty text, which reads as NULL.
    add("rpad to 0", "t_rpad(null, 'AB', 0)", "<null>");
    add("greatest", "t_greatest(null, 1, 9, 3)", "9");
    add("greatest with NULL", "t_greatest(null, 1, null, 3)", "<null>");
    add("least of texts", "t_least(null, 'pear', 'apple')", "apple");
    add("least with NULL", "t_least(null, 'pear', null)", "<null>");
    // With the sequence created by prepare starting at 7: 7 * 100 + 7.
    add("sequence next and current value", "t_sequence(null, null)", "707");
}

// Runs the current row's query through the server's verifyCall, as supportFunctions does.
void TestOraToPGBuiltinsPG::convertedBuiltins() {
    m_server.verifyCall();
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGBuiltinsPG)
#include "tst_oratopgbuiltins_pg.moc"
