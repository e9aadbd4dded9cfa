/*
 * Translates an Oracle function call element into a pair of texts, Oracle and PostgreSQL.
 * TranslateFunctionCall first tries type calls, then resolves the name through
 * FindCatalogueFunction. It then handles the special forms TRIM, EXTRACT and CAST, or runs generic
 * calls through appendArguments, rewriteBuiltinCall, rewriteByValueKind and finally routineCall or
 * PERFORM. KEEP and OVER clauses are added last. Catalogue routines become PERFORM statements or
 * (SELECT name.KEP_RESULT FROM call) subqueries. A statement call with OUT arguments is also
 * recorded in m_outputCall.
 */
#include "OraToPGCallTranslator.h"

#include "KeldField.h"
#include "OraToPGExpressionTranslator.h"
#include "OraToPGKeepAggregate.h"
#include "OraToPGKnownRoutines.h"
#include "OraToPGPackageVariables.h"
#include "OraToPGTypeNames.h"
#include "OraToPGTypeTranslator.h"
#include "OraToPGWalkState.h"

#include <QRegularExpression>

namespace {

// A single name or literal, which a cast can follow without parentheses.
bool isSimpleOperand(const QString& text) {
    // Matches names built from letters, digits, _, ., $, # and quotes, or a quoted literal with no
    // inner quote. So "t.x" stays bare, while "a+b" gets parentheses before a cast.
    static const QRegularExpression kSimple(QStringLiteral("^(?:[A-Za-z0-9_.$#\"]+|'[^']*')$"));
    return kSimple.match(text.trimmed()).hasMatch();
}

bool isNullLiteral(const QString& text) {
    return text.trimmed().compare(u"NULL", Qt::CaseInsensitive) == 0;
}

// Oracle's DECODE as a CASE. Oracle compares NULL with NULL as equal there, so a NULL search
// value becomes an IS NULL test.
QString decodeAsCase(const QStringList& args) {
    // args[0] is the tested expression, followed by search/result pairs and an optional default.
    // DECODE(x,1,'a',NULL,'b','c') has k=6: i=1 gives WHEN x=1, i=3 gives WHEN x IS NULL, and i=5
    // has i+1==k, so it gives ELSE 'c'. With k=5 the loop stops after i=3 and there is no ELSE.
    QString text = QStringLiteral("CASE \r");
    const qsizetype k = args.size();
    for (qsizetype i = 1; i <= k - 1; i += 2) {
        if (i + 1 == k)
            text += QStringLiteral(" ELSE  ") + args[k - 1];
        else if (isNullLiteral(args[i]))
            text += QStringLiteral(" WHEN  ") + args[0] + " IS NULL THEN " + args[i + 1];
        else
            text += QStringLiteral(" WHEN  ") + args[0] + "=" + args[i] + " THEN " + args[i + 1];
    }
    return text + " END ";
}

// The PostgreSQL text of the argument `number` (from 1), translated as `pg`, of the function
// `function` (upper case): cast where the function needs another type.
QString argumentPG(const QString& function, int number, const QString& pg) {
    // The checks run in order, so a second argument that needs text takes that cast first.
    // ROUND(x, n) becomes (x)::numeric and (n)::int, while ROUND(x, 2) keeps the literal 2.
    if (number == 2 && OraToPGKnownRoutines::takesTextSecondArgument(function))
        return QStringLiteral("(") + pg + ")::character varying";
    if (function == u"ROUND" && number == 1)
        return QStringLiteral("(") + pg + ")::numeric";
    if (function == u"ROUND" && !IsIntegerLiteral(pg))
        return QStringLiteral("(") + pg + ")::int";
    return pg;
}

// The support script's function (OraToPGSupportScript) that does what the built-in `function`
// (upper case) does where PostgreSQL's function of that name does something else, or has none:
// the end-of-month rule of ADD_MONTHS, MONTHS_BETWEEN's months of 31 days, INSTR searching
// backwards and for a later occurrence, LPAD and RPAD of numbers, GREATEST and LEAST giving NULL
// for a NULL argument. Empty when there is none.
QString supportFunction(const QString& function) {
    static const char* const kFunctions[] = {"ADD_MONTHS", "LAST_DAY", "MONTHS_BETWEEN",
                                             "NEXT_DAY",   "INSTR",    "LPAD",
                                             "RPAD",       "GREATEST", "LEAST"};
    // The support name is kep_ plus the lower-case built-in name, e.g. INSTR becomes kep_instr.
    for (const char* known : kFunctions)
        if (function == QLatin1String(known))
            return QStringLiteral("kep_") + function.toLower();
    return {};
}

// Whether PostgreSQL's SUBSTR takes the arguments `args` as SUBSTR does in the source system: a
// start from 1 on and a length from 1 on, written as integers. A start of 0 or below, or one
// known only when the code runs, goes to kep_substr.
bool substrAsWritten(const QStringList& args) {
    const auto positive = [](const QString& text) {
        return IsIntegerLiteral(text) && text.trimmed().toLongLong() >= 1;
    };
    // SUBSTR(s, 2, 3) passes as written. SUBSTR(s, 0), SUBSTR(s, n) with n a variable, and a
    // one-argument call all fail this test.
    return args.size() >= 2 && positive(args[1]) && (args.size() == 2 || positive(args[2]));
}

// The built-ins that can shorten a text to nothing: Oracle gives NULL where PostgreSQL gives ''.
bool canComeOutEmpty(const QString& function) {
    static const char* const kFunctions[] = {"LTRIM",   "RTRIM",          "SUBSTR",
                                             "REPLACE", "TRANSLATE",      "LPAD",
                                             "RPAD",    "REGEXP_REPLACE", "REGEXP_SUBSTR"};
    for (const char* name : kFunctions)
        if (function == QLatin1String(name))
            return true;
    return false;
}

// The expression elements among the children of the argument list `argsNode`.
QList<pugi::xml_node> argumentNodes(const pugi::xml_node& argsNode) {
    QList<pugi::xml_node> nodes;
    // Starts at the first expression child, then takes every element sibling after it whatever its
    // name, skipping text nodes.
    for (pugi::xml_node arg = argsNode.child("expression"); arg; arg = arg.next_sibling())
        if (arg.type() == pugi::node_element)
            nodes << arg;
    return nodes;
}

} // namespace

