#pragma once

#include "FakeSqlScript.h"

#include <QSqlDriver>
#include <memory>

// A QtSql driver without a server, for the tests of the code paths of database clients no test
// machine has (Oracle through QOCI or QODBC). It answers feature questions as the Oracle client
// driver does, records every statement, bound value and transaction step in its script's log and
// answers from the script. The code under test uses it through QSqlDatabase and QSqlQuery, as it
// would the real driver.
class FakeSqlDriver : public QSqlDriver {
    Q_OBJECT
public:
    explicit FakeSqlDriver(std::shared_ptr<FakeSqlScript> script, QObject* parent = nullptr);

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString& db, const QString& user, const QString& password, const QString& host,
              int port, const QString& options) override;
    void close() override;
    QSqlResult* createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

private:
    bool transactionStep(FakeSqlEvent::Kind kind);

    std::shared_ptr<FakeSqlScript> m_script;
};

// Registers the fake driver under `driverName` (replacing what was registered under it): every
// connection QSqlDatabase::addDatabase(driverName) makes from now on answers from `script`.
void RegisterFakeSqlDriver(std::shared_ptr<FakeSqlScript> script,
                           const QString& driverName = QStringLiteral("QOCI"));
// Removes the registration; connections made before keep their driver.
void UnregisterFakeSqlDriver(const QString& driverName = QStringLiteral("QOCI"));
