/*
 * Runs TParserAgentClient::Parse against two local socket services and checks the answer lines,
 * the failure texts and that every request leaves its exchange folder empty. One is the test
 * service started once for the run; the other is a misbehaving one in this process. initTestCase
 * starts both under a socket name that carries this process's id. init then gives each test
 * function, and each data row, a fresh exchange folder name and points KEP_ORATOPG_DIR at it, and
 * cleanup puts the variable back. misbehavingClient must be called before Parse, because it sets
 * what the shared misbehaving service does with the next requests. The cases that hand files to
 * another user skip unless run as root.
 */
#include "MisbehavingParsingService.h"
#include "ParserAgentClient.h"
#include "TestParsingService.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The exchange is run for real against kep_test_parser_agent, started in a process of its own
// on a socket name private to this run. Its marker lines ("-- answer: <file>", "-- error", ...)
// are described in ParserAgentTestService.cpp. What a service the client cannot trust may do, the
// service of this system never does; MisbehavingParsingService does it, in this process.
namespace {

// Lists hidden and system entries too, so a leftover FIFO, socket or dotfile still counts. A
// folder that was never created gives an empty list, just like an emptied one.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// True only when the file opened and every byte went out; WriteOnly truncates a file that is
// already there.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Each `_data` slot supplies the rows for the slot of the same name without the suffix; init and
// cleanup run around every row.
class TestParserAgentClient : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exchangeFolderLocation_data();
    void exchangeFolderLocation();
    void noServiceWritesNothing();
    void echoesRequest_data();
    void echoesRequest();
    void answerLines_data();
    void answerLines();
    void failsWithoutAnswer_data();
    void failsWithoutAnswer();
    void reportsParseFailure();
    void waitsForLateAnswerWhileEventsRun();
    void createsExchangeFolderForUserOnly_data();
    void createsExchangeFolderForUserOnly();
    void refusesUnsoundExchangeFolder_data();
    void refusesUnsoundExchangeFolder();
    void refusesUnsoundAnswer_data();
    void refusesUnsoundAnswer();
    void refusesPlantedAnswer_data();
    void refusesPlantedAnswer();
    void refusesServiceOfAnotherUser();
    void removesAnswerWrittenAfterGivingUp();

private:
    // A client of the test service with waits short enough for failing cases.
    TParserAgentClient client(int appearMs = 5000) const {
        // A fresh client per call, so no state carries over from one Parse to the next.
        TParserAgentClient result(m_serverName);
        // Only the first wait is shortened, to 300 or 500 ms, by the rows that expect the service
        // to fail; the second stays at 5000 ms.
        result.SetTimeouts(appearMs, 5000);
        return result;
    }
    // A client of the misbehaving service, which does `misdeed` with its requests.
    TParserAgentClient misbehavingClient(MisbehavingParsingService::Misdeed misdeed,
                                         int appearMs = 5000, const QString& linkTarget = {}) {
        // The misdeed is set on the one shared service before the client exists, so each call
        // replaces what the previous one set; linkTarget matters only to LinkAnswer.
        m_misbehaving.setMisdeed(misdeed, linkTarget);
        // The same suffixed name that initTestCase gave to listen.
        TParserAgentClient result(m_serverName + u"-misbehaving"_s);
        result.SetTimeouts(appearMs, 5000);
        return result;
    }

    // The exchange folder of the current test, in $KEP_ORATOPG_DIR while it runs.
    void useExchange(const QString& folder) {
        // Only the name is recorded here; the folder itself is left for the client to create,
        // which several tests check.
        m_exchange = folder;
        // The old ScopedEnv must put the variable back before the new one reads it. If the new one
        // were built first, it would save the previous folder as its value to restore, and the old
        // one's destructor would then overwrite the new setting.
        m_exchangeEnv.reset();
        m_exchangeEnv =
            std::make_unique<testfiles::ScopedEnv>("KEP_ORATOPG_DIR", QFile::encodeName(folder));
    }

