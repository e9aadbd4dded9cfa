#include "ParserAgentClient.h"
#include "ParserAgentServer.h"
#include "testfiles.h"

#include <QLocalSocket>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <grp.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The parsing service's server, on a thread of its own, against the real client over the real
// socket: the test's thread and threads it starts are the clients.
namespace {

using Ending = ParserAgentServer::Ending;

// An XML echo of a request: its syntax and its lines.
ParserAgentParseResult echoTree(const QString& text, bool isPGSyntax) {
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tree syntax=\"%1\">\n"_s.arg(
        isPGSyntax ? u"postgresql"_s : u"oracle"_s);
    for (const QString& line : text.split(u'\n'))
        xml += u"<line>"_s + line.toHtmlEscaped() + u"</line>\n"_s;
    return ParserAgentParseResult::tree((xml + u"</tree>\n"_s).toUtf8());
}

// Holds parses until it opens; it opens at the latest when the test ends.
class Gate {
public:
    void open() {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

// The server's settings for one test.
struct Settings {
    int maxParallel = 4;
    int timeLimitMs = 30000;
    qint64 maxRequestBytes = ParserAgentServer::DefaultMaxRequestBytes;
};

// A ParserAgentServer living on this thread, from its start until the object goes.
class ServerThread : public QThread {
public:
    using Setup = std::function<void(ParserAgentServer&)>;

    ServerThread(ParserAgentParseFunction parse, const Settings& settings, QString name,
                 Setup setup)
        : m_parse(std::move(parse))
        , m_settings(settings)
        , m_name(std::move(name))
        , m_setup(std::move(setup)) {}
    ~ServerThread() override {
        quit();
        wait();
    }

    // Starts the thread and waits until the server listens. False with the reason when it does not.
    bool startListening(QString& failure) {
        start();
        m_ready.acquire();
        failure = m_failure;
        return m_listening;
    }

protected:
    void run() override {
        ParserAgentServer server(m_parse);
        server.setMaxRequestBytes(m_settings.maxRequestBytes);
        server.parseQueue().setMaxParallel(m_settings.maxParallel);
        server.parseQueue().setTimeLimit(m_settings.timeLimitMs);
        m_setup(server);
        m_listening = server.listen(m_name, m_failure);
        m_ready.release();
        if (m_listening)
            exec();
    }

private:
    ParserAgentParseFunction m_parse;
    Settings m_settings;
    QString m_name;
    Setup m_setup;
    QSemaphore m_ready;
    QString m_failure;
    bool m_listening = false;
};

// How a request ended, as the server told.
struct Ended {
    QString path;
    Ending ending;
    QString detail;
};

// The reply of the server on the socket `socketPath` to `line`, sent on a connection of its own.
QByteArray replyTo(const QString& socketPath, const QByteArray& line) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(10000))
        return "<not connected>";
    socket.write(line);
    socket.flush();
    const QDeadlineTimer deadline(10000);
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState &&
           !deadline.hasExpired())
        socket.waitForReadyRead(100);
    return socket.readLine();
}

// What a process running as the user `uid` is told when it sends `line` to the socket
// `socketPath`: everything it reads until the server closes the connection.
QByteArray replyToUser(uid_t uid, const QString& socketPath, const QByteArray& line) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketPath);
    if (size_t(native.size()) >= sizeof address.sun_path)
        return "<socket path too long>";
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    int channel[2];
    if (::pipe(channel) != 0)
        return "<no pipe>";
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe in the child of a process with threads.
        ::close(channel[0]);
        ::alarm(10);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(uid)) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(3);
        // The service may close the connection before the line is sent, and that is no failure.
        ::send(socket, line.constData(), size_t(line.size()), MSG_NOSIGNAL);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(socket, buffer, sizeof buffer)) > 0) {
            if (::write(channel[1], buffer, size_t(got)) != got)
                ::_exit(5);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray reply;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        reply.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<the other user's client failed: " + QByteArray::number(status) + '>';
    return reply;
}

} // namespace

class TestParserAgentServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answersRequest_data();
    void answersRequest();
    void answersParseFailure_data();
    void answersParseFailure();
    void keepsTreeFromReadingAsError_data();
    void keepsTreeFromReadingAsError();
    void refusesUnsoundRequest_data();
    void refusesUnsoundRequest();
    void clientReportsRefusal();
    void servesClientsAtOnce();
    void stuckParseHoldsNoOtherRequest_data();
    void stuckParseHoldsNoOtherRequest();
    void writesNoAnswerForClientThatGaveUp();
    void answersWithReasonWhenTreeCannotBeWritten();
    void refusesClientOfAnotherUser();
    void listensOnlyWhereNoServiceListens_data();
    void listensOnlyWhereNoServiceListens();

private:
    // Starts the server with `parse` and `settings` on the socket `socket` (this test's own when
    // empty); it listens when this returns.
    void startServer(ParserAgentParseFunction parse, const Settings& settings = {},
                     const QString& socket = QString());
    TParserAgentClient client(int appearMs = 30000) const {
        TParserAgentClient result(m_socket);
        result.SetTimeouts(appearMs, 30000);
        return result;
    }
    QStringList exchangeFiles() const { return testfiles::entries(m_exchange); }

    QTemporaryDir m_root;
    int m_case = 0;
    QString m_socket;
    QString m_exchange;
    std::unique_ptr<testfiles::ScopedEnv> m_exchangeEnv;
    std::unique_ptr<Gate> m_gate;
    std::unique_ptr<ServerThread> m_server;
    QList<Ended> m_ended;
};

void TestParserAgentServer::initTestCase() {
    QVERIFY(m_root.isValid());
}

void TestParserAgentServer::init() {
    ++m_case;
    m_socket = m_root.filePath(u"socket-%1"_s.arg(m_case));
    m_exchange = m_root.filePath(u"exchange-%1"_s.arg(m_case));
    QVERIFY(QDir().mkdir(m_exchange));
    QCOMPARE(::chmod(QFile::encodeName(m_exchange).constData(), 0700), 0);
    m_exchangeEnv =
        std::make_unique<testfiles::ScopedEnv>("KEP_ORATOPG_DIR", QFile::encodeName(m_exchange));
    m_gate = std::make_unique<Gate>();
}

void TestParserAgentServer::cleanup() {
    // Parses still held end before the server, which waits for them; what the server told of its
    // requests is heard before the next test starts listening.
    m_gate->open();
    m_server.reset();
    QCoreApplication::sendPostedEvents(this);
    m_ended.clear();
    m_exchangeEnv.reset();
}

void TestParserAgentServer::startServer(ParserAgentParseFunction parse, const Settings& settings,
                                        const QString& socket) {
    if (!socket.isEmpty())
        m_socket = socket;
    m_server = std::make_unique<ServerThread>(
        std::move(parse), settings, m_socket, [this](ParserAgentServer& server) {
            connect(&server, &ParserAgentServer::requestEnded, this,
                    [this](const QString& path, Ending ending, const QString& detail) {
                        m_ended.append({path, ending, detail});
                    });
        });
    QString failure;
    QVERIFY2(m_server->startListening(failure), qPrintable(failure));
}

void TestParserAgentServer::answersRequest_data() {
    QTest::addColumn<bool>("pgSyntax");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("syntax");

    QTest::newRow("oracle") << false << u".SQL"_s << u"oracle"_s;
    QTest::newRow("postgresql") << true << u".SQLPG"_s << u"postgresql"_s;
}

// The parse function gets the request's text and its syntax, and the client gets the tree.
void TestParserAgentServer::answersRequest() {
    QFETCH(bool, pgSyntax);
    QFETCH(QString, suffix);
    QFETCH(QString, syntax);

    startServer(echoTree);
    QStringList answer;
    QString failure;

    QVERIFY2(client().Parse({u"select 'ţară' from dual"_s, QString(), u"  where a < b"_s}, pgSyntax,
                            answer, failure),
             qPrintable(failure));

    const QStringList expected{u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s,
                               u"<tree syntax=\"%1\">"_s.arg(syntax),
                               u"<line>select 'ţară' from dual</line>"_s,
                               u"<line></line>"_s,
                               u"<line>  where a &lt; b</line>"_s,
                               u"</tree>"_s};
    QCOMPARE(answer, expected);
    QTRY_COMPARE(m_ended.size(), 1);
    const QRegularExpression request(u"^%1/\\d+%2$"_s.arg(QRegularExpression::escape(m_exchange),
                                                          QRegularExpression::escape(suffix)));
    QVERIFY2(request.match(m_ended.first().path).hasMatch(), qPrintable(m_ended.first().path));
    QCOMPARE(m_ended.first().ending, Ending::Answered);
    QCOMPARE(exchangeFiles(), QStringList());
}

