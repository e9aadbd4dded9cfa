/*
 * Builds one scripted answer of the fake database. Each setter checks its input, stops the run
 * with qFatal when the script is malformed, stores the value and returns the rule so calls can be
 * chained. While choosing an answer the script calls matches() and use(); the result then reads
 * the stored rows, OUT values, row count and error.
 */
#include "FakeSqlRule.h"

#include <QtGlobal>

FakeSqlRule::FakeSqlRule(const QString& exactSql)
    : m_exactSql(exactSql) {}

FakeSqlRule::FakeSqlRule(const QRegularExpression& pattern)
    : m_pattern(pattern) {
    if (!pattern.isValid())
        qFatal("Fake SQL script: invalid pattern \"%s\": %s", qPrintable(pattern.pattern()),
               qPrintable(pattern.errorString()));
}

FakeSqlRule& FakeSqlRule::returns(const QStringList& columns, const QList<QVariantList>& rows) {
    if (columns.isEmpty())
        qFatal("Fake SQL script: a result set needs at least one column");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).size() != columns.size())
            qFatal("Fake SQL script: row %lld has %lld values for %lld columns",
                   static_cast<long long>(i), static_cast<long long>(rows.at(i).size()),
                   static_cast<long long>(columns.size()));
    }
    m_columns = columns;
    m_rows = rows;
    return *this;
}

FakeSqlRule& FakeSqlRule::writes(const QString& name, const QVariant& value) {
    // A name given as "no" is stored as ":no", so writes("no", …) and writes(":no", …) both
    // address the same placeholder.
    m_outByName.insert(name.startsWith(u':') ? name : u':' + name, value);
    return *this;
}

FakeSqlRule& FakeSqlRule::writes(int position, const QVariant& value) {
    m_outByPosition.insert(position, value);
    return *this;
}

FakeSqlRule& FakeSqlRule::affects(int rows) {
    m_rowsAffected = rows;
    return *this;
}

FakeSqlRule& FakeSqlRule::fails(const QSqlError& error) {
    if (!error.isValid())
        qFatal("Fake SQL script: a failure needs an error");
    m_error = error;
    return *this;
}

FakeSqlRule& FakeSqlRule::times(int count) {
    if (count < 1)
        qFatal("Fake SQL script: a rule answers at least once");
    m_remaining = count;
    return *this;
}

bool FakeSqlRule::matches(const QString& sql) const {
    // A rule made from exact text keeps an empty pattern, so an empty pattern selects plain string
    // equality; a regex rule matches anywhere in the text unless it is anchored.
    if (m_pattern.pattern().isEmpty())
        return sql == m_exactSql;
    return m_pattern.match(sql).hasMatch();
}

void FakeSqlRule::use() {
    // A count of -1 means no limit and is left as is. With times(2) the count goes from 2 to 1 and
    // then to 0, where usedUp() turns true.
    if (m_remaining > 0)
        --m_remaining;
}
