// Declared types of parameters, variables and package variables, converted from Oracle source
// and run on PostgreSQL with function bodies checked: Oracle's built-in types PostgreSQL has no
// type of that name for (RAW, BLOB, NCLOB, NVARCHAR2, XMLTYPE, BINARY_INTEGER and its subtypes,
// BINARY_DOUBLE), subtypes (of a built-in type, of a package variable's %TYPE, used in their
// package and from another one), the %TYPE of a package variable, and a package's record and
// collection types named bare in their package (package variables and parameter defaults
// included) and qualified from another; record fields PostgreSQL reserves the names of, or of a
// table's row type. What has no PostgreSQL equivalent is marked. Every expected value is what
// Oracle returns for the same call.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "OracleSourceConversion.h"

#include <QTest>

namespace {

// p_raw matters only to the NULL check, which returns before any conversion; otherwise it passes
// through the BLOB and LONG RAW variables, l_doc is never assigned, and the NCHAR(2) value 'x'
// must still equal 'x' after padding for the +1 that the expected value counts.
const QString kBuiltins = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION kep_dt_builtins(p_raw IN RAW, p_n IN NATURAL) RETURN NUMBER IS
  l_blob BLOB;
  l_long_raw LONG RAW;
  l_text NCLOB := 'abc';
  l_name NVARCHAR2(10) := 'de';
  l_code NCHAR(2) := 'x';
  l_count BINARY_INTEGER := 0;
  l_positive POSITIVE := 2;
  l_simple SIMPLE_INTEGER := 1;
  l_sign SIGNTYPE := -1;
  l_ratio BINARY_DOUBLE := 0.5;
  l_single BINARY_FLOAT := 4;
  l_doc XMLTYPE;
BEGIN
  IF p_raw IS NULL THEN
    RETURN NULL;
  END IF;
  l_blob := p_raw;
  l_long_raw := l_blob;
  l_count := p_n + LENGTH(l_text) + LENGTH(l_name);
  IF l_code = 'x' THEN
    l_count := l_count + 1;
  END IF;
  RETURN (l_count + l_positive + l_simple) * l_sign * l_ratio * l_single;
END;
/
)");

// Field names PostgreSQL reserves, and a field of a table's row type.
const QString kFields = QStringLiteral(R"(
CREATE OR REPLACE FUNCTION kep_dt_fields RETURN NUMBER IS
  TYPE r_span IS RECORD (offset NUMBER, column NUMBER, left VARCHAR2(5), emp kep_dt_emp%ROWTYPE);
  l_span r_span;
BEGIN
  l_span.offset := 10;
  l_span.column := 2;
  l_span.left := 'ab';
  RETURN l_span.offset + l_span.column + LENGTH(l_span.left);
END;
/
)");

// PKG_DT uses its subtypes and its record and collection types bare in its spec and body,
// including a parameter default taken from a package variable, while PKG_DU uses t_text and
// rec_pair qualified by the package name.
const QString kTypesPackage = QStringLiteral(R"(
CREATE OR REPLACE PACKAGE PKG_DT IS
  g_text_def VARCHAR2(20);
  SUBTYPE t_text IS g_text_def%TYPE;
  SUBTYPE t_amount IS NUMBER;
  SUBTYPE t_day IS DATE;
  TYPE rec_pair IS RECORD (name VARCHAR2(10), val NUMBER);
  TYPE tab_pair IS TABLE OF rec_pair INDEX BY BINARY_INTEGER;
  gc_empty_pairs tab_pair;
  g_last t_text := 'none';
  g_total t_amount := 10;
  g_copy g_text_def%TYPE;
  g_hits BINARY_INTEGER := 0;
  g_day t_day := DATE '2024-01-31';
  FUNCTION pair_count(p_pairs IN tab_pair DEFAULT gc_empty_pairs) RETURN NUMBER;
  FUNCTION two_pairs RETURN NUMBER;
  FUNCTION greet(p_name IN t_text) RETURN t_text;
  FUNCTION add_total(p_amount IN t_amount) RETURN t_amount;
  FUNCTION copy_length(p IN g_text_def%TYPE) RETURN NUMBER;
  FUNCTION hit RETURN NUMBER;
  FUNCTION day_after RETURN VARCHAR2;
END PKG_DT;
/
CREATE OR REPLACE PACKAGE BODY PKG_DT IS
  FUNCTION pair_count(p_pairs IN tab_pair DEFAULT gc_empty_pairs) RETURN NUMBER IS
  BEGIN
    RETURN p_pairs.COUNT;
  END;
  FUNCTION two_pairs RETURN NUMBER IS
    l_pairs tab_pair;
    l_pair rec_pair;
  BEGIN
    l_pair.name := 'a';
    l_pair.val := 1;
    l_pairs(1) := l_pair;
    l_pairs(2) := l_pair;
    RETURN pair_count(l_pairs);
  END;
  FUNCTION greet(p_name IN t_text) RETURN t_text IS
    l_greeting t_text;
  BEGIN
    l_greeting := 'hi ' || p_name;
    g_last := p_name;
    RETURN l_greeting;
  END;
  FUNCTION add_total(p_amount IN t_amount) RETURN t_amount IS
  BEGIN
    g_total := g_total + p_amount;
    RETURN g_total;
  END;
  FUNCTION copy_length(p IN g_text_def%TYPE) RETURN NUMBER IS
    l_copy g_text_def%TYPE := p;
  BEGIN
    RETURN LENGTH(l_copy);
  END;
  FUNCTION hit RETURN NUMBER IS
  BEGIN
    g_hits := g_hits + 1;
    RETURN g_hits * 10;
  END;
  FUNCTION day_after RETURN VARCHAR2 IS
  BEGIN
    RETURN TO_CHAR(g_day + 1, 'YYYY-MM-DD');
  END;
END PKG_DT;
/
CREATE OR REPLACE PACKAGE PKG_DU IS
  FUNCTION shout(p IN pkg_dt.t_text) RETURN pkg_dt.t_text;
  FUNCTION pair_value RETURN NUMBER;
END PKG_DU;
/
CREATE OR REPLACE PACKAGE BODY PKG_DU IS
  FUNCTION shout(p IN pkg_dt.t_text) RETURN pkg_dt.t_text IS
    l_result pkg_dt.t_text;
  BEGIN
    l_result := UPPER(p) || '!';
    RETURN l_result;
  END;
  FUNCTION pair_value RETURN NUMBER IS
    l_pair pkg_dt.rec_pair;
  BEGIN
    l_pair.name := 'b';
    l_pair.val := 2;
    RETURN l_pair.val * 10 + LENGTH(l_pair.name);
  END;
END PKG_DU;
/
)");

} // namespace

