#pragma once

// Builders of declarations, PL/SQL statements, routines and packages in the parsing service's
// vocabulary, on the expressions of ParseTreeBuilder.h and the queries of QueryTreeBuilder.h (a
// cursor's query, an INSERT in a body).

#include "ParseTreeBuilder.h"
#include "QueryTreeBuilder.h"

#include <QStringList>

namespace ParseTree {

// "name type [DEFAULT initial];" in a declaration section, `initial` a value (see value()); the
// type EXCEPTION declares a user exception.
inline QString declaration(const QString& variableName, const QString& type,
                           const QString& initial = QString()) {
    return statement(
        QStringLiteral("sstplsql_vardecl"),
        "<variable_declaration_statement>" + fullName("variable_name", variableName) +
            "<datatype><value>" + type + "</value></datatype>" +
            (initial.isEmpty() ? QString() : value(QStringLiteral("default_value"), initial)) +
            "</variable_declaration_statement>");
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
    for (const QString& exceptionName : names)
        list += fullName(QStringLiteral("objectName"), exceptionName);
    return "<exception_handler><exception_name_list>" + list + "</exception_name_list>" +
           "<statement_list>" + statements + "</statement_list></exception_handler>";
}

// EXCEPTION `handlers`; nothing when there are none.
inline QString exceptionClause(const QString& handlers) {
    return handlers.isEmpty() ? QString() : "<exception_clause>" + handlers + "</exception_clause>";
}

// A DECLARE section of `declarations`; nothing when there are none.
inline QString declarationSection(const QString& declarations) {
    return declarations.isEmpty()
               ? QString()
               : "<declaration_section>" + declarations + "</declaration_section>";
}

// BEGIN `body` EXCEPTION `handlers` END, with a DECLARE section when `declarations` are given.
inline QString block(const QString& declarations, const QString& body, const QString& handlers) {
    return statement(QStringLiteral("sst_block_with_label"),
                     "<plsql_block_statement>" + declarationSection(declarations) +
                         "<body_statement_list>" + body + "</body_statement_list>" +
                         exceptionClause(handlers) + "</plsql_block_statement>");
}

// RETURN `expression` (an element); a bare RETURN when it is empty.
inline QString returnValue(const QString& expression = QString()) {
    return statement(QStringLiteral("sst_returnstmt"),
                     "<return_statement>" + expression + "</return_statement>");
}

// `target` := `right`, the right side an element named "right".
inline QString assign(const QString& target, const QString& right) {
    return statement(QStringLiteral("sst_assignstmt"), "<assignment_statement>" +
                                                           name(QStringLiteral("left"), target) +
                                                           right + "</assignment_statement>");
}

// A call standing alone as a statement: `procedure`(`args`), the argument elements `args`; the
// bare name (as the parser leaves it, unplaced) when there are none.
inline QString callStatement(const QString& procedure, const QStringList& args) {
    return statement(QStringLiteral("sstplsql_procbasicstmt"),
                     "<plsql_basic_statement>" +
                         (args.isEmpty() ? name(QStringLiteral("expression"), procedure,
                                                QStringLiteral("unknown"))
                                         : call(QStringLiteral("expression"), procedure, args)) +
                         "</plsql_basic_statement>");
}

// IF `condition` (an element "condition") THEN `then` END IF.
inline QString ifThen(const QString& condition, const QString& then) {
    return statement(QStringLiteral("sst_ifstmt"), "<if_statement>" + condition +
                                                       "<then_statement_list>" + then +
                                                       "</then_statement_list></if_statement>");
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

// A parameter of a routine or a cursor: its mode when `mode` is given, its default when
// `initial` (a value, see value()) is.
inline QString parameter(const QString& parameterName, const QString& type,
                         const QString& mode = QString(), const QString& initial = QString()) {
    return "<parameter_declaration>" + fullName("name", parameterName) +
           (mode.isEmpty() ? QString() : "<mode>" + mode + "</mode>") + "<datatype><value>" + type +
           "</value></datatype>" +
           (initial.isEmpty() ? QString() : value(QStringLiteral("default_value"), initial)) +
           "</parameter_declaration>";
}

// The list of the parameters `parameters`; nothing when there are none.
inline QString parameterList(const QStringList& parameters) {
    return parameters.isEmpty() ? QString()
                                : "<parameter_declaration_list>" + parameters.join(QString()) +
                                      "</parameter_declaration_list>";
}

// What follows a routine's name and return type: its parameters, declarations, body and handlers.
inline QString routineParts(const QStringList& parameters, const QString& declarations,
                            const QString& body, const QString& handlers) {
    return parameterList(parameters) + declarationSection(declarations) + "<body_statement_list>" +
           body + "</body_statement_list>" + exceptionClause(handlers);
}

// FUNCTION `functionName`(`parameters`) RETURN `returns`, stand-alone, in a package body or
// declared inside another routine.
inline QString function(const QString& functionName, const QStringList& parameters,
                        const QString& returns, const QString& declarations, const QString& body,
                        const QString& handlers = QString()) {
    return statement(QStringLiteral("sstplsql_createfunction"),
                     "<function_specification_statement>" +
                         fullName("function_name", functionName) + "<return_datatype><value>" +
                         returns + "</value></return_datatype>" +
                         routineParts(parameters, declarations, body, handlers) +
                         "</function_specification_statement>");
}

// PROCEDURE `procedureName`(`parameters`), stand-alone, in a package body or declared inside
// another routine.
inline QString procedure(const QString& procedureName, const QStringList& parameters,
                         const QString& declarations, const QString& body,
                         const QString& handlers = QString()) {
    return statement(QStringLiteral("sstplsql_createprocedure"),
                     "<procedure_specification_statement>" +
                         fullName("procedure_name", procedureName) +
                         routineParts(parameters, declarations, body, handlers) +
                         "</procedure_specification_statement>");
}

// CURSOR `cursorName`(`parameters`) IS `query` (a select_statement).
inline QString declareCursor(const QString& cursorName, const QStringList& parameters,
                             const QString& query) {
    return statement(QStringLiteral("sst_cursordecl"),
                     "<cursor_declaration_statement>" + fullName("cursor_name", cursorName) +
                         parameterList(parameters) + query + "</cursor_declaration_statement>");
}

// The arguments of a cursor, values (see value()); nothing when there are none.
inline QString cursorArguments(const QStringList& args) {
    return args.isEmpty()
               ? QString()
               : "<expression_list>" + expressions(args).join(QString()) + "</expression_list>";
}

// OPEN `cursorName`(`args`), the arguments values; without parentheses when there are none.
inline QString openCursor(const QString& cursorName, const QStringList& args = {}) {
    return statement(QStringLiteral("sst_openstmt"),
                     "<open_statement>" + fullName("cursor_name", cursorName) +
                         cursorArguments(args) + "</open_statement>");
}

// FETCH `cursorName` INTO `target`.
inline QString fetchCursor(const QString& cursorName, const QString& target) {
    return statement(QStringLiteral("sst_fetchstmt"),
                     "<fetch_statement>" + fullName("cursor_name", cursorName) + "<into_list>" +
                         name(QStringLiteral("expression"), target) +
                         "</into_list></fetch_statement>");
}

// CLOSE `cursorName`.
inline QString closeCursor(const QString& cursorName) {
    return statement(QStringLiteral("sst_closestmt"), "<close_statement>" +
                                                          fullName("cursor_name", cursorName) +
                                                          "</close_statement>");
}

// FOR `record` IN `cursorName`(`args`) LOOP `body` END LOOP, the arguments values.
inline QString cursorFor(const QString& record, const QString& cursorName, const QStringList& args,
                         const QString& body) {
    return statement(QStringLiteral("sst_loopstmt"),
                     "<cursor_for_loop_statement>" + fullName("record", record) +
                         fullName("cursor_name", cursorName) + cursorArguments(args) + "<loop>" +
                         body + "</loop></cursor_for_loop_statement>");
}

// `count` IF statements, each inside the THEN branch of the one before, around RETURN 1, as a
// whole tree.
inline QString nestedIfs(int count) {
    return script(
        nest(ifThen(constant("condition", "TRUE"), "@"), count, returnValue(expression("1"))));
}

// RETURN with `count` pairs of parentheses around 1, as a whole tree.
inline QString nestedParentheses(int count) {
    return script(
        returnValue(parenthesis("expression", nest(parenthesis("first_expr", "@"), count - 1,
                                                   constant("first_expr", "1")))));
}

// A package header (`body` false) or body with the statements `declarations`, as a whole tree.
inline QString package(const QString& packageName, bool body, const QString& declarations) {
    const QString tag = body ? QStringLiteral("create_package_body_statement")
                             : QStringLiteral("create_package_statement");
    return script(statement(QStringLiteral("sstplsql_createpackage"),
                            "<" + tag + ">" + fullName("package_name", packageName) +
                                "<declare_section>" + declarations + "</declare_section></" + tag +
                                ">"));
}

} // namespace ParseTree
