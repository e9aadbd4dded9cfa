// kep_test_parser_agent: a parsing service for the tests of the exchange. It listens on the local
// socket named by its first argument ("ParserAgent" without one), prints "ready" once it listens,
// and answers every request by rules read from marker lines of the SQL text:
//
//   -- answer: <file>   the answer is a copy of <file>
//   -- error            the answer's first line is "ERROR ..."
//   -- slow <ms>        the answer is written <ms> milliseconds late
//   -- silent           the request is taken but never answered
//   -- refuse           the request is refused ("ERROR ..." reply, no answer)
//   -- no-ack           the request line gets no reply at all
//   -- link-to: <path>  the answer is a symbolic link to <path>
//   -- fifo             the answer is a FIFO nobody writes into
//
// Without a marker the answer is an XML echo of the request: the request file's name, the syntax
// its suffix announces and every SQL line, with CR LF line ends.
#include "ParserAgentProtocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Rules {
    QString answerFrom;
    QString linkTo;
    bool fifo = false;
    bool error = false;
    bool silent = false;
    bool refuse = false;
    bool noAck = false;
    int delayMs = 0;
};

Rules rulesOf(const QStringList& lines) {
    Rules rules;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u"-- answer:"_s))
            rules.answerFrom = line.mid(10).trimmed();
        else if (line.startsWith(u"-- link-to:"_s))
            rules.linkTo = line.mid(11).trimmed();
        else if (line == u"-- fifo"_s)
            rules.fifo = true;
        else if (line == u"-- error"_s)
            rules.error = true;
        else if (line == u"-- silent"_s)
            rules.silent = true;
        else if (line == u"-- refuse"_s)
            rules.refuse = true;
        else if (line == u"-- no-ack"_s)
            rules.noAck = true;
        else if (line.startsWith(u"-- slow "_s))
            rules.delayMs = line.mid(8).trimmed().toInt();
    }
    return rules;
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QByteArray echoOf(const QString& requestPath, const QStringList& lines) {
    const bool pg = requestPath.endsWith(ParserAgentProtocol::PGRequestSuffix);
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"_s;
    xml += u"<request file=\"%1\" syntax=\"%2\">\r\n"_s.arg(
        escaped(QFileInfo(requestPath).fileName()), pg ? u"postgresql"_s : u"oracle"_s);
    for (const QString& line : lines)
        xml += u"<line>"_s + escaped(line) + u"</line>\r\n"_s;
    xml += u"</request>\r\n"_s;
    return xml.toUtf8();
}

// Writes the answer whole: another name in the same folder, renamed when complete.
void writeAnswer(const QString& answerPath, const QByteArray& contents) {
    QSaveFile file(answerPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(answerPath));
    }
}

// Puts what the rules ask for in place of an answer file.
void plantAnswer(const QString& answerPath, const Rules& rules) {
    const QByteArray answer = QFile::encodeName(answerPath);
    const int result =
        rules.fifo ? ::mkfifo(answer.constData(), 0600)
                   : ::symlink(QFile::encodeName(rules.linkTo).constData(), answer.constData());
    if (result != 0)
        std::fprintf(stderr, "cannot plant %s\n", answer.constData());
}

void serve(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine().trimmed();
        const QByteArray command = ParserAgentProtocol::GetInputCommand + ' ';
        if (!line.startsWith(command)) {
            socket->write("ERROR unknown command\n");
            continue;
        }
        const QString requestPath = QString::fromUtf8(line.mid(command.size()));
        const QString answerPath = ParserAgentProtocol::AnswerPathFor(requestPath);
        QFile request(requestPath);
        if (answerPath.isEmpty() || !request.open(QIODevice::ReadOnly)) {
            socket->write("ERROR cannot read the request\n");
            continue;
        }
        const std::optional<QStringList> sql = ParserAgentProtocol::DecodeLines(request.readAll());
        if (!sql) {
            socket->write("ERROR the request is not UTF-8\n");
            continue;
        }

        const Rules rules = rulesOf(*sql);
        if (rules.noAck)
            continue;
        if (rules.refuse) {
            socket->write("ERROR refused by the test service\n");
            continue;
        }
        socket->write(ParserAgentProtocol::AcceptedReply + '\n');
        if (rules.silent)
            continue;
        if (!rules.linkTo.isEmpty() || rules.fifo) {
            plantAnswer(answerPath, rules);
            continue;
        }

        QByteArray contents;
        if (!rules.answerFrom.isEmpty()) {
            QFile source(rules.answerFrom);
            if (source.open(QIODevice::ReadOnly))
                contents = source.readAll();
            else
                contents = "ERROR test service: cannot read " + rules.answerFrom.toUtf8() + '\n';
        } else if (rules.error) {
            contents = "ERROR test service: the text does not parse\n<statement/>\n";
        } else {
            contents = echoOf(requestPath, *sql);
        }
        QTimer::singleShot(rules.delayMs, qApp,
                           [answerPath, contents] { writeAnswer(answerPath, contents); });
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString name =
        arguments.size() > 1 ? arguments.at(1) : ParserAgentProtocol::DefaultServerName;

    QLocalServer server;
    QLocalServer::removeServer(name);
    if (!server.listen(name)) {
        std::fprintf(stderr, "cannot listen on %s: %s\n", qPrintable(name),
                     qPrintable(server.errorString()));
        return 1;
    }
    QObject::connect(&server, &QLocalServer::newConnection, &server, [&server] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { serve(socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