// Call rows each check one query; packageVariables rows run a sequence of statements in which
// package variables keep their values from one statement to the next; the last test only converts
// source and inspects the text.
class TestOraToPGDeclaredTypesPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void call_data();
    void call();
    void packageVariables_data();
    void packageVariables();
    void unconvertedConstraintsMarked();

private:
    void prepare() override;
    QStringList cleanupStatements() const override;
};

void TestOraToPGDeclaredTypesPG::prepare() {
    // Cleanup runs first, so types or the table left by an earlier run do not stop the creates.
    QVERIFY(m_server.run(cleanupStatements()));
    QCOMPARE(m_server.createSource(kBuiltins), 1);
    // kep_dt_emp must exist before kFields, whose record has a field of its row type.
    QVERIFY(m_server.run({"create table kep_dt_emp (id numeric, name varchar(20))"}));
    QCOMPARE(m_server.createSource(kFields), 1);
    // PKG_DT: 7 setters and 14 getters of its variables, 7 routines; PKG_DU: 2 routines.
    QCOMPARE(m_server.createSource(kTypesPackage), 21 + 7 + 2);
}

// Converted record types are named after their owner and the type, as in pkg_dt_rec_pair and
// kep_dt_fields_r_span.
QStringList TestOraToPGDeclaredTypesPG::cleanupStatements() const {
    // The functions taking the record type go with it.
    return {"drop type if exists pkg_dt_rec_pair cascade",
            "drop type if exists kep_dt_fields_r_span cascade",
            "drop table if exists kep_dt_emp cascade"};
}

void TestOraToPGDeclaredTypesPG::call_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // (3 + 3 + 2 + 1 + 2 + 1) * -1 * 0.5 * 4
    QTest::newRow("built-in types") << "select kep_result::text from "
                                       "kep_dt_builtins(NULL, '\\x0102'::bytea, 3)"
                                    << "-24";
    // 10 + 2 + LENGTH('ab') gives 14, read back through the fields named offset, column and left.
    QTest::newRow("record fields named as PostgreSQL's key words")
        << "select kep_result::text from kep_dt_fields(NULL, NULL)"
        << "14";
    // A NULL RAW returns before any conversion, and <null> is the text expected for a NULL result.
    QTest::newRow("RAW parameter NULL") << "select kep_result::text from "
                                           "kep_dt_builtins(NULL, NULL, 3)"
                                        << "<null>";
    // Only the result argument is passed, so p_pairs takes its default, the empty gc_empty_pairs,
    // and COUNT gives 0.
    QTest::newRow("collection parameter's default") << "select kep_result::text from "
                                                       "pkg_dt_pair_count(NULL)"
                                                    << "0";
    // Two records stored at indices 1 and 2 give a count of 2, passed to pair_count as an explicit
    // argument.
    QTest::newRow("collection of records") << "select kep_result::text from "
                                              "pkg_dt_two_pairs(NULL, NULL)"
                                           << "2";
    // greet also stores ann in g_last, a variable of the same subtype.
    QTest::newRow("subtype of a variable's %TYPE")
        << "select kep_result from pkg_dt_greet(NULL, 'ann')"
        << "hi ann";
    // The parameter, the variable and the result are all of PKG_DT's t_text, and UPPER('ok')
    // followed by ! gives OK!.
    QTest::newRow("subtype of another package") << "select kep_result from pkg_du_shout(NULL, 'ok')"
                                                << "OK!";
    // 2*10 + LENGTH('b') gives 21.
    QTest::newRow("record type of another package")
        << "select kep_result::text from pkg_du_pair_value(NULL, NULL)"
        << "21";
    // The parameter and the local copy are both of g_text_def%TYPE, and LENGTH('four') is 4.
    QTest::newRow("%TYPE of a package variable")
        << "select kep_result::text from pkg_dt_copy_length(NULL, 'four')"
        << "4";
}

