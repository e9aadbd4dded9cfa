// Declarations, statements and blocks: Oracle source to the tree the converter walks. The trees
// are written compactly (ParseTreeText.h): expressions and SQL statements stand as their leaves'
// texts, the elements around them in full.

#include "ParseTreeText.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace parsetree;

namespace {

// Passes the tag with the kind simple_object_name_t, so rows can spell a name expression by its
// leaves alone; a dotted name such as r.f is written as the leaves the tree gives, "f r.f", in the
// rows below.
QString name(const char* tag, const QString& leaves) {
    return ex(tag, "simple_object_name_t", leaves);
}
// The literal counterpart of name(), passing simple_constant_t; numbers, quoted strings, TRUE and
// a signed number such as -20001 all come out as one constant whose text is the source token.
QString constant(const char* tag, const QString& text) {
    return ex(tag, "simple_constant_t", text);
}

} // namespace

// Three table-driven checks compare a parsed block with a compact tree string, and one check on a
// bare call reads attributes from the parsed document itself. QtTest runs each _data slot first
// and then runs its partner once for every row it added.
class TestPlsqlBlocks : public QObject {
    Q_OBJECT

private slots:
    void declarations_data();
    void declarations();
    void statements_data();
    void statements();
    // Has no data table. It reads object_type attributes on the parsed document, so it calls the
    // parser directly instead of going through parseAt.
    void bareCallIsNoColumn();
    // Each row holds a faulty program and the exact error text the parser must report for it.
    void statementErrors_data();
    void statementErrors();
};

