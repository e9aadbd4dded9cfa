/*
 * Turns a call of an Oracle collection method into PostgreSQL array text. translate picks
 * statementMethod when the call stands as a statement and valueMethod when it is read as a value;
 * each returns nothing for a call it cannot express. Statement forms reassign the whole array and
 * put a guard built by raiseWhen ahead of it, which wraps raiseOracleError. Value forms are built
 * from array_lower, array_upper and cardinality of dimension 1. isMethod is a lookup in a fixed
 * set of the ten upper-case method names.
 */
#include "OraToPGCollectionMethods.h"

#include "OraToPGHelpers.h"

#include <QSet>

namespace OraToPGCollectionMethods {

namespace {

using Kind = TCollection::TKind;

// "RAISE EXCEPTION ..." of Oracle's error `number` ("06533") with its message.
QString raiseOracleError(const QString& number, const QString& message) {
    // Every error shares one ERRCODE; only the DETAIL tells them apart, e.g. number "06532" gives
    // DETAIL = 'ORA-06532'.
    return QStringLiteral("RAISE EXCEPTION USING ERRCODE = 'array_subscript_error', MESSAGE = '") +
           message + "', DETAIL = 'ORA-" + number + "'";
}

// A guard raising Oracle's error `number` when `condition` holds, followed by a blank.
QString raiseWhen(const QString& condition, const QString& number, const QString& message) {
    // Ends in "; END IF; " so the assignment it guards can follow directly in the same text.
    return QStringLiteral("IF ") + condition + " THEN " + raiseOracleError(number, message) +
           "; END IF; ";
}

// The statement adding `added` elements (an expression) to `variable` as `append`, after the
// check of a varray's limit.
QString extend(const QString& variable, const TCollection& collection, const QString& added,
               const QString& append) {
    QString text;
    // The guard is written only for a varray whose limit is an integer literal. With limit 10 and
    // added "(2)": IF coalesce(cardinality(v), 0) + (2) > 10 THEN raise; coalesce makes a NULL
    // array count as 0.
    if (collection.Kind == Kind::Varray && IsIntegerLiteral(collection.SizeLimit))
        text = raiseWhen("coalesce(cardinality(" + variable + "), 0) + " + added + " > " +
                             collection.SizeLimit.trimmed(),
                         QStringLiteral("06532"), QStringLiteral("Subscript outside of limit"));
    return text + variable + " := " + append;
}

std::optional<QString> statementMethod(const QString& v, const TCollection& collection,
                                       const QString& method, const QStringList& args) {
    // An associative array supports only DELETE among the statement methods.
    if (collection.Kind == Kind::Associative && method != u"DELETE")
        return std::nullopt;
    if (method == u"DELETE")
        // Deleting single elements would leave gaps, which an array does not have.
        return args.isEmpty() ? std::optional<QString>(v + " := '{}'") : std::nullopt;
    if (method == u"EXTEND") {
        // EXTEND without arguments appends one NULL.
        if (args.isEmpty())
            return extend(v, collection, QStringLiteral("1"), "array_append(" + v + ", NULL)");
        const QString count = "(" + args[0] + ")";
        // EXTEND(n, i) appends n copies of element i: on {7}, EXTEND(2, 1) gives {7} || {7,7} =
        // {7,7,7}.
        if (args.size() == 2)
            return extend(v, collection, count,
                          v + " || array_fill(" + v + "[" + args[1] + "], ARRAY[" + count +
                              "::integer])");
        // EXTEND(n) fills with a typed NULL, so it needs the element type; more than two arguments
        // also give nothing.
        if (args.size() > 2 || collection.ElementType.isEmpty())
            return std::nullopt;
        return extend(v, collection, count,
                      v + " || array_fill(NULL::" + collection.ElementType + ", ARRAY[" + count +
                          "::integer])");
    }
    // TRIM(n) keeps the slice up to upper - n: on {1,2,3}, TRIM(2) keeps v[:1] = {1}; TRIM(4)
    // raises 06533 first. Two or more arguments fall through to nothing.
    if (method == u"TRIM" && args.size() <= 1) {
        const QString count = args.isEmpty() ? QStringLiteral("1") : "(" + args[0] + ")";
        return raiseWhen(count + " > coalesce(cardinality(" + v + "), 0)", QStringLiteral("06533"),
                         QStringLiteral("Subscript beyond count")) +
               v + " := " + v + "[:array_upper(" + v + ", 1) - " + count + "]";
    }
    return std::nullopt;
}

std::optional<QString> valueMethod(const QString& v, const TCollection& collection,
                                   const QString& method, const QStringList& args) {
    // Bounds of dimension 1 only, on the rule that these arrays have no gaps.
    const QString lower = "array_lower(" + v + ", 1)";
    const QString upper = "array_upper(" + v + ", 1)";
    if (args.isEmpty()) {
        // cardinality is 0 for an empty array, where array_length gives NULL.
        if (method == u"COUNT")
            return "cardinality(" + v + ")";
        if (method == u"FIRST")
            return lower;
        if (method == u"LAST")
            return upper;
        // LIMIT gives the declared limit text of a varray and NULL for other collections or a
        // varray without a limit.
        if (method == u"LIMIT")
            return collection.Kind == Kind::Varray && !collection.SizeLimit.trimmed().isEmpty()
                       ? collection.SizeLimit.trimmed()
                       : QStringLiteral("NULL");
        return std::nullopt;
    }
    // Every method taking an argument takes exactly one.
    if (args.size() != 1)
        return std::nullopt;
    // Parenthesised so an argument such as i + 1 is compared as a whole.
    const QString index = "(" + args[0] + ")";
    // EXISTS is never NULL: false for an empty collection and a NULL index.
    if (method == u"EXISTS")
        return "coalesce(" + index + " BETWEEN " + lower + " AND " + upper + ", false)";
    // For an associative array EXISTS is the only one-argument method translated.
    if (collection.Kind == Kind::Associative)
        return std::nullopt;
    // The index need not exist: before the first one NEXT gives the first, past the last one
    // PRIOR gives the last.
    if (method == u"NEXT")
        return "CASE WHEN " + index + " < " + lower + " THEN " + lower + " WHEN " + index + " < " +
               upper + " THEN " + index + " + 1 END";
    // With bounds 1..3: PRIOR(5) is 3, PRIOR(2) is 1, PRIOR(1) is NULL.
    if (method == u"PRIOR")
        return "CASE WHEN " + index + " > " + upper + " THEN " + upper + " WHEN " + index + " > " +
               lower + " THEN " + index + " - 1 END";
    return std::nullopt;
}

} // namespace

bool isMethod(const QString& method) {
    // Built once, on first call; the lookup is case-sensitive, so `method` must already be upper
    // case.
    static const QSet<QString> kMethods = {QStringLiteral("COUNT"),  QStringLiteral("DELETE"),
                                           QStringLiteral("EXISTS"), QStringLiteral("EXTEND"),
                                           QStringLiteral("FIRST"),  QStringLiteral("LAST"),
                                           QStringLiteral("LIMIT"),  QStringLiteral("NEXT"),
                                           QStringLiteral("PRIOR"),  QStringLiteral("TRIM")};
    return kMethods.contains(method);
}

std::optional<QString> translate(const QString& variable, const TCollection& collection,
                                 const QString& method, const QStringList& args, bool statement) {
    // The flag alone picks the form; the same method may translate in one context and not in the
    // other.
    return statement ? statementMethod(variable, collection, method, args)
                     : valueMethod(variable, collection, method, args);
}

} // namespace OraToPGCollectionMethods