// A parse that fails, however it fails, is answered with its reason on the first line.
void TestParserAgentServer::answersParseFailure_data() {
    QTest::addColumn<QString>("failure"); // what the parse does: "throw ..." or a message
    QTest::addColumn<QString>("reported");

    QTest::newRow("a message") << u"1:15: FRM is not expected here"_s
                               << u"ERROR 1:15: FRM is not expected here"_s;
    QTest::newRow("a message of several lines")
        << u"2:10: FRM is not expected here\r\nselect * frm t\n         ^"_s
        << u"ERROR 2:10: FRM is not expected here select * frm t          ^"_s;
    QTest::newRow("no message") << QString() << u"ERROR the parser gave no reason"_s;
    QTest::newRow("an exception") << u"throw runtime_error"_s
                                  << u"ERROR The parser failed: nesting too deep"_s;
    QTest::newRow("out of memory")
        << u"throw bad_alloc"_s << u"ERROR The parser ran out of memory"_s;
    QTest::newRow("an exception of no known kind")
        << u"throw int"_s << u"ERROR The parser failed without a reason"_s;
}

void TestParserAgentServer::answersParseFailure() {
    QFETCH(QString, failure);
    QFETCH(QString, reported);

    startServer([failure](const QString&, bool) -> ParserAgentParseResult {
        if (failure == u"throw runtime_error")
            throw std::runtime_error("nesting too deep");
        if (failure == u"throw bad_alloc")
            throw std::bad_alloc();
        if (failure == u"throw int")
            throw 42;
        return ParserAgentParseResult::failure(failure);
    });
    QStringList answer;
    QString reason;

    QVERIFY(!client().Parse({u"select * frm t"_s}, false, answer, reason));

    QCOMPARE(reason, reported);
    QTRY_COMPARE(m_ended.size(), 1);
    QCOMPARE(m_ended.first().ending, Ending::AnsweredFailure);
    QCOMPARE(exchangeFiles(), QStringList());
}

// The client takes an answer whose first line contains "error" for a failure, so a tree written
// on one line that names RAISE_APPLICATION_ERROR would be lost; the XML declaration gets a line
// of its own instead.
void TestParserAgentServer::keepsTreeFromReadingAsError_data() {
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<QStringList>("lines");

    const QString call = u"<call name=\"RAISE_APPLICATION_ERROR\"/>"_s;
    QTest::newRow("no declaration") << QByteArray("<script>") + call.toUtf8() + "</script>"
                                    << QStringList{u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s,
                                                   u"<script>"_s + call + u"</script>"_s};
    QTest::newRow("declaration on the same line")
        << QByteArray("<?xml version=\"1.0\"?><script>") + call.toUtf8() + "</script>\n"
        << QStringList{u"<?xml version=\"1.0\"?>"_s, u"<script>"_s + call + u"</script>"_s};
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF<script>") + call.toUtf8() + "</script>"
        << QStringList{u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s,
                       u"<script>"_s + call + u"</script>"_s};
    QTest::newRow("first line without it")
        << QByteArray("<script>\n") + call.toUtf8() + "\n</script>\n"
        << QStringList{u"<script>"_s, call, u"</script>"_s};
}

void TestParserAgentServer::keepsTreeFromReadingAsError() {
    QFETCH(QByteArray, tree);
    QFETCH(QStringList, lines);

    startServer([tree](const QString&, bool) { return ParserAgentParseResult::tree(tree); });
    QStringList answer;
    QString failure;

    QVERIFY2(client().Parse({u"begin raise_application_error(-20001, 'x'); end;"_s}, false, answer,
                            failure),
             qPrintable(failure));

    QCOMPARE(answer, lines);
}

