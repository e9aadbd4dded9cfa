/*
 * Serves each request line with the fault chosen by setMisdeed. listen routes the readyRead of
 * every accepted connection to serve, which replies per line and then has misbehave plant the
 * fault at the answer path the protocol derives from that request. The misdeed and link target are
 * read afresh for each request, so a change applies to lines read after it.
 */
#include "MisbehavingParsingService.h"

#include "ParserAgentProtocol.h"

#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int LateAnswerMs = 1500;

} // namespace

bool MisbehavingParsingService::listen(const QString& name) {
    // Removes a leftover socket of the same name, which would otherwise make listen fail.
    QLocalServer::removeServer(name);
    if (!m_server.listen(name))
        return false;
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
            // Each socket deletes itself once its client disconnects; the service keeps no list of
            // them.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

void MisbehavingParsingService::setMisdeed(Misdeed misdeed, const QString& linkTarget) {
    m_misdeed = misdeed;
    m_linkTarget = linkTarget;
}

void MisbehavingParsingService::serve(QLocalSocket* socket) {
    // Only whole lines are read; a partial request stays buffered until a later readyRead brings
    // its newline.
    while (socket->canReadLine()) {
        const std::optional<QString> request =
            ParserAgentProtocol::RequestedPath(socket->readLine());
        // A line the protocol does not read as a request gets no reply, whatever the misdeed.
        if (!request || m_misdeed == Misdeed::NeverReply)
            continue;
        if (m_misdeed == Misdeed::Refuse) {
            socket->write("ERROR refused by the test service\n");
            continue;
        }
        socket->write(ParserAgentProtocol::AcceptedReply + '\n');
        // The fault is placed at the very path the client will look at for this request's answer.
        misbehave(ParserAgentProtocol::AnswerPathFor(*request));
    }
}

void MisbehavingParsingService::misbehave(const QString& answerPath) {
    const QByteArray answer = QFile::encodeName(answerPath);
    switch (m_misdeed) {
    case Misdeed::LinkAnswer:
        ::symlink(QFile::encodeName(m_linkTarget).constData(), answer.constData());
        break;
    case Misdeed::FifoAnswer:
        ::mkfifo(answer.constData(), 0600);
        break;
    case Misdeed::LateAnswer:
        // Tied to the service as context, so the write is dropped if the service is gone first; a
        // failed open is ignored.
        QTimer::singleShot(LateAnswerMs, this, [answerPath] {
            QFile file(answerPath);
            if (file.open(QIODevice::WriteOnly))
                file.write("<late/>\n");
        });
        break;
    case Misdeed::Refuse:
    case Misdeed::NeverReply:
    case Misdeed::NeverAnswer:
        break;
    }
}
