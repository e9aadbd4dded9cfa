// SQLCODE and SQLERRM, and dynamic SQL with bind arguments, converted from Oracle source and run
// on PostgreSQL: the numbers and messages Oracle gives for a user exception, an application
// error, the predefined exceptions and the errors of collections, outside a handler and in a
// handler inside another; SQLERRM of a number; EXECUTE IMMEDIATE and OPEN FOR of texts built at
// run time and of literals, with placeholders bound by position.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"

#include <QTest>

namespace {

// Four Oracle routines in one text, each closed by a "/" line; prepare hands the text to
// createFromSource and expects all four created. kep_er_code reaches one failure per p_case, and
// case 0 reaches the RETURN outside any handler. Case 4 divides by p_case - 4, which is 0. Case 6
// trims two elements from a collection that holds one. Case 7 inserts id 1, which the table
// already holds, and its handler returns SQLCODE alone. kep_er_dynamic binds by position, so the
// repeated p_min fills :x.
const char* const kRoutines = R"(
CREATE OR REPLACE FUNCTION kep_er_code(p_case NUMBER) RETURN VARCHAR2 IS
  e_mine EXCEPTION;
  TYPE t_n IS TABLE OF NUMBER;
  l t_n := t_n(1);
  n NUMBER;
BEGIN
  IF p_case = 1 THEN
    RAISE e_mine;
  ELSIF p_case = 2 THEN
    RAISE_APPLICATION_ERROR(-20042, 'bad thing');
  ELSIF p_case = 3 THEN
    SELECT id INTO n FROM kep_er_t WHERE id < 0;
  ELSIF p_case = 4 THEN
    n := 1 / (p_case - 4);
  ELSIF p_case = 5 THEN
    SELECT id INTO n FROM kep_er_t;
  ELSIF p_case = 6 THEN
    l.TRIM(2);
  ELSIF p_case = 7 THEN
    INSERT INTO kep_er_t (id) VALUES (1);
  ELSIF p_case = 8 THEN
    RAISE SUBSCRIPT_BEYOND_COUNT;
  END IF;
  RETURN SQLCODE || ' ' || SQLERRM;
EXCEPTION
  WHEN OTHERS THEN
    IF p_case = 7 THEN
      RETURN SQLCODE;
    END IF;
    RETURN SQLCODE || ' ' || SQLERRM;
END;
/
CREATE OR REPLACE FUNCTION kep_er_nested RETURN VARCHAR2 IS
  e_inner EXCEPTION;
  s VARCHAR2(200);
BEGIN
  RAISE_APPLICATION_ERROR(-20001, 'outer');
EXCEPTION
  WHEN OTHERS THEN
    s := SQLCODE;
    BEGIN
      RAISE e_inner;
    EXCEPTION
      WHEN e_inner THEN
        s := s || ' ' || SQLCODE || ' ' || SQLERRM;
    END;
    RETURN s;
END;
/
CREATE OR REPLACE FUNCTION kep_er_message RETURN VARCHAR2 IS
BEGIN
  RETURN SQLERRM(-1476) || '|' || SQLERRM(100) || '|' || SQLERRM(0) || '|' || SQLERRM(1);
END;
/
CREATE OR REPLACE FUNCTION kep_er_dynamic(p_min NUMBER, p_max NUMBER) RETURN VARCHAR2 IS
  l_sql VARCHAR2(200);
  c SYS_REFCURSOR;
  n NUMBER;
  s VARCHAR2(100);
BEGIN
  l_sql := 'select count(*) from kep_er_t where id >= :lo and id <= :hi';
  EXECUTE IMMEDIATE l_sql INTO n USING p_min, p_max;
  s := n || ':';
  OPEN c FOR 'select id from kep_er_t where id >= :lo and id <= :hi order by id' USING p_min, p_max;
  LOOP
    FETCH c INTO n;
    EXIT WHEN c%NOTFOUND;
    s := s || n;
  END LOOP;
  CLOSE c;
  OPEN c FOR l_sql || ' and id <> :x' USING p_min, p_max, p_min;
  FETCH c INTO n;
  CLOSE c;
  RETURN s || ':' || n;
END;
/
)";

} // namespace

