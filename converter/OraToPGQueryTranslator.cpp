/*
 * Translates Oracle SELECT statements and views into matching Oracle and PostgreSQL text.
 * AnalizaSelect joins a WITH list to a query expression, and GetQueryExpression hands a single
 * query to translateSelect or a set operation to translateSetOperation, which recurses back into
 * GetQueryExpression. translateSelect reads every clause into a TSelectClauses in a fixed order,
 * and assembleSelect lays them out as lines, dropping some clauses from the PostgreSQL side and
 * adding marker lines for what stays untranslated. State is shared through OraToPGWalkState: the
 * generated-alias counter, the hierarchy context, the INTO locals and the queryStores list that
 * PerformSelectStmt empties before and flushes after each statement.
 */
#include "OraToPGQueryTranslator.h"

#include "OraToPGDictionaryViews.h"
#include "OraToPGExpressionTranslator.h"
#include "OraToPGHierarchy.h"
#include "OraToPGOuterJoins.h"
#include "OraToPGOutput.h"
#include "OraToPGPackageVariables.h"
#include "OraToPGQueryTools.h"
#include "OraToPGRowLimits.h"
#include "OraToPGWalkState.h"

#include <QScopedValueRollback>
#include <algorithm>

using namespace OraToPGQuery;

namespace {

// The columns of every FROM entry in the FROM's order, for a * whose joins changed that order:
// "a.*, b.*"; a plain * when an entry has no name to qualify with.
QString starInWrittenOrder(const TOuterJoinPlan& joins) {
    // Example: Written entries exposed as E and D give "E.*, D.*". A single entry without an
    // exposed name turns the whole result into a plain "*", even when earlier entries had names.
    QStringList stars;
    for (const pugi::xml_node& reference : joins.Written) {
        const QString name = OraToPGOuterJoins::exposedName(reference);
        if (name.isEmpty())
            return QStringLiteral("*");
        stars << name + ".*";
    }
    return stars.join(QStringLiteral(", "));
}

// The PostgreSQL spelling of a select-list alias (the alias clause's PostgreSQL text): upper case,
// without quotes, blanks as underscores, written with AS when it was or when it is a reserved word.
QString selectAliasPG(const QString& alias) {
    // Example: ' as "My Col"' upper-cases to 'AS "MY COL"', loses the AS and the quotes, and
    // becomes ' AS MY_COL'. The AS test runs after upper-casing, so a lower-case "as" is caught
    // too. DATA or DOCUMENT written without AS still gets " AS ".
    QString name = alias.trimmed().toUpper();
    const bool withAs = name.startsWith(u"AS ");
    if (withAs)
        name = name.mid(3).trimmed();
    name.remove(QLatin1Char('"'));
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (withAs || name == u"DATA" || name == u"DOCUMENT")
        return QStringLiteral(" AS ") + name;
    return QStringLiteral(" ") + name;
}

// Whether the query holding the FROM entry `reference` reads COLUMN_VALUE, the column of the
// elements of a collection of a scalar type.
bool readsColumnValue(const pugi::xml_node& reference) {
    // Climbs from the FROM entry to its enclosing query_specification. containsNode does not enter
    // nested queries, so only this query level is searched. The last dotted part is compared, so
    // both COLUMN_VALUE and t.COLUMN_VALUE count.
    pugi::xml_node query = reference.parent();
    while (query && !isNamed(query, "query_specification"))
        query = query.parent();
    return containsNode(query, [](const pugi::xml_node& element) {
        const QString name = nameOf(element);
        return name.section(QLatin1Char('.'), -1).compare(u"COLUMN_VALUE", Qt::CaseInsensitive) ==
               0;
    });
}

// Whether `node` is a call of a window PostgreSQL has no rendering for: an aggregate with KEEP
// over a window, or one skipping NULLs (IGNORE NULLS).
bool isUnrenderedWindow(const pugi::xml_node& node) {
    // KEEP counts only together with an OVER clause. The IGNORE test is a case-insensitive
    // substring match on the nulls attribute.
    if (!isNamed(node, "functionCall"))
        return false;
    return (node.child("keep_dense_rank") && node.child("over_clause")) ||
           GetAttr(node, "nulls").contains(u"IGNORE", Qt::CaseInsensitive);
}

// Whether the FROM entry `reference` is TABLE(x)(+), the elements of a collection outer-joined.
bool isOuterCollection(const pugi::xml_node& reference) {
    return GetAttr(reference, "type") == u"table_collection" &&
           IsTrueAttr(reference.child("table_collection_expression"), "outer_join");
}

// The PostgreSQL join keyword for the parser's join type: outer joins lose "OUTER".
QString joinKeyword(const QString& type) {
    // Example: "left outer" becomes "LEFT OUTER", then "LEFT " once the five letters are chopped,
    // and the blank before OUTER stays. "inner" only becomes "INNER".
    QString keyword = type.toUpper();
    if (keyword.endsWith(u"OUTER"))
        keyword.chop(5);
    return keyword;
}

// Appends GROUP BY and HAVING to the lines of a query written up to its hierarchy.
void appendGrouping(TQueryLines& lines, const QStringList& groupOra, const QStringList& groupPG,
                    const TStringResult& having) {
    // With no GROUP BY items nothing is written, HAVING included. Each clause is a keyword line
    // followed by an indented list line, the same layout ORDER BY uses.
    if (groupOra.isEmpty())
        return;
    lines.both(QStringLiteral("GROUP BY "));
    lines.each(QStringLiteral("  ") + groupOra.join(QStringLiteral(", ")),
               QStringLiteral("  ") + groupPG.join(QStringLiteral(", ")));
    if (!having.IsEmpty()) {
        lines.both(QStringLiteral("HAVING "));
        lines.each(QStringLiteral("  ") + having.Ora, QStringLiteral("  ") + having.PG);
    }
}

} // namespace

