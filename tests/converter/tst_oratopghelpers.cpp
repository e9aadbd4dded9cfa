// The converter's shared helpers: type mapping, splitting, argument padding, tree access.

#include "OraToPGHelpers.h"

#include <QTest>

// Data-driven tests: QtTest runs each `_data` slot first, and its rows feed the test slot of the
// same name, which reads the columns back with QFETCH.
class TestOraToPGHelpers : public QObject {
    Q_OBJECT

private slots:
    void pgTypeOf_data();
    void pgTypeOf();
    void isNumericType_data();
    void isNumericType();
    void splitByChar_data();
    void splitByChar();
    void padFunctionArgs_data();
    void padFunctionArgs();
    void treeAccess();
};

// The rows pin down several mapping rules. Case and blanks inside parentheses do not matter. The
// length or precision is dropped for VARCHAR2, NUMBER and NUMERIC but kept for NVARCHAR2, NCHAR
// and TIMESTAMP WITH LOCAL TIME ZONE. Any type the mapping does not know comes back exactly as
// written.
void TestOraToPGHelpers::pgTypeOf_data() {
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("expected");
    QTest::newRow("varchar2") << "VARCHAR2(100)"
                              << "varchar";
    QTest::newRow("varchar, lower case, blanks") << "varchar2 ( 100 )"
                                                 << "varchar";
    QTest::newRow("clob") << "CLOB"
                          << "varchar";
    QTest::newRow("integer") << "INTEGER"
                             << "NUMERIC";
    QTest::newRow("pls_integer") << "pls_integer"
                                 << "NUMERIC";
    QTest::newRow("date") << "DATE"
                          << "timestamp(0)";
    QTest::newRow("number with scale") << "NUMBER(12,2)"
                                       << "numeric";
    QTest::newRow("number, blanks") << "Number (12, 2)"
                                    << "numeric";
    QTest::newRow("numeric") << "NUMERIC(5)"
                             << "numeric";
    // A %ROWTYPE becomes RECORD whatever its case, while a column's %TYPE is returned unchanged.
    QTest::newRow("rowtype") << "T_REC%ROWTYPE"
                             << "RECORD";
    QTest::newRow("rowtype, lower case") << "t_rec%rowtype"
                                         << "RECORD";
    QTest::newRow("cursor") << "SYS_REFCURSOR"
                            << "REFCURSOR";
    QTest::newRow("rowid") << "UROWID"
                           << "NUMERIC";
    QTest::newRow("timestamp unchanged") << "TIMESTAMP"
                                         << "TIMESTAMP";
    QTest::newRow("other keeps its spelling") << "Boolean"
                                              << "Boolean";
    QTest::newRow("column type keeps its spelling") << "t.col%TYPE"
                                                    << "t.col%TYPE";
    // Oracle's built-in types PostgreSQL has no type of that name for.
    QTest::newRow("raw") << "RAW(16)"
                         << "bytea";
    QTest::newRow("long raw") << "long raw"
                              << "bytea";
    QTest::newRow("blob") << "BLOB"
                          << "bytea";
    QTest::newRow("bfile") << "BFILE"
                           << "bytea";
    QTest::newRow("nclob") << "NCLOB"
                           << "text";
    QTest::newRow("long") << "LONG"
                          << "text";
    QTest::newRow("nvarchar2 keeps its length") << "NVARCHAR2(30)"
                                                << "varchar(30)";
    QTest::newRow("nchar") << "nchar(2)"
                           << "char(2)";
    QTest::newRow("xmltype") << "XMLTYPE"
                             << "xml";
    QTest::newRow("binary_integer") << "BINARY_INTEGER"
                                    << "integer";
    QTest::newRow("natural") << "NATURALN"
                             << "integer";
    QTest::newRow("positive") << "positive"
                              << "integer";
    QTest::newRow("simple_integer") << "SIMPLE_INTEGER"
                                    << "integer";
    QTest::newRow("signtype") << "SIGNTYPE"
                              << "integer";
    QTest::newRow("binary_double") << "BINARY_DOUBLE"
                                   << "double precision";
    QTest::newRow("binary_float") << "BINARY_FLOAT"
                                  << "real";
    // FLOAT(126) maps to double precision rather than real.
    QTest::newRow("float of binary precision") << "FLOAT(126)"
                                               << "double precision";
    // The precision 3 survives into the PostgreSQL type, and the word LOCAL is dropped.
    QTest::newRow("timestamp with local time zone") << "TIMESTAMP(3) WITH LOCAL TIME ZONE"
                                                    << "timestamp(3) with time zone";
    // RAW is mapped to bytea, but a user type whose name only begins with "raw" stays as written.
    // So a type is matched as a whole word, not by prefix.
    QTest::newRow("a name only starting like one") << "raw_data_t"
                                                   << "raw_data_t";
}

