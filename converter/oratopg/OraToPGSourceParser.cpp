/*
 * Reads a source file as UTF-8 text, with CRLF line ends turned into LF, and parses it into an XML
 * tree. The tree comes either from the in-process parser or from ParserAgent, whose text answer is
 * loaded as XML. A file that cannot be opened throws before either parser runs.
 */
#include "OraToPGSourceParser.h"

#include "KeldExceptions.h"
#include "ParserAgentClient.h"

#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString readText(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(fileName, file.errorString());
    QString text = QString::fromUtf8(file.readAll());
    text.replace(u"\r\n"_s, u"\n"_s);
    return text;
}

} // namespace

bool OraToPGSourceParser::parse(const QString& fileName, pugi::xml_document& tree,
                                PlsqlParseReport& report, QString& failure) const {
    // Reset first, so the service path, which knows no objects or errors one by one, returns an
    // empty report.
    report = PlsqlParseReport();
    const QString text = readText(fileName);
    if (m_service)
        return parseByService(text, tree, failure);
    PlsqlParseOptions options;
    options.pgSyntax = m_pgSyntax;
    report = ParsePlsql(text, tree, options);
    return true;
}

bool OraToPGSourceParser::parseByService(const QString& text, pugi::xml_document& tree,
                                         QString& failure) const {
    // The service takes lines; a final newline is dropped so the text does not gain an empty last
    // line.
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n'))
        lines.removeLast();
    QStringList answer;
    if (!TParserAgentClient().Parse(lines, m_pgSyntax, answer, failure))
        return false;
    // The service reports a text it cannot parse with "ERROR" in its first line, as the
    // converter reads its answers.
    if (!answer.isEmpty() && answer.first().toUpper().contains(u"ERROR")) {
        failure = answer.first();
        return false;
    }
    const QByteArray xml = answer.join(u'\n').toUtf8();
    // The list is freed before the tree is built, so only the joined bytes and the tree are held
    // at once.
    answer.clear();
    const pugi::xml_parse_result result =
        tree.load_buffer(xml.constData(), size_t(xml.size()),
                         pugi::parse_default | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    if (!result) {
        // A failed load leaves no partial tree behind for the caller.
        tree.reset();
        failure = u"The parsing service's answer is not valid XML: %1 at offset %2"_s.arg(
            QString::fromUtf8(result.description()), QString::number(qint64(result.offset)));
        return false;
    }
    return true;
}
