// Collection methods and bulk fetches converted from Oracle source and run on PostgreSQL: COUNT,
// FIRST, LAST, EXISTS, NEXT and PRIOR of empty and filled nested tables, varrays and associative
// arrays, EXTEND in its three forms, TRIM, DELETE and LIMIT, the errors Oracle raises past a
// collection's count or a varray's limit, and FETCH ... BULK COLLECT INTO with and without LIMIT
// from declared cursors and cursor variables. Each value expected is the one Oracle gives for the
// routine; what an array cannot do stays marked. Fields of elements (x(i).f) are read and
// assigned.

#include "ConverterPGTest.h"
#include "ConverterTestServer.h"
#include "ConverterTestSupport.h"

#include <QTest>

namespace {

// NULL reads as "-" in the texts the routines build.
const char* const kRoutines = R"(
CREATE OR REPLACE FUNCTION kep_cl_empty RETURN VARCHAR2 IS
  TYPE t_n IS TABLE OF NUMBER;
  n t_n := t_n();
BEGIN
  RETURN n.COUNT || NVL(TO_CHAR(n.FIRST), '-') || NVL(TO_CHAR(n.LAST), '-')
      || CASE WHEN n.EXISTS(1) THEN 'y' ELSE 'n' END
      || CASE WHEN NOT n.EXISTS(1) THEN 'n' ELSE 'y' END
      || NVL(TO_CHAR(n.NEXT(0)), '-') || NVL(TO_CHAR(n.PRIOR(5)), '-');
END;
/
CREATE OR REPLACE FUNCTION kep_cl_walk RETURN VARCHAR2 IS
  TYPE t_n IS TABLE OF NUMBER;
  n t_n := t_n(10, 20, 30);
  i PLS_INTEGER;
  s VARCHAR2(100);
BEGIN
  i := n.FIRST;
  WHILE i IS NOT NULL LOOP
    s := s || n(i);
    i := n.NEXT(i);
  END LOOP;
  s := s || '/';
  i := n.LAST;
  WHILE i IS NOT NULL LOOP
    s := s || n(i);
    i := n.PRIOR(i);
  END LOOP;
  RETURN s || '/' || n.NEXT(-5) || NVL(TO_CHAR(n.NEXT(3)), '-') || n.PRIOR(99)
      || NVL(TO_CHAR(n.PRIOR(1)), '-') || n.COUNT() || n.FIRST() || n.LAST();
END;
/
CREATE OR REPLACE FUNCTION kep_cl_exists(p_i NUMBER) RETURN VARCHAR2 IS
  TYPE t_n IS TABLE OF NUMBER;
  n t_n := t_n(5, 6);
BEGIN
  IF n.EXISTS(p_i) THEN
    RETURN 'y';
  END IF;
  RETURN 'n';
END;
/
CREATE OR REPLACE FUNCTION kep_cl_extend RETURN VARCHAR2 IS
  TYPE t_n IS TABLE OF NUMBER;
  n t_n := t_n(7);
BEGIN
  n.EXTEND;
  n.EXTEND(2);
  n.EXTEND(2, 1);
  RETURN n.COUNT || ':' || n(1) || NVL(TO_CHAR(n(2)), '-') || NVL(TO_CHAR(n(4)), '-') || n(5)
      || n(6) || ':' || n.LAST;
END;
/
CREATE OR REPLACE FUNCTION kep_cl_trim(p_k NUMBER) RETURN VARCHAR2 IS
  TYPE t_n IS TABLE OF NUMBER;
  n t_n := t_n(1, 2, 3, 4);
BEGIN
  n.TRIM;
  n.TRIM(p_k);
  RETURN n.COUNT || ':' || NVL(TO_CHAR(n.LAST), '-');
EXCEPTION
  WHEN SUBSCRIPT_BEYOND_COUNT THEN
    RETURN 'beyond ' || n.COUNT;
END;
/
CREATE OR REPLACE FUNCTION kep_cl_delete RETURN VARCHAR2 IS
  TYPE t_n IS TABLE OF NUMBER;
  n t_n := t_n(1, 2);
BEGIN
  n.DELETE;
  n.EXTEND;
  RETURN n.COUNT || n.FIRST || n.LAST;
END;
/
CREATE OR REPLACE FUNCTION kep_cl_varray(p_more NUMBER) RETURN VARCHAR2 IS
  TYPE t_v IS VARRAY(3) OF VARCHAR2(5);
  TYPE t_n IS TABLE OF NUMBER;
  v t_v := t_v('a', 'b');
  n t_n := t_n();
BEGIN
  v.EXTEND(p_more);
  RETURN v.LIMIT || v.COUNT || NVL(TO_CHAR(n.LIMIT), '-');
EXCEPTION
  WHEN SUBSCRIPT_OUTSIDE_LIMIT THEN
    RETURN 'outside ' || v.COUNT;
END;
/
CREATE OR REPLACE TYPE kep_cl_nums AS VARRAY(3) OF NUMBER;
/
CREATE OR REPLACE FUNCTION kep_cl_schema(p_more NUMBER) RETURN VARCHAR2 IS
  v kep_cl_nums := kep_cl_nums(4);
BEGIN
  v.EXTEND(p_more);
  v(v.LAST) := 6;
  v.TRIM;
  RETURN v.LIMIT || v.COUNT || TO_CHAR(v(1)) || NVL(TO_CHAR(v(2)), '-');
EXCEPTION
  WHEN SUBSCRIPT_OUTSIDE_LIMIT THEN
    RETURN 'outside ' || v.COUNT;
END;
/
CREATE OR REPLACE FUNCTION kep_cl_assoc RETURN VARCHAR2 IS
  TYPE t_a IS TABLE OF VARCHAR2(5) INDEX BY PLS_INTEGER;
  a t_a;
  s VARCHAR2(100);
BEGIN
  s := a.COUNT || NVL(TO_CHAR(a.FIRST), '-');
  a(1) := 'x';
  a(2) := 'y';
  s := s || a.COUNT || a.FIRST || a.LAST;
  IF a.EXISTS(2) AND NOT a.EXISTS(3) THEN
    s := s || 'e';
  END IF;
  a.DELETE;
  RETURN s || a.COUNT;
END;
/
CREATE OR REPLACE FUNCTION kep_cl_fields(p_i NUMBER) RETURN VARCHAR2 IS
  TYPE t_rows IS TABLE OF kep_cl_t%ROWTYPE;
  r t_rows := t_rows();
BEGIN
  r.EXTEND(2);
  r(1).name := 'x';
  r(p_i + 1).id := 5;
  r(r.LAST).name := 'y';
  RETURN TO_CHAR(r(r.LAST).id) || r(p_i).name || r(2).name;
END;
/
CREATE OR REPLACE FUNCTION kep_cl_fetch_all(p_min NUMBER) RETURN VARCHAR2 IS
  TYPE t_n IS TABLE OF NUMBER;
  TYPE t_s IS TABLE OF VARCHAR2(10);
  CURSOR c IS SELECT id, name FROM kep_cl_t WHERE id >= p_min ORDER BY id;
  ids t_n := t_n(99, 98, 97, 96, 95, 94, 93);
  names t_s;
BEGIN
  OPEN c;
  FETCH c BULK COLLECT INTO ids, names;
  CLOSE c;
  IF ids.COUNT = 0 THEN
    RETURN 'none';
  END IF;
  RETURN ids.COUNT || ':' || ids(1) || names(1) || ids(ids.COUNT) || names(names.COUNT);
END;
/
CREATE OR REPLACE FUNCTION kep_cl_fetch_limit(p_min NUMBER) RETURN VARCHAR2 IS
  TYPE t_n IS TABLE OF NUMBER;
  CURSOR c IS SELECT id FROM kep_cl_t WHERE id >= p_min ORDER BY id;
  ids t_n;
  s VARCHAR2(100);
BEGIN
  OPEN c;
  LOOP
    FETCH c BULK COLLECT INTO ids LIMIT 2;
    s := s || ids.COUNT;
    EXIT WHEN c%NOTFOUND;
  END LOOP;
  s := s || ':' || c%ROWCOUNT;
  CLOSE c;
  RETURN s;
END;
/
CREATE OR REPLACE FUNCTION kep_cl_fetch_rows(p_size NUMBER) RETURN VARCHAR2 IS
  TYPE t_rows IS TABLE OF kep_cl_t%ROWTYPE;
  rc SYS_REFCURSOR;
  rows_ t_rows;
  r kep_cl_t%ROWTYPE;
  s VARCHAR2(100);
BEGIN
  OPEN rc FOR SELECT id, name FROM kep_cl_t ORDER BY id DESC;
  LOOP
    FETCH rc BULK COLLECT INTO rows_ LIMIT p_size;
    EXIT WHEN rows_.COUNT = 0;
    r := rows_(rows_.LAST);
    s := s || r.name;
  END LOOP;
  CLOSE rc;
  RETURN s;
END;
/
)";

} // namespace

