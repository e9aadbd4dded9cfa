// Cursors with parameters over hand-written trees: the declaration with its typed parameters, the
// arguments of OPEN and of a cursor FOR loop over a declared cursor, and the defaults PostgreSQL's
// bound cursors lack, passed by the calls that leave them out.

#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "StatementTreeBuilder.h"

#include <QTest>

namespace {

using namespace ParseTree;

// The lines of `output` from the first "DECLARE" up to the routine's "end;", without both.
QStringList routineLines(const QStringList& output) {
    const qsizetype from = output.indexOf(QStringLiteral("DECLARE"));
    const qsizetype to = output.indexOf(QStringLiteral("end;"));
    return from < 0 || to < from ? QStringList{} : output.mid(from + 1, to - from - 1);
}

// SELECT ID FROM kep_cur_items WHERE ID >= p.
const QString kQuery =
    orderedSelect("ID", "kep_cur_items", comparison("condition", ">=", "ID", "p"));
const QString kQueryPG = QStringLiteral("SELECT ID\r\nFROM kep_cur_items\r\nWHERE \r\n   ID >= "
                                        "p\r\nORDER BY \r\n  ID\r\n;");

} // namespace

class TestOraToPGCursors : public QObject {
    Q_OBJECT

private slots:
    void cursor_data();
    void cursor();
    void oracleTextKeepsTheCall();
    void defaultsBelongToTheirRoutine();
};

void TestOraToPGCursors::cursor_data() {
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("pg");
    const QString n = declaration("n", "NUMBER");
    const QStringList pq = {parameter("p", "NUMBER"), parameter("q", "VARCHAR2(10)")};
    QTest::newRow("parameters typed, OPEN with its arguments")
        << n + declareCursor("c", pq, kQuery)
        << openCursor("c", {"5", "'a'"}) + fetchCursor("c", "n")
        << QStringList{"n numeric;",      "c CURSOR (p numeric, q varchar) FOR ",
                       kQueryPG,          "begin",
                       "OPEN c(5, 'a');", "FETCH c INTO n;"};
    QTest::newRow("left-out argument takes its default")
        << declareCursor("c", {parameter("p", "NUMBER"), parameter("q", "VARCHAR2", "IN", "'x'")},
                         kQuery)
        << openCursor("c", {"5"})
        << QStringList{"c CURSOR (p numeric, q varchar) FOR ", kQueryPG, "begin",
                       "OPEN c(5, 'x');"};
    QTest::newRow("OPEN without parentheses, every parameter defaulted")
        << declareCursor("c", {parameter("p", "NUMBER", QString(), "2")}, kQuery) << openCursor("c")
        << QStringList{"c CURSOR (p numeric) FOR ", kQueryPG, "begin", "OPEN c(2);"};
    QTest::newRow("argument given instead of the default")
        << declareCursor("c", {parameter("p", "NUMBER", QString(), "2")}, kQuery)
        << openCursor("c", {"n"})
        << QStringList{"c CURSOR (p numeric) FOR ", kQueryPG, "begin", "OPEN c(n);"};
    // The loop's record is the loop's own in PostgreSQL too: no RECORD line for it.
    QTest::newRow("FOR loop over the declared cursor")
        << n + declareCursor(
                   "c", {parameter("p", "NUMBER"), parameter("q", "VARCHAR2", "IN", "'x'")}, kQuery)
        << cursorFor("r", "c", {"n"}, assign("n", name("right", "r.ID")))
        << QStringList{"n numeric;",
                       "c CURSOR (p numeric, q varchar) FOR ",
                       kQueryPG,
                       "begin",
                       "FOR r IN c(n, 'x')",
                       "LOOP",
                       "n := r.ID;",
                       "END LOOP;"};
    QTest::newRow("cursor without parameters as before")
        << declareCursor("c", {}, kQuery) << openCursor("c") + closeCursor("c")
        << QStringList{"c CURSOR FOR ", kQueryPG, "begin", "OPEN c;", "CLOSE c;"};
}

void TestOraToPGCursors::cursor() {
    QFETCH(QString, declarations);
    QFETCH(QString, body);
    TOracleToPostGre converter;
    QVERIFY(WalkTree(converter, script(procedure("P_CUR", {}, declarations, body))));
    QTEST(routineLines(converter.FPGOutput), "pg");
}

void TestOraToPGCursors::oracleTextKeepsTheCall() {
    TOracleToPostGre converter;
    QVERIFY(WalkTree(
        converter,
        script(procedure(
            "P_CUR", {},
            declareCursor("c", {parameter("p", "NUMBER"), parameter("q", "VARCHAR2", "IN", "'x'")},
                          kQuery),
            openCursor("c", {"5"}) + cursorFor("r", "c", {"6"}, QString())))));
    // The defaults stay in the declaration; the calls are written as they stand.
    QVERIFY(converter.FOraOutput.contains(QStringLiteral(" cursor c(p NUMBER, q VARCHAR2 DEFAULT "
                                                         "'x') is ")));
    QVERIFY(converter.FOraOutput.contains(QStringLiteral("OPEN c(5);")));
    QVERIFY(converter.FOraOutput.contains(QStringLiteral("FOR r IN c(6)")));
}

void TestOraToPGCursors::defaultsBelongToTheirRoutine() {
    TOracleToPostGre converter;
    // A second routine's cursor of the same name, without parameters, gets no argument.
    QVERIFY(WalkTree(
        converter,
        script(procedure("P_ONE", {},
                         declareCursor("c", {parameter("p", "NUMBER", QString(), "2")}, kQuery),
                         openCursor("c")) +
               procedure("P_TWO", {}, declareCursor("c", {}, kQuery), openCursor("c")))));
    QCOMPARE(converter.FPGOutput.filter(QStringLiteral("OPEN c")),
             (QStringList{"OPEN c(2);", "OPEN c;"}));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGCursors)
#include "tst_oratopgcursors.moc"