OraToPGCallTranslator::OraToPGCallTranslator(OraToPGExpressionTranslator& expressions,
                                             OraToPGTypeTranslator& types,
                                             OraToPGCatalogue& catalogue,
                                             OraToPGPackageVariables& variables,
                                             const OraToPGWalkState& state)
    : m_expressions(expressions)
    , m_types(types)
    , m_catalogue(catalogue)
    , m_variables(variables)
    , m_state(state) {}

// LISTAGG, NVL, SYSDATE and SYSTIMESTAMP are matched on the whole name. The dictionary columns are
// matched inside the name.
QString OraToPGCallTranslator::MapBuiltinName(const QString& name) {
    const QString upper = UpperCase(name);
    if (upper == u"LISTAGG")
        return QStringLiteral("STRING_AGG");
    if (upper == u"NVL")
        return QStringLiteral("COALESCE");
    // SYSDATE is the local date and time of day to the second, without a time zone.
    if (upper == u"SYSDATE")
        return QStringLiteral("LOCALTIMESTAMP(0)");
    if (upper == u"SYSTIMESTAMP")
        return QStringLiteral("CURRENT_TIMESTAMP");
    // Columns of Oracle's dictionary views and their names in information_schema.
    static const std::pair<const char*, const char*> kColumns[] = {
        {"COLUMN_ID", "ORDINAL_POSITION"},
        {"DATA_PRECISION", "NUMERIC_PRECISION"},
        {"DATA_SCALE", "NUMERIC_SCALE"},
        {"DATA_LENGTH", "CHARACTER_MAXIMUM_LENGTH"},
    };
    for (const auto& [oracle, pg] : kColumns) {
        // The upper-case name is searched first: searching ignoring case is slow, and few names
        // hold one of these.
        if (!upper.contains(QLatin1String(oracle)))
            continue;
        const qsizetype at = name.indexOf(QLatin1String(oracle), 0, Qt::CaseInsensitive);
        // Only the first table entry found is replaced, with the rest of the name kept:
        // t.column_id becomes t.ORDINAL_POSITION.
        if (at >= 0)
            return QString(name).replace(at, qsizetype(qstrlen(oracle)), QLatin1String(pg));
    }
    return name;
}

