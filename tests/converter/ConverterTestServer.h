#pragma once

#include "KeldTestDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The PostgreSQL side of a converter test: the server of ctest's fixture "postgres", a set-up
// connection on which converted functions are created with their bodies checked, and a session
// of its own for every call, so that the package variables (session settings) one call sets do
// not reach another. Failures are logged with the server's message; a session that does not open
// makes every statement on it fail.
//
//     void initTestCase() {
//         QVERIFY(m_server.start());
//         QVERIFY(m_server.run({"create table t (id integer)"}));
//         QCOMPARE(m_server.createPackage("PKG_T", header, body), 3);
//     }
//     void call() { m_server.verifyCall(); } // call_data() has the columns "sql" and "expected"
//     void cleanupTestCase() { m_server.finish({"drop table if exists t"}); }
class TConverterTestServer {
public:
    TConverterTestServer() = default;
    TConverterTestServer(const TConverterTestServer&) = delete;
    TConverterTestServer& operator=(const TConverterTestServer&) = delete;
    ~TConverterTestServer() { finish(); }

    // Checks that the fixture gave the server (KEP_TEST_PG*), opens the set-up connection, which
    // checks function bodies, and creates the converter's support script there (createSupport).
    bool start();
    // Runs the converter's support script (OraToPGSupportScript) on the set-up connection: the
    // kep_* functions converted code calls, created or replaced.
    bool createSupport();
    // Runs `statements` in order on the set-up connection; false at the first that fails.
    bool run(const QStringList& statements);

    // Creates on the set-up connection every function of the converted `script` (statements
    // ending in "COST 100;"; what holds only comments is no statement): how many, or -1 at the
    // first the server refuses.
    int create(const QString& script);
    int create(const QStringList& output);
    // Converts the package `name` (header and body as parse trees) with a converter of its own
    // and creates its functions; -1 when the conversion fails too.
    int createPackage(const QString& name, const QString& header, const QString& body);
    // Parses the Oracle `source` (routines, a package, ...) with our parser, converts it and
    // creates its functions: how many, or -1 when it does not parse or convert cleanly or the
    // server refuses a function (the conversion is logged then). `output`, when given, gets the
    // converted lines.
    int createFromSource(const QString& source, QStringList* output = nullptr);
    // The same with the trees read from the files `headerFile` and `bodyFile` of the tests' data
    // folder; -1 when one cannot be read.
    int createPackageFromFiles(const QString& name, const QString& headerFile,
                               const QString& bodyFile);

    // A session of its own: a new connection, named after the test function and its data row.
    QSqlDatabase session();
    // The set-up connection, a session the test's functions can share.
    QSqlDatabase setupSession() const;
    // The first value `sql` gives in a session of its own, as SqlValue reads it ("<null>",
    // "<error>").
    QString value(const QString& sql);
    // The first values `statements` give, run in order in one session of its own.
    QStringList values(const QStringList& statements);
    // In a test function whose data has the columns "sql" and "expected": checks that the row's
    // `sql` gives its `expected` value in a session of its own.
    void verifyCall();

    // Runs `statements` on a connection of their own (dropping what the test made) and removes
    // every connection the test opened.
    void finish(const QStringList& statements = {});

private:
    int m_sessions = 0;
};
