#include "KeldTextLines.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "KeldRegularFile.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace {
const QByteArray utf8Mark("\xEF\xBB\xBF", 3);
const QByteArray utf16LEMark("\xFF\xFE", 2);
const QByteArray utf16BEMark("\xFE\xFF", 2);

QByteArray byteOrderMark(KeldTextLines::Encoding encoding) {
    switch (encoding) {
    case KeldTextLines::Encoding::Utf8:
        return utf8Mark;
    case KeldTextLines::Encoding::Utf16LE:
        return utf16LEMark;
    case KeldTextLines::Encoding::Utf16BE:
        return utf16BEMark;
    case KeldTextLines::Encoding::Ansi:
        break;
    }
    return {};
}

QString encodingNameOf(KeldTextLines::Encoding encoding) {
    switch (encoding) {
    case KeldTextLines::Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case KeldTextLines::Encoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case KeldTextLines::Encoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case KeldTextLines::Encoding::Ansi:
        break;
    }
    return AnsiCodePageName();
}

int unitSize(KeldTextLines::Encoding encoding) {
    return encoding == KeldTextLines::Encoding::Utf16LE ||
                   encoding == KeldTextLines::Encoding::Utf16BE
               ? 2
               : 1;
}

// The code unit at `pos`, for finding CR and LF in any of the encodings.
char16_t unitAt(const QByteArray& bytes, qsizetype pos, KeldTextLines::Encoding encoding) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (encoding == KeldTextLines::Encoding::Utf16LE)
        return char16_t(byte(pos) | (byte(pos + 1) << 8));
    if (encoding == KeldTextLines::Encoding::Utf16BE)
        return char16_t((byte(pos) << 8) | byte(pos + 1));
    return byte(pos);
}

QList<QByteArray> splitLines(const QByteArray& body, KeldTextLines::Encoding encoding) {
    QList<QByteArray> lines;
    const int width = unitSize(encoding);
    const qsizetype end = body.size() - body.size() % width;
    qsizetype start = 0;
    qsizetype pos = 0;
    while (pos < end) {
        const char16_t unit = unitAt(body, pos, encoding);
        if (unit != u'\r' && unit != u'\n') {
            pos += width;
            continue;
        }
        lines.append(body.mid(start, pos - start));
        pos += width;
        if (unit == u'\r' && pos < end && unitAt(body, pos, encoding) == u'\n')
            pos += width;
        start = pos;
    }
    if (start < body.size())
        lines.append(body.mid(start));
    return lines;
}

// The ANSI code page's name as QStringDecoder and QStringEncoder take it; empty for the other
// encodings. A code page the platform does not know is an error rather than a fallback: text read
// or written in a guessed one would have every character outside ASCII corrupted.
QByteArray codePageFor(KeldTextLines::Encoding encoding, const QString& pathForErrors) {
    if (encoding != KeldTextLines::Encoding::Ansi)
        return {};
    const QString name = AnsiCodePageName();
    const QByteArray latin1 = name.toLatin1();
    if (!QStringDecoder(latin1.constData()).isValid() ||
        !QStringEncoder(latin1.constData()).isValid())
        throw ECodePageError(name, pathForErrors);
    return latin1;
}

// `codePage` is codePageFor(encoding). The decoder takes each piece it is given as a whole (a
// sequence cut at its end is an error) and keeps a U+FEFF at its start as text, so that no bytes
// go missing from the decoded line.
QStringDecoder decoderFor(KeldTextLines::Encoding encoding, const QByteArray& codePage) {
    const auto flags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    switch (encoding) {
    case KeldTextLines::Encoding::Utf8:
        return QStringDecoder(QStringDecoder::Utf8, flags);
    case KeldTextLines::Encoding::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE, flags);
    case KeldTextLines::Encoding::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE, flags);
    case KeldTextLines::Encoding::Ansi:
        break;
    }
    // Returned as a temporary, never moved: see encoderFor().
    return QStringDecoder(codePage.constData(), flags);
}