void TestOraToPGDeclaredTypesPG::call() {
    m_server.verifyCall();
}

// Each row runs its statements in order, and each value in expected belongs to the statement at
// the same position.
void TestOraToPGDeclaredTypesPG::packageVariables_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("initial values of a fresh session")
        << QStringList{"select kep_result from pkg_dt_g_last(NULL, NULL)",
                       "select kep_result::text from pkg_dt_g_total(NULL, NULL)",
                       "select cardinality(kep_result)::text from "
                       "pkg_dt_gc_empty_pairs(NULL, NULL)"}
        << QStringList{"none", "10", "0"};
    // The variable can be read through two getters, pkg_dt_g_last and pkg_dt_getg_last; here the
    // second shows the value that greet stored.
    QTest::newRow("a subtype's variable set by a routine")
        << QStringList{"select kep_result from pkg_dt_greet(NULL, 'bo')",
                       "select kep_result from pkg_dt_getg_last(NULL, NULL)"}
        << QStringList{"hi bo", "bo"};
    // g_total starts at 10, so 10+5 gives 15 and then 15+0.5 gives 15.5, a fraction that an
    // integer type would not keep.
    QTest::newRow("a numeric subtype's variable computes as a number")
        << QStringList{"select kep_result::text from pkg_dt_add_total(NULL, 5)",
                       "select kep_result::text from pkg_dt_add_total(NULL, 0.5)"}
        << QStringList{"15", "15.5"};
    // Each hit adds 1 to g_hits, starting from 0, and returns ten times the new value: 10, then
    // 20, after which g_hits reads 2.
    QTest::newRow("a BINARY_INTEGER variable computes as a number")
        << QStringList{"select kep_result::text from pkg_dt_hit(NULL, NULL)",
                       "select kep_result::text from pkg_dt_hit(NULL, NULL)",
                       "select kep_result::text from pkg_dt_g_hits(NULL, NULL)"}
        << QStringList{"10", "20", "2"};
    // g_day + 1 must move one day forward across the end of the month, and TO_CHAR must format the
    // result as in the expected text.
    QTest::newRow("a date subtype's variable computes as a date")
        << QStringList{"select kep_result from pkg_dt_day_after(NULL, NULL)"}
        << QStringList{"2024-02-01"};
    // The setter returns no value, so its result cast to text is expected to be empty; the getter
    // then returns the value it was given.
    QTest::newRow("a variable of a variable's %TYPE")
        << QStringList{"select pkg_dt_setg_copy('abc')::text",
                       "select kep_result from pkg_dt_g_copy(NULL, NULL)"}
        << QStringList{"", "abc"};
}

void TestOraToPGDeclaredTypesPG::packageVariables() {
    QFETCH(QStringList, statements);
    QTEST(m_server.values(statements), "expected");
}

// This test only converts the source, without creating anything on the server, and checks the text
// for the markers of what has no PostgreSQL equivalent.
void TestOraToPGDeclaredTypesPG::unconvertedConstraintsMarked() {
    const QStringList lines = ConvertOracleSource(QStringLiteral(R"(
CREATE OR REPLACE PACKAGE PKG_DV IS
  SUBTYPE t_flag IS BINARY_INTEGER RANGE 0 .. 1;
  SUBTYPE t_id IS NUMBER NOT NULL;
  TYPE r_emp IS RECORD (id emp.id%TYPE);
  FUNCTION flip(p IN t_flag) RETURN t_flag;
END PKG_DV;
/
CREATE OR REPLACE PACKAGE BODY PKG_DV IS
  FUNCTION flip(p IN t_flag) RETURN t_flag IS
  BEGIN
    RETURN 1 - p;
  END;
END PKG_DV;
/
)"));
    // The lines are joined into one text so that each marker can be searched for in all of it, and
    // QVERIFY2 prints the whole text when a check fails.
    const QString text = lines.join(QLatin1Char('\n'));
    QVERIFY2(text.contains(QStringLiteral("--<SUBTYPE RANGE>")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("--<SUBTYPE NOT NULL>")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("--<RECORD FIELD %TYPE>")), qPrintable(text));
    // t_flag resolves to integer for both the parameter and the result; the signature puts the
    // result first as KEP_Result, and both are INOUT.
    QVERIFY2(text.contains(QStringLiteral("(KEP_Result INOUT integer,p INOUT integer)")),
             qPrintable(text));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGDeclaredTypesPG)
#include "tst_oratopgdeclaredtypes_pg.moc"
