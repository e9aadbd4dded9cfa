/*
 * Translates Oracle BULK COLLECT and RETURNING INTO forms into PL/pgSQL that fills arrays, writing
 * the Oracle and PostgreSQL lines side by side through the shared OraToPGOutput. isBulkSelect
 * tells whether writeBulkSelect applies to a statement. writeBulkSelect aggregates a query's
 * columns with array_agg over a subquery aliased kep_bulk. writeDataChange appends RETURNING to an
 * already translated statement and wraps the bulk form in a CTE, and writeBulkFetch unrolls a bulk
 * FETCH into a loop of single-row fetches. When targets and values cannot be matched, the first
 * two write a marker line and a fallback, while writeBulkFetch returns false without writing
 * anything.
 */
#include "OraToPGBulkBinding.h"

#include "OraToPGCursorAttributes.h"
#include "OraToPGExpressionTranslator.h"
#include "OraToPGOutput.h"
#include "OraToPGQueryTranslator.h"
#include "OraToPGTypeTranslator.h"

#include <string_view>

namespace {

// The query_specification element giving a query its columns: the first branch of a set operation.
pugi::xml_node firstSpecification(const pugi::xml_node& query) {
    pugi::xml_node expression = query.child("query_expression");
    // Follows first_query_expression down nested binary expressions, so for (A UNION B) MINUS C it
    // reaches A; a level with neither a specification nor a binary expression yields a null node.
    while (expression && !expression.child("query_specification")) {
        const pugi::xml_node binary = expression.child("binary_query_expression");
        if (!binary)
            return {};
        expression = binary.child("first_query_expression");
    }
    return expression.child("query_specification");
}

// The number of columns of the select list of `branch`; 0 when it names them with "*".
int columnCount(const pugi::xml_node& branch) {
    int count = 0;
    for (const pugi::xml_node column : branch.child("select_list").children()) {
        const pugi::xml_node value = column.first_child();
        // Any column that is a simple token ending in '*', which includes t.*, makes the whole
        // count 0, meaning the columns are unknown.
        if (GetAttr(value, "expr_type") == u"simple_source_token_t" &&
            NodeText(value.child("unknown_expr")).trimmed().endsWith(u'*'))
            return 0;
        ++count;
    }
    return count;
}

// "coalesce(array_agg(kep_bulk.kep_1), '{}'), ..." for `targets` filled from the columns of a
// query aliased kep_bulk(kep_1, ...); one target of a query whose columns are not known takes
// the whole rows.
QString aggregates(qsizetype targets, bool rows) {
    // With rows, array_agg of the alias itself collects whole row values; coalesce turns the NULL
    // that array_agg gives for no rows into an empty array.
    if (rows)
        return QStringLiteral("coalesce(array_agg(kep_bulk), '{}')");
    QStringList list;
    // For targets = 2 this yields coalesce(array_agg(kep_bulk.kep_1), '{}'),
    // coalesce(array_agg(kep_bulk.kep_2), '{}').
    for (qsizetype i = 1; i <= targets; ++i)
        list << QStringLiteral("coalesce(array_agg(kep_bulk.kep_%1), '{}')").arg(i);
    return list.join(QStringLiteral(", "));
}

// For count = 3 this gives "kep_1, kep_2, kep_3", the column names that aggregates refers to.
QString columnAliases(qsizetype count) {
    QStringList list;
    for (qsizetype i = 1; i <= count; ++i)
        list << QStringLiteral("kep_%1").arg(i);
    return list.join(QStringLiteral(", "));
}

} // namespace

OraToPGBulkBinding::OraToPGBulkBinding(OraToPGQueryTranslator& queries,
                                       OraToPGExpressionTranslator& expressions,
                                       OraToPGTypeTranslator& types,
                                       OraToPGCursorAttributes& attributes, OraToPGOutput& output)
    : m_queries(queries)
    , m_expressions(expressions)
    , m_types(types)
    , m_attributes(attributes)
    , m_output(output) {}

bool OraToPGBulkBinding::isBulkSelect(const pugi::xml_node& node) {
    // The bulk_collect flag is read from the INTO list of the first branch, the same place
    // writeBulkSelect takes its targets from.
    return IsTrueAttr(firstSpecification(node.child("select_statement")).child("into_list"),
                      "bulk_collect");
}

