/*
 * Tests the PL/SQL expression and datatype parser by parsing short source texts and comparing the
 * XML tree it writes against expected text. Each test passes a source and a callback to
 * SqlTreeText::run. The callback calls one parser entry point on the root node, and the test then
 * reads the returned Outcome. In that Outcome, error is empty on success, atEnd is required
 * wherever the whole text must be read, next holds the first token left unread, and xml holds the
 * written tree. Expected trees are written in a bracketed shorthand that expand turns into full
 * XML before the comparison. Each data-driven slot follows the QtTest pattern: its _data partner
 * fills a table, and the slot runs once per row.
 */
#include "PlsqlSqlParser.h"
#include "PlsqlSqlWords.h"
#include "SqlTreeText.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using SqlTreeText::expand;

namespace {

// Wraps the entry point most tests share. The callback asks the parser for an expression under the
// root node with the element name "expression", which is why every expected tree here starts with
// an expression element.
SqlTreeText::Outcome parseExpression(const QString& source) {
    return SqlTreeText::run(source, [](PlsqlSqlParser& parser, pugi::xml_node root) {
        parser.expression(root, "expression");
    });
}

} // namespace

// QtTest runs private slots in declaration order. A slot whose name ends in _data only supplies
// rows to the slot of the same name without that suffix.
class TestPlsqlExpressions : public QObject {
    Q_OBJECT

private slots:
    void wordLists();
    void expressions_data();
    void expressions();
    void keptAsWritten_data();
    void keptAsWritten();
    void slashLine();
    void errors_data();
    void errors();
    void deepInput_data();
    void deepInput();
    void datatypes_data();
    void datatypes();
};

void TestPlsqlExpressions::wordLists() {
    // The lists are searched by halves: out of order, words would go unrecognised.
    QVERIFY(PlsqlSqlWords::Reserved.isSorted());
    QVERIFY(PlsqlSqlWords::ClauseWords.isSorted());
    QVERIFY(PlsqlSqlWords::PseudoColumns.isSorted());
    // Lookups ignore letter case: the lower-case pseudo-column and the mixed-case "Where" are both
    // found.
    QVERIFY(PlsqlSqlWords::PseudoColumns.contains(u"connect_by_isleaf"));
    QVERIFY(PlsqlSqlWords::Reserved.contains(u"Where"));
    // Only whole words match: "WHEREAS" begins with a reserved word but is not one.
    QVERIFY(!PlsqlSqlWords::Reserved.contains(u"WHEREAS"));
}

