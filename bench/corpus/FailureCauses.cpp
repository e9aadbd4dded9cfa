/*
 * Turns a PostgreSQL message into a masked cause and counts messages by that cause.
 * MaskedFailureCause works on the message's first line in a fixed order: quoted pieces, then a
 * missing type's name, then calls, then dotted names, then numbers. FailureCauses::add keys a hash
 * by the masked text, total sums the counts and top ranks them.
 */
#include "FailureCauses.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Oracle's built-in types: a message naming one points at a conversion rule, not at one program's
// names, so it stays.
bool isOracleBuiltinType(const QString& name) {
    // The names are lower case and are compared with the lower-cased captured name. The dotted
    // entry can match because the missing-type pattern captures dots as well as word characters.
    static const QSet<QString> types = {u"raw"_s,
                                        u"long"_s,
                                        u"blob"_s,
                                        u"clob"_s,
                                        u"nclob"_s,
                                        u"bfile"_s,
                                        u"xmltype"_s,
                                        u"pls_integer"_s,
                                        u"binary_integer"_s,
                                        u"simple_integer"_s,
                                        u"natural"_s,
                                        u"positive"_s,
                                        u"varchar2"_s,
                                        u"nvarchar2"_s,
                                        u"nchar"_s,
                                        u"number"_s,
                                        u"binary_double"_s,
                                        u"binary_float"_s,
                                        u"rowid"_s,
                                        u"urowid"_s,
                                        u"sys_refcursor"_s,
                                        u"anydata"_s,
                                        u"dbms_sql.varchar2_table"_s};
    return types.contains(name.toLower());
}

// A quoted piece of a message: names and values become "?", punctuation such as a syntax error's
// token stays.
QString maskedQuote(const QString& quoted) {
    // Only the inside of the quotes is looked at. A single letter or digit turns the whole piece,
    // quotes included, into "?": a quoted "emp_id" becomes ?, while the ";" in a syntax error
    // stays as it is.
    for (const QChar c : QStringView(quoted).mid(1, quoted.size() - 2))
        if (c.isLetterOrNumber())
            return u"?"_s;
    return quoted;
}

} // namespace

QString MaskedFailureCause(const QString& message) {
    static const QRegularExpression quoted(uR"("[^"]*"|'[^']*')"_s);
    static const QRegularExpression missingType(uR"(^type ([\w.]+) does not exist)"_s);
    static const QRegularExpression call(uR"(\b[\w$.]+\([^()]*\))"_s);
    static const QRegularExpression dotted(uR"(\b[A-Za-z_]\w*(?:\.[A-Za-z_]\w*)+\b)"_s);
    static const QRegularExpression number(uR"(\b\d+\b|\$\d+)"_s);
    // Only the first line is kept, so detail and hint lines that name objects never split one
    // cause into many.
    QString cause = message.section(u'\n', 0, 0).trimmed();
    QString masked;
    qsizetype last = 0;
    for (auto it = quoted.globalMatch(cause); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the unquoted text between two matches unchanged, then appends the masked quote.
        masked += QStringView(cause).mid(last, match.capturedStart() - last);
        masked += maskedQuote(match.captured());
        last = match.capturedEnd();
    }
    masked += QStringView(cause).mid(last);
    cause = masked;
    // A quoted type name is already "?" here and does not match the pattern. "type hr.emp_t does
    // not exist" becomes "type ? does not exist", while "type varchar2 does not exist" stays as it
    // is.
    if (const QRegularExpressionMatch type = missingType.match(cause);
        type.hasMatch() && !isOracleBuiltinType(type.captured(1)))
        cause.replace(type.capturedStart(1), type.capturedLength(1), u"?"_s);
    // Runs before the dotted-name step, so "function pkg.fn(integer, text) does not exist" becomes
    // "function f(...) does not exist" as a whole.
    cause.replace(call, u"f(...)"_s);
    // Skipped for messages on types, so a kept built-in such as dbms_sql.varchar2_table is not
    // masked again.
    if (!cause.startsWith(u"type "))
        cause.replace(dotted, u"?"_s);
    // Runs last, so digits inside names already masked are never turned into N. Parameters such as
    // $2 also become N.
    cause.replace(number, u"N"_s);
    return cause;
}

int FailureCauses::total() const {
    int sum = 0;
    for (const int count : m_counts)
        sum += count;
    return sum;
}

QList<QPair<QString, int>> FailureCauses::top(int count) const {
    QList<QPair<QString, int>> causes;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        causes.append({it.key(), it.value()});
    std::sort(causes.begin(), causes.end(), [](const auto& a, const auto& b) {
        // Orders by count, highest first, and breaks ties alphabetically. Without the tie-break,
        // the hash's iteration order would make the output differ between runs.
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    // When fewer causes exist than `count`, all of them are kept.
    if (causes.size() > count)
        causes.resize(count);
    return causes;
}