void TestOraToPGHelpers::pgTypeOf() {
    QFETCH(QString, oracle);
    QFETCH(QString, expected);
    QCOMPARE(PGTypeOf(oracle), expected);
}

// The hasScale flag is true only for NUMBER with two numbers in parentheses, blanks allowed.
// NUMERIC(5,2) counts as numeric but reports no scale.
void TestOraToPGHelpers::isNumericType_data() {
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<bool>("hasScale");
    QTest::newRow("number with scale") << "NUMBER(12,2)" << true << true;
    QTest::newRow("number with precision") << "NUMBER(12)" << true << false;
    QTest::newRow("number") << "NUMBER" << true << false;
    QTest::newRow("number, blanks, lower case") << "number ( 12 , 2 )" << true << true;
    QTest::newRow("integer") << "INTEGER" << true << false;
    QTest::newRow("pls_integer") << "PLS_INTEGER" << true << false;
    QTest::newRow("numeric: scale only for NUMBER") << "NUMERIC(5,2)" << true << false;
    QTest::newRow("varchar2") << "VARCHAR2(10)" << false << false;
    QTest::newRow("date") << "DATE" << false << false;
    // An empty type name is neither numeric nor scaled.
    QTest::newRow("empty") << "" << false << false;
}

void TestOraToPGHelpers::isNumericType() {
    QFETCH(QString, oracle);
    QFETCH(bool, numeric);
    QFETCH(bool, hasScale);
    // The flag starts as the opposite of the expected value, so the check below fails unless
    // IsNumericType writes it. For NUMBER(12) it starts true and must come back false.
    bool scale = !hasScale;
    QCOMPARE(IsNumericType(oracle, &scale), numeric);
    QCOMPARE(scale, hasScale);
    // Called again without the out pointer: the pointer is optional, and the answer must not
    // depend on it.
    QCOMPARE(IsNumericType(oracle), numeric);
}

// The rows show which empty parts are kept. Empty parts at the start and in the middle stay, a
// trailing one does not: "a." gives {"a"}. Empty text adds nothing.
void TestOraToPGHelpers::splitByChar_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("three parts") << "a.b.c" << QStringList{"a", "b", "c"};
    QTest::newRow("empty middle part kept") << "a..b" << QStringList{"a", "", "b"};
    QTest::newRow("leading separator") << ".a" << QStringList{"", "a"};
    QTest::newRow("trailing separator") << "a." << QStringList{"a"};
    QTest::newRow("no separator") << "abc" << QStringList{"abc"};
    QTest::newRow("empty text") << "" << QStringList{};
}

void TestOraToPGHelpers::splitByChar() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // The list already holds "kept", so the comparison below shows that SplitByChar appends to it
    // rather than replacing it.
    QStringList list{"kept"};
    SplitByChar(text, QLatin1Char('.'), list);
    QCOMPARE(list, QStringList{"kept"} + expected);
}

