#pragma once

// Builders of parse-tree fragments in the parsing service's vocabulary, for tests that write their
// trees inline; each returns the XML text of one element. This header holds the frame of a tree
// (script, statement, full names) and the expressions; StatementTreeBuilder.h builds declarations,
// statements, routines and packages on it and QueryTreeBuilder.h queries and data changes. All
// builders live in the namespace ParseTree.

#include <QString>
#include <QStringList>

namespace ParseTree {

// The statements `statements` as a whole tree. "<sqlscript>" stands alone on the first line: a
// first line holding "ERROR" (RAISE_APPLICATION_ERROR, VALUE_ERROR ...) reads as a failed parse.
inline QString script(const QString& statements) {
    return "<sqlscript>\n" + statements + "</sqlscript>";
}

// A statement of the type `type` around `inner`.
inline QString statement(const QString& type, const QString& inner) {
    return QStringLiteral("<statement type=\"%1\">%2</statement>").arg(type, inner);
}

// `inner` inside `count` copies of the element `level`, each inside the one before; `level` holds
// "@" where the next one goes. For trees nesting thousands of levels deep.
inline QString nest(const QString& level, int count, const QString& inner) {
    const qsizetype at = level.indexOf(u'@');
    return level.left(at).repeated(count) + inner + level.mid(at + 1).repeated(count);
}

// An element `tag` holding the full name `text`.
inline QString fullName(const QString& tag, const QString& text) {
    return QStringLiteral("<%1><full_name>%2</full_name></%1>").arg(tag, text);
}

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

// A literal (a number, a quoted text or NULL) as written.
inline QString constant(const QString& tag, const QString& value) {
    return element(tag, QStringLiteral("simple_constant_t"),
                   "<constant_expr><literal><value>" + value +
                       "</value></literal></constant_expr>");
}

// `text` as a constant when it is a literal (a number, signed or not, a quoted text or NULL), as
// a column name otherwise.
inline QString value(const QString& tag, const QString& text) {
    const QString digits = text.startsWith(u'-') ? text.mid(1) : text;
    const bool literal = (!digits.isEmpty() && digits.front().isDigit()) ||
                         text.startsWith(u'\'') || text.compare(u"NULL", Qt::CaseInsensitive) == 0;
    return literal ? constant(tag, text) : name(tag, text);
}

// The value `text` as an element "expression".
inline QString expression(const QString& text) {
    return value(QStringLiteral("expression"), text);
}

// Each of `texts` as an element "expression", for argument lists.
inline QStringList expressions(const QStringList& texts) {
    QStringList elements;
    for (const QString& text : texts)
        elements.append(expression(text));
    return elements;
}

// A two-operand form of kind `kind`: `container`, with `attributes` written on it, holds `first`
// and `second` (either may be empty for a one-operand form).
inline QString operation(const QString& tag, const QString& kind, const QString& container,
                         const QString& attributes, const QString& first, const QString& second) {
    return element(tag, kind,
                   QStringLiteral("<%1 %2>%3%4</%1>").arg(container, attributes, first, second));
}

// `first` `op` `second` of kind `kind`, in a "binary_expr".
inline QString binary(const QString& tag, const QString& kind, const QString& op,
                      const QString& first, const QString& second) {
    return element(
        tag, kind,
        QStringLiteral("<binary_expr operator=\"%1\">%2%3</binary_expr>").arg(op, first, second));
}

// The kind of the arithmetic operator `op`: +, -, *, / or MOD; empty for any other.
inline QString arithmeticKind(const QString& op) {
    if (op == u"+")
        return QStringLiteral("arithmetic_plus_t");
    if (op == u"-")
        return QStringLiteral("arithmetic_minus_t");
    if (op == u"*")
        return QStringLiteral("arithmetic_times_t");
    if (op == u"/")
        return QStringLiteral("arithmetic_divide_t");
    if (op.compare(u"MOD", Qt::CaseInsensitive) == 0)
        return QStringLiteral("arithmetic_modulo_t");
    return QString();
}

// `first` `op` `second` for an arithmetic operator, of the kind that operator has.
inline QString arithmetic(const QString& tag, const QString& op, const QString& first,
                          const QString& second) {
    return binary(tag, arithmeticKind(op), op, first, second);
}

// `first` AND `second`.
inline QString logicalAnd(const QString& tag, const QString& first, const QString& second) {
    return binary(tag, QStringLiteral("logical_and_t"), QStringLiteral("AND"), first, second);
}

// `first` OR `second`.
inline QString logicalOr(const QString& tag, const QString& first, const QString& second) {
    return binary(tag, QStringLiteral("logical_or_t"), QStringLiteral("OR"), first, second);
}

// ( `inner` ).
inline QString parenthesis(const QString& tag, const QString& inner) {
    return element(tag, QStringLiteral("parenthesis_t"),
                   "<parenthesis_expr>" + inner + "</parenthesis_expr>");
}

// PRIOR `column` (an element "first_expr" inside "unary_expr").
inline QString prior(const QString& tag, const QString& column) {
    return element(tag, QStringLiteral("unary_prior_t"),
                   "<unary_expr>" + name(QStringLiteral("first_expr"), column) + "</unary_expr>");
}

// The expressions `first` and `second` compared by `op`.
inline QString compare(const QString& tag, const QString& op, const QString& first,
                       const QString& second) {
    return element(tag, QStringLiteral("simple_comparison_t"),
                   QStringLiteral("<comparison_expr type=\"%1\">%2%3</comparison_expr>")
                       .arg(op, first, second));
}

// The column `first` compared by `op` with the value `second` (see value()).
inline QString comparison(const QString& tag, const QString& op, const QString& first,
                          const QString& second) {
    return compare(tag, op, name(QStringLiteral("first_expr"), first),
                   value(QStringLiteral("second_expr"), second));
}

// A call of `function` with the argument elements `args` (no argument list when there are none),
// of the call type `type`, with `extra` (the special form of TRIM, CAST, KEEP ...) after them.
inline QString call(const QString& tag, const QString& function, const QStringList& args,
                    const QString& type = QStringLiteral("unknown_t"),
                    const QString& extra = QString()) {
    QString inner = fullName(QStringLiteral("functionName"), function);
    if (!args.isEmpty())
        inner += "<generic_function><functionArgs>" + args.join(QString()) +
                 "</functionArgs></generic_function>";
    return element(tag, QStringLiteral("function_t"),
                   QStringLiteral("<functionCall_expr><functionCall type=\"%1\">%2%3"
                                  "</functionCall></functionCall_expr>")
                       .arg(type, inner, extra));
}

} // namespace ParseTree
