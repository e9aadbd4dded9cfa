// The objects of a script: packages, routines, triggers, object types, views and DDL kept
// loosely, as the trees the converter walks. The trees are written compactly (ParseTreeText.h).

#include "ParseTreeText.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace parsetree;

namespace {

// Puts the given statements inside a body_statement_list element, as the trees of routine and
// trigger bodies expect.
QString body(const QString& statements) {
    return "<body_statement_list>" + statements + "</body_statement_list>";
}
// Builds the expected text of an assignment through st with the tag sst_assignstmt. The left side
// is always typed simple_object_name_t, and the right side takes the type the caller gives.
QString assign(const QString& left, const QString& right, const char* rightType) {
    return st("sst_assignstmt", "<assignment_statement>" +
                                    ex("left", "simple_object_name_t", left) +
                                    ex("right", rightType, right) + "</assignment_statement>");
}
// Builds the expected return statement, with the returned expression under "expression" and the
// caller's type.
QString returning(const QString& leaves, const char* type) {
    return st("sst_returnstmt",
              "<return_statement>" + ex("expression", type, leaves) + "</return_statement>");
}
// Builds the expected parameter element for one parameter: its name under "name", then its
// datatype.
QString parameter(const QString& name, const QString& type) {
    return "<parameter_declaration>" + nm("name", name) + dt(type) + "</parameter_declaration>";
}

} // namespace

// Each object row pairs a script with the exact tree text expected for all its statements, and
// each error row pairs a script with the exact message expected.
class TestPlsqlObjects : public QObject {
    Q_OBJECT

private slots:
    void objects_data();
    void objects();
    void objectErrors_data();
    void objectErrors();
};