// A request is read only when it is a sound file in a sound folder; anything else is refused
// with the reason, before its text is parsed, and gets no answer. The requests are named on a
// connection of the test's own, since the client writes no such request.
void TestParserAgentServer::refusesUnsoundRequest_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("line"); // "%1" stands for the request's path
    QTest::addColumn<QString>("reply");   // "%1" as above, "%2" for the request's folder

    const QByteArray request("getInput %1\n");
    QTest::newRow("as large as the limit") << u"16 bytes"_s << request << u"OK\n"_s;
    QTest::newRow("larger than the limit")
        << u"17 bytes"_s << request
        << u"ERROR The request is larger than 16 bytes, the most this service takes\n"_s;
    QTest::newRow("a link to a file of this user")
        << u"link"_s << request << u"ERROR The request \"%1\" is a symbolic link\n"_s;
    QTest::newRow("a FIFO") << u"FIFO"_s << request
                            << u"ERROR The request \"%1\" is not a regular file\n"_s;
    QTest::newRow("a folder") << u"folder"_s << request
                              << u"ERROR The request \"%1\" is not a regular file\n"_s;
    QTest::newRow("another user's file") << u"other user's file"_s << request
                                         << u"ERROR The request \"%1\" belongs to another user\n"_s;
    QTest::newRow("not UTF-8") << u"not UTF-8"_s << request
                               << u"ERROR The request \"%1\" is not UTF-8 text\n"_s;
    QTest::newRow("missing")
        << u"missing"_s << request
        << u"ERROR The request cannot be opened: No such file or directory\n"_s;
    QTest::newRow("a folder others may write to")
        << u"folder writable by all"_s << request
        << u"ERROR The exchange folder \"%2\" may be written by others than its user (mode "
           "0777)\n"_s;
    QTest::newRow("a folder reached through a link")
        << u"folder link"_s << request
        << u"ERROR The exchange folder \"%2\" is a symbolic link\n"_s;
    QTest::newRow("a missing folder")
        << u"missing folder"_s << request
        << u"ERROR Cannot open the exchange folder \"%2\": No such file or directory\n"_s;
    const QString noRequestFile = u"ERROR \"%1\" names no request file: an absolute path to a name "
                                  "ending in .SQL or .SQLPG is expected\n"_s;
    QTest::newRow("a relative path") << u"relative"_s << request << noRequestFile;
    QTest::newRow("no request suffix") << u"text suffix"_s << request << noRequestFile;
    QTest::newRow("a suffix alone") << u"suffix alone"_s << request << noRequestFile;
    QTest::newRow("a line that never ends")
        << u"16 bytes"_s << QByteArray("getInput /") + QByteArray(20000, 'x')
        << u"ERROR The request line is longer than 16384 bytes and names no request file\n"_s;
    QTest::newRow("another command")
        << u"16 bytes"_s << QByteArray("parse %1\n")
        << u"ERROR The parsing service knows only the request \"getInput <request file>\"\n"_s;
}

