// Calls of converted routines, from Oracle source, run on PostgreSQL: a procedure's OUT and IN OUT
// arguments reach the caller's variables (package variables and local routines included), left-out
// arguments take their declared defaults (by position and by name), each overload of a package
// routine is reached by its own calls, and package variables read NULL once set to NULL, and the
// initial value of another package's variable in a fresh session. Every expected value is what
// Oracle returns for the same call.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "OracleSourceConversion.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every call in call_data reaches one of these routines. The three variables start at 7, 'init'
// and no value. Routines that write g_count (use_global_out, use_put, count_set_null) leave it
// changed for later reads of the same package state.
const QString kPackage = QStringLiteral(R"(
CREATE OR REPLACE PACKAGE PKG_R IS
  g_count NUMBER := 7;
  g_name VARCHAR2(20) := 'init';
  g_none NUMBER;
  PROCEDURE twice(p_in IN NUMBER, p_double OUT NUMBER, p_acc IN OUT NUMBER);
  PROCEDURE probe(p OUT NUMBER);
  PROCEDURE with_default(x OUT NUMBER, y NUMBER := 5);
  PROCEDURE put(a NUMBER);
  PROCEDURE put(a NUMBER, b NUMBER);
  FUNCTION addf(a NUMBER, b NUMBER := 10) RETURN NUMBER;
  FUNCTION mid(a NUMBER := 1, b NUMBER := 2, c NUMBER := 3) RETURN NUMBER;
  FUNCTION lead(a NUMBER := 4, b NUMBER) RETURN NUMBER;
  FUNCTION over(a NUMBER) RETURN NUMBER;
  FUNCTION over(a NUMBER, b NUMBER) RETURN NUMBER;
  FUNCTION kind(a NUMBER) RETURN VARCHAR2;
  FUNCTION kind(a VARCHAR2) RETURN VARCHAR2;
  FUNCTION use_twice(x NUMBER) RETURN NUMBER;
  FUNCTION use_twice_null RETURN NUMBER;
  FUNCTION use_probe RETURN NUMBER;
  FUNCTION use_global_out RETURN NUMBER;
  FUNCTION use_local_out RETURN NUMBER;
  FUNCTION use_with_default RETURN NUMBER;
  FUNCTION use_put(n NUMBER) RETURN NUMBER;
  FUNCTION call_defaults(n NUMBER) RETURN NUMBER;
  FUNCTION call_kind(n NUMBER) RETURN VARCHAR2;
  FUNCTION read_count RETURN NUMBER;
  FUNCTION read_name RETURN VARCHAR2;
  FUNCTION count_set_null RETURN NUMBER;
  FUNCTION name_set_empty RETURN VARCHAR2;
END PKG_R;
/
CREATE OR REPLACE PACKAGE BODY PKG_R IS
  PROCEDURE twice(p_in IN NUMBER, p_double OUT NUMBER, p_acc IN OUT NUMBER) IS
  BEGIN
    p_double := p_in * 2;
    p_acc := p_acc + p_in;
  END;
  PROCEDURE probe(p OUT NUMBER) IS
  BEGIN
    p := NVL(p, 0) + 1;
  END;
  PROCEDURE with_default(x OUT NUMBER, y NUMBER := 5) IS
  BEGIN
    x := y * 2;
  END;
  PROCEDURE put(a NUMBER) IS
  BEGIN
    g_count := a;
  END;
  PROCEDURE put(a NUMBER, b NUMBER) IS
  BEGIN
    g_count := a + b;
  END;
  FUNCTION addf(a NUMBER, b NUMBER := 10) RETURN NUMBER IS
  BEGIN
    RETURN a + b;
  END;
  FUNCTION mid(a NUMBER := 1, b NUMBER := 2, c NUMBER := 3) RETURN NUMBER IS
  BEGIN
    RETURN a * 100 + b * 10 + c;
  END;
  FUNCTION lead(a NUMBER := 4, b NUMBER) RETURN NUMBER IS
  BEGIN
    RETURN a * 10 + b;
  END;
  FUNCTION over(a NUMBER) RETURN NUMBER IS
  BEGIN
    RETURN a * 100;
  END;
  FUNCTION over(a NUMBER, b NUMBER) RETURN NUMBER IS
  BEGIN
    RETURN a * 100 + b;
  END;
  FUNCTION kind(a NUMBER) RETURN VARCHAR2 IS
  BEGIN
    RETURN 'number';
  END;
  FUNCTION kind(a VARCHAR2) RETURN VARCHAR2 IS
  BEGIN
    RETURN 'text';
  END;
  FUNCTION use_twice(x NUMBER) RETURN NUMBER IS
    d NUMBER;
    acc NUMBER := 1;
  BEGIN
    twice(x, d, acc);
    RETURN d * 1000 + acc;
  END;
  FUNCTION use_twice_null RETURN NUMBER IS
    d NUMBER := 5;
    acc NUMBER;
  BEGIN
    twice(NULL, d, acc);
    RETURN NVL(d, -1) * 10 + NVL(acc, -2);
  END;
  FUNCTION use_probe RETURN NUMBER IS
    v NUMBER := 41;
  BEGIN
    probe(v);
    RETURN v;
  END;
  FUNCTION use_global_out RETURN NUMBER IS
    acc NUMBER := 0;
  BEGIN
    twice(4, g_count, acc);
    RETURN g_count;
  END;
  FUNCTION use_local_out RETURN NUMBER IS
    r NUMBER;
    PROCEDURE inner(a NUMBER, b OUT NUMBER) IS
    BEGIN
      b := a + 1;
    END;
  BEGIN
    inner(b => r, a => 8);
    RETURN r;
  END;
  FUNCTION use_with_default RETURN NUMBER IS
    v NUMBER;
    w NUMBER;
  BEGIN
    with_default(v);
    with_default(w, 1);
    RETURN v * 100 + w;
  END;
  FUNCTION use_put(n NUMBER) RETURN NUMBER IS
  BEGIN
    IF n = 1 THEN
      put(3);
    ELSE
      put(3, 4);
    END IF;
    RETURN g_count;
  END;
  FUNCTION call_defaults(n NUMBER) RETURN NUMBER IS
  BEGIN
    IF n = 1 THEN
      RETURN addf(1);
    ELSIF n = 2 THEN
      RETURN addf(b => 2, a => 3);
    ELSIF n = 3 THEN
      RETURN addf(1, NULL);
    ELSIF n = 4 THEN
      RETURN mid(c => 9);
    ELSIF n = 5 THEN
      RETURN mid(5);
    ELSIF n = 6 THEN
      RETURN mid;
    ELSIF n = 7 THEN
      RETURN lead(b => 2);
    ELSIF n = 8 THEN
      RETURN over(1);
    ELSIF n = 9 THEN
      RETURN over(2, 3);
    END IF;
    RETURN mid(b => NULL);
  END;
  FUNCTION call_kind(n NUMBER) RETURN VARCHAR2 IS
  BEGIN
    IF n = 1 THEN
      RETURN kind(5);
    ELSIF n = 2 THEN
      RETURN kind('x');
    END IF;
    RETURN kind(TO_CHAR(n));
  END;
  FUNCTION read_count RETURN NUMBER IS
  BEGIN
    RETURN g_count;
  END;
  FUNCTION read_name RETURN VARCHAR2 IS
  BEGIN
    RETURN g_name;
  END;
  FUNCTION count_set_null RETURN NUMBER IS
  BEGIN
    g_count := NULL;
    RETURN NVL(g_count, -1);
  END;
  FUNCTION name_set_empty RETURN VARCHAR2 IS
  BEGIN
    g_name := '';
    RETURN NVL(g_name, 'null');
  END;
END PKG_R;
/
)");