TStringResult OraToPGBulkBinding::targets(const pugi::xml_node& into, QStringList& pgTargets) {
    QStringList ora;
    // Non-element children are skipped; each target is translated on its own, and callers compare
    // the size of pgTargets with the number of values.
    for (const pugi::xml_node target : into.children()) {
        if (target.type() != pugi::node_element)
            continue;
        const TStringResult text = m_expressions.TranslateExpression(target, false);
        ora << text.Ora;
        pgTargets << text.PG;
    }
    return {ora.join(QStringLiteral(", ")), pgTargets.join(QStringLiteral(", "))};
}

void OraToPGBulkBinding::writeBulkSelect(const pugi::xml_node& node) {
    // The query is translated without its INTO, from a copy of its own: the tree is walked again
    // by a package's second pass.
    pugi::xml_document copy;
    const pugi::xml_node query = copy.append_copy(node.child("select_statement"));
    pugi::xml_node branch = firstSpecification(query);
    QStringList pgTargets;
    const TStringResult into = targets(branch.child("into_list"), pgTargets);
    // Removing the INTO from the copy leaves the plain query, which becomes the FROM subquery.
    branch.remove_child("into_list");
    const TStringResult text = m_queries.AnalizaSelect(query);
    // Counted on the copy; 0 means the select list uses *.
    const int columns = columnCount(branch);
    // One target with any column count but one receives whole rows: SELECT * BULK COLLECT INTO
    // recs gives columns 0, so rows is true and array_agg(kep_bulk) is used.
    const bool rows = pgTargets.size() == 1 && columns != 1;
    // Otherwise the columns must be known and match the targets one to one; two targets against
    // three columns, or against *, fall back to the PostgreSQL query written commented out.
    if (!rows && columns != pgTargets.size()) {
        m_output.both(MarkerLine(QStringLiteral("BULK COLLECT INTO")));
        m_output.each(text.Ora + ";", QStringLiteral("-- ") + text.PG + ";");
        return;
    }
    // On the Oracle side the INTO survives only as a comment above the query.
    m_output.ora() << QStringLiteral("-- BULK COLLECT INTO ") + into.Ora << text.Ora + ";";
    m_output.pg() << QStringLiteral("SELECT ") + aggregates(pgTargets.size(), rows) + " INTO " +
                         into.PG
                  << QStringLiteral("FROM (") << text.PG
                  << QStringLiteral(") AS kep_bulk") +
                         (rows ? QString() : "(" + columnAliases(pgTargets.size()) + ")") + ";";
}

void OraToPGBulkBinding::writeDataChange(const pugi::xml_node& statement,
                                         const TStringResult& text) {
    const pugi::xml_node clause = statement.child("returning_clause");
    if (!clause) {
        m_output.each(text.Ora + ";", text.PG + ";");
        return;
    }
    QStringList oraValues, pgValues;
    for (const pugi::xml_node value : clause.child("expression_list").children("expression")) {
        const TStringResult item = m_expressions.TranslateExpression(value, false);
        oraValues << item.Ora;
        pgValues << item.PG;
    }
    const pugi::xml_node intoList = clause.child("into_list");
    QStringList pgTargets;
    const TStringResult into = targets(intoList, pgTargets);
    const QString ora = text.Ora + " RETURNING " + oraValues.join(QStringLiteral(", ")) +
                        (IsTrueAttr(intoList, "bulk_collect") ? " BULK COLLECT" : "") + " INTO " +
                        into.Ora + ";";
    // Unequal counts of values and targets: the PostgreSQL statement is written without RETURNING,
    // after a marker line.
    if (pgTargets.size() != pgValues.size()) {
        m_output.both(MarkerLine(QStringLiteral("RETURNING INTO")));
        m_output.each(ora, text.PG + ";");
        return;
    }
    if (!IsTrueAttr(intoList, "bulk_collect")) {
        // PL/pgSQL, as Oracle, fails when more than one row comes back.
        m_output.each(ora, text.PG + " RETURNING " + pgValues.join(QStringLiteral(", ")) +
                               " INTO " + into.PG + ";");
        return;
    }
    // Bulk form: RETURNING id BULK COLLECT INTO ids becomes WITH kep_bulk AS (stmt RETURNING id AS
    // kep_1) SELECT coalesce(array_agg(kep_bulk.kep_1), '{}') INTO ids FROM kep_bulk;
    QStringList named;
    for (qsizetype i = 0; i < pgValues.size(); ++i)
        named << pgValues[i] + QStringLiteral(" AS kep_%1").arg(i + 1);
    m_output.ora().append(ora);
    m_output.pg() << QStringLiteral("WITH kep_bulk AS (") << text.PG
                  << QStringLiteral(" RETURNING ") + named.join(QStringLiteral(", ")) + ")"
                  << QStringLiteral("SELECT ") + aggregates(pgValues.size(), false) + " INTO " +
                         into.PG + " FROM kep_bulk;";
}