// declarations() wraps each row in a DECLARE … BEGIN NULL; END; block. Each source must therefore
// be a run of complete declarations, each ending in a semicolon, and the expected tree lists the
// declaration_section's statements in the order they were written.
void TestPlsqlBlocks::declarations_data() {
    QTest::addColumn<QString>("source"); // between DECLARE and BEGIN
    QTest::addColumn<QString>("tree");   // the declaration_section's children

    // Both := and DEFAULT end up as a default_value child. %ROWTYPE and %TYPE stay part of the
    // datatype text ("emp%ROWTYPE", "emp.sal%TYPE"), and a declaration with no initial value has
    // no default_value element at all.
    QTest::newRow("variables")
        << u"n NUMBER(10) := 10;\nr emp%ROWTYPE;\ns emp.sal%TYPE DEFAULT 0;"_s
        << st("sstplsql_vardecl", "<variable_declaration_statement>" + nm("variable_name", "n") +
                                      dt("NUMBER(10)") + constant("default_value", "10") +
                                      "</variable_declaration_statement>") +
               st("sstplsql_vardecl", "<variable_declaration_statement>" +
                                          nm("variable_name", "r") + dt("emp%ROWTYPE") +
                                          "</variable_declaration_statement>") +
               st("sstplsql_vardecl", "<variable_declaration_statement>" +
                                          nm("variable_name", "s") + dt("emp.sal%TYPE") +
                                          constant("default_value", "0") +
                                          "</variable_declaration_statement>");
    // CONSTANT changes the element to constant_declaration_statement, with the name under
    // constant_name. NOT NULL becomes the attribute not_null="TRUE" rather than a child. An
    // exception declaration keeps the vardecl kind, with EXCEPTION as its datatype.
    QTest::newRow("constant not null, exception")
        << u"c CONSTANT VARCHAR2(5) NOT NULL := 'a';\ne_bad EXCEPTION;"_s
        << st("sstplsql_vardecl", "<constant_declaration_statement not_null=\"TRUE\">" +
                                      nm("constant_name", "c") + dt("VARCHAR2(5)") +
                                      constant("default_value", "'a'") +
                                      "</constant_declaration_statement>") +
               st("sstplsql_vardecl", "<variable_declaration_statement>" +
                                          nm("variable_name", "e_bad") + dt("EXCEPTION") +
                                          "</variable_declaration_statement>");
    // The cursor's query keeps only its leaves ("* emp id p"), with no keywords. The RETURN type
    // is tagged return_datatype so it cannot be mistaken for a parameter's type, and q's default
    // 'x' is set from := as it is for variables.
    QTest::newRow("cursor with parameters and RETURN")
        << u"CURSOR c(p NUMBER, q IN VARCHAR2 := 'x') RETURN emp%ROWTYPE IS\n"
           "  SELECT * FROM emp WHERE id = p;"_s
        << st("sst_cursordecl",
              "<cursor_declaration_statement>" + nm("cursor_name", "c") +
                  "<parameter_declaration_list><parameter_declaration>" + nm("name", "p") +
                  dt("NUMBER") + "</parameter_declaration><parameter_declaration>" +
                  nm("name", "q") + dt("VARCHAR2") + constant("default_value", "'x'") +
                  "</parameter_declaration></parameter_declaration_list>" +
                  dt("emp%ROWTYPE", "return_datatype") +
                  "<select_statement>* emp id p</select_statement>"
                  "</cursor_declaration_statement>");
    // A cursor declared without IS has no select_statement child. Its element is otherwise the
    // same as that of a full cursor declaration.
    QTest::newRow("cursor declared ahead")
        << u"CURSOR c RETURN t%ROWTYPE;"_s
        << st("sst_cursordecl", "<cursor_declaration_statement>" + nm("cursor_name", "c") +
                                    dt("t%ROWTYPE", "return_datatype") +
                                    "</cursor_declaration_statement>");
    // Both TABLE OF forms give declare_nested_table_type; only the index_by child marks the
    // associative one. VARRAY has its own kind, and its limit 10 is written as a datatype under
    // size_limit, ahead of the element type, while NOT NULL again becomes an attribute.
    QTest::newRow("collection types")
        << u"TYPE t_nt IS TABLE OF emp.ename%TYPE;\n"
           "TYPE t_aa IS TABLE OF NUMBER INDEX BY PLS_INTEGER;\n"
           "TYPE t_va IS VARRAY(10) OF VARCHAR2(20) NOT NULL;"_s
        << st("sstplsql_tabletypedef", "<declare_nested_table_type><full_name>t_nt</full_name>" +
                                           dt("emp.ename%TYPE", "element_type") +
                                           "</declare_nested_table_type>") +
               st("sstplsql_tabletypedef",
                  "<declare_nested_table_type><full_name>t_aa</full_name>" +
                      dt("NUMBER", "element_type") + dt("PLS_INTEGER", "index_by") +
                      "</declare_nested_table_type>") +
               st("sstplsql_varraytypedef",
                  "<declare_varray_type not_null=\"TRUE\"><full_name>t_va</full_name>" +
                      dt("10", "size_limit") + dt("VARCHAR2(20)", "element_type") +
                      "</declare_varray_type>");
    // The field default SYSDATE is a name, not a constant, so it goes through name(). The weak REF
    // CURSOR has an empty body where the strong one has return_datatype, and RANGE 0..9 gives a
    // range element holding lower_bound 0 and upper_bound 9.
    QTest::newRow("record, ref cursors, subtypes")
        << u"TYPE t_rec IS RECORD (a NUMBER := 0, b DATE NOT NULL DEFAULT SYSDATE);\n"
           "TYPE t_rc IS REF CURSOR RETURN emp%ROWTYPE;\nTYPE t_weak IS REF CURSOR;\n"
           "SUBTYPE s_id IS NUMBER(10) NOT NULL;\nSUBTYPE digit IS PLS_INTEGER RANGE 0..9;"_s
        << st("sstplsql_recordtypedef",
              "<declare_record_type><full_name>t_rec</full_name><field_list><field_declaration>" +
                  nm("name", "a") + dt("NUMBER") + constant("default_value", "0") +
                  "</field_declaration><field_declaration not_null=\"TRUE\">" + nm("name", "b") +
                  dt("DATE") + name("default_value", "SYSDATE") +
                  "</field_declaration></field_list></declare_record_type>") +
               st("sstplsql_refcursortypedef",
                  "<declare_ref_cursor_type><full_name>t_rc</full_name>" +
                      dt("emp%ROWTYPE", "return_datatype") + "</declare_ref_cursor_type>") +
               st("sstplsql_refcursortypedef",
                  u"<declare_ref_cursor_type><full_name>t_weak</full_name></declare_ref_cursor_type>"_s) +
               st("sstplsql_subtypedef",
                  "<declare_subtype not_null=\"TRUE\"><full_name>s_id</full_name>" +
                      dt("NUMBER(10)") + "</declare_subtype>") +
               st("sstplsql_subtypedef",
                  "<declare_subtype><full_name>digit</full_name>" + dt("PLS_INTEGER") + "<range>" +
                      constant("lower_bound", "0") + constant("upper_bound", "9") +
                      "</range></declare_subtype>");
    QTest::newRow("pragmas")
        << u"PRAGMA AUTONOMOUS_TRANSACTION;\nPRAGMA EXCEPTION_INIT(e_x, -20001);"_s
        << st("sstplsql_pragma",
              u"<pragma_statement><pragma_name>AUTONOMOUS_TRANSACTION</pragma_name></pragma_statement>"_s) +
               st("sstplsql_pragma",
                  "<pragma_statement><pragma_name>EXCEPTION_INIT</pragma_name><expression_list>" +
                      name("expression", "e_x") + constant("expression", "-20001") +
                      "</expression_list></pragma_statement>");
    // The forward declaration, ending in a semicolon, gives procedure_declare_statement with no
    // body. The full definition of fwd gives procedure_specification_statement with its body, yet
    // both share the sstplsql_createprocedure kind. The mode keeps all of "IN OUT NOCOPY" as one
    // text, and the closing "END f" label leaves no trace in the tree.
    QTest::newRow("local routines, one declared ahead")
        << u"PROCEDURE fwd(a IN OUT NOCOPY NUMBER, b OUT DATE);\n"
           "FUNCTION f(x NUMBER DEFAULT 1) RETURN BOOLEAN IS\n  y NUMBER;\nBEGIN\n  RETURN TRUE;\n"
           "END f;\nPROCEDURE fwd(a IN OUT NOCOPY NUMBER, b OUT DATE) IS BEGIN NULL; END;"_s
        << st("sstplsql_createprocedure",
              "<procedure_declare_statement>" + nm("procedure_name", "fwd") +
                  "<parameter_declaration_list><parameter_declaration>" + nm("name", "a") +
                  "<mode>IN OUT NOCOPY</mode>" + dt("NUMBER") +
                  "</parameter_declaration><parameter_declaration>" + nm("name", "b") +
                  "<mode>OUT</mode>" + dt("DATE") +
                  "</parameter_declaration></parameter_declaration_list>"
                  "</procedure_declare_statement>") +
               st("sstplsql_createfunction",
                  "<function_specification_statement>" + nm("function_name", "f") +
                      "<parameter_declaration_list><parameter_declaration>" + nm("name", "x") +
                      dt("NUMBER") + constant("default_value", "1") +
                      "</parameter_declaration></parameter_declaration_list>" +
                      dt("BOOLEAN", "return_datatype") + "<declaration_section>" +
                      st("sstplsql_vardecl", "<variable_declaration_statement>" +
                                                 nm("variable_name", "y") + dt("NUMBER") +
                                                 "</variable_declaration_statement>") +
                      "</declaration_section><body_statement_list>" +
                      st("sst_returnstmt", "<return_statement>" + constant("expression", "TRUE") +
                                               "</return_statement>") +
                      "</body_statement_list></function_specification_statement>") +
               st("sstplsql_createprocedure",
                  "<procedure_specification_statement>" + nm("procedure_name", "fwd") +
                      "<parameter_declaration_list><parameter_declaration>" + nm("name", "a") +
                      "<mode>IN OUT NOCOPY</mode>" + dt("NUMBER") +
                      "</parameter_declaration><parameter_declaration>" + nm("name", "b") +
                      "<mode>OUT</mode>" + dt("DATE") +
                      "</parameter_declaration></parameter_declaration_list><body_statement_list>" +
                      nullStatement() +
                      "</body_statement_list></procedure_specification_statement>");
}

