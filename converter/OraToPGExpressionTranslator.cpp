/*
 * Translates one expression element of the parse tree into its Oracle text and its PostgreSQL text
 * together, each method returning both in one TStringResult so the two renderings are built
 * bottom-up in step. TranslateExpression reads the element's "expr_type" and hands it to a private
 * translator, which calls TranslateExpression again for each operand. Names, calls and sub-queries
 * are passed to the call, type, package-variable and query translators held by reference. The
 * shared walk state is both read (left operand, exception handler, first pass, hierarchy) and
 * written, for LEVEL and PRIOR, and m_kinds supplies operand kinds for date arithmetic and
 * concatenation.
 */
#include "OraToPGExpressionTranslator.h"

#include "OraToPGCallTranslator.h"
#include "OraToPGCursorAttributes.h"
#include "OraToPGExceptionTranslator.h"
#include "OraToPGKnownRoutines.h"
#include "OraToPGPackageVariables.h"
#include "OraToPGQueryTools.h"
#include "OraToPGQueryTranslator.h"
#include "OraToPGTypeNames.h"
#include "OraToPGTypeTranslator.h"
#include "OraToPGWalkState.h"

#include <QRegularExpression>
#include <string_view>

using OraToPGQuery::kCrLf;
using OraToPGTypeNames::isDateKind;
using TValueKind = OraToPGTypeNames::TValueKind;

namespace {

// Whether the expression `node` is a statement of its own (a call standing alone, PERFORM in
// PostgreSQL).
bool standsAsStatement(const pugi::xml_node& node) {
    // Only the immediate parent is looked at: a call nested inside another expression never counts
    // as a statement.
    return node.parent().name() == std::string_view("plsql_basic_statement");
}

// Whether an operand of a concatenation is text already: another concatenation or a TO_CHAR,
// which the date format and the cast of the concatenation would break.
bool isText(const QString& kind, const QString& pg) {
    // The test ignores case and leading blanks, so " to_char(d,'mm')" counts as text and is
    // neither formatted nor cast again.
    return kind == u"concatenate_t" || pg.trimmed().startsWith(u"TO_CHAR(", Qt::CaseInsensitive);
}

// The text of the literal `node` (a "simple_constant_t" element) as written.
QString literalText(const pugi::xml_node& node) {
    // Trimming lets isNullLiteral compare the whole literal exactly, whatever blanks the parse
    // kept around it.
    return NodeText(node.child("constant_expr").child("literal").child("value")).trimmed();
}

// Whether the literal text `text` stands for NULL in Oracle: NULL, and the empty text ''.
bool isNullLiteral(const QString& text) {
    // Only the exact texts '' and NULL, in any case, match: "' '" holds a blank and stays a value.
    return text == u"''" || text.compare(u"NULL", Qt::CaseInsensitive) == 0;
}

// Whether the concatenation element `node` is an operand of another concatenation, which
// takes care of its emptiness.
bool isInnerConcatenation(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const pugi::xml_node binary = node.parent();
    // In a || b || c, parsed as (a || b) || c, the inner a || b is the first_expr of a binary_expr
    // whose parent is a concatenate_t, so only the outer one gets the NULLIF wrapper.
    return (name == "first_expr" || name == "second_expr") &&
           binary.name() == std::string_view("binary_expr") &&
           GetAttr(binary.parent(), "expr_type") == u"concatenate_t";
}

// Whether the concatenation element `node` has among its operands, or those of the
// concatenations it chains, a literal that is not NULL: then it never comes out empty.
bool holdsValueLiteral(const pugi::xml_node& node) {
    // The search descends only through operands that are concatenations themselves: in (x || 'a')
    // || y the 'a' is found, while a literal inside parentheses or a call is not.
    const pugi::xml_node binary = node.child("binary_expr");
    for (const char* side : {"first_expr", "second_expr"}) {
        const pugi::xml_node operand = binary.child(side);
        const QString kind = GetAttr(operand, "expr_type");
        if (kind == u"simple_constant_t" && !isNullLiteral(literalText(operand)))
            return true;
        if (kind == u"concatenate_t" && holdsValueLiteral(operand))
            return true;
    }
    return false;
}

// Whether `text` is a number literal with a fractional part or an exponent, whose text Oracle
// writes otherwise than PostgreSQL (.5 for 0.5, 2.5 for 2.50).
bool isDecimalLiteral(const QString& text) {
    // Static, so the pattern is compiled once. It takes an optional sign, then either digits
    // around a dot (either side may be empty) or digits with an optional fraction and an exponent:
    // ".5", "2.50", "3." and "1e3" match, "42" does not.
    static const QRegularExpression kDecimal(
        QStringLiteral("^[+-]?(?:\\d*\\.\\d*|\\d+(?:\\.\\d*)?[eE][+-]?\\d+)$"));
    // A lone "." fits the digits-around-a-dot branch with both sides empty, so it is excluded
    // here.
    return kDecimal.match(text).hasMatch() && text != u".";
}

} // namespace

