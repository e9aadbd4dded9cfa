/*
 * Parses SELECT queries into the converter's tree by recursive descent over the shared context's
 * tokens: set operations, WITH lists, FROM items with joins, grouping, hierarchy and the ORDER BY,
 * row-limit and FOR UPDATE tail. Left-to-right chains of set operators and joins are built the
 * same way. The first operand is parsed, and when an operator follows, a wrapper element is
 * inserted before that operand, the operand is moved inside it, and the next operand is appended.
 * Clauses the converter does not break down (SEARCH/CYCLE, MODEL, PIVOT, table options) are kept
 * as source text cut between a saved start token and the last token taken. Nesting guards bound
 * the depth of the recursion, and every error throws from the context.
 */
#include "PlsqlSqlParser.h"
#include "PlsqlSqlTree.h"

using namespace Qt::Literals::StringLiterals;
using namespace PlsqlSqlTree;

namespace {

// The set operator starting here (UNION, INTERSECT, MINUS; EXCEPT is written MINUS, as the
// converter compares it), or null.
const char* setOperator(PlsqlTokenStream& tokens) {
    if (tokens.isWord("UNION"_L1))
        return "UNION";
    if (tokens.isWord("INTERSECT"_L1))
        return "INTERSECT";
    if (tokens.isWord("MINUS"_L1) || tokens.isWord("EXCEPT"_L1))
        return "MINUS";
    return nullptr;
}

} // namespace

bool PlsqlSqlParser::atQuery() {
    // Only peeks, so nothing is taken. Any number of leading "(" is skipped, so "((SELECT" counts
    // as a query.
    int ahead = 0;
    while (m_tokens.isSymbol("("_L1, ahead))
        ++ahead;
    // WITH counts only when a name follows it, as a query name does.
    return m_tokens.isWord("SELECT"_L1, ahead) ||
           (m_tokens.isWord("WITH"_L1, ahead) && m_context.atName(ahead + 1));
}

void PlsqlSqlParser::query(pugi::xml_node parent, const char* tag) {
    queryBody(parent.append_child(tag));
}

void PlsqlSqlParser::queryBody(pugi::xml_node holder) {
    // The cte_list comes first and the query_expression after it, both as children of holder.
    if (m_tokens.isWord("WITH"_L1))
        withClause(holder);
    queryExpression(holder, "query_expression");
}

pugi::xml_node PlsqlSqlParser::queryExpression(pugi::xml_node parent, const char* tag) {
    PlsqlParserContext::Nesting nesting(m_context);
    // Parses a term, folds any set operators after it, and then lets the tail attach to the
    // resulting element.
    pugi::xml_node left = setRest(queryTerm(parent, tag), tag);
    // ORDER BY, OFFSET, FETCH or FOR UPDATE after a parenthesised last branch belong to the
    // whole query; after a plain SELECT its own query_specification took them.
    queryTail(left);
    return left;
}

pugi::xml_node PlsqlSqlParser::setRest(pugi::xml_node left, const char* tag) {
    // No set operator means left is returned as it stands. This ends the recursion below.
    const char* op = setOperator(m_tokens);
    if (!op)
        return left;
    PlsqlParserContext::Nesting nesting(m_context);
    m_context.take();
    const bool all = m_context.acceptWord("ALL"_L1);
    // The wrapper is inserted before left so that it takes left's place among its siblings. left
    // is then moved inside and renamed. For "A UNION ALL B MINUS C", the first pass builds (A
    // UNION ALL B), and the recursive pass wraps that as the first operand of MINUS with C, giving
    // ((A UNION ALL B) MINUS C).
    pugi::xml_node outer = left.parent().insert_child_before(tag, left);
    outer.append_attribute("is_parenthesis").set_value("FALSE");
    pugi::xml_node binary = outer.append_child("binary_query_expression");
    binary.append_attribute("set_operator").set_value(op);
    if (all)
        binary.append_attribute("is_all").set_value("TRUE");
    binary.append_move(left).set_name("first_query_expression");
    queryTerm(binary, "second_query_expression");
    // Returns the outermost wrapper built.
    return setRest(outer, tag);
}