TCatalogueMatch OraToPGCallTranslator::FindCatalogueFunction(const QString& name) {
    // Names listed as not looked up get a match carrying only their name. The lookup order is:
    // local routines for unqualified names, then static methods of types, then the catalogue
    // within the current package.
    if (OraToPGKnownRoutines::isNotLookedUp(name)) {
        TCatalogueMatch match;
        match.PGName = name;
        return match;
    }
    if (!name.contains(QLatin1Char('.')))
        if (const std::optional<TCatalogueMatch> local = m_state.localRoutine(name))
            return *local;
    if (const std::optional<TCatalogueMatch> method = m_types.staticMethod(name))
        return *method;
    return m_catalogue.find(name, m_state.packageName());
}

QString OraToPGCallTranslator::catalogueCall(const TCatalogueMatch& routine, const QString& call,
                                             bool statementContext) const {
    // PadFunctionArgs pads the call with NULLs to PGParams; this path is used where parameters are
    // unknown or the arguments cannot be arranged.
    return completeCall(routine, PadFunctionArgs(call, routine.PGParams, routine.TipObiect),
                        statementContext);
}

QString OraToPGCallTranslator::routineCall(const QString& name, const TCatalogueMatch& routine,
                                           const QString& call,
                                           const QList<OraToPGCallArguments::TArgument>& arguments,
                                           bool statementContext) {
    // Without known parameters the written arguments pass positionally and only get padded.
    if (!routine.ParametersKnown)
        return catalogueCall(routine, call, statementContext);
    QList<TCatalogueMatch> overloads;
    // Local routines have no catalogue overloads. An empty catalogue answer falls back to the
    // matched routine alone.
    if (!routine.Local)
        overloads = m_catalogue.overloads(name, m_state.packageName());
    if (overloads.isEmpty())
        overloads = {routine};
    const TCatalogueMatch* chosen = OraToPGCallArguments::chooseOverload(overloads, arguments);
    // When no overload accepts the arguments, the first one is used anyway. If arrange then also
    // fails, the call goes through the padding path.
    if (!chosen)
        chosen = &overloads.first();
    const std::optional<OraToPGCallArguments::TArranged> arranged =
        chosen->ParametersKnown ? OraToPGCallArguments::arrange(*chosen, arguments) : std::nullopt;
    if (!arranged)
        return catalogueCall(*chosen, call, statementContext);
    const QString pgCall = chosen->PGName + "(" + arranged->Arguments + ")";
    // Output columns are recorded only for a call that is a statement; inside an expression only
    // the result is read.
    if (statementContext && !arranged->OutputColumns.isEmpty())
        m_outputCall = TOutputCall{pgCall, arranged->OutputColumns, arranged->OutputTargets};
    return completeCall(*chosen, pgCall, statementContext);
}