// Only references are kept, so all five collaborators must outlive this translator. m_kinds is
// declared after m_state and m_variables and is therefore built from them once they are bound.
OraToPGExpressionTranslator::OraToPGExpressionTranslator(OraToPGCallTranslator& calls,
                                                         OraToPGQueryTranslator& queries,
                                                         OraToPGTypeTranslator& types,
                                                         OraToPGPackageVariables& variables,
                                                         OraToPGWalkState& state)
    : m_calls(calls)
    , m_queries(queries)
    , m_types(types)
    , m_variables(variables)
    , m_state(state) {}

// The order of the tests matters: "arithmetic_power_t", "_plus_t" and "_minus_t" are caught before
// the general "arithmetic_" prefix test below, which would otherwise send them to translateBinary
// and lose the power and date rewrites.
TStringResult OraToPGExpressionTranslator::TranslateExpression(const pugi::xml_node& node,
                                                               bool isUpdateSet) {
    const QString kind = GetAttr(node, "expr_type");
    if (kind.startsWith(u"logical"))
        return translateLogical(node);
    if (kind == u"simple_object_name_t")
        return translateObjectName(node, isUpdateSet);
    if (kind == u"simple_constant_t")
        return GetInfoConstantaSimpla(node);
    if (kind == u"simple_comparison_t")
        return translateComparison(node);
    if (kind == u"function_t")
        return m_calls.TranslateFunctionCall(node.child("functionCall_expr"),
                                             standsAsStatement(node));
    if (kind == u"case_t")
        return translateCase(node);
    // isUpdateSet reaches the left operand through translateBinary, where a qualified column of
    // the SET list loses its qualifier.
    if (kind == u"assignment_t")
        return translateBinary(node.child("assignment_expr"), QStringLiteral("="), isUpdateSet);
    if (kind == u"concatenate_t")
        return translateConcatenation(node);
    if (kind == u"list_t")
        return translateList(node);
    // translateBinary turns the operator into NOT IN when the element carries a true "not"
    // attribute.
    if (kind == u"in_t")
        return translateBinary(node.child("in_expr"), QStringLiteral("IN"), false);
    if (kind == u"null_t")
        return translateNullTest(node);
    if (kind == u"exists_t")
        return translateQuery(node.child("exists_expr"), QStringLiteral(" EXISTS "));
    if (kind == u"between_t")
        return translateBetween(node);
    if (kind == u"pattern_matching_t")
        return translateLike(node);
    // An unparsed token passes through unchanged in both renderings, unless the type translator
    // recognises it as a collection element; its answer depends on whether the walk is on the left
    // of an assignment.
    if (kind == u"simple_source_token_t") {
        const QString text = NodeText(node.child("unknown_expr"));
        if (const std::optional<QString> field =
                m_types.collectionElementField(text, m_state.inLeftOperand()))
            return {text, *field};
        return {text, text};
    }
    if (kind == u"arithmetic_power_t")
        return translatePower(node);
    if (kind == u"arithmetic_plus_t" || kind == u"arithmetic_minus_t")
        return translateArithmetic(node);
    // What remains here (ref arrows, "*", "/", ...) keeps the element's own "operator" attribute.
    if (kind == u"ref_arrow_t" || kind.startsWith(u"arithmetic_"))
        return translateBinary(node.child("binary_expr"), QString(), false);
    if (kind == u"unary_minus_t" || kind == u"unary_plus_t" || kind == u"unary_prior_t")
        return translateUnary(node, kind);
    if (kind == u"subquery_t")
        return translateQuery(node.child("subquery_expr"), QString());
    if (kind == u"parenthesis_t")
        return translateParenthesis(node, isUpdateSet);
    // Kinds without a translation give an empty result.
    return {};
}

