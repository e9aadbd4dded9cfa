#pragma once

#include "OraToPGCallArguments.h"
#include "OraToPGCatalogue.h"
#include "OraToPGHelpers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <pugixml.hpp>
#include <utility>

class OraToPGExpressionTranslator;
class OraToPGPackageVariables;
class OraToPGTypeTranslator;
class OraToPGWalkState;

// Function calls: the built-in functions PostgreSQL names or writes differently (NVL, DECODE,
// TO_CHAR, ROUND, KEEP (DENSE_RANK ...), ...), and calls of catalogued routines, which follow the
// calling convention of converted functions: the result is the first parameter, KEP_Result,
// read from the row the call returns, and the arguments are completed to the function's
// parameters. A call without arguments of a generated getter reads the package variable's
// setting inline instead.
class OraToPGCallTranslator {
public:
    OraToPGCallTranslator(OraToPGExpressionTranslator& expressions, OraToPGTypeTranslator& types,
                          OraToPGCatalogue& catalogue, OraToPGPackageVariables& variables,
                          const OraToPGWalkState& state);

    // A "functionCall_expr" element; `statementContext` when the call stands alone as a statement
    // (PERFORM in PostgreSQL). The calls building or reading values of user-defined types go to
    // OraToPGTypeTranslator.
    TStringResult TranslateFunctionCall(const pugi::xml_node& node, bool statementContext);

    // The catalogued routine called as `name` ("F", "PKG.F", "KELDADMIN.PKG.F"). A name
    // without a package is looked up first among the local routines of the routines being walked,
    // innermost first, then in the catalogue; a name known never to be looked up is not found.
    // A static method of an object type ("T.F") is called as a catalogued routine is.
    TCatalogueMatch FindCatalogueFunction(const QString& name);
    // The call `call` ("F(x)" or "F") of the catalogued routine `routine` with its arguments
    // completed (PadFunctionArgs): PERFORM when it stands alone as a statement, else its result,
    // the first parameter, read from the returned row.
    QString catalogueCall(const TCatalogueMatch& routine, const QString& call,
                          bool statementContext) const;
    // The call of the catalogued routine `routine`, called as `name`, with `arguments`
    // (`call` is the call as catalogueCall takes it). When the routine's parameters are known the
    // overload the arguments fit is called, with the arguments arranged (OraToPGCallArguments);
    // a call standing alone with OUT arguments leaves them for takeOutputCall. Otherwise as
    // catalogueCall.
    QString routineCall(const QString& name, const TCatalogueMatch& routine, const QString& call,
                        const QList<OraToPGCallArguments::TArgument>& arguments,
                        bool statementContext);

    // A procedure called as a statement that hands values back through OUT arguments: the call
    // in PostgreSQL (without PERFORM), the columns of its result holding them and the arguments'
    // elements, to be assigned to.
    struct TOutputCall {
        QString Call;
        QStringList Columns;
        QList<pugi::xml_node> Targets;
    };
    // The output call of the last statement translated, if it was one; forgotten once taken.
    std::optional<TOutputCall> takeOutputCall() { return std::exchange(m_outputCall, {}); }
    // The inline read of the package variable behind the getter `pgName`, when it is a generated
    // getter or a known session getter (in `text`).
    bool InlineGetterCall(const QString& pgName, QString& text);
    // The PostgreSQL name of a built-in function or dictionary column written as `name`.
    static QString MapBuiltinName(const QString& name);

private:
    // `padded`, the call with all its arguments, as a statement (PERFORM) or as the result read
    // from the returned row.
    QString completeCall(const TCatalogueMatch& routine, const QString& padded,
                         bool statementContext) const;
    // TRIM, EXTRACT and CAST, whose parse trees hold their operands in elements of their own.
    void appendSpecialForm(const pugi::xml_node& call, const QString& type, TStringResult& result);
    // An ordinary call of the routine or built-in `routine`: its arguments, the built-ins written
    // differently, and the call of a catalogued routine or as a statement.
    void translateGenericCall(const pugi::xml_node& call, const QString& name,
                              const TCatalogueMatch& routine, bool statementContext,
                              TStringResult& result);
    // The arguments in parentheses, each cast where the function `function` (upper case) needs
    // it; `args` gets their PostgreSQL texts as translated, and `arguments` each argument with
    // the name it is passed by (p => v) and its PostgreSQL text as passed.
    void appendArguments(const pugi::xml_node& argsNode, const QString& function,
                         TStringResult& result, QStringList& args,
                         QList<OraToPGCallArguments::TArgument>& arguments);
    // The built-ins rewritten as a whole from their arguments: TO_NUMBER, DECODE, BITAND, NVL2,
    // SQLERRM of an error number, SUBSTR and the built-ins the support script does.
    static void rewriteBuiltinCall(const QString& function, const QStringList& args,
                                   TStringResult& result);
    // The built-ins rewritten by the kind of value of their arguments (`argNodes`, translated as
    // `args`): TRUNC of a date (DATE_TRUNC, kep_trunc with a format), TO_CHAR with one argument
    // (kep_to_char), TO_DATE with a format (keeping the time of day), and the text functions
    // that can come out empty, NULL then as in Oracle.
    void rewriteByValueKind(const QString& function, const QList<pugi::xml_node>& argNodes,
                            const QStringList& args, TStringResult& result);
    // An aggregate with KEEP (DENSE_RANK FIRST|LAST ORDER BY ...) (OraToPGKeepAggregate): one
    // value per group.
    void appendKeepClause(const pugi::xml_node& call, const pugi::xml_node& keep,
                          TStringResult& result);
    // The window of an analytic call: OVER (PARTITION BY ... ORDER BY ... frame), or a named
    // window.
    void appendOverClause(const pugi::xml_node& over, TStringResult& result);

    OraToPGExpressionTranslator& m_expressions;
    OraToPGTypeTranslator& m_types;
    OraToPGCatalogue& m_catalogue;
    OraToPGPackageVariables& m_variables;
    const OraToPGWalkState& m_state;
    std::optional<TOutputCall> m_outputCall;
};
