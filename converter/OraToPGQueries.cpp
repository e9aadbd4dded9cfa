// Queries and data changes: SELECT with its clauses, set operations and WITH, INSERT, UPDATE,
// DELETE and MERGE, as statements of their own and wherever a query stands inside another
// construct (cursors, cursor loops, EXISTS, sub-queries in expressions).
//
// A query is built as two lists of lines, one per dialect; its text is every line followed by a
// carriage return and line feed.
//
// Row-number bounds (ROWNUM <= n, ...) in the top-level AND chain of a WHERE become the query's
// LIMIT, or for UPDATE and DELETE a choice of rows by ctid; a hierarchical query (START WITH /
// CONNECT BY) over one table reads a recursive query in place of the table. A ROWNUM or a
// hierarchy without such a rendering keeps its Oracle text and is marked by a line "--<ROWNUM>"
// or "--<CONNECT BY>" after the query.

#include "OraToPGHelpers.h"
#include "OraToPostGre.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSchemaOfFirm =
    QStringLiteral("upper(current_setting('PKG_GLOBALS.FIRMANAME', true))");

bool isTrue(const QString& value) {
    return value.compare(u"TRUE", Qt::CaseInsensitive) == 0;
}

// The lines of a query in both dialects.
struct TQueryLines {
    QStringList Ora;
    QStringList PG;

    void both(const QString& line) {
        Ora.append(line);
        PG.append(line);
    }
    void each(const QString& ora, const QString& pg) {
        Ora.append(ora);
        PG.append(pg);
    }
    void append(const TQueryLines& other) {
        Ora += other.Ora;
        PG += other.PG;
    }
    static QString text(const QStringList& lines) {
        QString result;
        for (const QString& line : lines)
            result += line + kCrLf;
        return result;
    }
    TStringResult result() const { return {text(Ora), text(PG)}; }
};

// The expression a clause element stands for: the element itself when it carries an expression
// kind, else its first element child.
pugi::xml_node expressionOf(const pugi::xml_node& holder) {
    if (!GetAttr(holder, "expr_type").isEmpty())
        return holder;
    for (pugi::xml_node child = holder.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

// The name written in an INTO target ("column_referenced_expr"/"objectName"/"full_name").
QString intoTargetName(const pugi::xml_node& expression) {
    return NodeText(
        expression.child("column_referenced_expr").child("objectName").child("full_name"));
}

// `text` with the first occurrence of `what` (ignoring case) replaced by `with`.
QString replaceFirst(QString text, const QString& what, const QString& with) {
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}

// Marker lines of constructs left untranslated, counted by the oratopg report.
const QString kRowNumberMarker = QStringLiteral("--<ROWNUM>");
const QString kHierarchyMarker = QStringLiteral("--<CONNECT BY>");

bool isNamed(const pugi::xml_node& node, std::string_view name) {
    return name == node.name();
}

// The written name of a name expression ("simple_object_name_t"), else empty.
QString nameOf(const pugi::xml_node& expression) {
    if (GetAttr(expression, "expr_type") != u"simple_object_name_t")
        return {};
    return NodeText(
               expression.child("column_referenced_expr").child("objectName").child("full_name"))
        .trimmed();
}

bool isRowNumber(const pugi::xml_node& expression) {
    return nameOf(expression).compare(u"ROWNUM", Qt::CaseInsensitive) == 0;
}

// Whether `node` or an element inside it matches, leaving out `skip` and the queries nested in
// it (each query handles its own clauses).
bool containsNode(const pugi::xml_node& node,
                  const std::function<bool(const pugi::xml_node&)>& match,
                  const QList<pugi::xml_node>& skip = {}) {
    if (skip.contains(node))
        return false;
    if (match(node))
        return true;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && !isNamed(child, "query_specification") &&
            containsNode(child, match, skip))
            return true;
    return false;
}

// The conditions joined by the top-level ANDs of `condition`, in their order.
void collectConjuncts(const pugi::xml_node& condition, QList<pugi::xml_node>& conjuncts) {
    if (GetAttr(condition, "expr_type") == u"logical_and_t") {
        const pugi::xml_node binary = condition.child("binary_expr");
        const pugi::xml_node first = binary.child("first_expr");
        const pugi::xml_node second = binary.child("second_expr");
        if (first && second) {
            collectConjuncts(first, conjuncts);
            collectConjuncts(second, conjuncts);
            return;
        }
    }
    conjuncts.append(condition);
}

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
               kSetFunctions.contains(NodeText(node.child("full_name")).trimmed().toUpper());
    });
}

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