// Wraps the row between DECLARE and a trivial body. Errors are checked before the tree, so a
// failed parse reports the parser's own messages rather than a confusing tree mismatch.
void TestPlsqlBlocks::declarations() {
    QFETCH(QString, source);
    QString errors;
    // The path names elements below the script root (bareCallIsNoColumn spells out the full path,
    // with sqlscript first). The returned text is the children of the declaration_section found
    // there.
    const QString tree =
        parsetree::parseAt(u"DECLARE\n"_s + source + u"\nBEGIN\n  NULL;\nEND;\n"_s,
                           "statement/plsql_block_statement/declaration_section", errors);
    // qPrintable puts the collected error text into the failure message.
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // QTEST compares against the row's "tree" column, and any difference fails the row with both
    // strings shown.
    QTEST(tree, "tree");
}

// statements() wraps each row in BEGIN … END;. Rows may hold several statements, and the expected
// tree lists the body's statements in source order.
void TestPlsqlBlocks::statements_data() {
    QTest::addColumn<QString>("source"); // between BEGIN and END
    QTest::addColumn<QString>("tree");   // the body_statement_list's children

    // The tree of `x := 1;` is built once and reused in the IF, CASE and handler rows. Each of
    // those rows must keep that statement written exactly as `x := 1;`.
    const QString x1 = st("sst_assignstmt", "<assignment_statement>" + name("left", "x") +
                                                constant("right", "1") + "</assignment_statement>");
    // A call with arguments, p(1, 2), becomes a plsql_basic_statement around a function_t
    // expression whose leaves are "p 1 2". A record field as the target keeps its leaves "f r.f"
    // under left.
    QTest::newRow("assignments and calls")
        << u"x := 1;\nr.f := 'a';\np(1, 2);\nNULL;"_s
        << x1 +
               st("sst_assignstmt", "<assignment_statement>" + name("left", "f r.f") +
                                        constant("right", "'a'") + "</assignment_statement>") +
               st("sstplsql_procbasicstmt", "<plsql_basic_statement>" +
                                                ex("expression", "function_t", "p 1 2") +
                                                "</plsql_basic_statement>") +
               nullStatement();
    // Every ELSIF adds an elsif_clause to one elsif_clause_list, each with its own condition and
    // statement_list. The branch for c holds two NULLs to show that a branch keeps several
    // statements in order.
    QTest::newRow("IF with ELSIF and ELSE")
        << u"IF a THEN x := 1; ELSIF b THEN NULL; ELSIF c THEN NULL; NULL; ELSE x := 1; END IF;"_s
        << st("sst_ifstmt", "<if_statement>" + name("condition", "a") + "<then_statement_list>" +
                                x1 + "</then_statement_list><elsif_clause_list><elsif_clause>" +
                                name("condition", "b") + "<statement_list>" + nullStatement() +
                                "</statement_list></elsif_clause><elsif_clause>" +
                                name("condition", "c") + "<statement_list>" + nullStatement() +
                                nullStatement() +
                                "</statement_list></elsif_clause></elsif_clause_list>"
                                "<else_statement_list>" +
                                x1 + "</else_statement_list></if_statement>");
    // A simple CASE has an input_expression (n) and a searched CASE has none. In both, the WHEN
    // values and conditions are written as search_expression inside a when_then_clause.
    QTest::newRow("CASE statements")
        << u"CASE n WHEN 1 THEN x := 1; ELSE NULL; END CASE;\nCASE WHEN a THEN NULL; END CASE;"_s
        << st("sst_casestmt", "<case_expr>" + name("input_expression", "n") + "<when_then_clause>" +
                                  constant("search_expression", "1") + "<else_statement_list>" +
                                  x1 + "</else_statement_list></when_then_clause><statement_list>" +
                                  nullStatement() + "</statement_list></case_expr>") +
               st("sst_casestmt", "<case_expr><when_then_clause>" + name("search_expression", "a") +
                                      "<else_statement_list>" + nullStatement() +
                                      "</else_statement_list></when_then_clause></case_expr>");
    // A label written before LOOP becomes the loop's label child, and the repeated label after END
    // LOOP adds nothing. EXIT with neither label nor condition gives an empty element, and WHILE
    // shares the sst_loopstmt kind but uses while_statement with a condition.
    QTest::newRow("LOOP, EXIT, CONTINUE, WHILE")
        << u"<<outer>> LOOP\n  EXIT WHEN a;\n  CONTINUE outer WHEN b;\n  EXIT outer;\n"
           "END LOOP outer;\nWHILE a LOOP EXIT; END LOOP;"_s
        << st("sst_loopstmt",
              "<loop_statement>" + nm("label", "outer") + "<loop>" +
                  st("sst_exitstmt",
                     "<exit_statement>" + name("condition", "a") + "</exit_statement>") +
                  st("sst_continuestmt", "<continue_statement>" + nm("label", "outer") +
                                             name("condition", "b") + "</continue_statement>") +
                  st("sst_exitstmt",
                     "<exit_statement>" + nm("label", "outer") + "</exit_statement>") +
                  "</loop></loop_statement>") +
               st("sst_loopstmt", "<while_statement>" + name("condition", "a") + "<loop>" +
                                      st("sst_exitstmt", u"<exit_statement/>"_s) +
                                      "</loop></while_statement>");
    // Numeric FOR loops get their own kind, sst_forloopstmt, while cursor FOR loops use
    // sst_loopstmt. REVERSE becomes an attribute, t.FIRST has the leaves "FIRST t.FIRST", and
    // f(t.LAST) is a function_t expression.
    QTest::newRow("numeric FOR loops")
        << u"FOR i IN 1..10 LOOP NULL; END LOOP;\n"
           "<<l>> FOR j IN REVERSE t.FIRST .. f(t.LAST) LOOP NULL; END LOOP l;"_s
        << st("sst_forloopstmt", "<for_loop_statement>" + nm("index_name", "i") +
                                     constant("lower_bound", "1") + constant("upper_bound", "10") +
                                     "<loop>" + nullStatement() + "</loop></for_loop_statement>") +
               st("sst_forloopstmt",
                  "<for_loop_statement reverse=\"TRUE\">" + nm("label", "l") +
                      nm("index_name", "j") + name("lower_bound", "FIRST t.FIRST") +
                      ex("upper_bound", "function_t", "f LAST t.LAST") + "<loop>" +
                      nullStatement() + "</loop></for_loop_statement>");
    // The records come from three kinds of source: an inline query, a cursor name, and a qualified
    // cursor with arguments. The qualified name stays whole as "pkg.c", and the arguments follow
    // in an expression_list before the loop body.
    QTest::newRow("cursor FOR loops")
        << u"FOR r IN (SELECT a FROM t) LOOP NULL; END LOOP;\n"
           "FOR r IN c LOOP NULL; END LOOP;\nFOR r IN pkg.c(1, x) LOOP NULL; END LOOP;"_s
        << st("sst_loopstmt", "<cursor_for_loop_statement>" + nm("record", "r") +
                                  "<select_statement>a t</select_statement><loop>" +
                                  nullStatement() + "</loop></cursor_for_loop_statement>") +
               st("sst_loopstmt", "<cursor_for_loop_statement>" + nm("record", "r") +
                                      nm("cursor_name", "c") + "<loop>" + nullStatement() +
                                      "</loop></cursor_for_loop_statement>") +
               st("sst_loopstmt", "<cursor_for_loop_statement>" + nm("record", "r") +
                                      nm("cursor_name", "pkg.c") + "<expression_list>" +
                                      constant("expression", "1") + name("expression", "x") +
                                      "</expression_list><loop>" + nullStatement() +
                                      "</loop></cursor_for_loop_statement>");
    // RETURN and RAISE without an operand give empty elements. A label standing alone, <<done>>,
    // is a statement of its own (sst_labelstmt) placed before the statement it labels.
    QTest::newRow("RETURN, RAISE, GOTO and labels")
        << u"RETURN;\nRETURN x;\nRAISE;\nRAISE pkg.e_bad;\nGOTO done;\n<<done>>\nNULL;"_s
        << st("sst_returnstmt", u"<return_statement/>"_s) +
               st("sst_returnstmt",
                  "<return_statement>" + name("expression", "x") + "</return_statement>") +
               st("sstl_raisestmt", u"<raise_statement/>"_s) +
               st("sstl_raisestmt",
                  "<raise_statement>" + nm("exception_name", "pkg.e_bad") + "</raise_statement>") +
               st("sst_gotostmt",
                  "<goto_statement>" + nm("label_name", "done") + "</goto_statement>") +
               st("sst_labelstmt", nm("label", "done")) + nullStatement();
    // OPEN … FOR a query holds a select_statement, and OPEN … FOR a string holds a dynamic_string.
    // In USING, only elements with a written mode (OUT b) get a mode child. BULK COLLECT is an
    // attribute of into_list, and LIMIT follows the into_list as its own child.
    QTest::newRow("cursors")
        << u"OPEN c;\nOPEN c(1);\nOPEN rc FOR SELECT a FROM t;\nOPEN rc FOR v_sql USING a, OUT b;\n"
           "FETCH c INTO a, r.b;\nFETCH c BULK COLLECT INTO t LIMIT 100;\nCLOSE c;"_s
        << st("sst_openstmt", "<open_statement>" + nm("cursor_name", "c") + "</open_statement>") +
               st("sst_openstmt", "<open_statement>" + nm("cursor_name", "c") +
                                      "<expression_list>" + constant("expression", "1") +
                                      "</expression_list></open_statement>") +
               st("sst_openforstmt",
                  "<open_for_statement>" + nm("variable_name", "rc") +
                      "<select_statement>a t</select_statement></open_for_statement>") +
               st("sst_openforstmt",
                  "<open_for_statement>" + nm("variable_name", "rc") + "<dynamic_string>" +
                      name("expression", "v_sql") +
                      "</dynamic_string><using_clause><using_element>" + name("expression", "a") +
                      "</using_element><using_element><mode>OUT</mode>" + name("expression", "b") +
                      "</using_element></using_clause></open_for_statement>") +
               st("sst_fetchstmt", "<fetch_statement>" + nm("cursor_name", "c") + "<into_list>" +
                                       name("expression", "a") + name("expression", "b r.b") +
                                       "</into_list></fetch_statement>") +
               st("sst_fetchstmt", "<fetch_statement>" + nm("cursor_name", "c") +
                                       "<into_list bulk_collect=\"TRUE\">" +
                                       name("expression", "t") + "</into_list>" +
                                       constant("limit", "100") + "</fetch_statement>") +
               st("sst_closestmt",
                  "<close_statement>" + nm("cursor_name", "c") + "</close_statement>");
    // Unlike FETCH, EXECUTE IMMEDIATE's INTO wraps its target in expression_list. IN and IN OUT
    // modes are kept as written, and RETURNING INTO nests its own into_list inside
    // returning_clause, after using_clause.
    QTest::newRow("EXECUTE IMMEDIATE")
        << u"EXECUTE IMMEDIATE 'select 1 from t where a = :1' INTO v USING IN p, IN OUT q;\n"
           "EXECUTE IMMEDIATE s BULK COLLECT INTO t;\n"
           "EXECUTE IMMEDIATE s USING p RETURNING INTO r;"_s
        << st("sstplsql_execimmestmt",
              "<execute_immediate_statement><dynamic_string>" +
                  constant("expression", "'select 1 from t where a = :1'") +
                  "</dynamic_string><into_list>" + name("expression_list", "v") +
                  "</into_list><using_clause><using_element><mode>IN</mode>" +
                  name("expression", "p") + "</using_element><using_element><mode>IN OUT</mode>" +
                  name("expression", "q") +
                  "</using_element></using_clause></execute_immediate_statement>") +
               st("sstplsql_execimmestmt",
                  "<execute_immediate_statement><dynamic_string>" + name("expression", "s") +
                      "</dynamic_string><into_list bulk_collect=\"TRUE\">" +
                      name("expression_list", "t") + "</into_list></execute_immediate_statement>") +
               st("sstplsql_execimmestmt",
                  "<execute_immediate_statement><dynamic_string>" + name("expression", "s") +
                      "</dynamic_string><using_clause><using_element>" + name("expression", "p") +
                      "</using_element></using_clause><returning_clause><into_list>" +
                      name("expression", "r") +
                      "</into_list></returning_clause>"
                      "</execute_immediate_statement>");
    // The three FORALL bound forms each give a different child: a bounds_clause whose bounds wrap
    // an expression, indices_of with the BETWEEN bounds 1 and 5, and values_of. The single DML
    // statement is a full statement placed directly after the bounds, and SAVE EXCEPTIONS becomes
    // an attribute.
    QTest::newRow("FORALL")
        << u"FORALL i IN 1..n SAVE EXCEPTIONS\n  DELETE FROM t WHERE id = ids(i);\n"
           "FORALL i IN INDICES OF tab BETWEEN 1 AND 5 EXECUTE IMMEDIATE s USING tab(i);\n"
           "FORALL i IN VALUES OF idx DELETE FROM t WHERE id = i;"_s
        << st("sstplsql_forallstmt",
              "<forall_statement save_exceptions=\"TRUE\">" + nm("index_name", "i") +
                  "<bounds_clause><lower_bound>" + constant("expression", "1") +
                  "</lower_bound><upper_bound>" + name("expression", "n") +
                  "</upper_bound></bounds_clause>" +
                  st("sstdelete", u"<delete_statement>t id ids i</delete_statement>"_s) +
                  "</forall_statement>") +
               st("sstplsql_forallstmt",
                  "<forall_statement>" + nm("index_name", "i") +
                      "<indices_of><full_name>tab</full_name>" + constant("lower_bound", "1") +
                      constant("upper_bound", "5") + "</indices_of>" +
                      st("sstplsql_execimmestmt",
                         "<execute_immediate_statement><dynamic_string>" + name("expression", "s") +
                             "</dynamic_string><using_clause><using_element>" +
                             ex("expression", "function_t", "tab i") +
                             "</using_element></using_clause></execute_immediate_statement>") +
                      "</forall_statement>") +
               st("sstplsql_forallstmt",
                  "<forall_statement>" + nm("index_name", "i") + nm("values_of", "idx") +
                      st("sstdelete", u"<delete_statement>t id i</delete_statement>"_s) +
                      "</forall_statement>");
    // WORK after COMMIT is kept as a text child, while ROLLBACK WORK TO SAVEPOINT s1 keeps only
    // the savepoint name. SET TRANSACTION and LOCK TABLE are held as their whole source text,
    // without the semicolon.
    QTest::newRow("PIPE ROW and transactions")
        << u"PIPE ROW(r);\nCOMMIT;\nCOMMIT WORK;\nROLLBACK;\nROLLBACK WORK TO SAVEPOINT s1;\n"
           "SAVEPOINT s1;\nSET TRANSACTION READ ONLY;\nLOCK TABLE t IN EXCLUSIVE MODE NOWAIT;"_s
        << st("sstplsql_piperowstmt",
              "<pipe_row_statement>" + name("expression", "r") + "</pipe_row_statement>") +
               st("sstcommit", u"<commit_statement/>"_s) +
               st("sstcommit", u"<commit_statement><text>WORK</text></commit_statement>"_s) +
               st("sstrollback", u"<rollback_statement/>"_s) +
               st("sstrollback",
                  "<rollback_statement>" + nm("savepoint_name", "s1") + "</rollback_statement>") +
               st("sstsavepoint",
                  "<savepoint_statement>" + nm("savepoint_name", "s1") + "</savepoint_statement>") +
               st("sstsettransaction", u"<set_transaction_statement><text>SET TRANSACTION READ "
                                       "ONLY</text></set_transaction_statement>"_s) +
               st("sstlocktable", u"<lock_table_statement><text>LOCK TABLE t IN EXCLUSIVE MODE "
                                  "NOWAIT</text></lock_table_statement>"_s);
    // Labelled and unlabelled nested blocks share the sst_block_with_label kind. In a handler,
    // names joined by OR form one exception_name_list, OTHERS appears there as an ordinary name,
    // and the END label is dropped.
    QTest::newRow("nested blocks with handlers")
        << u"<<inner>> DECLARE\n  n NUMBER;\nBEGIN\n  NULL;\nEXCEPTION\n"
           "  WHEN NO_DATA_FOUND OR pkg.e_x THEN x := 1;\n  WHEN OTHERS THEN RAISE;\nEND inner;\n"
           "BEGIN NULL; END;"_s
        << st("sst_block_with_label",
              "<plsql_block_statement>" + nm("label", "inner") + "<declaration_section>" +
                  st("sstplsql_vardecl", "<variable_declaration_statement>" +
                                             nm("variable_name", "n") + dt("NUMBER") +
                                             "</variable_declaration_statement>") +
                  "</declaration_section><body_statement_list>" + nullStatement() +
                  "</body_statement_list><exception_clause><exception_handler>"
                  "<exception_name_list>" +
                  nm("objectName", "NO_DATA_FOUND") + nm("objectName", "pkg.e_x") +
                  "</exception_name_list><statement_list>" + x1 +
                  "</statement_list></exception_handler><exception_handler><exception_name_list>" +
                  nm("objectName", "OTHERS") + "</exception_name_list><statement_list>" +
                  st("sstl_raisestmt", u"<raise_statement/>"_s) +
                  "</statement_list></exception_handler></exception_clause>"
                  "</plsql_block_statement>") +
               st("sst_block_with_label", "<plsql_block_statement><body_statement_list>" +
                                              nullStatement() +
                                              "</body_statement_list></plsql_block_statement>");
    // SQL statements keep only their leaves, so SELECT's INTO target x appears among them ("a x
    // t") and not as an into_list.
    QTest::newRow("SQL statements")
        << u"SELECT a INTO x FROM t;\nUPDATE t SET a = 1;\nINSERT INTO t VALUES (1);"_s
        << st("sstselect", u"<select_statement>a x t</select_statement>"_s) +
               st("sstupdate", u"<update_statement>t a 1</update_statement>"_s) +
               st("sstinsert", u"<insert_statement>t 1</insert_statement>"_s);
}

