// Queries and data changes: SELECT with its clauses, set operations and WITH, INSERT, UPDATE,
// DELETE and MERGE, as statements of their own and wherever a query stands inside another
// construct (cursors, cursor loops, EXISTS, sub-queries in expressions).
//
// A query is built as two lists of lines, one per dialect; its text is every line followed by a
// carriage return and line feed.

#include "OraToPGHelpers.h"
#include "OraToPostGre.h"

#include <QRegularExpression>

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

// The LIMIT text for a condition that is only a row-number comparison ("ROWNUM <= 10"); empty
// when it is not one. The bound must be an integer: a bound followed by more conditions is not
// a limit.
QString rowNumberLimit(const QString& condition) {
    QString compact = condition.toUpper();
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    if (!compact.startsWith(u"ROWNUM"))
        return {};
    for (const QString& op : {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral(">"),
                              QStringLiteral("="), QStringLiteral("<")}) {
        QString marked = compact;
        marked.replace(op, QStringLiteral("|"));
        const QStringList pieces = marked.split(QLatin1Char('|'));
        if (pieces.size() != 2)
            continue;
        bool isNumber = false;
        const qlonglong bound = pieces.at(1).toLongLong(&isNumber);
        if (!isNumber)
            return {};
        const QString n = QString::number(bound);
        const QString previous = QString::number(bound - 1);
        if (op == u"<=")
            return QStringLiteral("limit ") + n;
        if (op == u">=")
            return QStringLiteral("limit ALL offset ") + previous;
        if (op == u">")
            return QStringLiteral("limit ALL offset ") + n;
        if (op == u"=")
            return QStringLiteral("limit 1 offset ") + previous;
        return QStringLiteral("limit ") + previous;
    }
    return {};
}

// The LIMIT text for "limit n", the form ROWNUM = n takes in a translated condition: the n-th
// row only.
QString limitOfRowNumberEquals(const QString& bound) {
    const qlonglong n = bound.toLongLong();
    return n == 1 ? QStringLiteral("limit 1")
                  : QStringLiteral("limit 1 offset ") + QString::number(n - 1);
}

// Takes the row-number limit out of a translated WHERE condition: the LIMIT text is returned and
// `condition` keeps what remains (empty when the whole condition was the limit).
QString takeRowNumberLimit(QString& condition) {
    if (const QString limit = rowNumberLimit(condition); !limit.isEmpty()) {
        condition.clear();
        return limit;
    }
    static const QRegularExpression kWholeLimit(QStringLiteral("^\\s*limit\\s+(\\d+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (const auto match = kWholeLimit.match(condition); match.hasMatch()) {
        condition.clear();
        return limitOfRowNumberEquals(match.captured(1));
    }
    static const QRegularExpression kTrailingLimit(
        QStringLiteral("^(.*\\S)\\s+limit\\s+(\\d+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto match = kTrailingLimit.match(condition); match.hasMatch()) {
        condition = match.captured(1);
        return limitOfRowNumberEquals(match.captured(2));
    }
    static const QRegularExpression kTrailingRowNumber(
        QStringLiteral("^(.*\\S)\\s+AND\\s+(ROWNUM\\s*(<=|>=|<|>|=)\\s*\\d+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto match = kTrailingRowNumber.match(condition); match.hasMatch()) {
        const QString limit = rowNumberLimit(match.captured(2));
        if (!limit.isEmpty()) {
            condition = match.captured(1);
            return limit;
        }
    }
    return {};
}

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
        result.PG += QStringLiteral(" ON ") +
                     replaceFirst(on.PG, QStringLiteral("AND LIMIT"), QStringLiteral("limit"));
    }
    return result;
}

TStringResult TOracleToPostGre::translateSelect(const pugi::xml_node& node, bool parenthesised) {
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
    if (whereNode)
        where = TranslateCondition(whereNode);

    // Queries over Oracle's dictionary views read PostgreSQL's catalogue instead.
    const QString fromUpper = from.trimmed().toUpper();
    const bool sequenceQuery =
        fromUpper == u"USER_OBJECTS" && where.Ora.toUpper().contains(u"SEQ_");
    const bool columnsQuery = fromUpper == u"USER_TAB_COLS";
    QString wherePG = where.PG;
    QString limit = takeRowNumberLimit(wherePG);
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

    // Hierarchy, copied in Oracle syntax.
    TStringResult hierarchy;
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
        if (fromUpper != u"DUAL") {
            QString target = from;
            if (sequenceQuery)
                target = QStringLiteral("pg_statio_all_sequences");
            else if (columnsQuery)
                target = QStringLiteral("information_schema.Columns");
            lines.PG.append(QStringLiteral("FROM ") + target);
        }
    }
    if (whereNode) {
        lines.Ora << QStringLiteral("WHERE ") << QStringLiteral("  ") + where.Ora;
        if (!wherePG.trimmed().isEmpty())
            lines.PG << QStringLiteral("WHERE ") << QStringLiteral("  ") + wherePG;
    }
    if (!hierarchy.IsEmpty())
        lines.each(QStringLiteral("  ") + hierarchy.Ora, QStringLiteral("  ") + hierarchy.PG);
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
    return lines.result();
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
    if (const pugi::xml_node table = targetNode.child("named_table_reference")) {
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
        const TStringResult text = TranslateCondition(condition);
        lines.both(QStringLiteral("WHERE"));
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
        const TStringResult text = TranslateCondition(condition);
        lines.both(QStringLiteral("WHERE"));
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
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

void TOracleToPostGre::PerformMergeStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("merge_statement");
    if (!statement)
        return;
    AnalizaMerge(statement);
    FOraOutput.append(QStringLiteral(";"));
}