TStringResult OraToPGExpressionTranslator::TranslateCondition(const pugi::xml_node& node) {
    return TranslateExpression(node, false);
}

// A missing value element gives an empty result. Ora keeps the text untrimmed, while the check for
// '' trims it, so "'' " becomes NULL too; the literal NULL itself passes through the type-name
// replacement unchanged.
TStringResult OraToPGExpressionTranslator::GetInfoConstantaSimpla(const pugi::xml_node& node) {
    const pugi::xml_node value = node.child("constant_expr").child("literal").child("value");
    if (!value)
        return {};
    TStringResult result;
    result.Ora = NodeText(value);
    // Oracle's empty text is NULL.
    if (result.Ora.trimmed() == u"''") {
        result.PG = QStringLiteral("NULL");
        return result;
    }
    // Literals holding SQL for dynamic SQL get PostgreSQL's type names.
    result.PG = OraToPGTypeNames::replaceTypeNamesInSql(result.Ora);
    return result;
}

// The checks run in a fixed order and each early return wins over the later ones: collection
// method, error function, cursor attribute, LEVEL, then, outside a left operand, package variable,
// catalogued routine and sequence. builtin mapping and column cleanup only alter PG on the way.
TStringResult OraToPGExpressionTranslator::translateObjectName(const pugi::xml_node& node,
                                                               bool isUpdateSet) {
    const bool statementContext = standsAsStatement(node);
    const pugi::xml_node objectName = node.child("column_referenced_expr").child("objectName");
    const QString objType = GetAttr(objectName, "object_type");
    const pugi::xml_node partName = objectName.child("part_name");
    const pugi::xml_node fullName = objectName.child("full_name");
    if (!fullName)
        return {};
    TStringResult result;
    result.Ora = NodeText(fullName);
    result.PG = result.Ora;
    if (const std::optional<QString> method =
            m_types.collectionMethod(result.Ora, statementContext)) {
        result.PG = *method;
        return result;
    }
    if (const std::optional<QString> error =
            OraToPGExceptionTranslator::errorFunction(result.Ora, m_state.inExceptionHandler())) {
        result.PG = *error;
        return result;
    }
    // The row-count-zero test is left as written so translateComparison still sees SQL%ROWCOUNT
    // and can render the comparison as NOT FOUND.
    if (!OraToPGCursorAttributes::isRowCountZeroTest(fullName))
        if (const std::optional<QString> attribute =
                OraToPGCursorAttributes::translate(result.Ora, m_state)) {
            result.PG = *attribute;
            return result;
        }
    // Built-in names are mapped only for names the parse tagged as unknown or column.
    if (objType == u"unknown" || objType == u"column")
        result.PG = OraToPGCallTranslator::MapBuiltinName(result.Ora);
    // LEVEL of a hierarchical query rendered as a recursive query.
    OraToPGWalkState::THierarchyContext& hierarchy = m_state.hierarchy();
    // Level is non-empty only while a recursive rendering is being built. LevelUsed tells that
    // rendering the level column is needed.
    if (!hierarchy.Level.isEmpty() &&
        result.Ora.trimmed().compare(u"LEVEL", Qt::CaseInsensitive) == 0) {
        hierarchy.LevelUsed = true;
        result.PG = hierarchy.Level;
        return result;
    }
    // Inside an UPDATE SET list the part name replaces the full name, dropping the qualifier.
    // Double quotes are stripped from every column, so "Col" becomes Col.
    if (objType == u"column") {
        if (isUpdateSet && partName)
            result.PG = NodeText(partName);
        result.PG.remove(QLatin1Char('"'));
    }
    // A name on the left of an assignment stays a name: the statement writes it.
    if (m_state.inLeftOperand())
        return result;

    const TGlobalMatch global = m_variables.FindGlobalVariable(result.Ora);
    // In the first pass a package variable keeps its plain name; only later passes read it through
    // m_variables with the package prefix removed.
    if (global.Found && !m_state.inFirstPass()) {
        result.PG = m_variables.read(
            global.Package, OraToPGQuery::replaceFirst(result.Ora, global.Package + ".", {}),
            global.TipData);
        return result;
    }

    const TCatalogueMatch routine = m_calls.FindCatalogueFunction(result.Ora);
    if (routine.Found) {
        QString inline_;
        // A non-local routine used inside an expression may be inlined as a getter; a statement, a
        // local routine or a failed inline goes through routineCall with no arguments.
        if (!statementContext && !routine.Local &&
            m_calls.InlineGetterCall(routine.PGName, inline_))
            result.PG = inline_;
        else
            result.PG =
                m_calls.routineCall(result.Ora, routine, routine.PGName, {}, statementContext);
    } else if (statementContext) {
        // An unknown name standing alone as a statement is taken as a call without arguments:
        // p_log becomes PERFORM p_log().
        result.PG = QStringLiteral("PERFORM ") + result.PG + "()";
    }

    // A sequence's next and current values: seq.NEXTVAL, seq.CURRVAL, schema-qualified or not.
    const QString upper = result.Ora.toUpper();
    // This runs last and overwrites any earlier PG. For myseq.nextval, upper is "MYSEQ.NEXTVAL"
    // (13 characters); 13 > 8, left(13 - 8) gives "MYSEQ", so PG becomes NEXTVAL('MYSEQ'). The
    // size test rejects a bare ".NEXTVAL".
    for (const QLatin1String pseudo : {QLatin1String("NEXTVAL"), QLatin1String("CURRVAL")}) {
        if (upper.endsWith(u'.' + pseudo) && upper.size() > pseudo.size() + 1)
            result.PG = pseudo + "('" + upper.left(upper.size() - pseudo.size() - 1) + "')";
    }
    return result;
}

