// Control statements, bulk binding and cursor attributes converted from Oracle source and run on
// PostgreSQL: numeric FOR loops (REVERSE, empty ranges), labels with EXIT and CONTINUE, BULK
// COLLECT, RETURNING INTO, FORALL over INDICES OF, and the attributes of cursors and of the last
// data change. Each value expected is the one Oracle gives for the routine.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"

#include <QTest>

namespace {

// The routines compute numbers, digit by digit, so that the values show the order of events.
const char* const kRoutines = R"(
CREATE OR REPLACE FUNCTION kep_ct_sum(p_lo NUMBER, p_hi NUMBER) RETURN NUMBER IS
  n NUMBER := 0;
BEGIN
  FOR i IN p_lo..p_hi LOOP
    n := n + i;
  END LOOP;
  RETURN n;
END;
/
CREATE OR REPLACE FUNCTION kep_ct_reverse(p_lo NUMBER, p_hi NUMBER) RETURN NUMBER IS
  n NUMBER := 0;
BEGIN
  FOR i IN REVERSE p_lo..p_hi LOOP
    n := n * 10 + i;
  END LOOP;
  RETURN n;
END;
/
CREATE OR REPLACE FUNCTION kep_ct_labels RETURN NUMBER IS
  n NUMBER := 0;
BEGIN
  <<outer>>
  FOR i IN 1..3 LOOP
    <<inner>>
    FOR j IN 1..3 LOOP
      CONTINUE outer WHEN j = 2 AND i = 1;
      CONTINUE WHEN j = 1 AND i = 2;
      EXIT outer WHEN i = 3;
      n := n * 100 + i * 10 + j;
    END LOOP inner;
  END LOOP outer;
  <<blk>>
  BEGIN
    n := n * 10 + 9;
  END blk;
  RETURN n;
END;
/
CREATE OR REPLACE FUNCTION kep_ct_bulk(p_min NUMBER) RETURN NUMBER IS
  TYPE t_nums IS TABLE OF NUMBER;
  TYPE t_names IS TABLE OF VARCHAR2(10);
  ids t_nums;
  names t_names;
BEGIN
  SELECT id, name BULK COLLECT INTO ids, names FROM kep_ct_t WHERE id >= p_min ORDER BY id DESC;
  IF ids.COUNT = 0 AND names.COUNT = 0 THEN
    RETURN 0;
  END IF;
  IF names(1) <> 'c' OR names(names.COUNT) <> 'b' THEN
    RETURN -1;
  END IF;
  RETURN ids.COUNT * 100 + ids(1) * 10 + ids(ids.COUNT);
END;
/
CREATE OR REPLACE FUNCTION kep_ct_returning(p_id NUMBER) RETURN NUMBER IS
  v_name VARCHAR2(10);
  TYPE t_nums IS TABLE OF NUMBER;
  ids t_nums;
BEGIN
  INSERT INTO kep_ct_r (id, name) VALUES (p_id - 1, 'q');
  INSERT INTO kep_ct_r (id, name) VALUES (p_id, 'r') RETURNING name INTO v_name;
  UPDATE kep_ct_r SET name = name || 'x' WHERE id IN (p_id - 1, p_id) RETURNING id BULK COLLECT INTO ids;
  IF v_name <> 'r' THEN
    RETURN -1;
  END IF;
  RETURN ids.COUNT * 1000 + ids(1) + ids(2);
END;
/
CREATE OR REPLACE FUNCTION kep_ct_forall(p_from NUMBER, p_to NUMBER) RETURN NUMBER IS
  TYPE t_nums IS TABLE OF NUMBER;
  ids t_nums := t_nums(101, 102, 103);
  n NUMBER;
BEGIN
  DELETE FROM kep_ct_r WHERE name = 'f';
  FORALL i IN INDICES OF ids BETWEEN p_from AND p_to
    INSERT INTO kep_ct_r (id, name) VALUES (ids(i), 'f');
  SELECT COUNT(*) INTO n FROM kep_ct_r WHERE name = 'f';
  RETURN n;
END;
/
CREATE OR REPLACE FUNCTION kep_ct_cursor(p_min NUMBER) RETURN NUMBER IS
  CURSOR c IS SELECT id FROM kep_ct_t WHERE id >= p_min ORDER BY id;
  v NUMBER;
  r NUMBER;
BEGIN
  IF c%ISOPEN THEN r := 9; ELSE r := 1; END IF;
  OPEN c;
  IF c%ISOPEN THEN r := r * 10 + 2; END IF;
  IF c%FOUND IS NULL AND c%NOTFOUND IS NULL THEN r := r * 10 + 3; END IF;
  LOOP
    FETCH c INTO v;
    EXIT WHEN c%NOTFOUND;
    r := r * 10 + v;
  END LOOP;
  r := r * 10 + c%ROWCOUNT;
  CLOSE c;
  IF NOT c%ISOPEN THEN r := r * 10 + 4; END IF;
  RETURN r;
END;
/
CREATE OR REPLACE FUNCTION kep_ct_sql(p_id NUMBER) RETURN NUMBER IS
  r NUMBER;
BEGIN
  UPDATE kep_ct_t SET name = name WHERE id >= p_id;
  r := SQL%ROWCOUNT * 100;
  IF SQL%FOUND THEN r := r + 10; END IF;
  DELETE FROM kep_ct_t WHERE id < 0;
  IF SQL%NOTFOUND THEN r := r + 1; END IF;
  RETURN r * 10 + SQL%ROWCOUNT;
END;
/
)";

