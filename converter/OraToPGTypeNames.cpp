#include "OraToPGTypeNames.h"

#include <QRegularExpression>
#include <QStringList>

namespace OraToPGTypeNames {

namespace {

// The leading name of a type text, upper case ("VARCHAR2" of "varchar2(20 char)"), and what
// follows it, trimmed.
void splitType(const QString& oracleType, QString& name, QString& rest) {
    static const QRegularExpression kName(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_$#]*)(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kName.match(oracleType);
    name = match.hasMatch() ? match.captured(1).toUpper() : QString();
    rest = match.hasMatch() ? match.captured(2).trimmed() : oracleType.trimmed();
}

// The numbers in the parenthesis of a type text's rest ("(15,2)" gives 15 and 2), without the
// length semantics (BYTE, CHAR) and with Oracle's "*" precision as 38; empty when there is none.
QStringList typeArguments(const QString& rest) {
    static const QRegularExpression kArgs(
        QStringLiteral("^\\(\\s*(\\*|\\d+)\\s*(?:BYTE|CHAR)?\\s*(?:,\\s*(-?\\d+)\\s*)?\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kArgs.match(rest);
    if (!match.hasMatch())
        return {};
    QStringList args{match.captured(1) == u"*" ? QStringLiteral("38") : match.captured(1)};
    if (match.hasCaptured(2))
        args << match.captured(2);
    return args;
}

QString withArguments(const QString& pgName, const QStringList& args) {
    return args.isEmpty() ? pgName : pgName + "(" + args.join(QLatin1Char(',')) + ")";
}

// Oracle's built-in types PostgreSQL knows under another name or keeps in another type, with
// their PostgreSQL type; their length or precision, if any, does not carry over.
struct TRenamedType {
    const char* Oracle;
    const char* PG;
};
constexpr TRenamedType kRenamed[] = {
    {"CLOB", "text"},
    {"NCLOB", "text"},
    {"LONG", "text"},
    {"STRING", "varchar"},
    {"BLOB", "bytea"},
    {"RAW", "bytea"},
    {"LONG RAW", "bytea"},
    {"BFILE", "bytea"},
    {"XMLTYPE", "xml"},
    {"PLS_INTEGER", "integer"},
    {"BINARY_INTEGER", "integer"},
    {"NATURAL", "integer"},
    {"NATURALN", "integer"},
    {"POSITIVE", "integer"},
    {"POSITIVEN", "integer"},
    {"SIMPLE_INTEGER", "integer"},
    {"SIGNTYPE", "integer"},
    {"FLOAT", "double precision"},
    {"BINARY_DOUBLE", "double precision"},
    {"BINARY_FLOAT", "real"},
};

// The PostgreSQL type of `name` (upper case) in kRenamed; LONG RAW is LONG followed by RAW.
const char* renamedType(const QString& name, const QString& rest) {
    static const QRegularExpression kRaw(QStringLiteral("^RAW\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString wanted =
        name == u"LONG" && kRaw.match(rest).hasMatch() ? QStringLiteral("LONG RAW") : name;
    for (const TRenamedType& type : kRenamed)
        if (wanted == QLatin1String(type.Oracle))
            return type.PG;
    return nullptr;
}

} // namespace

TValueKind kindOfType(const QString& oracleType) {
    QString name, rest;
    splitType(oracleType, name, rest);
    // An anchored type (%TYPE, %ROWTYPE) names a column or a record, not a kind.
    if (name.isEmpty() || rest.startsWith(QLatin1Char('%')) || rest.startsWith(QLatin1Char('.')))
        return TValueKind::Unknown;
    static const char* const kText[] = {"VARCHAR2",  "VARCHAR", "NVARCHAR2", "CHAR",  "NCHAR",
                                        "CHARACTER", "CLOB",    "NCLOB",     "STRING"};
    static const char* const kNumber[] = {
        "NUMBER",      "NUMERIC",        "DECIMAL",  "DEC",          "INTEGER",
        "INT",         "SMALLINT",       "FLOAT",    "REAL",         "DOUBLE",
        "PLS_INTEGER", "BINARY_INTEGER", "NATURAL",  "NATURALN",     "POSITIVE",
        "POSITIVEN",   "SIMPLE_INTEGER", "SIGNTYPE", "BINARY_FLOAT", "BINARY_DOUBLE"};
    for (const char* text : kText)
        if (name == QLatin1String(text))
            return TValueKind::Text;
    if (name == u"LONG")
        return rest.startsWith(u"RAW", Qt::CaseInsensitive) ? TValueKind::Unknown
                                                            : TValueKind::Text;
    for (const char* number : kNumber)
        if (name == QLatin1String(number))
            return TValueKind::Number;
    if (name == u"DATE")
        return TValueKind::Date;
    if (name == u"TIMESTAMP")
        return TValueKind::Timestamp;
    if (name == u"BOOLEAN")
        return TValueKind::Boolean;
    return TValueKind::Unknown;
}

QString castType(const QString& oracleType) {
    QString name, rest;
    splitType(oracleType, name, rest);
    const QStringList args = typeArguments(rest);
    if (name == u"VARCHAR2" || name == u"NVARCHAR2" || name == u"VARCHAR")
        return withArguments(QStringLiteral("varchar"), args.mid(0, 1));
    if (name == u"CHAR" || name == u"NCHAR" || name == u"CHARACTER")
        return withArguments(QStringLiteral("char"), args.mid(0, 1));
    if (name == u"NUMBER" || name == u"NUMERIC" || name == u"DECIMAL" || name == u"DEC")
        return withArguments(QStringLiteral("numeric"), args);
    // Oracle's INTEGER is a NUMBER of 38 digits without decimals: a cast rounds to it.
    if (name == u"INTEGER" || name == u"INT" || name == u"SMALLINT")
        return QStringLiteral("numeric(38)");
    // Oracle's DATE holds the time of day, to the second.
    if (name == u"DATE")
        return QStringLiteral("timestamp(0)");
    if (name == u"TIMESTAMP") {
        const QString precision = args.isEmpty() ? QString() : "(" + args.first() + ")";
        return rest.contains(u"TIME ZONE", Qt::CaseInsensitive)
                   ? QStringLiteral("timestamp") + precision + " with time zone"
                   : QStringLiteral("timestamp") + precision;
    }
    if (const char* renamed = renamedType(name, rest))
        return QLatin1String(renamed);
    return oracleType.trimmed();
}

std::optional<QString> missingBuiltinType(const QString& oracleType) {
    QString name, rest;
    splitType(oracleType, name, rest);
    if (name == u"NVARCHAR2" || name == u"NCHAR")
        return castType(oracleType);
    // PostgreSQL keeps a time zone with the value or none; Oracle's local time zone is the
    // session's, which timestamptz shows values in.
    if (name == u"TIMESTAMP" && rest.contains(u"LOCAL", Qt::CaseInsensitive))
        return castType(oracleType.left(oracleType.indexOf(u"LOCAL", 0, Qt::CaseInsensitive)) +
                        "TIME ZONE");
    if (const char* renamed = renamedType(name, rest))
        return QString::fromLatin1(renamed);
    return std::nullopt;
}

QString replaceTypeNamesInSql(const QString& text) {
    using Option = QRegularExpression::PatternOption;
    const auto options = Option::CaseInsensitiveOption;
    // Names no text uses but as a type, replaced wherever they stand.
    static const std::pair<QRegularExpression, const char*> kAlways[] = {
        {QRegularExpression(QStringLiteral("\\bN?VARCHAR2\\b"), options), "VARCHAR"},
        {QRegularExpression(QStringLiteral("\\bNUMBER(?=\\s*\\()"), options), "NUMERIC"},
        {QRegularExpression(QStringLiteral("\\b(?:PLS|BINARY)_INTEGER\\b"), options), "INTEGER"},
        {QRegularExpression(QStringLiteral("\\bBINARY_DOUBLE\\b"), options), "DOUBLE PRECISION"},
        {QRegularExpression(QStringLiteral("\\bBINARY_FLOAT\\b"), options), "REAL"},
        {QRegularExpression(QStringLiteral("\\bN?CLOB\\b"), options), "TEXT"},
        {QRegularExpression(QStringLiteral("\\bBLOB\\b"), options), "BYTEA"},
        // The length semantics of a character type: VARCHAR2(10 CHAR).
        {QRegularExpression(QStringLiteral("(?<=\\()(\\s*\\d+)\\s+(?:CHAR|BYTE)\\s*(?=\\))"),
                            options),
         "\\1"},
    };
    // Names that are words too, replaced in a text that reads as SQL only.
    static const std::pair<QRegularExpression, const char*> kInSql[] = {
        {QRegularExpression(QStringLiteral("\\bLONG\\s+RAW\\b"), options), "BYTEA"},
        {QRegularExpression(QStringLiteral("\\bRAW\\s*\\(\\s*\\d+\\s*\\)"), options), "BYTEA"},
        {QRegularExpression(QStringLiteral("\\bLONG\\b"), options), "TEXT"},
        {QRegularExpression(QStringLiteral("\\bNUMBER\\b"), options), "NUMERIC"},
        // DATE '2024-01-31' is a literal PostgreSQL reads as it is.
        {QRegularExpression(QStringLiteral("\\bDATE\\b(?!\\s*')"), options), "TIMESTAMP(0)"},
    };
    static const QRegularExpression kSql(
        QStringLiteral("^'?\\s*(?:CREATE|ALTER|DECLARE|BEGIN|SELECT|INSERT|UPDATE|DELETE|MERGE|"
                       "WITH)\\b|\\bCAST\\s*\\(|\\bN?VARCHAR2\\b|\\bNUMBER\\s*\\("),
        options);
    // Every pattern above holds one of these words: a text without any is left as it is, without
    // running the expressions one by one (most texts are).
    static const QRegularExpression kWords(
        QStringLiteral("VARCHAR2|NUMBER|_INTEGER|BINARY_|CLOB|BLOB|CHAR|BYTE|RAW|LONG|DATE"),
        options);
    if (!kWords.match(text).hasMatch())
        return text;
    QString result = text;
    const bool isSql = kSql.match(text).hasMatch();
    for (const auto& [pattern, replacement] : kAlways)
        result.replace(pattern, QLatin1String(replacement));
    if (isSql)
        for (const auto& [pattern, replacement] : kInSql)
            result.replace(pattern, QLatin1String(replacement));
    return result;
}

} // namespace OraToPGTypeNames
