/*
 * Converts between request and answer file names, and between lists of text lines and UTF-8 bytes.
 */
#include "ParserAgentProtocol.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace ParserAgentProtocol {

QString AnswerPathFor(const QString& requestPath) {
    // The PG suffix is tried first and the first match wins; a name ending in neither gives an
    // empty path.
    for (const QString& suffix : {PGRequestSuffix, OracleRequestSuffix}) {
        if (requestPath.endsWith(suffix))
            return requestPath.chopped(suffix.size()) + AnswerSuffix;
    }
    return QString();
}

QByteArray EncodeLines(const QStringList& lines, bool* ok) {
    QStringEncoder encoder(QStringConverter::Utf8);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        // Every line, the last one included, ends in a newline, so lines a and b give a, newline,
        // b, newline.
        bytes += '\n';
    }
    const bool sound = !encoder.hasError();
    if (ok)
        *ok = sound;
    return sound ? bytes : QByteArray();
}

std::optional<QStringList> DecodeLines(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;

    QStringList lines = text.split(u'\n');
    // A final newline leaves an empty last piece, and empty text splits into one piece: both are
    // dropped, so a CR LF b LF gives a and b, and no bytes give no lines.
    if (text.endsWith(u'\n') || text.isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace ParserAgentProtocol
