#include "OraToPGHierarchy.h"

#include "OraToPGExpressionTranslator.h"
#include "OraToPGQueryTools.h"
#include "OraToPGQueryTranslator.h"
#include "OraToPGWalkState.h"

#include <QScopedValueRollback>
#include <algorithm>

using namespace OraToPGQuery;

namespace {

// The words of hierarchical queries the recursive rendering does not reproduce.
bool mentionsHierarchyWord(const pugi::xml_node& node) {
    static const QStringList kWords = {QStringLiteral("NOCYCLE"),
                                       QStringLiteral("CONNECT_BY_ROOT"),
                                       QStringLiteral("SYS_CONNECT_BY_PATH"),
                                       QStringLiteral("CONNECT_BY_ISLEAF"),
                                       QStringLiteral("CONNECT_BY_ISCYCLE"),
                                       QStringLiteral("SIBLINGS")};
    const auto mentions = [](const QString& text) {
        const QString upper = text.toUpper();
        return std::any_of(kWords.begin(), kWords.end(),
                           [&](const QString& word) { return upper.contains(word); });
    };
    // text() reads a leaf's text whether the tree keeps it in a child or in the element.
    if (mentions(QString::fromUtf8(node.text().get())))
        return true;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || isNamed(child, "query_specification"))
            continue;
        if (mentions(QString::fromUtf8(child.name())))
            return true;
        for (const pugi::xml_attribute attribute : child.attributes())
            if (mentions(QString::fromUtf8(attribute.name())) ||
                mentions(QString::fromUtf8(attribute.value())))
                return true;
        if (mentionsHierarchyWord(child))
            return true;
    }
    return false;
}

bool isPrior(const pugi::xml_node& node) {
    return GetAttr(node, "expr_type") == u"unary_prior_t";
}

// Whether the hierarchical query `query` has a recursive rendering: one named table (not DUAL)
// in FROM, a CONNECT BY that uses PRIOR, PRIOR nowhere else, no lock, and none of the
// hierarchy's pseudo-columns and options the rendering does not reproduce.
bool hierarchyRenderable(const pugi::xml_node& query) {
    const pugi::xml_node connect = query.child("hierarchial_clause").child("connect_by_clause");
    if (!connect.child("expression") || query.child("for_update_clause"))
        return false;
    const QList<pugi::xml_node> references = tableReferences(query);
    if (references.size() != 1 || GetAttr(references.first(), "type") != u"objectname")
        return false;
    const QString table =
        FullNameText(references.first().child("named_table_reference").child("table_name"))
            .trimmed();
    if (table.isEmpty() || table.compare(u"DUAL", Qt::CaseInsensitive) == 0)
        return false;
    return containsNode(connect, isPrior) && !containsNode(query, isPrior, {connect}) &&
           !mentionsHierarchyWord(query);
}

} // namespace

OraToPGHierarchy::OraToPGHierarchy(OraToPGExpressionTranslator& expressions,
                                   OraToPGQueryTranslator& queries, OraToPGWalkState& state)
    : m_expressions(expressions)
    , m_queries(queries)
    , m_state(state) {}

bool OraToPGHierarchy::startHierarchy(const pugi::xml_node& query) {
    // A hierarchical query of the usual shape reads a recursive query in place of its table;
    // LEVEL is its column kep_level.
    OraToPGWalkState::THierarchyContext& context = m_state.hierarchy();
    context = {};
    const bool recursive = query.child("hierarchial_clause") && hierarchyRenderable(query);
    if (recursive)
        context.Level = QStringLiteral("kep_level");
    return recursive;
}

