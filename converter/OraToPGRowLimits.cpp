#include "OraToPGRowLimits.h"

#include "OraToPGExpressionTranslator.h"
#include "OraToPGQueryTools.h"

#include <algorithm>
#include <optional>

using namespace OraToPGQuery;

namespace {

// The comparison operator seen from its other side ("n < ROWNUM" is "ROWNUM > n").
QString mirrored(const QString& op) {
    if (op == u"<")
        return QStringLiteral(">");
    if (op == u">")
        return QStringLiteral("<");
    if (op == u"<=")
        return QStringLiteral(">=");
    if (op == u">=")
        return QStringLiteral("<=");
    return op;
}

// For a row-number bound "ROWNUM op n" or "n op ROWNUM" with an integer n: the number of rows it
// lets through, -1 for all of them; nothing when `condition` is no such bound. Oracle numbers a
// row only once it passed the condition, so ROWNUM = n, ROWNUM > n and ROWNUM >= n let no row
// through when they would skip the first one, and ROWNUM <> n stops before the n-th.
std::optional<qlonglong> rowNumberBound(const pugi::xml_node& condition) {
    if (GetAttr(condition, "expr_type") != u"simple_comparison_t")
        return {};
    const pugi::xml_node comparison = condition.child("comparison_expr");
    const pugi::xml_node first = comparison.child("first_expr");
    const pugi::xml_node second = comparison.child("second_expr");
    QString op = GetAttr(comparison, "type").trimmed();
    pugi::xml_node bound;
    if (isRowNumber(first)) {
        bound = second;
    } else if (isRowNumber(second)) {
        bound = first;
        op = mirrored(op);
    } else {
        return {};
    }
    if (GetAttr(bound, "expr_type") != u"simple_constant_t")
        return {};
    bool isNumber = false;
    const qlonglong n = NodeText(bound.child("constant_expr").child("literal").child("value"))
                            .trimmed()
                            .toLongLong(&isNumber);
    if (!isNumber)
        return {};
    if (op == u"<=")
        return std::max(n, 0LL);
    if (op == u"<")
        return std::max(n - 1, 0LL);
    if (op == u"=")
        return n == 1 ? 1 : 0;
    if (op == u">")
        return n < 1 ? -1 : 0;
    if (op == u">=")
        return n <= 1 ? -1 : 0;
    if (op == u"<>" || op == u"!=" || op == u"^=")
        return n >= 1 ? n - 1 : -1;
    return {};
}

// The top-level conjuncts of a condition with its row-number bounds picked out.
struct TRowNumberSplit {
    QList<pugi::xml_node> Conjuncts;
    QList<pugi::xml_node> Bounds;
    qlonglong Rows = -1; // the fewest rows a bound lets through; -1 when they let all through

    explicit TRowNumberSplit(const pugi::xml_node& condition) {
        collectConjuncts(condition, Conjuncts);
        for (const pugi::xml_node& conjunct : Conjuncts) {
            const std::optional<qlonglong> rows = rowNumberBound(conjunct);
            if (!rows)
                continue;
            Bounds.append(conjunct);
            if (*rows >= 0)
                Rows = Rows < 0 ? *rows : std::min(Rows, *rows);
        }
    }
    QString limit() const {
        return Rows < 0 ? QString() : QStringLiteral("limit ") + QString::number(Rows);
    }
};

// Whether the query works on its rows as a set before it returns them (grouping, DISTINCT,
// aggregate or window functions in its select list): Oracle numbers the rows before that, so a
// LIMIT on the result would count other rows.
bool combinesRows(const pugi::xml_node& query) {
    if (query.child("group_by_clause") || query.child("having_clause") ||
        query.child("distinct_clause"))
        return true;
    static const QStringList kSetFunctions = {
        QStringLiteral("COUNT"),      QStringLiteral("SUM"),    QStringLiteral("AVG"),
        QStringLiteral("MIN"),        QStringLiteral("MAX"),    QStringLiteral("LISTAGG"),
        QStringLiteral("MEDIAN"),     QStringLiteral("STDDEV"), QStringLiteral("VARIANCE"),
        QStringLiteral("ROW_NUMBER"), QStringLiteral("RANK"),   QStringLiteral("DENSE_RANK"),
        QStringLiteral("LAG"),        QStringLiteral("LEAD"),   QStringLiteral("FIRST_VALUE"),
        QStringLiteral("LAST_VALUE"), QStringLiteral("NTILE"),  QStringLiteral("RATIO_TO_REPORT")};
    return containsNode(query.child("select_list"), [](const pugi::xml_node& node) {
        return isNamed(node, "functionName") &&
               kSetFunctions.contains(FullNameText(node).trimmed().toUpper());
    });
}

} // namespace

OraToPGRowLimits::OraToPGRowLimits(OraToPGExpressionTranslator& expressions)
    : m_expressions(expressions) {}

TStringResult OraToPGRowLimits::translateLimitedWhere(const pugi::xml_node& query,
                                                      const pugi::xml_node& condition,
                                                      QString& limit, QList<pugi::xml_node>& bounds,
                                                      const QList<pugi::xml_node>& moved) {
    const TRowNumberSplit split(condition);
    if (!combinesRows(query)) {
        bounds = split.Bounds;
        limit = split.limit();
    }
    const QList<pugi::xml_node> leftOut = bounds + moved;
    return leftOut.isEmpty() ? m_expressions.TranslateCondition(condition)
                             : translateWithoutBounds(split.Conjuncts, leftOut);
}

TStringResult OraToPGRowLimits::translateWithoutBounds(const QList<pugi::xml_node>& conjuncts,
                                                       const QList<pugi::xml_node>& bounds) {
    QStringList ora, pg;
    for (const pugi::xml_node& conjunct : conjuncts) {
        const TStringResult text = m_expressions.TranslateCondition(conjunct);
        ora << text.Ora;
        if (!bounds.contains(conjunct))
            pg << text.PG;
    }
    return {ora.join(QStringLiteral(" AND ")), pg.join(QStringLiteral(" AND "))};
}

TStringResult OraToPGRowLimits::dataChangeWhere(const pugi::xml_node& condition,
                                                const QString& target, bool namedTarget) {
    const TRowNumberSplit split(condition);
    const QList<pugi::xml_node> bounds = namedTarget ? split.Bounds : QList<pugi::xml_node>();
    TQueryLines lines;
    lines.both(QStringLiteral("WHERE"));
    if (bounds.isEmpty()) {
        const TStringResult text = m_expressions.TranslateCondition(condition);
        lines.each(text.Ora, text.PG);
    } else {
        // PostgreSQL has no LIMIT for UPDATE and DELETE: the rows are chosen by their ctid.
        const TStringResult text = translateWithoutBounds(split.Conjuncts, bounds);
        QString pick = QStringLiteral("ctid IN (SELECT ctid FROM ") + target;
        if (!text.PG.trimmed().isEmpty())
            pick += QStringLiteral(" WHERE ") + text.PG;
        if (const QString limit = split.limit(); !limit.isEmpty())
            pick += QStringLiteral(" ") + limit;
        lines.each(text.Ora, pick + ")");
    }
    if (containsNode(condition, isRowNumber, bounds))
        lines.both(kRowNumberMarker);
    // The statement adds its own line break after the condition.
    TStringResult result = lines.result();
    result.Ora.chop(kCrLf.size());
    result.PG.chop(kCrLf.size());
    return result;
}