pugi::xml_node PlsqlSqlParser::queryTerm(pugi::xml_node parent, const char* tag) {
    PlsqlParserContext::Nesting nesting(m_context);
    // In a parenthesised term, a WITH is parsed into parent first, because the element does not
    // exist yet. It is then moved to be the element's first child. is_parenthesis is set to TRUE
    // on whatever queryExpression returned, whether a plain term or a set-operator wrapper.
    if (m_context.acceptSymbol("("_L1)) {
        pugi::xml_node ctes;
        if (m_tokens.isWord("WITH"_L1))
            ctes = withClause(parent);
        pugi::xml_node element = queryExpression(parent, tag);
        if (ctes)
            element.prepend_move(ctes);
        element.attribute("is_parenthesis").set_value("TRUE");
        m_context.expectSymbol(")"_L1);
        return element;
    }
    if (!m_tokens.isWord("SELECT"_L1))
        m_context.fail(u"SELECT"_s);
    pugi::xml_node element = parent.append_child(tag);
    element.append_attribute("is_parenthesis").set_value("FALSE");
    querySpecification(element);
    return element;
}

pugi::xml_node PlsqlSqlParser::withClause(pugi::xml_node parent) {
    m_context.expectWord("WITH"_L1);
    pugi::xml_node list = parent.append_child("cte_list");
    do {
        pugi::xml_node cte = list.append_child("cte");
        // Each entry is a name, an optional column list, AS, and then a parenthesised query. The
        // "(" is checked here so the error reads "expected "("" instead of "expected SELECT".
        fullName(cte, "expression_name", m_context.takeName(u"a query name"_s));
        if (m_tokens.isSymbol("("_L1))
            columnList(cte, "column_list");
        m_context.expectWord("AS"_L1);
        if (!m_tokens.isSymbol("("_L1))
            m_context.fail(u"\"(\""_s);
        queryTerm(cte.append_child("select_statement"), "query_expression");
        // SEARCH DEPTH FIRST BY ... SET ... and CYCLE ... SET ... TO ... DEFAULT ... of a
        // recursive query: kept as text.
        if (m_tokens.isWord("SEARCH"_L1) || m_tokens.isWord("CYCLE"_L1)) {
            // Scanning stops at a ",", which leads to the next entry; at SELECT or "(", which
            // begins the main query; or at the end of the text. The tokens taken are kept as text
            // from start.
            const PlsqlToken start = m_tokens.peek();
            while (!m_tokens.isSymbol(","_L1) && !m_tokens.isWord("SELECT"_L1) &&
                   !m_tokens.isSymbol("("_L1) && m_tokens.peek().kind != PlsqlTokenKind::End)
                m_context.take();
            PlsqlParserContext::appendText(cte, "search_cycle_clause", m_context.textFrom(start));
        }
    } while (m_context.acceptSymbol(","_L1));
    return list;
}

void PlsqlSqlParser::querySpecification(pugi::xml_node parent) {
    pugi::xml_node select = parent.append_child("query_specification");
    m_context.expectWord("SELECT"_L1);
    // DISTINCT and UNIQUE both produce a distinct_clause. An explicit ALL is taken and leaves no
    // trace.
    if (m_context.acceptWord("DISTINCT"_L1) || m_context.acceptWord("UNIQUE"_L1))
        select.append_child("distinct_clause");
    else
        m_context.acceptWord("ALL"_L1);
    selectList(select);
    // SELECT ... INTO or BULK COLLECT INTO comes before FROM.
    if (m_tokens.isWord("INTO"_L1) || m_tokens.isWord("BULK"_L1))
        intoList(select);
    m_context.expectWord("FROM"_L1);
    fromClause(select);
    whereClause(select);
    hierarchyClause(select);
    // GROUP BY and HAVING are read in either order: "HAVING x GROUP BY y" parses the HAVING here
    // and the GROUP BY at the second check.
    if (m_tokens.isWord("GROUP"_L1) || m_tokens.isWord("HAVING"_L1)) {
        if (m_tokens.isWord("GROUP"_L1))
            groupByClause(select);
        if (m_context.acceptWord("HAVING"_L1))
            expression(select.append_child("having_clause"), "condition");
        if (m_tokens.isWord("GROUP"_L1))
            groupByClause(select);
    }
    if (m_tokens.isWord("MODEL"_L1))
        skipLoosely(select, "model_clause");
    // The tail of a plain SELECT attaches to its own query_specification.
    queryTail(select);
}