TStringResult OraToPGExpressionTranslator::translateUnary(const pugi::xml_node& node,
                                                          const QString& kind) {
    // The operand is read as a binary element, so whatever first_expr under unary_expr holds comes
    // out as the operand.
    const TStringResult operand = translateBinary(node.child("unary_expr"), QString(), false);
    OraToPGWalkState::THierarchyContext& hierarchy = m_state.hierarchy();
    // Each PRIOR operand is appended before numbering, so the numbers start at 1: the first PRIOR
    // reads kep_prior_1, the second kep_prior_2, matching their positions in the list.
    if (kind == u"unary_prior_t" && hierarchy.PriorOperands) {
        // In the CONNECT BY of a recursive rendering PRIOR reads the parent row's value, kept in
        // a column of the recursive query.
        hierarchy.PriorOperands->append(operand.PG);
        return {QStringLiteral("prior ") + operand.Ora,
                QStringLiteral("kep_hierarchy.kep_prior_") +
                    QString::number(hierarchy.PriorOperands->size())};
    }
    // PRIOR is a word and needs a blank before its operand; the signs stand directly before it.
    const QString sign = kind == u"unary_minus_t"  ? QStringLiteral("-")
                         : kind == u"unary_plus_t" ? QStringLiteral("+")
                                                   : QStringLiteral("prior ");
    // Both renderings get the same prefix, so -x stays -x and PRIOR keeps its blank outside a
    // recursive rendering.
    return {sign + operand.Ora, sign + operand.PG};
}

TStringResult OraToPGExpressionTranslator::translateQuery(const pugi::xml_node& query,
                                                          const QString& prefix) {
    // A missing query element gives an empty result and the query translator is not called.
    if (!query)
        return {};
    const TStringResult inner = m_queries.AnalizaSelect(query);
    return {prefix + inner.Ora, prefix + inner.PG};
}