// An anonymous block, run where it stands.
const char* const kBlock = R"(
DECLARE
  v NUMBER := 40;
  CURSOR c IS SELECT id FROM kep_ct_t WHERE id = 2;
BEGIN
  FOR r IN c LOOP
    v := v + r.id;
  END LOOP;
  INSERT INTO kep_ct_b VALUES (v);
END;
/
)";

} // namespace

// Runs the converted routines of kRoutines and the anonymous block on the PostgreSQL server held
// by the base class; prepare builds the tables and objects, and each call row pairs a query with
// the text it must return.
class TestOraToPGControlPG : public TConverterPGTest {
    Q_OBJECT

protected:
    void prepare() override {
        // The three rows of kep_ct_t, ids 1 to 3 named a, b and c, are what the expected values of
        // the bulk, cursor and SQL-attribute rows are computed from, and the block reads id 2 from
        // it.
        QVERIFY(m_server.run({"create table kep_ct_t (id numeric, name varchar(10))",
                              "insert into kep_ct_t values (1, 'a'), (2, 'b'), (3, 'c')",
                              "create table kep_ct_r (id numeric, name varchar(10))",
                              "create table kep_ct_b (v numeric)"}));
        // Eight is the number of functions in kRoutines, so any other count means one of them was
        // not created.
        QCOMPARE(m_server.createFromSource(QString::fromUtf8(kRoutines)), 8);
        // The block is converted by itself and its lines are joined into one statement, so it runs
        // once here and its row in kep_ct_b exists before any call row reads it.
        const QStringList block = ConvertOracleSource(QString::fromUtf8(kBlock));
        QVERIFY(!block.isEmpty());
        QVERIFY(m_server.run({block.join(u'\n')}));
    }
    QStringList cleanupStatements() const override {
        return {"drop table if exists kep_ct_t", "drop table if exists kep_ct_r",
                "drop table if exists kep_ct_b"};
    }

private slots:
    void call_data();
    void call() { m_server.verifyCall(); }
};