    // Holds every exchange folder and answer file of the run, and is removed when the test object
    // is destroyed.
    QTemporaryDir m_root;
    QString m_serverName;
    TTestParsingService m_service;
    MisbehavingParsingService m_misbehaving;
    QString m_exchange;
    std::unique_ptr<testfiles::ScopedEnv> m_exchangeEnv;
    // Incremented in init, so that rows of one function also get distinct names, for example
    // exchange-1, exchange-2.
    int m_case = 0;
};

void TestParserAgentClient::initTestCase() {
    QVERIFY(m_root.isValid());
    // The process id keeps parallel runs on one machine off each other's sockets, for example
    // kep-test-parser-agent-4242.
    m_serverName = u"kep-test-parser-agent-%1"_s.arg(QCoreApplication::applicationPid());
    QVERIFY(m_service.start(m_serverName));
    QVERIFY(m_misbehaving.listen(m_serverName + u"-misbehaving"_s));
}

void TestParserAgentClient::init() {
    // The third test or row run gets <root>/exchange-3.
    useExchange(m_root.filePath(u"exchange-%1"_s.arg(++m_case)));
}

void TestParserAgentClient::cleanup() {
    // Restores KEP_ORATOPG_DIR even when the test failed part way.
    m_exchangeEnv.reset();
}

void TestParserAgentClient::exchangeFolderLocation_data() {
    QTest::addColumn<QByteArray>("configured");
    QTest::addColumn<QByteArray>("runtime");
    QTest::addColumn<QString>("expected");

    // A configured folder wins over the runtime folder, and its trailing slash is dropped.
    QTest::newRow("configured") << QByteArray("/srv/exchange/") << QByteArray("/run/user/7")
                                << u"/srv/exchange"_s;
    // Without a configured folder, OraToPGServer is appended to XDG_RUNTIME_DIR.
    QTest::newRow("runtime folder")
        << QByteArray() << QByteArray("/run/user/7") << u"/run/user/7/OraToPGServer"_s;
    // With neither variable set, the folder falls back to /tmp, suffixed with $USER, which the
    // test sets to kep-tester.
    QTest::newRow("neither") << QByteArray() << QByteArray() << u"/tmp/OraToPGServer-kep-tester"_s;
}

void TestParserAgentClient::exchangeFolderLocation() {
    QFETCH(QByteArray, configured);
    QFETCH(QByteArray, runtime);

    // The variables are put back as they were when the row ends, however it ends.
    const testfiles::ScopedEnv user("USER", "kep-tester");
    const testfiles::ScopedEnv exchange("KEP_ORATOPG_DIR", configured);
    const testfiles::ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime);
    // QTEST compares the result with the row's "expected" column.
    QTEST(TParserAgentClient::ExchangeFolder(), "expected");
}

void TestParserAgentClient::noServiceWritesNothing() {
    // Nothing listens on this name, so the connection itself fails.
    TParserAgentClient absent(m_serverName + u"-absent"_s);
    // Pre-filled, to show that a failed Parse empties the answer rather than leaving old lines in
    // it.
    QStringList answer{u"stale"_s};
    QString failure;

    QVERIFY(!absent.Parse({u"select 1 from dual"_s}, false, answer, failure));

    QCOMPARE(failure,
             u"Server TO_XML inactiv: nothing listens on the local socket "
             "\"kep-test-parser-agent-%1-absent\""_s.arg(QCoreApplication::applicationPid()));
    QVERIFY(answer.isEmpty());
    // The exchange folder is not even created when no service is there to answer.
    QVERIFY(!QFileInfo::exists(m_exchange));
}

void TestParserAgentClient::echoesRequest_data() {
    QTest::addColumn<bool>("pgSyntax");
    QTest::addColumn<QString>("syntax");

    QTest::newRow("oracle") << false << u"oracle"_s;
    QTest::newRow("postgresql") << true << u"postgresql"_s;
}

