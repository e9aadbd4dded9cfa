#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// One scripted answer of the fake database: which statements it answers and with what. The
// setters return the rule so a test writes one line per answer:
//   script.on("SELECT N FROM T").returns({"N"}, {{1}, {2}});
//   script.onMatch(QRegularExpression("^UPDATE T ")).fails(OracleError("ORA-00054: ...")).times(1);
class FakeSqlRule {
public:
    explicit FakeSqlRule(const QString& exactSql);
    explicit FakeSqlRule(const QRegularExpression& pattern);

    // A result set; every row holds one value per column.
    FakeSqlRule& returns(const QStringList& columns, const QList<QVariantList>& rows);
    // The value written back into the OUT or INOUT placeholder `name` (":name") or `position`.
    FakeSqlRule& writes(const QString& name, const QVariant& value);
    FakeSqlRule& writes(int position, const QVariant& value);
    FakeSqlRule& affects(int rows);
    FakeSqlRule& fails(const QSqlError& error);
    // The rule answers only its next `count` statements; then the next rule that matches does.
    FakeSqlRule& times(int count);

    bool matches(const QString& sql) const;
    bool usedUp() const { return m_remaining == 0; }
    void use();

    const QStringList& columns() const { return m_columns; }
    const QList<QVariantList>& rows() const { return m_rows; }
    const QHash<QString, QVariant>& outByName() const { return m_outByName; }
    const QHash<int, QVariant>& outByPosition() const { return m_outByPosition; }
    int rowsAffected() const { return m_rowsAffected; }
    const std::optional<QSqlError>& error() const { return m_error; }

private:
    QString m_exactSql;
    QRegularExpression m_pattern;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    QHash<QString, QVariant> m_outByName;
    QHash<int, QVariant> m_outByPosition;
    int m_rowsAffected = 0;
    std::optional<QSqlError> m_error;
    int m_remaining = -1; // -1: no limit
};