// Holds references only. Every collaborator is owned elsewhere and must outlive this translator.
OraToPGQueryTranslator::OraToPGQueryTranslator(OraToPGExpressionTranslator& expressions,
                                               OraToPGRowLimits& rowLimits,
                                               OraToPGHierarchy& hierarchy,
                                               OraToPGPackageVariables& variables,
                                               OraToPGWalkState& state, OraToPGOutput& output)
    : m_expressions(expressions)
    , m_rowLimits(rowLimits)
    , m_hierarchy(hierarchy)
    , m_variables(variables)
    , m_state(state)
    , m_output(output) {}

// The clauses of a SELECT in both dialects, gathered before the query is assembled.
struct OraToPGQueryTranslator::TSelectClauses {
    // A hierarchical query (START WITH / CONNECT BY), and whether it reads a recursive query.
    bool Hierarchical = false;
    // Set from startHierarchy's answer. When true, the FROM reads the recursive query and the
    // CONNECT BY text is left out of the PostgreSQL side.
    bool Recursive = false;
    // One entry per select-list item, with its alias appended. The PostgreSQL alias goes through
    // selectAliasPG.
    QStringList ListOra, ListPG;
    // INTO targets. A PostgreSQL entry holds a glb_ local in place of a package variable.
    QStringList IntoOra, IntoPG;
    // The joins the (+) markers of the WHERE ask for.
    TOuterJoinPlan Joins;
    // The FROM entries, each dialect's joined by commas (PostgreSQL's as the joins above when
    // there are any), and what PostgreSQL reads in their place.
    bool HasFrom = false;
    // Set whenever the query has a from_clause element, even an empty one.
    TStringResult From;
    // Text written after FROM on the PostgreSQL side. It equals From.PG unless the hierarchy is
    // recursive.
    QString FromTarget;
    // The WHERE condition and the row limit taken out of it, with the row-number bounds it took.
    TStringResult Where;
    // PostgreSQL-only limit text built from ROWNUM bounds, written after ORDER BY.
    QString Limit;
    // ROWNUM comparisons turned into Limit. They are left out of the ROWNUM marker search.
    QList<pugi::xml_node> Bounds;
    // The CONNECT BY / START WITH text from OraToPGHierarchy.
    TStringResult Hierarchy;
    // Sort keys, each with its direction and NULLS order.
    QStringList OrderOra, OrderPG;
    // OFFSET ... FETCH FIRST ..., and whether it asks for a percentage of the rows.
    TStringResult RowLimiting;
    bool RowPercent = false;
    // One entry per grouping element, which may itself be GROUPING SETS, CUBE or ROLLUP text.
    QStringList GroupOra, GroupPG;
    // HAVING is written only together with GROUP BY items.
    TStringResult Having;
};

// Used for statements, CTE bodies, FROM sub-queries and TABLE collections. When either part is
// missing only the other is returned, and when both are missing the text is empty.
TStringResult OraToPGQueryTranslator::AnalizaSelect(const pugi::xml_node& node) {
    TStringResult result;
    if (const pugi::xml_node with = node.child("cte_list")) {
        const TStringResult text = GetWithExpression(with);
        result.Ora += text.Ora;
        result.PG += text.PG;
    }
    if (const pugi::xml_node query = node.child("query_expression")) {
        const TStringResult text = GetQueryExpression(query);
        result.Ora += text.Ora;
        result.PG += text.PG;
    }
    return result;
}

// The count puts the comma after every CTE but the last. With three CTEs the index becomes 1, 2
// and 3, so ", " follows the first two. Each body goes back through AnalizaSelect, so a CTE may
// hold its own WITH.
TStringResult OraToPGQueryTranslator::GetWithExpression(const pugi::xml_node& node) {
    TStringResult result{QStringLiteral("WITH ") + kCrLf, QStringLiteral("WITH ") + kCrLf};
    const int count = CountChildNodes(node, "cte");
    int index = 0;
    for (const pugi::xml_node cte : node.children("cte")) {
        const QString name = FullNameText(cte.child("expression_name"));
        const TStringResult query = AnalizaSelect(cte.child("select_statement"));
        const QString separator = ++index < count ? QStringLiteral(", ") : QString();
        result.Ora += name + " AS " + kCrLf + query.Ora + separator + kCrLf;
        result.PG += name + " AS " + kCrLf + query.PG + separator + kCrLf;
    }
    return result;
}