// A package whose variable another package reads, converted apart with its catalogue saved.
const QString kOtherPackage = QStringLiteral(R"(
CREATE OR REPLACE PACKAGE PKG_B IS
  b_val NUMBER := 42;
  FUNCTION one RETURN NUMBER;
END PKG_B;
/
CREATE OR REPLACE PACKAGE BODY PKG_B IS
  FUNCTION one RETURN NUMBER IS
  BEGIN
    RETURN 1;
  END;
END PKG_B;
/
)");

// Reads PKG_B's variable, giving -1 when it is NULL. It is converted by a converter that knows
// PKG_B only from the saved catalogue.
const QString kReader = QStringLiteral(R"(
CREATE OR REPLACE PACKAGE PKG_A IS
  FUNCTION read_b RETURN NUMBER;
END PKG_A;
/
CREATE OR REPLACE PACKAGE BODY PKG_A IS
  FUNCTION read_b RETURN NUMBER IS
  BEGIN
    RETURN NVL(PKG_B.b_val, -1);
  END;
END PKG_A;
/
)");

} // namespace

// Calls converted routines and compares the text of their result, and inspects the catalogue and
// output a converter builds.
class TestOraToPGRoutineCallsPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void call_data();
    void call();
    void overloadsCatalogued();
    void overloadsOfOneSignatureMarked();
    void variableSetToNull_data();
    void variableSetToNull();
    void otherPackageVariable();

