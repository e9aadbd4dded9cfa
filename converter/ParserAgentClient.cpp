#include "ParserAgentClient.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "ParserAgentProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString InactiveFailure = u"Server TO_XML inactiv"_s;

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

// Makes sure `folder` is a folder of this user, creating it (and its parents) when missing; the
// folder itself is created with mode 0700.
bool prepareExchangeFolder(const QString& folder, QString& failure) {
    QFileInfo info(folder);
    if (!info.exists()) {
        const QString parent = info.absolutePath();
        if (!QDir().mkpath(parent)) {
            failure = u"Cannot create the exchange folder \"%1\""_s.arg(folder);
            return false;
        }
        const QByteArray native = QFile::encodeName(folder);
        if (::mkdir(native.constData(), 0700) == 0) {
            // The umask may have taken bits away, never added any; make the mode exact.
            ::chmod(native.constData(), 0700);
        } else if (errno != EEXIST) {
            failure = u"Cannot create the exchange folder \"%1\": %2"_s.arg(
                folder, QString::fromLocal8Bit(::strerror(errno)));
            return false;
        }
        info.refresh();
    }
    if (!info.isDir()) {
        failure = u"The exchange folder \"%1\" is not a folder"_s.arg(folder);
        return false;
    }
    if (info.ownerId() != ::getuid()) {
        failure = u"The exchange folder \"%1\" belongs to another user"_s.arg(folder);
        return false;
    }
    return true;
}

void removeFiles(const QStringList& paths) {
    for (const QString& path : paths)
        QFile::remove(path);
}

// The files of one request in the exchange folder: the request files of both syntaxes and the
// answer. They are removed when the request starts, so that none an earlier process of the same
// id left is taken for this request's, and when it ends, whichever way it ends.
class RequestFiles {
public:
    RequestFiles(const QString& folder, bool isPGSyntax) {
        const QString base = folder + u'/' + nextRequestId();
        const QString oracleRequest = base + ParserAgentProtocol::OracleRequestSuffix;
        const QString pgRequest = base + ParserAgentProtocol::PGRequestSuffix;
        m_request = isPGSyntax ? pgRequest : oracleRequest;
        m_answer = ParserAgentProtocol::AnswerPathFor(m_request);
        m_paths = {oracleRequest, pgRequest, m_answer};
        removeFiles(m_paths);
    }
    ~RequestFiles() { removeFiles(m_paths); }
    RequestFiles(const RequestFiles&) = delete;
    RequestFiles& operator=(const RequestFiles&) = delete;

    const QString& request() const { return m_request; }
    const QString& answer() const { return m_answer; }

private:
    QString m_request;
    QString m_answer;
    QStringList m_paths;
};

// Whether `folder` can hold the exchange's files: a name without line breaks (the request line
// names the file), and a folder of this user, created when missing.
bool usableExchangeFolder(const QString& folder, QString& failure) {
    if (folder.contains(u'\n') || folder.contains(u'\r')) {
        failure = u"The exchange folder's name holds a line break"_s;
        return false;
    }
    return prepareExchangeFolder(folder, failure);
}

// Writes the request file: the SQL lines in UTF-8.
bool writeRequest(const QString& path, const QStringList& sql, QString& failure) {
    bool encoded = false;
    const QByteArray contents = ParserAgentProtocol::EncodeLines(sql, &encoded);
    if (!encoded) {
        failure = u"The SQL text cannot be written as UTF-8"_s;
        return false;
    }
    try {
        WriteFileAtomically(path, contents);
    } catch (const EKeldError& error) {
        failure = error.message();
        return false;
    }
    return true;
}

// Waits `appearMs` for the answer file to appear and `readableMs` more for it to open, and reads
// it into `bytes`.
bool readAnswer(const QString& path, int appearMs, int readableMs, QByteArray& bytes,
                QString& failure) {
    const bool appeared = waitWhileProcessingEvents(QDeadlineTimer(appearMs),
                                                    [&path] { return QFileInfo::exists(path); });
    if (!appeared) {
        failure = u"The parsing service gave no answer in time"_s;
        return false;
    }
    QFile file(path);
    const bool opened = waitWhileProcessingEvents(
        QDeadlineTimer(readableMs), [&file] { return file.open(QIODevice::ReadOnly); });
    if (!opened) {
        failure = u"The parsing service's answer cannot be opened: %1"_s.arg(file.errorString());
        return false;
    }
    bytes = file.readAll();
    const bool readFailed = file.error() != QFileDevice::NoError;
    const QString readError = file.errorString();
    file.close();
    if (readFailed) {
        failure = u"The parsing service's answer cannot be read: %1"_s.arg(readError);
        return false;
    }
    return true;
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

    const QString folder = ExchangeFolder();
    if (!usableExchangeFolder(folder, failure))
        return false;
    const RequestFiles files(folder, isPGSyntax);
    if (!writeRequest(files.request(), sql, failure) ||
        !sendRequest(socket, files.request(), QDeadlineTimer(m_appearMs), failure))
        return false;
    socket.disconnectFromServer();

    QByteArray bytes;
    return readAnswer(files.answer(), m_appearMs, m_readableMs, bytes, failure) &&
           decodeAnswer(bytes, answer, failure);
}
