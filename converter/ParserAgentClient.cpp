#include "ParserAgentClient.h"

#include "KeldExceptions.h"
#include "ParserAgentExchangeFolder.h"
#include "ParserAgentPeer.h"
#include "ParserAgentProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString InactiveFailure = u"Server TO_XML inactiv"_s;
constexpr const char* MaxAnswerVariable = "KEP_ORATOPG_MAX_ANSWER";

// A decimal id that no other request of this process and no other process running now uses: the
// process id followed by ten digits of a per-process counter.
QString nextRequestId() {
    static std::atomic<quint64> counter{0};
    constexpr quint64 counterRange = 10'000'000'000ULL;
    const quint64 number = ++counter % counterRange;
    return QString::number(quint64(::getpid()) * counterRange + number);
}

void processPendingEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Lets the application process its events, 1 ms apart, until `done` holds or `deadline` passes.
template <class Done> bool waitWhileProcessingEvents(const QDeadlineTimer& deadline, Done done) {
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        processPendingEvents();
        QThread::msleep(1);
    }
    return true;
}

// Answers to requests this process gave up waiting for, which the service may still write.
// Every request removes those written since; the others stay listed for the requests after it,
// the oldest forgotten past a bound so that a service that never answers costs nothing.
class AbandonedAnswers {
public:
    static void add(const QString& path) {
        const QMutexLocker lock(&mutex());
        QStringList& listed = paths();
        listed.append(path);
        if (listed.size() > Bound)
            listed.removeFirst();
    }

    static void removeWritten() {
        const QMutexLocker lock(&mutex());
        paths().removeIf([](const QString& path) {
            const QByteArray native = QFile::encodeName(path);
            struct stat info {};
            if (::lstat(native.constData(), &info) != 0)
                return false;
            ::unlink(native.constData());
            return true;
        });
    }

private:
    static constexpr qsizetype Bound = 256;

    static QMutex& mutex() {
        static QMutex instance;
        return instance;
    }
    static QStringList& paths() {
        static QStringList instance;
        return instance;
    }
};

// The files of one request in the exchange folder: the request files of both syntaxes and the
// answer. They are removed when the request starts, so that none an earlier process of the same
// id left is taken for this request's, and when it ends, whichever way it ends. A request given
// up on leaves its answer to AbandonedAnswers.
class RequestFiles {
public:
    RequestFiles(ParserAgentExchangeFolder& folder, bool isPGSyntax)
        : m_folder(folder) {
        const QString id = nextRequestId();
        const QString oracleRequest = id + ParserAgentProtocol::OracleRequestSuffix;
        const QString pgRequest = id + ParserAgentProtocol::PGRequestSuffix;
        m_request = isPGSyntax ? pgRequest : oracleRequest;
        m_answer = ParserAgentProtocol::AnswerPathFor(m_request);
        m_names = {oracleRequest, pgRequest, m_answer};
        removeAll();
    }
    ~RequestFiles() {
        removeAll();
        if (m_abandoned)
            AbandonedAnswers::add(m_folder.filePath(m_answer));
    }
    RequestFiles(const RequestFiles&) = delete;
    RequestFiles& operator=(const RequestFiles&) = delete;

    // The names of the request and of its answer in the folder.
    const QString& request() const { return m_request; }
    const QString& answer() const { return m_answer; }
    // The service may still answer after the request ends.
    void abandon() { m_abandoned = true; }

private:
    void removeAll() {
        for (const QString& name : m_names)
            m_folder.remove(name);
    }

    ParserAgentExchangeFolder& m_folder;
    QString m_request;
    QString m_answer;
    QStringList m_names;
    bool m_abandoned = false;
};

// Opens the exchange folder `path`: a name without line breaks (the request line names the
// file), and a folder of this user that only this user may write to, created when missing.
bool openExchangeFolder(ParserAgentExchangeFolder& folder, const QString& path, QString& failure) {
    if (path.contains(u'\n') || path.contains(u'\r')) {
        failure = u"The exchange folder's name holds a line break"_s;
        return false;
    }
    return folder.open(path, failure);
}

// Writes the request file: the SQL lines in UTF-8.
bool writeRequest(ParserAgentExchangeFolder& folder, const QString& name, const QStringList& sql,
                  QString& failure) {
    bool encoded = false;
    const QByteArray contents = ParserAgentProtocol::EncodeLines(sql, &encoded);
    if (!encoded) {
        failure = u"The SQL text cannot be written as UTF-8"_s;
        return false;
    }
    return folder.create(name, contents, failure);
}

// Waits `appearMs` for the answer to appear and `readableMs` more for it to open, and reads it
// into `bytes`: at most `maxBytes` of them, before both waits together are over.
bool readAnswer(const ParserAgentExchangeFolder& folder, RequestFiles& files, int appearMs,
                int readableMs, qint64 maxBytes, QByteArray& bytes, QString& failure) {
    const QDeadlineTimer readDeadline(qint64(appearMs) + readableMs);
    const QString& name = files.answer();
    const bool appeared = waitWhileProcessingEvents(
        QDeadlineTimer(appearMs), [&folder, &name] { return folder.contains(name); });
    if (!appeared) {
        files.abandon();
        failure = u"The parsing service gave no answer in time"_s;
        return false;
    }
    using Result = ParserAgentExchangeFolder::ReadResult;
    Result result = Result::NotOpened;
    waitWhileProcessingEvents(QDeadlineTimer(readableMs), [&] {
        result = folder.read(name, ParserAgentExchangeFolder::FileRole::Answer, maxBytes,
                             readDeadline, bytes, failure);
        return result != Result::NotOpened;
    });
    return result == Result::Read;
}