void TestParserAgentServer::refusesUnsoundRequest() {
    QFETCH(QString, setup);
    QFETCH(QByteArray, line);
    QFETCH(QString, reply);

    if (setup == u"other user's file" && ::getuid() != 0)
        QSKIP("Giving a file to another user needs root");
    std::atomic<int> parses{0};
    startServer(
        [&parses](const QString& text, bool isPGSyntax) {
            ++parses;
            return echoTree(text, isPGSyntax);
        },
        Settings{.maxRequestBytes = 16});
    QString folder = m_exchange;
    QString name = u"1.SQL"_s;
    const QString target = m_root.filePath(u"target-%1.SQL"_s.arg(m_case));
    QVERIFY(testfiles::writeBytes(target, "select 1 from d\n"));
    if (setup == u"folder writable by all") {
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    } else if (setup == u"folder link") {
        folder = m_exchange + u"-link"_s;
        QCOMPARE(::symlink(QFile::encodeName(m_exchange).constData(),
                           QFile::encodeName(folder).constData()),
                 0);
    } else if (setup == u"missing folder") {
        folder = m_exchange + u"-missing"_s;
    } else if (setup == u"text suffix") {
        name = u"1.TXT"_s;
    } else if (setup == u"suffix alone") {
        name = u".SQL"_s;
    }
    const QString path = setup == u"relative" ? name : folder + u'/' + name;
    const QByteArray native = QFile::encodeName(m_exchange + u'/' + name);
    if (setup == u"17 bytes") {
        QVERIFY(testfiles::writeBytes(m_exchange + u'/' + name, "select 12 from d\n"));
    } else if (setup == u"link") {
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), native.constData()), 0);
    } else if (setup == u"FIFO") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (setup == u"folder") {
        QVERIFY(QDir().mkdir(m_exchange + u'/' + name));
    } else if (setup == u"not UTF-8") {
        QVERIFY(testfiles::writeBytes(m_exchange + u'/' + name, "select \xFE"));
    } else if (setup != u"missing" && setup != u"missing folder") {
        QVERIFY(testfiles::writeBytes(m_exchange + u'/' + name, "select 1 from d\n"));
        if (setup == u"other user's file")
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
    }
    const QStringList before = exchangeFiles();

    const QByteArray got = replyTo(m_socket, line.replace("%1", QFile::encodeName(path)));

    const QString expected = reply.replace(u"%1"_s, path).replace(u"%2"_s, folder);
    QCOMPARE(QString::fromUtf8(got), expected);
    if (expected != u"OK\n") {
        QTRY_COMPARE(m_ended.size(), 1);
        QCOMPARE(m_ended.first().ending, Ending::Refused);
        QCOMPARE(u"ERROR "_s + m_ended.first().detail + u'\n', expected);
        QCOMPARE(parses.load(), 0);
        QCOMPARE(exchangeFiles(), before);
        QCOMPARE(testfiles::readBytes(target), QByteArray("select 1 from d\n"));
    }
}

// The client shows why the service refused its request.
void TestParserAgentServer::clientReportsRefusal() {
    startServer(echoTree, Settings{.maxRequestBytes = 16});
    QStringList answer;
    QString reason;

    QVERIFY(!client().Parse({u"select 1234567890 from dual"_s}, false, answer, reason));

    QCOMPARE(reason, u"The parsing service refused the request: The request is larger than 16 "
                     "bytes, the most this service takes"_s);
    QCOMPARE(exchangeFiles(), QStringList());
}

// Clients that ask at once are served at once, and each gets the tree of its own text: the parses
// wait for one another until four run together, which they never would if the service took one
// request at a time.
void TestParserAgentServer::servesClientsAtOnce() {
    constexpr int Clients = 8;
    constexpr int Together = 4;
    std::mutex mutex;
    std::condition_variable arrived;
    int running = 0;
    startServer(
        [&](const QString& text, bool isPGSyntax) {
            std::unique_lock lock(mutex);
            ++running;
            arrived.notify_all();
            if (!arrived.wait_for(lock, std::chrono::seconds(20),
                                  [&running] { return running >= Together; }))
                return ParserAgentParseResult::failure(u"the parses did not run together"_s);
            return echoTree(text, isPGSyntax);
        },
        Settings{.maxParallel = Together});

    QStringList answers[Clients];
    QString failures[Clients];
    bool parsed[Clients] = {};
    std::vector<std::thread> clients;
    for (int i = 0; i < Clients; ++i) {
        clients.emplace_back([this, i, &answers, &failures, &parsed] {
            parsed[i] = client().Parse({u"select %1 from dual"_s.arg(i)}, i % 2 == 1, answers[i],
                                       failures[i]);
        });
    }
    for (std::thread& thread : clients)
        thread.join();

    for (int i = 0; i < Clients; ++i) {
        QVERIFY2(parsed[i], qPrintable(failures[i]));
        QCOMPARE(answers[i].value(1),
                 u"<tree syntax=\"%1\">"_s.arg(i % 2 == 1 ? u"postgresql"_s : u"oracle"_s));
        QCOMPARE(answers[i].value(2), u"<line>select %1 from dual</line>"_s.arg(i));
    }
    QTRY_COMPARE(m_ended.size(), Clients);
    QSet<QString> requests;
    for (const Ended& ended : std::as_const(m_ended)) {
        QCOMPARE(ended.ending, Ending::Answered);
        requests.insert(ended.path);
    }
    QCOMPARE(requests.size(), Clients);
    QCOMPARE(exchangeFiles(), QStringList());
}

