// Dates, numbers written as text and empty texts: small routines of Oracle source, parsed,
// converted, created on PostgreSQL and called, each giving the value Oracle gives. A date holds its
// time of day and moves by days and fractions of days; the declared type of a variable or
// parameter decides how it is cut (TRUNC) and written as text, whatever its name; '' is NULL.
//
// Where a date becomes text without a format, Oracle writes it in the session's date format: the
// converted code takes DD.MM.YYYY, the format of the databases it comes from.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The functions of the cases, by name.
const QHash<QString, QString>& routines() {
    // The static table is built on the first call and then shared. Its keys are the names the
    // tests pass as routine.
    static const QHash<QString, QString> kRoutines = {
        {u"f_plus"_s, u"CREATE OR REPLACE FUNCTION f_plus(d DATE, n NUMBER) RETURN DATE IS\n"
                      "BEGIN\n  RETURN d + n;\nEND;"_s},
        {u"f_hour_back"_s, u"CREATE OR REPLACE FUNCTION f_hour_back(d DATE) RETURN DATE IS\n"
                           "BEGIN\n  RETURN d - 1/24;\nEND;"_s},
        {u"f_half_day"_s, u"CREATE OR REPLACE FUNCTION f_half_day(d DATE) RETURN DATE IS\n"
                          "BEGIN\n  RETURN 0.5 + d;\nEND;"_s},
        {u"f_days"_s, u"CREATE OR REPLACE FUNCTION f_days(a DATE, b DATE) RETURN NUMBER IS\n"
                      "BEGIN\n  RETURN a - b;\nEND;"_s},
        {u"f_since"_s, u"CREATE OR REPLACE FUNCTION f_since(d IN DATE) RETURN NUMBER IS\n"
                       "  v DATE := TO_DATE('01.01.2024 18:00', 'DD.MM.YYYY HH24:MI');\n"
                       "BEGIN\n  RETURN TRUNC(d) - v;\nEND;"_s},
        {u"f_trunc"_s, u"CREATE OR REPLACE FUNCTION f_trunc(d DATE, f VARCHAR2) RETURN DATE IS\n"
                       "BEGIN\n  RETURN TRUNC(d, f);\nEND;"_s},
        {u"f_tomorrow"_s, u"CREATE OR REPLACE FUNCTION f_tomorrow RETURN NUMBER IS\n"
                          "BEGIN\n  RETURN (SYSDATE + 1) - SYSDATE;\nEND;"_s},
        {u"f_now"_s, u"CREATE OR REPLACE FUNCTION f_now RETURN DATE IS\n"
                     "BEGIN\n  RETURN SYSDATE;\nEND;"_s},
        {u"f_today"_s, u"CREATE OR REPLACE FUNCTION f_today RETURN DATE IS\n"
                       "BEGIN\n  RETURN TRUNC(SYSDATE);\nEND;"_s},
        {u"f_n_text"_s, u"CREATE OR REPLACE FUNCTION f_n_text(n NUMBER) RETURN VARCHAR2 IS\n"
                        "BEGIN\n  RETURN 'n=' || n;\nEND;"_s},
        {u"f_total"_s, u"CREATE OR REPLACE FUNCTION f_total RETURN VARCHAR2 IS\n"
                       "  v_total NUMBER := 803;\n"
                       "BEGIN\n  RETURN v_total || ' lei';\nEND;"_s},
        {u"f_two_numbers"_s,
         u"CREATE OR REPLACE FUNCTION f_two_numbers(a NUMBER, b NUMBER) RETURN VARCHAR2 IS\n"
         "BEGIN\n  RETURN a || b;\nEND;"_s},
        {u"f_d_text"_s, u"CREATE OR REPLACE FUNCTION f_d_text(d DATE) RETURN VARCHAR2 IS\n"
                        "BEGIN\n  RETURN 'd=' || d;\nEND;"_s},
        {u"f_data_text"_s, u"CREATE OR REPLACE FUNCTION f_data_text RETURN VARCHAR2 IS\n"
                           "  data_text VARCHAR2(20) := 'x';\n"
                           "BEGIN\n  RETURN 'a' || data_text;\nEND;"_s},
        {u"f_cod"_s, u"CREATE OR REPLACE FUNCTION f_cod RETURN VARCHAR2 IS\n"
                     "  cod NUMBER := 0.5;\n"
                     "BEGIN\n  RETURN 'c' || cod;\nEND;"_s},
        {u"f_to_char"_s, u"CREATE OR REPLACE FUNCTION f_to_char(n NUMBER) RETURN VARCHAR2 IS\n"
                         "BEGIN\n  RETURN TO_CHAR(n);\nEND;"_s},
        {u"f_trunc_data"_s,
         u"CREATE OR REPLACE FUNCTION f_trunc_data(data_val NUMBER) RETURN NUMBER IS\n"
         "BEGIN\n  RETURN TRUNC(data_val);\nEND;"_s},
        {u"f_empty"_s, u"CREATE OR REPLACE FUNCTION f_empty RETURN VARCHAR2 IS\n"
                       "  v VARCHAR2(10) := '';\n"
                       "BEGIN\n  IF v IS NULL THEN\n    RETURN 'null';\n  END IF;\n"
                       "  RETURN 'not null';\nEND;"_s},
        {u"f_concat_nulls"_s,
         u"CREATE OR REPLACE FUNCTION f_concat_nulls(a VARCHAR2, b VARCHAR2) RETURN VARCHAR2 IS\n"
         "BEGIN\n  RETURN NVL(a || b, 'none');\nEND;"_s},
        {u"f_null_first"_s, u"CREATE OR REPLACE FUNCTION f_null_first RETURN VARCHAR2 IS\n"
                            "BEGIN\n  RETURN NULL || 'a';\nEND;"_s},
        {u"f_trim"_s, u"CREATE OR REPLACE FUNCTION f_trim(s VARCHAR2) RETURN VARCHAR2 IS\n"
                      "BEGIN\n  RETURN NVL(TRIM(s), 'empty');\nEND;"_s},
        {u"f_ltrim"_s, u"CREATE OR REPLACE FUNCTION f_ltrim(s VARCHAR2) RETURN VARCHAR2 IS\n"
                       "BEGIN\n  RETURN NVL(LTRIM(s, 'x'), 'none');\nEND;"_s},
        {u"f_substr"_s, u"CREATE OR REPLACE FUNCTION f_substr(s VARCHAR2) RETURN VARCHAR2 IS\n"
                        "BEGIN\n  RETURN NVL(SUBSTR(s, 5, 2), 'none');\nEND;"_s},
        {u"f_replace"_s, u"CREATE OR REPLACE FUNCTION f_replace(s VARCHAR2) RETURN VARCHAR2 IS\n"
                         "BEGIN\n  RETURN NVL(REPLACE(s, 'a', ''), 'none');\nEND;"_s},
        {u"f_replace_null"_s,
         u"CREATE OR REPLACE FUNCTION f_replace_null(s VARCHAR2) RETURN VARCHAR2 IS\n"
         "BEGIN\n  RETURN REPLACE(s, NULL, 'z');\nEND;"_s},
        {u"f_cast_text"_s, u"CREATE OR REPLACE FUNCTION f_cast_text(n NUMBER) RETURN VARCHAR2 IS\n"
                           "BEGIN\n  RETURN CAST(n AS VARCHAR2(10));\nEND;"_s},
        {u"f_cast_number"_s,
         u"CREATE OR REPLACE FUNCTION f_cast_number(s VARCHAR2) RETURN NUMBER IS\n"
         "BEGIN\n  RETURN CAST(s AS NUMBER(5,1));\nEND;"_s},
        {u"f_cast_integer"_s,
         u"CREATE OR REPLACE FUNCTION f_cast_integer(n NUMBER) RETURN NUMBER IS\n"
         "BEGIN\n  RETURN CAST(n AS INTEGER);\nEND;"_s},
        {u"f_cast_date"_s,
         u"CREATE OR REPLACE FUNCTION f_cast_date(s VARCHAR2) RETURN DATE IS\n"
         "BEGIN\n  RETURN CAST(TO_DATE(s, 'YYYY-MM-DD HH24:MI:SS') AS DATE) + 1;\nEND;"_s},
        {u"f_dynamic_ddl"_s,
         u"CREATE OR REPLACE FUNCTION f_dynamic_ddl RETURN NUMBER IS\n"
         "BEGIN\n"
         "  EXECUTE IMMEDIATE 'CREATE TABLE kep_dyn_t (n NUMBER(5), s VARCHAR2(3 CHAR), "
         "d DATE, m NUMBER, c CLOB, t VARCHAR2(2))';\n"
         "  RETURN 1;\nEND;"_s},
    };
    // The returned reference stays valid for the whole program, since it points at a
    // function-local static.
    return kRoutines;
}

} // namespace