// Runs each Oracle collection routine in kRoutines as converted for PostgreSQL and compares its
// text with the one Oracle gives, and checks that statements PostgreSQL arrays cannot mirror keep
// a marker in the converted source. prepare makes and fills kep_cl_t before creating the routines,
// since kep_cl_fields and kep_cl_fetch_rows declare kep_cl_t%ROWTYPE and three fetch routines
// select from it. cleanupStatements lists the objects to drop. call runs one row of call_data
// through m_server.verifyCall, while marked wraps one statement of marked_data in a procedure and
// searches the converted lines for its marker.
class TestOraToPGCollectionsPG : public TConverterPGTest {
    Q_OBJECT

protected:
    void prepare() override {
        // Five rows, ids 1 to 5 with names a to e; every fetch result expected in call_data is
        // counted from these, e.g. id >= 2 leaves four rows, first 2/b and last 5/e.
        QVERIFY(m_server.run({"create table kep_cl_t (id numeric, name varchar(10))",
                              "insert into kep_cl_t values (1, 'a'), (2, 'b'), (3, 'c'), "
                              "(4, 'd'), (5, 'e')"}));
        // kRoutines holds thirteen CREATE FUNCTION blocks besides the CREATE TYPE of kep_cl_nums,
        // so adding or removing a routine there means revisiting this count.
        QCOMPARE(m_server.createFromSource(QString::fromUtf8(kRoutines)), 13);
    }
    QStringList cleanupStatements() const override {
        // kep_cl_schema comes before kep_cl_nums, the schema varray type it declares a variable
        // of, here dropped as a domain; the other functions are not listed.
        return {"drop table if exists kep_cl_t", "drop function if exists kep_cl_schema",
                "drop domain if exists kep_cl_nums"};
    }

private slots:
    void call_data();
    void call() { m_server.verifyCall(); }
    void marked_data();
    void marked();
};