// Each row pairs a source expression with the tree expected for it, written in the shorthand that
// expand resolves.
void TestPlsqlExpressions::expressions_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    // Names and literals
    QTest::newRow("column") << u"p_empno"_s << u"[N|expression|p_empno]"_s;
    // The blanks around the dot are dropped from the written name.
    QTest::newRow("dotted with blanks") << u"x . A"_s << u"[N|expression|x.A|A]"_s;
    QTest::newRow("quoted") << uR"("My Col")"_s << uR"([N|expression|"My Col"])"_s;
    QTest::newRow("pseudo-column") << u"sysdate"_s << u"[U|expression|sysdate]"_s;
    // The blanks around % vanish in the same way as those around a dot.
    QTest::newRow("cursor attribute") << u"SQL % ROWCOUNT"_s << u"[N|expression|SQL%ROWCOUNT]"_s;
    QTest::newRow("sequence") << u"SEQ_X.NEXTVAL"_s << u"[N|expression|SEQ_X.NEXTVAL|NEXTVAL]"_s;
    QTest::newRow("bind variable") << u":new.sal"_s << u"[U|expression|:new.sal|sal]"_s;
    // The outer join marker is written onto the name with no blank before it.
    QTest::newRow("outer join marker") << u"b.id (+)"_s << u"[N|expression|b.id(+)|id(+)]"_s;
    QTest::newRow("number") << u"7.25"_s << u"[K|expression|7.25]"_s;
    // A leading minus on a number is folded into the literal instead of becoming a unary node;
    // compare "minus before a name" below.
    QTest::newRow("negative number") << u"-1"_s << u"[K|expression|-1]"_s;
    QTest::newRow("string") << u"'A''B'"_s << u"[K|expression|'A''B']"_s;
    QTest::newRow("null") << u"NULL"_s << u"[K|expression|NULL]"_s;
    // A typed literal is kept whole, keyword included, as one literal.
    QTest::newRow("date literal") << u"DATE '2024-01-31'"_s
                                  << u"[K|expression|DATE '2024-01-31']"_s;
    // The qualifiers after the string, including the trailing precision, stay part of the same
    // literal.
    QTest::newRow("interval literal") << u"INTERVAL '1 2:3:4' DAY TO SECOND(3)"_s
                                      << u"[K|expression|INTERVAL '1 2:3:4' DAY TO SECOND(3)]"_s;

    // Operators: precedence and chains nesting to the left
    QTest::newRow("plus of a quotient")
        << u"sal + sal * p / 100"_s
        << uR"(<expression expr_type="arithmetic_plus_t"><binary_expr operator="+">
             [N|first_expr|sal]
             <second_expr expr_type="arithmetic_divide_t"><binary_expr operator="/">
               <first_expr expr_type="arithmetic_times_t"><binary_expr operator="*">
                 [N|first_expr|sal][N|second_expr|p]</binary_expr></first_expr>
               [K|second_expr|100]</binary_expr></second_expr>
             </binary_expr></expression>)"_s;
    // As the row above shows, * and / bind tighter than + and chain to the left, so sal * p / 100
    // becomes (sal * p) / 100 and the sum takes that as its right side. Repeated || nests the same
    // way, with the earlier pair as first_expr.
    QTest::newRow("concatenation to the left")
        << u"a || b || 'c'"_s
        << uR"(<expression expr_type="concatenate_t"><binary_expr operator="||">
             <first_expr expr_type="concatenate_t"><binary_expr operator="||">
               [N|first_expr|a][N|second_expr|b]</binary_expr></first_expr>
             [K|second_expr|'c']</binary_expr></expression>)"_s;
    // || shares a level with +, so a || b + 1 reads left to right as (a || b) + 1, not a || (b +
    // 1).
    QTest::newRow("concatenation binds as a sum")
        << u"a || b + 1"_s
        << uR"(<expression expr_type="arithmetic_plus_t"><binary_expr operator="+">
             <first_expr expr_type="concatenate_t"><binary_expr operator="||">
               [N|first_expr|a][N|second_expr|b]</binary_expr></first_expr>
             [K|second_expr|1]</binary_expr></expression>)"_s;
    // A sign before a name binds tighter than *, giving (-a) * b.
    QTest::newRow("minus before a name")
        << u"-a * b"_s << uR"(<expression expr_type="arithmetic_times_t"><binary_expr operator="*">
             <first_expr expr_type="unary_minus_t"><unary_expr>[N|first_expr|a]</unary_expr></first_expr>
             [N|second_expr|b]</binary_expr></expression>)"_s;
    // ** binds tighter than the sign, so -2 ** 2 is -(2 ** 2). Here the minus is not folded into
    // the literal 2.
    QTest::newRow("power before the sign")
        << u"-2 ** 2"_s << uR"(<expression expr_type="unary_minus_t"><unary_expr>
             <first_expr expr_type="arithmetic_power_t"><binary_expr operator="**">
               [K|first_expr|2][K|second_expr|2]</binary_expr></first_expr>
             </unary_expr></expression>)"_s;
    // After a binary minus, -1 is still read as one negative literal.
    QTest::newRow("minus a negative number")
        << u"a - -1"_s << uR"(<expression expr_type="arithmetic_minus_t"><binary_expr operator="-">
             [N|first_expr|a][K|second_expr|-1]</binary_expr></expression>)"_s;
    // Grouping parentheses stay in the tree as a parenthesis_t node instead of being dropped once
    // precedence is settled.
    QTest::newRow("parentheses kept")
        << u"(a + b) * c"_s
        << uR"(<expression expr_type="arithmetic_times_t"><binary_expr operator="*">
             <first_expr expr_type="parenthesis_t"><parenthesis_expr>
               <first_expr expr_type="arithmetic_plus_t"><binary_expr operator="+">
                 [N|first_expr|a][N|second_expr|b]</binary_expr></first_expr>
             </parenthesis_expr></first_expr>
             [N|second_expr|c]</binary_expr></expression>)"_s;
    // A parenthesised list with a comma becomes list_t rather than parenthesis_t.
    QTest::newRow("list") << u"(1, 'b')"_s
                          << uR"(<expression expr_type="list_t"><list_expr><expression_list>
                               [K|expression|1][K|expression|'b']
                               </expression_list></list_expr></expression>)"_s;

    // Conditions
    QTest::newRow("AND before OR, NOT before AND")
        << u"a = 1 or b != 2 and not c < 3"_s
        << uR"(<expression expr_type="logical_or_t"><binary_expr operator="OR">
             <first_expr expr_type="simple_comparison_t"><comparison_expr type="=">
               [N|first_expr|a][K|second_expr|1]</comparison_expr></first_expr>
             <second_expr expr_type="logical_and_t"><binary_expr operator="AND">
               <first_expr expr_type="simple_comparison_t"><comparison_expr type="!=">
                 [N|first_expr|b][K|second_expr|2]</comparison_expr></first_expr>
               <second_expr expr_type="logical_not_t"><not_expr>
                 <first_expr expr_type="simple_comparison_t"><comparison_expr type="&lt;">
                   [N|first_expr|c][K|second_expr|3]</comparison_expr></first_expr>
               </not_expr></second_expr>
             </binary_expr></second_expr>
             </binary_expr></expression>)"_s;
    // As the row above shows, OR binds loosest, then AND, then NOT, then comparisons. Its < is
    // written &lt; because the expected text is XML. Here a sum is an operand of the comparison,
    // so arithmetic binds tighter still.
    QTest::newRow("comparison of sums")
        << u"a + 1 >= b"_s
        << uR"(<expression expr_type="simple_comparison_t"><comparison_expr type=">=">
             <first_expr expr_type="arithmetic_plus_t"><binary_expr operator="+">
               [N|first_expr|a][K|second_expr|1]</binary_expr></first_expr>
             [N|second_expr|b]</comparison_expr></expression>)"_s;
    // IS NOT NULL records the negation in the not attribute, not as a logical_not_t node.
    QTest::newRow("is not null")
        << u"x IS NOT NULL"_s
        << uR"(<expression expr_type="null_t"><null_expr not="TRUE">[N|first_expr|x]</null_expr></expression>)"_s;
    // NOT IN is likewise one in_t node with not="TRUE".
    QTest::newRow("not in list")
        << u"x NOT IN (1, 2)"_s
        << uR"(<expression expr_type="in_t"><in_expr not="TRUE">[N|first_expr|x]
             <second_expr expr_type="list_t"><list_expr><expression_list>
               [K|expression|1][K|expression|2]</expression_list></list_expr></second_expr>
             </in_expr></expression>)"_s;
    // A single value in parentheses after IN still becomes a list, unlike a lone parenthesised
    // expression.
    QTest::newRow("in one value")
        << u"x IN (1)"_s << uR"(<expression expr_type="in_t"><in_expr not="FALSE">[N|first_expr|x]
             <second_expr expr_type="list_t"><list_expr><expression_list>
               [K|expression|1]</expression_list></list_expr></second_expr>
             </in_expr></expression>)"_s;
    // A query in the parentheses becomes subquery_t, holding a query expression marked as
    // parenthesised.
    QTest::newRow("in a query")
        << u"x IN (SELECT id FROM t)"_s
        << uR"(<expression expr_type="in_t"><in_expr not="FALSE">[N|first_expr|x]
             <second_expr expr_type="subquery_t"><subquery_expr>
               <query_expression is_parenthesis="TRUE"><query_specification>
                 <select_list><result_column>[N|expression|id]</result_column></select_list>
                 <from_clause><table_reference type="objectname"><named_table_reference>
                   <table_name><full_name>t</full_name></table_name>
                 </named_table_reference></table_reference></from_clause>
               </query_specification></query_expression>
             </subquery_expr></second_expr>
             </in_expr></expression>)"_s;
    // The upper bound may be a full sum, read as third_expr.
    QTest::newRow("between") << u"x NOT BETWEEN 1 AND n + 1"_s
                             << uR"(<expression expr_type="between_t"><between_expr not="TRUE">
             [N|first_expr|x][K|second_expr|1]
             <third_expr expr_type="arithmetic_plus_t"><binary_expr operator="+">
               [N|first_expr|n][K|second_expr|1]</binary_expr></third_expr>
             </between_expr></expression>)"_s;
    // The first AND after BETWEEN belongs to it as the range separator; only the next AND joins
    // two conditions.
    QTest::newRow("between inside AND")
        << u"x BETWEEN 1 AND 2 AND y = 3"_s
        << uR"(<expression expr_type="logical_and_t"><binary_expr operator="AND">
             <first_expr expr_type="between_t"><between_expr not="FALSE">
               [N|first_expr|x][K|second_expr|1][K|third_expr|2]</between_expr></first_expr>
             <second_expr expr_type="simple_comparison_t"><comparison_expr type="=">
               [N|first_expr|y][K|second_expr|3]</comparison_expr></second_expr>
             </binary_expr></expression>)"_s;
    // The raw strings pass the backslashes to the parser as written; the ESCAPE character lands in
    // escape_expr.
    QTest::newRow("like with escape")
        << uR"(name NOT LIKE 'a\_%' ESCAPE '\')"_s
        << uR"(<expression expr_type="pattern_matching_t"><like_expr not="TRUE">
             [N|first_expr|name][K|second_expr|'a\_%'][K|escape_expr|'\']
             </like_expr></expression>)"_s;
    // NOT wraps the EXISTS node, and the parenthesised query is held directly under exists_expr.
    QTest::newRow("not exists") << u"NOT EXISTS (SELECT 1 FROM dual)"_s
                                << uR"(<expression expr_type="logical_not_t"><not_expr>
             <first_expr expr_type="exists_t"><exists_expr>
               <query_expression is_parenthesis="TRUE"><query_specification>
                 <select_list><result_column>[K|expression|1]</result_column></select_list>
                 <from_clause><table_reference type="objectname"><named_table_reference>
                   <table_name><full_name>dual</full_name></table_name>
                 </named_table_reference></table_reference></from_clause>
               </query_specification></query_expression>
             </exists_expr></first_expr></not_expr></expression>)"_s;
    // PRIOR applies only to id, so the comparison sits above the unary node.
    QTest::newRow("prior")
        << u"PRIOR id = parent_id"_s
        << uR"(<expression expr_type="simple_comparison_t"><comparison_expr type="=">
             <first_expr expr_type="unary_prior_t"><unary_expr>[N|first_expr|id]</unary_expr></first_expr>
             [N|second_expr|parent_id]</comparison_expr></expression>)"_s;

    // Calls
    QTest::newRow("nested calls")
        << u"NVL(MAX(empno), 0)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
             <functionName><full_name>NVL</full_name></functionName>
             <generic_function><functionArgs>
               <expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
                 <functionName><full_name>MAX</full_name></functionName>
                 <generic_function><functionArgs>[N|expression|empno]</functionArgs></generic_function>
               </functionCall></functionCall_expr></expression>
               [K|expression|0]
             </functionArgs></generic_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // An empty argument list still writes an empty functionArgs, and the dotted name stays whole
    // as the function name.
    QTest::newRow("empty parentheses")
        << u"pkg.f()"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
             <functionName><full_name>pkg.f</full_name></functionName>
             <generic_function><functionArgs/></generic_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // A named argument is written as a binary => node inside the arguments.
    QTest::newRow("named argument")
        << u"f(p_id => 1)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
             <functionName><full_name>f</full_name></functionName>
             <generic_function><functionArgs>
               <expression expr_type="ref_arrow_t"><binary_expr operator="=>">
                 [N|first_expr|p_id][K|second_expr|1]</binary_expr></expression>
             </functionArgs></generic_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // The star argument is kept as written in its own entry.
    QTest::newRow("count star")
        << u"COUNT(*)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
             <functionName><full_name>COUNT</full_name></functionName>
             <generic_function><functionArgs>[S|expression|*]</functionArgs></generic_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // DISTINCT is taken out of the arguments and recorded as the aggregateType attribute of the
    // call.
    QTest::newRow("count distinct")
        << u"COUNT(DISTINCT x)"_s << uR"(<expression expr_type="function_t"><functionCall_expr>
             <functionCall type="unknown_t" aggregateType="DISTINCT">
             <functionName><full_name>COUNT</full_name></functionName>
             <generic_function><functionArgs>[N|expression|x]</functionArgs></generic_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // EXISTS after a dot is a method name and becomes part of the call's name, not the EXISTS
    // condition used in "not exists".
    QTest::newRow("collection method")
        << u"t.EXISTS(i)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
             <functionName><full_name>t.EXISTS</full_name></functionName>
             <generic_function><functionArgs>[N|expression|i]</functionArgs></generic_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // TRIM with options gets its own trim_t shape, where the option becomes trim_spec and FROM
    // separates trim_character from source_expr.
    QTest::newRow("trim with options")
        << u"TRIM(LEADING '0' FROM s)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="trim_t">
             <functionName><full_name>TRIM</full_name></functionName>
             <trim_function trim_spec="LEADING">[K|trim_character|'0'][N|source_expr|s]</trim_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // The name match ignores case and the name is kept as written; without an option, trim_spec is
    // absent.
    QTest::newRow("plain trim")
        << u"trim(s)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="trim_t">
             <functionName><full_name>trim</full_name></functionName>
             <trim_function>[N|source_expr|s]</trim_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // The unit word before FROM is stored as plain text in a time element.
    QTest::newRow("extract")
        << u"EXTRACT(YEAR FROM d)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="extract_t">
             <functionName><full_name>EXTRACT</full_name></functionName>
             <extract_function><time>YEAR</time>[N|expression|d]</extract_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // The target type is normalised just as in the datatypes test, so the blanks inside "( 10 )"
    // disappear.
    QTest::newRow("cast")
        << u"CAST(x AS VARCHAR2 ( 10 ))"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="cast_t">
             <functionName><full_name>CAST</full_name></functionName>
             <cast_function>[N|expression|x]<datatype><value>VARCHAR2(10)</value></datatype></cast_function>
             </functionCall></functionCall_expr></expression>)"_s;
    // OVER splits into partition, order and windowing parts; the windowing clause is kept as text.
    QTest::newRow("analytic")
        << u"ROW_NUMBER() OVER (PARTITION BY a ORDER BY b DESC NULLS LAST ROWS UNBOUNDED PRECEDING)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
             <functionName><full_name>ROW_NUMBER</full_name></functionName>
             <generic_function><functionArgs/></generic_function>
             <over_clause>
               <partition_by_clause>[N|expression|a]</partition_by_clause>
               <order_by_clause><order_by_item sort_order="DESC" nulls_order="LAST">
                 [N|sort_key|b]</order_by_item></order_by_clause>
               <windowing_clause>ROWS UNBOUNDED PRECEDING</windowing_clause>
             </over_clause>
             </functionCall></functionCall_expr></expression>)"_s;
    // KEEP records LAST as last="TRUE". An ORDER BY item with no direction gets sort_order="none",
    // and the NULLS attribute is left out.
    QTest::newRow("keep dense rank")
        << u"MAX(a) KEEP (DENSE_RANK LAST ORDER BY d)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
             <functionName><full_name>MAX</full_name></functionName>
             <generic_function><functionArgs>[N|expression|a]</functionArgs></generic_function>
             <keep_dense_rank last="TRUE"><order_by_clause><order_by_item sort_order="none">
               [N|sort_key|d]</order_by_item></order_by_clause></keep_dense_rank>
             </functionCall></functionCall_expr></expression>)"_s;
    // WITHIN GROUP holds only the ordering, while the call's own arguments stay in
    // generic_function.
    QTest::newRow("within group")
        << u"LISTAGG(n, ',') WITHIN GROUP (ORDER BY n)"_s
        << uR"(<expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
             <functionName><full_name>LISTAGG</full_name></functionName>
             <generic_function><functionArgs>[N|expression|n][K|expression|',']</functionArgs></generic_function>
             <within_group_clause><order_by_clause><order_by_item sort_order="none">
               [N|sort_key|n]</order_by_item></order_by_clause></within_group_clause>
             </functionCall></functionCall_expr></expression>)"_s;

    // CASE
    QTest::newRow("simple case")
        << u"CASE n WHEN 1 THEN 'one' ELSE 'many' END"_s
        << uR"(<expression expr_type="case_t"><case_expr>[N|input_expression|n]
             <when_then_clause>[K|search_expression|1][K|result_expression|'one']</when_then_clause>
             [K|else_expression|'many']</case_expr></expression>)"_s;
    // A CASE with no input expression is the searched form: each WHEN holds a full condition.
    QTest::newRow("searched case") << u"CASE WHEN a IS NULL THEN 0 WHEN a > 1 THEN a END"_s
                                   << uR"(<expression expr_type="case_t"><case_expr>
             <when_then_clause>
               <search_expression expr_type="null_t"><null_expr not="FALSE">[N|first_expr|a]</null_expr></search_expression>
               [K|result_expression|0]</when_then_clause>
             <when_then_clause>
               <search_expression expr_type="simple_comparison_t"><comparison_expr type=">">
                 [N|first_expr|a][K|second_expr|1]</comparison_expr></search_expression>
               [N|result_expression|a]</when_then_clause>
             </case_expr></expression>)"_s;
}

