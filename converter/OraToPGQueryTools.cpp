// The helpers shared by the files that translate queries and data changes.

#include "OraToPGQueryTools.h"

#include "OraToPGHelpers.h"

namespace OraToPGQuery {

pugi::xml_node expressionOf(const pugi::xml_node& holder) {
    if (!GetAttr(holder, "expr_type").isEmpty())
        return holder;
    for (pugi::xml_node child = holder.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

QString replaceFirst(QString text, const QString& what, const QString& with) {
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}

QString intoTargetName(const pugi::xml_node& expression) {
    return FullNameText(expression.child("column_referenced_expr").child("objectName"));
}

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

bool isNamed(const pugi::xml_node& node, std::string_view name) {
    return name == node.name();
}

QString nameOf(const pugi::xml_node& expression) {
    if (GetAttr(expression, "expr_type") != u"simple_object_name_t")
        return {};
    return intoTargetName(expression).trimmed();
}

bool isRowNumber(const pugi::xml_node& expression) {
    return nameOf(expression).compare(u"ROWNUM", Qt::CaseInsensitive) == 0;
}

bool containsNode(const pugi::xml_node& node,
                  const std::function<bool(const pugi::xml_node&)>& match,
                  const QList<pugi::xml_node>& skip) {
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

QList<pugi::xml_node> tableReferences(const pugi::xml_node& query) {
    QList<pugi::xml_node> references;
    for (const pugi::xml_node reference : query.child("from_clause").children("table_reference"))
        references.append(reference);
    return references;
}

} // namespace OraToPGQuery
