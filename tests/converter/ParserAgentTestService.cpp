// kep_test_parser_agent: a parsing service for the tests of the exchange, ParserAgentServer with a
// parse function that answers by rules read from marker lines of the request's text. It listens on
// the local socket named by its first argument ("ParserAgent" without one), takes requests of at
// most as many bytes as its second argument says (the server's default without one), and prints
// "ready" once it listens.
//
//   -- answer: <file>   the parse tree is the bytes of <file>, as they are
//   -- error            the parse fails with "test service: the text does not parse"
//   -- slow <ms>        the parse takes <ms> milliseconds
//
// Without a marker the tree is an XML echo of the request: the syntax the request's name announces
// and every line of its text, with CR LF line ends.
#include "ParserAgentProtocol.h"
#include "ParserAgentServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct Rules {
    QString answerFrom;
    bool error = false;
    int delayMs = 0;
};

Rules rulesOf(const QStringList& lines) {
    Rules rules;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u"-- answer:"_s))
            rules.answerFrom = line.mid(10).trimmed();
        else if (line == u"-- error"_s)
            rules.error = true;
        else if (line.startsWith(u"-- slow "_s))
            rules.delayMs = line.mid(8).trimmed().toInt();
    }
    return rules;
}

QByteArray echoOf(const QStringList& lines, bool isPGSyntax) {
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"_s;
    xml += u"<request syntax=\"%1\">\r\n"_s.arg(isPGSyntax ? u"postgresql"_s : u"oracle"_s);
    for (const QString& line : lines)
        xml += u"<line>"_s + line.toHtmlEscaped() + u"</line>\r\n"_s;
    xml += u"</request>\r\n"_s;
    return xml.toUtf8();
}

ParserAgentParseResult parseByMarkers(const QString& text, bool isPGSyntax) {
    const QStringList lines = text.split(u'\n');
    const Rules rules = rulesOf(lines);
    QThread::msleep(rules.delayMs);
    if (rules.error)
        return ParserAgentParseResult::failure(u"test service: the text does not parse"_s);
    if (rules.answerFrom.isEmpty())
        return ParserAgentParseResult::tree(echoOf(lines, isPGSyntax));
    QFile source(rules.answerFrom);
    if (!source.open(QIODevice::ReadOnly))
        return ParserAgentParseResult::failure(u"test service: cannot read "_s + rules.answerFrom);
    return ParserAgentParseResult::tree(source.readAll());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString name =
        arguments.size() > 1 ? arguments.at(1) : ParserAgentProtocol::DefaultServerName;

    ParserAgentServer server(parseByMarkers);
    if (arguments.size() > 2)
        server.setMaxRequestBytes(arguments.at(2).toLongLong());
    QString failure;
    if (!server.listen(name, failure)) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