QString OraToPGCallTranslator::completeCall(const TCatalogueMatch& routine, const QString& padded,
                                            bool statementContext) const {
    // PERFORM runs the call and discards its row, as a procedure statement needs.
    if (statementContext)
        return QStringLiteral("PERFORM ") + padded;
    // Inside the function itself its name qualifies its own parameters, KEP_Result among them:
    // the returned row takes another name there.
    if (m_state.scopeDepth() > 0 &&
        m_state.innermostFunction().compare(routine.PGName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("(SELECT kep_self.KEP_RESULT FROM ") + padded + " kep_self)";
    // The call's row is selected and its KEP_RESULT column read, qualified by the function's name
    // as the FROM item.
    return QStringLiteral("(SELECT ") + routine.PGName + ".KEP_RESULT FROM " + padded + ")";
}

bool OraToPGCallTranslator::InlineGetterCall(const QString& pgName, QString& text) {
    // A listed session getter becomes a read of its setting as a NUMBER, with no call.
    if (const OraToPGKnownRoutines::TKnownName* getter =
            OraToPGKnownRoutines::sessionGetter(pgName)) {
        text = m_variables.settingRead(getter->Package, getter->Variable, QStringLiteral("NUMBER"));
        return true;
    }
    const QString upper = pgName.toUpper();
    // The name must be PKG_<name>_GET...: PKG_ACC_GETRATE gives package PKG_ACC and variable
    // GETRATE, and removing GET leaves RATE.
    const QStringList pieces = upper.split(QLatin1Char('_'));
    if (pieces.size() <= 2 || pieces[0] != u"PKG" || !pieces[2].startsWith(u"GET"))
        return false;
    const QString package = pieces[0] + "_" + pieces[1];
    QString variable = pieces[2];
    for (qsizetype i = 3; i < pieces.size(); ++i)
        variable += (i == 3 ? QString() : QStringLiteral("_")) + pieces[i];
    variable.remove(variable.indexOf(u"GET"), 3);
    // Another package's getter stays a call: it knows the initial value of its variable.
    if (package.compare(m_state.packageName(), Qt::CaseInsensitive) != 0)
        return false;
    TKeldMemTable& byVariable = m_catalogue.byVariable();
    // PGParams is read only after containsVariable finds the variable, from byVariable's current
    // record. A getter whose function has other than 2 parameters stays a call.
    if (!m_catalogue.containsVariable(package, variable) ||
        byVariable.FieldByName("PGParams")->AsInteger() != 2)
        return false;
    text = m_variables.read(package, variable, byVariable.FieldByName("TipData")->AsString());
    return true;
}

TStringResult OraToPGCallTranslator::TranslateFunctionCall(const pugi::xml_node& node,
                                                           bool statementContext) {
    const pugi::xml_node call = node.child("functionCall");
    const pugi::xml_node nameNode = call.child("functionName").child("full_name");
    if (!nameNode)
        return {};
    const QString type = GetAttr(call, "type");
    const QString name = NodeText(nameNode);
    // A type call handled by the type translator returns before any catalogue lookup.
    if (type == u"unknown_t")
        if (const std::optional<TStringResult> typed = m_types.translateTypeCall(call, name))
            return *typed;
    const TCatalogueMatch routine = FindCatalogueFunction(name);
    TStringResult result;
    result.Ora = name;
    // A catalogue routine keeps its PostgreSQL name, while a built-in gets its mapped spelling.
    result.PG = routine.Found ? routine.PGName : MapBuiltinName(routine.PGName);
    // The special forms append their parenthesized contents right after the name.
    if (type == u"trim_t" || type == u"extract_t" || type == u"cast_t")
        appendSpecialForm(call, type, result);
    // A text trimmed to nothing is NULL in Oracle.
    if (type == u"trim_t" && !routine.Found)
        result.PG = QStringLiteral("NULLIF(") + result.PG + ",'')";
    else if (type == u"unknown_t" || type == u"chr_t")
        translateGenericCall(call, name, routine, statementContext, result);
    const pugi::xml_node keep = call.child("keep_dense_rank");
    // A KEEP clause replaces the whole PostgreSQL text built so far.
    if (keep)
        appendKeepClause(call, keep, result);
    if (const pugi::xml_node over = call.child("over_clause")) {
        appendOverClause(over, result);
        // KEEP over a window has no rendering: the call stays as written, which PostgreSQL
        // refuses (the query marks it).
        if (keep)
            result.PG = result.Ora;
    }
    return result;
}

void OraToPGCallTranslator::appendSpecialForm(const pugi::xml_node& call, const QString& type,
                                              TStringResult& result) {
    TStringResult inside;
    // The texts come out as e.g. EXTRACT( YEAR FROM d). The time unit is copied verbatim into both
    // dialects.
    if (type == u"trim_t") {
        inside = m_expressions.TranslateExpression(call.child("trim_function").child("source_expr"),
                                                   false);
    } else if (type == u"extract_t") {
        const pugi::xml_node extract = call.child("extract_function");
        const QString time = NodeText(extract.child("time"));
        const TStringResult from =
            m_expressions.TranslateExpression(extract.child("expression"), false);
        inside = {time + " FROM " + from.Ora, time + " FROM " + from.PG};
    } else {
        const pugi::xml_node cast = call.child("cast_function");
        const TStringResult value =
            m_expressions.TranslateExpression(cast.child("expression"), false);
        // For example, CAST(n AS VARCHAR2(10)) with n a number becomes CAST( kep_to_char(n) AS
        // ...), with the target type spelled by castType.
        const QString target = NodeText(cast.child("datatype").child("value"));
        // A number or a date cast to a text reads as Oracle writes it, as TO_CHAR does.
        QString operand = value.PG;
        const OraToPGTypeNames::TValueKind kind = m_expressions.valueKind(cast.child("expression"));
        if (OraToPGTypeNames::kindOfType(target) == OraToPGTypeNames::TValueKind::Text &&
            (kind == OraToPGTypeNames::TValueKind::Number || OraToPGTypeNames::isDateKind(kind)))
            operand = QStringLiteral("kep_to_char(") + operand + ")";
        inside = {value.Ora + " AS " + target,
                  operand + " AS " + OraToPGTypeNames::castType(target)};
    }
    result.Ora += QStringLiteral("( ") + inside.Ora + ")";
    result.PG += QStringLiteral("( ") + inside.PG + ")";
}

void OraToPGCallTranslator::translateGenericCall(const pugi::xml_node& call, const QString& name,
                                                 const TCatalogueMatch& routine,
                                                 bool statementContext, TStringResult& result) {
    // The rewrites compare the PostgreSQL name of the routine, not the built-in's new spelling.
    const QString function = routine.PGName.toUpper();
    const pugi::xml_node argsNode = call.child("generic_function").child("functionArgs");
    QStringList args;
    QList<OraToPGCallArguments::TArgument> arguments;
    if (argsNode)
        appendArguments(argsNode, function, result, args, arguments);
    rewriteBuiltinCall(function, args, result);
    // Value-kind rewrites apply only to built-ins inside expressions; catalogue routines and
    // statements skip them.
    if (!routine.Found && !statementContext)
        rewriteByValueKind(function, argumentNodes(argsNode), args, result);
    // A bare built-in statement becomes PERFORM, and a call written without parentheses gets "()"
    // so that it is still a call.
    if (routine.Found) {
        result.PG = routineCall(name, routine, result.PG, arguments, statementContext);
    } else if (statementContext) {
        result.PG = QStringLiteral("PERFORM ") + result.PG;
        if (!argsNode)
            result.PG += QStringLiteral("()");
    }
}

void OraToPGCallTranslator::appendArguments(const pugi::xml_node& argsNode, const QString& function,
                                            TStringResult& result, QStringList& args,
                                            QList<OraToPGCallArguments::TArgument>& arguments) {
    result.Ora += QLatin1Char('(');
    result.PG += QLatin1Char('(');
    // COUNT(DISTINCT x) and the other aggregates over distinct values.
    if (GetAttr(argsNode.parent().parent(), "aggregateType")
            .compare(u"DISTINCT", Qt::CaseInsensitive) == 0) {
        result.Ora += QStringLiteral("DISTINCT ");
        result.PG += QStringLiteral("DISTINCT ");
    }
    int number = 0;
    for (pugi::xml_node arg = argsNode.child("expression"); arg; arg = arg.next_sibling()) {
        if (arg.type() != pugi::node_element)
            continue;
        ++number;
        // An argument passed by name: the parameter's name is no expression of the caller's.
        const pugi::xml_node named = GetAttr(arg, "expr_type") == u"ref_arrow_t"
                                         ? arg.child("binary_expr")
                                         : pugi::xml_node();
        const pugi::xml_node valueNode = named ? named.child("second_expr") : arg;
        const QString parameter =
            named
                ? FullNameText(
                      named.child("first_expr").child("column_referenced_expr").child("objectName"))
                : QString();
        TStringResult value = m_expressions.TranslateExpression(valueNode, false);
        // number counts element arguments from 1 for argumentPG. A named argument's text in
        // result.PG skips that cast, but the arguments list gets the cast text.
        const QString pg = argumentPG(function, number, value.PG);
        arguments.append({parameter, pg, valueNode});
        if (named)
            value = {parameter + " => " + value.Ora, parameter + " => " + value.PG};
        if (number > 1) {
            result.Ora += QStringLiteral(", ");
            result.PG += QStringLiteral(", ");
        }
        result.Ora += value.Ora;
        result.PG += named ? value.PG : pg;
        // args receives value.PG, which for a named argument already includes the "name => "
        // prefix.
        args.append(value.PG);
    }
    // The aggregates take the separator Oracle's defaults to.
    if (function == u"STRAGG3200") {
        // 10 is the length of STRAGG3200. STRAGG3200(x) becomes STRING_AGG(x,','), with the
        // separator added before the closing parenthesis.
        result.PG.replace(result.PG.indexOf(u"STRAGG3200", 0, Qt::CaseInsensitive), 10,
                          QStringLiteral("STRING_AGG"));
        result.PG += QStringLiteral(",','");
    } else if (function == u"STRING_AGG") {
        result.PG += QStringLiteral(",','");
    }
    result.Ora += QLatin1Char(')');
    result.PG += QLatin1Char(')');
}

void OraToPGCallTranslator::rewriteBuiltinCall(const QString& function, const QStringList& args,
                                               TStringResult& result) {
    // The branches are exclusive and each replaces the whole text, e.g. TO_NUMBER(a+b) becomes
    // (a+b)::numeric and BITAND(a,b) becomes (CAST(a AS INTEGER) & b). The DISTINCT prefix built
    // before is lost when a branch applies.
    if (function == u"TO_NUMBER" && !args.isEmpty())
        result.PG = (isSimpleOperand(args[0]) ? args[0] : QStringLiteral("(") + args[0] + ")") +
                    "::numeric";
    else if (function == u"DECODE" && args.size() > 2)
        result.PG = decodeAsCase(args);
    else if (function == u"BITAND" && args.size() >= 2)
        result.PG = QStringLiteral("(CAST(") + args[0] + " AS INTEGER) & " + args[1] + ")";
    else if (const QString support = supportFunction(function); !support.isEmpty())
        result.PG = support + "(" + args.join(QStringLiteral(", ")) + ")";
    else if (function == u"SUBSTR" && !substrAsWritten(args))
        result.PG = QStringLiteral("kep_substr(") + args.join(QStringLiteral(", ")) + ")";
    else if (function == u"SQLERRM" && args.size() == 1)
        result.PG = QStringLiteral("kep_sqlerrm((") + args[0] + ")::numeric)";
    else if (function == u"NVL2" && args.size() == 3)
        result.PG = QStringLiteral("(CASE WHEN ") + args[0] + " IS NOT NULL THEN " + args[1] +
                    " ELSE " + args[2] + " END)";
}

void OraToPGCallTranslator::rewriteByValueKind(const QString& function,
                                               const QList<pugi::xml_node>& argNodes,
                                               const QStringList& args, TStringResult& result) {
    using OraToPGTypeNames::isDateKind;
    using TValueKind = OraToPGTypeNames::TValueKind;
    // Without one element per argument the value kinds cannot be paired with the arguments, so
    // nothing is rewritten.
    if (argNodes.size() != args.size())
        return;
    const TValueKind first =
        argNodes.isEmpty() ? TValueKind::Unknown : m_expressions.valueKind(argNodes.first());
    if (function == u"TRUNC" && args.size() == 1) {
        // A date cut to its day; a number stays TRUNC. Where nothing declares the argument, its
        // name tells a date (DAT, TIME).
        const QString upper = args.first().toUpper();
        // For example, an undeclared v_start_date contains DAT, so TRUNC(v_start_date) becomes
        // DATE_TRUNC('DAY',v_start_date).
        if (isDateKind(first) ||
            (first == TValueKind::Unknown && (upper.contains(u"DAT") || upper.contains(u"TIME"))))
            result.PG = QStringLiteral("DATE_TRUNC('DAY',") + args.first() + ")";
    } else if (function == u"TRUNC" && args.size() == 2 && isDateKind(first)) {
        result.PG = QStringLiteral("kep_trunc(") + args[0] + ", " + args[1] + ")";
    } else if (function == u"TO_CHAR" && args.size() == 1) {
        // Oracle's own text of a number or a date (kep_to_char's overloads choose by the value's
        // type in PostgreSQL); a text is itself.
        result.PG = first == TValueKind::Text ? args.first()
                                              : QStringLiteral("kep_to_char(") + args.first() + ")";
    } else if (function == u"TO_DATE" && args.size() == 2) {
        // Oracle's DATE keeps the time of day the format reads; PostgreSQL's to_date drops it.
        result.PG = QStringLiteral("to_timestamp(") + args[0] + ", " + args[1] + ")::timestamp(0)";
    } else if (canComeOutEmpty(function) && result.PG.startsWith(function, Qt::CaseInsensitive)) {
        // A NULL search text replaces nothing, and a NULL replacement removes what is found, as
        // '' does in PostgreSQL (REPLACE(s, x) removes too).
        if ((function == u"REPLACE" && (args.size() == 2 || args.size() == 3)) ||
            (function == u"REGEXP_REPLACE" && args.size() >= 2)) {
            // REPLACE(s, x) becomes REPLACE(s, coalesce(x,''), ''), then NULLIF(...,'').
            // REGEXP_REPLACE coalesces only its second and third arguments.
            QStringList pieces = args;
            for (qsizetype i = 1; i < pieces.size() && i < 3; ++i)
                pieces[i] = QStringLiteral("coalesce(") + pieces[i] + ",'')";
            if (pieces.size() == 2)
                pieces << QStringLiteral("''");
            result.PG = function + "(" + pieces.join(QStringLiteral(", ")) + ")";
        }
        result.PG = QStringLiteral("NULLIF(") + result.PG + ",'')";
    }
}

void OraToPGCallTranslator::appendKeepClause(const pugi::xml_node& call, const pugi::xml_node& keep,
                                             TStringResult& result) {
    // Oracle keys keep their ASC/DESC and NULLS text. The PostgreSQL keys pass to
    // OraToPGKeepAggregate::text with a flag for DESC, and NONE counts as no direction.
    const bool last = IsTrueAttr(keep, "last");
    QStringList keysOra;
    QList<OraToPGKeepAggregate::TKey> keys;
    for (const pugi::xml_node item : keep.child("order_by_clause").children("order_by_item")) {
        const TStringResult key = m_expressions.TranslateExpression(item.child("sort_key"), false);
        QString order = GetAttr(item, "sort_order").toUpper();
        if (order == u"NONE")
            order.clear();
        const QString nulls = GetAttr(item, "nulls_order").toUpper();
        keysOra << key.Ora + (order.isEmpty() ? QString() : QStringLiteral(" ") + order) +
                       (nulls.isEmpty() ? QString() : QStringLiteral(" NULLS ") + nulls);
        keys.append({key.PG, order == u"DESC", nulls});
    }
    result.Ora += QStringLiteral(" KEEP (DENSE_RANK ") +
                  (last ? QStringLiteral("LAST") : QStringLiteral("FIRST")) + " ORDER BY " +
                  keysOra.join(QStringLiteral(", ")) + ")";
    // Only the first element argument is aggregated. value(0) yields an empty node when there is
    // none.
    const pugi::xml_node argument =
        argumentNodes(call.child("generic_function").child("functionArgs")).value(0);
    const QString name = NodeText(call.child("functionName").child("full_name")).trimmed();
    const bool distinct =
        GetAttr(call, "aggregateType").compare(u"DISTINCT", Qt::CaseInsensitive) == 0;
    result.PG = OraToPGKeepAggregate::text(MapBuiltinName(name), distinct,
                                           m_expressions.TranslateExpression(argument, false).PG,
                                           keys, last);
}

void OraToPGCallTranslator::appendOverClause(const pugi::xml_node& over, TStringResult& result) {
    // A named window passes through unchanged in both dialects.
    if (const pugi::xml_node window = over.child("window_name")) {
        const QString name = QStringLiteral(" OVER ") + NodeText(window).trimmed();
        result.Ora += name;
        result.PG += name;
        return;
    }
    TStringResult inside;
    // Parts are joined by a single space, and whether one is needed is decided from the Oracle
    // text for both dialects.
    auto add = [&inside](const QString& ora, const QString& pg) {
        const QString separator = inside.Ora.isEmpty() ? QString() : QStringLiteral(" ");
        inside.Ora += separator + ora;
        inside.PG += separator + pg;
    };
    QStringList partitionOra, partitionPG;
    for (pugi::xml_node expression = over.child("partition_by_clause").child("expression");
         expression; expression = expression.next_sibling("expression")) {
        const TStringResult text = m_expressions.TranslateExpression(expression, false);
        partitionOra << text.Ora;
        partitionPG << text.PG;
    }
    if (!partitionOra.isEmpty())
        add(QStringLiteral("PARTITION BY ") + partitionOra.join(QStringLiteral(", ")),
            QStringLiteral("PARTITION BY ") + partitionPG.join(QStringLiteral(", ")));
    QStringList orderOra, orderPG;
    for (const pugi::xml_node item : over.child("order_by_clause").children("order_by_item")) {
        const TStringResult key = m_expressions.TranslateExpression(item.child("sort_key"), false);
        QString suffix = GetAttr(item, "sort_order").toUpper();
        suffix = suffix == u"NONE" ? QString() : QStringLiteral(" ") + suffix;
        if (const QString nulls = GetAttr(item, "nulls_order").toUpper(); !nulls.isEmpty())
            suffix += QStringLiteral(" NULLS ") + nulls;
        orderOra << key.Ora + suffix;
        orderPG << key.PG + suffix;
    }
    if (!orderOra.isEmpty())
        add(QStringLiteral("ORDER BY ") + orderOra.join(QStringLiteral(", ")),
            QStringLiteral("ORDER BY ") + orderPG.join(QStringLiteral(", ")));
    // The frame clause is copied verbatim. With no parts at all the result is " OVER ()".
    if (const QString frame = NodeText(over.child("windowing_clause")).trimmed(); !frame.isEmpty())
        add(frame, frame);
    result.Ora += QStringLiteral(" OVER (") + inside.Ora + ")";
    result.PG += QStringLiteral(" OVER (") + inside.PG + ")";
}