// Runs one row from expressions_data; an empty error string means the parse succeeded.
void TestPlsqlExpressions::expressions() {
    QFETCH(QString, source);
    QFETCH(QString, expected);
    const SqlTreeText::Outcome outcome = parseExpression(source);
    // Checking the error first shows the parser's message in the failure report instead of only a
    // tree mismatch.
    QCOMPARE(outcome.error, QString());
    // atEnd rules out a parse that stops early and still writes a plausible tree for a prefix.
    QVERIFY(outcome.atEnd);
    QCOMPARE(outcome.xml, expand(expected));
}

// Each row gives a source and the text expected back verbatim. For every row shown, the two are
// identical.
void TestPlsqlExpressions::keptAsWritten_data() {
    // Constructs without a shape of their own are written through as their source text, and
    // the parse goes on after them.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");

    QTest::newRow("member of") << u"x MEMBER OF t_list"_s << u"x MEMBER OF t_list"_s;
    QTest::newRow("is of type") << u"o IS OF TYPE (ONLY t_emp)"_s << u"o IS OF TYPE (ONLY t_emp)"_s;
    QTest::newRow("is a set") << u"t IS NOT A SET"_s << u"t IS NOT A SET"_s;
    QTest::newRow("cursor expression")
        << u"CURSOR(SELECT 1 FROM dual)"_s << u"CURSOR(SELECT 1 FROM dual)"_s;
    QTest::newRow("xml function") << uR"(XMLELEMENT(NAME "a", XMLATTRIBUTES(b AS "c")))"_s
                                  << uR"(XMLELEMENT(NAME "a", XMLATTRIBUTES(b AS "c")))"_s;
    QTest::newRow("keyword argument") << u"TO_NUMBER(s DEFAULT 0 ON CONVERSION ERROR)"_s
                                      << u"TO_NUMBER(s DEFAULT 0 ON CONVERSION ERROR)"_s;
    // Indexing followed by a field is not given a structured shape, so the whole chain stays text.
    QTest::newRow("field of an element") << u"t_emps(i).ename"_s << u"t_emps(i).ename"_s;
    QTest::newRow("method of a constructed value")
        << u"xmltype(p_tag).extract('//@x').getstringval()"_s
        << u"xmltype(p_tag).extract('//@x').getstringval()"_s;
    // ANY cannot stand alone, so keptAsWritten puts it after a comparison operator.
    QTest::newRow("quantified comparison right side") << u"ANY (1, 2)"_s << u"ANY (1, 2)"_s;
}