// The FROM entries of a query.
QList<pugi::xml_node> tableReferences(const pugi::xml_node& query) {
    QList<pugi::xml_node> references;
    for (const pugi::xml_node reference : query.child("from_clause").children("table_reference"))
        references.append(reference);
    return references;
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
    const QString table = NodeText(references.first()
                                       .child("named_table_reference")
                                       .child("table_name")
                                       .child("full_name"))
                              .trimmed();
    if (table.isEmpty() || table.compare(u"DUAL", Qt::CaseInsensitive) == 0)
        return false;
    return containsNode(connect, isPrior) && !containsNode(query, isPrior, {connect}) &&
           !mentionsHierarchyWord(query);
}

// Restores a value when the scope ends, also on an exception.
template <class T> class TRestoreOnExit {
public:
    explicit TRestoreOnExit(T& value)
        : m_value(value)
        , m_saved(value) {}
    ~TRestoreOnExit() { m_value = m_saved; }
    TRestoreOnExit(const TRestoreOnExit&) = delete;
    TRestoreOnExit& operator=(const TRestoreOnExit&) = delete;

private:
    T& m_value;
    T m_saved;
};

// The PostgreSQL spelling of a select-list alias (the alias clause's PostgreSQL text): upper case,
// without quotes, blanks as underscores, written with AS when it was or when it is a reserved word.
QString selectAliasPG(const QString& alias) {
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

// The PostgreSQL join keyword for the parser's join type: outer joins lose "OUTER".
QString joinKeyword(const QString& type) {
    QString keyword = type.toUpper();
    if (keyword.endsWith(u"OUTER"))
        keyword.chop(5);
    return keyword;
}

} // namespace

TStringResult TOracleToPostGre::translateQuery(const pugi::xml_node& node) {
    return AnalizaSelect(node);
}