private:
    void prepare() override;
};

// Creates PKG_R, then PKG_B, then PKG_A, whose conversion depends on the catalogue saved from
// PKG_B.
void TestOraToPGRoutineCallsPG::prepare() {
    // 3 setters and 6 getters of the variables, 25 routines (the overloads apart), one local.
    QCOMPARE(m_server.createSource(kPackage), 9 + 25 + 1);
    // The catalogue file only needs to last until reader has loaded it; the folder and the file
    // are removed when folder leaves scope.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString catalogue = folder.filePath(QStringLiteral("KEP_Functions.fds"));
    TOracleToPostGre other;
    // By the count of the first line, 3 is b_val's setter and two getters, and 1 is the function
    // one.
    QCOMPARE(m_server.createSource(other, kOtherPackage), 3 + 1);
    // Saved after PKG_B is converted, so the file holds its variable for the second converter.
    other.SaveCatalogue(catalogue);
    TOracleToPostGre reader;
    reader.LoadCatalogue(catalogue);
    // Only read_b is created. The catalogue lets the converter resolve PKG_B.b_val without
    // converting PKG_B again.
    QCOMPARE(m_server.createSource(reader, kReader), 1);
}

void TestOraToPGRoutineCallsPG::call_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Builds, for example, "select kep_result::text from pkg_r_use_twice(NULL,7)" from use_twice
    // and ",7". Routines without Oracle parameters get ",NULL".
    const auto add = [](const char* name, const QString& function, const QString& arguments,
                        const QString& expected) {
        QTest::newRow(name) << "select kep_result::text from pkg_r_" + function + "(NULL" +
                                   arguments + ")"
                            << expected;
    };
    // OUT and IN OUT arguments.
    add("OUT and IN OUT reach the caller", "use_twice", ",7", "14008");
    // The OUT parameter overwrites d's 5 with NULL × 2 = NULL, and acc = NULL + NULL. That gives
    // -1 × 10 + -2 = -12.
    add("NULL in, NULL IN OUT", "use_twice_null", ",NULL", "-12");
    // The 41 does not reach probe, so NVL(p, 0) + 1 = 1.
    add("an OUT parameter starts NULL", "use_probe", ",NULL", "1");
    add("OUT into a package variable", "use_global_out", ",NULL", "8");
    add("local procedure, named OUT", "use_local_out", ",NULL", "9");
    // with_default(v) uses y = 5 for 10, and with_default(w, 1) gives 2, so 10 × 100 + 2 = 1002.
    add("OUT with a default after it", "use_with_default", ",NULL", "1002");
    // Left-out arguments, arguments by name, and overloads told apart by their number.
    add("last left out", "call_defaults", ",1", "11");
    add("all by name, out of order", "call_defaults", ",2", "5");
    add("NULL given is no default", "call_defaults", ",3", "<null>");
    // mid(c => 9) = 100 + 20 + 9 = 129, mid(5) = 500 + 20 + 3 = 523, and mid = 100 + 20 + 3 = 123.
    add("first two left out", "call_defaults", ",4", "129");
    add("last two left out", "call_defaults", ",5", "523");
    add("called without parentheses", "call_defaults", ",6", "123");
    // lead(b => 2) = 4 × 10 + 2 = 42; over(1) = 100 and over(2, 3) = 203.
    add("default before a parameter without", "call_defaults", ",7", "42");
    add("overload of one", "call_defaults", ",8", "100");
    add("overload of two", "call_defaults", ",9", "203");
    // n = 10 matches no branch and reaches mid(b => NULL), so the result is NULL.
    add("NULL by name is no default", "call_defaults", ",10", "<null>");
    // Overloads told apart by their parameter's type.
    add("number overload", "call_kind", ",1", "number");
    add("text overload", "call_kind", ",2", "text");
    // call_kind(3) passes TO_CHAR(3), a VARCHAR2, so the text overload answers.
    add("text overload of an expression", "call_kind", ",3", "text");
    // Overloads of a procedure.
    add("procedure overload of one", "use_put", ",1", "3");
    add("procedure overload of two", "use_put", ",2", "7");
    // Package variables.
    add("set to NULL reads NULL", "count_set_null", ",NULL", "-1");
    // Assigning '' leaves g_name NULL, so NVL gives 'null'.
    add("set to an empty text reads NULL", "name_set_empty", ",NULL", "null");
    // Expects 7 although earlier rows assign g_count 8, 3, 7 and NULL.
    add("initial value in a fresh session", "read_count", ",NULL", "7");
}

