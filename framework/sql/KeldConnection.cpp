/*
 * Wraps a QSqlDatabase registered under a name of its own, adding thread ownership and nested
 * transactions. openDatabase checks the driver, registers and opens the database, and records the
 * opening thread in m_owner; CheckOpen and CheckThread then guard every later operation.
 * StartTransaction and endTransaction share m_depth and m_doomed: only the outermost level calls
 * the server, and an inner rollback turns the outermost commit into a rollback. closeDatabase
 * clears owner, depth and doom, so a reopened connection starts fresh.
 */
#include "KeldConnection.h"

#include "KeldDBCtrl32Global.h"
#include "KeldDataAccessTag.h"
#include "KeldExceptions.h"
#include "KeldSqlDrivers.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>

namespace {
QString nextConnectionName() {
    // Atomic, so connections created on different threads still get distinct names; the first is
    // kep_connection_1.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("kep_connection_%1").arg(++counter);
}

[[noreturn]] void raise(const QString& text) {
    throw EKeldError(DataAccessProductTag + u' ' + text);
}
} // namespace

TKeldConnection::TKeldConnection(QObject* parent)
    : QObject(parent)
    , m_connectionName(nextConnectionName()) {}

TKeldConnection::~TKeldConnection() {
    // No error may leave a destructor: the server rolls back what an open transaction left.
    closeDatabase();
}

bool TKeldConnection::Connected() const {
    return m_db.isValid() && m_db.isOpen();
}

QString TKeldConnection::DriverName() const {
    return SqlDriverNameFor(IsPostgreSQL, OracleDriver);
}

void TKeldConnection::SetConnected(bool value) {
    // Opening an already open connection still checks the thread, so another thread gets an error
    // here too; closing a closed one does nothing.
    if (value == Connected()) {
        if (value)
            CheckThread("open");
        return;
    }
    if (value) {
        openDatabase();
        return;
    }
    CheckThread("close");
    closeDatabase();
}

void TKeldConnection::openDatabase() {
    const QString driver = DriverName();
    RequireSqlDriver(driver);
    // A registration left by an open that failed, or made by another thread, is not reused.
    closeDatabase();
    m_db = QSqlDatabase::addDatabase(driver, m_connectionName);
    m_db.setUserName(User_Name);
    m_db.setPassword(Password);
    m_db.setDatabaseName(DataBase);
    m_db.setHostName(HostName);
    if (Port > 0)
        m_db.setPort(Port);
    if (!m_db.open()) {
        // The error is copied first because closeDatabase replaces m_db, and its lastError would
        // be lost.
        const QSqlError error = m_db.lastError();
        closeDatabase();
        RaiseSqlError(error,
                      QStringLiteral("while opening the connection to \"%1\"").arg(DataBase));
    }
    // The owner is recorded only after a successful open; a failed open leaves it null from
    // closeDatabase.
    m_owner = QThread::currentThread();
}