void TestOraToPGCollectionsPG::call_data() {
    // Each call passes NULL ahead of the routine's own argument, or two NULLs when it has none,
    // and reads the kep_result column.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // COUNT 0, FIRST and LAST NULL, EXISTS(1) false both ways round, and NEXT(0) and PRIOR(5) NULL
    // give 0, -, -, n, n, -, -.
    QTest::newRow("empty: COUNT 0, no bounds, no element, nothing next or prior")
        << "select kep_result from kep_cl_empty(NULL, NULL)"
        << "0--nn--";
    // Over 10, 20, 30 the walks give 102030 and 302010; NEXT(-5) is 1, NEXT(3) is NULL, PRIOR(99)
    // is 3, PRIOR(1) is NULL, then COUNT 3, FIRST 1, LAST 3.
    QTest::newRow("FIRST/NEXT and LAST/PRIOR walks, indexes outside the bounds")
        << "select kep_result from kep_cl_walk(NULL, NULL)"
        << "102030/302010/1-3-313";
    QTest::newRow("EXISTS of an index inside") << "select kep_result from kep_cl_exists(NULL, 2)"
                                               << "y";
    QTest::newRow("EXISTS past the last") << "select kep_result from kep_cl_exists(NULL, 3)"
                                          << "n";
    QTest::newRow("EXISTS before the first") << "select kep_result from kep_cl_exists(NULL, 0)"
                                             << "n";
    // EXISTS(NULL) is false rather than an error, so the routine falls through to 'n'.
    QTest::newRow("EXISTS of NULL") << "select kep_result from kep_cl_exists(NULL, NULL)"
                                    << "n";
    // t_n(7) grows to 2, then 4 with NULLs, then 6 with two copies of n(1); so n(1) 7, n(2) and
    // n(4) NULL, n(5) and n(6) 7, and LAST 6.
    QTest::newRow("EXTEND, EXTEND(n) with NULLs, EXTEND(n, i) with copies")
        << "select kep_result from kep_cl_extend(NULL, NULL)"
        << "6:7--77:6";
    // From four elements TRIM leaves 3 and TRIM(2) leaves 1, so COUNT and LAST are both 1.
    QTest::newRow("TRIM and TRIM(n)") << "select kep_result from kep_cl_trim(NULL, 2)"
                                      << "1:1";
    QTest::newRow("TRIM of every element") << "select kep_result from kep_cl_trim(NULL, 3)"
                                           << "0:-";
    // After the first TRIM three elements remain, so TRIM(4) raises and the handler sees COUNT
    // still 3.
    QTest::newRow("TRIM past the count raises SUBSCRIPT_BEYOND_COUNT")
        << "select kep_result from kep_cl_trim(NULL, 4)"
        << "beyond 3";
    // DELETE leaves COUNT 0; the next EXTEND adds index 1, so COUNT, FIRST and LAST are all 1.
    QTest::newRow("DELETE empties, EXTEND starts again at 1")
        << "select kep_result from kep_cl_delete(NULL, NULL)"
        << "111";
    // The VARRAY(3) holds 'a', 'b' and one NULL after EXTEND(1): LIMIT 3, COUNT 3, and the nested
    // table's LIMIT is NULL.
    QTest::newRow("varray LIMIT, a nested table's LIMIT is NULL")
        << "select kep_result from kep_cl_varray(NULL, 1)"
        << "33-";
    // Two elements plus two would make 4, over the limit of 3, so the handler sees COUNT still 2.
    QTest::newRow("EXTEND past a varray's limit raises SUBSCRIPT_OUTSIDE_LIMIT")
        << "select kep_result from kep_cl_varray(NULL, 2)"
        << "outside 2";
    // kep_cl_nums(4) extended by 2 has 3 elements, v(3) becomes 6, TRIM drops it: LIMIT 3, COUNT
    // 2, v(1) 4, v(2) NULL.
    QTest::newRow("schema varray: EXTEND(n), LIMIT, TRIM")
        << "select kep_result from kep_cl_schema(NULL, 2)"
        << "324-";
    // One element plus three would exceed 3, so the exception leaves COUNT 1.
    QTest::newRow("schema varray: EXTEND(n) past its limit")
        << "select kep_result from kep_cl_schema(NULL, 3)"
        << "outside 1";
    // Empty first (COUNT 0, FIRST NULL), then after a(1) and a(2) COUNT 2, FIRST 1, LAST 2, 'e'
    // from the EXISTS test, and 0 after DELETE.
    QTest::newRow("associative array filled from 1")
        << "select kep_result from kep_cl_assoc(NULL, NULL)"
        << "0-212e0";
    // With p_i 1, r(2).id is 5, r(1).name 'x' and r(2).name 'y', giving 5xy.
    QTest::newRow("fields of elements read and assigned")
        << "select kep_result from kep_cl_fields(NULL, 1)"
        << "5xy";
    // The seven preloaded ids are replaced by the fetched 2, 3, 4, 5, so COUNT is 4, not 7 or 11.
    QTest::newRow("BULK COLLECT without LIMIT replaces the collections")
        << "select kep_result from kep_cl_fetch_all(NULL, 2)"
        << "4:2b5e";
    QTest::newRow("BULK COLLECT without rows gives empty collections")
        << "select kep_result from kep_cl_fetch_all(NULL, 9)"
        << "none";
    // Batches of 2, 2 and 1 from five rows; the short third fetch sets %NOTFOUND, and %ROWCOUNT
    // counts all 5.
    QTest::newRow("LIMIT: %NOTFOUND once a fetch comes short, %ROWCOUNT of all rows")
        << "select kep_result from kep_cl_fetch_limit(NULL, 1)"
        << "221:5";
    // Four rows fill two batches with %NOTFOUND still false, so a third fetch returns 0 rows
    // before the loop ends; %ROWCOUNT is 4.
    QTest::newRow("LIMIT: a full last batch leaves %NOTFOUND false")
        << "select kep_result from kep_cl_fetch_limit(NULL, 2)"
        << "220:4";
    // Descending ids give batches e,d then c,b then a; the last name of each is appended, and the
    // empty fourth batch ends the loop.
    QTest::newRow("records from a cursor variable, in batches")
        << "select kep_result from kep_cl_fetch_rows(NULL, 2)"
        << "dba";
    // All five rows arrive in one batch whose last is 'a'; the empty second batch ends the loop.
    QTest::newRow("records from a cursor variable, one batch")
        << "select kep_result from kep_cl_fetch_rows(NULL, 10)"
        << "a";
}