void TestOraToPGRoutineCallsPG::call() {
    m_server.verifyCall();
}

// Converts PKG_R without creating anything and reads the converter's catalogue table FFunctii row
// by row.
void TestOraToPGRoutineCallsPG::overloadsCatalogued() {
    TOracleToPostGre converter;
    QVERIFY(ConvertOracleSource(converter, kPackage));
    // Every overload once, the header's declaration and the body's routine being one.
    QStringList rows;
    TKeldMemTable& catalogue = converter.FFunctii;
    for (catalogue.First(); !catalogue.Eof(); catalogue.Next()) {
        const QString routine = catalogue.FieldByName("NumeFunctie")->AsString();
        if (routine == u"OVER" || routine == u"KIND" || routine == u"WITH_DEFAULT")
            rows << routine + " " + catalogue.FieldByName("OraParams")->AsString() + " " +
                        catalogue.FieldByName("PGParams")->AsString() + " " +
                        catalogue.FieldByName("Parametri")->AsString();
    }
    // Sorted, so the comparison does not depend on the order of the catalogue rows.
    rows.sort();
    // Each row is the name, the Oracle count, the PostgreSQL count and the parameters as
    // name|mode|type|, separated by ';'. y, the one parameter with a default, ends in D.
    QCOMPARE(rows, (QStringList{"KIND 1 2 a|IN|NUMBER|", "KIND 1 2 a|IN|VARCHAR2|",
                                "OVER 1 2 a|IN|NUMBER|", "OVER 2 3 a|IN|NUMBER|;b|IN|NUMBER|",
                                "WITH_DEFAULT 2 2 x|OUT|NUMBER|;y|IN|NUMBER|D"}));
}

