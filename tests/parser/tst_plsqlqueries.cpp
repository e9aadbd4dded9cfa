/*
 * Checks the SQL statement parser on single statements. statementTypes asks a parser what kind of
 * statement starts the text and whether it is SQL at all, then parses the SQL rows in full;
 * statements compares the XML each parse writes with an expected tree written in a short form that
 * SqlTreeText::expand widens before the comparison; errors compares the error text. Every full
 * parse goes through parseStatement, which hands SqlTreeText::run a callback that calls
 * sqlStatement on the root it is given.
 */
#include "PlsqlSqlParser.h"
#include "SqlTreeText.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using SqlTreeText::expand;

namespace {

SqlTreeText::Outcome parseStatement(const QString& source, QString* type = nullptr) {
    // When type is given, sqlStatementType is read before sqlStatement, while the parser still
    // stands at the statement's first token; the outcome carries the error text, atEnd and the
    // XML.
    return SqlTreeText::run(source, [type](PlsqlSqlParser& parser, pugi::xml_node root) {
        if (type)
            *type = parser.sqlStatementType();
        parser.sqlStatement(root);
    });
}

// FROM t, the way every test writes its table.
QString table(const QString& name, const QString& tag = u"table_reference"_s) {
    // Named table references in expected trees share this shape; tag renames the element, e.g.
    // table(u"t"_s, u"first_table_reference"_s) gives a first_table_reference of type objectname
    // whose full_name is t.
    return uR"(<%1 type="objectname"><named_table_reference><table_name><full_name>%2</full_name>
               </table_name></named_table_reference></%1>)"_s.arg(tag, name);
}

// SELECT `column` FROM `name` as the query_specification.
QString simpleQuery(const QString& column, const QString& name) {
    // Used wherever a branch, a sub-query or a main query is a one-column select from one table,
    // so those trees are written once.
    return uR"(<query_specification><select_list><result_column>[N|expression|%1]</result_column>
               </select_list><from_clause>%2</from_clause></query_specification>)"_s.arg(
        column, table(name));
}

} // namespace

class TestPlsqlQueries : public QObject {
    Q_OBJECT

private slots:
    void statementTypes_data();
    void statementTypes();
    void statements_data();
    void statements();
    void errors_data();
    void errors();
};

void TestPlsqlQueries::statementTypes_data() {
    QTest::addColumn<QString>("source");
    // type is the statement type expected at the start of source; a null string marks text that is
    // not a SQL statement.
    QTest::addColumn<QString>("type");

    QTest::newRow("select") << u"select 1 from dual"_s << u"sstselect"_s;
    QTest::newRow("with") << u"WITH q AS (SELECT 1 FROM dual) SELECT * FROM q"_s << u"sstselect"_s;
    // Doubled parentheses around a query still make it a select.
    QTest::newRow("parenthesised query") << u"((SELECT 1 FROM dual))"_s << u"sstselect"_s;
    QTest::newRow("insert") << u"INSERT INTO t VALUES (1)"_s << u"sstinsert"_s;
    // INSERT ALL has a type of its own, apart from a plain INSERT.
    QTest::newRow("multi-table insert")
        << u"INSERT ALL INTO t VALUES (1) SELECT 1 FROM dual"_s << u"sstinsertmulti"_s;
    QTest::newRow("update") << u"UPDATE t SET a = 1"_s << u"sstupdate"_s;
    // DELETE without FROM is still recognised.
    QTest::newRow("delete") << u"DELETE t"_s << u"sstdelete"_s;
    QTest::newRow("merge") << u"MERGE INTO t USING s ON (t.a = s.a) WHEN MATCHED THEN UPDATE "
                              u"SET b = 1"_s
                           << u"sstmerge"_s;
    // Not SQL: a PL/SQL call of a routine named like a keyword, an expression in parentheses.
    QTest::newRow("call named merge") << u"merge(1)"_s << QString();
    QTest::newRow("parenthesised expression") << u"(a + 1)"_s << QString();
}

void TestPlsqlQueries::statementTypes() {
    QFETCH(QString, source);
    QFETCH(QString, type);
    PlsqlParserContext context(source);
    PlsqlSqlParser parser(context);
    // A parser on its own context answers before anything is parsed, and atSqlStatement must be
    // true exactly when a type is expected.
    QCOMPARE(parser.sqlStatementType(), type);
    QCOMPARE(parser.atSqlStatement(), !type.isEmpty());
    // Rows that are not SQL stop here; the others must then parse with no error and use all of
    // their text.
    if (type.isEmpty())
        return;
    QString taken;
    const SqlTreeText::Outcome outcome = parseStatement(source, &taken);
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.atEnd);
}

