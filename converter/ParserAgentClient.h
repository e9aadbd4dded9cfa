#pragma once

#include <QString>
#include <QStringList>

// The exchange with the parsing service, the separate program that turns Oracle (or PostgreSQL)
// SQL text into the XML parse tree the converter walks.
//
// The service listens on the local socket "ParserAgent". A request writes the SQL text to a
// request file in the exchange folder, sends "getInput" with the request's name over the socket,
// and waits for the answer file beside it: 10 seconds for it to appear and 10 more for it to
// become readable and be read. An answer whose first line contains "ERROR" (any case) is a
// failure.
//
// Nothing on the way is taken on trust: the service must run as the user the client runs as
// (the socket's peer credentials tell), the exchange folder must be a folder only this user may
// write to (ParserAgentExchangeFolder), and the answer must be a regular file of at most
// MaxAnswerBytes() bytes.
//
// File names, encoding and the socket's line protocol are in ParserAgentProtocol.h. Requests are
// named by the process id and a per-process counter, so programs sharing one service never share
// files; the request and answer files are removed when the request ends. An answer the service
// writes after the client gave up waiting is removed by the next request of this process. While
// it waits the client lets the application process its pending events, so the interface stays
// responsive.
class TParserAgentClient {
public:
    static constexpr int DefaultWaitMs = 10000;
    // The largest answer read unless $KEP_ORATOPG_MAX_ANSWER says otherwise: far more than the
    // parse tree of any package, little enough to hold in memory a few times over.
    static constexpr qint64 DefaultMaxAnswerBytes = qint64(256) * 1024 * 1024;

    // `serverName` is the local socket the service listens on.
    explicit TParserAgentClient(QString serverName = QStringLiteral("ParserAgent"));

    // The two waits for the answer, in milliseconds: for it to appear (this also bounds the wait
    // for the service to take the request) and then for it to become readable.
    void SetTimeouts(int appearMs, int readableMs);

    // The exchange folder: $KEP_ORATOPG_DIR when set, else $XDG_RUNTIME_DIR/OraToPGServer, else
    // /tmp/OraToPGServer-<user>. A missing folder is created readable by its user only; a link,
    // a folder of another user and a folder its group or others may write to are refused.
    static QString ExchangeFolder();

    // The most bytes an answer may hold: $KEP_ORATOPG_MAX_ANSWER when set, else
    // DefaultMaxAnswerBytes. False with the reason in `failure` when the variable holds anything
    // but a positive whole number.
    static bool MaxAnswerBytes(qint64& bytes, QString& failure);

    // Has `sql` parsed. True with the answer's lines in `answer`; false with the reason in
    // `failure`. When no service listens the reason is "Server TO_XML inactiv" followed by what
    // the connection attempt met; nothing is written then, nor when the service runs as another
    // user.
    bool Parse(const QStringList& sql, bool isPGSyntax, QStringList& answer, QString& failure);

private:
    QString m_serverName;
    int m_appearMs = DefaultWaitMs;
    int m_readableMs = DefaultWaitMs;
};