// A parse that never ends is answered with an error within the time limit, and costs one worker:
// with another one free the next request is answered as usual; with none, it is answered with an
// error in time too, instead of waiting for ever.
void TestParserAgentServer::stuckParseHoldsNoOtherRequest_data() {
    QTest::addColumn<int>("maxParallel");
    QTest::addColumn<QString>("second"); // the second client's failure; empty when answered

    QTest::newRow("a worker free") << 2 << QString();
    QTest::newRow("no worker free")
        << 1
        << u"ERROR The text waited 3000 ms without being parsed: the service is busy with other "
           "requests"_s;
}

void TestParserAgentServer::stuckParseHoldsNoOtherRequest() {
    QFETCH(int, maxParallel);
    QFETCH(QString, second);

    std::atomic<bool> stuck{false};
    startServer(
        [this, &stuck](const QString& text, bool isPGSyntax) {
            if (text.contains(u"loop"_s)) {
                stuck = true;
                m_gate->wait();
            }
            return echoTree(text, isPGSyntax);
        },
        Settings{.maxParallel = maxParallel, .timeLimitMs = 3000});
    QStringList firstAnswer;
    QString firstFailure;
    std::thread first([this, &firstAnswer, &firstFailure] {
        client().Parse({u"loop null; end loop;"_s}, false, firstAnswer, firstFailure);
    });
    QTRY_VERIFY(stuck);
    QStringList answer;
    QString failure;

    const bool parsed = client().Parse({u"select 2 from dual"_s}, false, answer, failure);
    first.join();

    QCOMPARE(firstFailure,
             u"ERROR The parse took longer than 3000 ms, the most this service allows"_s);
    QCOMPARE(failure, second);
    QCOMPARE(parsed, second.isEmpty());
    if (parsed)
        QCOMPARE(answer.value(2), u"<line>select 2 from dual</line>"_s);
    QCOMPARE(exchangeFiles(), QStringList());
}

// A client that stopped waiting has removed its request; the answer that comes after it is not
// written, so nothing is left in the folder.
void TestParserAgentServer::writesNoAnswerForClientThatGaveUp() {
    std::atomic<bool> started{false};
    startServer([this, &started](const QString& text, bool isPGSyntax) {
        started = true;
        m_gate->wait();
        return echoTree(text, isPGSyntax);
    });
    QStringList answer;
    QString failure;

    QVERIFY(!client(300).Parse({u"select 1 from dual"_s}, false, answer, failure));
    QCOMPARE(failure, u"The parsing service gave no answer in time"_s);
    QTRY_VERIFY(started);
    m_gate->open();

    QTRY_COMPARE(m_ended.size(), 1);
    QCOMPARE(m_ended.first().ending, Ending::Abandoned);
    QCOMPARE(m_ended.first().detail,
             u"The request \"%1\" is gone: its client stopped waiting"_s.arg(m_ended.first().path));
    QCOMPARE(exchangeFiles(), QStringList());
}

// A tree the disk has no room for is answered with the reason, which takes little room, rather
// than left for the client to wait for in vain.
void TestParserAgentServer::answersWithReasonWhenTreeCannotBeWritten() {
    startServer([](const QString&, bool) {
        return ParserAgentParseResult::tree("<tree>" + QByteArray(8192, 'x') + "</tree>\n");
    });
    QStringList answer;
    QString failure;
    bool parsed = true;
    {
        const testfiles::ScopedFileSizeLimit limit(4096);
        QVERIFY(limit.isValid());
        parsed = client().Parse({u"select 1 from dual"_s}, false, answer, failure);
    }

    QVERIFY(!parsed);
    const QRegularExpression reason(u"^ERROR Cannot write the answer \"%1/\\d+\\.XML\": File too "
                                    "large$"_s.arg(QRegularExpression::escape(m_exchange)));
    QVERIFY2(reason.match(failure).hasMatch(), qPrintable(failure));
    QTRY_COMPARE(m_ended.size(), 1);
    QCOMPARE(m_ended.first().ending, Ending::AnsweredFailure);
    QCOMPARE(exchangeFiles(), QStringList());
}

