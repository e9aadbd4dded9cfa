#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The methods of a collection held in a PostgreSQL array (x.COUNT, x.EXTEND(2), x.NEXT(i), ...).
//
// A nested table or varray is an array without gaps: its indexes run from array_lower to
// array_upper, so that FIRST, LAST, EXISTS, NEXT and PRIOR follow from the bounds. An empty
// array has no bounds: FIRST, LAST, NEXT and PRIOR are NULL then, COUNT is 0 and EXISTS false,
// as Oracle has them. What would leave a gap (DELETE of single elements) has no counterpart, and
// neither has NEXT or PRIOR of an associative array, whose keys need not follow each other.
//
// Errors Oracle raises for a collection (a varray extended past its limit, TRIM of more elements
// than there are) are raised as array_subscript_error with Oracle's error number in the detail,
// as RAISE_APPLICATION_ERROR keeps it (OraToPGExceptionTranslator).
namespace OraToPGCollectionMethods {

// What a method's translation needs to know of the collection.
struct TCollection {
    enum class TKind { NestedTable, Varray, Associative };
    TKind Kind = TKind::NestedTable;
    // The PostgreSQL type of an element; empty when not known.
    QString ElementType;
    // A varray's size limit as declared; empty for other collections.
    QString SizeLimit;
};

// Whether `method` (upper case) names a collection method.
bool isMethod(const QString& method);

// The PostgreSQL text of the method `method` (upper case) of the array variable `variable`,
// called with the arguments `args` (PostgreSQL texts): an assignment or statements without the
// final ";" when `statement`, a value otherwise. Nothing when the array cannot do what Oracle
// does, or the method does not fit the context.
std::optional<QString> translate(const QString& variable, const TCollection& collection,
                                 const QString& method, const QStringList& args, bool statement);

} // namespace OraToPGCollectionMethods