void TestPlsqlObjects::objects_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("tree"); // the script's statements

    // In a package header, routines without bodies appear as function_declare_statement and
    // procedure_declare_statement. The AUTHID value is kept as element text, and the default 0 is
    // typed simple_constant_t. A procedure without parameters gets no parameter list element.
    QTest::newRow("package header")
        << u"CREATE OR REPLACE PACKAGE pkg AUTHID CURRENT_USER IS\n  g NUMBER := 0;\n"
           "  FUNCTION f(a NUMBER) RETURN NUMBER;\n  PROCEDURE p;\nEND pkg;\n/"_s
        << st("sstplsql_createpackage",
              "<create_package_statement>" + nm("package_name", "pkg") +
                  "<authid>CURRENT_USER</authid><declare_section>" +
                  st("sstplsql_vardecl", "<variable_declaration_statement>" +
                                             nm("variable_name", "g") + dt("NUMBER") +
                                             ex("default_value", "simple_constant_t", "0") +
                                             "</variable_declaration_statement>") +
                  st("sstplsql_createfunction",
                     "<function_declare_statement>" + nm("function_name", "f") +
                         "<parameter_declaration_list>" + parameter("a", "NUMBER") +
                         "</parameter_declaration_list>" + dt("NUMBER", "return_datatype") +
                         "</function_declare_statement>") +
                  st("sstplsql_createprocedure", "<procedure_declare_statement>" +
                                                     nm("procedure_name", "p") +
                                                     "</procedure_declare_statement>") +
                  "</declare_section></create_package_statement>");
    // Routines that have bodies become function_specification_statement. The BEGIN section before
    // "END pkg" goes into initialize_section, not into the declare_section.
    QTest::newRow("package body with its initialisation")
        << u"CREATE PACKAGE BODY pkg AS\n  FUNCTION f(a NUMBER) RETURN NUMBER IS\n  BEGIN\n"
           "    RETURN a;\n  END f;\nBEGIN\n  g := 1;\nEND pkg;\n/"_s
        << st("sstplsql_createpackage",
              "<create_package_body_statement>" + nm("package_name", "pkg") + "<declare_section>" +
                  st("sstplsql_createfunction",
                     "<function_specification_statement>" + nm("function_name", "f") +
                         "<parameter_declaration_list>" + parameter("a", "NUMBER") +
                         "</parameter_declaration_list>" + dt("NUMBER", "return_datatype") +
                         body(returning("a", "simple_object_name_t")) +
                         "</function_specification_statement>") +
                  "</declare_section><initialize_section>" +
                  body(assign("g", "1", "simple_constant_t")) +
                  "</initialize_section></create_package_body_statement>");
    // PIPELINED and DETERMINISTIC become attributes with the value TRUE, while RESULT_CACHE
    // RELIES_ON and PARALLEL_ENABLE leave nothing in the tree. The name keeps its schema as
    // "hr.f", and a bare RETURN gives an empty return_statement.
    QTest::newRow("function with options")
        << u"CREATE OR REPLACE FUNCTION hr.f RETURN t_tab PIPELINED DETERMINISTIC\n"
           "  RESULT_CACHE RELIES_ON (emp) PARALLEL_ENABLE (PARTITION c BY ANY) IS\n"
           "BEGIN\n  RETURN;\nEND f;\n/"_s
        << st("sstplsql_createfunction",
              "<create_function_statement><function_specification_statement pipelined=\"TRUE\" "
              "deterministic=\"TRUE\">" +
                  nm("function_name", "hr.f") + dt("t_tab", "return_datatype") +
                  body(st("sst_returnstmt", u"<return_statement/>"_s)) +
                  "</function_specification_statement></create_function_statement>");
    // The LANGUAGE C clause is kept as text in external_body, with its double quotes written as
    // &quot; because the tree is XML text. The routine without CREATE, which ends at the end of
    // the text with no slash, still becomes its own procedure_specification_statement.
    QTest::newRow("procedure in C, routine without CREATE")
        << u"CREATE PROCEDURE ext(a NUMBER) AS LANGUAGE C NAME \"ext\" LIBRARY lib;\n/\n"
           "PROCEDURE p IS\nBEGIN\n  NULL;\nEND;\n"_s
        << st("sstplsql_createprocedure",
              "<create_procedure_statement><procedure_declare_statement>" +
                  nm("procedure_name", "ext") + "<parameter_declaration_list>" +
                  parameter("a", "NUMBER") +
                  "</parameter_declaration_list><external_body>LANGUAGE C NAME &quot;ext&quot; "
                  "LIBRARY lib</external_body></procedure_declare_statement>"
                  "</create_procedure_statement>") +
               st("sstplsql_createprocedure",
                  "<procedure_specification_statement>" + nm("procedure_name", "p") +
                      body(nullStatement()) + "</procedure_specification_statement>");
    // Each event gets its own element, and the columns of "UPDATE OF a, b" are listed under
    // events. The REFERENCING names, an empty for_each_row, the WHEN condition typed parenthesis_t
    // and the DECLARE section in declaration_section follow in that order, then the body.
    QTest::newRow("row trigger")
        << u"CREATE OR REPLACE TRIGGER trg\n  BEFORE INSERT OR UPDATE OF a, b ON hr.emp\n"
           "  REFERENCING OLD AS o NEW AS n\n  FOR EACH ROW\n  WHEN (n.a > 0)\nDECLARE\n"
           "  v NUMBER;\nBEGIN\n  v := 1;\nEND;\n/"_s
        << st("sstcreatetrigger",
              "<create_trigger_statement>" + nm("trigger_name", "trg") +
                  "<timing>BEFORE</timing><events><event>INSERT</event><event>UPDATE</event>"
                  "<columns>" +
                  nm("objectName", "a") + nm("objectName", "b") + "</columns></events>" +
                  nm("table_name", "hr.emp") +
                  "<referencing><old>o</old><new>n</new></referencing><for_each_row/>" +
                  ex("when_condition", "parenthesis_t", "a n.a 0") + "<declaration_section>" +
                  st("sstplsql_vardecl", "<variable_declaration_statement>" +
                                             nm("variable_name", "v") + dt("NUMBER") +
                                             "</variable_declaration_statement>") +
                  "</declaration_section>" + body(assign("v", "1", "simple_constant_t")) +
                  "</create_trigger_statement>");
    // ON SCHEMA gives an empty on_schema element and no table_name. "INSTEAD OF" is kept as one
    // timing of two words. A CALL trigger gets a body holding one plsql_basic_statement whose
    // expression is the call, typed function_t.
    QTest::newRow("schema, instead-of and CALL triggers")
        << u"CREATE TRIGGER t_ddl AFTER CREATE OR DROP ON SCHEMA\nBEGIN\n  NULL;\nEND;\n/\n"
           "CREATE TRIGGER t_io INSTEAD OF DELETE ON v FOR EACH ROW\nBEGIN\n  NULL;\nEND;\n/\n"
           "CREATE TRIGGER t_call AFTER INSERT ON emp FOR EACH ROW CALL log_it(1);\n/\n"_s
        << st("sstcreatetrigger", "<create_trigger_statement>" + nm("trigger_name", "t_ddl") +
                                      "<timing>AFTER</timing><events><event>CREATE</event>"
                                      "<event>DROP</event></events><on_schema/>" +
                                      body(nullStatement()) + "</create_trigger_statement>") +
               st("sstcreatetrigger", "<create_trigger_statement>" + nm("trigger_name", "t_io") +
                                          "<timing>INSTEAD OF</timing><events><event>DELETE"
                                          "</event></events>" +
                                          nm("table_name", "v") + "<for_each_row/>" +
                                          body(nullStatement()) + "</create_trigger_statement>") +
               st("sstcreatetrigger",
                  "<create_trigger_statement>" + nm("trigger_name", "t_call") +
                      "<timing>AFTER</timing><events><event>INSERT</event></events>" +
                      nm("table_name", "emp") + "<for_each_row/>" +
                      body(st("sstplsql_procbasicstmt",
                              "<plsql_basic_statement>" +
                                  ex("expression", "function_t", "log_it 1") +
                                  "</plsql_basic_statement>")) +
                      "</create_trigger_statement>");
    // A compound trigger has the timing "FOR". Each timing point becomes a timing_point_section
    // whose timing attribute holds the words of the point. The label after END (for example "END
    // BEFORE STATEMENT") leaves nothing in the tree.
    QTest::newRow("compound trigger")
        << u"CREATE TRIGGER t_c FOR UPDATE ON emp COMPOUND TRIGGER\n  n NUMBER;\n"
           "  BEFORE STATEMENT IS\n  BEGIN\n    n := 0;\n  END BEFORE STATEMENT;\n"
           "  AFTER EACH ROW IS\n  BEGIN\n    NULL;\n  END AFTER EACH ROW;\nEND t_c;\n/"_s
        << st("sstcreatetrigger",
              "<create_trigger_statement>" + nm("trigger_name", "t_c") +
                  "<timing>FOR</timing><events><event>UPDATE</event></events>" +
                  nm("table_name", "emp") + "<declaration_section>" +
                  st("sstplsql_vardecl", "<variable_declaration_statement>" +
                                             nm("variable_name", "n") + dt("NUMBER") +
                                             "</variable_declaration_statement>") +
                  "</declaration_section><timing_point_section timing=\"BEFORE STATEMENT\">" +
                  body(assign("n", "0", "simple_constant_t")) +
                  "</timing_point_section><timing_point_section timing=\"AFTER EACH ROW\">" +
                  body(nullStatement()) + "</timing_point_section></create_trigger_statement>");
    QTest::newRow("object type")
        << u"CREATE OR REPLACE TYPE t_pt FORCE AS OBJECT (\n  x NUMBER,\n  y NUMBER(5),\n"
           "  CONSTRUCTOR FUNCTION t_pt(x NUMBER) RETURN SELF AS RESULT,\n"
           "  MEMBER FUNCTION len RETURN NUMBER,\n  MAP MEMBER FUNCTION m RETURN NUMBER,\n"
           "  PRAGMA RESTRICT_REFERENCES(m, WNDS),\n  STATIC PROCEDURE make\n) NOT FINAL;\n/"_s
        << st("sstplsql_createtype",
              "<create_type_statement final=\"FALSE\">" + nm("type_name", "t_pt") +
                  "<object_type_definition><attribute_list><attribute_declaration>" +
                  nm("name", "x") + dt("NUMBER") +
                  "</attribute_declaration><attribute_declaration>" + nm("name", "y") +
                  dt("NUMBER(5)") +
                  "</attribute_declaration></attribute_list><method_list>"
                  "<method kind=\"constructor\">" +
                  st("sstplsql_createfunction",
                     "<function_declare_statement>" + nm("function_name", "t_pt") +
                         "<parameter_declaration_list>" + parameter("x", "NUMBER") +
                         "</parameter_declaration_list>" + dt("SELF AS RESULT", "return_datatype") +
                         "</function_declare_statement>") +
                  "</method><method kind=\"member\">" +
                  st("sstplsql_createfunction",
                     "<function_declare_statement>" + nm("function_name", "len") +
                         dt("NUMBER", "return_datatype") + "</function_declare_statement>") +
                  "</method><method kind=\"member\">" +
                  st("sstplsql_createfunction",
                     "<function_declare_statement>" + nm("function_name", "m") +
                         dt("NUMBER", "return_datatype") + "</function_declare_statement>") +
                  "</method><method kind=\"static\">" +
                  st("sstplsql_createprocedure", "<procedure_declare_statement>" +
                                                     nm("procedure_name", "make") +
                                                     "</procedure_declare_statement>") +
                  "</method></method_list></object_type_definition></create_type_statement>");
    // UNDER gives a supertype element before the attributes, and OVERRIDING MEMBER becomes plain
    // kind "member". NOT INSTANTIABLE gives instantiable="FALSE". TABLE OF gives a nested table
    // with its element_type, and VARYING ARRAY(5) gives a varray whose size_limit is "5". An
    // incomplete type keeps only its name.
    QTest::newRow("subtype, collections, incomplete type")
        << u"CREATE TYPE t_3d UNDER t_pt (z NUMBER, OVERRIDING MEMBER FUNCTION len RETURN NUMBER)"
           "\n  NOT INSTANTIABLE NOT FINAL;\n/\nCREATE TYPE t_nums AS TABLE OF NUMBER;\n/\n"
           "CREATE TYPE t_v IS VARYING ARRAY(5) OF VARCHAR2(10);\n/\nCREATE TYPE t_inc;\n/\n"_s
        << st("sstplsql_createtype",
              "<create_type_statement instantiable=\"FALSE\" final=\"FALSE\">" +
                  nm("type_name", "t_3d") + "<object_type_definition>" + nm("supertype", "t_pt") +
                  "<attribute_list><attribute_declaration>" + nm("name", "z") + dt("NUMBER") +
                  "</attribute_declaration></attribute_list><method_list><method "
                  "kind=\"member\">" +
                  st("sstplsql_createfunction",
                     "<function_declare_statement>" + nm("function_name", "len") +
                         dt("NUMBER", "return_datatype") + "</function_declare_statement>") +
                  "</method></method_list></object_type_definition></create_type_statement>") +
               st("sstplsql_createtype",
                  "<create_type_statement>" + nm("type_name", "t_nums") +
                      "<nested_table_type_definition>" + dt("NUMBER", "element_type") +
                      "</nested_table_type_definition></create_type_statement>") +
               st("sstplsql_createtype", "<create_type_statement>" + nm("type_name", "t_v") +
                                             "<varray_type_definition>" + dt("5", "size_limit") +
                                             dt("VARCHAR2(10)", "element_type") +
                                             "</varray_type_definition></create_type_statement>") +
               st("sstplsql_createtype", "<create_type_statement>" + nm("type_name", "t_inc") +
                                             "</create_type_statement>");
    // In a type body, methods with bodies become specification statements inside method elements,
    // with the same kinds as in the type header. END without a name is accepted.
    QTest::newRow("type body")
        << u"CREATE OR REPLACE TYPE BODY t_pt AS\n"
           "  CONSTRUCTOR FUNCTION t_pt(x NUMBER) RETURN SELF AS RESULT IS\n  BEGIN\n"
           "    SELF.x := x;\n    RETURN;\n  END;\n"
           "  MEMBER FUNCTION len RETURN NUMBER IS BEGIN RETURN x; END len;\n"
           "  STATIC PROCEDURE make IS BEGIN NULL; END;\nEND;\n/"_s
        << st("sstplsql_createtypebody",
              "<create_type_body_statement>" + nm("type_name", "t_pt") +
                  "<method_list><method kind=\"constructor\">" +
                  st("sstplsql_createfunction",
                     "<function_specification_statement>" + nm("function_name", "t_pt") +
                         "<parameter_declaration_list>" + parameter("x", "NUMBER") +
                         "</parameter_declaration_list>" + dt("SELF AS RESULT", "return_datatype") +
                         body(assign("x SELF.x", "x", "simple_object_name_t") +
                              st("sst_returnstmt", u"<return_statement/>"_s)) +
                         "</function_specification_statement>") +
                  "</method><method kind=\"member\">" +
                  st("sstplsql_createfunction", "<function_specification_statement>" +
                                                    nm("function_name", "len") +
                                                    dt("NUMBER", "return_datatype") +
                                                    body(returning("x", "simple_object_name_t")) +
                                                    "</function_specification_statement>") +
                  "</method><method kind=\"static\">" +
                  st("sstplsql_createprocedure",
                     "<procedure_specification_statement>" + nm("procedure_name", "make") +
                         body(nullStatement()) + "</procedure_specification_statement>") +
                  "</method></method_list></create_type_body_statement>");
    // OR REPLACE and FORCE become attributes on the view, and the column names are listed in
    // column_list. WITH READ ONLY gives an empty element. The statement ends at its ";" with no
    // slash, since only a newline follows.
    QTest::newRow("view") << u"CREATE OR REPLACE FORCE VIEW hr.v_emp (id, name) AS\n"
                             "  SELECT a, b FROM emp\n  WITH READ ONLY;\n"_s
                          << st("sstcreateview",
                                "<create_view_statement or_replace=\"TRUE\" force=\"TRUE\">" +
                                    nm("view_name", "hr.v_emp") + "<column_list>" +
                                    nm("objectName", "id") + nm("objectName", "name") +
                                    "</column_list><select_statement>a b emp</select_statement>"
                                    "<with_read_only/></create_view_statement>");
    // Each DDL statement is kept as its raw text without its terminator. The ';' inside the quoted
    // DEFAULT value does not end the first statement. The last statement ends at the slash on its
    // own line, so its line break stays inside the text. The kind comes from the leading words:
    // CREATE UNIQUE INDEX gives createindex, GLOBAL TEMPORARY TABLE gives createtable, and PUBLIC
    // SYNONYM gives createsynonym.
    QTest::newRow("DDL kept loosely")
        << u"CREATE TABLE t (a NUMBER, b VARCHAR2(5) DEFAULT ';');\n"
           "CREATE UNIQUE INDEX i ON t(a);\nALTER TABLE t ADD (c DATE);\nDROP SEQUENCE s;\n"
           "TRUNCATE TABLE t;\nCREATE OR REPLACE PUBLIC SYNONYM s FOR t;\n"
           "CREATE GLOBAL TEMPORARY TABLE g (a NUMBER)\nON COMMIT DELETE ROWS\n/\n"_s
        << st("sstcreatetable", u"<createtable_statement><text>CREATE TABLE t (a NUMBER, b "
                                "VARCHAR2(5) DEFAULT ';')</text></createtable_statement>"_s) +
               st("sstcreateindex", u"<createindex_statement><text>CREATE UNIQUE INDEX i ON "
                                    "t(a)</text></createindex_statement>"_s) +
               st("sstaltertable", u"<altertable_statement><text>ALTER TABLE t ADD (c "
                                   "DATE)</text></altertable_statement>"_s) +
               st("sstdropsequence", u"<dropsequence_statement><text>DROP SEQUENCE "
                                     "s</text></dropsequence_statement>"_s) +
               st("ssttruncatetable", u"<truncatetable_statement><text>TRUNCATE TABLE "
                                      "t</text></truncatetable_statement>"_s) +
               st("sstcreatesynonym", u"<createsynonym_statement><text>CREATE OR REPLACE "
                                      "PUBLIC SYNONYM s FOR t</text></createsynonym_statement>"_s) +
               st("sstcreatetable", u"<createtable_statement><text>CREATE GLOBAL TEMPORARY "
                                    "TABLE g (a NUMBER)\nON COMMIT DELETE "
                                    "ROWS</text></createtable_statement>"_s);
}

