// Nothing the parser writes vanishes in the conversion: every statement kind (the "type" of a
// statement element) and every expression kind (an "expr_type") our parser produces, each from a
// small Oracle routine, comes out translated (a PostgreSQL text of its own appears) or marked
// with a marker line. The kinds are listed here as the parser's code writes them; a row whose
// source does not produce its kind fails, so the list cannot drift from what it claims to cover.

#include "ConverterTestServer.h"
#include "ConverterTestSupport.h"
#include "OraToPGHelpers.h"

#include <QTest>

namespace {

// A stand-alone procedure with `declarations` and `body`.
QString procedure(const QString& body, const QString& declarations = QString()) {
    // The procedure is always named kep_k, so a row's expected text can name it. Declarations go
    // between IS and BEGIN, and the body between BEGIN and END, each on lines of its own.
    return QStringLiteral("CREATE OR REPLACE PROCEDURE kep_k IS\n") + declarations + "\nBEGIN\n" +
           body + "\nEND;\n";
}

// Whether some element of `document` has the attribute `attribute` equal to `value`.
bool holdsKind(const pugi::xml_document& document, const char* attribute, const QString& value) {
    // The value is converted to UTF-8 once, outside the predicate, so each node is compared with
    // QByteArray == const char*, an exact and case-sensitive byte comparison.
    const QByteArray utf8 = value.toUtf8();
    // find_node searches the whole document depth-first and stops at the first node the predicate
    // accepts. A null node converts to false, so the result is true only when some element
    // matches.
    return bool(document.find_node(
        [&](const pugi::xml_node& node) { return utf8 == node.attribute(attribute).value(); }));
}

} // namespace

// Table-driven: each pair of slots is a _data table plus a test that calls checkRow with the
// attribute that table's kinds live under.
class TestOraToPGStatementKinds : public QObject {
    Q_OBJECT

private slots:
    void statementKinds_data();
    void statementKinds();
    void expressionKinds_data();
    void expressionKinds();

private:
    // The row's source converted: its kind is in the tree under `attribute`, and `expected`
    // appears in the PostgreSQL output.
    void checkRow(const char* attribute);
};

// The three checks run in a fixed order: conversion, then kind, then text. A row whose source
// stops producing its kind therefore fails, even when the expected text still appears.
void TestOraToPGStatementKinds::checkRow(const char* attribute) {
    QFETCH(QString, kind);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    pugi::xml_document tree;
    // ConvertOracleSource fills `tree` with the parsed source and returns the PostgreSQL lines. An
    // empty list is taken to mean the conversion failed.
    const QStringList pg = ConvertOracleSource(source, &tree);
    QVERIFY2(!pg.isEmpty(), "the source did not convert");
    // This check keeps each row honest: the source must really produce the kind the row is named
    // after.
    QVERIFY2(holdsKind(tree, attribute, kind), "the source does not produce the kind");
    // The lines are joined so that a single contains() covers the whole output.
    const QString text = pg.join(QLatin1Char('\n'));
    // Only letter case is ignored; spacing must match exactly, so "EXIT a  WHEN" needs its two
    // spaces. On failure the whole output is the message, which shows what was produced instead.
    QVERIFY2(text.contains(expected, Qt::CaseInsensitive), qPrintable(text));
}

