// The call profiler's counts and times per key, with a clock the test sets, and the function
// trace logger taking every call.

#include "KeldCallProfiler.h"
#include "KeldDebugger.h"

#include <QObject>
#include <QTest>

// Each test's profiler reads m_now through a lambda and m_now starts at 1000 ms, so every time
// checked is an exact difference of the steps played.
class TestKeldCallProfiler : public QObject {
    Q_OBJECT

    qint64 m_now = 1000;

    // Runs the steps: "+Key" starts Key, "-Key" stops it, a number moves the clock on by that
    // many milliseconds.
    void play(TCallProfiler& profiler, const QStringList& steps) {
        for (const QString& step : steps) {
            // A step is told apart by its first character only; anything else goes through
            // toLongLong, which gives 0 for text that is not a number.
            if (step.startsWith(u'+'))
                profiler.Start(step.mid(1));
            else if (step.startsWith(u'-'))
                profiler.Stop(step.mid(1));
            else
                m_now += step.toLongLong();
        }
    }

private slots:
    // Resets the clock before each data row so every row starts at 1000.
    void init() { m_now = 1000; }

    void counts_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("calls");
        QTest::addColumn<qint64>("time");

        QTest::newRow("one call") << QStringList{"+Open", "15", "-Open"} << "Open" << 1
                                  << qint64(15);
        QTest::newRow("calls add up")
            << QStringList{"+Open", "15", "-Open", "100", "+Open", "5", "-Open"} << "Open" << 2
            << qint64(20);
        // Start alone creates the entry with zero calls and zero time; only a matching Stop counts
        // one.
        QTest::newRow("started, not stopped")
            << QStringList{"+Open", "15"} << "Open" << 0 << qint64(0);
        // Open starts at 1010 and stops at 1017, giving 7 ms even though GetView stopped in
        // between.
        QTest::newRow("keys apart")
            << QStringList{"+GetView", "10", "+Open", "3", "-GetView", "4", "-Open"} << "Open" << 1
            << qint64(7);
        // The stop at 1515 has no open start left, so neither count nor time changes.
        QTest::newRow("a second stop counts nothing")
            << QStringList{"+Open", "15", "-Open", "500", "-Open"} << "Open" << 1 << qint64(15);
        // Starts at 1000 and 1010 with stops at 1015 and 1035 give two calls totalling 40 ms,
        // written as the inner 5 plus the outer 35.
        QTest::newRow("nested calls of one key")
            << QStringList{"+Open", "10", "+Open", "5", "-Open", "20", "-Open"} << "Open" << 2
            << qint64(5 + 35);
    }

    void counts() {
        QFETCH(QStringList, steps);
        QFETCH(QString, key);
        QFETCH(int, calls);
        QFETCH(qint64, time);
        TCallProfiler profiler([this] { return m_now; });
        play(profiler, steps);
        QVERIFY(profiler.Entries().contains(key));
        // Apeluri holds the number of completed calls and Timp their summed milliseconds.
        QCOMPARE(profiler.Entries()[key].Apeluri, calls);
        QCOMPARE(profiler.Entries()[key].Timp, time);
    }

    void stopOfUnknownKeyMakesNoEntry() {
        TCallProfiler profiler([this] { return m_now; });
        // A Stop with no Start before it adds nothing to Entries.
        profiler.Stop(QStringLiteral("TKeldDBTable.Open"));
        QVERIFY(profiler.Entries().isEmpty());
    }

    void startMarksTheLastStart() {
        TCallProfiler profiler([this] { return m_now; });
        play(profiler, {"+Open", "40", "+Open"});
        // Start records the latest start time, 1040 here, even while the earlier start of the key
        // is still open.
        QCOMPARE(profiler.Entries()[QStringLiteral("Open")].Start, qint64(1040));
    }

    void defaultClockMeasuresNoNegativeTime() {
        // With no clock passed the profiler uses its own, and since the real elapsed time is
        // unknown only one call and a non-negative time are checked.
        TCallProfiler profiler;
        profiler.Start(QStringLiteral("Open"));
        profiler.Stop(QStringLiteral("Open"));
        QCOMPARE(profiler.Entries()[QStringLiteral("Open")].Apeluri, 1);
        QVERIFY(profiler.Entries()[QStringLiteral("Open")].Timp >= 0);
    }

    // Components call the logger at construction, around their work and at destruction; it takes
    // every call, hands out no debugger and keeps no log.
    void debuggerTakesEveryCall() {
        QObject component;
        TKeldDebugger::Attach(&component, true);
        TKeldDebugger::LogFunctionStart(&component, QStringLiteral("Open"), true);
        TKeldDebugger::LogFunctionStep(&component, QStringLiteral("rows"));
        TKeldDebugger::LogFunctionEnd(&component);
        TKeldDebugger::LogString(QStringLiteral("text"));
        TKeldDebugger::MyEx(&component, std::make_exception_ptr(std::runtime_error("x")));
        // Even after a file name and logging to file are asked for, the getters below report
        // neither and no file appears at that path.
        TKeldDebugger::setLogFileName(QStringLiteral("/tmp/kep-debugger.log"));
        TKeldDebugger::setLogToFile(true);
        TKeldDebugger::Detach(&component);
        TKeldDebugger::Detach(nullptr);
        QCOMPARE(TKeldDebugger::GetDebugger(), nullptr);
        QVERIFY(!TKeldDebugger::GetEx());
        QVERIFY(!TKeldDebugger::LogToFile());
        QVERIFY(TKeldDebugger::LogFileName().isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/kep-debugger.log")));
    }
};

// Generates a main that runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestKeldCallProfiler)
#include "tst_keldcallprofiler.moc"
