// The parser's driver: the loop over a script's objects, SQL*Plus commands between them, what
// the report says of each object and each error, recovery after an error, and the tree's text.

#include "ParseTreeText.h"
#include "PlsqlParse.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The type of every top-level statement of `document`, separated by blanks.
QString statementTypes(const pugi::xml_document& document) {
    // Walks only the direct children of the sqlscript root, in document order, so statements
    // nested inside a block add nothing; with no statement the result is empty, which is how rows
    // expecting nothing are written.
    QStringList types;
    for (pugi::xml_node statement : document.child("sqlscript").children())
        types << QString::fromUtf8(statement.attribute("type").value());
    return types.join(u' ');
}

// The report's objects as "KIND schema.name@line", separated by "; ".
QString objectsOf(const PlsqlParseReport& report) {
    QStringList out;
    for (const PlsqlParsedObject& object : report.objects) {
        // A name without a schema is written bare; schema hr and name pkg_a give "hr.pkg_a", and
        // an object with neither, as plain SQL statements are reported, prints as "SQL @8" with
        // the blank kept.
        QString name = object.schema.isEmpty() ? object.name : object.schema + u'.' + object.name;
        out << QStringLiteral("%1 %2@%3").arg(object.kind, name).arg(object.line);
    }
    return out.join(u"; ");
}

} // namespace

// Each private slot runs as one test; a slot ending in _data fills the rows that QtTest feeds, one
// at a time, to the slot of the same name, where QFETCH and QTEST read the columns.
class TestPlsqlParse : public QObject {
    Q_OBJECT

private slots:
    void scripts_data();
    void scripts();
    void defineValues();
    void errors_data();
    void errors();
    void errorText();
    void deepNesting();
    void everyPrefix();
    void treeText();
    void emptyTreeText();
    void notes();
};

void TestPlsqlParse::scripts_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("objects");

    // Every line is a SQL*Plus command, the ALTER SESSION with its semicolon and the @ and START
    // file runs included, so no statement and no object may come out.
    QTest::newRow("SQL*Plus commands alone")
        << u"SET SERVEROUTPUT ON SIZE 1000000\nset define off\nPROMPT Creating the package\n"
           "REM a remark\nREMARK another\n@@other.sql\n@/abs/path.sql\nSTART x.sql\n"
           "SHOW ERRORS\nsho err\nSPOOL install.log\nSPOOL OFF\nCOLUMN a FORMAT a10\n"
           "COL b NEW_VALUE v\nWHENEVER SQLERROR EXIT SQL.SQLCODE\nUNDEFINE x\n"
           "EXEC dbms_output.put_line('x');\nEXECUTE p;\nVAR n NUMBER\nVARIABLE s VARCHAR2(10)\n"
           "CLEAR SCREEN\nTTITLE OFF\nBTITLE OFF\nBREAK ON a\nCOMPUTE SUM OF b ON a\n"
           "CONNECT u/p@db\nCONN u/p\nHOST ls\nPAUSE press\nACCEPT v PROMPT 'v: '\nPRINT n\n"
           "DESC emp\nDESCRIBE emp\nALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD';\nEXIT\nQUIT\n"_s
        << u""_s << u""_s;
    QTest::newRow("objects between commands")
        << u"SET ECHO ON\nCREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  NULL;\nEND;\n/\nSHOW ERRORS\n"
           "CREATE TABLE t (a NUMBER(5), b VARCHAR2(10) DEFAULT 'x;y');\n"
           "GRANT EXECUTE ON p TO PUBLIC;\nCOMMENT ON TABLE t IS 'the table';\n"_s
        << u"sstplsql_createprocedure sstcreatetable sstgrant sstcomment"_s
        << u"PROCEDURE p@2; SQL @8; SQL @9; SQL @10"_s;
    QTest::newRow("blocks and SQL ended by slashes")
        << u"BEGIN\n  NULL;\nEND;\n/\nDECLARE\n  n NUMBER;\nBEGIN\n  NULL;\nEND;\n/\n"
           "SELECT 1 FROM dual\n/\nDELETE FROM t;\n"_s
        << u"sst_block_with_label sst_block_with_label sstselect sstdelete"_s
        << u"BLOCK @1; BLOCK @5; SQL @11; SQL @13"_s;
    // A quoted identifier loses its quotes and keeps its case ("Hr" gives Hr), an unquoted one is
    // reported as written; EDITIONABLE, NONEDITIONABLE and FORCE do not change the kind.
    QTest::newRow("names, schemas and quotes")
        << u"create or replace editionable package \"Hr\".Pkg_A as\n  x number;\nend;\n/\n"
           "CREATE OR REPLACE PACKAGE BODY hr.pkg_a IS\nEND pkg_a;\n/\n"
           "CREATE FUNCTION \"GetLimit\" RETURN NUMBER IS BEGIN RETURN 1; END;\n/\n"
           "CREATE OR REPLACE NONEDITIONABLE TRIGGER trg BEFORE INSERT ON t\nBEGIN NULL; END;\n/\n"
           "CREATE OR REPLACE FORCE VIEW v AS SELECT 1 a FROM dual;\n"_s
        << u"sstplsql_createpackage sstplsql_createpackage sstplsql_createfunction "
           "sstcreatetrigger sstcreateview"_s
        << u"PACKAGE Hr.Pkg_A@1; PACKAGE BODY hr.pkg_a@5; FUNCTION GetLimit@8; TRIGGER trg@10; "
           "VIEW v@13"_s;
    QTest::newRow("worksheet statements without semicolons")
        << u"select *\nfrom t\norder by 1\n\n-- the next one\n\ndeclare\n  n number;\nbegin\n"
           "  null;\nend;\n\nselect a from dual\ninsert into t values (1)\n"_s
        << u"sstselect sst_block_with_label sstselect sstinsert"_s
        << u"SQL @1; BLOCK @7; SQL @13; SQL @14"_s;
    QTest::newRow("a slash line is no division")
        << u"create or replace force view v as\n  select * from t\n"
           "  where ts > systimestamp - (5/1440)\n/\nselect 1 from dual where a = b\n/\n"_s
        << u"sstcreateview sstselect"_s << u"VIEW v@1; SQL @5"_s;
    QTest::newRow("stray semicolons and a final object without its slash")
        << u";\n;\nBEGIN NULL; END;"_s << u"sst_block_with_label"_s << u"BLOCK @3"_s;
    // A line holding only a dot, spaces around it allowed, ends the block before it, both mid-text
    // and at the very end.
    QTest::newRow("a dot closing the buffer, last in the text")
        << u"BEGIN NULL; END;\n.\nBEGIN NULL; END;\n  .  "_s
        << u"sst_block_with_label sst_block_with_label"_s << u"BLOCK @1; BLOCK @3"_s;
    QTest::newRow("Java source holds semicolons up to its slash")
        << u"CREATE OR REPLACE AND COMPILE JAVA SOURCE NAMED \"Hello\" AS\n"
           "public class Hello { static int f() { return 1; } };\n/\nBEGIN NULL; END;\n/\n"_s
        << u"sstcreatejava sst_block_with_label"_s << u"SQL @1; BLOCK @4"_s;
}