// Every part gets a leading blank, so a = b comes out as " a = b"; the operator comes from the
// element's "type" attribute and is copied unchanged.
TStringResult OraToPGExpressionTranslator::translateComparison(const pugi::xml_node& node) {
    const pugi::xml_node comparison = node.child("comparison_expr");
    const QString op = GetAttr(comparison, "type");
    TStringResult first;
    TStringResult second;
    const pugi::xml_node firstNode = comparison.child("first_expr");
    const pugi::xml_node secondNode = comparison.child("second_expr");
    if (firstNode)
        first = TranslateExpression(firstNode, false);
    if (secondNode)
        second = TranslateExpression(secondNode, false);

    TStringResult result;
    if (firstNode) {
        result.Ora += QStringLiteral(" ") + first.Ora;
        result.PG += QStringLiteral(" ") + first.PG;
    }
    result.Ora += QStringLiteral(" ") + op;
    result.PG += QStringLiteral(" ") + op;
    if (secondNode) {
        QString right = second.PG;
        // The constants of that catalogue are texts: an integer compared with them is one too.
        if (first.PG.toUpper().contains(OraToPGKnownRoutines::textConstantsRead()) &&
            IsIntegerLiteral(right))
            right = QStringLiteral("'") + right.trimmed() + "'";
        result.Ora += QStringLiteral(" ") + second.Ora;
        result.PG += QStringLiteral(" ") + right;
    }

    // Blanks are removed and case is folded before the test, so " sql%rowcount = 0" compacts to
    // SQL%ROWCOUNT=0 and becomes NOT FOUND; any other form stays as built.
    QString compact = result.PG.toUpper();
    compact.remove(QLatin1Char(' '));
    // A row-number comparison stays as it is: the query it bounds turns it into its LIMIT
    // (OraToPGRowLimits.cpp), and one it cannot turn is marked there.
    if (compact == u"SQL%ROWCOUNT=0")
        result.PG = QStringLiteral("NOT FOUND");
    return result;
}

TStringResult OraToPGExpressionTranslator::translateArithmetic(const pugi::xml_node& node) {
    const pugi::xml_node binary = node.child("binary_expr");
    const QString op = GetAttr(binary, "operator");
    const pugi::xml_node leftNode = binary.child("first_expr");
    const pugi::xml_node rightNode = binary.child("second_expr");
    const TValueKind left = m_kinds.kindOf(leftNode);
    const TValueKind right = m_kinds.kindOf(rightNode);
    // PostgreSQL adds intervals to a timestamp, not numbers of days, and subtracts two timestamps
    // into an interval; Oracle's DATE takes a number of days, fractions of a day included, and two
    // dates differ by a number of days. A TIMESTAMP minus a date or a TIMESTAMP is an interval in
    // both, and a date plus a date is no value in either.
    QString function;
    bool swap = false;
    // Plus is rewritten only when exactly one side is a date. For 3 + d the right side is the
    // date, so swap is set and PG becomes kep_date_plus(d, 3), putting the date first.
    if (op == u"+" && isDateKind(left) != isDateKind(right)) {
        function = QStringLiteral("kep_date_plus");
        swap = isDateKind(right);
    } else if (op == u"-" && isDateKind(left) &&
               (!isDateKind(right) || (left == TValueKind::Date && right == TValueKind::Date))) {
        // Minus is rewritten for a date minus a number, and for two plain DATE values; a TIMESTAMP
        // on either side of date minus date falls back to the plain operator, since both systems
        // give an interval there.
        function = QStringLiteral("kep_date_minus");
    }
    // Without a rewrite, or with an operand missing, the ordinary binary form is used.
    if (function.isEmpty() || !leftNode || !rightNode)
        return translateBinary(binary, QString(), false);
    const TStringResult first = TranslateExpression(leftNode, false);
    const TStringResult second = TranslateExpression(rightNode, false);
    const QString& date = swap ? second.PG : first.PG;
    const QString& other = swap ? first.PG : second.PG;
    return {first.Ora + " " + op + " " + second.Ora,
            function + "(" + date.trimmed() + ", " + other.trimmed() + ")"};
}