bool OraToPGBulkBinding::writeBulkFetch(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("fetch_statement");
    const QString cursor = FullNameText(statement.child("cursor_name"));
    QStringList ora, pg, locals;
    // Each target must be a known collection with an element type, which declares its row local;
    // any other target returns false before anything is written.
    for (const pugi::xml_node target : statement.child("into_list").children("expression")) {
        const TStringResult text = m_expressions.TranslateExpression(target, false);
        const auto collection = m_types.collectionOf(text.Ora.trimmed());
        if (!collection || collection->ElementType.isEmpty())
            return false;
        ora << text.Ora;
        pg << text.PG;
        // kep_fetch_1, kep_fetch_2 and so on hold one row's values, one local per target.
        locals << QStringLiteral("kep_fetch_%1").arg(locals.size() + 1);
    }
    // A FETCH without expression targets is left to the caller.
    if (pg.isEmpty())
        return false;
    QString oraLimit;
    QString declarations;
    for (qsizetype i = 0; i < pg.size(); ++i)
        declarations +=
            locals[i] + " " + m_types.collectionOf(ora[i].trimmed())->ElementType + "; ";
    // kep_fetched counts the rows and is incremented before each store, so rows land at indexes 1,
    // 2 and onward.
    declarations += QStringLiteral("kep_fetched integer := 0;");
    // LIMIT is read once, before the first row.
    const pugi::xml_node limit = statement.child("limit");
    if (limit) {
        const TStringResult count = m_expressions.TranslateExpression(limit, false);
        oraLimit = QStringLiteral(" LIMIT ") + count.Ora;
        declarations += QStringLiteral(" kep_limit integer := (") + count.PG + ");";
    }
    m_output.ora().append(QStringLiteral("FETCH ") + cursor + " BULK COLLECT INTO " +
                          ora.join(QStringLiteral(", ")) + oraLimit + ";");
    QStringList& out = m_output.pg();
    // The nested block keeps these locals scoped to this one fetch.
    out << QStringLiteral("DECLARE ") + declarations << QStringLiteral("BEGIN");
    QStringList empty, append;
    for (qsizetype i = 0; i < pg.size(); ++i) {
        // Every collection is emptied first, so each fetch replaces what an earlier one collected.
        empty << pg[i] + " := '{}';";
        append << pg[i] + "[kep_fetched] := " + locals[i] + ";";
    }
    // With LIMIT 2 and five rows left, two rows are fetched and the loop ends on kep_fetched <
    // kep_limit, not on NOT FOUND.
    out << empty.join(u' ')
        << (limit ? QStringLiteral("WHILE kep_fetched < kep_limit LOOP") : QStringLiteral("LOOP"))
        << QStringLiteral("FETCH ") + cursor + " INTO " + locals.join(QStringLiteral(", ")) + ";"
        << QStringLiteral("EXIT WHEN NOT FOUND;")
        << QStringLiteral("kep_fetched := kep_fetched + 1;") << append.join(u' ')
        << QStringLiteral("END LOOP;");
    // Without LIMIT the fetch reads up to the end, which leaves %NOTFOUND true.
    out << m_attributes.afterBulkFetch(node, cursor, QStringLiteral("kep_fetched"),
                                       limit ? QStringLiteral("kep_fetched = kep_limit")
                                             : QStringLiteral("false"));
    // Closes the nested DECLARE block; the true return tells the caller the fetch was written.
    out << QStringLiteral("END;");
    return true;
}
