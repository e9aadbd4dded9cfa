/*
 * Starts the server and runs prepare() before the test functions, then cleans up afterwards.
 */
#include "ConverterPGTest.h"

#include <QTest>

void TConverterPGTest::initTestCase() {
    QVERIFY(m_server.start());
    prepare();
}

void TConverterPGTest::cleanupTestCase() {
    m_server.finish(cleanupStatements());
}