void TestPlsqlExpressions::keptAsWritten() {
    QFETCH(QString, source);
    QFETCH(QString, text);
    // The quantified comparison keeps only its right side as text.
    const bool quantified = source.startsWith(u"ANY");
    // Appending " AND b = 1" checks that parsing resumes after the raw text: the whole input must
    // come out as one AND with the text as its left side. For example, "x MEMBER OF t_list" yields
    // AND(text, b = 1).
    const SqlTreeText::Outcome outcome = parseExpression(
        quantified ? u"a = "_s + source + u" AND b = 1"_s : source + u" AND b = 1"_s);
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.atEnd);
    // For ANY, the text sits as the right side of a = b-style comparison under first_expr;
    // otherwise the text itself is first_expr.
    const QString first =
        quantified ? uR"(<first_expr expr_type="simple_comparison_t"><comparison_expr type="=">
                         [N|first_expr|a][S|second_expr|%1]</comparison_expr></first_expr>)"_s
                   : u"[S|first_expr|%1]"_s;
    // The nested arg calls first put the text into the left side, then put the left side into the
    // AND tree.
    QCOMPARE(outcome.xml,
             expand(uR"(<expression expr_type="logical_and_t"><binary_expr operator="AND">%1
                        <second_expr expr_type="simple_comparison_t"><comparison_expr type="=">
                        [N|first_expr|b][K|second_expr|1]</comparison_expr></second_expr>
                        </binary_expr></expression>)"_s.arg(first.arg(text))));
}