void TestParserAgentClient::echoesRequest() {
    QFETCH(bool, pgSyntax);
    QFETCH(QString, syntax);

    // A non-ASCII line, an empty line and a line with '<' check the encoding, empty lines and XML
    // escaping in the echo.
    const QStringList sql{u"select 'ţară şi ÎNCĂ' from dual"_s, QString(), u"  where a < b"_s};
    QStringList answer;
    QString failure;
    QVERIFY2(client().Parse(sql, pgSyntax, answer, failure), qPrintable(failure));

    // One line before the <request> line, the <request> line itself, one <line> per SQL line and
    // the closing tag: 2 + 3 + 1 = 6.
    QCOMPARE(answer.size(), 2 + sql.size() + 1);
    QCOMPARE(answer.at(1), u"<request syntax=\"%1\">"_s.arg(syntax));
    QCOMPARE(answer.at(2), u"<line>select 'ţară şi ÎNCĂ' from dual</line>"_s);
    QCOMPARE(answer.at(3), u"<line></line>"_s);
    QCOMPARE(answer.at(4), u"<line>  where a &lt; b</line>"_s);
    QCOMPARE(answer.last(), u"</request>"_s);
    // Both the request and the answer file are gone once Parse returns.
    QCOMPARE(filesIn(m_exchange), QStringList());
}

void TestParserAgentClient::answerLines_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("lines"); // the answer, or the failure's text

    const QStringList tree{u"<root>"_s, u"<statement type=\"sstselect\"/>"_s, u"</root>"_s};
    // Each row's file is passed to the test service through the "-- answer:" marker, and the
    // client reads it as the answer.
    QTest::newRow("LF") << QByteArray("<root>\n<statement type=\"sstselect\"/>\n</root>\n") << true
                        << tree;
    // A CR before each LF is stripped, and a last line without a line end is still kept.
    QTest::newRow("CR LF, no final line end")
        << QByteArray("<root>\r\n<statement type=\"sstselect\"/>\r\n</root>") << true << tree;
    // The UTF-8 byte-order mark is removed from the first line.
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF<root>\n<statement type=\"sstselect\"/>\n</root>\n") << true
        << tree;
    // Two-byte UTF-8 sequences decode to the two characters of the expected line.
    QTest::newRow("non-ASCII") << QByteArray("<n>\xC8\x9B\xC4\x83</n>\n") << true
                               << QStringList{u"<n>\u021B\u0103</n>"_s};
    // Only the first line is looked at for an error, so ERROR further down is ordinary text.
    QTest::newRow("ERROR on the second line")
        << QByteArray("<root>\nERROR is a name here\n</root>\n") << true
        << QStringList{u"<root>"_s, u"ERROR is a name here"_s, u"</root>"_s};
    // An empty file is accepted as an answer with no lines.
    QTest::newRow("empty answer") << QByteArray() << true << QStringList();

    // The first line becomes the failure text, and the lines after it are dropped.
    QTest::newRow("ERROR") << QByteArray("ERROR: unexpected token\n<root/>\n") << false
                           << QStringList{u"ERROR: unexpected token"_s};
    // The match ignores case, and the CR LF is trimmed from the reported line.
    QTest::newRow("lower case") << QByteArray("parse error at line 3\r\n") << false
                                << QStringList{u"parse error at line 3"_s};
    // "error" is found inside a word, whatever its case.
    QTest::newRow("mixed case inside a word")
        << QByteArray("SyntaxErRor\n") << false << QStringList{u"SyntaxErRor"_s};
    // Bytes that are not valid UTF-8 fail the whole answer.
    QTest::newRow("not UTF-8") << QByteArray("<n>\xFE\xFF</n>\n") << false
                               << QStringList{u"The parsing service's answer is not UTF-8 text"_s};
}