void TestPlsqlParse::scripts() {
    QFETCH(QString, source);
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(source, document);
    QVERIFY2(report.clean(), qPrintable(parsetree::errorsOf(report)));
    QTEST(statementTypes(document), "types");
    QTEST(objectsOf(report), "objects");
}

// In &owner..&unit the first dot ends the variable name and is consumed, so with the quotes of
// 'HR' dropped the text becomes HR.Proc_A in both the report and the tree's full_name.
void TestPlsqlParse::defineValues() {
    pugi::xml_document document;
    const PlsqlParseReport report =
        ParsePlsql(u"DEFINE owner = 'HR'\ndefine unit=Proc_A\n"
                   "CREATE OR REPLACE PROCEDURE &owner..&unit IS BEGIN NULL; END;\n/\n"_s,
                   document);
    QVERIFY2(report.clean(), qPrintable(parsetree::errorsOf(report)));
    QCOMPARE(objectsOf(report), u"PROCEDURE HR.Proc_A@3"_s);
    QCOMPARE(QString::fromUtf8(document.child("sqlscript")
                                   .first_element_by_path("statement/create_procedure_statement/"
                                                          "procedure_specification_statement/"
                                                          "procedure_name/full_name")
                                   .text()
                                   .get()),
             u"HR.Proc_A"_s);
}