// The parenthesis flag is passed down so the select or set operation wraps its own text in
// parentheses.
TStringResult OraToPGQueryTranslator::GetQueryExpression(const pugi::xml_node& node) {
    const bool parenthesised = IsTrueAttr(node, "is_parenthesis");
    TStringResult result;
    if (const pugi::xml_node with = node.child("cte_list"))
        result = GetWithExpression(with);
    TStringResult body;
    if (const pugi::xml_node select = node.child("query_specification"))
        body = translateSelect(select, parenthesised);
    else if (const pugi::xml_node binary = node.child("binary_query_expression"))
        body = translateSetOperation(binary, parenthesised);
    result.Ora += body.Ora;
    result.PG += body.PG;
    // ORDER BY, OFFSET and FETCH after a parenthesised last branch order and bound the whole
    // query.
    TSelectClauses tail;
    // Reads children of the query_expression node itself. translateSelect reads the same clause
    // names from the query_specification.
    translateSelectOrder(node, tail);
    translateRowLimiting(node, tail);
    TQueryLines lines;
    if (!tail.OrderOra.isEmpty()) {
        lines.both(QStringLiteral("ORDER BY "));
        lines.each(QStringLiteral("  ") + tail.OrderOra.join(QStringLiteral(", ")),
                   QStringLiteral("  ") + tail.OrderPG.join(QStringLiteral(", ")));
    }
    // The row-limiting text carries its own indent and goes on one line in each dialect.
    if (!tail.RowLimiting.IsEmpty())
        lines.each(tail.RowLimiting.Ora, tail.RowLimiting.PG);
    if (tail.RowPercent)
        lines.both(MarkerLine(QStringLiteral("FETCH PERCENT")));
    const TStringResult tailText = lines.result();
    result.Ora += tailText.Ora;
    result.PG += tailText.PG;
    return result;
}

// A set operation missing either branch gives empty text.
TStringResult OraToPGQueryTranslator::translateSetOperation(const pugi::xml_node& node,
                                                            bool parenthesised) {
    const pugi::xml_node firstNode = node.child("first_query_expression");
    const pugi::xml_node secondNode = node.child("second_query_expression");
    if (!firstNode || !secondNode)
        return {};
    QString op = GetAttr(node, "set_operator");
    // With ALL the operator is written as, for example, "UNION ALL ".
    if (IsTrueAttr(node, "is_all"))
        op += QStringLiteral(" ALL ");
    const TStringResult first = GetQueryExpression(firstNode);
    const TStringResult second = GetQueryExpression(secondNode);
    TStringResult result;
    if (parenthesised) {
        result.Ora += QStringLiteral("(") + kCrLf;
        result.PG += QStringLiteral("(") + kCrLf;
    }
    result.Ora += first.Ora + op + kCrLf + second.Ora;
    // Oracle's MINUS is written as PostgreSQL's EXCEPT. Other operators are written as parsed.
    result.PG += first.PG + (op == u"MINUS" ? QStringLiteral("EXCEPT") : op) + kCrLf + second.PG;
    if (parenthesised) {
        result.Ora += QStringLiteral(")") + kCrLf;
        result.PG += QStringLiteral(")") + kCrLf;
    }
    return result;
}

// Returns an empty pair when no name is found, so callers can append the result unchecked. Both
// dialects get the same text.
TStringResult OraToPGQueryTranslator::TranslateAlias(const pugi::xml_node& node) {
    const pugi::xml_node name = node.child("object_name").child("full_name");
    if (!name)
        return {};
    const QString text =
        (IsTrueAttr(node, "with_as") ? QStringLiteral(" AS ") : QStringLiteral(" ")) +
        NodeText(name);
    return {text, text};
}

// The out-parameter is cleared first so it never keeps a previous entry's alias. It receives the
// trimmed PostgreSQL alias text, for example "AS E".
TStringResult OraToPGQueryTranslator::TranslateTableName(const pugi::xml_node& node,
                                                         QString& alias) {
    const QString name = FullNameText(node.child("table_name"));
    TStringResult result{name, name};
    alias.clear();
    if (const pugi::xml_node aliasNode = node.child("alias_clause")) {
        const TStringResult text = TranslateAlias(aliasNode);
        result.Ora += text.Ora;
        result.PG += text.PG;
        alias = text.PG.trimmed();
    }
    return result;
}

