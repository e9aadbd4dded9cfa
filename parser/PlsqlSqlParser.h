#pragma once

#include "PlsqlParserContext.h"

#include <QString>
#include <QStringView>
#include <pugixml.hpp>

// The SQL half of the parser: expressions (conditions included), datatypes, queries and data
// changes, written into the tree in the shapes the converter reads (docs/parse-tree.md).
//
// Every rule reads from the shared context and fails with a PlsqlParseFailure at the first token
// it cannot take. Recursive rules hold a nesting level each, and so does every link of an
// operator chain (a + b + c ...), because each link makes the tree two elements deeper.
//
// Constructs the converter has no shape for (MEMBER OF, IS OF, MULTISET, TREAT, CURSOR(...),
// XML and JSON functions with keyword arguments ...) are parsed far enough to find their end
// and written as their source text (simple_source_token_t), so they stay visible in the output.
class PlsqlSqlParser {
public:
    explicit PlsqlSqlParser(PlsqlParserContext& context);

    // An expression (conditions included) as a new element `tag` of `parent`, with its
    // expr_type attribute.
    void expression(pugi::xml_node parent, const char* tag);
    // A datatype as a new element `tag` of `parent` holding its text in "value": NUMBER(10,2),
    // VARCHAR2(10 CHAR), x%TYPE, t%ROWTYPE, TIMESTAMP WITH TIME ZONE, INTERVAL DAY TO SECOND,
    // REF CURSOR, pkg.t, LONG RAW ...
    void datatype(pugi::xml_node parent, const char* tag = "datatype");
    // The text of a datatype, single blanks between words and none around punctuation.
    QString datatypeText();

    // Whether the current token starts a SQL statement: SELECT, WITH, INSERT, UPDATE, DELETE,
    // MERGE or a parenthesised query.
    bool atSqlStatement();
    // The SQL statement starting here as its element under `parent` ("select_statement",
    // "insert_statement", ...), without the final ";".
    void sqlStatement(pugi::xml_node parent);
    // The statement type attribute value for the SQL statement starting here ("sstselect", ...);
    // empty when none starts here.
    QString sqlStatementType();
    // A query (WITH, SELECT, set operations, parentheses) as a new element `tag` of `parent`
    // holding {cte_list?, query_expression}: "select_statement" for cursors, loops, OPEN FOR.
    void query(pugi::xml_node parent, const char* tag);

    // Whether the current token starts a query: SELECT, WITH, or "(" before one of them.
    bool atQuery();

private:
    // Expressions, from the loosest binding to the tightest. Each writes its result as a new
    // element `tag` of `parent` and returns it.
    pugi::xml_node orCondition(pugi::xml_node parent, const char* tag);
    pugi::xml_node andCondition(pugi::xml_node parent, const char* tag);
    pugi::xml_node notCondition(pugi::xml_node parent, const char* tag);
    pugi::xml_node relation(pugi::xml_node parent, const char* tag);
    pugi::xml_node additive(pugi::xml_node parent, const char* tag);
    pugi::xml_node multiplicative(pugi::xml_node parent, const char* tag);
    pugi::xml_node power(pugi::xml_node parent, const char* tag);
    pugi::xml_node unary(pugi::xml_node parent, const char* tag);
    pugi::xml_node primary(pugi::xml_node parent, const char* tag);

    // The expr_type of the binary operator at the current token of `tokens`, null when there is
    // none; and a rule reading an operand.
    using OperatorTest = const char* (*)(PlsqlTokenStream& tokens);
    using OperandRule = pugi::xml_node (PlsqlSqlParser::*)(pugi::xml_node parent, const char* tag);
    // The links of a left-associative chain after its first operand `left` (an element `tag`):
    // while `isOperator` finds an operator, takes it, makes what came so far the first operand
    // of a binary_expr of its kind (of the call MOD(a, b) for a MOD b) and reads the second with
    // `operand`. Each link holds a nesting level.
    pugi::xml_node operatorChain(pugi::xml_node left, const char* tag, OperatorTest isOperator,
                                 OperandRule operand);

    // The parts of a relation after its left operand (`left`, an element `tag`).
    pugi::xml_node comparisonRest(pugi::xml_node left, const char* tag);
    pugi::xml_node isRest(pugi::xml_node left, const char* tag, const PlsqlToken& start);
    pugi::xml_node inRest(pugi::xml_node left, const char* tag, bool negated);
    pugi::xml_node likeRest(pugi::xml_node left, const char* tag, bool negated);
    pugi::xml_node betweenRest(pugi::xml_node left, const char* tag, bool negated);