void TestPlsqlParse::errors_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("errors");  // "line:column" of each error, blank-separated
    QTest::addColumn<QString>("types");   // the statements that stay
    QTest::addColumn<QString>("objects"); // the objects reported

    QTest::newRow("bad statement, next object after the slash")
        << u"CREATE PROCEDURE p IS\nBEGIN\n  x := ;\nEND;\n/\n"
           "CREATE PROCEDURE q IS BEGIN NULL; END;\n/\n"_s
        << u"3:8"_s << u"sstplsql_createprocedure"_s << u"PROCEDURE q@6"_s;
    QTest::newRow("object left open, next CREATE at a line start")
        << u"CREATE PACKAGE a IS\n  x NUMBER\nCREATE PACKAGE b IS\n  y NUMBER;\nEND;\n"_s
        << u"3:1"_s << u"sstplsql_createpackage"_s << u"PACKAGE b@3"_s;
    // The error points at the opening quote, column 8; the string runs to the end of the text, so
    // nothing stays.
    QTest::newRow("string left open")
        << u"BEGIN\n  x := 'abc;\nEND;\n"_s << u"2:8"_s << u""_s << u""_s;
    QTest::newRow("unknown statement, skipped to the slash")
        << u"FOO BAR;\nBEGIN NULL; END;\n/\nBEGIN NULL; END;\n"_s << u"1:1"_s
        << u"sst_block_with_label"_s << u"BLOCK @4"_s;
    // Errors come in text order: 1:12 is the END where a semicolon after NULL was due, 5:48 the
    // semicolon after the first END where IF was due.
    QTest::newRow("two errors, the objects between stay")
        << u"BEGIN NULL END;\n/\nBEGIN NULL; END;\n/\nCREATE PROCEDURE p IS BEGIN IF x THEN "
           "NULL; END; END;\n/\nCREATE PROCEDURE q IS BEGIN NULL; END;\n"_s
        << u"1:12 5:48"_s << u"sst_block_with_label sstplsql_createprocedure"_s
        << u"BLOCK @3; PROCEDURE q@7"_s;
    // The slash line ends the block's text though the block is unfinished, so the error is at the
    // slash itself, 3:1.
    QTest::newRow("a slash line cuts a block short")
        << u"BEGIN\n  x := 1\n/\nBEGIN NULL; END;\n/\n"_s << u"3:1"_s << u"sst_block_with_label"_s
        << u"BLOCK @4"_s;
    // Each emoji is two UTF-16 units but one column: quote at 8, emojis at 9 and 10, quote at 11,
    // so y is at 13, not 15.
    QTest::newRow("columns count characters")
        << u"BEGIN\n  x := '\U0001F600\U0001F600' y;\nEND;\n"_s << u"2:13"_s << u""_s << u""_s;
    QTest::newRow("END alone at the start")
        << u"END;\n/\nEND IF;\n"_s << u"1:1 3:1"_s << u""_s << u""_s;
    QTest::newRow("CREATE of nothing known")
        << u"CREATE OR REPLACE;\nBEGIN NULL; END;\n"_s << u"1:18"_s << u""_s << u""_s;
}

void TestPlsqlParse::errors() {
    QFETCH(QString, source);
    QFETCH(QString, errors);
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(source, document);
    QStringList places;
    for (const PlsqlSyntaxError& error : report.errors)
        places << QStringLiteral("%1:%2").arg(error.line).arg(error.column);
    // Joining the positions into one string makes a missing, extra or misplaced error fail the
    // row; the full error text is printed on failure.
    QVERIFY2(places.join(u' ') == QString(errors), qPrintable(parsetree::errorsOf(report)));
    QTEST(statementTypes(document), "types");
    QTEST(objectsOf(report), "objects");
}

void TestPlsqlParse::errorText() {
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(
        u"CREATE PROCEDURE p IS\nBEGIN\n\tIF x THEN NULL; END LOOP;\nEND;\n"_s, document);
    QCOMPARE(report.errors.size(), 1);
    const PlsqlSyntaxError& error = report.errors.first();
    QCOMPARE(error.line, 3);
    // The leading tab counts as one column, so LOOP, where IF was due after END, is at column 22.
    QCOMPARE(error.column, 22);
    QCOMPARE(error.message, u"expected IF, found \"LOOP\""_s);
    QCOMPARE(error.context, u"\tIF x THEN NULL; END LOOP;"_s);
    // toString puts the position and message before a line break and the whole source line after
    // it.
    QCOMPARE(error.toString(),
             u"line 3, column 22: expected IF, found \"LOOP\"\n\tIF x THEN NULL; END LOOP;"_s);
}

// Nesting deeper than the parser allows is refused with an error, never a crash, and the parse
// goes on with the next object.
void TestPlsqlParse::deepNesting() {
    const QString deep = u"BEGIN "_s.repeated(5000) + u"NULL;"_s + u" END;"_s.repeated(5000);
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(deep + u"\n/\nBEGIN NULL; END;\n"_s, document);
    // 5000 nested blocks pass the 200-level limit, yet the whole nest gives one error and the
    // block after the slash stays.
    QCOMPARE(report.errors.size(), 1);
    QCOMPARE(report.errors.first().message, u"nesting deeper than 200 levels"_s);
    QCOMPARE(statementTypes(document), u"sst_block_with_label"_s);
}