void PlsqlSqlParser::selectList(pugi::xml_node select) {
    pugi::xml_node list = select.append_child("select_list");
    do {
        pugi::xml_node column = list.append_child("result_column");
        // A bare "*" is kept as source text. "t.*" goes through expression.
        if (m_tokens.isSymbol("*"_L1))
            sourceTextExpression(column, "expression", m_tokens.text(m_context.take()));
        else
            expression(column, "expression");
        aliasClause(column);
    } while (m_context.acceptSymbol(","_L1));
}

void PlsqlSqlParser::intoList(pugi::xml_node parent) {
    const bool bulk = m_context.acceptWord("BULK"_L1);
    if (bulk)
        m_context.expectWord("COLLECT"_L1);
    m_context.expectWord("INTO"_L1);
    pugi::xml_node list = parent.append_child("into_list");
    if (bulk)
        list.append_attribute("bulk_collect").set_value("TRUE");
    do {
        // Targets are read with unary, so a "," or FROM ends each one. A plain column reference is
        // retagged with the object type "unknown".
        pugi::xml_node target = unary(list, "expression");
        // INTO targets are variables, not columns.
        if (pugi::xml_node object = target.child("column_referenced_expr").child("objectName"))
            object.attribute("object_type").set_value("unknown");
    } while (m_context.acceptSymbol(","_L1));
}

void PlsqlSqlParser::aliasClause(pugi::xml_node parent) {
    bool withAs = false;
    // "AS OF" is a flashback clause, not an alias, so it is left in the stream. Without AS,
    // atAlias decides whether a bare name is an alias.
    if (m_tokens.isWord("AS"_L1) && !m_tokens.isWord("OF"_L1, 1)) {
        m_context.take();
        withAs = true;
    } else if (!atAlias()) {
        return;
    }
    pugi::xml_node alias = parent.append_child("alias_clause");
    alias.append_attribute("with_as").set_value(withAs ? "TRUE" : "FALSE");
    fullName(alias, "object_name", m_context.takeName(u"an alias"_s));
}

void PlsqlSqlParser::fromClause(pugi::xml_node select) {
    pugi::xml_node from = select.append_child("from_clause");
    do
        tableReference(from, "table_reference");
    while (m_context.acceptSymbol(","_L1));
}

pugi::xml_node PlsqlSqlParser::tableReference(pugi::xml_node parent, const char* tag) {
    // The right side of each join is a single primary (see joinRest), so joins chain to the left.
    return joinRest(tablePrimary(parent, tag), tag);
}

