// From Oracle source to PL/pgSQL: the converter's own test cases (tests/converter/data), whose
// trees were written by hand, parsed from their Oracle text by our parser and converted. The
// conversion of our tree must give exactly the outputs the hand-written trees give: the
// strongest check that the parser writes the shapes the converter reads.

#include "ConverterTestSupport.h"
#include "ParseTreeText.h"
#include "PlsqlParse.h"
#include "testfiles.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString dataFile(const QString& name) {
    return QStringLiteral(KEP_CONVERTER_TEST_DATA) + "/" + name;
}

QString asText(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + "\n";
}

// How a case's Oracle text is read.
enum class Shape {
    Script,      // a script of objects, converted as a whole
    Statements,  // the statements inside a routine F
    Declarations // the declarations inside a routine F
};

// The tree text the converter reads for `source`, parsed cleanly: the whole script, or with
// `path` the statements at `path` as a script of their own.
QByteArray parsedTree(const QString& source, const char* path = nullptr) {
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(source, document);
    if (!report.clean()) {
        qWarning("%s", qPrintable(parsetree::errorsOf(report)));
        return {};
    }
    if (!path)
        return PlsqlTreeText(document);
    pugi::xml_document inner;
    pugi::xml_node script = inner.append_child("sqlscript");
    for (pugi::xml_node statement :
         document.child("sqlscript").first_element_by_path(path).children())
        script.append_copy(statement);
    return PlsqlTreeText(inner);
}

} // namespace

class TestPlsqlConversion : public QObject {
    Q_OBJECT

private slots:
    void cases_data();
    void cases();
    void package();
    void types_data();
    void types();
    void typeMethods();
    void localTypes_data();
    void localTypes();
};

void TestPlsqlConversion::cases_data() {
    QTest::addColumn<QString>("name");   // the case under tests/converter/data
    QTest::addColumn<int>("shape");      // Shape
    QTest::addColumn<QString>("source"); // empty: the case's .ora as it is
    // A line of the expected PostgreSQL output that no Oracle text gives (a statement kind of
    // another dialect in the hand-written tree); it is left out of the comparison.
    QTest::addColumn<QString>("foreignLine");

    const auto add = [](const char* name, Shape shape, const QString& source = QString(),
                        const QString& foreignLine = QString()) {
        QTest::newRow(name) << QString::fromLatin1(name) << int(shape) << source << foreignLine;
    };
    add("function_params", Shape::Script);
    add("function_standalone", Shape::Script);
    add("package_body", Shape::Script);
    // The converter's echo of the header leaves out its IS.
    add("package_header", Shape::Script,
        ReadTextFile(dataFile("package_header.ora")).replace("PKG_T\n", "PKG_T IS\n"));
    add("procedure_cursors", Shape::Script);
    add("procedures", Shape::Script, QString(), u"--<sstmssqlprint>"_s);
    add("routine_blocks", Shape::Statements);
    add("routine_case", Shape::Statements);
    add("routine_if", Shape::Statements);
    add("routine_loops", Shape::Statements);
    add("routine_literals", Shape::Declarations);
}

void TestPlsqlConversion::cases() {
    QFETCH(QString, name);
    QFETCH(int, shape);
    QFETCH(QString, source);
    QFETCH(QString, foreignLine);
    if (source.isEmpty())
        source = ReadTextFile(dataFile(name + ".ora"));
    QString expectedPg = ReadTextFile(dataFile(name + ".pgsql"));
    if (!foreignLine.isEmpty()) {
        QVERIFY(expectedPg.contains(foreignLine + "\n"));
        expectedPg.remove(foreignLine + "\n");
    }
    const QString expectedOra = ReadTextFile(dataFile(name + ".ora"));

    if (Shape(shape) == Shape::Script) {
        const QByteArray tree = parsedTree(source);
        QVERIFY(!tree.isEmpty());
        TOracleToPostGre converter;
        converter.SetXmlText(tree);
        QVERIFY(converter.XmlToPostgres());
        QCOMPARE(asText(converter.FPGOutput), expectedPg);
        if (foreignLine.isEmpty())
            QCOMPARE(asText(converter.FOraOutput), expectedOra);
        return;
    }
    const QByteArray tree = Shape(shape) == Shape::Statements
                                ? parsedTree("BEGIN\n" + source + "\nEND;\n",
                                             "statement/plsql_block_statement/body_statement_list")
                                : parsedTree("DECLARE\n" + source + "\nBEGIN\n  NULL;\nEND;\n",
                                             "statement/plsql_block_statement/declaration_section");
    QVERIFY(!tree.isEmpty());
    TTestWalk walk;
    walk.state().beginRoutine(QStringLiteral("F"));
    QVERIFY(walk.run(QString::fromUtf8(tree)));
    QCOMPARE(asText(walk.pg), expectedPg);
    QCOMPARE(asText(walk.ora), expectedOra);
}

