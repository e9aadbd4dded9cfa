// Function calls: the built-in functions PostgreSQL names or writes differently, calls of
// catalogued routines, and the inline reads of package variables.

#include "KeldField.h"
#include "OraToPGHelpers.h"
#include "OraToPGKnownRoutines.h"
#include "OraToPostGre.h"

#include <QRegularExpression>

namespace {

// A single name or literal, which a cast can follow without parentheses.
bool isSimpleOperand(const QString& text) {
    // Matches one run of name characters (letters, digits, _ . $ # and double quotes) or one
    // single-quoted literal without an inner quote: v_total and 'x' match, while a+b and f(x) do
    // not.
    static const QRegularExpression kSimple(QStringLiteral("^(?:[A-Za-z0-9_.$#\"]+|'[^']*')$"));
    return kSimple.match(text.trimmed()).hasMatch();
}

bool isNullLiteral(const QString& text) {
    // Blanks around it and letter case are ignored, so " null " counts.
    return text.trimmed().compare(u"NULL", Qt::CaseInsensitive) == 0;
}

// Oracle's DECODE as a CASE. Oracle compares NULL with NULL as equal there, so a NULL search
// value becomes an IS NULL test.
QString decodeAsCase(const QStringList& args) {
    QString text = QStringLiteral("CASE \r");
    const qsizetype k = args.size();
    // args[0] is the compared expression, followed by search/result pairs; when the argument count
    // is even, the last argument is left over and becomes ELSE. DECODE(x, 1, 'a', NULL, 'b', 'c')
    // (k = 6) gives WHEN x=1 THEN 'a', then WHEN x IS NULL THEN 'b', then at i = 5 ELSE 'c'; with
    // k = 5 the loop stops after i = 3 and there is no ELSE. The expression text is repeated in
    // each WHEN.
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

} // namespace

QString TOracleToPostGre::MapBuiltinName(const QString& name) {
    // Whole-name matches come first; only then are the dictionary column names looked for inside
    // the name.
    const QString upper = name.toUpper();
    if (upper == u"LISTAGG")
        return QStringLiteral("STRING_AGG");
    if (upper == u"NVL")
        return QStringLiteral("COALESCE");
    if (upper == u"SYSDATE" || upper == u"SYSTIMESTAMP")
        return QStringLiteral("CURRENT_TIMESTAMP");
    // Columns of Oracle's dictionary views and their names in information_schema.
    static const std::pair<const char*, const char*> kColumns[] = {
        {"COLUMN_ID", "ORDINAL_POSITION"},
        {"DATA_PRECISION", "NUMERIC_PRECISION"},
        {"DATA_SCALE", "NUMERIC_SCALE"},
        {"DATA_LENGTH", "CHARACTER_MAXIMUM_LENGTH"},
    };
    for (const auto& [oracle, pg] : kColumns) {
        // The search is case-insensitive and finds substrings; only the first occurrence of the
        // first listed column found is replaced, so c.data_length becomes
        // c.CHARACTER_MAXIMUM_LENGTH.
        const qsizetype at = name.indexOf(QLatin1String(oracle), 0, Qt::CaseInsensitive);
        if (at >= 0)
            return QString(name).replace(at, qsizetype(qstrlen(oracle)), QLatin1String(pg));
    }
    return name;
}

QString TOracleToPostGre::packageVariableRead(const QString& package, const QString& variable,
                                              const QString& type) {
    // The variable look-up runs only when the package is the one being converted, and ValIniPG is
    // read only then; a variable of another package gets no initial value.
    const bool ofThisPackage = package.compare(FPackageName, Qt::CaseInsensitive) == 0 &&
                               FVarGlobale->FindKey({variable.toUpper()});
    const QString initial =
        ofThisPackage ? FVarGlobale->FieldByName("ValIniPG")->AsString() : QString();
    // While a package's initial values are being written, the typed declared value is returned as
    // the read, and no session setting is consulted.
    if (inPackageInitialValue && ofThisPackage)
        return TypedInitialValue(initial, type);
    // The same read as the generated getter's: a setting never made in the session and one left
    // empty (as a rolled-back set_config leaves it) both read as NULL, and then as the declared
    // initial value when the variable belongs to the package being converted. Both sides of the
    // fallback have the variable's type, so that the read compares and computes as it does.
    const QString read = QStringLiteral("NULLIF(current_setting('") + package + "." + variable +
                         "', true), '')" + SettingCast(type);
    // With no initial value only the bare read is returned, which is NULL in a session where the
    // setting was never made; for package PKG_A and variable X it starts
    // NULLIF(current_setting('PKG_A.X', true), '').
    if (initial.isEmpty())
        return read;
    return QStringLiteral("COALESCE(") + read + ", " + TypedInitialValue(initial, type) + ")";
}

QString TOracleToPostGre::catalogueCall(const TCatalogueMatch& routine, const QString& call,
                                        bool statementContext) const {
    // The call is first completed to the routine's full parameter count, with NULL for a
    // FUNCTION's result parameter.
    const QString padded = PadFunctionArgs(call, routine.PGParams, routine.TipObiect);
    // As a statement the value is not used, so the padded call is performed.
    if (statementContext)
        return QStringLiteral("PERFORM ") + padded;
    // Inside the function itself its name qualifies its own parameters, KEP_Result among them:
    // the returned row takes another name there.
    if (!FRoutineScopes.isEmpty() &&
        FRoutineScopes.last().PGName.compare(routine.PGName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("(SELECT kep_self.KEP_RESULT FROM ") + padded + " kep_self)";
    // The routine returns a row whose KEP_RESULT column is the value, and PostgreSQL names a
    // function in FROM after itself; routine pkg_f padded to pkg_f(NULL,1) reads (SELECT
    // pkg_f.KEP_RESULT FROM pkg_f(NULL,1)).
    return QStringLiteral("(SELECT ") + routine.PGName + ".KEP_RESULT FROM " + padded + ")";
}

bool TOracleToPostGre::InlineGetterCall(const QString& pgName, QString& text) {
    // There are two ways to inline: a getter listed by OraToPGKnownRoutines, read as NUMBER, or a
    // name shaped PKG_<name>_GET<variable> that the catalogue lists. On false, text is left
    // unchanged.
    if (const OraToPGKnownRoutines::TKnownName* getter =
            OraToPGKnownRoutines::sessionGetter(pgName)) {
        text = packageVariableRead(getter->Package, getter->Variable, QStringLiteral("NUMBER"));
        return true;
    }
    const QString upper = pgName.toUpper();
    const QStringList pieces = upper.split(QLatin1Char('_'));
    // The name needs at least three pieces, the first PKG and the third starting with GET;
    // PKG_ORDERS_GETTOTAL splits into PKG, ORDERS and GETTOTAL.
    if (pieces.size() <= 2 || pieces[0] != u"PKG" || !pieces[2].startsWith(u"GET"))
        return false;
    const QString package = pieces[0] + "_" + pieces[1];
    QString variable = pieces[2];
    // Later pieces are appended, the first of them without an underscore: PKG_A_GETB_C_D gives
    // GETBC_D, and then BC_D.
    for (qsizetype i = 3; i < pieces.size(); ++i)
        variable += (i == 3 ? QString() : QStringLiteral("_")) + pieces[i];
    // pieces[2] starts with GET, so the first GET found is the leading one: GETTOTAL becomes
    // TOTAL.
    variable.remove(variable.indexOf(u"GET"), 3);
    // The read is inlined only when the catalogue holds this package and variable under
    // SkemaOraMartor's schema with PGParams 2; it then takes its type from that entry's TipData.
    if (!FFunctiiSet->FindKey({SkemaOraMartor.toUpper(), package, variable}) ||
        FFunctiiSet->FieldByName("PGParams")->AsInteger() != 2)
        return false;
    text = packageVariableRead(package, variable, FFunctiiSet->FieldByName("TipData")->AsString());
    return true;
}

TStringResult TOracleToPostGre::TranslateFunctionCall(const pugi::xml_node& node,
                                                      bool statementContext) {
    const pugi::xml_node call = node.child("functionCall");
    const pugi::xml_node nameNode = call.child("functionName").child("full_name");
    if (!nameNode)
        return {};
    const QString type = GetAttr(call, "type");
    const QString name = NodeText(nameNode);
    // A catalogued routine keeps its PostgreSQL name and other names go through MapBuiltinName; f,
    // the name upper-cased, selects every special case below.
    const TCatalogueMatch routine = FindCatalogueFunction(name);
    const QString f = routine.PGName.toUpper();
    TStringResult result;
    result.Ora = name;
    result.PG = routine.Found ? routine.PGName : MapBuiltinName(routine.PGName);

    // Only the trimmed expression is written, giving name( source) on both sides.
    if (type == u"trim_t") {
        const TStringResult source =
            TranslateExpression(call.child("trim_function").child("source_expr"), false);
        result.Ora += QStringLiteral("( ") + source.Ora + ")";
        result.PG += QStringLiteral("( ") + source.PG + ")";
    } else if (type == u"extract_t") {
        const pugi::xml_node extract = call.child("extract_function");
        // The time unit is copied to both sides unchanged, as in EXTRACT( YEAR FROM d).
        const QString time = NodeText(extract.child("time"));
        const TStringResult from = TranslateExpression(extract.child("expression"), false);
        result.Ora += QStringLiteral("( ") + time + " FROM " + from.Ora + ")";
        result.PG += QStringLiteral("( ") + time + " FROM " + from.PG + ")";
    } else if (type == u"cast_t") {
        const pugi::xml_node cast = call.child("cast_function");
        const TStringResult value = TranslateExpression(cast.child("expression"), false);
        // The target type text is copied unchanged to PostgreSQL; it is not passed through
        // PGTypeOf.
        const QString target = NodeText(cast.child("datatype").child("value"));
        result.Ora += QStringLiteral("( ") + value.Ora + " AS " + target + ")";
        result.PG += QStringLiteral("( ") + value.PG + " AS " + target + ")";
    } else if (type == u"unknown_t" || type == u"chr_t") {
        const pugi::xml_node argsNode = call.child("generic_function").child("functionArgs");
        QStringList args;
        if (argsNode) {
            result.Ora += QLatin1Char('(');
            result.PG += QLatin1Char('(');
            int number = 0;
            // Only elements are counted, so number is the 1-based position of each argument among
            // them.
            for (pugi::xml_node arg = argsNode.child("expression"); arg; arg = arg.next_sibling()) {
                if (arg.type() != pugi::node_element)
                    continue;
                ++number;
                const TStringResult value = TranslateExpression(arg, false);
                QString pg = value.PG;
                // The casts go into the PostgreSQL text only: ROUND(x, n) becomes
                // ROUND((x)::numeric, (n)::int), while ROUND(x, 2) keeps the 2 uncast.
                if (number == 2 && OraToPGKnownRoutines::takesTextSecondArgument(f))
                    pg = QStringLiteral("(") + pg + ")::character varying";
                else if (f == u"ROUND" && number == 1)
                    pg = QStringLiteral("(") + pg + ")::numeric";
                else if (f == u"ROUND" && !IsIntegerLiteral(pg))
                    pg = QStringLiteral("(") + pg + ")::int";
                if (number > 1) {
                    result.Ora += QStringLiteral(", ");
                    result.PG += QStringLiteral(", ");
                }
                result.Ora += value.Ora;
                result.PG += pg;
                // args keeps each argument's PostgreSQL text without these casts; the rewrites
                // below build on it.
                args.append(value.PG);
            }
            // STRAGG3200(x) becomes STRING_AGG(x,','); the separator must be appended before the
            // closing parenthesis is added below.
            if (f == u"STRAGG3200") {
                result.PG.replace(result.PG.indexOf(u"STRAGG3200", 0, Qt::CaseInsensitive), 10,
                                  QStringLiteral("STRING_AGG"));
                result.PG += QStringLiteral(",','");
            } else if (f == u"STRING_AGG") {
                result.PG += QStringLiteral(",','");
            } else if (f == u"TRUNC" && args.size() == 1) {
                // Only the one-argument form: TRUNC(d, format) has no DATE_TRUNC of the same
                // shape and stays as written.
                const QString upperPG = result.PG.toUpper();
                const qsizetype at = upperPG.indexOf(u"TRUNC(");
                // The rewrite happens only when the translated text mentions DAT or TIME anywhere:
                // TRUNC(CURRENT_TIMESTAMP) becomes DATE_TRUNC('DAY',CURRENT_TIMESTAMP), while
                // TRUNC(n) stays.
                if (at >= 0 && (upperPG.contains(u"DAT") || upperPG.contains(u"TIME")))
                    result.PG.replace(at, 6, QStringLiteral("DATE_TRUNC('DAY',"));
            }
            result.Ora += QLatin1Char(')');
            result.PG += QLatin1Char(')');
        }
        // TO_NUMBER(v) becomes v::numeric and TO_NUMBER(a+b) becomes (a+b)::numeric, with a format
        // argument dropped. These rewrites replace the whole PostgreSQL text, including the
        // argument casts above.
        if (f == u"TO_NUMBER" && !args.isEmpty())
            result.PG = (isSimpleOperand(args[0]) ? args[0] : QStringLiteral("(") + args[0] + ")") +
                        "::numeric";
        else if (f == u"DECODE" && args.size() > 2)
            result.PG = decodeAsCase(args);
        else if (f == u"BITAND" && args.size() >= 2)
            result.PG = QStringLiteral("(CAST(") + args[0] + " AS INTEGER) & " + args[1] + ")";
        else if (f == u"TO_CHAR" && args.size() == 1)
            result.PG = QString(result.PG).remove(
                            result.PG.indexOf(u"TO_CHAR", 0, Qt::CaseInsensitive), 7) +
                        "::varchar";

        // A catalogued routine is completed and wrapped even after the rewrites above. An
        // uncatalogued call used as a statement gets PERFORM, with () added when there was no
        // argument list so that it is still written as a call.
        if (routine.Found) {
            result.PG = catalogueCall(routine, result.PG, statementContext);
        } else if (statementContext) {
            result.PG = QStringLiteral("PERFORM ") + result.PG;
            if (!argsNode)
                result.PG += QStringLiteral("()");
        }
    }

    // This runs after any type's branch. The first MAX in the PostgreSQL text becomes LAST_VALUE,
    // and the KEEP clause becomes an OVER clause carrying only the ORDER BY; the LAST word appears
    // on the Oracle side alone. MAX(sal) KEEP (DENSE_RANK LAST ORDER BY h) gives LAST_VALUE(sal)
    // OVER (  ORDER BY h ) .
    if (const pugi::xml_node keep = call.child("keep_dense_rank")) {
        const qsizetype max = result.PG.indexOf(u"MAX", 0, Qt::CaseInsensitive);
        if (max >= 0)
            result.PG.replace(max, 3, QStringLiteral("LAST_VALUE"));
        result.PG += QStringLiteral(" OVER ( ");
        result.Ora += QStringLiteral("KEEP (Dense_Rank ");
        if (IsTrueAttr(keep, "last"))
            result.Ora += QStringLiteral(" LAST ");
        if (const pugi::xml_node orderBy = keep.child("order_by_clause")) {
            result.Ora += QStringLiteral(" ORDER BY ");
            result.PG += QStringLiteral(" ORDER BY ");
            bool first = true;
            for (pugi::xml_node item = orderBy.child("order_by_item"); item;
                 item = item.next_sibling("order_by_item")) {
                const TStringResult key = TranslateExpression(item.child("sort_key"), false);
                QString order = GetAttr(item, "sort_order");
                // The value none means no direction was given; any other value is written after
                // the key as it stands.
                if (order == u"none")
                    order.clear();
                if (!first) {
                    result.Ora += QStringLiteral(", ");
                    result.PG += QStringLiteral(", ");
                }
                first = false;
                result.Ora += key.Ora + " " + order;
                result.PG += key.PG + " " + order;
            }
        }
        result.Ora += QStringLiteral(") ");
        result.PG += QStringLiteral(") ");
    }
    return result;
}