void TestParserAgentClient::answerLines() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, accepted);
    QFETCH(QStringList, lines);

    // Kept outside the exchange folder, so that the final empty-folder check covers only the
    // client's own files.
    const QString source = m_root.filePath(u"answer-%1.xml"_s.arg(m_case));
    QVERIFY(writeBytes(source, contents));
    QStringList answer;
    QString failure;

    const bool parsed = client().Parse({u"select 1 from dual"_s, u"-- answer: "_s + source}, false,
                                       answer, failure);

    QCOMPARE(parsed, accepted);
    if (accepted) {
        QCOMPARE(answer, lines);
        QVERIFY(failure.isEmpty());
    } else {
        // On refusal the expected column holds a single line, the failure text.
        QCOMPARE(failure, lines.first());
        QVERIFY(answer.isEmpty());
    }
    QCOMPARE(filesIn(m_exchange), QStringList());
}

void TestParserAgentClient::failsWithoutAnswer_data() {
    using Misdeed = MisbehavingParsingService::Misdeed;
    QTest::addColumn<Misdeed>("misdeed");
    QTest::addColumn<QString>("failure");

    // The service reads the request but never answers.
    QTest::newRow("taken, never answered")
        << Misdeed::NeverAnswer << u"The parsing service gave no answer in time"_s;
    // The service never reads the request.
    QTest::newRow("never taken") << Misdeed::NeverReply
                                 << u"The parsing service did not take the request in time"_s;
    // The service's own refusal text is appended after the colon.
    QTest::newRow("refused") << Misdeed::Refuse
                             << u"The parsing service refused the request: refused by the test "
                                "service"_s;
}

void TestParserAgentClient::failsWithoutAnswer() {
    QFETCH(MisbehavingParsingService::Misdeed, misdeed);
    QFETCH(QString, failure);

    QStringList answer;
    QString reason;
    // The first wait is cut to 300 ms so the rows that wait for nothing end quickly.
    QVERIFY(
        !misbehavingClient(misdeed, 300).Parse({u"select 1 from dual"_s}, false, answer, reason));

    QCOMPARE(reason, failure);
    QVERIFY(answer.isEmpty());
    QCOMPARE(filesIn(m_exchange), QStringList());
}

// A parse that fails reaches the client as the answer's first line, the service's reason in it.
void TestParserAgentClient::reportsParseFailure() {
    QStringList answer;
    QString reason;
    // The marker makes the test service fail the parse.
    QVERIFY(!client().Parse({u"select 1 from dual"_s, u"-- error"_s}, false, answer, reason));

    QCOMPARE(reason, u"ERROR test service: the text does not parse"_s);
    QVERIFY(answer.isEmpty());
    QCOMPARE(filesIn(m_exchange), QStringList());
}

void TestParserAgentClient::waitsForLateAnswerWhileEventsRun() {
    bool timerFired = false;
    // A zero-delay timer fires only when the event loop runs, so timerFired is true only if Parse
    // processed events while it waited.
    QTimer::singleShot(0, this, [&timerFired] { timerFired = true; });
    QStringList answer;
    QString failure;

    // The marker makes the test service answer late.
    QVERIFY2(client().Parse({u"select 1 from dual"_s, u"-- slow 300"_s}, false, answer, failure),
             qPrintable(failure));

    QVERIFY(timerFired);
    // value() yields an empty string instead of asserting when the answer is too short.
    QCOMPARE(answer.value(2), u"<line>select 1 from dual</line>"_s);
    QCOMPARE(filesIn(m_exchange), QStringList());
}

void TestParserAgentClient::createsExchangeFolderForUserOnly_data() {
    QTest::addColumn<QString>("relative");

    QTest::newRow("folder") << u"exchange"_s;
    QTest::newRow("with missing parents") << u"a/b/exchange"_s;
}