// The ended case needs no atEnd check, since the slash and select are meant to remain unread.
void TestPlsqlExpressions::slashLine() {
    // A "/" alone on its line ends a statement (SQL*Plus runs it); one with its operand on the
    // same line still divides.
    const SqlTreeText::Outcome ended = parseExpression(u"a - (5/1440)\n/\nselect"_s);
    QCOMPARE(ended.error, QString());
    // Parsing stops before the slash, leaving it as the next token, so a - (5/1440) is the whole
    // expression.
    QCOMPARE(ended.next, u"/"_s);
    // Here the slash opens a line but its operand 2 follows on that same line, so it divides a by
    // 2.
    const SqlTreeText::Outcome divided = parseExpression(u"a\n/ 2"_s);
    QCOMPARE(divided.error, QString());
    QVERIFY(divided.atEnd);
    QCOMPARE(divided.xml, expand(uR"(<expression expr_type="arithmetic_divide_t">
        <binary_expr operator="/">[N|first_expr|a][K|second_expr|2]</binary_expr></expression>)"_s));
}

// Errors are reported as line:column, counted from 1, followed by a message naming what was
// expected and what was found.
void TestPlsqlExpressions::errors_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("error");

    // "a +" has three characters, so the end of the text is reported one past them, at column 4.
    QTest::newRow("operand missing")
        << u"a +"_s << u"1:4 expected an expression, found the end of the text"_s;
    // A reserved word is refused as an operand; FROM starts at column 5.
    QTest::newRow("reserved word")
        << u"a = FROM"_s << u"1:5 expected an expression, found \"FROM\""_s;
    // The second line "  b" ends after column 3, so the end of the text is at 2:4.
    QTest::newRow("call left open")
        << u"f(a,\n  b"_s << u"2:4 expected \")\", found the end of the text"_s;
    // ELSE starts at column 8, after "CASE x ". A simple CASE needs at least one WHEN before ELSE.
    QTest::newRow("case without when")
        << u"CASE x ELSE 1 END"_s << u"1:8 expected WHEN, found \"ELSE\""_s;
    // OR at column 13 is found where BETWEEN needs its AND.
    QTest::newRow("between without and")
        << u"x BETWEEN 1 OR 2"_s << u"1:13 expected AND, found \"OR\""_s;
    // IN requires a parenthesis; a bare name y at column 6 is refused.
    QTest::newRow("in without parentheses")
        << u"x IN y"_s << u"1:6 expected \"(\" after IN, found \"y\""_s;
    // After a trim option and character, FROM is required; s stands at column 18.
    QTest::newRow("trim option without from")
        << u"TRIM(LEADING 'x' s)"_s << u"1:18 expected FROM, found \"s\""_s;
    // The message lists every test the parser accepts after IS, matching the IS forms in
    // keptAsWritten.
    QTest::newRow("is without a test") << u"x IS 1"_s
                                       << u"1:6 expected NULL, OF, A SET or EMPTY after IS, "
                                          u"found \"1\""_s;
    // An unclosed string is reported at its opening quote, column 6, not at the end of the text.
    QTest::newRow("string left open")
        << u"a || 'abc"_s << u"1:6 a text opened here is never closed"_s;
}