TStringResult OraToPGQueryTranslator::translateTableReference(const pugi::xml_node& node) {
    const QString type = GetAttr(node, "type");
    if (type == u"objectname") {
        const pugi::xml_node named = node.child("named_table_reference");
        QString alias;
        TStringResult table = TranslateTableName(named, alias);
        // Oracle's dictionary views read PostgreSQL's catalogue, by the view's name when the
        // query gives no alias.
        const QString name = FullNameText(named.child("table_name")).trimmed();
        // Example: SYS.ALL_TABLES with no alias becomes the view's sub-query followed by "
        // ALL_TABLES". With an alias, the table name is cut from the front of the PostgreSQL text
        // and the alias text that remains is written after the sub-query.
        if (const QString view = OraToPGDictionaryViews::subquery(name); !view.isEmpty())
            table.PG = view + " " +
                       (alias.isEmpty() ? name.section(QLatin1Char('.'), -1)
                                        : table.PG.mid(name.size()).trimmed());
        return table;
    }
    if (type == u"subquery") {
        // Oracle accepts a FROM sub-query without an alias, while PostgreSQL here gets one
        // generated from the shared counter.
        TStringResult query = AnalizaSelect(node.child("query_table_reference"));
        // PostgreSQL wants a sub-query in FROM inside parentheses.
        if (!query.PG.trimmed().startsWith(QLatin1Char('(')))
            query.PG = QStringLiteral("(") + kCrLf + query.PG + ")";
        if (const pugi::xml_node aliasNode = node.child("alias_clause")) {
            const TStringResult alias = TranslateAlias(aliasNode);
            query.Ora += alias.Ora;
            query.PG += alias.PG;
        } else {
            query.PG += QStringLiteral(" ") + generatedAlias();
        }
        return query;
    }
    if (type == u"join")
        return translateJoin(node.child("joined_table"));
    if (type == u"table_collection")
        return translateCollection(node);
    // LATERAL is handled like a sub-query, except that a missing query throws instead of giving
    // empty text.
    if (type == u"lateral") {
        if (!node.child("query_table_reference"))
            throw EOraToPGError(
                QStringLiteral("The parse tree has a LATERAL entry without its query"));
        TStringResult query = AnalizaSelect(node.child("query_table_reference"));
        if (!query.PG.trimmed().startsWith(QLatin1Char('(')))
            query.PG = QStringLiteral("(") + kCrLf + query.PG + ")";
        // TranslateAlias on a missing alias clause returns empty text, which is what triggers the
        // generated alias below.
        const TStringResult alias = TranslateAlias(node.child("alias_clause"));
        return {QStringLiteral("LATERAL ") + query.Ora + alias.Ora,
                QStringLiteral("LATERAL ") + query.PG +
                    (alias.PG.isEmpty() ? QStringLiteral(" ") + generatedAlias() : alias.PG)};
    }
    // Any other entry is no join either: read as one, its missing references would be read as
    // joins again without end.
    if (type.isEmpty())
        throw EOraToPGError(QStringLiteral("The parse tree has a FROM entry (%1) without a type")
                                .arg(QString::fromUtf8(node.name())));
    // An unknown type stops the translation instead of writing text that may be wrong.
    throw EOraToPGError(
        QStringLiteral("The parse tree has a FROM entry (%1) of unknown type \"%2\"")
            .arg(QString::fromUtf8(node.name()), type));
}

// Example: number 0 gives A_PG, 25 gives Z_PG, 27 gives B1_PG (27 % 26 = 1, 27 / 26 = 1) and 52
// gives A2_PG. The counter lives in the walk state and is reset for each view.
QString OraToPGQueryTranslator::generatedAlias() {
    const int number = m_state.takeAliasNumber();
    QString name = QChar(u'A' + number % 26);
    if (number >= 26)
        name += QString::number(number / 26);
    return name + "_PG";
}

TStringResult OraToPGQueryTranslator::translateCollection(const pugi::xml_node& node) {
    const pugi::xml_node collection = node.child("table_collection_expression");
    const pugi::xml_node expression = collection.child("expression");
    TStringResult result;
    if (GetAttr(expression, "expr_type") == u"simple_source_token_t") {
        // XMLTABLE(...), JSON_TABLE(...): written as they stand.
        result = m_expressions.TranslateExpression(expression, false);
        const TStringResult alias = TranslateAlias(node.child("alias_clause"));
        return {result.Ora + alias.Ora, result.PG + alias.PG};
    }
    // A TABLE entry without an expression reads a query held directly in the collection node.
    const TStringResult value = expression ? m_expressions.TranslateExpression(expression, false)
                                           : AnalizaSelect(collection);
    result.Ora = QStringLiteral("TABLE(") + value.Ora + ")";
    if (IsTrueAttr(collection, "outer_join"))
        result.Ora += QStringLiteral("(+)");
    // The rows of a collection are its elements, a collection of a scalar type giving the column
    // COLUMN_VALUE.
    const QString alias = node.child("alias_clause")
                              ? FullNameText(node.child("alias_clause").child("object_name"))
                              : generatedAlias();
    // Example: TABLE(v)(+) t gives "TABLE(v)(+) t" for Oracle and "unnest(v) AS t" for PostgreSQL,
    // followed by "(column_value)" when the query reads COLUMN_VALUE. The PostgreSQL alias is the
    // bare name, without the AS keyword of the Oracle alias clause.
    result.PG = QStringLiteral("unnest(") + value.PG.trimmed() + ") AS " + alias;
    if (readsColumnValue(node))
        result.PG += QStringLiteral("(column_value)");
    if (node.child("alias_clause"))
        result.Ora += TranslateAlias(node.child("alias_clause")).Ora;
    return result;
}

// Both sides go through translateTableReference, so nested joins recurse.
TStringResult OraToPGQueryTranslator::translateJoin(const pugi::xml_node& node) {
    const pugi::xml_node first = node.child("first_table_reference");
    const pugi::xml_node second = node.child("second_table_reference");
    if (!first || !second)
        throw EOraToPGError(
            QStringLiteral("The parse tree has a join (joined_table) without its two tables"));
    TStringResult result = translateTableReference(first);
    const QString keyword = QStringLiteral(" JOIN ");
    const TStringResult secondText = translateTableReference(second);
    const QString type = GetAttr(node, "type");
    // Oracle keeps the parsed join type upper-cased, while PostgreSQL drops OUTER.
    result.Ora += kCrLf + type.toUpper() + keyword + secondText.Ora;
    result.PG += kCrLf + joinKeyword(type) + keyword + secondText.PG;
    if (const pugi::xml_node columns = node.child("using_clause")) {
        QStringList names;
        for (const pugi::xml_node column : columns.children("objectName"))
            names << FullNameText(column).trimmed();
        const QString text = QStringLiteral(" USING (") + names.join(QStringLiteral(", ")) + ")";
        result.Ora += text;
        result.PG += text;
    }
    if (const pugi::xml_node condition = node.child("join_condition")) {
        const TStringResult on = m_expressions.TranslateCondition(expressionOf(condition));
        result.Ora += QStringLiteral(" ON ") + on.Ora;
        result.PG += QStringLiteral(" ON ") + on.PG;
    }
    return result;
}

