/*
 * Accepts local connections, checks each peer's user, reads request lines and hands each request
 * that could be read to ParserAgentParseQueue; when the queue reports an end, writes the answer
 * file and emits requestEnded. A request goes take, ParserAgentRequest::read, the queue, then
 * answer; every refusal goes through refuse, which replies on the socket and emits requestEnded as
 * Refused. The queue holds each request through its own shared pointer, and no socket is kept with
 * it, so a client that disconnects after OK does not stop its parse.
 */
#include "ParserAgentServer.h"

#include "KeldExceptions.h"
#include "ParserAgentPeer.h"
#include "ParserAgentProtocol.h"
#include "ParserAgentRequest.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A request line names one file; a client that sends more than this without ending the line is
// sending no request.
constexpr qint64 MaxLineBytes = 16 * 1024;
// How long a socket in the way of the service's own gets to show that a service listens on it.
constexpr int ProbeTimeoutMs = 1000;

// Where QLocalServer puts the socket `name`.
QString socketPath(const QString& name) {
    // A relative name goes under the cleaned temporary folder: "ParserAgent" with the temporary
    // folder "/tmp/" gives "/tmp/ParserAgent".
    return name.startsWith(u'/') ? name : QDir::cleanPath(QDir::tempPath()) + u'/' + name;
}

// Makes way for the socket `path`: true when nothing is there, or only a socket no service
// listens on any more, which is removed.
bool clearSocketPath(const QString& path, QString& failure) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // lstat does not follow a link, so a link to a socket counts as something in the way; any
    // lstat failure counts as a free name.
    if (::lstat(native.constData(), &info) != 0)
        return true;
    if (!S_ISSOCK(info.st_mode)) {
        failure = u"\"%1\" is in the way of the local socket: it is no socket"_s.arg(path);
        return false;
    }
    QLocalSocket probe;
    probe.connectToServer(path);
    // A connection that succeeds means a service is listening, and its socket is left alone.
    if (probe.waitForConnected(ProbeTimeoutMs)) {
        failure = u"Another service listens on the local socket \"%1\""_s.arg(path);
        return false;
    }
    // Only a refused connection marks a socket as left over; a timeout or another error leaves it
    // in place.
    if (probe.error() != QLocalSocket::ConnectionRefusedError) {
        failure = u"Cannot tell whether a service listens on the local socket \"%1\": %2"_s.arg(
            path, probe.errorString());
        return false;
    }
    // ENOENT is accepted: the file may have gone between the probe and the unlink.
    if (::unlink(native.constData()) != 0 && errno != ENOENT) {
        failure = u"Cannot remove the local socket \"%1\" an ended service left: %2"_s.arg(
            path, SystemErrorText(errno));
        return false;
    }
    return true;
}

} // namespace

ParserAgentServer::ParserAgentServer(ParserAgentParseFunction parse, QObject* parent)
    : QObject(parent)
    , m_server(this)
    , m_queue(
          std::move(parse),
          [this](const ParserAgentParseQueue::Request& request,
                 const ParserAgentParseResult& result) { answer(request, result); },
          this) {
    connect(&m_server, &QLocalServer::newConnection, this, &ParserAgentServer::acceptConnections);
}

ParserAgentServer::~ParserAgentServer() = default;

bool ParserAgentServer::listen(const QString& name, QString& failure) {
    // A socket file still at that name would make listen fail, so a left-over one is removed
    // first.
    if (!clearSocketPath(socketPath(name), failure))
        return false;
    // The socket file is opened to this user alone, on top of the peer check made on every
    // connection.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(name)) {
        failure =
            u"Cannot listen on the local socket \"%1\": %2"_s.arg(name, m_server.errorString());
        return false;
    }
    return true;
}

