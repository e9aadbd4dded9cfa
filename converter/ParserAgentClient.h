#pragma once

#include <QString>
#include <QStringList>

// The exchange with the parsing service, the separate program that turns Oracle (or PostgreSQL)
// SQL text into the XML parse tree the converter walks.
//
// The service listens on the local socket "ParserAgent". A request writes the SQL text to a
// request file in the exchange folder, sends "getInput" with the request's name over the socket,
// and waits for the answer file beside it: 10 seconds for it to appear and 10 more for it to
// become readable. An answer whose first line contains "ERROR" (any case) is a failure.
//
// File names, encoding and the socket's line protocol are in ParserAgentProtocol.h. Requests are
// named by the process id and a per-process counter, so programs sharing one service never share
// files; the request and answer files are removed when the request ends. While it waits the
// client lets the application process its pending events, so the interface stays responsive.
class TParserAgentClient {
public:
    static constexpr int DefaultWaitMs = 10000;

    // `serverName` is the local socket the service listens on.
    explicit TParserAgentClient(QString serverName = QStringLiteral("ParserAgent"));

    // The two waits for the answer, in milliseconds: for it to appear (this also bounds the wait
    // for the service to take the request) and then for it to become readable.
    void SetTimeouts(int appearMs, int readableMs);

    // The exchange folder: $KEP_ORATOPG_DIR when set, else $XDG_RUNTIME_DIR/OraToPGServer, else
    // /tmp/OraToPGServer-<user>. A missing folder is created readable by its user only; a folder
    // that belongs to another user is refused.
    static QString ExchangeFolder();

    // Has `sql` parsed. True with the answer's lines in `answer`; false with the reason in
    // `failure` ("Server TO_XML inactiv" when no service listens; nothing is written then).
    bool Parse(const QStringList& sql, bool isPGSyntax, QStringList& answer, QString& failure);

private:
    QString m_serverName;
    int m_appearMs = DefaultWaitMs;
    int m_readableMs = DefaultWaitMs;
};
