#include "OraToPostGre.h"
#include "testfiles.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <thread>

namespace {

// A function whose conversion names it, so that each answer can be told apart.
QStringList functionSource(const QString& name) {
    return {"CREATE OR REPLACE FUNCTION " + name + " RETURN NUMBER IS", "BEGIN", "  RETURN 1;",
            "END;", "/"};
}

// The text the converter makes of the tree of `source`, or the reason it made none.
QString convert(const QStringList& source) {
    TOracleToPostGre converter;
    QString shown;
    converter.ShowMessage = [&shown](const QString& message) { shown += message; };
    if (!converter.OracleToXmlByClipBoard(source, false))
        return "not parsed: " + shown;
    converter.XmlToPostgres();
    return converter.FPGOutput.join('\n');
}

} // namespace

// The ParserAgent program: started in a temporary folder of its own (its socket there through
// TMPDIR, its exchange folder through KEP_ORATOPG_DIR), asked by the converter's real client.
class TestParserAgentProgram : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersTheConverter();
    void answersSyntaxErrorsWithTheirPlace();
    void answersTwoClientsAtOnce();
    void refusesToStart_data();
    void refusesToStart();
    void stopsOnSignal_data();
    void stopsOnSignal();

private:
    // Starts ParserAgent and waits for it to say it listens.
    bool start(QProcess& process, const QStringList& arguments = {});
    QProcessEnvironment environment() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<testfiles::ScopedEnv> m_tmp;
    std::unique_ptr<testfiles::ScopedEnv> m_exchange;
    QProcess m_service;
};

void TestParserAgentProgram::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The client in this process looks for the socket and the folder where the service is.
    m_tmp = std::make_unique<testfiles::ScopedEnv>("TMPDIR", QFile::encodeName(m_folder->path()));
    m_exchange = std::make_unique<testfiles::ScopedEnv>(
        "KEP_ORATOPG_DIR", QFile::encodeName(m_folder->filePath("exchange")));
}

void TestParserAgentProgram::cleanup() {
    if (m_service.state() != QProcess::NotRunning) {
        m_service.kill();
        m_service.waitForFinished();
    }
    m_exchange.reset();
    m_tmp.reset();
    m_folder.reset();
}

QProcessEnvironment TestParserAgentProgram::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", m_folder->path());
    environment.insert("KEP_ORATOPG_DIR", m_folder->filePath("exchange"));
    return environment;
}

bool TestParserAgentProgram::start(QProcess& process, const QStringList& arguments) {
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(KEP_PARSER_AGENT), arguments);
    if (!process.waitForStarted())
        return false;
    const QDeadlineTimer deadline(30000);
    while (!process.canReadLine() && !deadline.hasExpired() && process.state() == QProcess::Running)
        process.waitForReadyRead(100);
    const QByteArray line = process.readLine();
    if (!line.startsWith("ParserAgent: listening on " + QFile::encodeName(m_folder->path()))) {
        qWarning("ParserAgent did not start: \"%s\" %s", line.constData(),
                 process.readAllStandardError().constData());
        return false;
    }
    return true;
}

void TestParserAgentProgram::answersTheConverter() {
    QVERIFY(start(m_service));
    const QString converted = convert(functionSource("GET_ONE"));
    QVERIFY2(converted.contains("CREATE OR REPLACE FUNCTION GET_ONE", Qt::CaseInsensitive),
             qPrintable(converted));
    QVERIFY2(converted.contains("KEP_Result :=  1;"), qPrintable(converted));
    // Request and answer are gone once the request has ended.
    QCOMPARE(testfiles::entries(m_folder->filePath("exchange")), QStringList());
}

// Every error is named with its line and column, so that the user sees where the text is wrong.
void TestParserAgentProgram::answersSyntaxErrorsWithTheirPlace() {
    QVERIFY(start(m_service));
    const QString converted = convert(
        {"CREATE OR REPLACE FUNCTION F1 RETURN NUMBER IS", "BEGIN", "  RETURN 1 +;", "END;", "/",
         "CREATE OR REPLACE FUNCTION F2 RETURN NUMBER IS", "BEGIN", "  RETURN (2;", "END;", "/"});
    QVERIFY2(converted.startsWith("not parsed: ERROR "), qPrintable(converted));
    QVERIFY2(converted.contains("line 3, column 13") && converted.contains("line 8, column 12"),
             qPrintable(converted));
}

// Two converters asking at once each get the tree of their own text.
void TestParserAgentProgram::answersTwoClientsAtOnce() {
    QVERIFY(start(m_service));
    QString first;
    QString second;
    std::thread one([&first] { first = convert(functionSource("FIRST_ONE")); });
    std::thread two([&second] { second = convert(functionSource("SECOND_ONE")); });
    one.join();
    two.join();
    QVERIFY2(first.contains("FUNCTION FIRST_ONE", Qt::CaseInsensitive) &&
                 !first.contains("SECOND_ONE", Qt::CaseInsensitive),
             qPrintable(first));
    QVERIFY2(second.contains("FUNCTION SECOND_ONE", Qt::CaseInsensitive) &&
                 !second.contains("FIRST_ONE", Qt::CaseInsensitive),
             qPrintable(second));
}

void TestParserAgentProgram::refusesToStart_data() {
    QTest::addColumn<QString>("setup"); // "running", "folder is a file", or the argument
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("socket taken") << "running" << 1
                                  << "Another service listens on the local socket";
    QTest::newRow("exchange folder is a file")
        << "folder is a file" << 1 << "the exchange folder cannot be used";
    QTest::newRow("exchange folder open to others")
        << "folder open to others" << 1 << "the exchange folder cannot be used";
    QTest::newRow("unknown argument") << "--fast" << 2 << "unknown argument --fast";
}

void TestParserAgentProgram::refusesToStart() {
    QFETCH(QString, setup);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString exchange = m_folder->filePath("exchange");
    if (setup == u"running")
        QVERIFY(start(m_service));
    else if (setup == u"folder is a file")
        QVERIFY(testfiles::writeBytes(exchange, "not a folder\n"));
    else if (setup == u"folder open to others")
        QVERIFY(QDir().mkdir(exchange) &&
                QFile::setPermissions(exchange, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner |
                                                    QFileDevice::WriteOther));
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(KEP_PARSER_AGENT),
                  setup.startsWith(u"--") ? QStringList{setup} : QStringList{});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    // A service that did not start leaves the running one, and its socket, alone.
    if (setup == u"running")
        QVERIFY(convert(functionSource("STILL_SERVED")).contains("STILL_SERVED"));
    else
        QVERIFY(!QFileInfo::exists(m_folder->filePath("ParserAgent")));
}

void TestParserAgentProgram::stopsOnSignal_data() {
    QTest::addColumn<int>("signal");

    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// A stop signal ends the service cleanly: exit status 0, the socket removed.
void TestParserAgentProgram::stopsOnSignal() {
    QFETCH(int, signal);
    QVERIFY(start(m_service));
    QVERIFY(QFileInfo::exists(m_folder->filePath("ParserAgent")));
    QCOMPARE(::kill(pid_t(m_service.processId()), signal), 0);
    QVERIFY(m_service.waitForFinished(30000));
    QCOMPARE(m_service.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_service.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(m_folder->filePath("ParserAgent")));
}

QTEST_GUILESS_MAIN(TestParserAgentProgram)
#include "tst_parseragentprogram.moc"