TStringResult TOracleToPostGre::AnalizaSelect(const pugi::xml_node& node) {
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

TStringResult TOracleToPostGre::GetWithExpression(const pugi::xml_node& node) {
    TStringResult result{QStringLiteral("WITH ") + kCrLf, QStringLiteral("WITH ") + kCrLf};
    const int count = CountChildNodes(node, "cte");
    int index = 0;
    for (const pugi::xml_node cte : node.children("cte")) {
        const QString name = NodeText(cte.child("expression_name").child("full_name"));
        const TStringResult query = AnalizaSelect(cte.child("select_statement"));
        const QString separator = ++index < count ? QStringLiteral(", ") : QString();
        result.Ora += name + " AS " + kCrLf + query.Ora + separator + kCrLf;
        result.PG += name + " AS " + kCrLf + query.PG + separator + kCrLf;
    }
    return result;
}

TStringResult TOracleToPostGre::GetQueryExpression(const pugi::xml_node& node) {
    const bool parenthesised = isTrue(GetAttr(node, "is_parenthesis"));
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
    return result;
}

TStringResult TOracleToPostGre::translateSetOperation(const pugi::xml_node& node,
                                                      bool parenthesised) {
    const pugi::xml_node firstNode = node.child("first_query_expression");
    const pugi::xml_node secondNode = node.child("second_query_expression");
    if (!firstNode || !secondNode)
        return {};
    QString op = GetAttr(node, "set_operator");
    if (isTrue(GetAttr(node, "is_all")))
        op += QStringLiteral(" ALL ");
    const TStringResult first = GetQueryExpression(firstNode);
    const TStringResult second = GetQueryExpression(secondNode);
    TStringResult result;
    if (parenthesised) {
        result.Ora += QStringLiteral("(") + kCrLf;
        result.PG += QStringLiteral("(") + kCrLf;
    }
    result.Ora += first.Ora + op + kCrLf + second.Ora;
    result.PG += first.PG + (op == u"MINUS" ? QStringLiteral("EXCEPT") : op) + kCrLf + second.PG;
    if (parenthesised) {
        result.Ora += QStringLiteral(")") + kCrLf;
        result.PG += QStringLiteral(")") + kCrLf;
    }
    return result;
}

TStringResult TOracleToPostGre::TranslateAlias(const pugi::xml_node& node) {
    const pugi::xml_node name = node.child("object_name").child("full_name");
    if (!name)
        return {};
    const QString text =
        (isTrue(GetAttr(node, "with_as")) ? QStringLiteral(" AS ") : QStringLiteral(" ")) +
        NodeText(name);
    return {text, text};
}

TStringResult TOracleToPostGre::TranslateTableName(const pugi::xml_node& node, QString& alias) {
    const QString name = NodeText(node.child("table_name").child("full_name"));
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

TStringResult TOracleToPostGre::translateTableReference(const pugi::xml_node& node) {
    const QString type = GetAttr(node, "type");
    if (type == u"objectname") {
        QString alias;
        TStringResult table = TranslateTableName(node.child("named_table_reference"), alias);
        table.PG = replaceFirst(table.PG, QStringLiteral("USER_TAB_COLUMNS"),
                                QStringLiteral("information_schema.columns"));
        return table;
    }
    if (type == u"subquery") {
        TStringResult query = AnalizaSelect(node.child("query_table_reference"));
        // PostgreSQL wants a sub-query in FROM inside parentheses.
        if (!query.PG.trimmed().startsWith(QLatin1Char('(')))
            query.PG = QStringLiteral("(") + kCrLf + query.PG + ")";
        if (const pugi::xml_node aliasNode = node.child("alias_clause")) {
            const TStringResult alias = TranslateAlias(aliasNode);
            query.Ora += alias.Ora;
            query.PG += alias.PG;
        } else {
            // PostgreSQL wants an alias for every sub-query in FROM: A_PG, B_PG, ... per routine.
            const int number = FLastAlias++;
            QString name = QChar(u'A' + number % 26);
            if (number >= 26)
                name += QString::number(number / 26);
            query.PG += QStringLiteral(" ") + name + "_PG";
        }
        return query;
    }
    return translateJoin(node.child("joined_table"));
}

TStringResult TOracleToPostGre::translateJoin(const pugi::xml_node& node) {
    TStringResult result = translateTableReference(node.child("first_table_reference"));
    const QString keyword = QStringLiteral(" JOIN ");
    const pugi::xml_node second = node.child("second_table_reference");
    const TStringResult secondText = translateTableReference(second);
    const QString type = GetAttr(node, "type");
    result.Ora += kCrLf + type.toUpper() + keyword + secondText.Ora;
    result.PG += kCrLf + joinKeyword(type) + keyword + secondText.PG;
    if (const pugi::xml_node condition = node.child("join_condition")) {
        const TStringResult on = TranslateCondition(expressionOf(condition));
        result.Ora += QStringLiteral(" ON ") + on.Ora;
        result.PG += QStringLiteral(" ON ") + on.PG;
    }
    return result;
}

TStringResult TOracleToPostGre::translateSelect(const pugi::xml_node& node, bool parenthesised) {
    // A hierarchical query of the usual shape reads a recursive query in place of its table;
    // LEVEL is its column kep_level. Queries nested in this one have a context of their own.
    TRestoreOnExit<THierarchyContext> restoreHierarchy(FHierarchy);
    FHierarchy = {};
    const bool hierarchical = bool(node.child("hierarchial_clause"));
    const bool recursive = hierarchical && hierarchyRenderable(node);
    if (recursive)
        FHierarchy.Level = QStringLiteral("kep_level");

    // Select list.
    QStringList listOra, listPG;
    for (pugi::xml_node column = node.child("select_list").child("result_column"); column;
         column = column.next_sibling()) {
        if (column.type() != pugi::node_element)
            continue;
        pugi::xml_node value = column.child("expression");
        if (!value)
            value = column.child("condition");
        TStringResult item = TranslateExpression(value, false);
        if (item.Ora.isEmpty())
            continue;
        // LEVEL read from the recursive query keeps its name as a column of the result.
        if (recursive && !column.child("alias_clause") &&
            item.Ora.trimmed().compare(u"LEVEL", Qt::CaseInsensitive) == 0)
            item.PG += QStringLiteral(" AS LEVEL");
        if (const pugi::xml_node aliasNode = column.child("alias_clause")) {
            const TStringResult alias = TranslateAlias(aliasNode);
            item.Ora += alias.Ora;
            item.PG += selectAliasPG(alias.PG);
        }
        listOra << item.Ora;
        listPG << item.PG;
    }
    const QString selectOra = listOra.join(QStringLiteral(", "));
    const QString selectPG = listPG.join(QStringLiteral(", "));

    // INTO.
    QStringList intoOra, intoPG;
    if (const pugi::xml_node clause = node.child("into_clause")) {
        for (const pugi::xml_node target : clause.child("expression_list").children()) {
            if (target.type() != pugi::node_element)
                continue;
            const TStringResult text = TranslateExpression(target, false);
            const QString local = packageVariableTarget(intoTargetName(target), FQueryStores);
            intoOra << text.Ora;
            intoPG << (local.isEmpty() ? text.PG : local);
        }
    }
    if (intoOra.isEmpty()) {
        for (pugi::xml_node target = node.child("into_list").child("expression"); target;
             target = target.next_sibling()) {
            if (target.type() != pugi::node_element)
                continue;
            const QString name = intoTargetName(target);
            const QString local = packageVariableTarget(name, FQueryStores);
            intoOra << name;
            intoPG << (local.isEmpty() ? name : local);
        }
    }

    // FROM.
    QStringList fromOra, fromPG;
    for (pugi::xml_node reference = node.child("from_clause").child("table_reference"); reference;
         reference = reference.next_sibling()) {
        if (reference.type() != pugi::node_element)
            continue;
        const TStringResult text = translateTableReference(reference);
        fromOra << text.Ora;
        fromPG << text.PG;
    }
    const bool hasFrom = bool(node.child("from_clause"));
    const QString from = fromPG.join(QStringLiteral(", "));

    // WHERE.
    const pugi::xml_node whereNode = node.child("where_clause").child("condition");
    TStringResult where;
    QString limit;
    QList<pugi::xml_node> bounds;
    if (whereNode) {
        const TRowNumberSplit split(whereNode);
        if (!combinesRows(node)) {
            bounds = split.Bounds;
            limit = split.limit();
        }
        where = bounds.isEmpty() ? TranslateCondition(whereNode)
                                 : translateWithoutBounds(split.Conjuncts, bounds);
    }

    // Queries over Oracle's dictionary views read PostgreSQL's catalogue instead.
    const QString fromUpper = from.trimmed().toUpper();
    const bool sequenceQuery =
        fromUpper == u"USER_OBJECTS" && where.Ora.toUpper().contains(u"SEQ_");
    const bool columnsQuery = fromUpper == u"USER_TAB_COLS";
    QString wherePG = where.PG;
    if (!wherePG.trimmed().isEmpty()) {
        if (sequenceQuery) {
            wherePG = replaceFirst(wherePG, QStringLiteral("OBJECT_NAME"),
                                   QStringLiteral("upper(relname)")) +
                      " AND upper(schemaname) = " + kSchemaOfFirm;
        } else if (columnsQuery) {
            wherePG = replaceFirst(wherePG, QStringLiteral("TABLE_NAME"),
                                   QStringLiteral("upper(Table_Name)"));
            wherePG = replaceFirst(wherePG, QStringLiteral("AND ORDINAL_POSITION IS NOT NULL"),
                                   QString());
            if (!wherePG.toUpper().contains(u"TMP_"))
                wherePG += QStringLiteral(" and upper(TABLE_SCHEMA) = ") + kSchemaOfFirm;
        }
    }

    // Hierarchy, copied in Oracle syntax; the PostgreSQL text keeps it only for a shape without
    // a recursive rendering.
    TStringResult hierarchy;
    const bool levelUsed = FHierarchy.LevelUsed; // the copy does not read the recursive query
    if (const pugi::xml_node clause = node.child("hierarchial_clause")) {
        if (const pugi::xml_node start = clause.child("start_with_clause").child("expression")) {
            const TStringResult text = TranslateExpression(start, false);
            hierarchy = {QStringLiteral("START WITH ") + text.Ora,
                         QStringLiteral("START WITH ") + text.PG};
        }
        if (const pugi::xml_node connect = clause.child("connect_by_clause").child("expression")) {
            const TStringResult text = TranslateExpression(connect, false);
            const QString before = hierarchy.IsEmpty() ? QString() : kCrLf;
            hierarchy.Ora += before + " CONNECT BY " + text.Ora;
            hierarchy.PG += before + " CONNECT BY " + text.PG;
        }
    }
    FHierarchy.LevelUsed = levelUsed;

    // ORDER BY.
    QStringList orderOra, orderPG;
    for (const pugi::xml_node item : node.child("order_by_clause").children("order_by_item")) {
        const TStringResult key = TranslateExpression(expressionOf(item.child("sort_key")), false);
        QString order = GetAttr(item, "sort_order");
        if (order.compare(u"none", Qt::CaseInsensitive) == 0)
            order.clear();
        const QString suffix = order.isEmpty() ? QString() : QStringLiteral(" ") + order;
        orderOra << key.Ora + suffix;
        orderPG << key.PG + suffix;
    }

    // GROUP BY and HAVING.
    QStringList groupOra, groupPG;
    for (const pugi::xml_node element :
         node.child("group_by_clause").children("grouping_element")) {
        if (const pugi::xml_node expression = element.child("grouping_expression")) {
            const TStringResult text = TranslateExpression(expressionOf(expression), false);
            groupOra << text.Ora;
            groupPG << text.PG;
            continue;
        }
        QStringList ora, pg;
        for (const pugi::xml_node expression :
             element.child("rollup_list").children("expression")) {
            const TStringResult text = TranslateExpression(expression, false);
            ora << text.Ora;
            pg << text.PG;
        }
        groupOra << QStringLiteral(" ROLLUP(") + ora.join(QStringLiteral(", ")) + ")";
        groupPG << QStringLiteral(" ROLLUP(") + pg.join(QStringLiteral(", ")) + ")";
    }
    TStringResult having;
    if (const pugi::xml_node clause = node.child("having_clause"))
        having = TranslateExpression(expressionOf(clause), false);

    QString fromTarget = from;
    if (sequenceQuery)
        fromTarget = QStringLiteral("pg_statio_all_sequences");
    else if (columnsQuery)
        fromTarget = QStringLiteral("information_schema.Columns");
    else if (recursive)
        fromTarget = hierarchyFrom(node, tableReferences(node).first());

    // Assembly.
    TQueryLines lines;
    if (parenthesised)
        lines.both(QStringLiteral("("));
    QString distinctOra, distinctPG;
    if (node.child("distinct_clause"))
        distinctOra = distinctPG = QStringLiteral(" DISTINCT ");
    else if (selectOra.toUpper().contains(u"DENSE_RANK"))
        distinctPG = QStringLiteral(" DISTINCT "); // KEEP (DENSE_RANK ...) became a window
    lines.each(QStringLiteral("SELECT ") + distinctOra + selectOra,
               QStringLiteral("SELECT ") + distinctPG + selectPG);
    // Oracle's SELECT ... INTO raises NO_DATA_FOUND or TOO_MANY_ROWS unless exactly one row
    // comes back, and routines rely on their handlers for it; PL/pgSQL does so only with STRICT.
    if (!intoOra.isEmpty())
        lines.each(QStringLiteral("INTO ") + intoOra.join(QStringLiteral(", ")),
                   QStringLiteral("INTO STRICT ") + intoPG.join(QStringLiteral(", ")));
    if (hasFrom) {
        lines.Ora.append(QStringLiteral("FROM ") + fromOra.join(QStringLiteral(", ")));
        if (fromUpper != u"DUAL")
            lines.PG.append(QStringLiteral("FROM ") + fromTarget);
    }
    if (whereNode) {
        lines.Ora << QStringLiteral("WHERE ") << QStringLiteral("  ") + where.Ora;
        if (!wherePG.trimmed().isEmpty())
            lines.PG << QStringLiteral("WHERE ") << QStringLiteral("  ") + wherePG;
    }
    if (!hierarchy.IsEmpty()) {
        lines.Ora.append(QStringLiteral("  ") + hierarchy.Ora);
        if (!recursive)
            lines.PG.append(QStringLiteral("  ") + hierarchy.PG);
    }
    if (!groupOra.isEmpty()) {
        // A KEEP (DENSE_RANK ...) became a window function, which needs no grouping.
        const bool window = lines.Ora.join(QLatin1Char(' ')).toUpper().contains(u"DENSE_RANK");
        lines.Ora << QStringLiteral("GROUP BY ")
                  << QStringLiteral("  ") + groupOra.join(QStringLiteral(", "));
        if (!window)
            lines.PG << QStringLiteral("GROUP BY ")
                     << QStringLiteral("  ") + groupPG.join(QStringLiteral(", "));
        if (!having.IsEmpty()) {
            lines.both(QStringLiteral("HAVING "));
            lines.each(QStringLiteral("  ") + having.Ora, QStringLiteral("  ") + having.PG);
        }
    }
    if (!orderOra.isEmpty()) {
        lines.both(QStringLiteral("ORDER BY "));
        lines.each(QStringLiteral("  ") + orderOra.join(QStringLiteral(", ")),
                   QStringLiteral("  ") + orderPG.join(QStringLiteral(", ")));
    }
    // The row limit and the lock close the query, after its ORDER BY.
    if (!limit.isEmpty())
        lines.PG.append(QStringLiteral("  ") + limit);
    if (node.child("for_update_clause"))
        lines.both(QStringLiteral(" FOR UPDATE NOWAIT"));
    if (parenthesised)
        lines.both(QStringLiteral(")"));
    // What stays untranslated is marked, on a line of its own after the query.
    if (hierarchical && !recursive)
        lines.both(kHierarchyMarker);
    if (containsNode(node, isRowNumber, bounds))
        lines.both(kRowNumberMarker);
    return lines.result();
}

TStringResult TOracleToPostGre::translateWithoutBounds(const QList<pugi::xml_node>& conjuncts,
                                                       const QList<pugi::xml_node>& bounds) {
    QStringList ora, pg;
    for (const pugi::xml_node& conjunct : conjuncts) {
        const TStringResult text = TranslateCondition(conjunct);
        ora << text.Ora;
        if (!bounds.contains(conjunct))
            pg << text.PG;
    }
    return {ora.join(QStringLiteral(" AND ")), pg.join(QStringLiteral(" AND "))};
}

QString TOracleToPostGre::hierarchyFrom(const pugi::xml_node& query,
                                        const pugi::xml_node& reference) {
    const pugi::xml_node named = reference.child("named_table_reference");
    QString alias;
    const TStringResult table = TranslateTableName(named, alias);
    if (alias.startsWith(u"AS ", Qt::CaseInsensitive))
        alias = alias.mid(3).trimmed();
    // The row of the table as a whole: its alias, or the table's name without its schema.
    const QString row = alias.isEmpty() ? NodeText(named.child("table_name").child("full_name"))
                                              .section(QLatin1Char('.'), -1)
                                              .trimmed()
                                        : alias;
    const bool levelUsed = FHierarchy.LevelUsed;

    // START WITH rows are on level 1; in CONNECT BY, LEVEL is the child's level and PRIOR reads
    // the parent, a row of the recursive query.
    TRestoreOnExit<THierarchyContext> restoreHierarchy(FHierarchy);
    const pugi::xml_node clause = query.child("hierarchial_clause");
    TStringResult start;
    FHierarchy = {};
    FHierarchy.Level = QStringLiteral("1");
    if (const pugi::xml_node condition = clause.child("start_with_clause").child("expression"))
        start = TranslateCondition(condition);
    QStringList priors;
    FHierarchy.Level = QStringLiteral("(kep_hierarchy.kep_level + 1)");
    FHierarchy.PriorOperands = &priors;
    const TStringResult connect =
        TranslateCondition(clause.child("connect_by_clause").child("expression"));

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

TStringResult TOracleToPostGre::GetInsertExpression(const pugi::xml_node& node) {
    QString alias;
    TStringResult target =
        TranslateTableName(node.child("target_table").child("named_table_reference"), alias);
    if (alias.trimmed().toUpper() == u"FIELDS")
        target.PG = replaceFirst(target.PG, QStringLiteral("FIELDS"), QString());

    QStringList columns;
    for (pugi::xml_node column = node.child("column_list").child("objectName"); column;
         column = column.next_sibling())
        if (column.type() == pugi::node_element)
            columns << NodeText(column.child("full_name"));

    TQueryLines lines;
    lines.each(QStringLiteral("INSERT INTO ") + target.Ora,
               QStringLiteral("INSERT INTO ") + target.PG);
    if (!columns.isEmpty()) {
        lines.both(QStringLiteral("("));
        lines.both(columns.join(QStringLiteral(", ")));
        lines.both(QStringLiteral(")"));
    }
    if (const pugi::xml_node values = node.child("insert_values")) {
        QStringList ora, pg;
        for (const pugi::xml_node value : values.child("row_values").children()) {
            if (value.type() != pugi::node_element)
                continue;
            TStringResult text = TranslateExpression(value, false);
            if (const pugi::xml_node aliasNode = value.child("alias_clause")) {
                const TStringResult aliasText = TranslateAlias(aliasNode);
                text.Ora += aliasText.Ora;
                text.PG += aliasText.PG;
            }
            if (text.IsEmpty())
                continue;
            ora << text.Ora;
            pg << text.PG;
        }
        lines.both(QStringLiteral("VALUES"));
        lines.both(QStringLiteral("("));
        lines.each(ora.join(QStringLiteral(", ")), pg.join(QStringLiteral(", ")));
        lines.both(QStringLiteral(")"));
    } else if (const pugi::xml_node query = node.child("insert_query")) {
        const TStringResult text = GetQueryExpression(query);
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
}

TStringResult TOracleToPostGre::GetUpdateExpression(const pugi::xml_node& node) {
    const pugi::xml_node targetNode = node.child("target_table");
    TStringResult target;
    const pugi::xml_node table = targetNode.child("named_table_reference");
    if (table) {
        QString alias;
        target = TranslateTableName(table, alias);
    } else {
        target = AnalizaSelect(targetNode.child("query_table_reference"));
    }
    QStringList ora, pg;
    for (const pugi::xml_node assignment : node.children("set_clause")) {
        const TStringResult text = TranslateExpression(expressionOf(assignment), true);
        ora << text.Ora;
        pg << text.PG;
    }
    TQueryLines lines;
    lines.each(QStringLiteral("UPDATE ") + target.Ora, QStringLiteral("UPDATE ") + target.PG);
    lines.both(QStringLiteral("SET"));
    lines.each(ora.join(QStringLiteral(",") + kCrLf), pg.join(QStringLiteral(",") + kCrLf));
    if (const pugi::xml_node condition = node.child("where_clause").child("condition")) {
        const TStringResult text = dataChangeWhere(condition, target.PG, bool(table));
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
}

TStringResult TOracleToPostGre::GetDeleteExpression(const pugi::xml_node& node) {
    QString alias;
    const TStringResult target =
        TranslateTableName(node.child("target_table").child("named_table_reference"), alias);
    TQueryLines lines;
    lines.each(QStringLiteral("DELETE FROM ") + target.Ora,
               QStringLiteral("DELETE FROM ") + target.PG);
    if (const pugi::xml_node condition = node.child("where_clause").child("condition")) {
        const TStringResult text = dataChangeWhere(condition, target.PG, true);
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
}

TStringResult TOracleToPostGre::dataChangeWhere(const pugi::xml_node& condition,
                                                const QString& target, bool namedTarget) {
    const TRowNumberSplit split(condition);
    const QList<pugi::xml_node> bounds = namedTarget ? split.Bounds : QList<pugi::xml_node>();
    TQueryLines lines;
    lines.both(QStringLiteral("WHERE"));
    if (bounds.isEmpty()) {
        const TStringResult text = TranslateCondition(condition);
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

void TOracleToPostGre::AnalizaMerge(const pugi::xml_node& node) {
    const pugi::xml_node targetNode = node.child("target_table");
    const pugi::xml_node sourceNode = node.child("source_table");
    const pugi::xml_node conditionNode = node.child("search_condition");
    if (!targetNode || !sourceNode || !conditionNode)
        return;

    QString targetAlias;
    const TStringResult target =
        TranslateTableName(targetNode.child("named_table_reference"), targetAlias);
    QString sourceAlias;
    TStringResult source;
    if (const pugi::xml_node table = sourceNode.child("named_table_reference")) {
        source = TranslateTableName(table, sourceAlias);
        source.PG = QStringLiteral("( SELECT * FROM ") + source.PG + ")";
    } else {
        source = AnalizaSelect(sourceNode.child("query_table_reference"));
        if (const pugi::xml_node aliasNode = sourceNode.child("alias_clause")) {
            const TStringResult alias = TranslateAlias(aliasNode);
            source.Ora += alias.Ora;
            sourceAlias = alias.PG.trimmed();
        }
    }
    const TStringResult condition = TranslateCondition(expressionOf(conditionNode));

    // The target's alias is dropped where PostgreSQL names the target's columns.
    const QString qualifier = targetAlias + ".";
    TStringResult insert, update;
    for (const pugi::xml_node action : node.children("merge_action")) {
        if (const pugi::xml_node insertAction = action.child("merge_insert_action")) {
            QStringList columnsOra, columnsPG, valuesOra, valuesPG;
            for (pugi::xml_node column =
                     insertAction.child("column_list_reference").child("objectName");
                 column; column = column.next_sibling()) {
                if (column.type() != pugi::node_element)
                    continue;
                const QString name = NodeText(column.child("full_name"));
                columnsOra << name;
                columnsPG << (targetAlias.isEmpty() ? name : replaceFirst(name, qualifier, {}));
            }
            for (pugi::xml_node value = insertAction.child("row_values").child("expression"); value;
                 value = value.next_sibling()) {
                if (value.type() != pugi::node_element)
                    continue;
                TStringResult text = TranslateExpression(value, false);
                if (const pugi::xml_node aliasNode = value.child("alias_clause")) {
                    const TStringResult aliasText = TranslateAlias(aliasNode);
                    text.Ora += aliasText.Ora;
                    text.PG += aliasText.PG;
                }
                valuesOra << text.Ora;
                valuesPG << text.PG;
            }
            const QString head = QStringLiteral("WHEN NOT MATCHED THEN INSERT (");
            insert.Ora = head + columnsOra.join(QStringLiteral(", ")) + ") VALUES (" +
                         valuesOra.join(QStringLiteral(", ")) + ") ";
            insert.PG = head + columnsPG.join(QStringLiteral(", ")) + ") VALUES (" +
                        valuesPG.join(QStringLiteral(", ")) + ") ";
        }
        if (const pugi::xml_node updateAction = action.child("merge_update_action")) {
            QStringList ora, pg;
            for (const pugi::xml_node assignment : updateAction.children("assignment_set_clause")) {
                const TStringResult text = TranslateExpression(expressionOf(assignment), false);
                ora << text.Ora;
                QString assignmentPG = text.PG.toUpper();
                QStringList sides = assignmentPG.split(QLatin1Char('='));
                if (sides.size() == 2 && !targetAlias.isEmpty()) {
                    sides[0] = replaceFirst(sides[0], qualifier, {});
                    assignmentPG = sides.join(QLatin1Char('='));
                }
                pg << assignmentPG;
            }
            const QString head = QStringLiteral("WHEN MATCHED THEN UPDATE SET ");
            update.Ora = head + ora.join(QStringLiteral(", "));
            update.PG = head + pg.join(QStringLiteral(", "));
        }
    }

    FOraOutput << QStringLiteral("MERGE INTO ") + target.Ora
               << QStringLiteral("USING ") + source.Ora
               << QStringLiteral("ON ( ") + condition.Ora + " )" << insert.Ora << update.Ora;

    if (!sourceAlias.isEmpty() && !FCursoareLoop.contains(sourceAlias.toUpper()))
        FCursoareLoop.append(sourceAlias.toUpper());
    FPGOutput << QStringLiteral("FOR ") + sourceAlias + " IN " + source.PG + " LOOP";
    QString insertPG = insert.PG;
    insertPG.remove(QStringLiteral("WHEN NOT MATCHED THEN INSERT"), Qt::CaseInsensitive);
    if (!update.PG.isEmpty()) {
        QString updatePG = update.PG;
        updatePG.remove(QStringLiteral("WHEN MATCHED THEN UPDATE"), Qt::CaseInsensitive);
        FPGOutput << QStringLiteral("UPDATE  ") + target.PG << updatePG << QStringLiteral("WHERE")
                  << condition.PG + ";";
        if (!insert.PG.isEmpty()) {
            // INSERT names its target's alias with AS.
            QString insertTarget = target.PG;
            const QStringList pieces =
                target.PG.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!targetAlias.toUpper().contains(u"AS ") && pieces.size() == 2 &&
                pieces.at(1) == targetAlias.toUpper())
                insertTarget = pieces.at(0) + " AS " + pieces.at(1);
            FPGOutput << QStringLiteral("IF NOT FOUND THEN  ")
                      << QStringLiteral("  INSERT INTO ") + insertTarget << insertPG + ";"
                      << QStringLiteral("END IF;  ");
        }
    } else if (!insert.PG.isEmpty()) {
        FPGOutput << QStringLiteral("  INSERT INTO ") + target.PG << insertPG + ";";
    }
    FPGOutput << QStringLiteral("END LOOP;");
}

void TOracleToPostGre::PerformSelectStmt(const pugi::xml_node& node) {
    const pugi::xml_node query = node.child("select_statement");
    if (!query)
        return;
    FQueryStores.clear();
    const TStringResult text = AnalizaSelect(query);
    writeEach(text.Ora + ";", text.PG + ";");
    // A value selected into a package variable is stored right after the SELECT.
    FPGOutput += FQueryStores;
    FQueryStores.clear();
}

void TOracleToPostGre::writeDataChange(const pugi::xml_node& node, const char* element,
                                       TDataChangeTranslation translate) {
    const pugi::xml_node statement = node.child(element);
    if (!statement)
        return;
    const TStringResult text = (this->*translate)(statement);
    writeEach(text.Ora + ";", text.PG + ";");
}

void TOracleToPostGre::PerformInsertStmt(const pugi::xml_node& node) {
    writeDataChange(node, "insert_statement", &TOracleToPostGre::GetInsertExpression);
}

void TOracleToPostGre::PerformUpdateStmt(const pugi::xml_node& node) {
    writeDataChange(node, "update_statement", &TOracleToPostGre::GetUpdateExpression);
}

void TOracleToPostGre::PerformDeleteStmt(const pugi::xml_node& node) {
    writeDataChange(node, "delete_statement", &TOracleToPostGre::GetDeleteExpression);
}

void TOracleToPostGre::PerformCreateView(const pugi::xml_node& node) {
    const pugi::xml_node view = node.child("create_view_statement");
    if (!view)
        return;
    // A view is a statement of its own: its generated sub-query aliases start again at A_PG.
    FLastAlias = 0;
    writeBoth(QStringLiteral("CREATE OR REPLACE VIEW ") +
              NodeText(view.child("view_name").child("full_name")) + " AS ");
    if (const pugi::xml_node query = view.child("select_statement")) {
        const TStringResult text = translateQuery(query);
        writeEach(text.Ora + ";", text.PG + ";");
    }
}

void TOracleToPostGre::PerformMergeStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("merge_statement");
    if (!statement)
        return;
    AnalizaMerge(statement);
    FOraOutput.append(QStringLiteral(";"));
}
