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
class TParserAgentClient {
public:
    // The exchange folder: $KEP_ORATOPG_DIR when set, else $XDG_RUNTIME_DIR/OraToPGServer, else
    // /tmp/OraToPGServer-<user>.
    static QString ExchangeFolder();

    // Has `sql` parsed. True with the answer's lines in `answer`; false with the reason in
    // `failure` ("Server TO_XML inactiv" when no service listens; nothing is written then).
    bool Parse(const QStringList& sql, bool isPGSyntax, QStringList& answer, QString& failure);
};
