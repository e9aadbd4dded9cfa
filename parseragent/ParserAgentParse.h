#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>

// What one parse gives the parsing service: the XML parse tree, or the reason there is none.
struct ParserAgentParseResult {
    // The tree `xml`, UTF-8 text.
    static ParserAgentParseResult tree(QByteArray xml) { return {true, std::move(xml), {}}; }
    // No tree, because of `message` (a syntax error names the line, the column and the text
    // around it).
    static ParserAgentParseResult failure(QString message) {
        return {false, {}, std::move(message)};
    }

    bool parsed = false;
    QByteArray xml;
    QString error;
};

// Parses `text`, Oracle PL/SQL, or PostgreSQL text when `isPGSyntax`. It is called on a worker
// thread, several calls at once, so it keeps no state between calls that is not its own to guard.
// An exception it lets out is the request's failure, with the exception's text.
using ParserAgentParseFunction =
    std::function<ParserAgentParseResult(const QString& text, bool isPGSyntax)>;