// What an array cannot do as Oracle does keeps its marker.
void TestOraToPGCollectionsPG::marked_data() {
    // A statement placed in the body of the kep_cl_marked procedure that marked() builds, which
    // declares n, a, r, i and cursor c.
    QTest::addColumn<QString>("statement");
    // Expected as one whole line of the converted output.
    QTest::addColumn<QString>("marker");
    QTest::newRow("DELETE(i) of a nested table leaves a gap") << "n.DELETE(1);"
                                                              << "--<collection method DELETE>";
    QTest::newRow("NEXT of an associative array") << "i := a.NEXT(1);"
                                                  << "--<collection method NEXT>";
    QTest::newRow("PRIOR of an associative array") << "i := a.PRIOR(1);"
                                                   << "--<collection method PRIOR>";
    QTest::newRow("EXTEND of an associative array") << "a.EXTEND;"
                                                    << "--<collection method EXTEND>";
    // r(r.LAST).name is converted in kep_cl_fields; an index that does arithmetic on LAST is not.
    QTest::newRow("field of an element at a computed method's index")
        << "i := r(r.LAST - 1).id;"
        << "--<collection element field>";
    QTest::newRow("FETCH BULK COLLECT into a scalar") << "FETCH c BULK COLLECT INTO i;"
                                                      << "--<FETCH BULK COLLECT>";
}