// With a and b both known as text, a || b becomes NULLIF(coalesce(a,'') || coalesce(b,''),'') in
// PostgreSQL, while Ora keeps "a || b".
TStringResult OraToPGExpressionTranslator::translateConcatenation(const pugi::xml_node& node) {
    const pugi::xml_node binary = node.child("binary_expr");
    const QString op = GetAttr(binary, "operator");
    TStringResult result;
    if (const pugi::xml_node left = binary.child("first_expr")) {
        const TStringResult operand = TranslateExpression(left, false);
        result.Ora += operand.Ora;
        // The left operand is marked so an already coalesced chain start or NVL is not wrapped
        // again.
        result.PG += concatenationOperand(left, operand.PG, true);
    }
    if (const pugi::xml_node right = binary.child("second_expr")) {
        const TStringResult operand = TranslateExpression(right, false);
        result.Ora += QStringLiteral(" ") + op + " " + operand.Ora;
        result.PG +=
            QStringLiteral(" ") + op + " " + concatenationOperand(right, operand.PG, false);
    }
    // Every operand is a text there, never NULL; what comes out empty is NULL in Oracle. A literal
    // operand that is not NULL keeps it from being empty.
    if (!isInnerConcatenation(node) && !holdsValueLiteral(node))
        result.PG = QStringLiteral("NULLIF(") + result.PG + ",'')";
    return result;
}

QString OraToPGExpressionTranslator::concatenationOperand(const pugi::xml_node& node,
                                                          const QString& pg, bool isLeft) const {
    const QString kind = GetAttr(node, "expr_type");
    // A literal is never NULL, so it gets no coalesce: NULL or '' becomes '' and a decimal literal
    // goes through kep_to_char, which renders it as Oracle would, so 2.50 is not written as text
    // 2.50.
    if (kind == u"simple_constant_t") {
        const QString literal = literalText(node);
        if (isNullLiteral(literal))
            return QStringLiteral("''");
        return isDecimalLiteral(literal) ? QStringLiteral("kep_to_char(") + pg + ")" : pg;
    }
    // A left operand already coalesced (a chain's first part, an NVL) is never NULL.
    if (isLeft && pg.contains(u"COALESCE", Qt::CaseInsensitive))
        return pg;
    QString text;
    // The declared kind decides the text form. Dates and timestamps are formatted as dd.mm.yyyy
    // and numbers go through kep_to_char; each branch's result is then wrapped in coalesce with
    // ''.
    switch (m_kinds.kindOf(node)) {
    case TValueKind::Text:
        text = pg;
        break;
    case TValueKind::Number:
        text = QStringLiteral("kep_to_char(") + pg + ")";
        break;
    case TValueKind::Date:
    case TValueKind::Timestamp:
        text = QStringLiteral("To_Char(") + pg + ",'dd.mm.yyyy')";
        break;
    case TValueKind::Boolean:
    case TValueKind::Unknown:
        // Nothing declares the operand: its name suggests what it holds.
        text = isText(kind, pg) ? pg : ConcatOperandText(pg);
        break;
    }
    return QStringLiteral("coalesce(") + text + ",'')";
}

// The name is upper-cased, so the markers match in any case and anywhere in the text. DATA is
// checked first, so v_data_cod is formatted as a date; v_nr becomes "v_nr::varchar " with a
// trailing blank, and a name with no marker passes through.
QString OraToPGExpressionTranslator::ConcatOperandText(const QString& text) {
    const QString upper = text.toUpper();
    if (upper.contains(u"DATA"))
        return QStringLiteral("To_Char(") + text + ",'dd.mm.yyyy')";
    for (const char16_t* marker : {u"COD", u"RECID", u"NR", u"ZILE"})
        if (upper.contains(marker))
            return text + "::varchar ";
    return text;
}