pugi::xml_node PlsqlSqlParser::tablePrimary(pugi::xml_node parent, const char* tag) {
    PlsqlParserContext::Nesting nesting(m_context);
    pugi::xml_node element;
    // "(" leading to a query is a sub-query. Any other "(" opens a join in parentheses.
    if (m_tokens.isSymbol("("_L1) && atQuery()) {
        element = parent.append_child(tag);
        element.append_attribute("type").set_value("subquery");
        // The converter puts a sub-query in FROM in parentheses itself.
        queryTerm(element.append_child("query_table_reference"), "query_expression")
            .attribute("is_parenthesis")
            .set_value("FALSE");
        aliasClause(element);
    } else if (m_context.acceptSymbol("("_L1)) {
        // ( t JOIN u ON ... ): a join in parentheses
        element = tableReference(parent, tag);
        m_context.expectSymbol(")"_L1);
        return element;
    } else if ((m_tokens.isWord("TABLE"_L1) || m_tokens.isWord("THE"_L1)) &&
               m_tokens.isSymbol("("_L1, 1)) {
        // Takes TABLE or THE and its "(". The contents are either a query or an expression,
        // followed by ")". A following "(+)" is three tokens, all taken, and marks an outer join.
        m_context.take();
        m_context.take();
        element = parent.append_child(tag);
        element.append_attribute("type").set_value("table_collection");
        pugi::xml_node collection = element.append_child("table_collection_expression");
        if (atQuery())
            queryBody(collection);
        else
            expression(collection, "expression");
        m_context.expectSymbol(")"_L1);
        if (m_tokens.isSymbol("("_L1) && m_tokens.isSymbol("+"_L1, 1) &&
            m_tokens.isSymbol(")"_L1, 2)) {
            for (int i = 0; i < 3; ++i)
                m_context.take();
            collection.append_attribute("outer_join").set_value("TRUE");
        }
        aliasClause(element);
    } else if (m_tokens.isWord("LATERAL"_L1) && m_tokens.isSymbol("("_L1, 1)) {
        // Only LATERAL is taken here, because queryTerm takes the "(".
        m_context.take();
        element = parent.append_child(tag);
        element.append_attribute("type").set_value("lateral");
        queryTerm(element.append_child("query_table_reference"), "query_expression");
        aliasClause(element);
    } else if (!m_tokens.isWord("ONLY"_L1) && atCallInFrom()) {
        // XMLTABLE(...), JSON_TABLE(...) or a table function called without TABLE: rows made by
        // a call, as TABLE(call) gives them; XML and JSON calls are kept as written.
        element = parent.append_child(tag);
        element.append_attribute("type").set_value("table_collection");
        nameOrCall(element.append_child("table_collection_expression"), "expression");
        aliasClause(element);
    } else {
        element = parent.append_child(tag);
        element.append_attribute("type").set_value("objectname");
        pugi::xml_node named = element.append_child("named_table_reference");
        if (m_context.acceptWord("ONLY"_L1)) {
            m_context.expectSymbol("("_L1);
            fullName(named, "table_name", m_context.takeDottedName(u"a table"_s));
            m_context.expectSymbol(")"_L1);
        } else {
            fullName(named, "table_name", m_context.takeDottedName(u"a table"_s));
        }
        tableSuffixes(named);
        aliasClause(named);
    }
    // PIVOT or UNPIVOT may follow any kind of primary and can carry an alias of its own after it.
    if (m_tokens.isWord("PIVOT"_L1) || m_tokens.isWord("UNPIVOT"_L1)) {
        skipLoosely(element, "pivot_clause");
        aliasClause(element);
    }
    return element;
}

bool PlsqlSqlParser::atCallInFrom() {
    if (!m_context.atName())
        return false;
    // For "pkg.fn(", the "." at 1 and the name at 2 move ahead to 3, where "(" is found, so the
    // result is true. For "t x", position 1 is no "(", so the result is false.
    int ahead = 1;
    while (m_tokens.isSymbol("."_L1, ahead) && m_context.atName(ahead + 1))
        ahead += 2;
    return m_tokens.isSymbol("("_L1, ahead);
}

void PlsqlSqlParser::tableSuffixes(pugi::xml_node named) {
    // PARTITION (p), SUBPARTITION FOR (...), SAMPLE (10), AS OF TIMESTAMP ..., VERSIONS ...
    // are kept as text beside the name.
    const PlsqlToken start = m_tokens.peek();
    // any keeps an empty table_options element from being written when no suffix is present. A
    // single element covers every suffix in the order it was written.
    bool any = false;
    for (;;) {
        if ((m_tokens.isWord("PARTITION"_L1) || m_tokens.isWord("SUBPARTITION"_L1)) &&
            (m_tokens.isSymbol("("_L1, 1) || m_tokens.isWord("FOR"_L1, 1))) {
            m_context.take();
            m_context.acceptWord("FOR"_L1);
            m_context.expectSymbol("("_L1);
            m_context.skipToClosingParenthesis();
        } else if (m_tokens.isWord("SAMPLE"_L1)) {
            m_context.take();
            m_context.acceptWord("BLOCK"_L1);
            m_context.expectSymbol("("_L1);
            m_context.skipToClosingParenthesis();
            if (m_context.acceptWord("SEED"_L1)) {
                m_context.expectSymbol("("_L1);
                m_context.skipToClosingParenthesis();
            }
        } else if (m_tokens.isWord("AS"_L1) && m_tokens.isWord("OF"_L1, 1)) {
            m_context.take();
            m_context.take();
            // The expression after TIMESTAMP, SCN or PERIOD is parsed only to consume its tokens.
            // Its element is removed at once, and its text survives inside table_options.
            m_context.take(); // TIMESTAMP, SCN or PERIOD
            additive(named, "flashback").parent().remove_child("flashback");
        } else {
            break;
        }
        any = true;
    }
    if (any)
        PlsqlParserContext::appendText(named, "table_options", m_context.textFrom(start));
}