TStringResult OraToPGQueryTranslator::translateSelect(const pugi::xml_node& node,
                                                      bool parenthesised) {
    // Queries nested in this one have a hierarchy context of their own.
    const QScopedValueRollback<OraToPGWalkState::THierarchyContext> restoreHierarchy(
        m_state.hierarchy());
    // Each query gets fresh clauses. The rollback above restores the outer query's hierarchy
    // context on return or on an exception.
    TSelectClauses clauses;
    clauses.Hierarchical = bool(node.child("hierarchial_clause"));
    // Must run before the select list, whose LEVEL handling reads Recursive.
    clauses.Recursive = m_hierarchy.startHierarchy(node);
    // Planned before the select list and FROM, since both read the plan: the reordered * and the
    // LEFT JOIN text.
    clauses.Joins = OraToPGOuterJoins::plan(node);
    // The clauses are translated in this order: a translation may record what a later one reads
    // (the targets stored after the query, the generated aliases, whether LEVEL is used).
    translateSelectList(node, clauses);
    translateSelectInto(node, clauses);
    translateSelectFrom(node, clauses);
    translateSelectWhere(node, clauses);
    clauses.Hierarchy = m_hierarchy.translateHierarchyClause(node);
    translateSelectOrder(node, clauses);
    translateRowLimiting(node, clauses);
    translateSelectGrouping(node, clauses);
    // A recursive hierarchy reads from the recursive query built on the first FROM entry instead
    // of the FROM text.
    clauses.FromTarget = clauses.From.PG;
    if (clauses.Recursive)
        clauses.FromTarget = m_hierarchy.hierarchyFrom(node, tableReferences(node).first());
    return assembleSelect(node, clauses, parenthesised);
}

void OraToPGQueryTranslator::translateSelectList(const pugi::xml_node& node,
                                                 TSelectClauses& clauses) {
    // Walks the siblings of the first result_column and skips non-element nodes. Items whose
    // Oracle text comes out empty are dropped from both dialects.
    for (pugi::xml_node column = node.child("select_list").child("result_column"); column;
         column = column.next_sibling()) {
        if (column.type() != pugi::node_element)
            continue;
        pugi::xml_node value = column.child("expression");
        if (!value)
            value = column.child("condition");
        TStringResult item = m_expressions.TranslateExpression(value, false);
        if (item.Ora.isEmpty())
            continue;
        // LEVEL read from the recursive query keeps its name as a column of the result.
        if (clauses.Recursive && !column.child("alias_clause") &&
            item.Ora.trimmed().compare(u"LEVEL", Qt::CaseInsensitive) == 0)
            item.PG += QStringLiteral(" AS LEVEL");
        // The Oracle alias is kept as written, while the PostgreSQL alias is normalised by
        // selectAliasPG.
        if (const pugi::xml_node aliasNode = column.child("alias_clause")) {
            const TStringResult alias = TranslateAlias(aliasNode);
            item.Ora += alias.Ora;
            item.PG += selectAliasPG(alias.PG);
        }
        // The joins put the outer-joined tables last: * reads the columns in the FROM's order.
        if (clauses.Joins.active() && clauses.Joins.reordered() && item.PG.trimmed() == u"*")
            item.PG = starInWrittenOrder(clauses.Joins);
        clauses.ListOra << item.Ora;
        clauses.ListPG << item.PG;
    }
}

void OraToPGQueryTranslator::translateSelectInto(const pugi::xml_node& node,
                                                 TSelectClauses& clauses) {
    // The parse tree gives INTO targets in one of two shapes. into_list is read only when
    // into_clause gave nothing. A target that is a package variable becomes a glb_ local, and
    // packageVariableTarget queues its store.
    if (const pugi::xml_node clause = node.child("into_clause")) {
        for (const pugi::xml_node target : clause.child("expression_list").children()) {
            if (target.type() != pugi::node_element)
                continue;
            const TStringResult text = m_expressions.TranslateExpression(target, false);
            const QString local =
                packageVariableTarget(intoTargetName(target), m_state.queryStores());
            clauses.IntoOra << text.Ora;
            clauses.IntoPG << (local.isEmpty() ? text.PG : local);
        }
    }
    if (!clauses.IntoOra.isEmpty())
        return;
    // The written target name is used as it stands in both dialects, unless it is a package
    // variable.
    for (pugi::xml_node target = node.child("into_list").child("expression"); target;
         target = target.next_sibling()) {
        if (target.type() != pugi::node_element)
            continue;
        const QString name = intoTargetName(target);
        const QString local = packageVariableTarget(name, m_state.queryStores());
        clauses.IntoOra << name;
        clauses.IntoPG << (local.isEmpty() ? name : local);
    }
}