// m_server, used by every test here, comes from TConverterPGTest.
class TestOraToPGValueKindsPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    // Qt runs call once for each row that this adds.
    void call_data();
    void call();
    // This test is not data-driven. It checks the types of a table that a converted routine
    // creates at run time.
    void dynamicDdlTakesPostgreSQLTypes();

private:
    // f_dynamic_ddl creates kep_dyn_t with no IF NOT EXISTS, so a leftover table would make a
    // later run fail. "if exists" keeps the drop quiet when the table was never made.
    QStringList cleanupStatements() const override { return {u"drop table if exists kep_dyn_t"_s}; }
};

// Each row names the routine to create, the PostgreSQL query that calls it and the text it must
// give. Every converted routine is called with one NULL argument ahead of its own parameters, so
// routines without parameters are called as f(NULL, NULL).
void TestOraToPGValueKindsPG::call_data() {
    // The three columns are declared in the order that the add lambda streams its values into each
    // row.
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // The tag becomes the row's name in the test output. All four texts are read as UTF-8.
    const auto add = [](const char* tag, const char* routine, const char* sql,
                        const char* expected) {
        QTest::newRow(tag) << QString::fromUtf8(routine) << QString::fromUtf8(sql)
                           << QString::fromUtf8(expected);
    };
    // A date plus or minus days, fractions of a day included; a date minus a date.
    add("date plus a day keeps the time", "f_plus",
        "select kep_result::text from f_plus(NULL, timestamp '2024-02-28 13:45:10', 1)",
        "2024-02-29 13:45:10");
    // 1/3 of a day is 8 hours: 2024-02-28 20:00 + 8h = 2024-02-29 04:00. 2024 is a leap year, so
    // the day after the 28th is the 29th.
    add("date plus a third of a day", "f_plus",
        "select kep_result::text from f_plus(NULL, timestamp '2024-02-28 20:00:00', 1/3::numeric)",
        "2024-02-29 04:00:00");
    // A negative number goes back: 2024-03-01 00:00 minus one day is 2024-02-29 00:00, and minus
    // half a day more is 2024-02-28 12:00.
    add("date minus days", "f_plus",
        "select kep_result::text from f_plus(NULL, timestamp '2024-03-01 00:00:00', -1.5)",
        "2024-02-28 12:00:00");
    // A NULL day count gives a NULL date, not the date unchanged.
    add("date plus NULL", "f_plus",
        "select kep_result from f_plus(NULL, timestamp '2024-03-01 00:00:00', NULL)", "<null>");
    // 1/24 of a day is one hour, and it crosses midnight: 2024-03-01 00:30 minus 1h = 2024-02-29
    // 23:30.
    add("an hour back", "f_hour_back",
        "select kep_result::text from f_hour_back(NULL, timestamp '2024-03-01 00:30:00')",
        "2024-02-29 23:30:00");
    // The number stands on the left of the + here, and half a day still adds 12 hours.
    add("half a day plus a date", "f_half_day",
        "select kep_result::text from f_half_day(NULL, timestamp '2024-01-01 00:00:00')",
        "2024-01-01 12:00:00");
    // From 2024-02-28 00:00 to 2024-03-01 00:00 is two days (through the 29th), plus 12 hours,
    // giving 2.5.
    add("days between dates", "f_days",
        "select kep_result::text from f_days(NULL, timestamp '2024-03-01 12:00', "
        "timestamp '2024-02-28 00:00')",
        "2.5");
    // Subtracting a later date gives a negative count: 6 hours earlier is -0.25.
    add("days to a later date", "f_days",
        "select kep_result::text from f_days(NULL, timestamp '2024-01-01 00:00', "
        "timestamp '2024-01-01 06:00')",
        "-0.25");
    add("days to NULL", "f_days",
        "select kep_result from f_days(NULL, timestamp '2024-01-01 00:00', NULL)", "<null>");
    // TRUNC(2024-01-03 10:00) is 2024-01-03 00:00. Minus the variable's 2024-01-01 18:00 that
    // leaves 1 day 6 hours, or 1.25. So the variable keeps the time that TO_DATE read.
    add("day of a date minus a date read with its time", "f_since",
        "select kep_result::text from f_since(NULL, timestamp '2024-01-03 10:00')", "1.25");
    // TRUNC of a date, by its declared type (the parameter's name says nothing of a date).
    add("trunc to the month", "f_trunc",
        "select kep_result::text from f_trunc(NULL, timestamp '2024-05-17 08:35:12', 'MM')",
        "2024-05-01 00:00:00");
    // The format is passed at call time, so the converted TRUNC must choose its unit from the text
    // value.
    add("trunc to the year", "f_trunc",
        "select kep_result::text from f_trunc(NULL, timestamp '2024-05-17 08:35:12', 'YYYY')",
        "2024-01-01 00:00:00");
    // The lowercase 'q' is accepted. May lies in the second quarter, which starts on April 1.
    add("trunc to the quarter", "f_trunc",
        "select kep_result::text from f_trunc(NULL, timestamp '2024-05-17 08:35:12', 'q')",
        "2024-04-01 00:00:00");
    // 2024-05-17 is a Friday, and the Monday of its ISO week is May 13.
    add("trunc to the ISO week", "f_trunc",
        "select kep_result::text from f_trunc(NULL, timestamp '2024-05-17 08:35:12', 'IW')",
        "2024-05-13 00:00:00");
    // WW weeks start on the weekday of January 1. 2023-01-01 was a Sunday, so Wednesday 2023-05-17
    // falls back to Sunday May 14.
    add("trunc to the year's week", "f_trunc",
        "select kep_result::text from f_trunc(NULL, timestamp '2023-05-17 08:35:12', 'WW')",
        "2023-05-14 00:00:00");
    add("trunc to the hour", "f_trunc",
        "select kep_result::text from f_trunc(NULL, timestamp '2024-05-17 08:35:12', 'HH24')",
        "2024-05-17 08:00:00");
    // The century of 2024 starts at 2001-01-01, not 2000-01-01.
    add("trunc to the century", "f_trunc",
        "select kep_result::text from f_trunc(NULL, timestamp '2024-05-17 08:35:12', 'CC')",
        "2001-01-01 00:00:00");
    add("trunc of NULL", "f_trunc", "select kep_result from f_trunc(NULL, NULL, 'MM')", "<null>");
    // 'XX' names no truncation unit, and the row expects "<error>" instead of a value.
    add("trunc with a format of no unit", "f_trunc",
        "select kep_result from f_trunc(NULL, timestamp '2024-05-17 08:35:12', 'XX')", "<error>");
    // SYSDATE: the local date and time, to the second.
    add("sysdate plus a day minus sysdate", "f_tomorrow",
        "select kep_result::text from f_tomorrow(NULL, NULL)", "1");
    // The expected 1 holds only if both SYSDATE reads in the one expression give the same instant.
    add("sysdate holds the time of day to the second", "f_now",
        "select (kep_result = date_trunc('second', kep_result) and "
        "abs(extract(epoch from kep_result - localtimestamp)) < 60)::text from f_now(NULL, NULL)",
        "true");
    // The check asks for the value to be whole seconds and within a minute of localtimestamp, so
    // fractions of a second must be dropped.
    add("trunc of sysdate is today", "f_today",
        "select (kep_result = current_date::timestamp)::text from f_today(NULL, NULL)", "true");
    // Numbers as text.
    add("a fraction in a text", "f_n_text", "select kep_result from f_n_text(NULL, 0.5)", "n=.5");
    // Concatenation writes a number without a leading zero before the point: 0.5 becomes ".5".
    add("trailing zeros in a text", "f_n_text", "select kep_result from f_n_text(NULL, 2.50)",
        "n=2.5");
    // Trailing zeros of the literal are dropped: 2.50 is written "2.5".
    add("NULL number in a text", "f_n_text", "select kep_result from f_n_text(NULL, NULL)", "n=");
    // A NULL number adds nothing to the text instead of making the whole result NULL.
    add("a number variable first", "f_total", "select kep_result from f_total(NULL, NULL)",
        "803 lei");
    // The number sits on the left of ||, so the text conversion must work with no text operand
    // beside it.
    add("two numbers", "f_two_numbers", "select kep_result from f_two_numbers(NULL, -0.25, 1)",
        "-.251");
    // Two numbers with nothing between them: "-.25" followed by "1" gives "-.251".
    add("two NULL numbers", "f_two_numbers",
        "select kep_result from f_two_numbers(NULL, NULL, NULL)", "<null>");
    // Both sides are empty, and an empty text is NULL, so the result is NULL.
    add("a date in a text", "f_d_text",
        "select kep_result from f_d_text(NULL, timestamp '2024-01-31 10:00')", "d=31.01.2024");
    // The date is written as DD.MM.YYYY and its time of 10:00 does not appear.
    add("a text named like a date", "f_data_text", "select kep_result from f_data_text(NULL, NULL)",
        "ax");
    // data_text is declared VARCHAR2, so it is joined as plain text despite a name that suggests a
    // date.
    add("a number named like a code", "f_cod", "select kep_result from f_cod(NULL, NULL)", "c.5");
    // cod is a NUMBER 0.5, so it is written ".5", as any number is.
    add("to_char of a fraction", "f_to_char", "select kep_result from f_to_char(NULL, 0.5)", ".5");
    add("to_char of trailing zeros", "f_to_char", "select kep_result from f_to_char(NULL, 2.50)",
        "2.5");
    add("to_char of a whole number", "f_to_char", "select kep_result from f_to_char(NULL, 803.0)",
        "803");
    // The minus sign stays before the dropped zero: "-.25".
    add("to_char of a negative fraction", "f_to_char",
        "select kep_result from f_to_char(NULL, -0.25)", "-.25");
    // Zero alone keeps its digit, giving "0".
    add("to_char of zero", "f_to_char", "select kep_result from f_to_char(NULL, 0)", "0");
    add("to_char of NULL", "f_to_char", "select kep_result from f_to_char(NULL, NULL)", "<null>");
    // data_val is a NUMBER, so TRUNC cuts toward zero: -2.7 gives -2, where rounding down would
    // give -3.
    add("trunc of a number named like a date", "f_trunc_data",
        "select kep_result::text from f_trunc_data(NULL, -2.7)", "-2");
    // The empty text is NULL.
    add("'' is NULL", "f_empty", "select kep_result from f_empty(NULL, NULL)", "null");
    // NULL || NULL is NULL, so NVL supplies 'none'.
    add("concatenation of NULLs is NULL", "f_concat_nulls",
        "select kep_result from f_concat_nulls(NULL, NULL, NULL)", "none");
    // The '' arguments count as NULL, so the result matches the NULL case.
    add("concatenation of empty texts is NULL", "f_concat_nulls",
        "select kep_result from f_concat_nulls(NULL, '', '')", "none");
    // A NULL operand is skipped: 'x' || NULL gives 'x', not NULL.
    add("concatenation with NULL", "f_concat_nulls",
        "select kep_result from f_concat_nulls(NULL, 'x', NULL)", "x");
    add("NULL literal first", "f_null_first", "select kep_result from f_null_first(NULL, NULL)",
        "a");
    // Trimming all blanks leaves '', which is NULL, so NVL gives 'empty'.
    add("trim to nothing", "f_trim", "select kep_result from f_trim(NULL, '   ')", "empty");
    add("trim", "f_trim", "select kep_result from f_trim(NULL, ' a ')", "a");
    // Removing every 'x' leaves nothing, which counts as NULL.
    add("ltrim to nothing", "f_ltrim", "select kep_result from f_ltrim(NULL, 'xxx')", "none");
    // SUBSTR starting at position 5 of a 3-character text gives NULL.
    add("substr past the end", "f_substr", "select kep_result from f_substr(NULL, 'abc')", "none");
    // Replacing with '' deletes the match: 'aba' becomes 'b'.
    add("replace removes", "f_replace", "select kep_result from f_replace(NULL, 'aba')", "b");
    add("replace to nothing", "f_replace", "select kep_result from f_replace(NULL, 'aaa')", "none");
    // A NULL search text leaves the input unchanged instead of giving NULL.
    add("replace of a NULL search", "f_replace_null",
        "select kep_result from f_replace_null(NULL, 'abc')", "abc");
    // Type names inside code.
    add("cast of a number to a text", "f_cast_text",
        "select kep_result from f_cast_text(NULL, 0.5)", ".5");
    // NUMBER(5,1) keeps one decimal and rounds: 2.46 becomes 2.5.
    add("cast of a text to a number with a scale", "f_cast_number",
        "select kep_result::text from f_cast_number(NULL, '2.46')", "2.5");
    // The cast rounds: 2.5 gives 3, where cutting would give 2.
    add("cast to an integer rounds", "f_cast_integer",
        "select kep_result::text from f_cast_integer(NULL, 2.5)", "3");
    // The cast keeps the time read by TO_DATE, and + 1 then moves 2024-02-28 13:45:10 to the 29th
    // at the same time.
    add("cast to a date keeps the time", "f_cast_date",
        "select kep_result::text from f_cast_date(NULL, '2024-02-28 13:45:10')",
        "2024-02-29 13:45:10");
}

