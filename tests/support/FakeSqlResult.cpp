/*
 * Answers each statement a QSqlQuery runs from the shared script. reset and exec both end in
 * answer, which clears the previous result, looks up the rule for the text, logs the execution
 * with its bindings and outcome, writes scripted OUT values into the bound values, then serves the
 * rule's columns and rows to fetch and data. prepare only logs the text, so scripted errors
 * surface at exec.
 */
#include "FakeSqlResult.h"

#include "FakeSqlDriver.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// Whether the server would report the statement as a query, as Oracle does from its kind.
bool IsQueryText(const QString& sql) {
    // Static, so the pattern is compiled once; leading blanks and parentheses are skipped, and \b
    // keeps "SELECTED" from matching while "( select" does.
    static const QRegularExpression query(QStringLiteral("^[\\s(]*(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return query.match(sql).hasMatch();
}

} // namespace

FakeSqlResult::FakeSqlResult(const FakeSqlDriver* driver, std::shared_ptr<FakeSqlScript> script)
    : QSqlResult(driver)
    , m_script(std::move(script)) {}

bool FakeSqlResult::reset(const QString& sql) {
    return answer(sql, {});
}

bool FakeSqlResult::prepare(const QString& sql) {
    // QSqlQuery has already noted the text and its placeholders; `sql` is Qt's rewrite of it for
    // the driver, so the log keeps the text as the code wrote it.
    Q_UNUSED(sql);
    m_script->record({FakeSqlEvent::Prepare, lastQuery(), {}, true});
    return true;
}

bool FakeSqlResult::exec() {
    QList<FakeSqlBinding> bindings;
    const QVariantList& values = boundValues();
    for (int i = 0; i < values.size(); ++i)
        bindings.append({i, boundValueName(i), values.at(i), bindValueType(i)});
    return answer(lastQuery(), bindings);
}

bool FakeSqlResult::answer(const QString& sql, const QList<FakeSqlBinding>& bindings) {
    // Cleared first, so a failed statement leaves no rows from the previous one and reports -1
    // rows affected.
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    m_columns.clear();
    m_rows.clear();
    m_rowsAffected = -1;

    FakeSqlEvent event{FakeSqlEvent::Execute, sql, bindings, false};
    const FakeSqlRule* rule = m_script->answerFor(sql);
    // In strict mode an unscripted statement fails and is logged as a fault; otherwise it succeeds
    // with no rows and 0 rows affected.
    if (!rule && m_script->isStrict()) {
        m_script->record(event);
        const QString fault = QStringLiteral("unscripted statement: %1").arg(sql);
        m_script->recordFault(fault);
        return failWith(QSqlError(QStringLiteral("Fake SQL driver: ") + fault, QString(),
                                  QSqlError::StatementError));
    }
    if (rule && rule->error()) {
        m_script->record(event);
        return failWith(*rule->error());
    }
    if (rule && !writeOutValues(*rule, sql)) {
        m_script->record(event);
        return false;
    }
    // Marked successful only after OUT values were written, so each failure path above logs the
    // event as failed.
    event.succeeded = true;
    m_script->record(event);
    if (rule) {
        m_columns = rule->columns();
        m_rows = rule->rows();
        m_rowsAffected = rule->rowsAffected();
    } else {
        m_rowsAffected = 0;
    }
    // The result is a select when the rule gives columns or the text reads as SELECT or WITH, so
    // an unscripted SELECT is an empty select.
    setSelect(!m_columns.isEmpty() || IsQueryText(sql));
    setActive(true);
    return true;
}

bool FakeSqlResult::writeOutValues(const FakeSqlRule& rule, const QString& sql) {
    QVariantList& values = boundValues();
    const auto writable = [this, &values](int position) {
        // The Out flag is set for both OUT and INOUT bindings.
        return position >= 0 && position < values.size() && bindValueType(position) & QSql::Out;
    };
    QList<std::pair<int, QVariant>> writes;
    QStringList missing;
    for (auto it = rule.outByPosition().cbegin(); it != rule.outByPosition().cend(); ++it) {
        if (writable(it.key()))
            writes.append({it.key(), it.value()});
        else
            missing.append(QString::number(it.key()));
    }
    for (auto it = rule.outByName().cbegin(); it != rule.outByName().cend(); ++it) {
        bool found = false;
        for (int i = 0; i < values.size(); ++i) {
            // A name bound at several positions is written at each.
            if (boundValueName(i) == it.key() && writable(i)) {
                writes.append({i, it.value()});
                found = true;
            }
        }
        if (!found)
            missing.append(it.key());
    }
    if (!missing.isEmpty()) {
        // Sorted so the message is stable whatever order the maps held; no value is written unless
        // every scripted one has a target.
        missing.sort();
        const QString fault = QStringLiteral("OUT values scripted for %1, not bound as OUT or "
                                             "INOUT in: %2")
                                  .arg(missing.join(QStringLiteral(", ")), sql);
        m_script->recordFault(fault);
        return failWith(QSqlError(QStringLiteral("Fake SQL driver: ") + fault, QString(),
                                  QSqlError::StatementError));
    }
    for (const auto& [position, value] : writes)
        values[position] = value;
    return true;
}

bool FakeSqlResult::failWith(const QSqlError& error) {
    setLastError(error);
    setActive(false);
    return false;
}

QVariant FakeSqlResult::data(int column) {
    // Null when the cursor is not on a row or the column is outside the scripted columns.
    if (!hasRow(at()) || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(at()).at(column);
}

bool FakeSqlResult::isNull(int column) {
    return data(column).isNull();
}

bool FakeSqlResult::fetch(int row) {
    if (!hasRow(row))
        return false;
    setAt(row);
    return true;
}

bool FakeSqlResult::fetchFirst() {
    return fetch(0);
}

bool FakeSqlResult::fetchLast() {
    // With no rows this asks for -1.
    return fetch(static_cast<int>(m_rows.size()) - 1);
}

int FakeSqlResult::size() {
    // QSqlQuery::size consults this only when the driver reports QuerySize, which FakeSqlDriver
    // does not.
    return isSelect() ? static_cast<int>(m_rows.size()) : -1;
}

int FakeSqlResult::numRowsAffected() {
    return m_rowsAffected;
}

QSqlRecord FakeSqlResult::record() const {
    QSqlRecord columns;
    if (!isActive())
        return columns;
    for (int c = 0; c < m_columns.size(); ++c) {
        // The column's type is that of its first value that is not NULL, text when all are.
        QMetaType type(QMetaType::QString);
        for (const QVariantList& row : m_rows) {
            if (!row.at(c).isNull()) {
                type = row.at(c).metaType();
                break;
            }
        }
        columns.append(QSqlField(m_columns.at(c), type));
    }
    return columns;
}