// Runs the routines of kRoutines on PostgreSQL against a table of five ids, which is created
// before they are and dropped afterwards.
class TestOraToPGErrorsPG : public TConverterPGTest {
    Q_OBJECT

protected:
    void prepare() override {
        // Ids 1 to 5 are what the cases rely on: no id is below 0 for NO_DATA_FOUND, five rows
        // exceed one for TOO_MANY_ROWS, and id 1 is taken for DUP_VAL_ON_INDEX.
        QVERIFY(m_server.run({"create table kep_er_t (id numeric primary key)",
                              "insert into kep_er_t values (1), (2), (3), (4), (5)"}));
        // The count of routines created from the source must be 4, one per CREATE in kRoutines.
        QCOMPARE(m_server.createFromSource(QString::fromUtf8(kRoutines)), 4);
    }
    // Only the table has to be dropped.
    QStringList cleanupStatements() const override { return {"drop table if exists kep_er_t"}; }

private slots:
    void call_data();
    // Each row of call_data is handed to the server's verifyCall.
    void call() { m_server.verifyCall(); }
};

// Each converted function is called with a leading NULL before its own arguments, and routines
// without parameters with two NULLs.
void TestOraToPGErrorsPG::call_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Nothing is raised for case 0, so SQLCODE is 0 and SQLERRM gives the normal-completion text.
    QTest::newRow("no error: outside a handler") << "select kep_result from kep_er_code(NULL, 0)"
                                                 << "0 ORA-0000: normal, successful completion";
    // A user-declared exception reads as code 1 with the generic user-defined message.
    QTest::newRow("user exception") << "select kep_result from kep_er_code(NULL, 1)"
                                    << "1 User-Defined Exception";
    QTest::newRow("RAISE_APPLICATION_ERROR") << "select kep_result from kep_er_code(NULL, 2)"
                                             << "-20042 ORA-20042: bad thing";
    QTest::newRow("NO_DATA_FOUND") << "select kep_result from kep_er_code(NULL, 3)"
                                   << "100 ORA-01403: no data found";
    QTest::newRow("ZERO_DIVIDE") << "select kep_result from kep_er_code(NULL, 4)"
                                 << "-1476 ORA-01476: divisor is equal to zero";
    QTest::newRow("TOO_MANY_ROWS")
        << "select kep_result from kep_er_code(NULL, 5)"
        << "-1422 ORA-01422: exact fetch returns more than requested number of rows";
    // Trimming two elements from a collection of one gives the same code and message as raising
    // the exception by name.
    QTest::newRow("SUBSCRIPT_BEYOND_COUNT") << "select kep_result from kep_er_code(NULL, 6)"
                                            << "-6533 ORA-06533: Subscript beyond count";
    QTest::newRow("predefined exception raised by name")
        << "select kep_result from kep_er_code(NULL, 8)"
        << "-6533 ORA-06533: Subscript beyond count";
    // Only the number is returned here because this handler returns SQLCODE without SQLERRM.
    QTest::newRow("DUP_VAL_ON_INDEX") << "select kep_result from kep_er_code(NULL, 7)"
                                      << "-1";
    // The outer handler stores -20001 first; the inner handler then reads 1 and the user-defined
    // message of its own exception, not the outer error.
    QTest::newRow("a handler inside a handler reads its own error")
        << "select kep_result from kep_er_nested(NULL, NULL)"
        << "-20001 1 User-Defined Exception";
    // SQLERRM(1) gives the user-defined message, and SQLERRM(0) gives the normal-completion text.
    QTest::newRow("SQLERRM of a number")
        << "select kep_result from kep_er_message(NULL, NULL)"
        << "ORA-01476: divisor is equal to zero|ORA-01403: no data found|"
           "ORA-0000: normal, successful completion|User-Defined Exception";
    // With bounds 2 and 4: the count is 3, the loop appends ids 2, 3 and 4 as "234", and the last
    // cursor counts the ids in 2..4 other than 2, giving 2, hence "3:234:2".
    QTest::newRow("EXECUTE IMMEDIATE and OPEN FOR bind by position")
        << "select kep_result from kep_er_dynamic(NULL, 2, 4)"
        << "3:234:2";
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGErrorsPG)
#include "tst_oratopgerrors_pg.moc"