// Text cut anywhere (an editor's half-typed script) parses to an end: every object is either in
// the tree or reported, the parse never hangs or fails in another way.
void TestPlsqlParse::everyPrefix() {
    const QString script =
        u"SET DEFINE OFF\nCREATE OR REPLACE PACKAGE BODY p IS\n  TYPE t IS TABLE OF NUMBER "
        "INDEX BY PLS_INTEGER;\n  CURSOR c(a NUMBER) IS SELECT x FROM t WHERE y = a;\n"
        "  FUNCTION f(a IN OUT NOCOPY NUMBER) RETURN NUMBER IS\n    v t;\n  BEGIN\n"
        "    <<l>> FOR i IN REVERSE 1..10 LOOP\n      CASE WHEN i > 2 THEN EXIT l; END CASE;\n"
        "    END LOOP;\n    FOR r IN c(1) LOOP v(1) := r.x; END LOOP;\n"
        "    EXECUTE IMMEDIATE 'x' INTO a USING IN OUT v;\n    RETURN a;\n  EXCEPTION\n"
        "    WHEN OTHERS THEN RAISE;\n  END f;\nBEGIN\n  NULL;\nEND p;\n/\n"
        "CREATE TRIGGER tr BEFORE UPDATE OF a ON t FOR EACH ROW WHEN (new.a > 0)\n"
        "BEGIN :new.b := q'[it's]'; END;\n/\nCREATE TYPE o AS OBJECT (a NUMBER, MEMBER "
        "FUNCTION g RETURN NUMBER);\n/\n"_s;
    {
        pugi::xml_document document;
        const PlsqlParseReport whole = ParsePlsql(script, document);
        // The whole script must parse clean into three objects before prefixes are tried, so a
        // prefix can only fail through the cut.
        QVERIFY2(whole.clean(), qPrintable(parsetree::errorsOf(whole)));
        QCOMPARE(whole.objects.size(), 3);
    }
    // Every length from 0, the empty text, to one short of the whole is tried; the full length was
    // checked above.
    for (qsizetype length = 0; length < script.size(); ++length) {
        pugi::xml_document document;
        const PlsqlParseReport report = ParsePlsql(QStringView(script).left(length), document);
        const qsizetype statements =
            std::distance(document.child("sqlscript").begin(), document.child("sqlscript").end());
        // A statement left in the tree without a reported object, or the reverse, fails with the
        // length printed.
        QVERIFY2(statements == report.objects.size(), qPrintable(QString::number(length)));
        for (const PlsqlSyntaxError& error : report.errors)
            QVERIFY2(error.line >= 1 && error.column >= 1, qPrintable(error.toString()));
    }
}

void TestPlsqlParse::treeText() {
    pugi::xml_document document;
    const PlsqlParseReport report =
        ParsePlsql(u"BEGIN\n  RAISE error_x;\n  x := 'ERROR & <b>';\nEND;\n"_s, document);
    QVERIFY2(report.clean(), qPrintable(parsetree::errorsOf(report)));
    const QByteArray text = PlsqlTreeText(document);
    // The first line of the text is the root's start tag, so nothing comes before it.
    QCOMPARE(text.left(text.indexOf('\n')), QByteArray("<sqlscript>"));
    QVERIFY(text.contains("<full_name>error_x</full_name>"));
    // Either way of writing the apostrophes is accepted; the ampersand and angle brackets must be
    // escaped in both.
    QVERIFY(text.contains("&apos;ERROR &amp; &lt;b&gt;&apos;") ||
            text.contains("'ERROR &amp; &lt;b&gt;'"));
    pugi::xml_document reread;
    QVERIFY(reread.load_buffer(text.constData(), size_t(text.size())));
    // Reading the text back and comparing compact forms shows the text keeps the tree's whole
    // content.
    QCOMPARE(parsetree::compactChildren(reread.child("sqlscript")),
             parsetree::compactChildren(document.child("sqlscript")));
}

void TestPlsqlParse::emptyTreeText() {
    pugi::xml_document document;
    // The old child must be gone afterwards: the parse replaces what the document held rather than
    // appending to it.
    document.append_child("old");
    const PlsqlParseReport report =
        ParsePlsql(u"-- nothing but a comment\nSET ECHO OFF\n"_s, document);
    QVERIFY(report.clean());
    QVERIFY(report.objects.isEmpty());
    const QByteArray text = PlsqlTreeText(document);
    QCOMPARE(text.trimmed(), QByteArray("<sqlscript />"));
}

void TestPlsqlParse::notes() {
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(
        u"BEGIN\n$IF DBMS_DB_VERSION.VER_LE_11 $THEN\n  old;\n$ELSE\n  NULL;\n$END\nEND;\n"_s,
        document);
    QVERIFY2(report.clean(), qPrintable(parsetree::errorsOf(report)));
    // The $IF directive yields one note, and the body keeps only the NULL of the $ELSE branch, not
    // the call to old.
    QCOMPARE(report.notes.size(), 1);
    QCOMPARE(
        parsetree::compactChildren(
            document.child("sqlscript")
                .first_element_by_path("statement/plsql_block_statement/body_statement_list")),
        u"<statement type=\"sstplsql_procbasicstmt\"><plsql_basic_statement><expression "
        "expr_type=\"simple_constant_t\">NULL</expression></plsql_basic_statement></statement>"_s);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestPlsqlParse)
#include "tst_plsqlparse.moc"