void TestPlsqlQueries::statements_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    // A star after a qualifier, an alias with AS and one without, and BULK COLLECT INTO a variable
    // and a bind variable: with_as tells the alias forms apart and bulk_collect marks the
    // into_list.
    QTest::newRow("bulk collect, aliases, star")
        << u"SELECT e.*, ename AS n, sal s BULK COLLECT INTO v_rows, :b FROM emp"_s
        << uR"(<select_statement><query_expression is_parenthesis="FALSE"><query_specification>
             <select_list>
               <result_column>[S|expression|e.*]</result_column>
               <result_column>[N|expression|ename]<alias_clause with_as="TRUE"><object_name>
                 <full_name>n</full_name></object_name></alias_clause></result_column>
               <result_column>[N|expression|sal]<alias_clause with_as="FALSE"><object_name>
                 <full_name>s</full_name></object_name></alias_clause></result_column>
             </select_list>
             <into_list bulk_collect="TRUE">[U|expression|v_rows][U|expression|:b]</into_list>
             <from_clause>%1</from_clause>
             </query_specification></query_expression></select_statement>)"_s.arg(table(u"emp"_s));
    // mod after a column is read as an alias in both columns, not as an operator between them.
    QTest::newRow("an alias named mod")
        << u"SELECT a mod, b mod FROM emp"_s
        << uR"(<select_statement><query_expression is_parenthesis="FALSE"><query_specification>
             <select_list>
               <result_column>[N|expression|a]<alias_clause with_as="FALSE"><object_name>
                 <full_name>mod</full_name></object_name></alias_clause></result_column>
               <result_column>[N|expression|b]<alias_clause with_as="FALSE"><object_name>
                 <full_name>mod</full_name></object_name></alias_clause></result_column>
             </select_list>
             <from_clause>%1</from_clause>
             </query_specification></query_expression></select_statement>)"_s.arg(table(u"emp"_s));
    // Each join becomes the first_table_reference of the next: t JOIN u, typed INNER with its ON
    // condition, sits innermost, CROSS JOIN v wraps it, and NATURAL LEFT JOIN w, typed NATURAL
    // LEFT OUTER, is outermost.
    QTest::newRow("joins chain to the left")
        << u"SELECT a FROM t JOIN u ON t.id = u.id CROSS JOIN v NATURAL LEFT JOIN w"_s
        << uR"(<select_statement><query_expression is_parenthesis="FALSE"><query_specification>
             <select_list><result_column>[N|expression|a]</result_column></select_list>
             <from_clause><table_reference type="join"><joined_table type="NATURAL LEFT OUTER">
               <first_table_reference type="join"><joined_table type="CROSS">
                 <first_table_reference type="join"><joined_table type="INNER">
                   %1%2
                   <join_condition><condition expr_type="simple_comparison_t"><comparison_expr type="=">
                     [N|first_expr|t.id|id][N|second_expr|u.id|id]</comparison_expr></condition></join_condition>
                 </joined_table></first_table_reference>
                 %3
               </joined_table></first_table_reference>
               %4
             </joined_table></table_reference></from_clause>
             </query_specification></query_expression></select_statement>)"_s.arg(
               table(u"t"_s, u"first_table_reference"_s),
               table(u"u"_s, u"second_table_reference"_s),
               table(u"v"_s, u"second_table_reference"_s),
               table(u"w"_s, u"second_table_reference"_s));
    // The database link stays in the table name as t@remote, FULL JOIN is typed FULLOUTER, USING
    // lists its columns, and after the comma TABLE(f(1)) becomes a table_collection holding the
    // call.
    QTest::newRow("join using, table collection, dblink")
        << u"SELECT a FROM t@remote x FULL JOIN u USING (id), TABLE(f(1)) c"_s
        << uR"(<select_statement><query_expression is_parenthesis="FALSE"><query_specification>
             <select_list><result_column>[N|expression|a]</result_column></select_list>
             <from_clause>
             <table_reference type="join"><joined_table type="FULLOUTER">
               <first_table_reference type="objectname"><named_table_reference>
                 <table_name><full_name>t@remote</full_name></table_name>
                 <alias_clause with_as="FALSE"><object_name><full_name>x</full_name></object_name></alias_clause>
               </named_table_reference></first_table_reference>
               %1
               <using_clause><objectName><full_name>id</full_name></objectName></using_clause>
             </joined_table></table_reference>
             <table_reference type="table_collection"><table_collection_expression>
               <expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
                 <functionName><full_name>f</full_name></functionName>
                 <generic_function><functionArgs>[K|expression|1]</functionArgs></generic_function>
               </functionCall></functionCall_expr></expression>
             </table_collection_expression>
             <alias_clause with_as="FALSE"><object_name><full_name>c</full_name></object_name></alias_clause>
             </table_reference>
             </from_clause>
             </query_specification></query_expression></select_statement>)"_s.arg(
               table(u"u"_s, u"second_table_reference"_s));
    // XMLTABLE is kept as its source text, line break included, while pkg.rows_of(3) without TABLE
    // is still taken as a table collection; the two aliases differ only in AS.
    QTest::newRow("XMLTABLE and a table function without TABLE")
        << u"SELECT x.a FROM xmltable(xmlnamespaces(default 'u:m', 'u:r' AS \"r\"), '/w/s'\n"
           u"  passing l_xml columns a varchar2(9) path '@r:id') x, pkg.rows_of(3) AS r"_s
        << uR"(<select_statement><query_expression is_parenthesis="FALSE"><query_specification>
             <select_list><result_column>[N|expression|x.a|a]</result_column></select_list>
             <from_clause>
             <table_reference type="table_collection"><table_collection_expression>
               [S|expression|xmltable(xmlnamespaces(default 'u:m', 'u:r' AS "r"), '/w/s'
  passing l_xml columns a varchar2(9) path '@r:id')]
             </table_collection_expression>
             <alias_clause with_as="FALSE"><object_name><full_name>x</full_name></object_name></alias_clause>
             </table_reference>
             <table_reference type="table_collection"><table_collection_expression>
               <expression expr_type="function_t"><functionCall_expr><functionCall type="unknown_t">
                 <functionName><full_name>pkg.rows_of</full_name></functionName>
                 <generic_function><functionArgs>[K|expression|3]</functionArgs></generic_function>
               </functionCall></functionCall_expr></expression>
             </table_collection_expression>
             <alias_clause with_as="TRUE"><object_name><full_name>r</full_name></object_name></alias_clause>
             </table_reference>
             </from_clause>
             </query_specification></query_expression></select_statement>)"_s;
    // The CTE's query is its own select_statement in parentheses, so is_parenthesis is TRUE there;
    // UNION ALL sets is_all, and %2 is used twice because the recursive branch and the main query
    // are both SELECT n FROM q.
    QTest::newRow("recursive WITH and set operation")
        << u"WITH q (n) AS (SELECT 1 FROM dual UNION ALL SELECT n FROM q) SELECT n FROM q"_s
        << uR"(<select_statement><cte_list><cte><expression_name><full_name>q</full_name></expression_name>
             <column_list><objectName><full_name>n</full_name></objectName></column_list>
             <select_statement><query_expression is_parenthesis="TRUE">
               <binary_query_expression set_operator="UNION" is_all="TRUE">
                 <first_query_expression is_parenthesis="FALSE"><query_specification>
                   <select_list><result_column>[K|expression|1]</result_column></select_list>
                   <from_clause>%1</from_clause></query_specification></first_query_expression>
                 <second_query_expression is_parenthesis="FALSE">%2</second_query_expression>
               </binary_query_expression></query_expression></select_statement>
             </cte></cte_list>
             <query_expression is_parenthesis="FALSE">%2</query_expression>
             </select_statement>)"_s.arg(table(u"dual"_s), simpleQuery(u"n"_s, u"q"_s));
    // ORDER BY after the second parenthesised branch belongs to the whole INTERSECT, not to that
    // branch; with no ASC or DESC sort_order is none, and INTERSECT without ALL carries no is_all.
    QTest::newRow("parenthesised branches, order of the whole")
        << u"(SELECT a FROM t) INTERSECT (SELECT a FROM u) ORDER BY 1"_s
        << uR"(<select_statement><query_expression is_parenthesis="FALSE">
             <binary_query_expression set_operator="INTERSECT">
               <first_query_expression is_parenthesis="TRUE">%1</first_query_expression>
               <second_query_expression is_parenthesis="TRUE">%2</second_query_expression>
             </binary_query_expression>
             <order_by_clause><order_by_item sort_order="none">[K|sort_key|1]</order_by_item></order_by_clause>
             </query_expression></select_statement>)"_s.arg(simpleQuery(u"a"_s, u"t"_s),
                                                            simpleQuery(u"a"_s, u"u"_s));
    // PRIOR wraps the first operand of the CONNECT BY comparison, IS NULL becomes a null_expr with
    // not FALSE, the empty grouping set () is kept as text, SIBLINGS and NULLS FIRST become
    // attributes, and OFFSET and FETCH both land in row_limiting_clause.
    QTest::newRow("hierarchy, grouping sets, cube, fetch, for update")
        << u"SELECT a FROM t CONNECT BY NOCYCLE PRIOR id = pid START WITH pid IS NULL "
           u"GROUP BY CUBE(a), GROUPING SETS ((a, b), ()) "
           u"ORDER SIBLINGS BY a NULLS FIRST OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY "
           u"FOR UPDATE OF t.a SKIP LOCKED"_s
        << uR"(<select_statement><query_expression is_parenthesis="FALSE"><query_specification>
             <select_list><result_column>[N|expression|a]</result_column></select_list>
             <from_clause>%1</from_clause>
             <hierarchial_clause>
               <connect_by_clause nocycle="TRUE"><expression expr_type="simple_comparison_t">
                 <comparison_expr type="="><first_expr expr_type="unary_prior_t"><unary_expr>
                 [N|first_expr|id]</unary_expr></first_expr>[N|second_expr|pid]</comparison_expr>
               </expression></connect_by_clause>
               <start_with_clause><expression expr_type="null_t"><null_expr not="FALSE">
                 [N|first_expr|pid]</null_expr></expression></start_with_clause>
             </hierarchial_clause>
             <group_by_clause>
               <grouping_element><cube_list>[N|expression|a]</cube_list></grouping_element>
               <grouping_element><grouping_sets_list>
                 <grouping_element><grouping_expression expr_type="list_t"><list_expr><expression_list>
                   [N|expression|a][N|expression|b]</expression_list></list_expr></grouping_expression></grouping_element>
                 <grouping_element>[S|grouping_expression|()]</grouping_element>
               </grouping_sets_list></grouping_element>
             </group_by_clause>
             <order_by_clause siblings="TRUE"><order_by_item sort_order="none" nulls_order="FIRST">
               [N|sort_key|a]</order_by_item></order_by_clause>
             <row_limiting_clause>[K|offset|5][K|fetch|10]</row_limiting_clause>
             <for_update_clause skip_locked="TRUE"><column_list><objectName><full_name>t.a</full_name>
               </objectName></column_list></for_update_clause>
             </query_specification></query_expression></select_statement>)"_s.arg(table(u"t"_s));
    // seq.NEXTVAL is an ordinary dotted name among the values; RETURNING keeps its expressions and
    // its INTO list together in returning_clause.
    QTest::newRow("insert returning into")
        << u"INSERT INTO t (a) VALUES (seq.NEXTVAL) RETURNING a INTO v_a"_s
        << uR"(<insert_statement>
             <target_table><named_table_reference><table_name><full_name>t</full_name></table_name>
             </named_table_reference></target_table>
             <column_list><objectName><full_name>a</full_name></objectName></column_list>
             <insert_values><row_values>[N|expression|seq.NEXTVAL|NEXTVAL]</row_values></insert_values>
             <returning_clause><expression_list>[N|expression|a]</expression_list>
               <into_list>[U|expression|v_a]</into_list></returning_clause>
             </insert_statement>)"_s;
    // The WITH clause of an INSERT's query stands first inside insert_query.
    const QString withQuery = uR"(<insert_query is_parenthesis="FALSE"><cte_list><cte>
              <expression_name><full_name>q</full_name></expression_name>
              <select_statement><query_expression is_parenthesis="TRUE">%1</query_expression>
              </select_statement></cte></cte_list>%2</insert_query>)"_s.arg(
        simpleQuery(u"a"_s, u"s"_s), simpleQuery(u"a"_s, u"q"_s));
    // The query, WITH clause included, goes into insert_query right after the target table; no
    // column_list appears since none is written.
    QTest::newRow("insert from a query with WITH")
        << u"INSERT INTO t WITH q AS (SELECT a FROM s) SELECT a FROM q"_s << uR"(<insert_statement>
             <target_table><named_table_reference><table_name><full_name>t</full_name></table_name>
             </named_table_reference></target_table>%1</insert_statement>)"_s.arg(withQuery);
    // INSERT ALL sets all TRUE; the INTO with its VALUES is an insert_into, and the shared query
    // follows it in the same form as for a single-table insert.
    QTest::newRow("multi-table insert from a query with WITH")
        << u"INSERT ALL INTO t VALUES (a) WITH q AS (SELECT a FROM s) SELECT a FROM q"_s
        << uR"(<insert_multi_statement all="TRUE">
             <insert_into><target_table><named_table_reference><table_name><full_name>t</full_name>
               </table_name></named_table_reference></target_table>
               <insert_values><row_values>[N|expression|a]</row_values></insert_values></insert_into>
             %1</insert_multi_statement>)"_s.arg(withQuery);
    // INSERT FIRST sets all FALSE; each WHEN holds its condition and its INTO, and the ELSE INTO,
    // written without VALUES, has no insert_values.
    QTest::newRow("conditional multi-table insert")
        << u"INSERT FIRST WHEN a > 1 THEN INTO t1 VALUES (a) ELSE INTO t2 "
           u"SELECT a FROM s"_s
        << uR"(<insert_multi_statement all="FALSE"><conditional_insert_clause>
             <when_clause><condition expr_type="simple_comparison_t"><comparison_expr type=">">
               [N|first_expr|a][K|second_expr|1]</comparison_expr></condition>
               <insert_into><target_table><named_table_reference><table_name><full_name>t1</full_name>
                 </table_name></named_table_reference></target_table>
                 <insert_values><row_values>[N|expression|a]</row_values></insert_values></insert_into>
             </when_clause>
             <else_clause><insert_into><target_table><named_table_reference><table_name>
               <full_name>t2</full_name></table_name></named_table_reference></target_table></insert_into>
             </else_clause></conditional_insert_clause>
             <insert_query is_parenthesis="FALSE">%1</insert_query>
             </insert_multi_statement>)"_s.arg(simpleQuery(u"a"_s, u"s"_s));
    // A column list set from a sub-query is an assignment of a list_t to a subquery_t; WHERE
    // CURRENT OF is kept as text, not as a condition.
    QTest::newRow("update of a row from a query, current of")
        << u"UPDATE t SET (a, b) = (SELECT x, y FROM u) WHERE CURRENT OF c1"_s
        << uR"(<update_statement>
             <target_table><named_table_reference><table_name><full_name>t</full_name></table_name>
             </named_table_reference></target_table>
             <set_clause expr_type="assignment_t"><assignment_expr>
               <first_expr expr_type="list_t"><list_expr><expression_list>
                 [N|expression|a][N|expression|b]</expression_list></list_expr></first_expr>
               <second_expr expr_type="subquery_t"><subquery_expr>
                 <query_expression is_parenthesis="TRUE"><query_specification><select_list>
                   <result_column>[N|expression|x]</result_column>
                   <result_column>[N|expression|y]</result_column></select_list>
                   <from_clause>%1</from_clause></query_specification></query_expression>
               </subquery_expr></second_expr>
             </assignment_expr></set_clause>
             <where_clause>[S|condition|CURRENT OF c1]</where_clause>
             </update_statement>)"_s.arg(table(u"u"_s));
    // The alias sits inside the target's named_table_reference, and LOG ERRORS with its limit is
    // kept as source text.
    QTest::newRow("delete with alias, log errors")
        << u"DELETE FROM t x WHERE x.a = 1 LOG ERRORS INTO err$ REJECT LIMIT UNLIMITED"_s
        << uR"(<delete_statement>
             <target_table><named_table_reference><table_name><full_name>t</full_name></table_name>
             <alias_clause with_as="FALSE"><object_name><full_name>x</full_name></object_name></alias_clause>
             </named_table_reference></target_table>
             <where_clause><condition expr_type="simple_comparison_t"><comparison_expr type="=">
               [N|first_expr|x.a|a][K|second_expr|1]</comparison_expr></condition></where_clause>
             <error_logging_clause>LOG ERRORS INTO err$ REJECT LIMIT UNLIMITED</error_logging_clause>
             </delete_statement>)"_s;
    // A sub-query source with an alias becomes a query_table_reference; the update's own WHERE and
    // the DELETE WHERE both stay inside merge_update_action, the second in a delete_clause.
    QTest::newRow("merge from a query with delete")
        << u"MERGE INTO t d USING (SELECT a FROM s) x ON (d.a = x.a) "
           u"WHEN MATCHED THEN UPDATE SET d.b = 1 WHERE d.c = 2 DELETE WHERE d.b = 0"_s
        << uR"(<merge_statement>
             <target_table><named_table_reference><table_name><full_name>t</full_name></table_name>
             <alias_clause with_as="FALSE"><object_name><full_name>d</full_name></object_name></alias_clause>
             </named_table_reference></target_table>
             <source_table><query_table_reference><query_expression is_parenthesis="TRUE">%1
               </query_expression></query_table_reference>
               <alias_clause with_as="FALSE"><object_name><full_name>x</full_name></object_name></alias_clause>
             </source_table>
             <search_condition expr_type="simple_comparison_t"><comparison_expr type="=">
               [N|first_expr|d.a|a][N|second_expr|x.a|a]</comparison_expr></search_condition>
             <merge_action><merge_update_action>
               <assignment_set_clause expr_type="assignment_t"><assignment_expr>
                 [N|first_expr|d.b|b][K|second_expr|1]</assignment_expr></assignment_set_clause>
               <where_clause><condition expr_type="simple_comparison_t"><comparison_expr type="=">
                 [N|first_expr|d.c|c][K|second_expr|2]</comparison_expr></condition></where_clause>
               <delete_clause><where_clause><condition expr_type="simple_comparison_t"><comparison_expr type="=">
                 [N|first_expr|d.b|b][K|second_expr|0]</comparison_expr></condition></where_clause></delete_clause>
             </merge_update_action></merge_action>
             </merge_statement>)"_s.arg(simpleQuery(u"a"_s, u"s"_s));
}

