/*
 * Reads information label captions into lines of styled segments in one forward pass. Parser keeps
 * a list of lines, each a list of segments. Each code copies the last segment, alters its font or
 * shadow flag and hands it to change, which rewrites that segment if it is still empty and
 * otherwise appends a new one. Plain and escaped characters go into the last segment's text.
 * FmtLabelColor maps an "@" index to a colour, and EscapeFmtLabelMarkup escapes the codes so that
 * any text reads as plain characters.
 */
#include "KeldFmtLabelMarkup.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The colours of indices 0 to 15, in FmtLabelColor's order.
constexpr std::array<TColor, 16> StandardColors = {
    0,        128, 32768, 32896, 8388608,  8388736,  8421376,  8421504,
    12632256, 255, 65280, 65535, 16711680, 16711935, 16776960, 16777215};
constexpr TColor FirstSystemColor = 0xFF000000;
// Bound for "&n": "&0" gives 1 point and "&999" gives 200.
constexpr int LargestMarkupSize = 200;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

class Parser {
public:
    Parser(const QString& caption, const TKeldMarkupFont& font)
        : m_caption(caption)
        , m_lines{{TKeldFmtSegment{QString(), font, false}}} {}

    QList<QList<TKeldFmtSegment>> run() {
        const qsizetype size = m_caption.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = m_caption[i];
            if (c == u'\r') {
                const TKeldFmtSegment& current = segment();
                // The new line's first segment carries on the current font and shadow.
                m_lines.append({TKeldFmtSegment{QString(), current.Font, current.Shadow}});
            } else if (c == u'%') {
                TKeldFmtSegment next = segment();
                // Goes through change, so "%%" on an empty segment leaves it unshadowed and starts
                // no new segment.
                next.Shadow = !next.Shadow;
                change(next);
            } else if (c == u'$' || c == u'&' || c == u'@') {
                qsizetype end = i + 1;
                const std::optional<qint64> number = readNumber(end);
                if (number)
                    apply(c, *number);
                // readNumber moves end past the digits, and the loop's ++i then lands just after
                // them: "&12x" at 0 sets end to 3 and resumes at "x". Without digits end stays at
                // i + 1 and nothing is skipped.
                i = end - 1;
            } else if (c == u'\\' && i + 1 < size && isEscaped(m_caption[i + 1])) {
                // Only the four codes can be escaped; a backslash before anything else, or at the
                // very end, falls to the plain-text branch.
                segment().Text += m_caption[++i];
            } else {
                segment().Text += c;
            }
        }
        // Moving out leaves the parser's lines empty; ParseFmtLabelMarkup calls run once on a
        // temporary.
        return std::move(m_lines);
    }

private:
    static bool isEscaped(QChar c) { return c == u'$' || c == u'%' || c == u'&' || c == u'@'; }

    TKeldFmtSegment& segment() { return m_lines.last().last(); }

    // The digits from `at`, moving `at` past them; nothing without digits. Long runs of digits
    // saturate instead of overflowing.
    std::optional<qint64> readNumber(qsizetype& at) const {
        if (at >= m_caption.size() || !isDigit(m_caption[at]))
            return std::nullopt;
        qint64 value = 0;
        for (; at < m_caption.size() && isDigit(m_caption[at]); ++at)
            value = std::min<qint64>(value * 10 + (m_caption[at].unicode() - u'0'), 1'000'000);
        return value;
    }

    void apply(QChar code, qint64 number) {
        TKeldFmtSegment next = segment();
        if (code == u'$') {
            // Numbers above 3 leave the style unchanged and start no segment.
            if (number > 3)
                return;
            next.Font.Italic = number == 1 || number == 3;
            next.Font.Bold = number == 2 || number == 3;
        } else if (code == u'&') {
            next.Font.Size = int(std::clamp<qint64>(number, 1, LargestMarkupSize));
        } else {
            // Indices past the table, such as "@37", change nothing.
            if (number >= FmtLabelColorCount)
                return;
            next.Font.Color = FmtLabelColor(int(number));
        }
        change(next);
    }

    // The current segment takes the values of `next` while its text is empty; otherwise they
    // start a new segment.
    void change(TKeldFmtSegment next) {
        // Replacing an empty segment means that codes in a row, such as "$2&14", yield one segment
        // and no empty ones between them.
        if (segment().Text.isEmpty()) {
            next.Text.clear();
            segment() = next;
            return;
        }
        // next was copied from a segment that has text, so it must start empty.
        next.Text.clear();
        m_lines.last().append(next);
    }

    const QString& m_caption;
    QList<QList<TKeldFmtSegment>> m_lines;
};

} // namespace

TColor FmtLabelColor(int index) {
    // Out-of-range indices give 0.
    if (index < 0 || index >= FmtLabelColorCount)
        return 0;
    if (index < int(StandardColors.size()))
        return StandardColors[size_t(index)];
    // Indices 16 to 36 count up from FirstSystemColor: 16 gives FirstSystemColor itself and 36
    // gives FirstSystemColor + 20.
    return FirstSystemColor + TColor(index - int(StandardColors.size()));
}

QList<QList<TKeldFmtSegment>> ParseFmtLabelMarkup(const QString& caption,
                                                  const TKeldMarkupFont& font) {
    return Parser(caption, font).run();
}

QString EscapeFmtLabelMarkup(const QString& plain) {
    // A "\\" before anything but a code is itself text, so only the codes need one.
    QString escaped;
    // Enough for the worst case, in which every character is a code.
    escaped.reserve(plain.size() * 2);
    for (const QChar c : plain) {
        if (QStringView(u"$%&@").contains(c))
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}
