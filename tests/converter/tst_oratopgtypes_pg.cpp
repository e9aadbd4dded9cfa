// User-defined types run on PostgreSQL: an object type with its body (member, static and
// constructor methods, a member procedure), a nested table and a varray type, and routines
// declaring variables of each and of the collection and record types they declare themselves,
// reading attributes, elements and counts; a package whose header declares a record type and a
// collection type its body uses. Everything is created with function bodies checked, then called.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "TypeTreeBuilder.h"

#include <QTest>

namespace {

using namespace ParseTree;

// CREATE TYPE t_tpoint AS OBJECT (x NUMBER, label VARCHAR2(10), MEMBER FUNCTION norm RETURN
//   NUMBER, STATIC FUNCTION origin RETURN t_tpoint, CONSTRUCTOR FUNCTION t_tpoint(x NUMBER)
//   RETURN SELF AS RESULT, MEMBER PROCEDURE shift(d NUMBER));
// CREATE TYPE t_tnames AS TABLE OF VARCHAR2(30); CREATE TYPE t_tnums AS VARRAY(3) OF NUMBER;
QString types() {
    return objectType(
               "t_tpoint", {attribute("x", "NUMBER"), attribute("label", "VARCHAR2(10)")},
               {method("member", functionDeclaration("norm", {}, "NUMBER")),
                method("static", functionDeclaration("origin", {}, "t_tpoint")),
                method("constructor", functionDeclaration("t_tpoint", {parameter("x", "NUMBER")},
                                                          "SELF AS RESULT")),
                method("member", procedureDeclaration("shift", {parameter("d", "NUMBER")}))}) +
           nestedTableType("t_tnames", "VARCHAR2(30)") + varrayType("t_tnums", "3", "NUMBER");
}

// The type body:
//   norm: IF SELF.x < 0 THEN RETURN -SELF.x; END IF; RETURN SELF.x;
//   origin: RETURN t_tpoint(1, 'o');
//   t_tpoint(x): SELF.x := x; SELF.label := 'p'; RETURN;
//   shift(d): SELF.x := SELF.x + d;
QString body() {
    const QString norm =
        function("norm", {}, "NUMBER", QString(),
                 ifThen(comparison("condition", "<", "SELF.x", "0"),
                        returnValue(element("expression", "unary_minus_t",
                                            "<unary_expr>" + name("first_expr", "SELF.x") +
                                                "</unary_expr>"))) +
                     returnValue(name("expression", "SELF.x")));
    const QString origin =
        function("origin", {}, "t_tpoint", QString(),
                 returnValue(call("expression", "t_tpoint",
                                  {constant("expression", "1"), constant("expression", "'o'")})));
    const QString constructor =
        function("t_tpoint", {parameter("x", "NUMBER")}, "SELF AS RESULT", QString(),
                 assign("SELF.x", name("right", "x")) +
                     assign("SELF.label", constant("right", "'p'")) + returnValue());
    const QString shift =
        procedure("shift", {parameter("d", "NUMBER")}, QString(),
                  assign("SELF.x", arithmetic("right", "+", name("first_expr", "SELF.x"),
                                              name("second_expr", "d"))));
    return typeBody("t_tpoint", {method("member", norm), method("static", origin),
                                 method("constructor", constructor), method("member", shift)});
}

// `first` + `second` + ... as one expression element named `tag`.
QString sum(const QString& tag, const QStringList& operands) {
    QString total = operands.first();
    for (qsizetype i = 1; i < operands.size(); ++i)
        total = arithmetic(i + 1 == operands.size() ? tag : QStringLiteral("first_expr"), "+",
                           total, operands[i]);
    return total;
}

// FUNCTION kep_ty_mix RETURN NUMBER IS
//   TYPE t_list IS TABLE OF NUMBER INDEX BY PLS_INTEGER;
//   TYPE r_pair IS RECORD (a NUMBER, b VARCHAR2(10));
//   p t_tpoint := t_tpoint(3, 'a'); names t_tnames := t_tnames('a', 'bb');
//   nums t_tnums := t_tnums(1, 2); list t_list; r r_pair;
// BEGIN
//   list(1) := p.x; list(2) := names.COUNT; r.a := nums(2); r.b := names(2);
//   RETURN list(1) + list(2) + r.a + list.COUNT + LENGTH(r.b);     -- 3 + 2 + 2 + 2 + 2
// END;
QString mix() {
    const QString declarations =
        tableTypeDeclaration("t_list", "NUMBER", "PLS_INTEGER") +
        recordTypeDeclaration("r_pair", {field("a", "NUMBER"), field("b", "VARCHAR2(10)")}) +
        declarationWith("p", "t_tpoint",
                        call("default_value", "t_tpoint",
                             {constant("expression", "3"), constant("expression", "'a'")})) +
        declarationWith("names", "t_tnames",
                        call("default_value", "t_tnames",
                             {constant("expression", "'a'"), constant("expression", "'bb'")})) +
        declarationWith("nums", "t_tnums",
                        call("default_value", "t_tnums",
                             {constant("expression", "1"), constant("expression", "2")})) +
        declaration("list", "t_list") + declaration("r", "r_pair");
    const QString body =
        assignElement(call("left", "list", {constant("expression", "1")}), name("right", "p.x")) +
        assignElement(call("left", "list", {constant("expression", "2")}),
                      name("right", "names.COUNT")) +
        assign("r.a", call("right", "nums", {constant("expression", "2")})) +
        assign("r.b", call("right", "names", {constant("expression", "2")})) +
        returnValue(
            sum("expression", {call("first_expr", "list", {constant("expression", "1")}),
                               call("second_expr", "list", {constant("expression", "2")}),
                               name("second_expr", "r.a"), name("second_expr", "list.COUNT"),
                               call("second_expr", "LENGTH", {name("expression", "r.b")})}));
    return function("kep_ty_mix", {}, "NUMBER", declarations, body);
}

// FUNCTION kep_ty_ctor RETURN VARCHAR2 IS p t_tpoint := t_tpoint(7);
// BEGIN RETURN p.label; END;                       -- the type's own constructor: 'p'
// FUNCTION kep_ty_static RETURN NUMBER IS o t_tpoint;
// BEGIN o := t_tpoint.origin(); RETURN o.x + 10; END;
QString methods() {
    return function(
               "kep_ty_ctor", {}, "VARCHAR2",
               declarationWith("p", "t_tpoint",
                               call("default_value", "t_tpoint", {constant("expression", "7")})),
               returnValue(name("expression", "p.label"))) +
           function("kep_ty_static", {}, "NUMBER", declaration("o", "t_tpoint"),
                    assign("o", call("right", "t_tpoint.origin", {})) +
                        returnValue(arithmetic("expression", "+", name("first_expr", "o.x"),
                                               constant("second_expr", "10"))));
}

// FUNCTION kep_ty_extend(n NUMBER) RETURN NUMBER IS v t_tnums := t_tnums();
// BEGIN
//   FOR i IN 1..n: v.EXTEND; v(v.LAST) := i;      (written out n times below)
//   RETURN v.COUNT * 10 + v.FIRST;
// END;
// Three elements fit the varray, a fourth breaks its limit.
QString extend(const QString& functionName, int count) {
    QString body;
    for (int i = 1; i <= count; ++i)
        body += callStatement("v.EXTEND", {}) +
                assignElement(call("left", "v", {name("expression", "v.LAST")}),
                              constant("right", QString::number(i)));
    body += returnValue(arithmetic(
        "expression", "+",
        arithmetic("first_expr", "*", name("first_expr", "v.COUNT"), constant("second_expr", "10")),
        name("second_expr", "v.FIRST")));
    return function(functionName, {}, "NUMBER",
                    declarationWith("v", "t_tnums", call("default_value", "t_tnums", {})), body);
}

// FUNCTION kep_ty_delete RETURN NUMBER IS v t_tnames := t_tnames('a'); BEGIN v.DELETE;
//   RETURN v.COUNT; END;
QString deleteAll() {
    return function(
        "kep_ty_delete", {}, "NUMBER",
        declarationWith("v", "t_tnames",
                        call("default_value", "t_tnames", {constant("expression", "'a'")})),
        callStatement("v.DELETE", {}) + returnValue(name("expression", "v.COUNT")));
}

// PACKAGE pkg_ty: TYPE r_emp IS RECORD (id NUMBER, name VARCHAR2(20)); TYPE t_ids IS TABLE OF
// NUMBER; FUNCTION total RETURN NUMBER;
// BODY: FUNCTION total RETURN NUMBER IS r r_emp; ids t_ids := t_ids(4, 5);
//   BEGIN r.id := ids(2); RETURN r.id + ids.COUNT; END;            -- 5 + 2
const QString kPackageHeader = package(
    "PKG_TY", false,
    recordTypeDeclaration("r_emp", {field("id", "NUMBER"), field("name", "VARCHAR2(20)")}) +
        tableTypeDeclaration("t_ids", "NUMBER") + functionDeclaration("total", {}, "NUMBER"));
const QString kPackageBody = package(
    "PKG_TY", true,
    function("total", {}, "NUMBER",
             declaration("r", "r_emp") +
                 declarationWith("ids", "t_ids",
                                 call("default_value", "t_ids",
                                      {constant("expression", "4"), constant("expression", "5")})),
             assign("r.id", call("right", "ids", {constant("expression", "2")})) +
                 returnValue(arithmetic("expression", "+", name("first_expr", "r.id"),
                                        name("second_expr", "ids.COUNT")))));

} // namespace

class TestOraToPGTypesPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void call_data();
    void call();

private:
    void prepare() override;
    QStringList cleanupStatements() const override;
};

void TestOraToPGTypesPG::prepare() {
    QVERIFY(m_server.run(cleanupStatements()));
    TOracleToPostGre converter;
    QVERIFY(WalkTree(converter,
                     script(types() + body() + mix() + methods() + extend("kep_ty_extend", 2) +
                            extend("kep_ty_overflow", 4) + deleteAll())));
    // The four methods and the six routines; the types go with the first function.
    QCOMPARE(m_server.create(converter.FPGOutput), 10);
    QCOMPARE(m_server.createPackage("PKG_TY", kPackageHeader, kPackageBody), 1);
}

QStringList TestOraToPGTypesPG::cleanupStatements() const {
    return {"drop type if exists t_tpoint cascade",
            "drop domain if exists t_tnames cascade",
            "drop domain if exists t_tnums cascade",
            "drop type if exists kep_ty_mix_r_pair cascade",
            "drop type if exists pkg_ty_r_emp cascade",
            "drop function if exists kep_ty_mix, kep_ty_ctor, kep_ty_static, kep_ty_extend, "
            "kep_ty_overflow, kep_ty_delete, pkg_ty_total"};
}

void TestOraToPGTypesPG::call_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("member function reads SELF")
        << "select kep_result::text from t_tpoint_norm(NULL, ROW(-4, 'z')::t_tpoint)"
        << "4";
    QTest::newRow("member procedure hands the changed object back")
        << "select (self).x::text from t_tpoint_shift(ROW(1, 'a')::t_tpoint, 2)"
        << "3";
    QTest::newRow("constructor fills its result")
        << "select (kep_result).label || (kep_result).x from t_tpoint_t_tpoint(NULL, 5)"
        << "p5";
    QTest::newRow("static function builds with the attributes' constructor")
        << "select (kep_result).label from t_tpoint_origin(NULL, NULL)"
        << "o";
    QTest::newRow("attributes, elements, counts of each kind of variable")
        << "select kep_result::text from kep_ty_mix(NULL, NULL)"
        << "11";
    QTest::newRow("call of the type's own constructor")
        << "select kep_result from kep_ty_ctor(NULL, NULL)"
        << "p";
    QTest::newRow("call of a static method")
        << "select kep_result::text from kep_ty_static(NULL, NULL)"
        << "11";
    QTest::newRow("EXTEND, LAST, COUNT, FIRST")
        << "select kep_result::text from kep_ty_extend(NULL, NULL)"
        << "21";
    QTest::newRow("varray limit kept") << "select kep_result::text from kep_ty_overflow(NULL, NULL)"
                                       << "<error>";
    QTest::newRow("DELETE empties") << "select kep_result::text from kep_ty_delete(NULL, NULL)"
                                    << "0";
    QTest::newRow("package record and collection types")
        << "select kep_result::text from pkg_ty_total(NULL, NULL)"
        << "7";
}

void TestOraToPGTypesPG::call() {
    m_server.verifyCall();
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGTypesPG)
#include "tst_oratopgtypes_pg.moc"
