#include "ParserAgentClient.h"

#include "ParserAgentExchangeFolder.h"
#include "ParserAgentProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString InactiveFailure = u"Server TO_XML inactiv"_s;
constexpr const char* MaxAnswerVariable = "KEP_ORATOPG_MAX_ANSWER";

QString currentUserName() {
    const QString fromEnvironment = qEnvironmentVariable("USER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::getuid());
}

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

// The files of one request in the exchange folder: the request files of both syntaxes and the
// answer. They are removed when the request starts, so that none an earlier process of the same
// id left is taken for this request's, and when it ends, whichever way it ends.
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
    ~RequestFiles() { removeAll(); }
    RequestFiles(const RequestFiles&) = delete;
    RequestFiles& operator=(const RequestFiles&) = delete;

    // The names of the request and of its answer in the folder.
    const QString& request() const { return m_request; }
    const QString& answer() const { return m_answer; }

private:
    void removeAll() {
        for (const QString& name : m_names)
            m_folder.remove(name);
    }

    ParserAgentExchangeFolder& m_folder;
    QString m_request;
    QString m_answer;
    QStringList m_names;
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
bool readAnswer(const ParserAgentExchangeFolder& folder, const RequestFiles& files, int appearMs,
                int readableMs, qint64 maxBytes, QByteArray& bytes, QString& failure) {
    const QDeadlineTimer readDeadline(qint64(appearMs) + readableMs);
    const QString& name = files.answer();
    const bool appeared = waitWhileProcessingEvents(
        QDeadlineTimer(appearMs), [&folder, &name] { return folder.contains(name); });
    if (!appeared) {
        failure = u"The parsing service gave no answer in time"_s;
        return false;
    }
    using Result = ParserAgentExchangeFolder::ReadResult;
    Result result = Result::NotOpened;
    waitWhileProcessingEvents(QDeadlineTimer(readableMs), [&] {
        result = folder.read(name, maxBytes, readDeadline, bytes, failure);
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
bool sendRequest(QLocalSocket& socket, const QString& requestPath, const QDeadlineTimer& deadline,
                 QString& failure) {
    socket.write(ParserAgentProtocol::GetInputCommand + ' ' + requestPath.toUtf8() + '\n');
    socket.flush();

    const bool replied = waitWhileProcessingEvents(deadline, [&socket] {
        if (socket.canReadLine())
            return true;
        if (socket.state() == QLocalSocket::ConnectedState)
            socket.waitForReadyRead(0);
        return socket.canReadLine() || socket.state() != QLocalSocket::ConnectedState;
    });
    if (!replied || !socket.canReadLine()) {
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

} // namespace

TParserAgentClient::TParserAgentClient(QString serverName)
    : m_serverName(std::move(serverName)) {}

void TParserAgentClient::SetTimeouts(int appearMs, int readableMs) {
    m_appearMs = qMax(0, appearMs);
    m_readableMs = qMax(0, readableMs);
}

QString TParserAgentClient::ExchangeFolder() {
    const QString configured = qEnvironmentVariable("KEP_ORATOPG_DIR");
    if (!configured.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(configured));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir::cleanPath(runtime + u"/OraToPGServer"_s);
    return u"/tmp/OraToPGServer-"_s + currentUserName();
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
        failure = InactiveFailure;
        return false;
    }
    qint64 maxBytes = 0;
    if (!MaxAnswerBytes(maxBytes, failure))
        return false;

    ParserAgentExchangeFolder folder;
    if (!openExchangeFolder(folder, ExchangeFolder(), failure))
        return false;
    RequestFiles files(folder, isPGSyntax);
    if (!writeRequest(folder, files.request(), sql, failure) ||
        !sendRequest(socket, folder.filePath(files.request()), QDeadlineTimer(m_appearMs), failure))
        return false;
    socket.disconnectFromServer();

    QByteArray bytes;
    return readAnswer(folder, files, m_appearMs, m_readableMs, maxBytes, bytes, failure) &&
           decodeAnswer(bytes, answer, failure);
}