void ParserAgentServer::acceptConnections() {
    // One newConnection signal may cover several connections, so every pending one is taken here.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The peer is checked before readyRead is connected, so nothing a process of another user
        // sends is ever read.
        const std::optional<uid_t> peer = ParserAgentPeerUser(socket->socketDescriptor());
        if (!peer || *peer != ::geteuid()) {
            refuse(socket, QString(),
                   peer ? u"The parsing service serves only the user it runs as (user id %1), not "
                          "user id %2"_s.arg(::geteuid())
                              .arg(*peer)
                        : u"The parsing service cannot tell which user connected: %1"_s.arg(
                              SystemErrorText(errno)));
            // The refusal was flushed first, so the client can read its reason before the
            // connection closes.
            socket->disconnectFromServer();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(socket); });
        // Data may have come before readyRead was connected, so the buffer is read once at once.
        readRequests(socket);
    }
}

void ParserAgentServer::readRequests(QLocalSocket* socket) {
    // Several lines in one arrival are each taken as a request of their own; the loop stops when
    // the client is gone.
    while (socket->state() == QLocalSocket::ConnectedState && socket->canReadLine())
        take(socket, socket->readLine());
    // Over MaxLineBytes buffered with no complete line means no line end came within 16 KiB.
    if (socket->state() == QLocalSocket::ConnectedState &&
        socket->bytesAvailable() > MaxLineBytes) {
        refuse(socket, QString(),
               u"The request line is longer than %1 bytes and names no request file"_s.arg(
                   MaxLineBytes));
        socket->disconnectFromServer();
    }
}

void ParserAgentServer::take(QLocalSocket* socket, const QByteArray& line) {
    const std::optional<QString> path = ParserAgentProtocol::RequestedPath(line);
    // A line that is no request is refused, but the connection stays open for the next line.
    if (!path) {
        refuse(socket, QString(),
               u"The parsing service knows only the request \"%1 <request file>\""_s.arg(
                   QString::fromLatin1(ParserAgentProtocol::GetInputCommand)));
        return;
    }
    QString failure;
    std::unique_ptr<ParserAgentRequest> request =
        ParserAgentRequest::read(*path, m_maxRequestBytes, failure);
    if (!request) {
        refuse(socket, *path, failure);
        return;
    }
    // OK goes out only after the file was read, so no refusal ever follows it.
    socket->write(ParserAgentProtocol::AcceptedReply + '\n');
    socket->flush();
    m_queue.add(std::move(request));
}

void ParserAgentServer::refuse(QLocalSocket* socket, const QString& requestPath,
                               const QString& reason) {
    socket->write(ParserAgentProtocol::RefusalReply(reason));
    socket->flush();
    emit requestEnded(requestPath, Ending::Refused, reason);
}

void ParserAgentServer::answer(const ParserAgentParseQueue::Request& request,
                               const ParserAgentParseResult& result) {
    using Answered = ParserAgentRequest::Answered;
    QString failure;
    Answered answered =
        request->answer(result.parsed ? ParserAgentProtocol::TreeAnswer(result.xml)
                                      : ParserAgentProtocol::ErrorAnswer(result.error),
                        failure);
    // Starts from the parse's own outcome; a failed write below can still turn it into a failure
    // or no answer.
    Ending ending = result.parsed ? Ending::Answered : Ending::AnsweredFailure;
    QString detail = result.error;
    // Only a tree that could not be written is tried again, as an error answer; an error answer
    // that failed is not tried again.
    if (answered == Answered::Failed && result.parsed) {
        // A tree too large for the room left on the disk leaves room for the reason, which the
        // client shows instead of waiting in vain.
        detail = failure;
        ending = Ending::AnsweredFailure;
        // The second try may also find the request file gone, which then ends the request
        // Abandoned.
        answered = request->answer(ParserAgentProtocol::ErrorAnswer(detail), failure);
    }
    // When no answer is in place, the detail is the failure text of the last write tried.
    if (answered == Answered::Written)
        emit requestEnded(request->path(), ending, detail);
    else
        emit requestEnded(request->path(),
                          answered == Answered::Abandoned ? Ending::Abandoned : Ending::Unanswered,
                          failure);
}