void TestOraToPGRoutineCallsPG::overloadsOfOneSignatureMarked() {
    // VARCHAR2 and CLOB are both varchar: the second function would replace the first unseen.
    TOracleToPostGre converter;
    QVERIFY(ConvertOracleSource(converter, QStringLiteral(R"(
CREATE OR REPLACE PACKAGE kep_same AS
  PROCEDURE put(a VARCHAR2);
  PROCEDURE put(a CLOB);
  PROCEDURE put(a NUMBER);
END;
/
CREATE OR REPLACE PACKAGE BODY kep_same AS
  PROCEDURE put(a VARCHAR2) IS BEGIN NULL; END;
  PROCEDURE put(a CLOB) IS BEGIN NULL; END;
  PROCEDURE put(a NUMBER) IS BEGIN NULL; END;
END;
/
)")));
    const QStringList& pg = converter.FPGOutput;
    const QString marker = u"--<overload with the PostgreSQL parameters of an earlier one>"_s;
    // Of the three overloads, only the CLOB one shares its PostgreSQL parameters with an earlier
    // one, so the marker appears exactly once.
    QCOMPARE(pg.count(marker), 1);
    const qsizetype at = pg.indexOf(marker);
    // The function after the marker is the CLOB overload, written with the varchar parameter it
    // shares with the VARCHAR2 one.
    QCOMPARE(pg.value(at + 1), u"CREATE OR REPLACE FUNCTION kep_same_put"_s);
    QCOMPARE(pg.value(at + 2), u"(a  varchar) RETURNS void AS"_s);
    // All three overloads are still written out; only the clashing one is marked.
    QCOMPARE(pg.count(u"CREATE OR REPLACE FUNCTION kep_same_put"_s), 3);
}

// Each row's statements run in order and their values are compared as a list. A setter's void
// result reads as an empty text. Each value is read twice, through the variable's getter and
// through a package routine, and both must agree.
void TestOraToPGRoutineCallsPG::variableSetToNull_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("expected");
    const QString getCount =
        QStringLiteral("select kep_result::text from pkg_r_g_count(NULL,NULL)");
    const QString readCount =
        QStringLiteral("select kep_result::text from pkg_r_read_count(NULL,NULL)");
    const QString getName = QStringLiteral("select kep_result from pkg_r_getg_name(NULL,NULL)");
    const QString readName = QStringLiteral("select kep_result from pkg_r_read_name(NULL,NULL)");
    QTest::newRow("number set to NULL")
        << QStringList{"select pkg_r_setg_count(NULL)::text", getCount, readCount}
        << QStringList{"", "<null>", "<null>"};
    QTest::newRow("number set, then read")
        << QStringList{"select pkg_r_setg_count(0)::text", getCount, readCount}
        << QStringList{"", "0", "0"};
    QTest::newRow("text set to an empty text")
        << QStringList{"select pkg_r_setg_name('')::text", getName, readName}
        << QStringList{"", "<null>", "<null>"};
    // Expects 7 and 'init' although the rows above assign the variables.
    QTest::newRow("initial values of a fresh session")
        << QStringList{getCount, readCount, getName, readName}
        << QStringList{"7", "7", "init", "init"};
    // g_none has no initial value, so its getter reads NULL.
    QTest::newRow("no initial value")
        << QStringList{"select kep_result::text from pkg_r_g_none(NULL,NULL)"}
        << QStringList{"<null>"};
}

void TestOraToPGRoutineCallsPG::variableSetToNull() {
    QFETCH(QStringList, statements);
    QTEST(m_server.values(statements), "expected");
}

void TestOraToPGRoutineCallsPG::otherPackageVariable() {
    const QString read = QStringLiteral("select kep_result::text from pkg_a_read_b(NULL,NULL)");
    // read_b first sees b_val's initial 42.
    QCOMPARE(m_server.values({read}), QStringList{"42"});
    // The value PKG_B's setter stores is the one PKG_A reads.
    QCOMPARE(m_server.values({"select pkg_b_setb_val(5)::text", read}), (QStringList{"", "5"}));
    // Once b_val is NULL, NVL in read_b turns it into -1.
    QCOMPARE(m_server.values({"select pkg_b_setb_val(NULL)::text", read}), (QStringList{"", "-1"}));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGRoutineCallsPG)
#include "tst_oratopgroutinecalls_pg.moc"
