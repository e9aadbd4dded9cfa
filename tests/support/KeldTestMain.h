#pragma once

#include "KeldApplication.h"

#include <QTest>

// Like QTEST_MAIN, with the framework's application object, so that errors thrown by event
// handlers reach the exception handler as they do in the programs.
#define KEP_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char** argv) {                                                              \
        TKeldApplication app(argc, argv);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
