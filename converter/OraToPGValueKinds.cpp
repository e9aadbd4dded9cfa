/*
 * Works out the kind of value of an expression node by dispatching on its expr_type attribute and
 * recursing into operands. Names go through the walk state first (collection uses, routine
 * variables), then fixed pseudo-values and cursor attributes, then the package variables. Calls go
 * through CAST, the built-in lists and the functions that follow their arguments, and operators go
 * through kindOfArithmetic. Where several results are possible, firstKnown takes the first one
 * that is not Unknown, so the order of the candidates decides.
 */
#include "OraToPGValueKinds.h"

#include "OraToPGHelpers.h"
#include "OraToPGPackageVariables.h"
#include "OraToPGWalkState.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <string_view>

using OraToPGTypeNames::isDateKind;
using OraToPGTypeNames::kindOfType;
using TValueKind = OraToPGTypeNames::TValueKind;

namespace {

// A quoted string is tested first, so '12' is Text, not Number. The number pattern takes 12, -3.,
// .5 and 1e-3, but not 1.2.3 or an empty text.
TValueKind kindOfLiteral(const QString& text) {
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    // Only the prefix is checked: the keyword in any case, optional blanks, then an opening quote.
    static const QRegularExpression kDate(QStringLiteral("^DATE\\s*'"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kTimestamp(QStringLiteral("^TIMESTAMP\\s*'"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QString value = text.trimmed();
    // '' is Oracle's NULL, of no kind.
    if (value.startsWith(QLatin1Char('\'')))
        return value == u"''" ? TValueKind::Unknown : TValueKind::Text;
    if (kNumber.match(value).hasMatch())
        return TValueKind::Number;
    if (kDate.match(value).hasMatch())
        return TValueKind::Date;
    if (kTimestamp.match(value).hasMatch())
        return TValueKind::Timestamp;
    if (value.compare(u"TRUE", Qt::CaseInsensitive) == 0 ||
        value.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        return TValueKind::Boolean;
    return TValueKind::Unknown;
}

// The built-ins whose result has one kind whatever their arguments.
TValueKind kindOfBuiltin(const QString& upperName) {
    // No name appears in two lists, so the order of the checks below does not change a result.
    // Names must arrive upper case, since the comparison is exact.
    static const char* const kText[] = {
        "TO_CHAR", "SUBSTR", "UPPER",          "LOWER",         "INITCAP", "LTRIM",
        "RTRIM",   "TRIM",   "REPLACE",        "TRANSLATE",     "LPAD",    "RPAD",
        "CHR",     "CONCAT", "REGEXP_REPLACE", "REGEXP_SUBSTR", "SQLERRM", "LISTAGG"};
    static const char* const kNumber[] = {
        "TO_NUMBER",    "LENGTH",       "INSTR",          "ABS",
        "MOD",          "REMAINDER",    "FLOOR",          "CEIL",
        "SIGN",         "POWER",        "SQRT",           "EXP",
        "LN",           "LOG",          "COUNT",          "SUM",
        "AVG",          "ASCII",        "BITAND",         "SQLCODE",
        "REGEXP_INSTR", "REGEXP_COUNT", "MONTHS_BETWEEN", "ROW_NUMBER",
        "RANK",         "DENSE_RANK"};
    static const char* const kDate[] = {"TO_DATE",  "ADD_MONTHS", "LAST_DAY",
                                        "NEXT_DAY", "SYSDATE",    "CURRENT_DATE"};
    static const char* const kTimestamp[] = {"TO_TIMESTAMP", "SYSTIMESTAMP", "LOCALTIMESTAMP",
                                             "CURRENT_TIMESTAMP"};
    const auto among = [&upperName](const auto& names) {
        for (const char* name : names)
            if (upperName == QLatin1String(name))
                return true;
        return false;
    };
    if (among(kText))
        return TValueKind::Text;
    if (among(kNumber))
        return TValueKind::Number;
    if (among(kDate))
        return TValueKind::Date;
    if (among(kTimestamp))
        return TValueKind::Timestamp;
    return TValueKind::Unknown;
}

// Copies the children named `name` into a list, so that callers can index them, count them and
// pass slices of them to firstKnown.
QList<pugi::xml_node> elementChildren(const pugi::xml_node& node, const char* name) {
    QList<pugi::xml_node> children;
    for (const pugi::xml_node child : node.children(name))
        children << child;
    return children;
}

} // namespace

OraToPGValueKinds::OraToPGValueKinds(const OraToPGWalkState& state,
                                     OraToPGPackageVariables& variables)
    : m_state(state)
    , m_variables(variables) {}

// Each expr_type maps to one rule, and an unlisted one is Unknown. Signs and parentheses give the
// kind of their operand, and a concatenation is Text whatever its parts.
TValueKind OraToPGValueKinds::kindOf(const pugi::xml_node& node) const {
    const QString kind = GetAttr(node, "expr_type");
    if (kind == u"simple_constant_t")
        return kindOfLiteral(NodeText(node.child("constant_expr").child("literal").child("value")));
    if (kind == u"simple_object_name_t")
        return kindOfName(node);
    if (kind == u"function_t")
        return kindOfCall(node.child("functionCall_expr").child("functionCall"));
    if (kind == u"concatenate_t")
        return TValueKind::Text;
    if (kind.startsWith(u"arithmetic_"))
        return kindOfArithmetic(node.child("binary_expr"));
    if (kind == u"unary_minus_t" || kind == u"unary_plus_t")
        return kindOf(node.child("unary_expr").child("first_expr"));
    if (kind == u"parenthesis_t")
        return kindOf(node.child("parenthesis_expr").child("first_expr"));
    // A CASE takes the kind of its first WHEN result whose kind is known, then of its ELSE.
    // Without an ELSE that node is empty, and firstKnown skips it.
    if (kind == u"case_t") {
        QList<pugi::xml_node> results;
        const pugi::xml_node caseExpr = node.child("case_expr");
        for (const pugi::xml_node when : caseExpr.children("when_then_clause"))
            results << when.child("result_expression");
        results << caseExpr.child("else_expression");
        return firstKnown(results);
    }
    if (kind.startsWith(u"logical") || kind == u"simple_comparison_t" || kind == u"null_t" ||
        kind == u"in_t" || kind == u"between_t" || kind == u"pattern_matching_t" ||
        kind == u"exists_t")
        return TValueKind::Boolean;
    return TValueKind::Unknown;
}

// The order of resolution matters: collection methods, then variables of the routines being
// walked, then pseudo-values and cursor attributes, and package variables last. A name the parser
// marked as any object type other than unknown or column stays Unknown.
TValueKind OraToPGValueKinds::kindOfName(const pugi::xml_node& node) const {
    const pugi::xml_node objectName = node.child("column_referenced_expr").child("objectName");
    const QString name = NodeText(objectName.child("full_name")).trimmed();
    const QString objectType = GetAttr(objectName, "object_type");
    if (name.isEmpty() || (objectType != u"unknown" && objectType != u"column"))
        return TValueKind::Unknown;
    // x.COUNT of a collection x is Number and x.EXISTS is Boolean. Any other name gets Unknown
    // here and falls through.
    if (const TValueKind method = kindOfCollectionUse(name, false); method != TValueKind::Unknown)
        return method;
    // A variable of the routines being walked hides a package variable and a built-in alike.
    if (const std::optional<QString> type = m_state.variableType(name))
        return kindOfType(*type);
    const QString upper = name.toUpper();
    if (upper == u"SYSDATE" || upper == u"CURRENT_DATE")
        return TValueKind::Date;
    if (upper == u"SYSTIMESTAMP" || upper == u"LOCALTIMESTAMP" || upper == u"CURRENT_TIMESTAMP")
        return TValueKind::Timestamp;
    // Cursor attributes: c%ROWCOUNT, SQL%ROWCOUNT count rows, the others are conditions.
    if (upper.endsWith(u"%ROWCOUNT"))
        return TValueKind::Number;
    if (upper.endsWith(u"%FOUND") || upper.endsWith(u"%NOTFOUND") || upper.endsWith(u"%ISOPEN"))
        return TValueKind::Boolean;
    if (upper == u"ROWNUM" || upper == u"LEVEL" || upper == u"SQLCODE")
        return TValueKind::Number;
    if (upper == u"SQLERRM" || upper == u"USER")
        return TValueKind::Text;
    // Reached only when no routine variable and no pseudo-value matched. The package variable's
    // type is first reduced by baseType.
    const TGlobalMatch global = m_variables.FindGlobalVariable(name);
    return global.Found ? kindOfType(m_variables.baseType(global.TipData)) : TValueKind::Unknown;
}

// CAST takes the kind of its target type, the TRIM form is Text and EXTRACT is Number, all before
// the function name is read.
TValueKind OraToPGValueKinds::kindOfCall(const pugi::xml_node& call) const {
    const QString type = GetAttr(call, "type");
    if (type == u"cast_t")
        return kindOfType(NodeText(call.child("cast_function").child("datatype").child("value")));
    if (type == u"trim_t")
        return TValueKind::Text;
    if (type == u"extract_t")
        return TValueKind::Number;
    const QString name = NodeText(call.child("functionName").child("full_name")).trimmed();
    // A collection variable called with an index, x(i), gives the kind of its element type. A call
    // such as x.EXISTS(i) is named "x.EXISTS" and is resolved as a method.
    if (const TValueKind collection = kindOfCollectionUse(name, true);
        collection != TValueKind::Unknown)
        return collection;
    // A routine of a package, or a variable of the routine called with an index (an element of a
    // collection), is no built-in.
    if (name.contains(QLatin1Char('.')) || m_state.variableType(name))
        return TValueKind::Unknown;
    const QString upper = name.toUpper();
    if (const TValueKind fixed = kindOfBuiltin(upper); fixed != TValueKind::Unknown)
        return fixed;
    // Functions whose kind follows their arguments need at least one argument; with none the kind
    // is Unknown.
    const QList<pugi::xml_node> args =
        elementChildren(call.child("generic_function").child("functionArgs"), "expression");
    if (args.isEmpty())
        return TValueKind::Unknown;
    // TRUNC and ROUND keep the kind of what they cut: a date stays a date, a number a number.
    if (upper == u"TRUNC" || upper == u"ROUND") {
        const TValueKind cut = kindOf(args.first());
        // A TIMESTAMP cut this way is taken as a Date.
        return cut == TValueKind::Timestamp ? TValueKind::Date : cut;
    }
    if (upper == u"NVL" || upper == u"COALESCE" || upper == u"GREATEST" || upper == u"LEAST" ||
        upper == u"MAX" || upper == u"MIN" || upper == u"NULLIF")
        return firstKnown(args);
    // NVL2(x, a, b) answers with a or b, so the tested first argument is skipped.
    if (upper == u"NVL2")
        return firstKnown(args.mid(1));
    // DECODE gives the kind of its first result.
    if (upper == u"DECODE" && args.size() >= 3) {
        QList<pugi::xml_node> results;
        // The arguments are the expression, then search/result pairs, then an optional default.
        // DECODE(x, 1, 'a', 2, 'b', 'c') has 6 arguments: results are taken at indexes 2 and 4,
        // and the even count adds index 5 as the default. With 5 arguments there is no default.
        for (qsizetype i = 2; i < args.size(); i += 2)
            results << args[i];
        if (args.size() % 2 == 0)
            results << args.last();
        return firstKnown(results);
    }
    return TValueKind::Unknown;
}

// With `indexed`, a collection variable yields its element type's kind. It is Unknown when the
// declared type is not found or records no element type.
TValueKind OraToPGValueKinds::kindOfCollectionUse(const QString& name, bool indexed) const {
    if (indexed && m_state.isCollectionVariable(name)) {
        const std::optional<QString> type = m_state.variableType(name);
        const auto declared = type ? m_state.declaredType(*type) : std::nullopt;
        return declared && !declared->ElementType.isEmpty() ? kindOfType(declared->ElementType)
                                                            : TValueKind::Unknown;
    }
    // Otherwise the name splits at its last dot: "rec.tab.COUNT" checks "rec.tab" as the
    // collection and COUNT as the method. No dot (-1) or a leading dot (0) gives Unknown.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || !m_state.isCollectionVariable(name.left(dot)))
        return TValueKind::Unknown;
    const QString method = name.mid(dot + 1).trimmed().toUpper();
    if (method == u"EXISTS")
        return TValueKind::Boolean;
    static const QSet<QString> kIndexes = {QStringLiteral("COUNT"), QStringLiteral("FIRST"),
                                           QStringLiteral("LAST"),  QStringLiteral("LIMIT"),
                                           QStringLiteral("NEXT"),  QStringLiteral("PRIOR")};
    return kIndexes.contains(method) ? TValueKind::Number : TValueKind::Unknown;
}

TValueKind OraToPGValueKinds::kindOfArithmetic(const pugi::xml_node& node) const {
    const QString op = GetAttr(node, "operator");
    const TValueKind left = kindOf(node.child("first_expr"));
    const TValueKind right = kindOf(node.child("second_expr"));
    // Dates are whatever isDateKind accepts: a date kind on either side of + gives Date, as in
    // SYSDATE + 1.
    if (op == u"+") {
        if (isDateKind(left) || isDateKind(right))
            return TValueKind::Date;
    } else if (op == u"-") {
        // A date minus a date is a number of days; with a TIMESTAMP on either side the
        // difference is an interval, of no kind the translation tells apart.
        if (left == TValueKind::Date && right == TValueKind::Date)
            return TValueKind::Number;
        // A date kind minus something that is not a date kind stays a Date; two date kinds that
        // are not both Date give Unknown.
        if (isDateKind(left))
            return isDateKind(right) ? TValueKind::Unknown : TValueKind::Date;
    }
    // Any other operator, and + or - without dates, gives Number only when both sides are Number.
    // So x * 2 with x of unknown kind is Unknown.
    return left == TValueKind::Number && right == TValueKind::Number ? TValueKind::Number
                                                                     : TValueKind::Unknown;
}

// Candidates are tried in order, so NVL(col, 0) with col of unknown kind is Number. Empty nodes,
// such as a missing ELSE, are skipped rather than classified.
TValueKind OraToPGValueKinds::firstKnown(const QList<pugi::xml_node>& nodes) const {
    for (const pugi::xml_node& node : nodes)
        if (node)
            if (const TValueKind kind = kindOf(node); kind != TValueKind::Unknown)
                return kind;
    return TValueKind::Unknown;
}
