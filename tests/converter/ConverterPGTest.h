#pragma once

#include "ConverterTestServer.h"

#include <QObject>
#include <QStringList>

// The base of a test of converted code on PostgreSQL. Before the test's first function it starts
// the server (m_server) and runs prepare(), which converts and creates what the test needs; after
// its last it runs cleanupStatements() and closes the connections. Rows of calls and the values
// they give (columns "sql" and "expected") are checked by m_server.verifyCall().
class TConverterPGTest : public QObject {
    Q_OBJECT

protected:
    // What the test needs before its first function. QVERIFY and QCOMPARE end it early, and then
    // no function of the test runs.
    virtual void prepare() {}
    // The statements dropping what prepare() made.
    virtual QStringList cleanupStatements() const { return {}; }

    TConverterTestServer m_server;

private slots:
    void initTestCase();
    void cleanupTestCase();
};
