#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The exchange with the parsing service, as agreed between the client and every service; written
// out for authors of other services in docs/parser-agent-protocol.md.
//
// Files. The request and its answer lie in the exchange folder, named by a decimal request id H
// unique to the requesting process and request: H.SQL holds Oracle text, H.SQLPG text already in
// PostgreSQL syntax, and the service answers with H.XML beside it. Both are UTF-8 text lines; the
// request is written with LF after every line, an answer may end its lines with LF or CR LF and
// may start with a UTF-8 byte-order mark. A line end after the last line does not make an extra
// empty line. The service creates the answer whole (it writes another name in the same folder and
// renames it to H.XML), because on this system a file can be opened while it is being written.
// The answer is the XML parse tree, or a text whose first line contains "ERROR" in any letter case.
// Client and service run as the same user, and the folder is that user's alone. Each creates its
// files as new files, never through a link; each reads the other's file only when it is a regular
// file of that user, and only up to a size limit. The request stays in place until the client has
// its answer or gives up; a service does not answer a request whose file is gone.
//
// Socket. The service listens on a local socket ("ParserAgent" unless told otherwise). For each
// request the client connects and sends one UTF-8 line, "getInput <absolute request path>\n".
// Once the service has taken the request it replies "OK\n"; a request it refuses is answered
// "ERROR <reason>\n" and gets no answer file. Then the client waits for the answer file.
namespace ParserAgentProtocol {

inline const QString DefaultServerName = QStringLiteral("ParserAgent");
inline const QByteArray GetInputCommand = QByteArrayLiteral("getInput");
inline const QByteArray AcceptedReply = QByteArrayLiteral("OK");
inline const QByteArray RefusedReply = QByteArrayLiteral("ERROR");

inline const QString OracleRequestSuffix = QStringLiteral(".SQL");
inline const QString PGRequestSuffix = QStringLiteral(".SQLPG");
inline const QString AnswerSuffix = QStringLiteral(".XML");

// The answer file of a request file: its name with the request suffix replaced by ".XML"; empty
// when the name has neither request suffix.
QString AnswerPathFor(const QString& requestPath);
// Whether the request file `requestPath` holds text in PostgreSQL syntax (its suffix is ".SQLPG").
bool IsPGRequest(const QString& requestPath);

// The line that asks the service to answer the request file `requestPath`.
QByteArray RequestLine(const QString& requestPath);
// The request file a line asks for; nothing when the line is no "getInput" request. `line` may
// still end with its line break.
std::optional<QString> RequestedPath(const QByteArray& line);
// The reply that refuses a request: "ERROR " and `reason` on one line.
QByteArray RefusalReply(const QString& reason);

// The answer file that carries the parse tree `xml` as the parser wrote it, except that its first
// line never reads as an error: when an XML text has "error" in its first line (an identifier such
// as RAISE_APPLICATION_ERROR in a tree written on one line), the XML declaration is put on a line
// of its own, or put in front when there is none. Text that is not XML is left as it is.
QByteArray TreeAnswer(QByteArray xml);
// The answer file that reports a failed parse: "ERROR " and `message` on one line.
QByteArray ErrorAnswer(const QString& message);

// The lines as the bytes of an exchange file: UTF-8, LF after every line. Empty when a line
// holds text that UTF-8 cannot encode (a lone surrogate); `ok` tells the cases apart.
QByteArray EncodeLines(const QStringList& lines, bool* ok);

// The lines of an exchange file's bytes; nothing when they are not valid UTF-8.
std::optional<QStringList> DecodeLines(QByteArray bytes);

} // namespace ParserAgentProtocol