// pgParams is the number of parameters the PostgreSQL routine has. For a FUNCTION a leading NULL
// is inserted for the result, then NULLs are appended until the count is reached. For example,
// PKG_A_F(x,y) with 4 gives NULL + 2 arguments = 3 values, plus one NULL = 4.
void TestOraToPGHelpers::padFunctionArgs_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("pgParams");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("function: result first, filler last") << "PKG_A_F(x,y)" << 4 << "FUNCTION"
                                                         << "PKG_A_F(NULL,x,y,NULL)";
    QTest::newRow("procedure with all its arguments") << "PKG_A_P(x)" << 1 << "PROCEDURE"
                                                      << "PKG_A_P(x)";
    // A call written without parentheses gets them. Here that means the result's NULL plus one
    // filler, 2 values in all.
    QTest::newRow("function without parentheses") << "PKG_A_G" << 2 << "FUNCTION"
                                                  << "PKG_A_G(NULL,NULL)";
    QTest::newRow("procedure without arguments") << "P()" << 2 << "PROCEDURE"
                                                 << "P(NULL,NULL)";
    // The result's NULL makes 3 values against 2 parameters; nothing is removed to fit.
    QTest::newRow("more arguments than parameters") << "F(a,b)" << 2 << "FUNCTION"
                                                    << "F(NULL,a,b)";
    // Only top-level commas separate arguments. A nested call, nested parentheses or a quoted
    // literal is counted as one argument, whatever commas or parentheses it contains.
    QTest::newRow("commas of a nested call do not count") << "F(g(a,b),c)" << 4 << "FUNCTION"
                                                          << "F(NULL,g(a,b),c,NULL)";
    QTest::newRow("commas of nested parentheses do not count")
        << "P(substr(s,1,(2+3)),x)" << 3 << "PROCEDURE"
        << "P(substr(s,1,(2+3)),x,NULL)";
    QTest::newRow("commas in a quoted text do not count") << "P('a,b',x)" << 3 << "PROCEDURE"
                                                          << "P('a,b',x,NULL)";
    QTest::newRow("parenthesis in a quoted text") << "P('(',x)" << 3 << "PROCEDURE"
                                                  << "P('(',x,NULL)";
    QTest::newRow("empty middle argument counts") << "P(,x)" << 3 << "PROCEDURE"
                                                  << "P(,x,NULL)";
    // P(x,) counts as one argument, so two NULLs follow the empty slot to reach 3 parameters,
    // giving four comma-separated slots in the text.
    QTest::newRow("trailing empty argument does not count") << "P(x,)" << 3 << "PROCEDURE"
                                                            << "P(x,,NULL,NULL)";
}

void TestOraToPGHelpers::padFunctionArgs() {
    QFETCH(QString, call);
    QFETCH(int, pgParams);
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QCOMPARE(PadFunctionArgs(call, pgParams, kind), expected);
}

// Covers the pugixml accessors, including what each one returns for a missing attribute, a missing
// (null) node and a node without text.
void TestOraToPGHelpers::treeAccess() {
    pugi::xml_document doc;
    // `s` has three <a> children (two with text, the last one empty) mixed with a <b/> and an XML
    // comment.
    QVERIFY(doc.load_string(R"(<s type="sstselect">
        <a>one</a><b/><a>two</a><!-- a --><a/></s>)"));
    const pugi::xml_node s = doc.child("s");
    QCOMPARE(GetAttr(s, "type"), QStringLiteral("sstselect"));
    // A missing attribute and an attribute asked of a null node both give a null QString rather
    // than throwing.
    QCOMPARE(GetAttr(s, "missing"), QString());
    QCOMPARE(GetAttr(s.child("nothing"), "type"), QString());
    // Only elements named "a" are counted, including the empty one. The <b/> and the comment are
    // not.
    QCOMPARE(CountChildNodes(s, "a"), 3);
    QCOMPARE(CountChildNodes(s, "c"), 0);
    // A null node has no children, so the count is 0.
    QCOMPARE(CountChildNodes(s.child("nothing"), "a"), 0);
    // child("a") picks the first <a>. An element without text yields a null QString.
    QCOMPARE(NodeText(s.child("a")), QStringLiteral("one"));
    QCOMPARE(NodeText(s.child("b")), QString());

    // Non-ASCII attribute values and text must come back intact, which shows they are decoded as
    // UTF-8.
    pugi::xml_document utf8;
    QVERIFY(utf8.load_string("<v n=\"şţ\">ăî</v>"));
    QCOMPARE(GetAttr(utf8.child("v"), "n"), QStringLiteral("şţ"));
    QCOMPARE(NodeText(utf8.child("v")), QStringLiteral("ăî"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestOraToPGHelpers)
#include "tst_oratopghelpers.moc"