void TestParserAgentClient::createsExchangeFolderForUserOnly() {
    QFETCH(QString, relative);

    // The "a/b/exchange" row makes the client create two missing parents first.
    useExchange(m_root.filePath(u"created-%1/"_s.arg(m_case) + relative));
    // With a zero umask the mode seen is exactly the one the client asked for. The umask is
    // restored before any QVERIFY can return early.
    const mode_t oldMask = ::umask(0);
    QStringList answer;
    QString failure;
    const bool parsed = client().Parse({u"select 1 from dual"_s}, false, answer, failure);
    ::umask(oldMask);

    QVERIFY2(parsed, qPrintable(failure));
    // Only the owner may read, write or enter the folder.
    QCOMPARE(testfiles::modeOf(m_exchange), 0700);
    QCOMPARE(filesIn(m_exchange), QStringList());
}

void TestParserAgentClient::refusesUnsoundExchangeFolder_data() {
    QTest::addColumn<QString>("setup"); // "file", "folder", "other user", "link", "planted link"
    QTest::addColumn<int>("mode");      // of the folder, or of the folder the link points at
    QTest::addColumn<QString>("failure");

    // The exchange path is a regular file.
    QTest::newRow("a file") << u"file"_s << 0600 << u"is not a folder"_s;
    QTest::newRow("another user's folder")
        << u"other user"_s << 0700 << u"belongs to another user"_s;
    QTest::newRow("writable by all")
        << u"folder"_s << 0777 << u"may be written by others than its user (mode 0777)"_s;
    // The sticky bit does not make a world-writable folder acceptable, and it shows in the
    // reported mode.
    QTest::newRow("writable by all, sticky")
        << u"folder"_s << 01777 << u"may be written by others than its user (mode 01777)"_s;
    QTest::newRow("writable by its group")
        << u"folder"_s << 0770 << u"may be written by others than its user (mode 0770)"_s;
    // The write bit for others alone, 0003 of 0703, is enough to refuse.
    QTest::newRow("writable by others")
        << u"folder"_s << 0703 << u"may be written by others than its user (mode 0703)"_s;
    QTest::newRow("a link to a folder of this user")
        << u"link"_s << 0700 << u"is a symbolic link"_s;
    QTest::newRow("a link another user planted")
        << u"planted link"_s << 0700 << u"is a symbolic link"_s;
}

void TestParserAgentClient::refusesUnsoundExchangeFolder() {
    QFETCH(QString, setup);
    QFETCH(int, mode);
    QFETCH(QString, failure);

    // Handing a folder or link to another user needs root, so these rows skip otherwise.
    if ((setup == u"other user" || setup == u"planted link") && ::getuid() != 0)
        QSKIP("Giving a file to another user needs root");
    const QByteArray exchange = QFile::encodeName(m_exchange);
    // Where the request would go: the folder itself, or the one the link points at.
    QString written = m_exchange;
    if (setup == u"file") {
        QVERIFY(writeBytes(m_exchange, "not a folder"));
    } else if (setup.endsWith(u"link")) {
        // A sibling folder, which the final check lists to show nothing was written through the
        // link.
        written = m_exchange + u"-target"_s;
        QVERIFY(QDir().mkdir(written));
        QCOMPARE(::chmod(QFile::encodeName(written).constData(), mode_t(mode)), 0);
        QCOMPARE(::symlink(QFile::encodeName(written).constData(), exchange.constData()), 0);
        // lchown changes the owner of the link itself, not of its target.
        if (setup == u"planted link")
            QCOMPARE(::lchown(exchange.constData(), 65534, 65534), 0);
    } else {
        QVERIFY(QDir().mkdir(m_exchange));
        QCOMPARE(::chmod(exchange.constData(), mode_t(mode)), 0);
        if (setup == u"other user")
            QCOMPARE(::chown(exchange.constData(), 65534, 65534), 0);
    }
    QStringList answer;
    QString reason;

    // Parse refuses before sending anything.
    QVERIFY(!client().Parse({u"select 1 from dual"_s}, false, answer, reason));

    QVERIFY2(reason.contains(failure), qPrintable(reason));
    // For the "file" row there is no folder to list.
    if (setup != u"file")
        QCOMPARE(filesIn(written), QStringList());
}