void TestOraToPGStatementKinds::statementKinds_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("source");
    // What shows the statement translated, or its marker line.
    QTest::addColumn<QString>("expected");
    // The kind is both the row's name and its first column, so a failing row reports the kind it
    // covers.
    const auto row = [](const char* kind, const QString& source, const QString& expected) {
        QTest::newRow(kind) << QString::fromLatin1(kind) << source << expected;
    };
    // A procedure comes out as a FUNCTION of the same name.
    row("sstplsql_createprocedure", procedure("NULL;"), "CREATE OR REPLACE FUNCTION kep_k");
    // A function's RETURN value becomes an assignment to KEP_Result; the two spaces after := are
    // part of the output.
    row("sstplsql_createfunction",
        "CREATE OR REPLACE FUNCTION kep_f RETURN NUMBER IS BEGIN RETURN 1; END;",
        "KEP_Result :=  1;");
    // A package body holding a procedure q is expected to yield a function named q.
    row("sstplsql_createpackage",
        "CREATE OR REPLACE PACKAGE BODY kep_p IS PROCEDURE q IS BEGIN NULL; END; END;",
        "CREATE OR REPLACE FUNCTION q");
    row("sstplsql_vardecl", procedure("NULL;", "n NUMBER := 4;"), "n numeric := 4;");
    row("sst_cursordecl", procedure("NULL;", "CURSOR c IS SELECT 1 x FROM dual;"), "c CURSOR FOR");
    // A nested table and a VARRAY both become a PostgreSQL array of the element type.
    row("sstplsql_tabletypedef", procedure("NULL;", "TYPE t IS TABLE OF NUMBER; a t;"),
        "a numeric[]");
    row("sstplsql_varraytypedef", procedure("NULL;", "TYPE t IS VARRAY(3) OF NUMBER; a t;"),
        "a numeric[]");
    row("sstplsql_recordtypedef", procedure("NULL;", "TYPE r IS RECORD (a NUMBER);"), "a numeric");
    // Marker lines take the form "--<...>", here holding the kind's own name, for constructs
    // written out without a translation.
    row("sstplsql_refcursortypedef", procedure("NULL;", "TYPE rc IS REF CURSOR;"),
        "--<sstplsql_refcursortypedef>");
    row("sstplsql_subtypedef", procedure("x := 1;", "SUBTYPE s IS NUMBER; x s;"), "x numeric;");
    row("sstplsql_pragma", procedure("NULL;", "e EXCEPTION; PRAGMA EXCEPTION_INIT(e, -1);"),
        "--<sstplsql_pragma>");
    row("sst_assignstmt", procedure("n := 5;", "n NUMBER;"), "n := 5;");
    row("sstplsql_procbasicstmt", procedure("kep_q(1);"), "kep_q(1)");
    row("sst_ifstmt", procedure("IF 1 = 1 THEN NULL; END IF;"), "END IF;");
    row("sst_casestmt", procedure("CASE WHEN 1 = 1 THEN NULL; END CASE;"), "END CASE;");
    row("sst_loopstmt", procedure("LOOP EXIT; END LOOP;"), "END LOOP;");
    // A REVERSE loop comes out with its bounds swapped: 1..3 is expected as 3..1.
    row("sst_forloopstmt", procedure("FOR i IN REVERSE 1..3 LOOP NULL; END LOOP;"),
        "FOR i IN REVERSE 3..1 LOOP");
    row("sst_exitstmt", procedure("<<a>> LOOP EXIT a WHEN 1 = 1; END LOOP;"), "EXIT a  WHEN");
    row("sst_continuestmt", procedure("LOOP CONTINUE WHEN 1 = 1; EXIT; END LOOP;"),
        "CONTINUE  WHEN");
    row("sst_returnstmt", procedure("RETURN;"), "RETURN;");
    row("sstl_raisestmt", procedure("RAISE NO_DATA_FOUND;"), "RAISE no_data_found;");
    row("sst_block_with_label", procedure("<<b>> BEGIN NULL; END;"), "<<b>>");
    // The same source serves the GOTO row and the label row; each row checks its own kind and its
    // own marker line.
    row("sst_gotostmt", procedure("GOTO done; <<done>> NULL;"), "--<GOTO done>");
    row("sst_labelstmt", procedure("GOTO done; <<done>> NULL;"), "--<label done>");
    row("sst_openstmt", procedure("OPEN c;", "CURSOR c IS SELECT 1 x FROM dual;"), "OPEN c;");
    row("sst_openforstmt", procedure("OPEN rc FOR 'select 1 from dual';", "rc SYS_REFCURSOR;"),
        "OPEN rc FOR EXECUTE");
    row("sst_fetchstmt",
        procedure("FETCH c INTO n;", "CURSOR c IS SELECT 1 x FROM dual; n NUMBER;"),
        "FETCH c INTO n;");
    row("sst_closestmt", procedure("CLOSE c;", "CURSOR c IS SELECT 1 x FROM dual;"), "CLOSE c;");
    row("sstplsql_execimmestmt", procedure("EXECUTE IMMEDIATE 'select 1';"), "EXECUTE 'select 1';");
    // FORALL over INDICES OF t becomes a FOR loop from 1 to cardinality(t).
    row("sstplsql_forallstmt",
        procedure("FORALL i IN INDICES OF t DELETE FROM kep_x WHERE id = t(i);",
                  "TYPE tt IS TABLE OF NUMBER; t tt;"),
        "FOR i IN 1..cardinality(t) LOOP");
    row("sstplsql_piperowstmt", procedure("PIPE ROW (1);"), "--<PIPE ROW>");
    row("sstcommit", procedure("COMMIT;"), "--<COMMIT>");
    row("sstrollback", procedure("ROLLBACK TO s;"), "--<ROLLBACK TO s>");
    row("sstsavepoint", procedure("SAVEPOINT s;"), "--<SAVEPOINT s>");
    row("sstsettransaction", procedure("SET TRANSACTION READ ONLY;"), "--<SET TRANSACTION>");
    row("sstlocktable", procedure("LOCK TABLE kep_x IN EXCLUSIVE MODE;"), "--<LOCK TABLE>");
    // SELECT ... INTO is expected with INTO STRICT.
    row("sstselect", procedure("SELECT 1 INTO n FROM dual;", "n NUMBER;"), "INTO STRICT n");
    row("sstinsert", procedure("INSERT INTO kep_x (id) VALUES (1);"), "INSERT INTO kep_x");
    row("sstupdate", procedure("UPDATE kep_x SET id = 2;"), "UPDATE kep_x");
    row("sstdelete", procedure("DELETE FROM kep_x;"), "DELETE FROM kep_x");
    // The MERGE is expected as a loop over its source alias s, "FOR s IN".
    row("sstmerge",
        procedure("MERGE INTO kep_x d USING kep_y s ON (d.id = s.id) "
                  "WHEN MATCHED THEN UPDATE SET d.n = s.n;"),
        "FOR s IN");
    // Not wrapped in a procedure: these kinds occur at the top level of a script.
    row("sstinsertmulti", "INSERT ALL INTO kep_x (id) VALUES (1) SELECT 1 FROM dual;",
        "--<sstinsertmulti>");
    row("sstcreateview", "CREATE OR REPLACE VIEW kep_v AS SELECT 1 x FROM dual;",
        "CREATE OR REPLACE VIEW kep_v");
    row("sstcreatetrigger",
        "CREATE OR REPLACE TRIGGER kep_t BEFORE INSERT ON kep_x FOR EACH ROW BEGIN NULL; END;",
        "--<sstcreatetrigger>");
    row("sstplsql_createtype", "CREATE OR REPLACE TYPE kep_ty AS OBJECT (a NUMBER);",
        "CREATE TYPE kep_ty");
    // A member function f of type kep_ty is expected under the name kep_ty_f.
    row("sstplsql_createtypebody",
        "CREATE OR REPLACE TYPE BODY kep_ty AS MEMBER FUNCTION f RETURN NUMBER IS BEGIN "
        "RETURN a; END; END;",
        "kep_ty_f");
    // Other DDL is one kind per verb and object ("sst" + verb + kind): marked alike.
    row("sstcreatetable", "CREATE TABLE kep_z (id NUMBER);", "--<sstcreatetable>");
}