void TestPlsqlObjects::objects() {
    QFETCH(QString, source);
    QString errors;
    // parseScript returns the tree text and writes any errors through the pointer. Here the
    // pointer must stay empty.
    const QString tree = parsetree::parseScript(source, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // QTEST compares with the "tree" column, so a row's expected text must match byte for byte,
    // with no white space between elements.
    QTEST(tree, "tree");
}

void TestPlsqlObjects::objectErrors_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("error");

    // Column 15 is "IS" in "  PROCEDURE x IS": two spaces, PROCEDURE in columns 3 to 11, x at 13,
    // IS at 15. A routine in a package header must end with ";" after its signature.
    QTest::newRow("package header with a body")
        << u"CREATE PACKAGE p IS\n  PROCEDURE x IS BEGIN NULL; END;\nEND;"_s
        << u"line 2, column 15: expected \";\", found \"IS\""_s;
    // Column 18 is INSERT: CREATE takes columns 1 to 6, TRIGGER 8 to 14 and t column 16.
    QTest::newRow("trigger without timing")
        << u"CREATE TRIGGER t INSERT ON emp BEGIN NULL; END;"_s
        << u"line 1, column 18: expected BEFORE, AFTER, INSTEAD OF or FOR, found \"INSERT\""_s;
    // Column 18 is RECORD, just after "CREATE TYPE t AS ". Only OBJECT, TABLE or VARRAY may
    // follow.
    QTest::newRow("type of nothing")
        << u"CREATE TYPE t AS RECORD (a NUMBER);"_s
        << u"line 1, column 18: expected OBJECT, TABLE or VARRAY, found \"RECORD\""_s;
    // Column 17 is the ";" right after AS, where a query must start.
    QTest::newRow("view without query")
        << u"CREATE VIEW v AS;"_s << u"line 1, column 17: expected SELECT, found \";\""_s;
    // Column 34 is the word "wrapped" after "CREATE OR REPLACE PACKAGE BODY p ", so the error
    // points at that word and not at the lines after it.
    QTest::newRow("wrapped source")
        << u"CREATE OR REPLACE PACKAGE BODY p wrapped\na000000\n1f\nabcd\n/\n"_s
        << u"line 1, column 34: the source is wrapped (obfuscated) and cannot be read"_s;
    // Column 5 is the ";" right after "DROP".
    QTest::newRow("DROP of nothing")
        << u"DROP;"_s << u"line 1, column 5: expected the kind of object, found \";\""_s;
}

void TestPlsqlObjects::objectErrors() {
    QFETCH(QString, source);
    QString errors;
    const QString tree = parsetree::parseScript(source, &errors);
    // QTEST checks that the whole error text equals the row's one message, location included.
    QTEST(errors, "error");
    // A script with an error gives no tree at all, not part of one.
    QCOMPARE(tree, QString());
}

// The test builds no application object of any kind, unlike the lexer test, which uses
// QTEST_GUILESS_MAIN.
QTEST_APPLESS_MAIN(TestPlsqlObjects)
#include "tst_plsqlobjects.moc"