// A whole package, header and body, from its Oracle files: converted as the hand-written trees
// of the same files are.
void TestPlsqlConversion::package() {
    const QByteArray header = parsedTree(ReadTextFile(dataFile("packages/pkg_emp.pks")));
    const QByteArray body = parsedTree(ReadTextFile(dataFile("packages/pkg_emp.pkb")));
    QVERIFY(!header.isEmpty());
    QVERIFY(!body.isEmpty());

    TOracleToPostGre fromHandWritten;
    QVERIFY(ConvertPackage(fromHandWritten, u"PKG_EMP"_s,
                           ReadTextFile(dataFile("packages/pkg_emp_header.xml")),
                           ReadTextFile(dataFile("packages/pkg_emp_body.xml"))));
    QVERIFY(fromHandWritten.FPGOutput.size() > 50);

    TOracleToPostGre fromParsed;
    QVERIFY(ConvertPackage(fromParsed, u"PKG_EMP"_s, QString::fromUtf8(header),
                           QString::fromUtf8(body)));
    QCOMPARE(asText(fromParsed.FPGOutput), asText(fromHandWritten.FPGOutput));
}

// Object and collection types as the converter's tests over hand-written trees convert them.
void TestPlsqlConversion::types_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pg");

    QTest::newRow("object of several types")
        << u"CREATE OR REPLACE TYPE t_addr AS OBJECT (street VARCHAR2(40));\n/\n"
           "CREATE OR REPLACE TYPE number_list AS TABLE OF NUMBER;\n/\n"
           "CREATE OR REPLACE TYPE t_emp AS OBJECT (\n  pay NUMBER(12,2), code VARCHAR2(10),\n"
           "  born DATE, n INTEGER, home t_addr, scores number_list);\n/\n"_s
        << u"CREATE TYPE t_addr AS (street varchar);\n"
           "CREATE DOMAIN number_list AS numeric[];\n"
           "CREATE TYPE t_emp AS (pay numeric, code varchar, born timestamp(0), n NUMERIC, home "
           "t_addr, "
           "scores number_list);"_s;
    QTest::newRow("methods remembered, not converted")
        << u"CREATE OR REPLACE TYPE t_m AS OBJECT (v NUMBER,\n"
           "  MEMBER FUNCTION twice(k NUMBER) RETURN NUMBER,\n  MEMBER PROCEDURE reset)\n/\n"_s
        << u"CREATE TYPE t_m AS (v numeric);"_s;
    QTest::newRow("subtype marked")
        << u"CREATE OR REPLACE TYPE t_sub UNDER t_base (y NUMBER);\n"_s << u"--<TYPE UNDER>"_s;
    QTest::newRow("varray keeps its limit")
        << u"CREATE OR REPLACE TYPE t_nums AS VARRAY(5) OF NUMBER;\n"_s
        << u"CREATE DOMAIN t_nums AS numeric[] CHECK (cardinality(VALUE) <= 5);"_s;
    QTest::newRow("table of tables marked")
        << u"CREATE TYPE t_row AS TABLE OF NUMBER;\n/\nCREATE TYPE t_grid AS TABLE OF t_row;\n/"_s
        << u"CREATE DOMAIN t_row AS numeric[];\n--<TABLE OF TABLE>\nCREATE DOMAIN t_grid AS t_row[];"_s;
}

void TestPlsqlConversion::types() {
    QFETCH(QString, source);
    const QByteArray tree = parsedTree(source);
    QVERIFY(!tree.isEmpty());
    TTestWalk walk;
    QVERIFY(walk.run(QString::fromUtf8(tree)));
    QTEST(walk.pg.join(QLatin1Char('\n')), "pg");
}

