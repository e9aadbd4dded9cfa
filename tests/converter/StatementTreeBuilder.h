#pragma once

#include "ParseTreeBuilder.h"

#include <QStringList>

// Builders of statement and routine fragments in the parsing service's vocabulary, for tests of
// exceptions and dynamic SQL that write their trees inline.
namespace ParseTree {

inline QString statement(const QString& type, const QString& inner) {
    return QStringLiteral("<statement type=\"%1\">%2</statement>").arg(type, inner);
}

inline QString fullName(const QString& tag, const QString& text) {
    return QStringLiteral("<%1><full_name>%2</full_name></%1>").arg(tag, text);
}

// "name type;" in a declaration section.
inline QString declaration(const QString& name, const QString& type) {
    return statement(QStringLiteral("sstplsql_vardecl"),
                     "<variable_declaration_statement>" + fullName("variable_name", name) +
                         "<datatype><value>" + type +
                         "</value></datatype></variable_declaration_statement>");
}

// RAISE, bare when `exception` is empty.
inline QString raise(const QString& exception = QString()) {
    return statement(QStringLiteral("sstl_raisestmt"),
                     exception.isEmpty()
                         ? QStringLiteral("<raise_statement/>")
                         : "<raise_statement>" + fullName("exception_name", exception) +
                               "</raise_statement>");
}

// A handler of the exceptions `names` running `statements`.
inline QString handler(const QStringList& names, const QString& statements) {
    QString list;
    for (const QString& name : names)
        list += fullName(QStringLiteral("objectName"), name);
    return "<exception_handler><exception_name_list>" + list + "</exception_name_list>" +
           "<statement_list>" + statements + "</statement_list></exception_handler>";
}

inline QString exceptionClause(const QString& handlers) {
    return handlers.isEmpty() ? QString() : "<exception_clause>" + handlers + "</exception_clause>";
}

// BEGIN `body` EXCEPTION `handlers` END, with a DECLARE section when `declarations` are given.
inline QString block(const QString& declarations, const QString& body, const QString& handlers) {
    return statement(QStringLiteral("sst_block_with_label"),
                     "<plsql_block_statement>" +
                         (declarations.isEmpty()
                              ? QString()
                              : "<declaration_section>" + declarations + "</declaration_section>") +
                         "<body_statement_list>" + body + "</body_statement_list>" +
                         exceptionClause(handlers) + "</plsql_block_statement>");
}

inline QString returnValue(const QString& expression) {
    return statement(QStringLiteral("sst_returnstmt"),
                     "<return_statement>" + expression + "</return_statement>");
}

// `target` := `right`, the right side an element named "right".
inline QString assign(const QString& target, const QString& right) {
    return statement(QStringLiteral("sst_assignstmt"), "<assignment_statement>" +
                                                           name(QStringLiteral("left"), target) +
                                                           right + "</assignment_statement>");
}

inline QString binary(const QString& tag, const QString& kind, const QString& op,
                      const QString& first, const QString& second) {
    return element(
        tag, kind,
        QStringLiteral("<binary_expr operator=\"%1\">%2%3</binary_expr>").arg(op, first, second));
}

// A call of `function` with the argument expressions `args`, as an element `tag`.
inline QString call(const QString& tag, const QString& function, const QStringList& args) {
    return element(tag, QStringLiteral("function_t"),
                   "<functionCall_expr><functionCall type=\"unknown_t\">" +
                       fullName("functionName", function) + "<generic_function><functionArgs>" +
                       args.join(QString()) +
                       "</functionArgs></generic_function></functionCall></functionCall_expr>");
}

// A call standing alone as a statement.
inline QString callStatement(const QString& function, const QStringList& args) {
    return statement(QStringLiteral("sstplsql_procbasicstmt"),
                     "<plsql_basic_statement>" + call("expression", function, args) +
                         "</plsql_basic_statement>");
}

// One bind argument of EXECUTE IMMEDIATE; `mode` as written, empty when none is.
inline QString bind(const QString& expression, const QString& mode = QString()) {
    return "<using_element>" + (mode.isEmpty() ? QString() : "<mode>" + mode + "</mode>") +
           expression + "</using_element>";
}

// EXECUTE IMMEDIATE `text` INTO `into` (variable names) USING `binds`.
inline QString executeImmediate(const QString& text, const QStringList& into,
                                const QStringList& binds) {
    QString inner = "<dynamic_string>" + text + "</dynamic_string>";
    if (!into.isEmpty()) {
        inner += QStringLiteral("<into_list>");
        for (const QString& target : into)
            inner += name(QStringLiteral("expression_list"), target);
        inner += QStringLiteral("</into_list>");
    }
    if (!binds.isEmpty())
        inner += "<using_clause>" + binds.join(QString()) + "</using_clause>";
    return statement(QStringLiteral("sstplsql_execimmestmt"),
                     "<execute_immediate_statement>" + inner + "</execute_immediate_statement>");
}

// A parameter of a routine.
inline QString parameter(const QString& name, const QString& mode, const QString& type) {
    return "<parameter_declaration>" + fullName("name", name) + "<mode>" + mode + "</mode>" +
           "<datatype><value>" + type + "</value></datatype></parameter_declaration>";
}

namespace detail {
inline QString routineParts(const QStringList& parameters, const QString& declarations,
                            const QString& body, const QString& handlers) {
    QString text;
    if (!parameters.isEmpty())
        text += "<parameter_declaration_list>" + parameters.join(QString()) +
                "</parameter_declaration_list>";
    if (!declarations.isEmpty())
        text += "<declaration_section>" + declarations + "</declaration_section>";
    return text + "<body_statement_list>" + body + "</body_statement_list>" +
           exceptionClause(handlers);
}
} // namespace detail

// A package body's function returning NUMBER.
inline QString function(const QString& functionName, const QStringList& parameters,
                        const QString& declarations, const QString& body,
                        const QString& handlers = QString()) {
    return statement(QStringLiteral("sstplsql_createfunction"),
                     "<function_specification_statement>" +
                         fullName("function_name", functionName) +
                         "<return_datatype><value>NUMBER</value></return_datatype>" +
                         detail::routineParts(parameters, declarations, body, handlers) +
                         "</function_specification_statement>");
}

// A package body's procedure.
inline QString procedure(const QString& procedureName, const QStringList& parameters,
                         const QString& declarations, const QString& body,
                         const QString& handlers = QString()) {
    return statement(QStringLiteral("sstplsql_createprocedure"),
                     "<procedure_specification_statement>" +
                         fullName("procedure_name", procedureName) +
                         detail::routineParts(parameters, declarations, body, handlers) +
                         "</procedure_specification_statement>");
}

// A package header (`body` false) or body with the statements `declarations`, as a whole tree
// whose first line is "<sqlscript>" alone.
inline QString package(const QString& packageName, bool body, const QString& declarations) {
    const QString tag = body ? QStringLiteral("create_package_body_statement")
                             : QStringLiteral("create_package_statement");
    return "<sqlscript>\n" +
           statement(QStringLiteral("sstplsql_createpackage"),
                     "<" + tag + ">" + fullName("package_name", packageName) + "<declare_section>" +
                         declarations + "</declare_section></" + tag + ">") +
           "</sqlscript>";
}

} // namespace ParseTree
