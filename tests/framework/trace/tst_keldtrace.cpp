// The trace operations: which switch lets each of them write, the exact lines they write with a
// clock the test sets, the statement timings and the stopwatch across the window's closing, the
// company header, message copies and the marker stripping of trace texts.

#include "KeldRecorderSwitches.h"
#include "KeldTrace.h"
#include "KeldTraceLog.h"
#include "KeldTraceState.h"

#include <QTest>

namespace {
// Lets data-driven tests pick one trace operation per row. The Q_DECLARE_METATYPE below is what
// allows QTest columns and QFETCH to hold it.
enum class Op { Line, SqlStart, SqlEnd, CronoStart, CronoStep, Denied, CompanyHeader, Message };

// Calls each operation with fixed arguments, and the tables count the lines these exact calls
// write. Denied writes "Edit:denied" and a 13-wide bar (two denied lines). Message writes a bar, a
// time line, the title and the text (four lines). SqlEnd writes only if a statement start is still
// open, so callers open one first.
void run(Op op) {
    switch (op) {
    case Op::Line:
        TraceLine(QStringLiteral("line "), QStringLiteral("extra"));
        break;
    case Op::SqlStart:
        TraceSQLStart(QStringLiteral("SELECT 1"));
        break;
    case Op::SqlEnd:
        TraceSQLEnd(QStringLiteral("Open"));
        break;
    case Op::CronoStart:
        TraceCronoStart(QStringLiteral("crono"));
        break;
    case Op::CronoStep:
        TraceCronoStep(QStringLiteral("step"), QStringLiteral("extra"));
        break;
    case Op::Denied:
        TraceDenied(QStringLiteral("Edit:"), QStringLiteral("denied"));
        break;
    case Op::CompanyHeader:
        TraceCompanyHeader(QStringLiteral("SC Alfa SRL"), QStringLiteral("2026"));
        break;
    case Op::Message:
        TraceMessage(QStringLiteral("Atentie"), QStringLiteral("Mesaj"));
        break;
    }
}

// Fixed start for the test clock. Because it reads 10:11:12.013, trace lines show "[10:11:12]",
// stopwatch starts show "10 11:12:013" and message copies show "13.12.2026 10:11:12" until
// advance() moves the clock.
const QDateTime startTime(QDate(2026, 12, 13), QTime(10, 11, 12, 13));

// Builds a run of `count` copies of character 0x00AF. Separator widths differ by operation: 13
// after a denial, 23 above a message copy, 30 after a statement end and 44 after a company header.
QString bar(int count) {
    return QString(count, QChar(0x00AF));
}
} // namespace

Q_DECLARE_METATYPE(Op)

class TestKeldTrace : public QObject {
    Q_OBJECT

    QDateTime m_now;
    // Created in init with the test as parent and deleted explicitly in cleanup.
    // deletedLogClosesTheWindow sets it to nullptr after deleting it, so the cleanup delete does
    // nothing.
    TKeldTraceLog* m_log = nullptr;
    // Collects every line passed to OnTraceMessage, so tests can tell which operations raise their
    // line and which only write it.
    QStringList m_raised;

    // The only way time passes in these tests. Every duration and clock value in the expected
    // lines is therefore exact, for example advance(1500) gives "00:01:500".
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }

    // Opens a fresh log with its boxes as given; the global switches too.
    void openLog(bool debug, bool sql, bool sqlEnabled, bool debugEnabled) {
        m_log->Debug = debug;
        m_log->SQL = sql;
        SQLTraceEnabled = sqlEnabled;
        DebugTraceEnabled = debugEnabled;
        // The log's boxes and the two global switches are set before the log is opened, so each
        // test row starts from exactly the combination it lists.
        OpenTraceLog(m_log);
    }
    void openAllOn() { openLog(true, true, true, true); }