pugi::xml_node PlsqlSqlParser::joinRest(pugi::xml_node left, const char* tag) {
    QString type;
    // words is a lookahead offset. Nothing is taken until the join type is known, so "LEFT"
    // without a following JOIN returns with the stream untouched.
    int words = 0;
    const auto at = [&](QLatin1StringView word) { return m_tokens.isWord(word, words); };
    bool natural = false;
    if (at("NATURAL"_L1)) {
        natural = true;
        ++words;
    }
    if (at("JOIN"_L1)) {
        type = u"INNER"_s;
    } else if (at("INNER"_L1) && m_tokens.isWord("JOIN"_L1, words + 1)) {
        type = u"INNER"_s;
        ++words;
    } else if (at("LEFT"_L1) || at("RIGHT"_L1) || at("FULL"_L1)) {
        // The upper-case word is joined to OUTER without a space: "left" becomes "LEFTOUTER".
        type = m_tokens.text(m_tokens.peek(words)).toString().toUpper() + u"OUTER"_s;
        ++words;
        if (at("OUTER"_L1))
            ++words;
        if (!at("JOIN"_L1))
            return left;
    } else if (!natural && at("CROSS"_L1) && m_tokens.isWord("JOIN"_L1, 1)) {
        type = u"CROSS"_s;
        ++words;
    } else if (!natural && (at("CROSS"_L1) || at("OUTER"_L1)) && m_tokens.isWord("APPLY"_L1, 1)) {
        // No join of PostgreSQL's reads this: the type names it, and the output fails loudly.
        type = m_tokens.text(m_tokens.peek()).toString().toUpper() + u"APPLY"_s;
    } else {
        return left;
    }
    if (natural)
        type = type == u"INNER" ? u"NATURAL"_s : u"NATURAL "_s + type.chopped(5) + u" OUTER"_s;
    PlsqlParserContext::Nesting nesting(m_context);
    // For "NATURAL LEFT OUTER JOIN", words is 3, so four tokens are taken. For "INNER JOIN", words
    // is 1, so two are taken.
    for (int i = 0; i <= words; ++i)
        m_context.take(); // the join words, JOIN or APPLY last
    // The same wrapping as setRest. "a JOIN b ON x JOIN c ON y" becomes ((a JOIN b) JOIN c)
    // through the recursive call.
    pugi::xml_node outer = left.parent().insert_child_before(tag, left);
    outer.append_attribute("type").set_value("join");
    pugi::xml_node joined = outer.append_child("joined_table");
    PlsqlParserContext::setAttribute(joined, "type", type);
    joined.append_move(left).set_name("first_table_reference");
    tablePrimary(joined, "second_table_reference");
    if (m_context.acceptWord("ON"_L1)) {
        expression(joined.append_child("join_condition"), "condition");
    } else if (m_context.acceptWord("USING"_L1)) {
        columnList(joined, "using_clause");
    } else if (!natural && type != u"CROSS" && !type.endsWith(u"APPLY")) {
        m_context.fail(u"ON or USING"_s);
    }
    return joinRest(outer, tag);
}

void PlsqlSqlParser::hierarchyClause(pugi::xml_node select) {
    pugi::xml_node hierarchy;
    // START WITH and CONNECT BY may come in either order and may repeat. All of them share one
    // hierarchial_clause element, created on the first one met.
    for (;;) {
        if (m_tokens.isWord("START"_L1) && m_tokens.isWord("WITH"_L1, 1)) {
            m_context.take();
            m_context.take();
            if (!hierarchy)
                hierarchy = select.append_child("hierarchial_clause");
            expression(hierarchy.append_child("start_with_clause"), "expression");
        } else if (m_tokens.isWord("CONNECT"_L1) && m_tokens.isWord("BY"_L1, 1)) {
            m_context.take();
            m_context.take();
            if (!hierarchy)
                hierarchy = select.append_child("hierarchial_clause");
            pugi::xml_node connect = hierarchy.append_child("connect_by_clause");
            if (m_context.acceptWord("NOCYCLE"_L1))
                connect.append_attribute("nocycle").set_value("TRUE");
            expression(connect, "expression");
        } else {
            return;
        }
    }
}