void TestPlsqlQueries::statements() {
    QFETCH(QString, source);
    QFETCH(QString, expected);
    const SqlTreeText::Outcome outcome = parseStatement(source);
    QCOMPARE(outcome.error, QString());
    // atEnd catches a parse that stops early without an error, which the tree alone would not
    // show.
    QVERIFY(outcome.atEnd);
    QCOMPARE(outcome.xml, expand(expected));
}

void TestPlsqlQueries::errors_data() {
    QTest::addColumn<QString>("source");
    // error is "line:column message" with columns counted from 1; "%1" stands for a column the row
    // does not fix.
    QTest::addColumn<QString>("error");

    // Column 17 is WHERE, the first word after INTO b, where FROM was due.
    QTest::newRow("no FROM") << u"SELECT a INTO b WHERE 1 = 1"_s
                             << u"1:17 expected FROM, found \"WHERE\""_s;
    // WHERE at column 24 stands where the JOIN's ON or USING was due.
    QTest::newRow("join without condition") << u"SELECT a FROM t JOIN u WHERE 1 = 1"_s
                                            << u"1:24 expected ON or USING, found \"WHERE\""_s;
    // The text is 35 characters long, so its end is reported at column 36.
    QTest::newRow("merge without action")
        << u"MERGE INTO t USING s ON (t.a = s.a)"_s
        << u"1:36 expected WHEN MATCHED or WHEN NOT MATCHED, found the end of the text"_s;
    // The list of values is refused at its "(" in column 23; only a sub-query may set a column
    // list.
    QTest::newRow("set of a row from values")
        << u"UPDATE t SET (a, b) = (1, 2)"_s
        << u"1:23 expected a sub-query in parentheses, found \"(\""_s;
    // The sub-query's "(" is never closed; the error sits just past the last character, at column
    // 31.
    QTest::newRow("query left open") << u"SELECT a FROM (SELECT b FROM t"_s
                                     << u"1:31 expected \")\", found the end of the text"_s;
    // 3000 nested sub-queries pass the 200-level limit; the column depends on where the limit is
    // hit, so the row leaves it open.
    QTest::newRow("deep sub-queries") << u"SELECT a FROM "_s + u"(SELECT a FROM "_s.repeated(3000) +
                                             u"t"_s + u")"_s.repeated(3000)
                                      << u"1:%1 nesting deeper than 200 levels"_s;
}

void TestPlsqlQueries::errors() {
    QFETCH(QString, source);
    QFETCH(QString, error);
    const SqlTreeText::Outcome outcome = parseStatement(source);
    // section(u' ', 1) drops the "line:column" field, so only the message must appear; rows
    // without %1 must match in full.
    if (error.contains(u"%1"))
        QVERIFY2(outcome.error.contains(error.section(u' ', 1)), qPrintable(outcome.error));
    else
        QCOMPARE(outcome.error, error);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestPlsqlQueries)

#include "tst_plsqlqueries.moc"
