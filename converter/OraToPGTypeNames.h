#pragma once

#include <QString>
#include <optional>

// What the converter knows of Oracle's type names by themselves: the kind of value a type holds,
// which decides how an expression of it is translated (a date's arithmetic, a number's text),
// and the PostgreSQL name of a type written inside code (CAST, the text of dynamic SQL).
namespace OraToPGTypeNames {

// The kinds of value the translation tells apart. Unknown when nothing says what the value is;
// the translation then falls back to what the names suggest.
enum class TValueKind { Unknown, Text, Number, Date, Timestamp, Boolean };

// The kind of value of the Oracle type `oracleType` as written ("VARCHAR2(20)", "NUMBER(15,2)",
// "DATE", "TIMESTAMP(6) WITH TIME ZONE", "PLS_INTEGER"); Unknown for a type of the schema or a
// %TYPE, whose kind the type's name does not tell.
TValueKind kindOfType(const QString& oracleType);

// Whether values of `kind` carry a date (DATE and the TIMESTAMPs).
inline bool isDateKind(TValueKind kind) {
    return kind == TValueKind::Date || kind == TValueKind::Timestamp;
}

// The PostgreSQL type a CAST to the Oracle type `oracleType` converts to, keeping its length,
// precision and scale: VARCHAR2(10) is varchar(10), NUMBER(10,2) numeric(10,2), DATE
// timestamp(0). A type it does not know is returned as written.
QString castType(const QString& oracleType);

// The PostgreSQL type a declaration of the Oracle built-in type `oracleType` takes when
// PostgreSQL has no type of that name: RAW, BLOB and BFILE are bytea, NCLOB and LONG text,
// NVARCHAR2(10) varchar(10), XMLTYPE xml, BINARY_INTEGER and its subtypes (NATURAL, POSITIVE,
// SIGNTYPE...) integer, BINARY_DOUBLE double precision. Nothing for a type PostgreSQL has, or
// does not know (a type of the schema, a %TYPE).
std::optional<QString> missingBuiltinType(const QString& oracleType);

// The text `text` of a literal with the Oracle type names it holds replaced by PostgreSQL's, for
// the SQL that code runs dynamically (EXECUTE IMMEDIATE of a CREATE TABLE or a CAST): every
// occurrence, whole words only. Names that are also common words (NUMBER without its
// parenthesis, DATE, LONG) are replaced only in a text that reads as SQL, so that a message
// saying "invalid number" keeps its words.
QString replaceTypeNamesInSql(const QString& text);

} // namespace OraToPGTypeNames
