#pragma once

#include "FakeSqlScript.h"

#include <QSqlResult>
#include <memory>

class FakeSqlDriver;

// A statement on a fake connection: records what the code prepares and executes, with the bound
// values, in the shared script's log, and answers from the script.
class FakeSqlResult : public QSqlResult {
public:
    FakeSqlResult(const FakeSqlDriver* driver, std::shared_ptr<FakeSqlScript> script);

protected:
    bool reset(const QString& sql) override;
    bool prepare(const QString& sql) override;
    bool exec() override;
    QVariant data(int column) override;
    bool isNull(int column) override;
    bool fetch(int row) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;

private:
    // Answers the statement `sql` from the script and records it with `bindings`.
    bool answer(const QString& sql, const QList<FakeSqlBinding>& bindings);
    // Writes the rule's OUT values back into the bound values; false when one has no OUT
    // placeholder to go to.
    bool writeOutValues(const FakeSqlRule& rule, const QString& sql);
    bool failWith(const QSqlError& error);
    bool hasRow(int row) const { return row >= 0 && row < m_rows.size(); }

    std::shared_ptr<FakeSqlScript> m_script;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    int m_rowsAffected = -1;
};
