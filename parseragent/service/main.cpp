// ParserAgent: the parsing service. Listens on the local socket "ParserAgent" and answers the
// requests of oratopg and of the converter with our parser's trees (docs/parser-agent-protocol.md).
#include "ParserAgentExchangeFolder.h"
#include "ParserAgentPlsqlParse.h"
#include "ParserAgentProtocol.h"
#include "ParserAgentServer.h"
#include "ParserAgentStopSignals.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// Printed for -h or --help, and after the message for an unknown argument.
QString usage() {
    return QStringLiteral(
        "Usage: ParserAgent [-h|--help]\n"
        "The parsing service: parses the Oracle PL/SQL (or PostgreSQL) text of each request with\n"
        "its own parser and answers with the parse tree, or with the syntax errors, each with its\n"
        "line and column.\n"
        "\n"
        "It listens on the local socket \"ParserAgent\" in the temporary folder ($TMPDIR, else\n"
        "/tmp) and checks, and creates when missing, the exchange folder its clients use:\n"
        "$KEP_ORATOPG_DIR, else $XDG_RUNTIME_DIR/OraToPGServer, else /tmp/OraToPGServer-<user>.\n"
        "SIGTERM or SIGINT stops it once the parses under way have ended.\n"
        "\n"
        "Exit status: 0 after a stop signal, 1 when it cannot serve (the socket taken by another\n"
        "service, an unsound exchange folder), 2 for a usage error.\n");
}

// Reports how each request that was not answered with a tree ended.
void logEndings(ParserAgentServer& server, QTextStream& err) {
    // The server is the connection's context, so the lambda is dropped with the server. `err` is
    // captured by reference; it is declared in main before the server, so it outlives the server.
    QObject::connect(
        &server, &ParserAgentServer::requestEnded, &server,
        [&err](const QString& path, ParserAgentServer::Ending ending, const QString& detail) {
            // Requests answered with a tree are not logged; a request without a path is shown as
            // "-".
            if (ending == ParserAgentServer::Ending::Answered)
                return;
            err << "ParserAgent: " << (path.isEmpty() ? QStringLiteral("-") : path) << ": "
                << detail << Qt::endl;
        });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program name.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Help is given only when it is the sole argument; "-h -h" or "--help x" goes to the
    // unknown-argument branch and exits with 2.
    if (arguments == QStringList{QStringLiteral("-h")} ||
        arguments == QStringList{QStringLiteral("--help")}) {
        out << usage();
        out.flush();
        // Status 1 when the help text could not be written, for example to a closed pipe.
        return out.status() == QTextStream::Ok ? 0 : 1;
    }
    if (!arguments.isEmpty()) {
        // Only the first unexpected argument is named.
        err << "ParserAgent: unknown argument " << arguments.first() << "\n\n" << usage();
        return 2;
    }

    // One failure text serves every setup step; each step that fails fills it before main prints
    // it and exits with 1.
    QString failure;
    ParserAgentExchangeFolder folder;
    const QString folderPath = ParserAgentExchangeFolder::DefaultPath();
    // The exchange folder is checked first, so an unsound folder stops the service before any
    // handler or socket exists.
    if (!folder.open(folderPath, failure)) {
        err << "ParserAgent: the exchange folder cannot be used: " << failure << Qt::endl;
        return 1;
    }
    // Declared before the server, so it is destroyed after the server and stop signals stay
    // handled for as long as the server lives.
    ParserAgentStopSignals stopSignals;
    if (!stopSignals.install(failure)) {
        err << "ParserAgent: " << failure << Qt::endl;
        return 1;
    }
    // The server calls ParserAgentPlsqlParse for each request's text.
    ParserAgentServer server(ParserAgentPlsqlParse);
    if (!server.listen(ParserAgentProtocol::DefaultServerName, failure)) {
        err << "ParserAgent: " << failure << Qt::endl;
        return 1;
    }
    logEndings(server, err);
    out << "ParserAgent: listening on " << server.fullServerName() << ", exchange folder "
        << folder.path() << Qt::endl;
    // A failed banner write is reported on standard error but does not stop serving.
    if (out.status() != QTextStream::Ok)
        err << "ParserAgent: cannot write to standard output; serving all the same" << Qt::endl;
    // Returns 0 once stop has called QCoreApplication::quit.
    return app.exec();
}