void OraToPGQueryTranslator::translateSelectFrom(const pugi::xml_node& node,
                                                 TSelectClauses& clauses) {
    QStringList fromOra, fromPG;
    QList<pugi::xml_node> references;
    // The references are kept alongside the PostgreSQL texts so outerJoinedFrom can find each
    // entry's text by its index.
    for (pugi::xml_node reference = node.child("from_clause").child("table_reference"); reference;
         reference = reference.next_sibling()) {
        if (reference.type() != pugi::node_element)
            continue;
        const TStringResult text = translateTableReference(reference);
        references << reference;
        fromOra << text.Ora;
        fromPG << text.PG;
    }
    clauses.HasFrom = bool(node.child("from_clause"));
    clauses.From = {fromOra.join(QStringLiteral(", ")), fromPG.join(QStringLiteral(", "))};
    // The first entry is skipped in the collection check because outerJoinedFrom writes the first
    // entry as it stands. begin plus min(1, size) keeps an empty list valid.
    if (clauses.Joins.active()) {
        clauses.From.PG = outerJoinedFrom(clauses.Joins, references, fromPG);
    } else if (std::any_of(references.begin() + std::min<qsizetype>(1, references.size()),
                           references.end(), isOuterCollection)) {
        // TABLE(x)(+) keeps the rows before it when the collection is empty: a LEFT JOIN, after
        // the entries before it joined as the commas join them.
        TOuterJoinPlan asWritten;
        // Every entry is marked as not outer and without conditions, so each one becomes a CROSS
        // JOIN except an outer collection, which becomes LEFT JOIN LATERAL ... ON true.
        for (const pugi::xml_node& reference : std::as_const(references))
            asWritten.Entries.append({reference, {}, false});
        clauses.From.PG = outerJoinedFrom(asWritten, references, fromPG);
    }
}

// Example: a, then b outer-joined on a condition, then TABLE(c)(+) gives "a", then "LEFT JOIN b ON
// cond", then "LEFT JOIN LATERAL unnest(c) AS x ON true", each on its own line. An entry missing
// from the references gives empty text, because QList::value(-1) returns an empty string.
QString OraToPGQueryTranslator::outerJoinedFrom(const TOuterJoinPlan& joins,
                                                const QList<pugi::xml_node>& references,
                                                const QStringList& texts) {
    QString from;
    for (const TOuterJoinPlan::TEntry& entry : joins.Entries) {
        const QString table = texts.value(references.indexOf(entry.Reference));
        if (from.isEmpty()) {
            from = table;
            continue;
        }
        if (isOuterCollection(entry.Reference)) {
            from += kCrLf + QStringLiteral("LEFT JOIN LATERAL ") + table + " ON true";
            continue;
        }
        if (!entry.Outer) {
            from += kCrLf + QStringLiteral("CROSS JOIN ") + table;
            continue;
        }
        QStringList on;
        for (const pugi::xml_node& condition : entry.On)
            on << OraToPGOuterJoins::withoutMarkers(m_expressions.TranslateCondition(condition).PG)
                      .trimmed();
        from += kCrLf + QStringLiteral("LEFT JOIN ") + table + " ON " +
                on.join(QStringLiteral(" AND "));
    }
    return from;
}

void OraToPGQueryTranslator::translateSelectWhere(const pugi::xml_node& node,
                                                  TSelectClauses& clauses) {
    // The row-limit translation moves ROWNUM bounds into Limit and Bounds. It also gets the
    // conditions the join plan records as moved.
    if (const pugi::xml_node whereNode = node.child("where_clause").child("condition"))
        clauses.Where = m_rowLimits.translateLimitedWhere(node, whereNode, clauses.Limit,
                                                          clauses.Bounds, clauses.Joins.Moved);
}

void OraToPGQueryTranslator::translateSelectOrder(const pugi::xml_node& node,
                                                  TSelectClauses& clauses) {
    // A sort_order of "none" means no direction was written, so no suffix is added.
    for (const pugi::xml_node item : node.child("order_by_clause").children("order_by_item")) {
        const TStringResult key =
            m_expressions.TranslateExpression(expressionOf(item.child("sort_key")), false);
        QString order = GetAttr(item, "sort_order");
        if (order.compare(u"none", Qt::CaseInsensitive) == 0)
            order.clear();
        QString suffix = order.isEmpty() ? QString() : QStringLiteral(" ") + order;
        // Both sort NULLs high by default (last ascending, first descending); a written order
        // of NULLs is kept.
        if (const QString nulls = GetAttr(item, "nulls_order").toUpper();
            nulls == u"FIRST" || nulls == u"LAST")
            suffix += QStringLiteral(" NULLS ") + nulls;
        clauses.OrderOra << key.Ora + suffix;
        clauses.OrderPG << key.PG + suffix;
    }
}