TStringResult OraToPGExpressionTranslator::translateBinary(const pugi::xml_node& node,
                                                           const QString& defaultOp,
                                                           bool isUpdateSet) {
    // A given defaultOp wins over the element's attribute; the "not" attribute is honoured only
    // for IN and LIKE.
    QString op = defaultOp.isEmpty() ? GetAttr(node, "operator") : defaultOp;
    if (op == u"IN" && IsTrueAttr(node, "not"))
        op = QStringLiteral("NOT IN");
    else if (op == u"LIKE" && IsTrueAttr(node, "not"))
        op = QStringLiteral("NOT LIKE");
    const pugi::xml_node left = node.child("first_expr");
    const pugi::xml_node right = node.child("second_expr");
    const QString leftKind = GetAttr(left, "expr_type");

    TStringResult result;
    if (left) {
        TStringResult operand;
        {
            // The flag is true only for a plain name on the left of "=", the target of an
            // assignment. The inner block limits what leftOperand returns to the left operand's
            // translation, so the right operand is translated without it.
            const auto leftOperand =
                m_state.leftOperand(leftKind == u"simple_object_name_t" && op == u"=");
            operand = TranslateExpression(left, isUpdateSet);
        }
        result.Ora += operand.Ora;
        // Oracle divides whole numbers into a fraction (1/24 is an hour), PostgreSQL into a whole
        // number: a whole-number literal divided is made a numeric.
        if (op == u"/" && leftKind == u"simple_constant_t" && IsIntegerLiteral(operand.PG))
            result.PG += operand.PG.trimmed() + "::numeric";
        else
            result.PG += operand.PG;
    }
    // The operator and right operand are appended with single blanks, giving "a op b" in both
    // renderings.
    if (right) {
        const TStringResult operand = TranslateExpression(right, false);
        result.Ora += QStringLiteral(" ") + op + " " + operand.Ora;
        result.PG += QStringLiteral(" ") + op + " " + operand.PG;
    }
    return result;
}

TStringResult OraToPGExpressionTranslator::translatePower(const pugi::xml_node& node) {
    // PostgreSQL has no "**"; a call keeps the operands together whatever surrounds them.
    const pugi::xml_node power = node.child("binary_expr");
    // Ora keeps the ** form; PG becomes power(base, exponent) from the two translated operands.
    const TStringResult base = TranslateExpression(power.child("first_expr"), false);
    const TStringResult exponent = TranslateExpression(power.child("second_expr"), false);
    return {base.Ora + " ** " + exponent.Ora,
            QStringLiteral("power(") + base.PG + ", " + exponent.PG + ")"};
}

TStringResult OraToPGExpressionTranslator::translateLogical(const pugi::xml_node& node) {
    // NOT prefixes the negated operand with blanks on both sides; AND and OR come through
    // binary_expr with the element's operator.
    if (GetAttr(node, "expr_type") == u"logical_not_t") {
        const TStringResult inner = translateBinary(node.child("not_expr"), QString(), false);
        return {QStringLiteral(" NOT ") + inner.Ora, QStringLiteral(" NOT ") + inner.PG};
    }
    return translateBinary(node.child("binary_expr"), QString(), false);
}

TStringResult OraToPGExpressionTranslator::translateNullTest(const pugi::xml_node& node) {
    const pugi::xml_node test = node.child("null_expr");
    if (!test)
        return {};
    // The tested operand is read through translateBinary, and the suffix keeps blanks on both
    // sides so what follows can be appended directly.
    TStringResult result = translateBinary(test, QString(), false);
    const QString suffix =
        IsTrueAttr(test, "not") ? QStringLiteral(" IS NOT NULL ") : QStringLiteral(" IS NULL ");
    result.Ora += suffix;
    result.PG += suffix;
    return result;
}

TStringResult OraToPGExpressionTranslator::translateLike(const pugi::xml_node& node) {
    const pugi::xml_node like = node.child("like_expr");
    TStringResult result = translateBinary(like, QStringLiteral("LIKE"), false);
    // An explicit ESCAPE clause is carried over unchanged and no other escape is added.
    if (const pugi::xml_node escape = like.child("escape_expr")) {
        const TStringResult character = TranslateExpression(escape, false);
        result.Ora += QStringLiteral(" ESCAPE ") + character.Ora;
        result.PG += QStringLiteral(" ESCAPE ") + character.PG;
        return result;
    }
    // Oracle's LIKE escapes nothing unless told; PostgreSQL's takes a backslash as its escape.
    // A pattern that holds one, or may, is matched without an escape character.
    const pugi::xml_node pattern = like.child("second_expr");
    // A pattern that is not a literal may hold a backslash at run time, so it gets ESCAPE '' too;
    // a literal such as 'a\_%' gets it as well, making its backslash match itself as in Oracle.
    if (GetAttr(pattern, "expr_type") != u"simple_constant_t" ||
        literalText(pattern).contains(QLatin1Char('\\')))
        result.PG += QStringLiteral(" ESCAPE ''");
    return result;
}