void TestOraToPGControlPG::call_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // The cursor FOR loop over id 2 adds 2 to the initial 40.
    QTest::newRow("an anonymous block keeps its variables and runs as DO")
        << "select string_agg(v::text, ',') from kep_ct_b"
        << "42";
    // Every call passes NULL first, for the result parameter that the converted signature puts
    // ahead of the Oracle ones and that the select reads back as kep_result.
    QTest::newRow("FOR over 1..5") << "select kep_result::text from kep_ct_sum(NULL, 1, 5)"
                                   << "15";
    // With the lower bound above the upper one the body never runs, so n stays 0.
    QTest::newRow("FOR over an empty range")
        << "select kep_result::text from kep_ct_sum(NULL, 3, 1)"
        << "0";
    QTest::newRow("FOR over one value") << "select kep_result::text from kep_ct_sum(NULL, 4, 4)"
                                        << "4";
    // i takes 3, 2, 1, so n becomes 3, then 32, then 321.
    QTest::newRow("FOR REVERSE runs from the upper bound down")
        << "select kep_result::text from kep_ct_reverse(NULL, 1, 3)"
        << "321";
    QTest::newRow("FOR REVERSE over an empty range")
        << "select kep_result::text from kep_ct_reverse(NULL, 3, 1)"
        << "0";
    // For i=1, j=1 gives 11, then CONTINUE outer at j=2; for i=2, j=1 is skipped and 22 and 23
    // follow, giving 1122 and then 112223; EXIT outer at i=3, j=1; the labelled block appends 9.
    QTest::newRow("labels: CONTINUE and EXIT of the outer loop, a labelled block")
        << "select kep_result::text from kep_ct_labels(NULL, NULL)"
        << "1122239";
    // Ids from 2 on in descending order are 3 and 2, named c and b, so the result is 2*100 + 3*10
    // + 2.
    QTest::newRow("BULK COLLECT of two columns, in the query's order")
        << "select kep_result::text from kep_ct_bulk(NULL, 2)"
        << "232";
    // No id reaches 9, so both counts are 0 and the early return comes before any element is read.
    QTest::newRow("BULK COLLECT without rows gives empty collections")
        << "select kep_result::text from kep_ct_bulk(NULL, 9)"
        << "0";
    // Ids 4 and 5 are inserted, v_name gets r, and the UPDATE returns both ids: 2*1000 + 4 + 5, in
    // whatever order they come.
    QTest::newRow("RETURNING INTO a value and BULK COLLECT INTO a collection")
        << "select kep_result::text from kep_ct_returning(NULL, 5)"
        << "2009";
    // Of indices 1 to 3, only 2 and 3 lie between 2 and 7; the DELETE first removes rows named f
    // from earlier calls, so the count covers only this call.
    QTest::newRow("FORALL over the indices between two bounds")
        << "select kep_result::text from kep_ct_forall(NULL, 2, 7)"
        << "2";
    QTest::newRow("FORALL over indices none of which is between the bounds")
        << "select kep_result::text from kep_ct_forall(NULL, 5, 7)"
        << "0";
    // The digits are 1 while closed, 2 once open, 3 for FOUND and NOTFOUND being NULL before a
    // fetch, then the fetched ids 2 and 3, ROWCOUNT 2, and 4 after CLOSE.
    QTest::newRow("cursor attributes through a fetch loop")
        << "select kep_result::text from kep_ct_cursor(NULL, 2)"
        << "1232324";
    // No row is fetched, so ROWCOUNT puts a 0 between the 3 and the 4 of CLOSE.
    QTest::newRow("cursor attributes of a cursor without rows")
        << "select kep_result::text from kep_ct_cursor(NULL, 9)"
        << "12304";
    // The UPDATE touches ids 2 and 3, giving 200, plus 10 for SQL%FOUND; the DELETE finds nothing,
    // adding 1; ROWCOUNT is now that of the DELETE, so the result is 211*10 + 0.
    QTest::newRow("SQL attributes after UPDATE and DELETE")
        << "select kep_result::text from kep_ct_sql(NULL, 2)"
        << "2110";
    // No row is updated, so r is 0 with no 10 added; the DELETE adds 1, and 1*10 + 0 gives 10.
    QTest::newRow("SQL attributes after an UPDATE of no row")
        << "select kep_result::text from kep_ct_sql(NULL, 9)"
        << "10";
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGControlPG)
#include "tst_oratopgcontrol_pg.moc"
