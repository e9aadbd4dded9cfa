/*
 * Decides whether a name is one of PostgreSQL's reserved key words by comparing it, trimmed and
 * upper-cased, against a fixed set, and quotes such a name when a composite type declares it as an
 * attribute.
 */
#include "OraToPGReservedWords.h"

#include <QSet>

bool IsPGReservedWord(const QString& name) {
    // The set is built once, on the first call. Words that are fully reserved and words reserved
    // except as function or type names both count as reserved here.
    static const QSet<QString> kReserved = {
        // Reserved.
        "ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC", "BOTH",
        "CASE", "CAST", "CHECK", "COLLATE", "COLUMN", "CONSTRAINT", "CREATE", "CURRENT_CATALOG",
        "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER",
        "DEFAULT", "DEFERRABLE", "DESC", "DISTINCT", "DO", "ELSE", "END", "EXCEPT", "FALSE",
        "FETCH", "FOR", "FOREIGN", "FROM", "GRANT", "GROUP", "HAVING", "IN", "INITIALLY",
        "INTERSECT", "INTO", "LATERAL", "LEADING", "LIMIT", "LOCALTIME", "LOCALTIMESTAMP", "NOT",
        "NULL", "OFFSET", "ON", "ONLY", "OR", "ORDER", "PLACING", "PRIMARY", "REFERENCES",
        "RETURNING", "SELECT", "SESSION_USER", "SOME", "SYMMETRIC", "TABLE", "THEN", "TO",
        "TRAILING", "TRUE", "UNION", "UNIQUE", "USER", "USING", "VARIADIC", "WHEN", "WHERE",
        "WINDOW", "WITH",
        // Reserved, but for function and type names.
        "AUTHORIZATION", "BINARY", "COLLATION", "CONCURRENTLY", "CROSS", "CURRENT_SCHEMA", "FREEZE",
        "FULL", "ILIKE", "INNER", "IS", "ISNULL", "JOIN", "LEFT", "LIKE", "NATURAL", "NOTNULL",
        "OUTER", "OVERLAPS", "RIGHT", "SIMILAR", "TABLESAMPLE", "VERBOSE"};
    // Trimming and upper-casing first makes " offset", "Offset" and "OFFSET" all match.
    return kReserved.contains(name.trimmed().toUpper());
}

QString PGAttributeName(const QString& name) {
    if (!IsPGReservedWord(name))
        return name;
    // Example: "Offset " becomes "offset" quoted, trimmed and in lower case. A name that is not
    // reserved comes back untouched, untrimmed.
    return QLatin1Char('"') + name.trimmed().toLower() + QLatin1Char('"');
}