    // Primaries.
    pugi::xml_node parenthesised(pugi::xml_node parent, const char* tag);
    pugi::xml_node caseExpression(pugi::xml_node parent, const char* tag);
    pugi::xml_node existsExpression(pugi::xml_node parent, const char* tag);
    pugi::xml_node typedLiteral(pugi::xml_node parent, const char* tag);
    pugi::xml_node nameOrCall(pugi::xml_node parent, const char* tag);
    // A "(" query ")" as a subquery_t element `tag` of `parent`.
    pugi::xml_node subquery(pugi::xml_node parent, const char* tag);
    // "(" values ")" or "(" query ")" as the right side of IN.
    void inValues(pugi::xml_node parent, const char* tag);

    // Calls: the arguments, the special forms and what may follow the ")".
    void callArguments(pugi::xml_node call, const QString& name, const PlsqlToken& start,
                       pugi::xml_node element);
    void callArgument(pugi::xml_node call, pugi::xml_node args, bool first);
    bool trimArguments(pugi::xml_node call);
    bool extractArguments(pugi::xml_node call);
    bool castArguments(pugi::xml_node call);
    void callSuffixes(pugi::xml_node call);
    // Takes what follows a call's ")" as parts of its result (.f, (i)) and keeps the whole
    // `element` from `start` as written.
    void callChain(pugi::xml_node element, const PlsqlToken& start);
    void overClause(pugi::xml_node call);

    // The dotted name starting here, with cursor attributes (c%NOTFOUND), a database link and
    // the outer join marker (+) kept in its text.
    QString dottedName();

    // Rewrites `element` (an expression element) as its source text from `start` to the last
    // token taken.
    void becomeSourceText(pugi::xml_node element, const PlsqlToken& start);

    // Whether the token `ahead` is a word that cannot be a name in an expression or an alias.
    bool atReserved(int ahead = 0);
    // Whether the current token can be an alias (a name that is no clause keyword).
    bool atAlias();

    // Queries (PlsqlQueryParser.cpp).
    // {cte_list?, query_expression} into `holder`.
    void queryBody(pugi::xml_node holder);
    // A query with its set operations as an element `tag` of `parent` (query_expression shaped).
    pugi::xml_node queryExpression(pugi::xml_node parent, const char* tag);
    pugi::xml_node setRest(pugi::xml_node left, const char* tag);
    // One SELECT, or a query in parentheses (is_parenthesis="TRUE").
    pugi::xml_node queryTerm(pugi::xml_node parent, const char* tag);
    pugi::xml_node withClause(pugi::xml_node parent);
    void querySpecification(pugi::xml_node parent);
    void selectList(pugi::xml_node select);
    // INTO or BULK COLLECT INTO targets as into_list.
    void intoList(pugi::xml_node parent);
    void aliasClause(pugi::xml_node parent);
    void fromClause(pugi::xml_node select);
    pugi::xml_node tableReference(pugi::xml_node parent, const char* tag);
    pugi::xml_node tablePrimary(pugi::xml_node parent, const char* tag);
    void tableSuffixes(pugi::xml_node named);
    // Whether a (dotted) name followed by "(" starts here: a call, where FROM has a table.
    bool atCallInFrom();
    pugi::xml_node joinRest(pugi::xml_node left, const char* tag);
    void hierarchyClause(pugi::xml_node select);
    void groupByClause(pugi::xml_node select);
    void groupingElement(pugi::xml_node parent);
    // ORDER BY, OFFSET/FETCH and FOR UPDATE, as far as written.
    void queryTail(pugi::xml_node holder);
    void forUpdateClause(pugi::xml_node parent);
    // ORDER [SIBLINGS] BY ... as order_by_clause.
    void orderByClause(pugi::xml_node parent);
    // A clause parsed loosely (PIVOT, UNPIVOT, MODEL) as an element `tag` holding its text.
    void skipLoosely(pugi::xml_node parent, const char* tag);

    // Data changes (PlsqlDataChangeParser.cpp).
    void insertStatement(pugi::xml_node parent);
    void insertInto(pugi::xml_node parent);
    void multiTableInsert(pugi::xml_node statement);
    // The rows an INSERT takes from a query: insert_query, with its WITH clause inside.
    void insertQuery(pugi::xml_node statement);
    void updateStatement(pugi::xml_node parent);
    void setClause(pugi::xml_node statement, const char* tag);
    void deleteStatement(pugi::xml_node parent);
    void mergeStatement(pugi::xml_node parent);
    // The table a data change writes: target_table (or `tag`) with named_table_reference or
    // query_table_reference, and its alias.
    void dmlTarget(pugi::xml_node parent, const char* tag);
    void whereClause(pugi::xml_node parent);
    void returningClause(pugi::xml_node parent);
    void errorLogging(pugi::xml_node parent);
    // "(" name, ... ")" as an element `tag` holding objectName elements.
    void columnList(pugi::xml_node parent, const char* tag);
    void rowValues(pugi::xml_node parent, const char* tag);

    PlsqlParserContext& m_context;
    PlsqlTokenStream& m_tokens;
};