// The answer's lines; a failure when they are not UTF-8 or the first one reports an error.
bool decodeAnswer(const QByteArray& bytes, QStringList& answer, QString& failure) {
    std::optional<QStringList> lines = ParserAgentProtocol::DecodeLines(bytes);
    if (!lines) {
        failure = u"The parsing service's answer is not UTF-8 text"_s;
        return false;
    }
    if (!lines->isEmpty() && lines->first().contains(u"ERROR"_s, Qt::CaseInsensitive)) {
        failure = lines->first();
        return false;
    }
    answer = std::move(*lines);
    return true;
}

// Sends the getInput line and waits for the service's reply line.
bool sendRequest(QLocalSocket& socket, RequestFiles& files, const QString& requestPath,
                 const QDeadlineTimer& deadline, QString& failure) {
    socket.write(ParserAgentProtocol::RequestLine(requestPath));
    socket.flush();

    const bool replied = waitWhileProcessingEvents(deadline, [&socket] {
        if (socket.canReadLine())
            return true;
        if (socket.state() == QLocalSocket::ConnectedState)
            socket.waitForReadyRead(0);
        return socket.canReadLine() || socket.state() != QLocalSocket::ConnectedState;
    });
    if (!replied || !socket.canReadLine()) {
        // The service may have taken the request all the same.
        files.abandon();
        failure = replied
                      ? u"The parsing service closed the connection without taking the request"_s
                      : u"The parsing service did not take the request in time"_s;
        return false;
    }
    const QByteArray reply = socket.readLine().trimmed();
    if (reply == ParserAgentProtocol::AcceptedReply)
        return true;
    if (reply.startsWith(ParserAgentProtocol::RefusedReply)) {
        failure = u"The parsing service refused the request: %1"_s.arg(
            QString::fromUtf8(reply.mid(ParserAgentProtocol::RefusedReply.size()).trimmed()));
    } else {
        failure =
            u"The parsing service gave an unexpected reply: %1"_s.arg(QString::fromUtf8(reply));
    }
    return false;
}

// Why connecting to the local socket `serverName` failed.
QString whyNotConnected(const QLocalSocket& socket, const QString& serverName) {
    switch (socket.error()) {
    case QLocalSocket::ServerNotFoundError:
    case QLocalSocket::ConnectionRefusedError:
        return u"nothing listens on the local socket \"%1\""_s.arg(serverName);
    case QLocalSocket::SocketTimeoutError:
        return u"the local socket \"%1\" did not take the connection in time"_s.arg(serverName);
    default:
        return u"cannot connect to the local socket \"%1\": %2"_s.arg(serverName,
                                                                      socket.errorString());
    }
}

// Whether the service at the other end of `socket` runs as the user this process runs as. The
// request names a file only this user may read, and the answer is trusted as the parse of it:
// neither is for a service somebody else started on the socket's name.
bool serviceIsThisUsers(const QLocalSocket& socket, const QString& serverName, QString& failure) {
    const std::optional<uid_t> peer = ParserAgentPeerUser(socket.socketDescriptor());
    if (!peer) {
        failure = u"Cannot tell which user runs the parsing service on the local socket \"%1\": "
                  "%2"_s.arg(serverName, SystemErrorText(errno));
        return false;
    }
    if (*peer != ::geteuid()) {
        failure = u"The parsing service on the local socket \"%1\" runs as another user (user "
                  "id %2); the request is not sent to it"_s.arg(serverName, QString::number(*peer));
        return false;
    }
    return true;
}

} // namespace

TParserAgentClient::TParserAgentClient(QString serverName)
    : m_serverName(std::move(serverName)) {}

void TParserAgentClient::SetTimeouts(int appearMs, int readableMs) {
    m_appearMs = qMax(0, appearMs);
    m_readableMs = qMax(0, readableMs);
}

QString TParserAgentClient::ExchangeFolder() {
    return ParserAgentExchangeFolder::DefaultPath();
}

bool TParserAgentClient::MaxAnswerBytes(qint64& bytes, QString& failure) {
    bytes = DefaultMaxAnswerBytes;
    if (qEnvironmentVariableIsEmpty(MaxAnswerVariable))
        return true;
    const QByteArray value = qgetenv(MaxAnswerVariable);
    bool isNumber = false;
    const qint64 configured = value.toLongLong(&isNumber);
    if (!isNumber || configured <= 0) {
        failure = u"%1 must be a positive number of bytes, not \"%2\""_s.arg(
            QLatin1String(MaxAnswerVariable), QString::fromLocal8Bit(value));
        return false;
    }
    bytes = configured;
    return true;
}

bool TParserAgentClient::Parse(const QStringList& sql, bool isPGSyntax, QStringList& answer,
                               QString& failure) {
    answer.clear();
    failure.clear();

    // No service, no files: look for it before anything is written.
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(qMax(m_appearMs, 1))) {
        failure = InactiveFailure + u": "_s + whyNotConnected(socket, m_serverName);
        return false;
    }
    qint64 maxBytes = 0;
    if (!serviceIsThisUsers(socket, m_serverName, failure) || !MaxAnswerBytes(maxBytes, failure))
        return false;

    AbandonedAnswers::removeWritten();
    ParserAgentExchangeFolder folder;
    if (!openExchangeFolder(folder, ExchangeFolder(), failure))
        return false;
    RequestFiles files(folder, isPGSyntax);
    if (!writeRequest(folder, files.request(), sql, failure) ||
        !sendRequest(socket, files, folder.filePath(files.request()), QDeadlineTimer(m_appearMs),
                     failure))
        return false;
    socket.disconnectFromServer();

    QByteArray bytes;
    return readAnswer(folder, files, m_appearMs, m_readableMs, maxBytes, bytes, failure) &&
           decodeAnswer(bytes, answer, failure);
}