TStringResult OraToPGExpressionTranslator::translateList(const pugi::xml_node& node) {
    const pugi::xml_node list = node.child("list_expr").child("expression_list");
    if (!list)
        return {};
    // An element list with no expressions gives "()" in both renderings.
    TStringResult result{QStringLiteral("("), QStringLiteral("(")};
    bool first = true;
    for (pugi::xml_node item = list.child("expression"); item;
         item = item.next_sibling("expression")) {
        const TStringResult element = TranslateExpression(item, false);
        if (!first) {
            result.Ora += QStringLiteral(", ");
            result.PG += QStringLiteral(", ");
        }
        first = false;
        result.Ora += element.Ora;
        result.PG += element.PG;
    }
    result.Ora += QLatin1Char(')');
    result.PG += QLatin1Char(')');
    return result;
}

TStringResult OraToPGExpressionTranslator::translateBetween(const pugi::xml_node& node) {
    const pugi::xml_node between = node.child("between_expr");
    const pugi::xml_node a = between.child("first_expr");
    const pugi::xml_node b = between.child("second_expr");
    const pugi::xml_node c = between.child("third_expr");
    // All three operands are required; with any of them missing the result is empty.
    if (!a || !b || !c)
        return {};
    const TStringResult value = TranslateExpression(a, false);
    const TStringResult low = TranslateExpression(b, false);
    const TStringResult high = TranslateExpression(c, false);
    const QString op =
        IsTrueAttr(between, "not") ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
    return {value.Ora + op + low.Ora + " AND " + high.Ora,
            value.PG + op + low.PG + " AND " + high.PG};
}

TStringResult OraToPGExpressionTranslator::translateParenthesis(const pugi::xml_node& node,
                                                                bool isUpdateSet) {
    const pugi::xml_node parenthesis = node.child("parenthesis_expr");
    if (!parenthesis)
        return {};
    const pugi::xml_node first = parenthesis.child("first_expr");
    // Empty parentheses keep the same spacing as the filled form "(  x) ".
    if (!first)
        return {QStringLiteral("( ) "), QStringLiteral("( ) ")};
    const TStringResult inner = TranslateExpression(first, isUpdateSet);
    return {QStringLiteral("(  ") + inner.Ora + ") ", QStringLiteral("(  ") + inner.PG + ") "};
}

TStringResult OraToPGExpressionTranslator::translateCase(const pugi::xml_node& node) {
    const pugi::xml_node caseExpr = node.child("case_expr");
    if (!caseExpr)
        return {};
    // Only a simple CASE has an input expression; a searched CASE leaves it empty, giving "CASE "
    // and a line break.
    TStringResult input;
    if (const pugi::xml_node inputNode = caseExpr.child("input_expression"))
        input = TranslateExpression(inputNode, false);
    TStringResult whens;
    TStringResult otherwise;
    bool hasElse = false;
    // Clauses are read in document order, so the WHEN lines keep their order; a clause whose
    // condition and result both came out empty is dropped.
    for (pugi::xml_node child = caseExpr.first_child(); child; child = child.next_sibling()) {
        const std::string_view name = child.name();
        if (name == "when_then_clause") {
            const TStringResult when = TranslateCondition(child.child("search_expression"));
            const TStringResult then = TranslateExpression(child.child("result_expression"), false);
            if (when.IsEmpty() && then.IsEmpty())
                continue;
            whens.Ora += QStringLiteral(" WHEN ") + when.Ora + " THEN " + then.Ora + kCrLf;
            whens.PG += QStringLiteral(" WHEN ") + when.PG + " THEN " + then.PG + kCrLf;
        } else if (name == "else_expression") {
            otherwise = TranslateExpression(child, false);
            // An ELSE is written only when its translation is not empty.
            hasElse = !otherwise.IsEmpty();
        }
    }
    // One builder serves both renderings, so they keep the same lines, spacing and ELSE decision.
    auto build = [&](const QString& in, const QString& lines, const QString& other) {
        QString text = QStringLiteral("CASE ") + in + kCrLf + lines;
        if (hasElse)
            text += QStringLiteral(" ELSE ") + other;
        return text + kCrLf + " END ";
    };
    return {build(input.Ora, whens.Ora, otherwise.Ora), build(input.PG, whens.PG, otherwise.PG)};
}
