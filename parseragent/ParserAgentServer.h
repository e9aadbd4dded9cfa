#pragma once

#include "ParserAgentParse.h"
#include "ParserAgentParseQueue.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// The parsing service's side of the exchange with TParserAgentClient (ParserAgentProtocol.h,
// docs/parser-agent-protocol.md): listens on a local socket and answers every "getInput" request
// with the XML parse tree the parse function it was given makes of the request's text, or with an
// error answer.
//
// Nothing a client sends is trusted. A connection from a process of another user is refused before
// anything it sends is read (the system says who connected); the socket itself is open to this user
// only. A request is taken only when its file is a regular file of this user, reached through no
// link, in a folder of this user that only this user may write to (the client's own rules), of at
// most maxRequestBytes() bytes of UTF-8 text; otherwise the reply "ERROR <reason>" refuses it and
// no answer is written. Answers are written whole, under another name first, and renamed into
// place.
//
// Requests are parsed by ParserAgentParseQueue, on worker threads, several at once and each within
// a time limit, so a request whose parse never ends costs one worker and gets an error answer in
// time, while the others are answered. Each request's answer is named by its own request file, so
// clients that ask at once never get each other's answers. A client that stopped waiting (its
// request file is gone) gets no answer, so none is left behind.
class ParserAgentServer : public QObject {
    Q_OBJECT

public:
    // Far more than the source of any package, little enough to read whole.
    static constexpr qint64 DefaultMaxRequestBytes = qint64(64) * 1024 * 1024;

    // How a request ended.
    enum class Ending {
        Refused,         // not taken: the client was told why and no answer was written
        Answered,        // the parse tree is in place
        AnsweredFailure, // an error answer is in place: the parse failed, took too long, or its
                         // tree could not be written
        Abandoned,       // the client stopped waiting before the answer was ready: none written
        Unanswered,      // no answer could be written at all
    };
    Q_ENUM(Ending)

    explicit ParserAgentServer(ParserAgentParseFunction parse, QObject* parent = nullptr);
    // Stops listening, and waits for the parses that still run.
    ~ParserAgentServer() override;

    // The most bytes a request file may hold.
    void setMaxRequestBytes(qint64 bytes) { m_maxRequestBytes = qMax<qint64>(1, bytes); }
    qint64 maxRequestBytes() const { return m_maxRequestBytes; }
    // The parses run at once and the time a request may take; see ParserAgentParseQueue.
    ParserAgentParseQueue& parseQueue() { return m_queue; }

    // Listens on the local socket `name` (a name in the temporary folder, or an absolute path). A
    // socket file left by a service that ended without removing it is replaced; one a running
    // service listens on, or anything else at that name, is not. False with the reason in
    // `failure`.
    bool listen(const QString& name, QString& failure);
    // The path of the socket listened on.
    QString fullServerName() const { return m_server.fullServerName(); }

signals:
    // A request ended; `requestPath` is the file it named (empty when the connection was refused
    // before naming one), `detail` says why when it did not end Answered.
    void requestEnded(const QString& requestPath, ParserAgentServer::Ending ending,
                      const QString& detail);

private:
    void acceptConnections();
    void readRequests(QLocalSocket* socket);
    void take(QLocalSocket* socket, const QByteArray& line);
    void refuse(QLocalSocket* socket, const QString& requestPath, const QString& reason);
    void answer(const ParserAgentParseQueue::Request& request,
                const ParserAgentParseResult& result);

    QLocalServer m_server;
    qint64 m_maxRequestBytes = DefaultMaxRequestBytes;
    // Last, so that it goes first: the parses still running end before the connections do.
    ParserAgentParseQueue m_queue;
};
