/*
 * Implements the fake QtSql driver over a shared FakeSqlScript. Opening logs the connection and
 * may fail as the script says, createResult gives each query a FakeSqlResult on the same script,
 * and the three transaction calls share one step that logs the event and takes any scripted
 * failure. The creator gives every driver it makes that same script, so all connections under the
 * registered name log to one place.
 */
#include "FakeSqlDriver.h"

#include "FakeSqlResult.h"

#include <QSqlDatabase>

FakeSqlDriver::FakeSqlDriver(std::shared_ptr<FakeSqlScript> script, QObject* parent)
    : QSqlDriver(parent)
    , m_script(std::move(script)) {}

bool FakeSqlDriver::hasFeature(DriverFeature feature) const {
    switch (feature) {
    case Transactions:
    case PreparedQueries:
    case NamedPlaceholders:
    case PositionalPlaceholders:
    case BLOB:
    case Unicode:
    case LowPrecisionNumbers:
        return true;
    case QuerySize:
    case LastInsertId:
    case BatchOperations:
    case SimpleLocking:
    case EventNotifications:
    case FinishQuery:
    case MultipleResultSets:
    case CancelQuery:
        return false;
    }
    // Reached only for values outside the listed cases.
    return false;
}

bool FakeSqlDriver::open(const QString& db, const QString& user, const QString& password,
                         const QString& host, int port, const QString& options) {
    // Logged before the failure check, so failed opens appear in the script too.
    m_script->recordConnection({db, user, password, host, port, options});
    if (const std::optional<QSqlError> failure = m_script->takeOpenFailure()) {
        setLastError(*failure);
        setOpen(false);
        // Marks the failure as an open error, which QSqlDatabase::isOpenError reports.
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void FakeSqlDriver::close() {
    setOpen(false);
    setOpenError(false);
}

QSqlResult* FakeSqlDriver::createResult() const {
    return new FakeSqlResult(this, m_script);
}

bool FakeSqlDriver::beginTransaction() {
    return transactionStep(FakeSqlEvent::Begin);
}

bool FakeSqlDriver::commitTransaction() {
    return transactionStep(FakeSqlEvent::Commit);
}

bool FakeSqlDriver::rollbackTransaction() {
    return transactionStep(FakeSqlEvent::Rollback);
}

bool FakeSqlDriver::transactionStep(FakeSqlEvent::Kind kind) {
    // A closed connection neither logs the step nor asks the script for a failure.
    if (!isOpen()) {
        setLastError(QSqlError(QStringLiteral("Fake SQL driver: the connection is not open"),
                               QString(), QSqlError::TransactionError));
        return false;
    }
    const std::optional<QSqlError> failure = m_script->takeFailure(kind);
    // Logged whether or not it fails, with the outcome in the last field.
    m_script->record({kind, QString(), {}, !failure});
    if (failure) {
        setLastError(*failure);
        return false;
    }
    // Clears any earlier error, so lastError reflects this step.
    setLastError(QSqlError());
    return true;
}

namespace {

class FakeSqlDriverCreator : public QSqlDriverCreatorBase {
public:
    explicit FakeSqlDriverCreator(std::shared_ptr<FakeSqlScript> script)
        : m_script(std::move(script)) {}
    QSqlDriver* createObject() const override { return new FakeSqlDriver(m_script); }

private:
    std::shared_ptr<FakeSqlScript> m_script;
};

} // namespace

void RegisterFakeSqlDriver(std::shared_ptr<FakeSqlScript> script, const QString& driverName) {
    // QSqlDatabase takes ownership of the creator.
    QSqlDatabase::registerSqlDriver(driverName, new FakeSqlDriverCreator(std::move(script)));
}

void UnregisterFakeSqlDriver(const QString& driverName) {
    QSqlDatabase::registerSqlDriver(driverName, nullptr);
}