// Only the message is compared; the tree and atEnd are not checked for failing input.
void TestPlsqlExpressions::errors() {
    QFETCH(QString, source);
    QFETCH(QString, error);
    const SqlTreeText::Outcome outcome = parseExpression(source);
    QCOMPARE(outcome.error, error);
}

// Rows either stay well under the limit (150) or far over it (5000). Width counts as well as
// nesting: long left-nested chains and runs of prefix operators are refused just as deep
// parentheses are.
void TestPlsqlExpressions::deepInput_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("refused");

    QTest::newRow("parentheses 150 deep")
        << u"("_s.repeated(150) + u"1"_s + u")"_s.repeated(150) << false;
    QTest::newRow("parentheses 5000 deep")
        << u"("_s.repeated(5000) + u"1"_s + u")"_s.repeated(5000) << true;
    QTest::newRow("calls 5000 deep")
        << u"f("_s.repeated(5000) + u"1"_s + u")"_s.repeated(5000) << true;
    // 150 terms pass: a + a + ... nests to the left, one level per operator, and stays within the
    // limit.
    QTest::newRow("sum of 150 terms") << u"a"_s + u" + a"_s.repeated(149) << false;
    // 5000 terms would nest 4999 levels to the left, so a long flat sum is refused like deep
    // parentheses.
    QTest::newRow("sum of 5000 terms") << u"a"_s + u" + a"_s.repeated(4999) << true;
    QTest::newRow("5000 NOTs") << u"NOT "_s.repeated(5000) + u"a"_s << true;
    QTest::newRow("5000 signs") << u"- "_s.repeated(5000) + u"a"_s << true;
    // OR chains of comparisons hit the same limit as sums.
    QTest::newRow("conditions of 5000 ORs") << u"a = 1"_s + u" OR a = 1"_s.repeated(4999) << true;
}