// The system says which user connected; a client of another user is refused before anything it
// sends is read, even when it names a sound request. The socket is opened to everybody here, so
// that the other user's client gets that far.
void TestParserAgentServer::refusesClientOfAnotherUser() {
    if (::getuid() != 0)
        QSKIP("Running a client as another user needs root");
    QTemporaryDir socketFolder;
    QVERIFY(socketFolder.isValid());
    QCOMPARE(::chmod(QFile::encodeName(socketFolder.path()).constData(), 0755), 0);
    std::atomic<int> parses{0};
    startServer(
        [&parses](const QString& text, bool isPGSyntax) {
            ++parses;
            return echoTree(text, isPGSyntax);
        },
        Settings(), socketFolder.filePath(u"ParserAgent"_s));
    QCOMPARE(::chmod(QFile::encodeName(m_socket).constData(), 0777), 0);
    const QString request = m_exchange + u"/1.SQL"_s;
    QVERIFY(testfiles::writeBytes(request, "select 1 from dual\n"));

    const QByteArray reply =
        replyToUser(65534, m_socket, "getInput " + QFile::encodeName(request) + '\n');

    QCOMPARE(reply, QByteArray("ERROR The parsing service serves only the user it runs as (user "
                               "id 0), not user id 65534\n"));
    QTRY_COMPARE(m_ended.size(), 1);
    QCOMPARE(m_ended.first().path, QString());
    QCOMPARE(m_ended.first().ending, Ending::Refused);
    QCOMPARE(parses.load(), 0);
    QCOMPARE(exchangeFiles(), QStringList{u"1.SQL"_s});
}

// The service takes the place of a socket whose service ended without removing it, and of
// nothing else: not of a running service, not of a file.
void TestParserAgentServer::listensOnlyWhereNoServiceListens_data() {
    QTest::addColumn<QString>("inTheWay"); // "ended service", "running service" or "file"
    QTest::addColumn<QString>("failure");  // empty when the service listens

    QTest::newRow("a socket an ended service left") << u"ended service"_s << QString();
    QTest::newRow("a running service")
        << u"running service"_s << u"Another service listens on the local socket \"%1\""_s;
    QTest::newRow("a file") << u"file"_s
                            << u"\"%1\" is in the way of the local socket: it is no socket"_s;
}

void TestParserAgentServer::listensOnlyWhereNoServiceListens() {
    QFETCH(QString, inTheWay);
    QFETCH(QString, failure);

    const QByteArray native = QFile::encodeName(m_socket);
    if (inTheWay == u"ended service") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QCOMPARE(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(socket);
    } else if (inTheWay == u"running service") {
        startServer(echoTree);
    } else {
        QVERIFY(testfiles::writeBytes(m_socket, "not a socket"));
    }
    ParserAgentServer server(echoTree);
    QString reason;

    const bool listening = server.listen(m_socket, reason);

    QCOMPARE(reason, failure.isEmpty() ? QString() : failure.arg(m_socket));
    QCOMPARE(listening, failure.isEmpty());
    if (inTheWay == u"file") {
        QCOMPARE(testfiles::readBytes(m_socket), QByteArray("not a socket"));
    } else {
        // The new service, or the one that was running, answers.
        QStringList answer;
        QVERIFY2(client().Parse({u"select 1 from dual"_s}, false, answer, reason),
                 qPrintable(reason));
        QCOMPARE(answer.value(2), u"<line>select 1 from dual</line>"_s);
    }
}

QTEST_GUILESS_MAIN(TestParserAgentServer)
#include "tst_parseragentserver.moc"