// Example: OFFSET 5 alone gives "  OFFSET 5 ROWS". No offset and no count gives "  FETCH FIRST 1
// ROWS ONLY". FETCH FIRST 10 PERCENT gives "  FETCH FIRST 10 PERCENT ROWS ONLY" and sets
// RowPercent, which is only set here.
void OraToPGQueryTranslator::translateRowLimiting(const pugi::xml_node& node,
                                                  TSelectClauses& clauses) {
    const pugi::xml_node clause = node.child("row_limiting_clause");
    if (!clause)
        return;
    QStringList ora, pg;
    if (const pugi::xml_node offset = clause.child("offset")) {
        const TStringResult rows = m_expressions.TranslateExpression(expressionOf(offset), false);
        ora << QStringLiteral("OFFSET ") + rows.Ora + " ROWS";
        pg << QStringLiteral("OFFSET ") + rows.PG + " ROWS";
    }
    // FETCH FIRST ROW ONLY is one row.
    const pugi::xml_node fetch = clause.child("fetch");
    if (fetch || !clause.child("offset")) {
        const TStringResult rows =
            fetch ? m_expressions.TranslateExpression(expressionOf(fetch), false)
                  : TStringResult{QStringLiteral("1"), QStringLiteral("1")};
        clauses.RowPercent = IsTrueAttr(clause, "percent");
        const QString percent = clauses.RowPercent ? QStringLiteral(" PERCENT") : QString();
        const QString end = IsTrueAttr(clause, "with_ties") ? QStringLiteral(" ROWS WITH TIES")
                                                            : QStringLiteral(" ROWS ONLY");
        ora << QStringLiteral("FETCH FIRST ") + rows.Ora + percent + end;
        pg << QStringLiteral("FETCH FIRST ") + rows.PG + percent + end;
    }
    clauses.RowLimiting = {QStringLiteral("  ") + ora.join(QLatin1Char(' ')),
                           QStringLiteral("  ") + pg.join(QLatin1Char(' '))};
}

void OraToPGQueryTranslator::translateSelectGrouping(const pugi::xml_node& node,
                                                     TSelectClauses& clauses) {
    // Grouping elements keep their order. HAVING is read whether or not there are any.
    for (const pugi::xml_node element :
         node.child("group_by_clause").children("grouping_element")) {
        const TStringResult text = translateGroupingElement(element);
        clauses.GroupOra << text.Ora;
        clauses.GroupPG << text.PG;
    }
    if (const pugi::xml_node clause = node.child("having_clause"))
        clauses.Having = m_expressions.TranslateExpression(expressionOf(clause), false);
}

// Handles three shapes: a plain expression, GROUPING SETS (recursing into each inner element), and
// CUBE or ROLLUP, where ROLLUP is read whenever there is no cube_list. Example: ROLLUP(a, b) gives
// " ROLLUP(a, b)".
TStringResult OraToPGQueryTranslator::translateGroupingElement(const pugi::xml_node& element) {
    if (const pugi::xml_node expression = element.child("grouping_expression"))
        return m_expressions.TranslateExpression(expressionOf(expression), false);
    QStringList ora, pg;
    if (const pugi::xml_node sets = element.child("grouping_sets_list")) {
        for (const pugi::xml_node inner : sets.children("grouping_element")) {
            const TStringResult text = translateGroupingElement(inner);
            ora << text.Ora;
            pg << text.PG;
        }
        return {QStringLiteral(" GROUPING SETS (") + ora.join(QStringLiteral(", ")) + ")",
                QStringLiteral(" GROUPING SETS (") + pg.join(QStringLiteral(", ")) + ")"};
    }
    const bool cube = bool(element.child("cube_list"));
    for (const pugi::xml_node expression :
         element.child(cube ? "cube_list" : "rollup_list").children("expression")) {
        const TStringResult text = m_expressions.TranslateExpression(expression, false);
        ora << text.Ora;
        pg << text.PG;
    }
    const QString word = cube ? QStringLiteral(" CUBE(") : QStringLiteral(" ROLLUP(");
    return {word + ora.join(QStringLiteral(", ")) + ")",
            word + pg.join(QStringLiteral(", ")) + ")"};
}