void TKeldConnection::closeDatabase() {
    if (m_db.isValid()) {
        // Closing without COMMIT leaves the server to roll back what the transaction did.
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_owner = nullptr;
    m_depth = 0;
    m_doomed = false;
}

void TKeldConnection::CheckThread(const char* operation) const {
    // A null owner, meaning a closed connection, passes, so SetConnected and Handle work from any
    // thread while closed.
    if (m_owner && m_owner != QThread::currentThread())
        raise(QStringLiteral("The connection \"%1\" was opened by another thread and cannot %2 "
                             "here: a thread uses a connection it opened itself.")
                  .arg(m_connectionName, QLatin1String(operation)));
}

void TKeldConnection::CheckOpen(const char* operation) const {
    if (!Connected())
        raise(QStringLiteral("The connection \"%1\" is closed and cannot %2.")
                  .arg(m_connectionName, QLatin1String(operation)));
    CheckThread(operation);
}

void TKeldConnection::RaiseSqlError(const QSqlError& error, const QString& context) {
    // The server's text is used, or the driver's when the server gave none; no blank follows the
    // tag, giving "[KEP]..." as NormaliseExceptionMessage expects.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (!context.isEmpty())
        text += u'\n' + context;
    throw EKeldError(DataAccessProductTag + text);
}

QSqlDatabase TKeldConnection::Database() const {
    CheckOpen("hand out its database");
    return m_db;
}

void TKeldConnection::StartTransaction() {
    CheckOpen("start a transaction");
    // Only depth 0 begins a server transaction, and clearing m_doomed there keeps a new
    // transaction from inheriting an old doom.
    if (m_depth == 0) {
        if (!m_db.transaction())
            RaiseSqlError(m_db.lastError(), QStringLiteral("while starting a transaction"));
        m_doomed = false;
    }
    ++m_depth;
}

void TKeldConnection::Commit() {
    endTransaction(true);
}

void TKeldConnection::Rollback() {
    endTransaction(false);
}

void TKeldConnection::endTransaction(bool commit) {
    CheckOpen(commit ? "commit" : "roll back");
    if (m_depth == 0)
        raise(commit ? QStringLiteral("Commit without a transaction: nothing was committed.")
                     : QStringLiteral("Rollback without a transaction: nothing was rolled back."));
    // Example: Start, Start, Rollback, Commit. The Rollback takes depth 2 to 1 and sets m_doomed;
    // the Commit reaches depth 1, rolls back and raises.
    if (m_depth > 1) {
        --m_depth;
        if (!commit)
            m_doomed = true;
        return;
    }
    // The outermost level: the server's transaction ends here whatever happens next.
    m_depth = 0;
    // Depth and doom are cleared before any server call, so whatever raises below, the connection
    // is left outside a transaction.
    const bool doomed = m_doomed;
    m_doomed = false;
    if (!commit || doomed) {
        const bool rolledBack = m_db.rollback();
        // A doomed commit raises even if the rollback itself failed, so the caller is told that
        // its work was not committed.
        if (commit)
            raise(QStringLiteral("The transaction was rolled back, not committed: an inner level "
                                 "of it had asked for a rollback."));
        if (!rolledBack)
            RaiseSqlError(m_db.lastError(), QStringLiteral("while rolling back a transaction"));
        return;
    }
    if (!m_db.commit()) {
        const QSqlError error = m_db.lastError();
        raise(QStringLiteral("The transaction was not committed: the server rolled it back (a "
                             "statement in it had failed). %1")
                  .arg(error.databaseText().trimmed().isEmpty() ? error.driverText().trimmed()
                                                                : error.databaseText().trimmed()));
    }
}

qint64 TKeldConnection::ExecSQL(const QString& sql, const QVariantList& params) {
    CheckOpen("run a statement");
    QSqlQuery query(m_db);
    bool done = false;
    // Without parameters the text is executed unprepared. A failed prepare leaves done false and
    // reaches RaiseSqlError with the prepare's error.
    if (params.isEmpty()) {
        done = query.exec(sql);
    } else if (query.prepare(sql)) {
        for (const QVariant& value : params)
            query.addBindValue(value);
        done = query.exec();
    }
    if (!done)
        RaiseSqlError(query.lastError(), QString());
    return query.numRowsAffected();
}

void* TKeldConnection::Handle() const {
    CheckThread("hand out its native handle");
    if (!Connected())
        return nullptr;
    const QVariant handle = m_db.driver()->handle();
    // A QVariant holding a pointer has a type name ending in '*'; only then does constData point
    // to that pointer, which is read here as void*.
    if (!handle.isValid() || !QByteArray(handle.typeName()).endsWith('*'))
        return nullptr;
    return *static_cast<void* const*>(handle.constData());
}

QString TKeldConnection::HandleTypeName() const {
    if (!Connected())
        return QString();
    return QString::fromLatin1(m_db.driver()->handle().typeName());
}