// Whatever the service leaves in place of an answer is read only when it is a regular file of
// at most $KEP_ORATOPG_MAX_ANSWER bytes; nothing else is followed, waited on or read without end.
void TestParserAgentClient::refusesUnsoundAnswer_data() {
    QTest::addColumn<QString>("marker"); // "%1" stands for a file holding `contents`
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArray>("limit"); // $KEP_ORATOPG_MAX_ANSWER; unset when empty
    QTest::addColumn<QString>("failure");  // empty when the answer is taken

    // "<a>012345678</a>" is 16 bytes, exactly the limit, and is accepted.
    QTest::newRow("as large as the limit")
        << u"-- answer: %1"_s << QByteArray("<a>012345678</a>") << QByteArray("16") << QString();
    // One digit more, 17 bytes, is refused.
    QTest::newRow("larger than the limit")
        << u"-- answer: %1"_s << QByteArray("<a>0123456789</a>") << QByteArray("16")
        << u"The parsing service's answer is larger than 16 bytes"_s;
    // The limit is checked as a number before any answer is read.
    QTest::newRow("a limit that is no number")
        << u"-- answer: %1"_s << QByteArray("<a/>") << QByteArray("lots")
        << u"KEP_ORATOPG_MAX_ANSWER must be a positive number of bytes, not \"lots\""_s;
    // Zero is refused, as the limit must be positive.
    QTest::newRow("a limit of nothing")
        << u"-- answer: %1"_s << QByteArray("<a/>") << QByteArray("0")
        << u"KEP_ORATOPG_MAX_ANSWER must be a positive number of bytes, not \"0\""_s;
}

void TestParserAgentClient::refusesUnsoundAnswer() {
    QFETCH(QString, marker);
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, limit);
    QFETCH(QString, failure);

    const QString source = m_root.filePath(u"answer-%1.xml"_s.arg(m_case));
    QVERIFY(writeBytes(source, contents));
    // 0600, so that the file's mode is never the reason for a refusal.
    QCOMPARE(::chmod(QFile::encodeName(source).constData(), 0600), 0);
    // Left empty for rows without a limit, so the variable stays unset; when set, it is restored
    // as the test ends.
    std::optional<testfiles::ScopedEnv> maxAnswer;
    if (!limit.isEmpty())
        maxAnswer.emplace("KEP_ORATOPG_MAX_ANSWER", limit);
    QStringList answer;
    QString reason;

    const bool parsed = client().Parse({u"select 1 from dual"_s, marker.replace(u"%1"_s, source)},
                                       false, answer, reason);

    // A row with an empty failure column must parse, and any other row must fail.
    QVERIFY2(parsed == failure.isEmpty(), qPrintable(reason));
    if (parsed) {
        // The contents have no line end, so they come back as a single line.
        QCOMPARE(answer, QStringList{QString::fromUtf8(contents)});
    } else {
        QVERIFY2(reason.contains(failure), qPrintable(reason));
        QCOMPARE(answer, QStringList());
    }
    QCOMPARE(filesIn(m_exchange), QStringList());
}

// What a service puts in place of an answer is not followed, nor waited on.
void TestParserAgentClient::refusesPlantedAnswer_data() {
    using Misdeed = MisbehavingParsingService::Misdeed;
    QTest::addColumn<Misdeed>("misdeed");
    QTest::addColumn<QString>("linkTarget"); // "%1" stands for a file of this user
    QTest::addColumn<QString>("failure");

    // Opening a FIFO for reading could block, so it is refused as not being a regular file.
    QTest::newRow("a FIFO") << Misdeed::FifoAnswer << QString() << u"is not a regular file"_s;
    // Reading through the link would never reach an end of file.
    QTest::newRow("a link to a device")
        << Misdeed::LinkAnswer << u"/dev/zero"_s << u"is a symbolic link"_s;
    // A link to a file only this user may read; following it would pass the file's contents off as
    // the answer.
    QTest::newRow("a link to a file of this user")
        << Misdeed::LinkAnswer << u"%1"_s << u"is a symbolic link"_s;
}