private slots:
    // Closes any window a previous test left open so it cannot receive this test's lines.
    // RecorderOn is reset because, while it is on, opening a log checks its Skip box.
    void init() {
        CloseTraceLog();
        RecorderOn = false;
        TraceNoTimestamp = false;
        m_now = startTime;
        // The lambda captures `this`, so cleanup must clear the clock before the test object can
        // go away.
        KeldTraceState::SetClock([this] { return m_now; });
        m_log = new TKeldTraceLog(this);
        m_raised.clear();
        m_log->OnTraceMessage = [this](const QString& line) { m_raised << line; };
    }

    // Deleting the log that is the trace window's also closes the window (see
    // deletedLogClosesTheWindow). The global switches are reset here because they outlive each
    // test.
    void cleanup() {
        delete m_log;
        m_log = nullptr;
        KeldTraceState::SetClock({});
        SQLTraceEnabled = false;
        DebugTraceEnabled = false;
    }

    // Each operation writes only while the switch it names is on; the rest do not matter.
    void switches_data() {
        // Each row names an operation and the four switches: the log's Debug and SQL boxes, then
        // SQLTraceEnabled and DebugTraceEnabled. It then gives the expected counts of main lines,
        // denied lines and OnTraceMessage calls.
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<bool>("sql");
        QTest::addColumn<bool>("sqlEnabled");
        QTest::addColumn<bool>("debugEnabled");
        QTest::addColumn<int>("mainLines");
        QTest::addColumn<int>("deniedLines");
        QTest::addColumn<int>("raised");

        // A trace line writes one line and raises it once with only Debug on. With every other
        // switch on it writes nothing.
        QTest::newRow("line, Debug") << Op::Line << true << false << false << false << 1 << 0 << 1;
        QTest::newRow("line, all but Debug")
            << Op::Line << false << true << true << true << 0 << 0 << 0;
        QTest::newRow("statement, SQL box")
            << Op::SqlStart << false << true << false << false << 1 << 0 << 0;
        QTest::newRow("statement, all but the SQL box")
            << Op::SqlStart << true << false << true << true << 0 << 0 << 0;
        // A statement end writes two lines, the "TIME=" line and a 30-wide bar, and raises
        // neither.
        QTest::newRow("statement end, SQLTraceEnabled")
            << Op::SqlEnd << false << false << true << false << 2 << 0 << 0;
        QTest::newRow("statement end, all but SQLTraceEnabled")
            << Op::SqlEnd << true << true << false << true << 0 << 0 << 0;
        // A stopwatch start is raised to OnTraceMessage; a stopwatch step, in the next row, is
        // written but not raised.
        QTest::newRow("stopwatch start, DebugTraceEnabled")
            << Op::CronoStart << false << false << false << true << 1 << 0 << 1;
        QTest::newRow("stopwatch start, all but DebugTraceEnabled")
            << Op::CronoStart << true << true << true << false << 0 << 0 << 0;
        QTest::newRow("stopwatch step, DebugTraceEnabled")
            << Op::CronoStep << false << false << false << true << 1 << 0 << 0;
        QTest::newRow("stopwatch step, all but DebugTraceEnabled")
            << Op::CronoStep << true << true << true << false << 0 << 0 << 0;
        QTest::newRow("denied, Debug")
            << Op::Denied << true << false << false << false << 0 << 2 << 0;
        QTest::newRow("denied, all but Debug")
            << Op::Denied << false << true << true << true << 0 << 0 << 0;
        // The company header and the message copy write with every switch off: two lines (the
        // "Firma:" line and a 44-wide bar) and four lines.
        QTest::newRow("company header, no switch")
            << Op::CompanyHeader << false << false << false << false << 2 << 0 << 0;
        QTest::newRow("message, no switch")
            << Op::Message << false << false << false << false << 4 << 0 << 0;
    }

    void switches() {
        QFETCH(Op, op);
        QFETCH(bool, debug);
        QFETCH(bool, sql);
        QFETCH(bool, sqlEnabled);
        QFETCH(bool, debugEnabled);
        QFETCH(int, mainLines);
        QFETCH(int, deniedLines);
        QFETCH(int, raised);

        // A statement end needs its start, made while everything was on.
        openAllOn();
        // The statement start is made while everything is on, so the SqlEnd row has something to
        // close. Clear and m_raised.clear then drop that setup output, so the counts cover run(op)
        // alone.
        TraceSQLStart(QStringLiteral("SELECT 1"));
        m_log->Clear();
        m_raised.clear();

        // Reopening the same log keeps the open statement (see reopeningTheSameLogKeepsTimings),
        // so the start made above survives this second opening.
        openLog(debug, sql, sqlEnabled, debugEnabled);
        run(op);
        QCOMPARE(m_log->Lines().size(), mainLines);
        QCOMPARE(m_log->DeniedLines().size(), deniedLines);
        QCOMPARE(m_raised.size(), raised);
    }

    // With no window, a window not open, a closed one or a skipped one, nothing is written and
    // nothing fails, whatever the switches say.
    void silentWithoutAWindow_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("state");
        const QList<std::pair<const char*, Op>> ops = {
            {"line", Op::Line},
            {"statement", Op::SqlStart},
            {"statement end", Op::SqlEnd},
            {"stopwatch start", Op::CronoStart},
            {"stopwatch step", Op::CronoStep},
            {"denied", Op::Denied},
            {"company header", Op::CompanyHeader},
            {"message", Op::Message},
        };
        // Four window states times eight operations gives 32 rows, each named "operation, state".
        for (const QString state : {"no window", "not open", "closed", "skipped"}) {
            for (const auto& [name, op] : ops)
                QTest::addRow("%s, %s", name, qPrintable(state)) << op << state;
        }
    }

    void silentWithoutAWindow() {
        QFETCH(Op, op);
        QFETCH(QString, state);
        // Beep is checked and the hook counts calls, so a message copy that sounded despite the
        // missing window would show up as a beep.
        m_log->Beep = true;
        int beeps = 0;
        m_log->SoundBeep = [&beeps] { ++beeps; };
        openAllOn();
        // An open statement and a running stopwatch give SqlEnd and CronoStep something to act on,
        // so their silence comes from the window state alone.
        TraceSQLStart(QStringLiteral("SELECT 1"));
        TraceCronoStart(QStringLiteral("crono"));
        m_log->Clear();
        m_raised.clear();

        if (state == u"no window") {
            // The globals are set directly rather than through CloseTraceLog, to cover a window
            // pointer that is null or a flag that is off on its own.
            TraceWindow = nullptr;
        } else if (state == u"not open") {
            TraceWindowOpen = false;
        } else if (state == u"closed") {
            CloseTraceLog();
        } else {
            // The "skipped" state keeps the window open and tells the log to skip.
            m_log->Skip = true;
        }
        run(op);
        QVERIFY(m_log->Lines().isEmpty());
        QVERIFY(m_log->DeniedLines().isEmpty());
        QVERIFY(m_raised.isEmpty());
        QCOMPARE(beeps, 0);
        // The test changed these globals by hand, so they are reset here and no later test starts
        // with them.
        TraceWindowOpen = false;
        TraceWindow = nullptr;
    }

    void lineStripsMarkersOfExtraOnly() {
        openAllOn();
        // Only the extra part is stripped. "$1" and "&" go, and a lone trailing "%" stays, as with
        // "abc%" in stripMarkers. The first part keeps "%Open" as written, and the two parts are
        // joined into one line.
        TraceLine(QStringLiteral("[10:11:12] Start %Open "), QStringLiteral("$1Rosu&Salveaza%"));
        const QStringList expected = {QStringLiteral("[10:11:12] Start %Open RosuSalveaza%")};
        QCOMPARE(m_log->Lines(), expected);
        QCOMPARE(m_raised, expected);
    }

    // Operation timings go through TraceLine: "Debug" lets them through, markers in the name stay.
    void operationTimings() {
        openAllOn();
        // Each timing line is "[hh:mm:ss] Start|End name ". After advance(2000) the end reads
        // 10:11:14. The third call, made with Debug off, writes nothing, so only two lines remain.
        TraceStart(QStringLiteral("Citire 100%"));
        advance(2000);
        TraceEnd(QStringLiteral("Citire 100%"));
        m_log->Debug = false;
        TraceStart(QStringLiteral("ascuns"));
        QCOMPARE(m_log->Lines(), (QStringList{QStringLiteral("[10:11:12] Start Citire 100% "),
                                              QStringLiteral("[10:11:14] End Citire 100% ")}));
    }

    // Statement timings nest: each end closes the latest start still open, and an end with none
    // open writes nothing.
    void statementTimings() {
        openAllOn();
        // An end with no start open writes nothing.
        TraceSQLEnd(QStringLiteral("nothing open"));
        QVERIFY(m_log->Lines().isEmpty());

        TraceSQLStart(QStringLiteral("SELECT * FROM FIRMA"));
        advance(100);
        TraceSQLStart(QStringLiteral("SELECT * FROM njudet"));
        advance(250);
        // "inner" closes the njudet start, made 250 ms earlier, giving "00:00:250". "outer" closes
        // FIRMA after 100+250+1150 = 1500 ms, giving "00:01:500". "extra" finds nothing open.
        // 61007 ms reads "01:01:007" as minutes:seconds:milliseconds.
        TraceSQLEnd(QStringLiteral("inner"));
        advance(1150);
        TraceSQLEnd(QStringLiteral("outer"));
        TraceSQLEnd(QStringLiteral("extra"));
        TraceSQLStart(QStringLiteral("SELECT 1"));
        advance(61007);
        TraceSQLEnd(QStringLiteral("again"));

        // Each start writes its statement text alone, and each end writes its TIME line followed
        // by a 30-wide bar.
        const QStringList expected = {
            QStringLiteral("SELECT * FROM FIRMA"),
            QStringLiteral("SELECT * FROM njudet"),
            QStringLiteral("TIME=00:00:250 inner"),
            bar(30),
            QStringLiteral("TIME=00:01:500 outer"),
            bar(30),
            QStringLiteral("SELECT 1"),
            QStringLiteral("TIME=01:01:007 again"),
            bar(30),
        };
        QCOMPARE(m_log->Lines(), expected);
    }

    // Closing the window forgets the open statements and the stopwatch, and so does opening
    // another window's log.
    void closingForgetsTimings_data() {
        QTest::addColumn<bool>("reopenOtherLog");
        QTest::newRow("closed and opened again") << false;
        QTest::newRow("another log opened") << true;
    }

    void closingForgetsTimings() {
        QFETCH(bool, reopenOtherLog);
        // State that closing should forget: an open statement, a running stopwatch and the company
        // header's written mark.
        openAllOn();
        TraceSQLStart(QStringLiteral("SELECT 1"));
        TraceCronoStart(QStringLiteral("crono"));
        TraceCompanyHeader(QStringLiteral("SC Alfa SRL"), QStringLiteral("2026"));

        TKeldTraceLog other;
        other.Debug = true;
        other.SQL = true;
        TKeldTraceLog* log = m_log;
        if (reopenOtherLog) {
            log = &other;
        } else {
            // Closes first, then clears, so only what is written after the reopening is compared.
            // The other log is fresh and has no lines.
            CloseTraceLog();
            m_log->Clear();
        }
        // After reopening, the statement end finds no start and writes nothing, and the header is
        // written again. The step finds no stopwatch and starts one at 10:11:12.513, which is 500
        // ms after startTime, shown as "10 11:12:513".
        OpenTraceLog(log);
        advance(500);
        TraceSQLEnd(QStringLiteral("after"));
        TraceCompanyHeader(QStringLiteral("SC Beta SRL"), QStringLiteral("2027"));
        TraceCronoStep(QStringLiteral("step"), QStringLiteral("x"));

        const QStringList expected = {
            QStringLiteral("Firma: SC Beta SRL, 2027"),
            bar(44),
            QStringLiteral("Start CRONO: 10 11:12:513->step x"),
        };
        QCOMPARE(log->Lines(), expected);
        // Closes the window before `other`, a local, goes out of scope.
        CloseTraceLog();
    }

    void reopeningTheSameLogKeepsTimings() {
        openAllOn();
        TraceSQLStart(QStringLiteral("SELECT 1"));
        advance(20);
        // The same log reopened keeps its open statement, so 20 ms later the end reads
        // "00:00:020". It sits at index 1 because index 0 is the "SELECT 1" line.
        OpenTraceLog(m_log);
        TraceSQLEnd(QStringLiteral("kept"));
        QCOMPARE(m_log->Lines().at(1), QStringLiteral("TIME=00:00:020 kept"));
    }

    void stopwatch() {
        openAllOn();
        // Traced: Open starts at 11:12:013. After 1500 ms the step shows Total and Last step both
        // 1500. After 2000 more, Total is 3500 and Last step 2000, and the empty extra leaves
        // "grid ". After 500 more, the new start first writes the previous total of 4000, then
        // starts at 11:16:013. After 7 ms, both values are 7.
        TraceCronoStart(QStringLiteral("Open"));
        advance(1500);
        TraceCronoStep(QStringLiteral("rows"), QStringLiteral("12"));
        advance(2000);
        TraceCronoStep(QStringLiteral("grid"), QString());
        advance(500);
        TraceCronoStart(QStringLiteral("Save"));
        advance(7);
        TraceCronoStep(QStringLiteral("post"), QStringLiteral("ok"));

        const QStringList expected = {
            QStringLiteral("Start CRONO: 10 11:12:013->Open"),
            QStringLiteral("__ Total=00:01:500(Last step=00:01:500)->rows 12"),
            QStringLiteral("__ Total=00:03:500(Last step=00:02:000)->grid "),
            QStringLiteral(" Total=00:04:000->Stop prev CRONO"),
            QStringLiteral("Start CRONO: 10 11:16:013->Save"),
            QStringLiteral("__ Total=00:00:007(Last step=00:00:007)->post ok"),
        };
        QCOMPARE(m_log->Lines(), expected);
        // Only the starts are raised to OnTraceMessage.
        QCOMPARE(m_raised, (QStringList{expected.at(0), expected.at(4)}));
    }

    void stepWithoutStartStartsTheStopwatch() {
        openAllOn();
        // A step with no stopwatch running writes a start line carrying the step name and extra,
        // and starts timing from there. The next step, 40 ms later, shows 40 for both values.
        TraceCronoStep(QStringLiteral("first"), QStringLiteral("a"));
        advance(40);
        TraceCronoStep(QStringLiteral("second"), QStringLiteral("b"));
        const QStringList expected = {
            QStringLiteral("Start CRONO: 10 11:12:013->first a"),
            QStringLiteral("__ Total=00:00:040(Last step=00:00:040)->second b"),
        };
        QCOMPARE(m_log->Lines(), expected);
    }

    void denied() {
        openAllOn();
        // The prefix and text are joined into one line, and an empty text leaves the first
        // argument as it is. Each denial is followed by a 13-wide bar and goes only to the denied
        // list.
        TraceDenied(QStringLiteral("Add:"), QStringLiteral("denied"));
        TraceDenied(QStringLiteral("View:denied"), QString());
        const QStringList expected = {QStringLiteral("Add:denied"), bar(13),
                                      QStringLiteral("View:denied"), bar(13)};
        QCOMPARE(m_log->DeniedLines(), expected);
        QVERIFY(m_log->Lines().isEmpty());
    }

    // The company header is written once, and again only after an operation that clears its mark.
    void companyHeaderOncePerTraceLine_data() {
        QTest::addColumn<Op>("between");
        QTest::addColumn<bool>("writtenAgain");
        // In the "nothing" row, run() writes a second header, which is skipped because the mark is
        // already set. The third header then also writes nothing.
        QTest::newRow("nothing") << Op::CompanyHeader << false;
        QTest::newRow("trace line") << Op::Line << true;
        QTest::newRow("statement") << Op::SqlStart << true;
        QTest::newRow("stopwatch step") << Op::CronoStep << true;
        QTest::newRow("message") << Op::Message << true;
        QTest::newRow("stopwatch start") << Op::CronoStart << false;
        QTest::newRow("statement end") << Op::SqlEnd << false;
        QTest::newRow("denied") << Op::Denied << false;
    }

    void companyHeaderOncePerTraceLine() {
        QFETCH(Op, between);
        QFETCH(bool, writtenAgain);
        openAllOn();
        // The statement start lets the "statement end" row close something; mid(1) skips its
        // "SELECT 1" line.
        TraceSQLStart(QStringLiteral("SELECT 1"));
        TraceCompanyHeader(QStringLiteral("SC Alfa SRL"), QStringLiteral("2026"));
        QCOMPARE(m_log->Lines().mid(1),
                 (QStringList{QStringLiteral("Firma: SC Alfa SRL, 2026"), bar(44)}));
        run(between);
        m_log->Clear();
        TraceCompanyHeader(QStringLiteral("SC Alfa SRL"), QStringLiteral("2026"));
        // Trace lines, statements, steps and message copies clear the mark so the header is
        // written again. Stopwatch starts, statement ends and denials leave it set.
        QCOMPARE(m_log->Lines().size(), writtenAgain ? 2 : 0);
    }

    void companyHeaderWithoutCompany() {
        openAllOn();
        // With an empty company name a fixed placeholder is written and the year is not used.
        TraceCompanyHeader(QString(), QStringLiteral("ignored"));
        QCOMPARE(m_log->Lines(),
                 (QStringList{QStringLiteral("Firma: (aplicatia de administrare)"), bar(44)}));
    }

    // A message copy: carriage-return pairs become one line break, every line break CR LF; the
    // title and the text each only when not empty.
    void message_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("afterTime");

        QTest::newRow("title and text") << QStringLiteral("Eroare") << QStringLiteral("Mesaj")
                                        << QStringList{"Eroare", "Mesaj"};
        // Carriage returns are counted in pairs. One CR or a pair becomes one CR LF. Three are a
        // pair plus one, giving two breaks, and four are two pairs, also two breaks. A lone LF is
        // left untouched.
        QTest::newRow("one CR") << QString() << QStringLiteral("a\rb")
                                << QStringList{QStringLiteral("a\r\nb")};
        QTest::newRow("CR pair") << QString() << QStringLiteral("a\r\rb")
                                 << QStringList{QStringLiteral("a\r\nb")};
        QTest::newRow("three CRs")
            << QString() << QStringLiteral("a\r\r\rb") << QStringList{QStringLiteral("a\r\n\r\nb")};
        QTest::newRow("four CRs") << QString() << QStringLiteral("a\r\r\r\rb")
                                  << QStringList{QStringLiteral("a\r\n\r\nb")};
        QTest::newRow("CR at both ends")
            << QString() << QStringLiteral("\ra\r") << QStringList{QStringLiteral("\r\na\r\n")};
        QTest::newRow("line feed kept")
            << QString() << QStringLiteral("a\nb") << QStringList{QStringLiteral("a\nb")};
        QTest::newRow("title only") << QStringLiteral("Info") << QString() << QStringList{"Info"};
    }

    void message() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, afterTime);
        openAllOn();
        TraceMessage(title, text);
        // Every message copy starts with a 23-wide bar and the clock as dd.MM.yyyy hh:mm:ss,
        // followed by the non-empty title and text lines.
        const QStringList expected =
            QStringList{bar(23), QStringLiteral("13.12.2026 10:11:12")} + afterTime;
        QCOMPARE(m_log->Lines(), expected);
    }

    void messageWithoutTimestamp() {
        // With TraceNoTimestamp set, both the bar and the time line are left out, not just the
        // time.
        TraceNoTimestamp = true;
        openAllOn();
        TraceMessage(QStringLiteral("Eroare"), QStringLiteral("Mesaj"));
        QCOMPARE(m_log->Lines(), (QStringList{QStringLiteral("Eroare"), QStringLiteral("Mesaj")}));
    }

    void messageBeep_data() {
        QTest::addColumn<bool>("beepBox");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // A beep sounds only when the Beep box is checked and the message has something to write.
        // An empty title and text give no beep and no lines.
        QTest::newRow("Beep checked") << true << QStringLiteral("T") << QStringLiteral("x") << 1;
        QTest::newRow("Beep checked, title only") << true << QStringLiteral("T") << QString() << 1;
        QTest::newRow("Beep unchecked") << false << QStringLiteral("T") << QStringLiteral("x") << 0;
        QTest::newRow("empty message") << true << QString() << QString() << 0;
    }

    void messageBeep() {
        QFETCH(bool, beepBox);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        int sounded = 0;
        m_log->Beep = beepBox;
        m_log->SoundBeep = [&sounded] { ++sounded; };
        openAllOn();
        TraceMessage(title, text);
        QCOMPARE(sounded, beeps);
        if (title.isEmpty() && text.isEmpty())
            QVERIFY(m_log->Lines().isEmpty());
    }

    void beepWithoutHookIsHarmless() {
        m_log->Beep = true;
        openAllOn();
        // Beep is checked but SoundBeep was never set; the copy is still written in full, four
        // lines.
        TraceMessage(QStringLiteral("T"), QStringLiteral("x"));
        QCOMPARE(m_log->Lines().size(), 4);
    }

    void durations_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        // Below an hour the form is mm:ss:zzz. From an hour on, an unpadded hours field is put in
        // front and does not wrap at a day: 90061001 ms is 25 h 1 min 1 s 1 ms. A negative
        // duration reads as zero.
        QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:000");
        QTest::newRow("milliseconds") << qint64(7) << QStringLiteral("00:00:007");
        QTest::newRow("seconds") << qint64(59999) << QStringLiteral("00:59:999");
        QTest::newRow("minutes") << qint64(61001) << QStringLiteral("01:01:001");
        QTest::newRow("just under an hour") << qint64(3599999) << QStringLiteral("59:59:999");
        QTest::newRow("an hour") << qint64(3600000) << QStringLiteral("1:00:00:000");
        QTest::newRow("a day and more") << qint64(90061001) << QStringLiteral("25:01:01:001");
        QTest::newRow("clock set back") << qint64(-5) << QStringLiteral("00:00:000");
    }

    void durations() {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(TraceDuration(milliseconds), text);
    }

    void stripMarkers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");
        // Traced cases: "%", "&" and "~" are removed, but a lone or trailing "%" stays. "$"
        // followed by 1 to 5 removes both, while "$0" and "$6" stay. "@" takes up to two digits
        // ("@123" gives "3"). "^" followed by digits is removed, e.g. "^05 lei" gives " lei".
        // "$%1" gives "$1" because the "$" is not followed by a digit.
        const QList<std::pair<const char*, const char*>> cases = {
            {"", ""},       {"a", "a"},       {"%", "%"},          {"abc%", "abc%"},
            {"%%", "%"},    {"%%%", "%"},     {"a%b", "ab"},       {"&Salveaza", "Salveaza"},
            {"~x", "x"},    {"a%&~b", "ab"},  {"$1Rosu", "Rosu"},  {"$5x", "x"},
            {"$0x", "$0x"}, {"$6x", "$6x"},   {"$1", ""},          {"x$", "x$"},
            {"x$1", "x"},   {"$1$2ab", "ab"}, {"$%1", "$1"},       {"@1a", "a"},
            {"@12a", "a"},  {"@123", "3"},    {"^05 lei", " lei"}, {"^9", ""},
            {"x^12", "x"},  {"x@1", "x"},     {"x@", "x@"},        {"@a", "@a"},
            {"@1@2", ""},   {"^", "^"},
        };
        for (const auto& [text, stripped] : cases)
            QTest::addRow("\"%s\"", text) << QString::fromUtf8(text) << QString::fromUtf8(stripped);
        // Letters outside Latin-1 pass through unchanged while "%" and "$3" are removed.
        QTest::newRow("letters beyond Latin-1")
            << QStringLiteral("ăș%ț$3î") << QStringLiteral("ășțî");
    }

    void stripMarkers() {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        // The const overload returns a stripped copy; the non-const call changes `text` in place,
        // and both must agree.
        QCOMPARE(StripMarkers(static_cast<const QString&>(text)), stripped);
        StripMarkers(text);
        QCOMPARE(text, stripped);
    }

    // A log deleted while it is the trace window's closes the window: tracing afterwards writes
    // nowhere instead of into freed memory.
    void deletedLogClosesTheWindow() {
        openAllOn();
        // Deleting a log that is not the trace window's leaves the window on m_log.
        auto* other = new TKeldTraceLog;
        delete other;
        QCOMPARE(OpenTraceWindow(), m_log);

        // Deleting the open log clears TraceWindow and TraceWindowOpen. The trace calls that
        // follow must then write nowhere. m_log is set to null so cleanup's delete is a no-op.
        delete m_log;
        m_log = nullptr;
        QCOMPARE(TraceWindow, nullptr);
        QVERIFY(!TraceWindowOpen);
        TraceLine(QStringLiteral("after"));
        TraceMessage(QStringLiteral("T"), QStringLiteral("x"));
    }

    void recorderSkipsTraceLines_data() {
        QTest::addColumn<bool>("recorder");
        QTest::newRow("recorder on") << true;
        QTest::newRow("recorder off") << false;
    }

    void recorderSkipsTraceLines() {
        QFETCH(bool, recorder);
        // With the recorder on, opening the log checks Skip and the trace line is not written. The
        // switch is reset afterwards because it is global.
        RecorderOn = recorder;
        openAllOn();
        QCOMPARE(m_log->Skip, recorder);
        TraceLine(QStringLiteral("line"));
        QCOMPARE(m_log->Lines().size(), recorder ? 0 : 1);
        RecorderOn = false;
    }
};

QTEST_GUILESS_MAIN(TestKeldTrace)
#include "tst_keldtrace.moc"