// Runs once for each row of call_data. Only the routine column is fetched here. The row's sql and
// expected columns are not read in this method.
void TestOraToPGValueKindsPG::call() {
    QFETCH(QString, routine);
    QStringList output;
    // The converted source must create exactly one routine. A name missing from routines() yields
    // an empty source.
    QCOMPARE(m_server.createFromSource(routines().value(routine), &output), 1);
    m_server.verifyCall();
}

// Every Oracle type of a CREATE TABLE run dynamically becomes PostgreSQL's.
void TestOraToPGValueKindsPG::dynamicDdlTakesPostgreSQLTypes() {
    // The DDL runs only when the function is called, so creating the function alone leaves no
    // table behind.
    QCOMPARE(m_server.createFromSource(routines().value(u"f_dynamic_ddl"_s)), 1);
    // The two queries give their texts in order. The second writes each column as its name and
    // type, adding the character length or numeric precision in parentheses when either is set.
    const QStringList values = m_server.values(
        {u"select kep_result::text from f_dynamic_ddl(NULL, NULL)"_s,
         u"select string_agg(column_name || ' ' || data_type || coalesce('(' || "
         "coalesce(character_maximum_length, numeric_precision) || ')', ''), ', ' order by "
         "ordinal_position) from information_schema.columns where table_name = 'kep_dyn_t'"_s});
    // NUMBER(5) becomes numeric(5), VARCHAR2(3 CHAR) becomes character varying(3), DATE becomes
    // timestamp without time zone, NUMBER becomes numeric and CLOB becomes text. The bare numeric
    // has neither length nor precision, so it gets no parentheses.
    QCOMPARE(values, (QStringList{u"1"_s, u"n numeric(5), s character varying(3), d timestamp "
                                          "without time zone, m numeric, c text, t character "
                                          "varying(2)"_s}));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGValueKindsPG)
#include "tst_oratopgvaluekinds_pg.moc"