void PlsqlSqlParser::groupByClause(pugi::xml_node select) {
    m_context.expectWord("GROUP"_L1);
    m_context.expectWord("BY"_L1);
    pugi::xml_node group = select.append_child("group_by_clause");
    do
        groupingElement(group);
    while (m_context.acceptSymbol(","_L1));
}

void PlsqlSqlParser::groupingElement(pugi::xml_node parent) {
    PlsqlParserContext::Nesting nesting(m_context);
    pugi::xml_node element = parent.append_child("grouping_element");
    // Takes the keyword (ROLLUP or CUBE), then a parenthesised, comma-separated list of
    // expressions. ROLLUP and CUBE count only when "(" follows them.
    const auto list = [&](const char* name) {
        m_context.take();
        m_context.expectSymbol("("_L1);
        pugi::xml_node items = element.append_child(name);
        do
            expression(items, "expression");
        while (m_context.acceptSymbol(","_L1));
        m_context.expectSymbol(")"_L1);
    };
    if (m_tokens.isWord("ROLLUP"_L1) && m_tokens.isSymbol("("_L1, 1)) {
        list("rollup_list");
    } else if (m_tokens.isWord("CUBE"_L1) && m_tokens.isSymbol("("_L1, 1)) {
        list("cube_list");
    } else if (m_tokens.isWord("GROUPING"_L1) && m_tokens.isWord("SETS"_L1, 1)) {
        m_context.take();
        m_context.take();
        m_context.expectSymbol("("_L1);
        pugi::xml_node sets = element.append_child("grouping_sets_list");
        // GROUPING SETS recurses, so each set is a full grouping element, nested ones included.
        do
            groupingElement(sets);
        while (m_context.acceptSymbol(","_L1));
        m_context.expectSymbol(")"_L1);
    } else if (m_tokens.isSymbol("("_L1) && m_tokens.isSymbol(")"_L1, 1)) {
        // () : the grand total
        const PlsqlToken start = m_context.take();
        m_context.take();
        sourceTextExpression(element, "grouping_expression", m_context.textFrom(start));
    } else {
        expression(element, "grouping_expression");
    }
}

void PlsqlSqlParser::queryTail(pugi::xml_node holder) {
    // ORDER BY, the row limit and FOR UPDATE are read only in this order. FETCH counts only when
    // FIRST or NEXT follows it.
    if (m_tokens.isWord("ORDER"_L1))
        orderByClause(holder);
    if (m_tokens.isWord("OFFSET"_L1) ||
        (m_tokens.isWord("FETCH"_L1) &&
         (m_tokens.isWord("FIRST"_L1, 1) || m_tokens.isWord("NEXT"_L1, 1)))) {
        // OFFSET n ROWS FETCH FIRST m [PERCENT] ROWS ONLY|WITH TIES
        pugi::xml_node limit = holder.append_child("row_limiting_clause");
        if (m_context.acceptWord("OFFSET"_L1)) {
            additive(limit, "offset");
            if (!m_context.acceptWord("ROWS"_L1))
                m_context.expectWord("ROW"_L1);
        }
        if (m_context.acceptWord("FETCH"_L1)) {
            if (!m_context.acceptWord("FIRST"_L1))
                m_context.expectWord("NEXT"_L1);
            // "FETCH FIRST ROW ONLY" has no count, so no fetch element is written.
            if (!m_tokens.isWord("ROW"_L1) && !m_tokens.isWord("ROWS"_L1))
                additive(limit, "fetch");
            if (m_context.acceptWord("PERCENT"_L1))
                limit.append_attribute("percent").set_value("TRUE");
            if (!m_context.acceptWord("ROWS"_L1))
                m_context.expectWord("ROW"_L1);
            if (m_context.acceptWord("WITH"_L1)) {
                m_context.expectWord("TIES"_L1);
                limit.append_attribute("with_ties").set_value("TRUE");
            } else {
                m_context.expectWord("ONLY"_L1);
            }
        }
    }
    if (m_tokens.isWord("FOR"_L1) && m_tokens.isWord("UPDATE"_L1, 1))
        forUpdateClause(holder);
}

