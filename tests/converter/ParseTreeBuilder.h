#pragma once

#include <QString>

// Small builders of parse-tree fragments in the parsing service's vocabulary, for tests that
// write their trees inline.
namespace ParseTree {

// An expression element `tag` of kind `kind` around `inner`.
inline QString element(const QString& tag, const QString& kind, const QString& inner) {
    return QStringLiteral("<%1 expr_type=\"%2\">%3</%1>").arg(tag, kind, inner);
}

// A name as an expression: a column, or "unknown" for what the parser could not place.
inline QString name(const QString& tag, const QString& text,
                    const QString& objectType = QStringLiteral("column")) {
    return element(tag, QStringLiteral("simple_object_name_t"),
                   QStringLiteral("<column_referenced_expr><objectName object_type=\"%1\">"
                                  "<full_name>%2</full_name></objectName>"
                                  "</column_referenced_expr>")
                       .arg(objectType, text));
}

inline QString constant(const QString& tag, const QString& value) {
    return element(tag, QStringLiteral("simple_constant_t"),
                   "<constant_expr><literal><value>" + value +
                       "</value></literal></constant_expr>");
}

// `first` (a column) compared by `op` with the constant `value`.
inline QString comparison(const QString& tag, const QString& op, const QString& first,
                          const QString& value) {
    return element(tag, QStringLiteral("simple_comparison_t"),
                   QStringLiteral("<comparison_expr type=\"%1\">%2%3</comparison_expr>")
                       .arg(op, name(QStringLiteral("first_expr"), first),
                            constant(QStringLiteral("second_expr"), value)));
}

} // namespace ParseTree