void TestParserAgentClient::refusesPlantedAnswer() {
    QFETCH(MisbehavingParsingService::Misdeed, misdeed);
    QFETCH(QString, linkTarget);
    QFETCH(QString, failure);

    // The file the LinkAnswer row points at; its contents are checked afterwards to show it was
    // left untouched.
    const QString secret = m_root.filePath(u"secret-%1.xml"_s.arg(m_case));
    QVERIFY(writeBytes(secret, "<secret>only mine</secret>\n"));
    QCOMPARE(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    QStringList answer;
    QString reason;

    // "%1" becomes the secret file's path; the other rows keep /dev/zero or no target.
    QVERIFY(!misbehavingClient(misdeed, 5000, linkTarget.replace(u"%1"_s, secret))
                 .Parse({u"select 1 from dual"_s}, false, answer, reason));

    QVERIFY2(reason.contains(failure), qPrintable(reason));
    QCOMPARE(answer, QStringList());
    QCOMPARE(filesIn(m_exchange), QStringList());
    // Not read into the answer and not changed.
    QCOMPARE(testfiles::readBytes(secret), QByteArray("<secret>only mine</secret>\n"));
}

// The service's user is read from the socket itself, so a service started under the same socket
// name by somebody else is not sent the name of a file only this user may read.
void TestParserAgentClient::refusesServiceOfAnotherUser() {
    if (::getuid() != 0)
        QSKIP("Starting the service as another user needs root");
    // Given to the other user id, so that a service running as that user can create its socket
    // inside.
    QTemporaryDir socketFolder;
    QVERIFY(socketFolder.isValid());
    QCOMPARE(::chown(QFile::encodeName(socketFolder.path()).constData(), 65534, 65534), 0);
    // A full path as the server name places the socket in that folder.
    const QString serverName = socketFolder.filePath(u"ParserAgent"_s);
    TTestParsingService service;
    // The service runs as user id 65534 while the client runs as root.
    service.runAs(65534);
    QVERIFY(service.start(serverName));

    TParserAgentClient foreign(serverName);
    foreign.SetTimeouts(5000, 5000);
    QStringList answer;
    QString reason;
    QVERIFY(!foreign.Parse({u"select 1 from dual"_s}, false, answer, reason));

    // The message names the socket and the user id read from it.
    QCOMPARE(reason, u"The parsing service on the local socket \"%1\" runs as another user (user "
                     "id 65534); the request is not sent to it"_s.arg(serverName));
    // The refusal comes before the exchange folder is made.
    QVERIFY(!QFileInfo::exists(m_exchange));
}

// A service that answers after the client stopped waiting leaves the answer behind; the next
// request of this process removes it.
void TestParserAgentClient::removesAnswerWrittenAfterGivingUp() {
    QStringList answer;
    QString reason;
    // The client gives up after 500 ms; the service writes its answer later.
    QVERIFY(!misbehavingClient(MisbehavingParsingService::Misdeed::LateAnswer, 500)
                 .Parse({u"select 1 from dual"_s}, false, answer, reason));
    // Polls for up to 10 s until the late answer appears as the only file.
    QTRY_COMPARE_WITH_TIMEOUT(filesIn(m_exchange).size(), 1, 10000);
    // Answers end in .XML.
    QVERIFY(filesIn(m_exchange).constFirst().endsWith(u".XML"_s));

    // Another request from this process, sent to the well-behaved service.
    QVERIFY2(client().Parse({u"select 2 from dual"_s}, false, answer, reason), qPrintable(reason));

    // The late answer was removed along with this request's own files.
    QCOMPARE(filesIn(m_exchange), QStringList());
}

// Runs the slots with a QCoreApplication and no GUI, as QtTest's GUI-less main does.
QTEST_GUILESS_MAIN(TestParserAgentClient)
#include "tst_parseragentclient.moc"