void PlsqlSqlParser::forUpdateClause(pugi::xml_node parent) {
    m_context.take();
    m_context.take();
    pugi::xml_node clause = parent.append_child("for_update_clause");
    if (m_context.acceptWord("OF"_L1)) {
        pugi::xml_node columns = clause.append_child("column_list");
        do
            fullName(columns, "objectName", m_context.takeDottedName(u"a column"_s));
        while (m_context.acceptSymbol(","_L1));
    }
    if (m_context.acceptWord("NOWAIT"_L1)) {
        clause.append_attribute("nowait").set_value("TRUE");
    } else if (m_context.acceptWord("WAIT"_L1)) {
        // WAIT needs a numeric token, and its text is stored as written.
        if (m_tokens.peek().kind != PlsqlTokenKind::Number)
            m_context.fail(u"a number of seconds"_s);
        PlsqlParserContext::setAttribute(clause, "wait", m_tokens.text(m_context.take()));
    } else if (m_context.acceptWord("SKIP"_L1)) {
        m_context.expectWord("LOCKED"_L1);
        clause.append_attribute("skip_locked").set_value("TRUE");
    }
}

void PlsqlSqlParser::orderByClause(pugi::xml_node parent) {
    m_context.expectWord("ORDER"_L1);
    const bool siblings = m_context.acceptWord("SIBLINGS"_L1);
    m_context.expectWord("BY"_L1);
    pugi::xml_node order = parent.append_child("order_by_clause");
    if (siblings)
        order.append_attribute("siblings").set_value("TRUE");
    do {
        pugi::xml_node item = order.append_child("order_by_item");
        // The attribute is added before the key is parsed so that it precedes the key. It is set
        // to "none" when neither ASC nor DESC follows.
        pugi::xml_attribute sortOrder = item.append_attribute("sort_order");
        expression(item, "sort_key");
        if (m_context.acceptWord("ASC"_L1))
            sortOrder.set_value("ASC");
        else if (m_context.acceptWord("DESC"_L1))
            sortOrder.set_value("DESC");
        else
            sortOrder.set_value("none");
        if (m_context.acceptWord("NULLS"_L1)) {
            if (m_context.acceptWord("FIRST"_L1))
                item.append_attribute("nulls_order").set_value("FIRST");
            else if (m_context.acceptWord("LAST"_L1))
                item.append_attribute("nulls_order").set_value("LAST");
            else
                m_context.fail(u"FIRST or LAST"_s);
        }
    } while (m_context.acceptSymbol(","_L1));
}

void PlsqlSqlParser::skipLoosely(pugi::xml_node parent, const char* tag) {
    // PIVOT [XML] (...), UNPIVOT [INCLUDE|EXCLUDE NULLS] (...) are kept as text up to the end
    // of their parentheses; MODEL, made of several parts, up to what ends the query.
    const bool model = m_tokens.isWord("MODEL"_L1);
    // start is the keyword itself, so the kept text begins with it.
    const PlsqlToken start = m_context.take();
    if (model) {
        // MODEL runs until a ")" closing the enclosing parentheses, a ";", ORDER, a set operator,
        // or the end of the text. Nested parentheses are skipped whole, so their contents never
        // end the scan.
        while (!m_tokens.isSymbol(")"_L1) && !m_tokens.isSymbol(";"_L1) &&
               !m_tokens.isWord("ORDER"_L1) && !setOperator(m_tokens) &&
               m_tokens.peek().kind != PlsqlTokenKind::End) {
            if (m_context.acceptSymbol("("_L1))
                m_context.skipToClosingParenthesis();
            else
                m_context.take();
        }
    } else {
        // Words such as XML or INCLUDE NULLS may come before the "(". Any other kind of token
        // fails. The "(" is then taken, and everything up to its matching ")" is taken with it.
        while (!m_tokens.isSymbol("("_L1)) {
            if (m_tokens.peek().kind != PlsqlTokenKind::Word)
                m_context.fail(u"\"(\""_s);
            m_context.take();
        }
        m_context.take();
        m_context.skipToClosingParenthesis();
    }
    PlsqlParserContext::appendText(parent, tag, m_context.textFrom(start));
}