void TestPlsqlExpressions::deepInput() {
    // Deep input fails with a clear error instead of overflowing the stack or making a tree
    // deeper than the converter reads.
    QFETCH(QString, source);
    QFETCH(bool, refused);
    const SqlTreeText::Outcome outcome = parseExpression(source);
    // QVERIFY2 prints the actual error when the expected limit message is missing.
    if (refused) {
        QVERIFY2(outcome.error.contains(u"nesting deeper than 200 levels"),
                 qPrintable(outcome.error));
    } else {
        QCOMPARE(outcome.error, QString());
        QVERIFY(outcome.atEnd);
    }
}

// Each row gives the source, the normalised type text expected in the value element, and the token
// left after the type, or a null QString when nothing follows.
void TestPlsqlExpressions::datatypes_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rest"); // the token after the type

    // Blanks next to parentheses and commas are dropped, so "NUMBER ( 15 , 2 )" becomes
    // "NUMBER(15,2)".
    QTest::newRow("number") << u"NUMBER ( 15 , 2 )"_s << u"NUMBER(15,2)"_s << QString();
    // The letter case of the source is kept, and * is accepted as a precision.
    QTest::newRow("star precision") << u"number(*,0)"_s << u"number(*,0)"_s << QString();
    // A blank between words inside the parentheses is kept.
    QTest::newRow("char semantics")
        << u"VARCHAR2(10 CHAR)"_s << u"VARCHAR2(10 CHAR)"_s << QString();
    // %TYPE ends the type, so := is left as the next token.
    QTest::newRow("column type") << u"emp.sal%TYPE := 0"_s << u"emp.sal%TYPE"_s << u":="_s;
    QTest::newRow("row type") << u"hr.emp%ROWTYPE;"_s << u"hr.emp%ROWTYPE"_s << u";"_s;
    QTest::newRow("time zone") << u"TIMESTAMP(6) WITH LOCAL TIME ZONE"_s
                               << u"TIMESTAMP(6) WITH LOCAL TIME ZONE"_s << QString();
    QTest::newRow("interval") << u"INTERVAL DAY(2) TO SECOND(6)"_s
                              << u"INTERVAL DAY(2) TO SECOND(6)"_s << QString();
    // The type ends after REF CURSOR; the RETURN clause is left for the caller.
    QTest::newRow("ref cursor") << u"REF CURSOR RETURN emp%ROWTYPE"_s << u"REF CURSOR"_s
                                << u"RETURN"_s;
    // Multi-word type names are read as one type.
    QTest::newRow("long raw") << u"LONG RAW"_s << u"LONG RAW"_s << QString();
    QTest::newRow("double precision")
        << u"DOUBLE PRECISION"_s << u"DOUBLE PRECISION"_s << QString();
    QTest::newRow("national varying")
        << u"NATIONAL CHARACTER VARYING(20)"_s << u"NATIONAL CHARACTER VARYING(20)"_s << QString();
    // NOT NULL is not part of a user type name; reading stops before NOT.
    QTest::newRow("package type") << u"pkg.t_list NOT NULL"_s << u"pkg.t_list"_s << u"NOT"_s;
    QTest::newRow("default follows")
        << u"PLS_INTEGER DEFAULT 1"_s << u"PLS_INTEGER"_s << u"DEFAULT"_s;
}

// Calls datatype directly instead of expression, so the tree holds only the datatype element.
void TestPlsqlExpressions::datatypes() {
    QFETCH(QString, source);
    QFETCH(QString, text);
    QFETCH(QString, rest);
    const SqlTreeText::Outcome outcome = SqlTreeText::run(
        source, [](PlsqlSqlParser& parser, pugi::xml_node root) { parser.datatype(root); });
    QCOMPARE(outcome.error, QString());
    // Comparing raw XML, without expand, pins down the exact text in the value element.
    QCOMPARE(outcome.xml, u"<datatype><value>%1</value></datatype>"_s.arg(text));
    // What follows the type is left for the caller.
    QCOMPARE(outcome.next, rest);
}

// The tests run without creating an application object, since they need only QtCore.
QTEST_APPLESS_MAIN(TestPlsqlExpressions)

#include "tst_plsqlexpressions.moc"
