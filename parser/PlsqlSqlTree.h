#pragma once

#include "PlsqlParserContext.h"

#include <QStringView>
#include <pugixml.hpp>

// The small shapes of the tree that the SQL parser writes in many places.
namespace PlsqlSqlTree {

// A new element `tag` of `parent` with the attribute expr_type="`kind`".
inline pugi::xml_node expressionElement(pugi::xml_node parent, const char* tag, const char* kind) {
    pugi::xml_node element = parent.append_child(tag);
    element.append_attribute("expr_type").set_value(kind);
    return element;
}

// Where the last part of a dotted name starts (after its last dot outside quotes), or -1.
inline qsizetype lastPartStart(QStringView name) {
    bool quoted = false;
    qsizetype start = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == u'"')
            quoted = !quoted;
        else if (name[i] == u'.' && !quoted)
            start = i + 1;
    }
    return start;
}

// A name used as a value: simple_object_name_t with `objectType` "column" or "unknown", and the
// last part of a dotted name as part_name.
inline pugi::xml_node nameExpression(pugi::xml_node parent, const char* tag, QStringView name,
                                     const char* objectType) {
    pugi::xml_node element = expressionElement(parent, tag, "simple_object_name_t");
    pugi::xml_node object =
        element.append_child("column_referenced_expr").append_child("objectName");
    object.append_attribute("object_type").set_value(objectType);
    const qsizetype part = lastPartStart(name);
    if (part > 0)
        PlsqlParserContext::appendText(object, "part_name", name.mid(part));
    PlsqlParserContext::appendText(object, "full_name", name);
    return element;
}

// A literal (number, string, NULL, TRUE, DATE '...') as simple_constant_t.
inline pugi::xml_node constantExpression(pugi::xml_node parent, const char* tag, QStringView text) {
    pugi::xml_node element = expressionElement(parent, tag, "simple_constant_t");
    PlsqlParserContext::appendText(element.append_child("constant_expr").append_child("literal"),
                                   "value", text);
    return element;
}

// Text the converter writes through as it stands: simple_source_token_t.
inline pugi::xml_node sourceTextExpression(pugi::xml_node parent, const char* tag,
                                           QStringView text) {
    pugi::xml_node element = expressionElement(parent, tag, "simple_source_token_t");
    PlsqlParserContext::appendText(element, "unknown_expr", text);
    return element;
}

// `<holder><full_name>name</full_name></holder>` under `parent`.
inline pugi::xml_node fullName(pugi::xml_node parent, const char* holder, QStringView name) {
    pugi::xml_node element = parent.append_child(holder);
    PlsqlParserContext::appendText(element, "full_name", name);
    return element;
}

// Makes `operand` (an element named `tag`) the first operand of a new element `tag` put in its
// place: <tag expr_type="kind"><inner><first_expr ...operand...></inner></tag>. Returns the new
// element; its `inner` element is its first child.
inline pugi::xml_node wrapOperand(pugi::xml_node operand, const char* tag, const char* kind,
                                  const char* inner) {
    pugi::xml_node outer = operand.parent().insert_child_before(tag, operand);
    outer.append_attribute("expr_type").set_value(kind);
    pugi::xml_node holder = outer.append_child(inner);
    holder.append_move(operand).set_name("first_expr");
    return outer;
}

} // namespace PlsqlSqlTree