// `codePage` is codePageFor(encoding).
QStringEncoder encoderFor(KeldTextLines::Encoding encoding, const QByteArray& codePage) {
    switch (encoding) {
    case KeldTextLines::Encoding::Utf8:
        return QStringEncoder(QStringEncoder::Utf8);
    case KeldTextLines::Encoding::Utf16LE:
        return QStringEncoder(QStringEncoder::Utf16LE);
    case KeldTextLines::Encoding::Utf16BE:
        return QStringEncoder(QStringEncoder::Utf16BE);
    case KeldTextLines::Encoding::Ansi:
        break;
    }
    // Returned as a temporary, never moved: a moved ICU-backed converter of Qt 6.4 reports its
    // errors to a stale address, so hasError() would miss a character the code page lacks.
    return QStringEncoder(codePage.constData());
}

// Romanian s and t with comma below are missing from the central European code pages; their
// cedilla forms are what users of those code pages type and read.
QString withCedillas(QString text) {
    text.replace(QChar(0x0218), QChar(0x015E));
    text.replace(QChar(0x0219), QChar(0x015F));
    text.replace(QChar(0x021A), QChar(0x0162));
    text.replace(QChar(0x021B), QChar(0x0163));
    return text;
}

// Bytes the decoder cannot read are kept in the text as the code points U+DC00 + byte: lone low
// surrogates, which no decoding of UTF-8 or of a code page yields, so that writing the line,
// changed or not, gives those bytes back. UTF-16 needs none: every code unit, a lone surrogate too,
// is kept as it is.
constexpr char16_t escapeBase = 0xDC00;
// The longest byte sequence of one character in UTF-8 and in the multi-byte code pages.
constexpr qsizetype longestSequence = 4;

bool escapesBytes(KeldTextLines::Encoding encoding) {
    return unitSize(encoding) == 1;
}

bool isEscape(const QString& text, qsizetype i) {
    const char16_t unit = text[i].unicode();
    return unit >= escapeBase && unit <= escapeBase + 0xFF &&
           (i == 0 || !text[i - 1].isHighSurrogate());
}

// `bytes` decoded by a fresh decoder; nothing when the decoder finds an error.
std::optional<QString> decodeCleanly(const QByteArray& bytes, KeldTextLines::Encoding encoding,
                                     const QByteArray& codePage) {
    QStringDecoder decoder = decoderFor(encoding, codePage);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString decodeLine(const QByteArray& line, KeldTextLines::Encoding encoding,
                   const QByteArray& codePage) {
    if (std::optional<QString> text = decodeCleanly(line, encoding, codePage))
        return *text;
    if (!escapesBytes(encoding))
        return decoderFor(encoding, codePage)(line);
    // Character by character: the shortest run of bytes that decodes to text, else one byte kept.
    QString text;
    for (qsizetype pos = 0; pos < line.size();) {
        std::optional<QString> character;
        qsizetype length = 1;
        for (; length <= longestSequence && pos + length <= line.size(); ++length) {
            character = decodeCleanly(line.mid(pos, length), encoding, codePage);
            if (character && !character->isEmpty())
                break;
            character.reset();
        }
        if (character) {
            text += *character;
            pos += length;
        } else {
            text += QChar(char16_t(escapeBase + static_cast<unsigned char>(line[pos])));
            ++pos;
        }
    }
    return text;
}

// `text` in the encoding; kept bytes (see escapeBase) go back as they were.
QByteArray encodeLine(const QString& text, KeldTextLines::Encoding encoding,
                      QStringEncoder& encoder) {
    // The encoder's result refers to the text it encodes: it becomes bytes here, while the part
    // still lives.
    const auto encodePart = [&](qsizetype from, qsizetype to) -> QByteArray {
        const QString part = text.mid(from, to - from);
        return encoder(encoding == KeldTextLines::Encoding::Ansi ? withCedillas(part) : part);
    };
    if (!escapesBytes(encoding))
        return encodePart(0, text.size());
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isEscape(text, i))
            continue;
        bytes += encodePart(start, i);
        bytes += char(text[i].unicode() - escapeBase);
        start = i + 1;
    }
    bytes += encodePart(start, text.size());
    return bytes;
}
} // namespace