TStringResult OraToPGHierarchy::translateHierarchyClause(const pugi::xml_node& query) {
    TStringResult hierarchy;
    // The copy does not read the recursive query.
    const bool levelUsed = m_state.hierarchy().LevelUsed;
    if (const pugi::xml_node clause = query.child("hierarchial_clause")) {
        if (const pugi::xml_node start = clause.child("start_with_clause").child("expression")) {
            const TStringResult text = m_expressions.TranslateExpression(start, false);
            hierarchy = {QStringLiteral("START WITH ") + text.Ora,
                         QStringLiteral("START WITH ") + text.PG};
        }
        if (const pugi::xml_node connect = clause.child("connect_by_clause").child("expression")) {
            const TStringResult text = m_expressions.TranslateExpression(connect, false);
            const QString before = hierarchy.IsEmpty() ? QString() : kCrLf;
            hierarchy.Ora += before + " CONNECT BY " + text.Ora;
            hierarchy.PG += before + " CONNECT BY " + text.PG;
        }
    }
    m_state.hierarchy().LevelUsed = levelUsed;
    return hierarchy;
}

QString OraToPGHierarchy::hierarchyFrom(const pugi::xml_node& query,
                                        const pugi::xml_node& reference) {
    const pugi::xml_node named = reference.child("named_table_reference");
    QString alias;
    const TStringResult table = m_queries.TranslateTableName(named, alias);
    if (alias.startsWith(u"AS ", Qt::CaseInsensitive))
        alias = alias.mid(3).trimmed();
    // The row of the table as a whole: its alias, or the table's name without its schema.
    const QString row =
        alias.isEmpty()
            ? FullNameText(named.child("table_name")).section(QLatin1Char('.'), -1).trimmed()
            : alias;
    OraToPGWalkState::THierarchyContext& context = m_state.hierarchy();
    const bool levelUsed = context.LevelUsed;

    // START WITH rows are on level 1; in CONNECT BY, LEVEL is the child's level and PRIOR reads
    // the parent, a row of the recursive query.
    const QScopedValueRollback<OraToPGWalkState::THierarchyContext> restoreHierarchy(context);
    const pugi::xml_node clause = query.child("hierarchial_clause");
    TStringResult start;
    context = {};
    context.Level = QStringLiteral("1");
    if (const pugi::xml_node condition = clause.child("start_with_clause").child("expression"))
        start = m_expressions.TranslateCondition(condition);
    QStringList priors;
    context.Level = QStringLiteral("(kep_hierarchy.kep_level + 1)");
    context.PriorOperands = &priors;
    const TStringResult connect =
        m_expressions.TranslateCondition(clause.child("connect_by_clause").child("expression"));

    QStringList anchorPriors, priorColumns;
    for (qsizetype i = 0; i < priors.size(); ++i) {
        priorColumns << QStringLiteral("kep_prior_") + QString::number(i + 1);
        anchorPriors << priors.at(i) + " AS " + priorColumns.last();
    }
    const QString columns = priorColumns.join(QStringLiteral(", "));
    // Rows come depth first, as Oracle returns them; a row met again on its own path ends that
    // path (Oracle stops such a query with an error), so a cyclic table ends.
    QStringList lines;
    lines << QStringLiteral("(WITH RECURSIVE kep_hierarchy AS (")
          << QStringLiteral("SELECT ") + row + " AS kep_row, 1 AS kep_level, " +
                 anchorPriors.join(QStringLiteral(", "))
          << QStringLiteral("FROM ") + table.PG;
    if (!start.PG.trimmed().isEmpty())
        lines << QStringLiteral("WHERE ") + start.PG;
    lines << QStringLiteral("UNION ALL")
          << QStringLiteral("SELECT ") + row + ", kep_hierarchy.kep_level + 1, " +
                 priors.join(QStringLiteral(", "))
          << QStringLiteral("FROM kep_hierarchy JOIN ") + table.PG + " ON " + connect.PG
          << QStringLiteral(") SEARCH DEPTH FIRST BY ") + columns + " SET kep_order CYCLE " +
                 columns + " SET kep_cycle USING kep_path"
          << QStringLiteral("SELECT (kep_row).*") +
                 (levelUsed ? QStringLiteral(", kep_level") : QString()) +
                 " FROM kep_hierarchy WHERE NOT kep_cycle ORDER BY kep_order) " + row;
    return lines.join(kCrLf);
}
