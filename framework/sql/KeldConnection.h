#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlError;
class QThread;

// A connection to the suite's database, the data access layer's connection component. The driver
// follows the engine (`IsPostgreSQL`): "QPSQL" for PostgreSQL, and for Oracle `OracleDriver`
// ("QOCI" by default, "QODBC" from the configuration); a driver Qt cannot load is an error naming
// it and saying how to install it.
//
// Every failure raises EKeldError whose message starts with DataAccessProductTag.
//
// Threads: a connection is used only by the thread that opened it. Any other thread that opens,
// closes, runs a statement, handles a transaction or asks for the native handle gets an error; a
// worker thread opens a connection of its own.
//
// Each connection registers its QSqlDatabase under a name of its own (unique in the process) while
// it is open; closing or destroying the connection removes the registration.
//
// Transactions nest through a depth counter. StartTransaction starts the server's transaction at
// depth 0 and otherwise only counts a level. Commit at an inner level only ends that level: the
// work is committed by the outermost Commit. Rollback at an inner level ends that level and dooms
// the whole transaction: statements still run inside it, the outer Rollback rolls it back, and the
// outer Commit rolls it back and raises, because the inner caller asked for its work to be undone.
// A Commit the server answers with ROLLBACK (a statement in the transaction had failed) raises, as
// does Commit or Rollback without a transaction. Closing a connection with a transaction open
// rolls the transaction back.
class TKeldConnection : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Connected READ Connected WRITE SetConnected)
    Q_PROPERTY(QString User_Name MEMBER User_Name)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(QString DataBase MEMBER DataBase)
    Q_PROPERTY(QString HostName MEMBER HostName)
    Q_PROPERTY(int Port MEMBER Port)
    Q_PROPERTY(QString OracleDriver MEMBER OracleDriver)

public:
    explicit TKeldConnection(QObject* parent = nullptr);
    ~TKeldConnection() override;

    // The parameters of the next Open. `DataBase` is the PostgreSQL database or the Oracle service
    // (TNS name or ODBC data source). `HostName` is the server's host, or for PostgreSQL the folder
    // of its Unix socket; empty means the driver's default. `Port` 0 means the default port.
    QString User_Name;
    QString Password;
    QString DataBase;
    QString HostName;
    int Port = 0;
    // The Oracle driver from the configuration: "QOCI" (also when empty) or "QODBC".
    QString OracleDriver;

    bool Connected() const;
    // Opens (true) or closes (false) the connection; setting the state it already has does
    // nothing. Derived connections add their session set-up here.
    virtual void SetConnected(bool value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // The QtSql connection name this connection registers under while open.
    const QString& ConnectionName() const { return m_connectionName; }
    // The driver the connection uses (or will use at the next Open).
    QString DriverName() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    // The number of StartTransaction calls not yet ended by Commit or Rollback.
    int TransactionDepth() const { return m_depth; }
    bool InTransaction() const { return m_depth > 0; }

    // Runs `sql`, a statement that returns no rows, with `params` bound to its placeholders ("?"
    // or ":name", in order); returns the number of rows it affected (-1 where the server does not
    // say). Without parameters the text is sent as it is, so it may hold several statements.
    qint64 ExecSQL(const QString& sql, const QVariantList& params = {});

    // The driver's native connection: PGconn* on PostgreSQL. Null when closed.
    void* Handle() const;
    // The type name of Handle() as the driver gives it: "pg_conn*" (libpq's PGconn*) on PostgreSQL.
    QString HandleTypeName() const;

    // The open QtSql connection, for the layer's datasets and queries.
    QSqlDatabase Database() const;

protected:
    // Raises unless the calling thread is the one that opened the connection.
    void CheckThread(const char* operation) const;
    // Raises unless the connection is open (and used by its own thread).
    void CheckOpen(const char* operation) const;
    // An error carrying the server's message after DataAccessProductTag.
    [[noreturn]] static void RaiseSqlError(const QSqlError& error, const QString& context);

private:
    void openDatabase();
    void closeDatabase();
    void endTransaction(bool commit);

    QString m_connectionName;
    QSqlDatabase m_db;
    QThread* m_owner = nullptr;
    int m_depth = 0;
    bool m_doomed = false;
};