// The declarations cover every name a marked_data statement uses, so each row changes only the
// body line.
void TestOraToPGCollectionsPG::marked() {
    QFETCH(QString, statement);
    QFETCH(QString, marker);
    const QString source = QStringLiteral("CREATE OR REPLACE PROCEDURE kep_cl_marked IS\n"
                                          "  TYPE t_n IS TABLE OF NUMBER;\n"
                                          "  TYPE t_a IS TABLE OF NUMBER INDEX BY PLS_INTEGER;\n"
                                          "  TYPE t_rows IS TABLE OF kep_cl_t%ROWTYPE;\n"
                                          "  CURSOR c IS SELECT 1 FROM dual;\n"
                                          "  n t_n := t_n(1, 2);\n"
                                          "  a t_a;\n"
                                          "  r t_rows;\n"
                                          "  i NUMBER;\n"
                                          "BEGIN\n  ") +
                           statement + "\nEND;\n/\n";
    const QStringList output = ConvertOracleSource(source);
    QVERIFY(!output.isEmpty());
    // QStringList::contains matches whole elements, so the marker must stand alone as one output
    // line; on failure the whole conversion is printed.
    QVERIFY2(output.contains(marker), qPrintable(output.join(u'\n')));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGCollectionsPG)
#include "tst_oratopgcollections_pg.moc"
