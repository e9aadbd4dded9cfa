// User-defined types over hand-written trees: object and collection types with what they become,
// the functions of a type body's methods, the types a routine or a package declares, and the
// expressions that build and read values of these types.

#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "TypeTreeBuilder.h"

#include <QTest>

namespace {

using namespace ParseTree;

// The tail written after the statements of every converted function: the end of the block, the
// closing dollar quote, the language, volatility and cost lines, then a blank line; methods()
// appends it to each of the four expected functions.
const QString kClosing = QStringLiteral("end;\n$BODY$\nLANGUAGE plpgsql VOLATILE\nCOST 100;\n\n");

// Whether `lines` follow each other somewhere in `output`.
bool holdsInOrder(const QStringList& output, const QStringList& lines) {
    // Each pass starts at the next occurrence of the first wanted line, and mid() takes as many
    // lines from there as are wanted. Near the end mid() returns fewer lines, so a partial run
    // never compares equal. For example, output {"a","b","a","c"} with lines {"a","c"} fails at 0
    // and matches at 2. `lines` must not be empty, because first() is called on it.
    for (qsizetype at = output.indexOf(lines.first()); at >= 0;
         at = output.indexOf(lines.first(), at + 1))
        if (output.mid(at, lines.size()) == lines)
            return true;
    // Reached when the first line never occurs, or when no occurrence of it is followed by the
    // rest in order.
    return false;
}

// The object type t_pt (x NUMBER, label VARCHAR2(10)) with a constructor of one argument and a
// static function, the nested table t_names and the varray t_nums.
QString schemaTypes() {
    // The constructor takes one argument while the type has two attributes. values() relies on
    // this: t_pt with one argument is expected to become a call of the converted constructor, and
    // with two arguments a ROW cast.
    return objectType("t_pt", {attribute("x", "NUMBER"), attribute("label", "VARCHAR2(10)")},
                      {method("constructor", functionDeclaration("t_pt", {parameter("x", "NUMBER")},
                                                                 "SELF AS RESULT")),
                       method("static", functionDeclaration("origin", {}, "t_pt"))}) +
           nestedTableType("t_names", "VARCHAR2(30)") + varrayType("t_nums", "3", "NUMBER");
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows that the slot of the same
// name reads with QFETCH and QTEST, and it runs once per row.
class TestOraToPGTypes : public QObject {
    Q_OBJECT

private slots:
    void createType_data();
    void createType();
    void methods();
    void methodsAreNoPackageRoutines();
    void localTypes_data();
    void localTypes();
    void values_data();
    void values();
    void packageTypes();
};

void TestOraToPGTypes::createType_data() {
    // The values streamed into each newRow must follow this column order: tree text, expected
    // PostgreSQL lines joined by newlines, expected Oracle text.
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("pg");
    QTest::addColumn<QString>("ora");
    // A type made before keeps its name, which PGTypeOf would take for NUMBER.
    QTest::newRow("object of several types")
        << objectType("t_addr", {attribute("street", "VARCHAR2(40)")}) +
               nestedTableType("number_list", "NUMBER") +
               objectType("t_emp",
                          {attribute("pay", "NUMBER(12,2)"), attribute("code", "VARCHAR2(10)"),
                           attribute("born", "DATE"), attribute("n", "INTEGER"),
                           attribute("home", "t_addr"), attribute("scores", "number_list")})
        << "CREATE TYPE t_addr AS (street varchar);\n"
           "CREATE DOMAIN number_list AS numeric[];\n"
           "CREATE TYPE t_emp AS (pay numeric, code varchar, born timestamp(0), n NUMERIC, home "
           "t_addr, "
           "scores number_list);"
        << "CREATE OR REPLACE TYPE t_addr AS OBJECT (street VARCHAR2(40));\n"
           "CREATE OR REPLACE TYPE number_list AS TABLE OF NUMBER;\n"
           "CREATE OR REPLACE TYPE t_emp AS OBJECT (pay NUMBER(12,2), code VARCHAR2(10), born "
           "DATE, n INTEGER, home t_addr, scores number_list);";
    // The member methods leave no trace in the PostgreSQL composite type, while the Oracle text
    // keeps both method headers inside the type.
    QTest::newRow("methods remembered, not converted")
        << objectType("t_m", {attribute("v", "NUMBER")},
                      {method("member",
                              functionDeclaration("twice", {parameter("k", "NUMBER")}, "NUMBER")),
                       method("member", procedureDeclaration("reset", {}))})
        << "CREATE TYPE t_m AS (v numeric);"
        << "CREATE OR REPLACE TYPE t_m AS OBJECT (v NUMBER, MEMBER FUNCTION twice(k NUMBER) "
           "RETURN NUMBER, MEMBER PROCEDURE reset);";
    // A MAP method gets a marker line above the CREATE TYPE and is dropped from the Oracle text as
    // well.
    QTest::newRow("method of an unknown kind marked")
        << objectType("t_m", {attribute("v", "NUMBER")},
                      {method("map", functionDeclaration("sort_key", {}, "NUMBER"))})
        << "--<METHOD MAP>\nCREATE TYPE t_m AS (v numeric);"
        << "CREATE OR REPLACE TYPE t_m AS OBJECT (v NUMBER);";
    // For a type UNDER another, the only PostgreSQL output is the marker; no CREATE TYPE is
    // written.
    QTest::newRow("subtype marked")
        << objectType("t_sub", {attribute("y", "NUMBER")}, {}, "t_base") << "--<TYPE UNDER>"
        << "CREATE OR REPLACE TYPE t_sub UNDER t_base (y NUMBER);";
    // A %ROWTYPE element becomes an array of the table's name, since that table's row type exists
    // in PostgreSQL.
    QTest::newRow("nested table of a row type")
        << nestedTableType("t_rows", "kep_t%ROWTYPE") << "CREATE DOMAIN t_rows AS kep_t[];"
        << "CREATE OR REPLACE TYPE t_rows AS TABLE OF kep_t%ROWTYPE;";
    QTest::newRow("nested table of objects")
        << objectType("t_addr", {attribute("street", "VARCHAR2(40)")}) +
               nestedTableType("t_addrs", "t_addr")
        << "CREATE TYPE t_addr AS (street varchar);\nCREATE DOMAIN t_addrs AS t_addr[];"
        << "CREATE OR REPLACE TYPE t_addr AS OBJECT (street VARCHAR2(40));\n"
           "CREATE OR REPLACE TYPE t_addrs AS TABLE OF t_addr;";
    // VALUE is the value being checked in a PostgreSQL domain CHECK, so the domain rejects arrays
    // longer than 5.
    QTest::newRow("varray keeps its limit")
        << varrayType("t_nums", "5", "NUMBER")
        << "CREATE DOMAIN t_nums AS numeric[] CHECK (cardinality(VALUE) <= 5);"
        << "CREATE OR REPLACE TYPE t_nums AS VARRAY(5) OF NUMBER;";
    // The %TYPE reference is copied into the domain unchanged, and the marker flags it.
    QTest::newRow("table of a column's type marked")
        << nestedTableType("t_codes", "kep_t.code%TYPE")
        << "--<TABLE OF %TYPE>\nCREATE DOMAIN t_codes AS kep_t.code%TYPE[];"
        << "CREATE OR REPLACE TYPE t_codes AS TABLE OF kep_t.code%TYPE;";
    // The marker sits between the two domains, directly above the one whose element type is itself
    // a collection.
    QTest::newRow("table of tables marked")
        << nestedTableType("t_row", "NUMBER") + nestedTableType("t_grid", "t_row")
        << "CREATE DOMAIN t_row AS numeric[];\n--<TABLE OF TABLE>\n"
           "CREATE DOMAIN t_grid AS t_row[];"
        << "CREATE OR REPLACE TYPE t_row AS TABLE OF NUMBER;\n"
           "CREATE OR REPLACE TYPE t_grid AS TABLE OF t_row;";
}

// Runs the walk over the row's tree; QTEST compares the joined output with the column named in its
// second argument.
void TestOraToPGTypes::createType() {
    QFETCH(QString, types);
    TTestWalk walk;
    // On failure QVERIFY returns from the test, so the output comparisons do not run on a failed
    // walk.
    QVERIFY(walk.run(script(types)));
    QTEST(walk.pg.join(QLatin1Char('\n')), "pg");
    QTEST(walk.ora.join(QLatin1Char('\n')), "ora");
}

// The expected text shows how each method becomes a function named type_method. A member function
// takes KEP_Result and then self. The static function gets FakeParam because it has no parameters.
// The constructor aliases self to KEP_Result. The member procedure takes self and no result.
void TestOraToPGTypes::methods() {
    // twice(k): RETURN SELF.x * k;  origin: RETURN t_pt(0, 'o');
    // t_pt(x): SELF.x := x; SELF.label := 'p'; RETURN;  move(d): SELF.x := SELF.x + d;
    const QString body = typeBody(
        "t_pt",
        {method("member",
                function("twice", {parameter("k", "NUMBER", "IN")}, "NUMBER", QString(),
                         returnValue(arithmetic("expression", "*", name("first_expr", "SELF.x"),
                                                name("second_expr", "k"))))),
         method("static", function("origin", {}, "t_pt", QString(),
                                   returnValue(call("expression", "t_pt",
                                                    {constant("expression", "0"),
                                                     constant("expression", "'o'")})))),
         method("constructor",
                function("t_pt", {parameter("x", "NUMBER", "IN")}, "SELF AS RESULT", QString(),
                         assign("SELF.x", name("right", "x")) +
                             assign("SELF.label", constant("right", "'p'")) + returnValue())),
         method("member",
                procedure("move", {parameter("d", "NUMBER", "IN")}, QString(),
                          assign("SELF.x", arithmetic("right", "+", name("first_expr", "SELF.x"),
                                                      name("second_expr", "d")))))});
    TTestWalk walk;
    // The schema types go first so that the walk knows t_pt's attributes and methods when it
    // reaches the body.
    QVERIFY(walk.run(script(schemaTypes() + body)));
    // The types' lines come first; the functions follow.
    const QString pg = walk.pg.mid(3).join(QLatin1Char('\n'));
    // Inside origin, t_pt(0, 'o') has two arguments, one per attribute, so it becomes a ROW cast
    // and not a call of the one-argument constructor.
    QCOMPARE(pg, "\n\nCREATE OR REPLACE FUNCTION t_pt_twice\n"
                 "(KEP_Result INOUT numeric,self INOUT t_pt,k INOUT numeric) AS\n$BODY$\nbegin\n"
                 "KEP_Result :=  SELF.x * k;\nRETURN;\n" +
                     kClosing +
                     "\n\n\nCREATE OR REPLACE FUNCTION t_pt_origin\n"
                     "(KEP_Result INOUT t_pt, FakeParam INOUT numeric) AS\n$BODY$\nbegin\n"
                     "KEP_Result :=  ROW(0, 'o')::t_pt;\nRETURN;\n" +
                     kClosing +
                     "\n\n\nCREATE OR REPLACE FUNCTION t_pt_t_pt\n"
                     "(KEP_Result INOUT t_pt,x INOUT numeric) AS\n$BODY$\nDECLARE\n"
                     "self ALIAS FOR KEP_Result;\nbegin\nSELF.x := x;\nSELF.label := 'p';\n"
                     "RETURN;\n" +
                     kClosing +
                     "\n\n\nCREATE OR REPLACE FUNCTION t_pt_move\n"
                     "(self INOUT t_pt,d INOUT numeric) AS\n$BODY$\nbegin\n"
                     "SELF.x := SELF.x + d;\n" +
                     kClosing);
    // The Oracle text keeps the type body header and each method header. The static function shows
    // two spaces where an empty parameter list would go.
    QVERIFY(walk.ora.contains(QStringLiteral("CREATE OR REPLACE TYPE BODY t_pt AS")));
    QVERIFY(walk.ora.contains(
        QStringLiteral("CONSTRUCTOR FUNCTION t_pt (x IN NUMBER) RETURN SELF AS RESULT IS")));
    QVERIFY(walk.ora.contains(QStringLiteral("STATIC FUNCTION origin  RETURN t_pt IS")));
    QVERIFY(walk.ora.contains(QStringLiteral("MEMBER PROCEDURE move (d IN NUMBER) IS")));
}

// Checks that the walk does not record a method as a package routine, and how a function declared
// inside a method is named and called.
void TestOraToPGTypes::methodsAreNoPackageRoutines() {
    // Converted while a package is current and routines are recorded: a method is named after
    // its type, stays out of the catalogue and out of the package's functions; a routine
    // declared inside a method is an ordinary local routine, without an object.
    TOracleToPostGre converter;
    // These three settings are made before the walk, so the method is converted under an active
    // package with routine recording on.
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    converter.SetPackageName(QStringLiteral("PKG_X"));
    converter.SetRecordsRoutines(true);
    // The local function half, placed in the method's declaration part.
    const QString helper =
        function("half", {parameter("v", "NUMBER", "IN")}, "NUMBER", QString(),
                 returnValue(arithmetic("expression", "/", name("first_expr", "v"),
                                        constant("second_expr", "2"))));
    // WalkTree is called on this converter directly so that its fields can be read once the walk
    // is done.
    QVERIFY(WalkTree(
        converter,
        script(schemaTypes() +
               typeBody("t_pt",
                        {method("member",
                                function("size", {}, "NUMBER", helper,
                                         returnValue(call("expression", "half",
                                                          {name("expression", "SELF.x")}))))}))));
    // Neither record of routines receives the method, so `size` is not listed among PKG_X's
    // functions.
    QCOMPARE(converter.FFunctii.RecordCount(), 0);
    QVERIFY(converter.ListaFunctii.isEmpty());
    // The method is named after its type and not after the package, and it receives self after
    // KEP_Result.
    QVERIFY(holdsInOrder(converter.FPGOutput, {"CREATE OR REPLACE FUNCTION t_pt_size",
                                               "(KEP_Result INOUT numeric,self INOUT t_pt) AS"}));
    // The local call becomes a subquery on the nested function's KEP_RESULT, with NULL filling the
    // result argument before SELF.x.
    QVERIFY(
        holdsInOrder(converter.FPGOutput, {"KEP_Result :=  (SELECT t_pt_size_half.KEP_RESULT FROM "
                                           "t_pt_size_half(NULL,SELF.x));"}));
    // The nested function is named method-plus-own-name and has no self parameter.
    QVERIFY(holdsInOrder(converter.FPGOutput, {"CREATE OR REPLACE FUNCTION t_pt_size_half",
                                               "(KEP_Result INOUT numeric,v INOUT numeric) AS"}));
    // The local function cannot see SELF: it is marked as using the method's variables only
    // when it does.
    QVERIFY(
        !converter.FPGOutput.contains(QStringLiteral("--<nested routine uses outer variables>")));
}

// Each row gives the declaration part of a function, then the PostgreSQL lines and the Oracle
// lines that must each appear consecutively in that order.
void TestOraToPGTypes::localTypes_data() {
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QStringList>("pg");
    QTest::addColumn<QStringList>("ora");
    // The declaration stays in the Oracle text as before; PostgreSQL gets the array only.
    QTest::newRow("nested table, NULL as in PL/SQL")
        << tableTypeDeclaration("t_list", "NUMBER") + declaration("l", "t_list")
        << QStringList{"DECLARE", "l numeric[];", "begin"}
        << QStringList{"TYPE t_list IS TABLE OF NUMBER;", "l t_list;"};
    // A table indexed by PLS_INTEGER starts as an empty array, while a plain nested table stays
    // NULL. An explicit default, as in m := l, replaces the empty array.
    QTest::newRow("indexed by a number, empty as in PL/SQL")
        << tableTypeDeclaration("t_list", "VARCHAR2(10)", "PLS_INTEGER") +
               declaration("l", "t_list") + declaration("m", "t_list", "l")
        << QStringList{"DECLARE", "l varchar[] := '{}';", "m varchar[] := l;", "begin"}
        << QStringList{"TYPE t_list IS TABLE OF VARCHAR2(10) INDEX BY PLS_INTEGER;", "l t_list;",
                       "m t_list := l;"};
    // A text key has no PostgreSQL array equivalent, so it gets a marker while the variable still
    // becomes a numeric array that starts empty.
    QTest::newRow("indexed by text marked")
        << tableTypeDeclaration("t_map", "NUMBER", "VARCHAR2(20)") + declaration("l", "t_map")
        << QStringList{"DECLARE", "--<INDEX BY VARCHAR2(20)>", "l numeric[] := '{}';", "begin"}
        << QStringList{"TYPE t_map IS TABLE OF NUMBER INDEX BY VARCHAR2(20);", "l t_map;"};
    // The local varray is expected to become a plain array of the table's row type.
    QTest::newRow("varray of rows")
        << varrayTypeDeclaration("t_few", "3", "kep_t%ROWTYPE") + declaration("l", "t_few")
        << QStringList{"DECLARE", "l kep_t[];", "begin"}
        << QStringList{"TYPE t_few IS VARRAY(3) OF kep_t%ROWTYPE;", "l t_few;"};
    // The composite type goes before the function and is named after it.
    QTest::newRow("record type, a table of records")
        << recordTypeDeclaration("r_pair", {field("a", "NUMBER"), field("b", "VARCHAR2(10)")}) +
               tableTypeDeclaration("t_pairs", "r_pair") + declaration("r", "r_pair") +
               declaration("l", "t_pairs")
        << QStringList{"CREATE TYPE F_T_r_pair AS (a numeric, b varchar);",
                       "",
                       "",
                       "CREATE OR REPLACE FUNCTION F_T",
                       "(KEP_Result INOUT numeric, FakeParam INOUT numeric) AS",
                       "$BODY$",
                       "DECLARE",
                       "r F_T_r_pair;",
                       "l F_T_r_pair[];",
                       "begin"}
        << QStringList{"TYPE r_pair IS RECORD (a NUMBER, b VARCHAR2(10));",
                       "TYPE t_pairs IS TABLE OF r_pair;", "r r_pair;", "l t_pairs;"};
    // The field's default of 1 is dropped from the composite type, and the marker above it records
    // that.
    QTest::newRow("record field default marked")
        << recordTypeDeclaration("r_one", {field("a", "NUMBER", "1")})
        << QStringList{"--<RECORD FIELD DEFAULT>", "CREATE TYPE F_T_r_one AS (a numeric);"}
        << QStringList{"TYPE r_one IS RECORD (a NUMBER);"};
}

// The declarations are wrapped in function F_T, which returns 1. That name becomes the F_T_ prefix
// of record types, and FakeParam fills the empty parameter list.
void TestOraToPGTypes::localTypes() {
    QFETCH(QString, declarations);
    TTestWalk walk;
    QVERIFY(walk.run(script(
        function("F_T", {}, "NUMBER", declarations, returnValue(constant("expression", "1"))))));
    QFETCH(QStringList, pg);
    // On failure the whole PostgreSQL output is printed, so a near miss is visible.
    QVERIFY2(holdsInOrder(walk.pg, pg), qPrintable(walk.pg.join(QLatin1Char('\n'))));
    QFETCH(QStringList, ora);
    QVERIFY2(holdsInOrder(walk.ora, ora), qPrintable(walk.ora.join(QLatin1Char('\n'))));
    // PL/pgSQL takes no TYPE declaration.
    for (const QString& line : walk.pg)
        QVERIFY2(!line.startsWith(u"TYPE "), qPrintable(line));
}

// Each row holds statements placed in F_V's body and the PostgreSQL lines they must produce
// consecutively.
void TestOraToPGTypes::values_data() {
    QTest::addColumn<QString>("statements");
    QTest::addColumn<QStringList>("pg");
    const QString one = constant("expression", "1");
    // l is a declared collection, so l(i) becomes an array subscript.
    QTest::newRow("element read") << assign("k", call("right", "l", {name("expression", "i")}))
                                  << QStringList{"k := l[i];"};
    QTest::newRow("element assigned")
        << assignElement(call("left", "l", {name("expression", "i")}), constant("right", "2"))
        << QStringList{"l[i] := 2;"};
    // Both the schema collection n and the local l become subscripts, nested one in the other.
    QTest::newRow("element of a schema collection")
        << assign("s", call("right", "n", {call("expression", "l", {one})}))
        << QStringList{"s := n[l[1]];"};
    // pl is a parameter of the schema collection type t_names, so it is subscripted too.
    QTest::newRow("element of a collection parameter")
        << assign("k", call("right", "pl", {one})) << QStringList{"k := pl[1];"};
    // k is a NUMBER, so k(1) is left as a call.
    QTest::newRow("a call of a number stays a call")
        << assign("k", call("right", "k", {one})) << QStringList{"k := k(1);"};
    // COUNT becomes cardinality, and FIRST and LAST become the lower and upper bounds of dimension
    // 1.
    QTest::newRow("COUNT, FIRST, LAST")
        << assign("k", name("right", "l.COUNT")) + assign("k", name("right", "n.FIRST")) +
               assign("k", name("right", "l.LAST"))
        << QStringList{"k := cardinality(l);", "k := array_lower(n, 1);",
                       "k := array_upper(l, 1);"};
    // EXTEND with no argument appends one NULL element; DELETE with no argument assigns an empty
    // array.
    QTest::newRow("EXTEND and DELETE")
        << callStatement("n.EXTEND", {}) + callStatement("l.DELETE", {})
        << QStringList{"n := array_append(n, NULL);", "l := '{}';"};
    // EXISTS becomes a bounds test. array_lower and array_upper give NULL for an empty or NULL
    // array, and coalesce turns the resulting NULL into false. Only the IF line is checked.
    QTest::newRow("EXISTS") << ifThen(call("condition", "l.EXISTS", {constant("expression", "2")}),
                                      assign("k", constant("right", "0")))
                            << QStringList{"IF coalesce((2) BETWEEN array_lower(l, 1) AND "
                                           "array_upper(l, 1), false)"};
    // TRIM has no mapping, so the call is kept as written under a marker.
    QTest::newRow("method without an equivalent marked")
        << callStatement("l.TRIM", {one})
        << QStringList{"--<collection method TRIM>", "l.TRIM(1);"};
    // Two arguments, one per attribute, give a ROW cast to the type.
    QTest::newRow("attributes' constructor")
        << assign("p", call("right", "t_pt", {one, constant("expression", "'a'")}))
        << QStringList{"p := ROW(1, 'a')::t_pt;"};
    // One argument matches the declared constructor, so the call goes through a subquery with NULL
    // for its KEP_Result slot.
    QTest::newRow("the type's own constructor")
        << assign("p", call("right", "t_pt", {one}))
        << QStringList{"p := (SELECT t_pt_t_pt.KEP_RESULT FROM t_pt_t_pt(NULL,1));"};
    // The static method has no parameters, so both its KEP_Result and its FakeParam slot get NULL.
    QTest::newRow("static method") << assign("p", call("right", "t_pt.origin", {}))
                                   << QStringList{"p := (SELECT t_pt_origin.KEP_RESULT FROM "
                                                  "t_pt_origin(NULL,NULL));"};
    QTest::newRow("attribute") << assign("k", name("right", "p.x")) << QStringList{"k := p.x;"};
    // With no arguments the value is an empty array literal; with arguments it is an ARRAY
    // constructor. Both are cast to the domain.
    QTest::newRow("schema collections built")
        << assign("n", call("right", "t_names", {})) +
               assign("n", call("right", "t_names",
                                {constant("expression", "'a'"), constant("expression", "'b'")}))
        << QStringList{"n := '{}'::t_names;", "n := ARRAY['a', 'b']::t_names;"};
    // t_list exists only in the routine, so the cast names its array type, not its own name.
    QTest::newRow("declared collection built")
        << assign("l", call("right", "t_list", {one, constant("expression", "2")}))
        << QStringList{"l := ARRAY[1, 2]::numeric[];"};
}

// The schema types come before F_V so that t_pt and t_names are known when its statements are
// converted.
void TestOraToPGTypes::values() {
    QFETCH(QString, statements);
    // F_V(pl t_names): TYPE t_list IS TABLE OF NUMBER INDEX BY PLS_INTEGER; l t_list;
    // n t_names; p t_pt; k NUMBER; s VARCHAR2(30); i NUMBER;
    const QString declarations = tableTypeDeclaration("t_list", "NUMBER", "PLS_INTEGER") +
                                 declaration("l", "t_list") + declaration("n", "t_names") +
                                 declaration("p", "t_pt") + declaration("k", "NUMBER") +
                                 declaration("s", "VARCHAR2(30)") + declaration("i", "NUMBER");
    TTestWalk walk;
    QVERIFY(walk.run(script(schemaTypes() + procedure("F_V", {parameter("pl", "t_names", "IN")},
                                                      declarations, statements))));
    QFETCH(QStringList, pg);
    QVERIFY2(holdsInOrder(walk.pg, pg), qPrintable(walk.pg.join(QLatin1Char('\n'))));
}

// Checks that record types declared in a package header and body become prefixed composite types
// written once, and that the header's table type becomes an array.
void TestOraToPGTypes::packageTypes() {
    // Header: TYPE r_emp IS RECORD (id NUMBER); TYPE t_ids IS TABLE OF NUMBER; FUNCTION total.
    // Body: TYPE r_tmp IS RECORD (v NUMBER); FUNCTION total: r r_emp; t r_tmp; ids t_ids.
    const QString header = package("PKG_TY", false,
                                   recordTypeDeclaration("r_emp", {field("id", "NUMBER")}) +
                                       tableTypeDeclaration("t_ids", "NUMBER") +
                                       functionDeclaration("total", {}, "NUMBER"));
    // The body declares its own record type r_tmp, besides the function that uses all three types.
    const QString body =
        package("PKG_TY", true,
                recordTypeDeclaration("r_tmp", {field("v", "NUMBER")}) +
                    function("total", {}, "NUMBER",
                             declaration("r", "r_emp") + declaration("t", "r_tmp") +
                                 declaration("ids", "t_ids"),
                             returnValue(name("expression", "ids.COUNT"))));
    TOracleToPostGre converter;
    // The header and body are converted together under the name PKG_TY, which prefixes the types
    // and the function.
    QVERIFY(ConvertPackage(converter, QStringLiteral("PKG_TY"), header, body));
    // Both record types once, before the package's function, which the second pass writes.
    QCOMPARE(converter.FPGOutput.mid(0, 2),
             (QStringList{"CREATE TYPE PKG_TY_r_emp AS (id numeric);",
                          "CREATE TYPE PKG_TY_r_tmp AS (v numeric);"}));
    // r_tmp is written exactly once, even though the body is converted in a second pass.
    QCOMPARE(converter.FPGOutput.count(QStringLiteral("CREATE TYPE PKG_TY_r_tmp AS (v numeric);")),
             1);
    // ids.COUNT in the return turns into cardinality of the numeric array.
    QVERIFY2(holdsInOrder(converter.FPGOutput,
                          {"DECLARE", "r PKG_TY_r_emp;", "t PKG_TY_r_tmp;", "ids numeric[];",
                           "begin", "KEP_Result :=  cardinality(ids);"}),
             qPrintable(converter.FPGOutput.join(QLatin1Char('\n'))));
    // Unlike a type's method, the package function is recorded, with the package prefix.
    QCOMPARE(converter.ListaFunctii, QStringList{"PKG_TY_total"});
}

// The moc file included below supplies the meta-object code for the Q_OBJECT class declared in
// this source file.
KEP_CONVERTER_TEST_MAIN(TestOraToPGTypes)
#include "tst_oratopgtypes.moc"