// A type body's methods become functions named after the type.
void TestPlsqlConversion::typeMethods() {
    const QByteArray tree = parsedTree(
        u"CREATE OR REPLACE TYPE t_pt AS OBJECT (x NUMBER, label VARCHAR2(10),\n"
        "  CONSTRUCTOR FUNCTION t_pt(x NUMBER) RETURN SELF AS RESULT,\n"
        "  STATIC FUNCTION origin RETURN t_pt);\n/\n"
        "CREATE OR REPLACE TYPE t_names AS TABLE OF VARCHAR2(30);\n/\n"
        "CREATE OR REPLACE TYPE t_nums AS VARRAY(3) OF NUMBER;\n/\n"
        "CREATE OR REPLACE TYPE BODY t_pt AS\n"
        "  MEMBER FUNCTION twice(k IN NUMBER) RETURN NUMBER IS\n"
        "  BEGIN\n    RETURN SELF.x * k;\n  END;\n"
        "  STATIC FUNCTION origin RETURN t_pt IS\n  BEGIN\n    RETURN t_pt(0, 'o');\n  END;\n"
        "  CONSTRUCTOR FUNCTION t_pt(x IN NUMBER) RETURN SELF AS RESULT IS\n"
        "  BEGIN\n    SELF.x := x;\n    SELF.label := 'p';\n    RETURN;\n  END;\n"
        "  MEMBER PROCEDURE move(d IN NUMBER) IS\n  BEGIN\n    SELF.x := SELF.x + d;\n  END;\n"
        "END;\n/\n"_s);
    QVERIFY(!tree.isEmpty());
    TTestWalk walk;
    QVERIFY(walk.run(QString::fromUtf8(tree)));
    const QString closing = u"end;\n$BODY$\nLANGUAGE plpgsql VOLATILE\nCOST 100;\n\n"_s;
    QCOMPARE(walk.pg.mid(3).join(QLatin1Char('\n')),
             u"\n\nCREATE OR REPLACE FUNCTION t_pt_twice\n"
             "(KEP_Result INOUT numeric,self INOUT t_pt,k INOUT numeric) AS\n$BODY$\nbegin\n"
             "KEP_Result :=  SELF.x * k;\nRETURN;\n"_s +
                 closing +
                 u"\n\n\nCREATE OR REPLACE FUNCTION t_pt_origin\n"
                 "(KEP_Result INOUT t_pt, FakeParam INOUT numeric) AS\n$BODY$\nbegin\n"
                 "KEP_Result :=  ROW(0, 'o')::t_pt;\nRETURN;\n"_s +
                 closing +
                 u"\n\n\nCREATE OR REPLACE FUNCTION t_pt_t_pt\n"
                 "(KEP_Result INOUT t_pt,x INOUT numeric) AS\n$BODY$\nDECLARE\n"
                 "self ALIAS FOR KEP_Result;\nbegin\nSELF.x := x;\nSELF.label := 'p';\n"
                 "RETURN;\n"_s +
                 closing +
                 u"\n\n\nCREATE OR REPLACE FUNCTION t_pt_move\n"
                 "(self INOUT t_pt,d INOUT numeric) AS\n$BODY$\nbegin\n"
                 "SELF.x := SELF.x + d;\n"_s +
                 closing);
}

// Types declared in a routine: arrays and composite types in PostgreSQL.
void TestPlsqlConversion::localTypes_data() {
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QStringList>("pg"); // lines that follow each other in the output

    QTest::newRow("indexed by a number, empty as in PL/SQL")
        << u"TYPE t_list IS TABLE OF VARCHAR2(10) INDEX BY PLS_INTEGER;\nl t_list;\n"
           "m t_list := l;"_s
        << QStringList{"DECLARE", "l varchar[] := '{}';", "m varchar[] := l;", "begin"};
    QTest::newRow("varray of rows") << u"TYPE t_few IS VARRAY(3) OF kep_t%ROWTYPE;\nl t_few;"_s
                                    << QStringList{"DECLARE", "l kep_t[];", "begin"};
    QTest::newRow("record type, a table of records")
        << u"TYPE r_pair IS RECORD (a NUMBER, b VARCHAR2(10));\nTYPE t_pairs IS TABLE OF r_pair;\n"
           "r r_pair;\nl t_pairs;"_s
        << QStringList{"CREATE TYPE F_T_r_pair AS (a numeric, b varchar);",
                       "",
                       "",
                       "CREATE OR REPLACE FUNCTION F_T",
                       "(KEP_Result INOUT numeric, FakeParam INOUT numeric) AS",
                       "$BODY$",
                       "DECLARE",
                       "r F_T_r_pair;",
                       "l F_T_r_pair[];",
                       "begin"};
}

void TestPlsqlConversion::localTypes() {
    QFETCH(QString, declarations);
    QFETCH(QStringList, pg);
    const QByteArray tree = parsedTree(u"CREATE OR REPLACE FUNCTION F_T RETURN NUMBER IS\n"_s +
                                       declarations + u"\nBEGIN\n  RETURN 1;\nEND;\n/\n"_s);
    QVERIFY(!tree.isEmpty());
    TTestWalk walk;
    QVERIFY(walk.run(QString::fromUtf8(tree)));
    const QString output = walk.pg.join(QLatin1Char('\n'));
    QVERIFY2(output.contains(pg.join(QLatin1Char('\n'))), qPrintable(output));
}

KEP_CONVERTER_TEST_MAIN(TestPlsqlConversion)
#include "tst_plsqlconversion.moc"