void TestOraToPGStatementKinds::statementKinds() {
    // Statement kinds are read from the "type" attribute of statement elements.
    checkRow("type");
}

void TestOraToPGStatementKinds::expressionKinds_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    // Each expression is assigned to n, or tested, in a procedure.
    const auto row = [](const char* kind, const QString& value, const QString& expected) {
        QTest::newRow(kind) << QString::fromLatin1(kind)
                            << procedure("n := " + value + ";", "n NUMBER; s VARCHAR2(9);")
                            << expected;
    };
    // SYSDATE is expected as LOCALTIMESTAMP(0).
    row("simple_object_name_t", "SYSDATE", "n := LOCALTIMESTAMP(0);");
    row("simple_constant_t", "7", "n := 7;");
    row("simple_comparison_t", "CASE WHEN n <> 1 THEN 1 END", "n <> 1");
    row("logical_and_t", "CASE WHEN n = 1 AND s = 'a' THEN 1 END", "AND");
    row("logical_or_t", "CASE WHEN n = 1 OR s = 'a' THEN 1 END", "OR");
    row("logical_not_t", "CASE WHEN NOT n = 1 THEN 1 END", " NOT ");
    // In a concatenation the variable s is wrapped as coalesce(s,'').
    row("concatenate_t", "LENGTH(s || 'x')", "coalesce(s,'') || 'x'");
    row("arithmetic_plus_t", "n + 1", "n + 1");
    row("arithmetic_minus_t", "n - 1", "n - 1");
    row("arithmetic_times_t", "n * 2", "n * 2");
    row("arithmetic_divide_t", "n / 2", "n / 2");
    // The ** operator becomes a call to power.
    row("arithmetic_power_t", "n ** 2", "power(n, 2)");
    row("unary_minus_t", "-n", "-n");
    row("unary_plus_t", "+n", "+n");
    // The parenthesised name comes out with two spaces after the opening parenthesis.
    row("parenthesis_t", "(n)", "(  n)");
    row("function_t", "NVL(n, 0)", "COALESCE(n, 0)");
    row("case_t", "CASE n WHEN 1 THEN 2 ELSE 3 END", "ELSE 3");
    row("in_t", "CASE WHEN n IN (1, 2) THEN 1 END", "IN (1, 2)");
    // The same source as the IN row; this row checks the list_t kind of the value list.
    row("list_t", "CASE WHEN n IN (1, 2) THEN 1 END", "(1, 2)");
    row("null_t", "CASE WHEN n IS NOT NULL THEN 1 END", "IS NOT NULL");
    row("between_t", "CASE WHEN n BETWEEN 1 AND 2 THEN 1 END", "BETWEEN 1 AND 2");
    row("pattern_matching_t", "CASE WHEN s NOT LIKE 'a%' THEN 1 END", "NOT LIKE 'a%'");
    row("exists_t", "CASE WHEN EXISTS (SELECT 1 FROM dual) THEN 1 END", " EXISTS ");
    row("subquery_t", "(SELECT 1 FROM dual)", "SELECT 1");
    // Named notation (p => 1) passes through unchanged.
    row("ref_arrow_t", "kep_f(p => 1)", "p => 1");
    row("simple_source_token_t", "(SELECT COUNT(*) FROM dual)", "COUNT(*)");
    // assignment_t is produced by the SET clause of an UPDATE rather than by an assignment to n,
    // so this row is built without the lambda.
    QTest::newRow("assignment_t") << QStringLiteral("assignment_t")
                                  << procedure("UPDATE kep_x SET id = 2;")
                                  << QStringLiteral("id = 2");
    // A CONNECT BY PRIOR query is expected to refer to kep_hierarchy.kep_prior_1.
    QTest::newRow("unary_prior_t")
        << QStringLiteral("unary_prior_t")
        << procedure("FOR r IN (SELECT id FROM kep_x START WITH id = 1 CONNECT BY PRIOR id = pid) "
                     "LOOP NULL; END LOOP;")
        << QStringLiteral("kep_hierarchy.kep_prior_1");
    // SQL% and cursor attributes are names too: they read values of their own.
    QTest::newRow("simple_object_name_t SQL%ROWCOUNT")
        << QStringLiteral("simple_object_name_t")
        << procedure("UPDATE kep_x SET id = 2; n := SQL%ROWCOUNT;", "n NUMBER;")
        << QStringLiteral("n := kep_sql_rowcount;");
}

void TestOraToPGStatementKinds::expressionKinds() {
    // Expression kinds are read from the "expr_type" attribute.
    checkRow("expr_type");
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGStatementKinds)
#include "tst_oratopgstatementkinds.moc"
