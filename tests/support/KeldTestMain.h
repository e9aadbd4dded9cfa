#pragma once

#include "KeldApplication.h"

#include <QCursor>
#include <QTest>

// Like QTEST_MAIN, with the framework's application object, so that errors thrown by event
// handlers reach the exception handler as they do in the programs. The offscreen platform starts
// the cursor at (10, 10), which hovers any widget placed at the origin: it is moved far away, and
// tests of hovering move it where they need it.
#define KEP_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char** argv) {                                                              \
        TKeldApplication app(argc, argv);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        QCursor::setPos(2000, 2000);                                                               \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
