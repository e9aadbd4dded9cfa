/*
 * Builds and reads the bytes of the exchange: the request and reply lines on the socket, and the
 * request and answer files. Refusals and error answers share errorLine, which flattens a message
 * to one line so that the client reading a line gets all of it. TreeAnswer changes a tree only
 * when its first line would read as an error. DecodeLines and EncodeLines turn file bytes into
 * text lines and back, handling the byte-order mark and CR before LF.
 */
#include "ParserAgentProtocol.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray XmlDeclaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// "ERROR " and `text` on one line: every line break in it, of whatever kind, becomes a space.
QByteArray errorLine(const QString& text) {
    // CR LF is tried before a lone CR, so the pair becomes one space, not two.
    static const QRegularExpression lineBreaks(u"\\r\\n|\\r|\\n"_s);
    return ParserAgentProtocol::RefusedReply + ' ' +
           QString(text).replace(lineBreaks, u" "_s).toUtf8() + '\n';
}

// Whether the first line of `bytes` reads as an error to the client.
bool firstLineReadsAsError(const QByteArray& bytes) {
    // With no LF the whole text is the first line.
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QByteArray firstLine = lineEnd < 0 ? bytes : bytes.first(lineEnd);
    return QString::fromUtf8(firstLine).contains(u"ERROR"_s, Qt::CaseInsensitive);
}

} // namespace

namespace ParserAgentProtocol {

QString AnswerPathFor(const QString& requestPath) {
    // For example "/x/7.SQLPG" becomes "/x/7.XML", and "/x/7.txt" gives an empty string.
    for (const QString& suffix : {PGRequestSuffix, OracleRequestSuffix}) {
        if (requestPath.endsWith(suffix))
            return requestPath.chopped(suffix.size()) + AnswerSuffix;
    }
    return QString();
}

bool IsPGRequest(const QString& requestPath) {
    return requestPath.endsWith(PGRequestSuffix);
}

QByteArray RequestLine(const QString& requestPath) {
    return GetInputCommand + ' ' + requestPath.toUtf8() + '\n';
}

std::optional<QString> RequestedPath(const QByteArray& line) {
    const QByteArray command = GetInputCommand + ' ';
    QByteArray request = line;
    // Both CR and LF are stripped, so a line ended with CR LF is understood as well.
    while (request.endsWith('\n') || request.endsWith('\r'))
        request.chop(1);
    if (!request.startsWith(command))
        return std::nullopt;
    // The path is everything after the single space; it may be empty, which the request check
    // refuses.
    return QString::fromUtf8(request.mid(command.size()));
}

QByteArray RefusalReply(const QString& reason) {
    return errorLine(reason);
}

QByteArray TreeAnswer(QByteArray xml) {
    // A tree whose first line has no "error" goes out byte for byte, byte-order mark included.
    if (!firstLineReadsAsError(xml))
        return xml;
    // The mark is dropped so that a declaration right after it is found at the start.
    if (xml.startsWith(ByteOrderMark))
        xml.remove(0, ByteOrderMark.size());
    if (xml.startsWith("<?xml")) {
        // For example `<?xml version="1.0"?><a>RAISE_APPLICATION_ERROR</a>` gets a LF after "?>",
        // leaving the declaration alone on the first line.
        const qsizetype declarationEnd = xml.indexOf("?>");
        if (declarationEnd >= 0)
            xml.insert(declarationEnd + 2, '\n');
    } else if (xml.trimmed().startsWith('<')) {
        xml.prepend(XmlDeclaration + '\n');
    }
    return xml;
}

QByteArray ErrorAnswer(const QString& message) {
    // A blank message would leave "ERROR" with nothing after it, so a fixed reason stands in.
    return errorLine(message.trimmed().isEmpty() ? u"the parser gave no reason"_s : message);
}

QByteArray EncodeLines(const QStringList& lines, bool* ok) {
    QStringEncoder encoder(QStringConverter::Utf8);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += '\n';
    }
    // The encoder's error state covers every line encoded, so one bad line empties the whole
    // result.
    const bool sound = !encoder.hasError();
    if (ok)
        *ok = sound;
    return sound ? bytes : QByteArray();
}

std::optional<QStringList> DecodeLines(QByteArray bytes) {
    if (bytes.startsWith(ByteOrderMark))
        bytes.remove(0, ByteOrderMark.size());
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;

    QStringList lines = text.split(u'\n');
    // split leaves an empty string after a final LF, and one empty string for empty text; dropping
    // it gives "a\nb\n" two lines and "" none.
    if (text.endsWith(u'\n') || text.isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        // Only a CR just before the LF is removed; one inside a line stays.
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace ParserAgentProtocol