QString AnsiCodePageName() {
    const QString configured = qEnvironmentVariable("KEP_ANSI_CODEPAGE");
    return configured.isEmpty() ? QStringLiteral("windows-1250") : configured;
}

KeldTextLines::KeldTextLines(QStringList lines, Encoding encoding)
    : m_lines(std::move(lines))
    , m_encoding(encoding) {}

KeldTextLines KeldTextLines::load(const QString& path) {
    return fromBytes(ReadRegularFile(path), path);
}

KeldTextLines KeldTextLines::fromBytes(const QByteArray& bytes, const QString& pathForErrors) {
    KeldTextLines text;
    QByteArray body = bytes;
    if (bytes.startsWith(utf8Mark)) {
        text.m_encoding = Encoding::Utf8;
        body = bytes.mid(utf8Mark.size());
    } else if (bytes.startsWith(utf16LEMark)) {
        text.m_encoding = Encoding::Utf16LE;
        body = bytes.mid(utf16LEMark.size());
    } else if (bytes.startsWith(utf16BEMark)) {
        text.m_encoding = Encoding::Utf16BE;
        body = bytes.mid(utf16BEMark.size());
    }
    // A UTF-16 file of odd length ends in half a code unit, which no line holds.
    if (unitSize(text.m_encoding) == 2 && body.size() % 2 != 0) {
        text.m_trailingByte = body.right(1);
        body.chop(1);
    }
    const QByteArray codePage = codePageFor(text.m_encoding, pathForErrors);
    text.m_loadedBytes = splitLines(body, text.m_encoding);
    for (const QByteArray& line : std::as_const(text.m_loadedBytes))
        text.m_loadedLines.append(decodeLine(line, text.m_encoding, codePage));
    text.m_lines = text.m_loadedLines;
    return text;
}

QByteArray KeldTextLines::toBytes(const QString& pathForErrors) const {
    QStringEncoder encoder = encoderFor(m_encoding, codePageFor(m_encoding, pathForErrors));
    const QByteArray lineEnd = encoder(QStringLiteral("\r\n"));
    // Lines move when others are inserted or removed before them, so an unchanged line is found by
    // its text, not its index. Loaded lines of equal text are used in file order; a line repeated
    // more often than it was loaded reuses the last one's bytes.
    QHash<QString, QList<qsizetype>> loadedByText;
    for (qsizetype i = 0; i < m_loadedLines.size(); ++i)
        loadedByText[m_loadedLines[i]].append(i);
    QByteArray out = byteOrderMark(m_encoding);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto loaded = loadedByText.find(m_lines[i]);
        if (loaded != loadedByText.end()) {
            out += m_loadedBytes[loaded->size() > 1 ? loaded->takeFirst() : loaded->first()];
        } else {
            out += encodeLine(m_lines[i], m_encoding, encoder);
            if (encoder.hasError())
                throw EEncodingError(pathForErrors, encodingNameOf(m_encoding));
        }
        out += lineEnd;
    }
    return out + m_trailingByte;
}

bool KeldTextLines::holdsText() const {
    bool decoded = false;
    bool undecoded = false;
    for (const QString& line : m_loadedLines) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i].isNull())
                return false;
            (escapesBytes(m_encoding) && isEscape(line, i) ? undecoded : decoded) = true;
        }
    }
    return decoded || !undecoded;
}

QString KeldTextLines::encodingName() const {
    return encodingNameOf(m_encoding);
}

void KeldTextLines::save(const QString& path) const {
    WriteFileAtomically(path, toBytes(path));
}