// Errors are checked before the tree is compared, as in declarations().
void TestPlsqlBlocks::statements() {
    QFETCH(QString, source);
    QString errors;
    const QString tree =
        parsetree::parseAt(u"BEGIN\n"_s + source + u"\nEND;\n"_s,
                           "statement/plsql_block_statement/body_statement_list", errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QTEST(tree, "tree");
}

// A procedure called without parentheses is a name the converter must not read as a column.
void TestPlsqlBlocks::bareCallIsNoColumn() {
    // The check reads object_type attributes on objectName elements, so it works on the pugixml
    // document returned by ParsePlsql rather than on tree text.
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(u"BEGIN\n  do_it;\n  x := y;\nEND;"_s, document);
    // errorsOf turns the report's errors into text for the failure message, but only when
    // report.clean() is false.
    QVERIFY2(report.clean(), qPrintable(parsetree::errorsOf(report)));
    // This path starts at the sqlscript root, unlike the paths passed to parseAt.
    const pugi::xml_node body = document.first_element_by_path(
        "sqlscript/statement/plsql_block_statement/body_statement_list");
    // The first body statement is do_it;. A bare call is parsed like a column reference expression
    // inside a plsql_basic_statement, so only its object_type tells the converter it is not a
    // column.
    const pugi::xml_node call = body.first_child().first_element_by_path(
        "plsql_basic_statement/expression/column_referenced_expr/objectName");
    // QCOMPARE on two const char* compares their contents, not their addresses.
    QCOMPARE(call.attribute("object_type").value(), "unknown");
    QCOMPARE(call.child("full_name").text().get(), "do_it");
    // The last statement is x := y;. Its target being marked "column" shows that the "unknown"
    // marking above belongs to the bare call alone and not to every name the parser meets.
    const pugi::xml_node target = body.last_child().first_element_by_path(
        "assignment_statement/left/column_referenced_expr/objectName");
    QCOMPARE(target.attribute("object_type").value(), "column");
}

void TestPlsqlBlocks::statementErrors_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("error");

    QTest::newRow("END IF missing")
        << u"BEGIN\n  IF a THEN NULL;\nEND;"_s << u"line 3, column 4: expected IF, found \";\""_s;
    // Worked count on "  LOOP NULL; END IF;": two spaces, LOOP at columns 3 to 6, NULL at 8 to 11,
    // ";" at 12, END at 14 to 16, so IF starts at column 18.
    QTest::newRow("loop closed as IF") << u"BEGIN\n  LOOP NULL; END IF;\nEND;"_s
                                       << u"line 2, column 18: expected LOOP, found \"IF\""_s;
    QTest::newRow("handler without WHEN") << u"BEGIN\n  NULL;\nEXCEPTION\n  NULL;\nEND;"_s
                                          << u"line 4, column 3: expected WHEN, found \"NULL\""_s;
    // After the input expression x at column 8, ELSE starts at column 10, where WHEN was required.
    QTest::newRow("CASE without WHEN") << u"BEGIN\n  CASE x ELSE NULL; END CASE;\nEND;"_s
                                       << u"line 2, column 10: expected WHEN, found \"ELSE\""_s;
    QTest::newRow("FETCH without INTO")
        << u"BEGIN\n  FETCH c a;\nEND;"_s << u"line 2, column 11: expected INTO, found \"a\""_s;
    // OBJECT starts at column 13 of "  TYPE t IS OBJECT;". The message lists every form a local
    // TYPE … IS may take.
    QTest::newRow("record type of nothing")
        << u"DECLARE\n  TYPE t IS OBJECT;\nBEGIN NULL; END;"_s
        << u"line 2, column 13: expected RECORD, TABLE, VARRAY or REF CURSOR, found \"OBJECT\""_s;
    QTest::newRow("block without END")
        << u"BEGIN\n  NULL;\n"_s << u"line 3, column 1: expected END, found the end of the text"_s;
}

// The source is parsed as it stands, with no wrapping, and the returned tree is discarded. The
// whole error text must equal the row's message exactly, so any extra message would fail the row.
void TestPlsqlBlocks::statementErrors() {
    QFETCH(QString, source);
    QString errors;
    parsetree::parseAt(source, "statement", errors);
    QTEST(errors, "error");
}

// Runs the slots without creating an application object, since the parser and pugixml need no
// event loop.
QTEST_APPLESS_MAIN(TestPlsqlBlocks)
#include "tst_plsqlblocks.moc"
