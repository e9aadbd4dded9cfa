/*
 * Builds parse trees for routines, cursors and statements as plain strings, by joining fixed tag
 * text around the caller's names and values and using constant, name and element from ParseTree
 * for the leaf and typed expression elements. Small helpers such as value, expressions,
 * parameterList, declarationsAndBody and argumentList feed the larger builders. Callers nest the
 * returned strings: statements go into a routine body, and routines go into a script or a package
 * body. Text passed in lands in the tree as given, with no escaping, and an empty optional part
 * leaves out its wrapper tags entirely.
 */
#pragma once

#include "ParseTreeBuilder.h"

#include <QString>
#include <QStringList>

// Builders of routines, declarations and statements in the parsing service's vocabulary, for the
// tests of cursors and local routines.
namespace RoutineTree {

using ParseTree::constant;
using ParseTree::element;
using ParseTree::name;

// A value as an expression element `tag`: a literal when it is a number, a text or NULL, a
// name otherwise.
inline QString value(const QString& tag, const QString& text) {
    // A leading quote marks a text and a leading digit marks a number, so "'abc'" and "42" become
    // constants while "v_total" becomes a name. NULL is compared without case, so "null" is a
    // literal too.
    const bool literal = text.startsWith(u'\'') || text.front().isDigit() ||
                         text.compare(u"NULL", Qt::CaseInsensitive) == 0;
    // Both branches use the same tag, so the caller picks the element's role whatever kind of
    // value it is.
    return literal ? constant(tag, text) : name(tag, text);
}

// Each value becomes an "expression" element, and the elements are joined in order with no
// separator; an empty list gives an empty string.
inline QString expressions(const QStringList& values) {
    QString text;
    for (const QString& item : values)
        text += value(QStringLiteral("expression"), item);
    return text;
}

// `first` op `second`, both values.
inline QString arithmetic(const QString& tag, const QString& op, const QString& first,
                          const QString& second) {
    // The operator goes into the attribute as written. For example, arithmetic("right", "+", "n",
    // "1") gives a first_expr name n and a second_expr constant 1 inside a binary_expr, wrapped by
    // element with the type arithmetic_t.
    return element(tag, QStringLiteral("arithmetic_t"),
                   "<binary_expr operator=\"" + op + "\">" +
                       value(QStringLiteral("first_expr"), first) +
                       value(QStringLiteral("second_expr"), second) + "</binary_expr>");
}

// A call of `function` with the values `args`.
inline QString call(const QString& tag, const QString& function, const QStringList& args) {
    // The function name is not passed through value(), so it is placed as a plain full_name even
    // if it starts with a digit.
    QString inner = "<functionName><full_name>" + function + "</full_name></functionName>";
    // Without arguments the generic_function part is left out entirely, so call(tag, "f", {})
    // holds only the name, not an empty argument list.
    if (!args.isEmpty())
        inner += "<generic_function><functionArgs>" + expressions(args) +
                 "</functionArgs></generic_function>";
    return element(tag, QStringLiteral("function_t"),
                   "<functionCall_expr><functionCall type=\"unknown_t\">" + inner +
                       "</functionCall></functionCall_expr>");
}

// A parameter of a routine or a cursor; `initial` is the value of its default, if any.
inline QString parameter(const QString& parameterName, const QString& type,
                         const QString& mode = QString(), const QString& initial = QString()) {
    // Mode and default are each written only when non-empty. For example, parameter("p", "NUMBER",
    // "IN", "0") gives the name, mode IN, datatype NUMBER and a default_value constant 0, in that
    // order.
    return "<parameter_declaration><name><full_name>" + parameterName + "</full_name></name>" +
           (mode.isEmpty() ? QString() : "<mode>" + mode + "</mode>") + "<datatype><value>" + type +
           "</value></datatype>" +
           (initial.isEmpty() ? QString() : value(QStringLiteral("default_value"), initial)) +
           "</parameter_declaration>";
}

// Takes parameter() results already joined into one string; an empty string gives no list element
// at all, for routines and cursors without parameters.
inline QString parameterList(const QString& parameters) {
    return parameters.isEmpty()
               ? QString()
               : "<parameter_declaration_list>" + parameters + "</parameter_declaration_list>";
}

// The declaration section is optional, but body_statement_list is always written, even for an
// empty body.
inline QString declarationsAndBody(const QString& declarations, const QString& body) {
    return (declarations.isEmpty()
                ? QString()
                : "<declaration_section>" + declarations + "</declaration_section>") +
           "<body_statement_list>" + body + "</body_statement_list>";
}

// The return datatype is placed before the parameter list, and the rest is shared with procedure()
// through parameterList and declarationsAndBody.
inline QString function(const QString& routine, const QString& returns, const QString& parameters,
                        const QString& declarations, const QString& body) {
    return "<statement type=\"sstplsql_createfunction\"><function_specification_statement>"
           "<function_name><full_name>" +
           routine + "</full_name></function_name><return_datatype><value>" + returns +
           "</value></return_datatype>" + parameterList(parameters) +
           declarationsAndBody(declarations, body) +
           "</function_specification_statement></statement>";
}

inline QString procedure(const QString& routine, const QString& parameters,
                         const QString& declarations, const QString& body) {
    return "<statement type=\"sstplsql_createprocedure\"><procedure_specification_statement>"
           "<procedure_name><full_name>" +
           routine + "</full_name></procedure_name>" + parameterList(parameters) +
           declarationsAndBody(declarations, body) +
           "</procedure_specification_statement></statement>";
}

// The default goes through value(), so "0" becomes a constant while another variable's name stays
// a name.
inline QString variable(const QString& variableName, const QString& type,
                        const QString& initial = QString()) {
    return "<statement type=\"sstplsql_vardecl\"><variable_declaration_statement><variable_name>"
           "<full_name>" +
           variableName + "</full_name></variable_name><datatype><value>" + type +
           "</value></datatype>" +
           (initial.isEmpty() ? QString() : value(QStringLiteral("default_value"), initial)) +
           "</variable_declaration_statement></statement>";
}

// SELECT <column> FROM <table> [WHERE <condition>] ORDER BY <column>.
inline QString select(const QString& column, const QString& table,
                      const QString& condition = QString()) {
    // The same column is both the one result column and the ORDER BY sort key, so each query built
    // here is sorted by what it selects. `condition` must be a whole element, such as one from
    // condition() or both(), and is placed inside where_clause.
    return "<select_statement><query_expression><query_specification><select_list>"
           "<result_column>" +
           name(QStringLiteral("expression"), column) +
           "</result_column></select_list><from_clause><table_reference type=\"objectname\">"
           "<named_table_reference><table_name><full_name>" +
           table + "</full_name></table_name></named_table_reference></table_reference>" +
           "</from_clause>" +
           (condition.isEmpty() ? QString() : "<where_clause>" + condition + "</where_clause>") +
           "<order_by_clause><order_by_item sort_order=\"none\">" +
           name(QStringLiteral("sort_key"), column) +
           "</order_by_item></order_by_clause></query_specification></query_expression>"
           "</select_statement>";
}

// `first` compared by `op` with the name or value `second`.
inline QString condition(const QString& tag, const QString& op, const QString& first,
                         const QString& second) {
    // The left side is always a name and the right side goes through value(). For example,
    // condition("condition", "=", "id", "5") compares the name id with the constant 5, and op is
    // written into the type attribute.
    return element(tag, QStringLiteral("simple_comparison_t"),
                   "<comparison_expr type=\"" + op + "\">" +
                       name(QStringLiteral("first_expr"), first) +
                       value(QStringLiteral("second_expr"), second) + "</comparison_expr>");
}

// Both operands are placed as given between the binary_expr tags with no tag added, so the caller
// builds them with the tags it wants, for example from condition().
inline QString both(const QString& tag, const QString& first, const QString& second) {
    return element(tag, QStringLiteral("logical_and_t"),
                   "<binary_expr operator=\"AND\">" + first + second + "</binary_expr>");
}

// `parameters` is joined parameter() output and `query` is a select() result, placed after the
// parameter list.
inline QString declareCursor(const QString& cursorName, const QString& parameters,
                             const QString& query) {
    return "<statement type=\"sst_cursordecl\"><cursor_declaration_statement><cursor_name>"
           "<full_name>" +
           cursorName + "</full_name></cursor_name>" + parameterList(parameters) + query +
           "</cursor_declaration_statement></statement>";
}

// The expression_list wrapper appears only when there are arguments, so OPEN or a cursor FOR loop
// without arguments carries no list.
inline QString argumentList(const QStringList& args) {
    return args.isEmpty() ? QString()
                          : "<expression_list>" + expressions(args) + "</expression_list>";
}

inline QString openCursor(const QString& cursorName, const QStringList& args = {}) {
    return "<statement type=\"sst_openstmt\"><open_statement><cursor_name><full_name>" +
           cursorName + "</full_name></cursor_name>" + argumentList(args) +
           "</open_statement></statement>";
}

// The target is always placed as a name, never as a literal.
inline QString fetchCursor(const QString& cursorName, const QString& target) {
    return "<statement type=\"sst_fetchstmt\"><fetch_statement><cursor_name><full_name>" +
           cursorName + "</full_name></cursor_name><into_list>" +
           name(QStringLiteral("expression"), target) +
           "</into_list></fetch_statement></statement>";
}

inline QString closeCursor(const QString& cursorName) {
    return "<statement type=\"sst_closestmt\"><close_statement><cursor_name><full_name>" +
           cursorName + "</full_name></cursor_name></close_statement></statement>";
}

// FOR <record> IN <cursor>(<args>) LOOP <body> END LOOP.
inline QString cursorFor(const QString& record, const QString& cursorName, const QStringList& args,
                         const QString& body) {
    // The record and cursor names are each wrapped in full_name, and the body statements go inside
    // loop after any arguments.
    return "<statement type=\"sst_loopstmt\"><cursor_for_loop_statement><record><full_name>" +
           record + "</full_name></record><cursor_name><full_name>" + cursorName +
           "</full_name></cursor_name>" + argumentList(args) + "<loop>" + body +
           "</loop></cursor_for_loop_statement></statement>";
}

// <target> := <expression element "right">.
inline QString assign(const QString& target, const QString& right) {
    // `right` must already be a whole element tagged "right", for example arithmetic("right", ...)
    // or call("right", ...).
    return "<statement type=\"sst_assignstmt\"><assignment_statement>" +
           name(QStringLiteral("left"), target) + right + "</assignment_statement></statement>";
}

// The expression element is placed as given; an empty string gives a return_statement with nothing
// inside.
inline QString returnOf(const QString& expression) {
    return "<statement type=\"sst_returnstmt\"><return_statement>" + expression +
           "</return_statement></statement>";
}

// A call standing as a statement: <procedure>(<args>);
inline QString callStatement(const QString& procedureName, const QStringList& args) {
    // With no arguments the procedure appears as a bare name element, built with "unknown" as
    // name()'s third argument. With arguments it becomes a call() element.
    return "<statement type=\"sstplsql_procbasicstmt\"><plsql_basic_statement>" +
           (args.isEmpty() ? name(QStringLiteral("expression"), procedureName, "unknown")
                           : call(QStringLiteral("expression"), procedureName, args)) +
           "</plsql_basic_statement></statement>";
}

// A call of `function` with arguments given as "expression" elements.
inline QString callWith(const QString& tag, const QString& function, const QString& arguments) {
    // Unlike call(), the arguments come as one prebuilt string, and generic_function is written
    // even when that string is empty.
    return element(tag, QStringLiteral("function_t"),
                   "<functionCall_expr><functionCall type=\"unknown_t\"><functionName><full_name>" +
                       function + "</full_name></functionName><generic_function><functionArgs>" +
                       arguments +
                       "</functionArgs></generic_function></functionCall></functionCall_expr>");
}

// IF <condition> THEN <then> END IF.
inline QString ifThen(const QString& condition, const QString& then) {
    // The condition element comes before then_statement_list and is placed as given.
    return "<statement type=\"sst_ifstmt\"><if_statement>" + condition + "<then_statement_list>" +
           then + "</then_statement_list></if_statement></statement>";
}

// INSERT INTO <table> (<column>) VALUES (<value>).
inline QString insert(const QString& table, const QString& column, const QString& item) {
    // One column and one value only; the value goes through value(), so "'x'" is inserted as a
    // text constant.
    return "<statement type=\"sstinsert\"><insert_statement><target_table><named_table_reference>"
           "<table_name><full_name>" +
           table +
           "</full_name></table_name></named_table_reference></target_table><column_list>"
           "<objectName><full_name>" +
           column + "</full_name></objectName></column_list><insert_values><row_values>" +
           value(QStringLiteral("expression"), item) +
           "</row_values></insert_values></insert_statement></statement>";
}

inline QString script(const QString& statements) {
    return "<sqlscript>" + statements + "</sqlscript>";
}

// The result is already wrapped in sqlscript, so it is a whole tree; passing it to script() would
// nest two sqlscript elements.
inline QString packageBody(const QString& package, const QString& routines) {
    return "<sqlscript><statement type=\"sstplsql_createpackage\"><create_package_body_statement>"
           "<package_name><full_name>" +
           package + "</full_name></package_name><declare_section>" + routines +
           "</declare_section></create_package_body_statement></statement></sqlscript>";
}

} // namespace RoutineTree