// The Oracle side gets every clause written. The PostgreSQL side may lose FROM DUAL, an emptied
// WHERE and a recursive hierarchy, and it gains the ROWNUM limit.
TStringResult OraToPGQueryTranslator::assembleSelect(const pugi::xml_node& node,
                                                     const TSelectClauses& clauses,
                                                     bool parenthesised) const {
    const QString selectOra = clauses.ListOra.join(QStringLiteral(", "));
    const QString selectPG = clauses.ListPG.join(QStringLiteral(", "));
    TQueryLines lines;
    if (parenthesised)
        lines.both(QStringLiteral("("));
    const QString distinct =
        node.child("distinct_clause") ? QStringLiteral(" DISTINCT ") : QString();
    lines.each(QStringLiteral("SELECT ") + distinct + selectOra,
               QStringLiteral("SELECT ") + distinct + selectPG);
    // Oracle's SELECT ... INTO raises NO_DATA_FOUND or TOO_MANY_ROWS unless exactly one row
    // comes back, and routines rely on their handlers for it; PL/pgSQL does so only with STRICT.
    if (!clauses.IntoOra.isEmpty())
        lines.each(QStringLiteral("INTO ") + clauses.IntoOra.join(QStringLiteral(", ")),
                   QStringLiteral("INTO STRICT ") + clauses.IntoPG.join(QStringLiteral(", ")));
    if (clauses.HasFrom) {
        lines.Ora.append(QStringLiteral("FROM ") + clauses.From.Ora);
        // PostgreSQL has no DUAL, so a FROM reading only DUAL is left out of the PostgreSQL text.
        if (clauses.From.PG.trimmed().toUpper() != u"DUAL")
            lines.PG.append(QStringLiteral("FROM ") + clauses.FromTarget);
    }
    if (node.child("where_clause").child("condition")) {
        lines.Ora << QStringLiteral("WHERE ") << QStringLiteral("  ") + clauses.Where.Ora;
        // WHERE is left out of the PostgreSQL text when every condition was taken out, for example
        // when all of them were ROWNUM bounds.
        if (!clauses.Where.PG.trimmed().isEmpty())
            lines.PG << QStringLiteral("WHERE ") << QStringLiteral("  ") + clauses.Where.PG;
    }
    if (!clauses.Hierarchy.IsEmpty()) {
        lines.Ora.append(QStringLiteral("  ") + clauses.Hierarchy.Ora);
        // A recursive hierarchy already lives in FromTarget. A non-recursive one keeps its clause
        // and gets the hierarchy marker below.
        if (!clauses.Recursive)
            lines.PG.append(QStringLiteral("  ") + clauses.Hierarchy.PG);
    }
    appendGrouping(lines, clauses.GroupOra, clauses.GroupPG, clauses.Having);
    if (!clauses.OrderOra.isEmpty()) {
        lines.both(QStringLiteral("ORDER BY "));
        lines.each(QStringLiteral("  ") + clauses.OrderOra.join(QStringLiteral(", ")),
                   QStringLiteral("  ") + clauses.OrderPG.join(QStringLiteral(", ")));
    }
    // The row limit and the lock close the query, after its ORDER BY.
    if (!clauses.Limit.isEmpty())
        lines.PG.append(QStringLiteral("  ") + clauses.Limit);
    // The PostgreSQL ROWNUM limit and any OFFSET/FETCH text both follow ORDER BY.
    if (!clauses.RowLimiting.IsEmpty())
        lines.each(clauses.RowLimiting.Ora, clauses.RowLimiting.PG);
    if (node.child("for_update_clause"))
        lines.both(QStringLiteral(" FOR UPDATE NOWAIT"));
    if (parenthesised)
        lines.both(QStringLiteral(")"));
    // What stays untranslated is marked, on a line of its own after the query.
    if (clauses.Hierarchical && !clauses.Recursive)
        lines.both(kHierarchyMarker);
    // Passing Bounds as skip means ROWNUM comparisons already turned into a limit raise no marker,
    // while any other ROWNUM does.
    if (containsNode(node, isRowNumber, clauses.Bounds))
        lines.both(kRowNumberMarker);
    if (containsNode(node, isUnrenderedWindow))
        lines.both(MarkerLine(QStringLiteral("KEEP OVER / IGNORE NULLS")));
    // PostgreSQL fetches no percentage of the rows: the clause stays as written, refused.
    if (clauses.RowPercent)
        lines.both(MarkerLine(QStringLiteral("FETCH PERCENT")));
    // A join plan that could not be built leaves its failure text as a marker.
    if (!clauses.Joins.Failure.isEmpty())
        lines.both(OraToPGOuterJoins::failureMarker(clauses.Joins.Failure));
    return lines.result();
}

// Stores are cleared first so only this statement's package-variable stores are written.
// packageVariableTarget fills them during the translation, and they go to the PostgreSQL output
// only, after the SELECT, then the list is cleared again.
void OraToPGQueryTranslator::PerformSelectStmt(const pugi::xml_node& node) {
    const pugi::xml_node query = node.child("select_statement");
    if (!query)
        return;
    QStringList& stores = m_state.queryStores();
    stores.clear();
    const TStringResult text = AnalizaSelect(query);
    m_output.each(text.Ora + ";", text.PG + ";");
    // A value selected into a package variable is stored right after the SELECT.
    m_output.pg() += stores;
    stores.clear();
}

// The CREATE line is the same in both dialects. The query follows with a semicolon on each side.
void OraToPGQueryTranslator::PerformCreateView(const pugi::xml_node& node) {
    const pugi::xml_node view = node.child("create_view_statement");
    if (!view)
        return;
    // A view is a statement of its own: its generated sub-query aliases start again at A_PG.
    m_state.resetAliases();
    m_output.both(QStringLiteral("CREATE OR REPLACE VIEW ") +
                  FullNameText(view.child("view_name")) + " AS ");
    if (const pugi::xml_node query = view.child("select_statement")) {
        const TStringResult text = AnalizaSelect(query);
        m_output.each(text.Ora + ";", text.PG + ";");
    }
}

// Example: "pkg.counter" found as a global gives "glb_counter". The local is recorded as
// "glb_counter|" followed by the global's TipData, and "perform
// <Package>_Setcounter(glb_counter);" is queued. An empty or unknown name returns empty, and the
// caller keeps the target text.
QString OraToPGQueryTranslator::packageVariableTarget(const QString& name, QStringList& stores) {
    if (name.isEmpty())
        return {};
    const TGlobalMatch global = m_variables.FindGlobalVariable(name);
    if (!global.Found)
        return {};
    const QString bare = name.section(QLatin1Char('.'), -1).trimmed();
    const QString local = QStringLiteral("glb_") + bare;
    m_state.addIntoLocal(local + "|" + global.TipData);
    stores.append(QStringLiteral("perform ") + global.Package + "_Set" + bare + "(" + local + ");");
    return local;
}
