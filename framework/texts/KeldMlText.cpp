/*
 * Works by splitting the stored text again on every call, with nothing cached, so each read or
 * write sees the current text. Writes split the text, change one line and join the lines back with
 * CR LF, so a text that used LF or CR alone comes back with CR LF after any SetLinie or SetCelula.
 * Cells are found by listing the single-quote positions of one line and pairing them from the
 * left.
 */
#include "KeldMlText.h"

#include "KeldExceptions.h"

#include <QList>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
const QString lineBreak = u"\r\n"_s;

// A CR followed by LF counts as one break, and a break at the end adds a line only when text
// follows it: "a\r\nb\n" gives "a" and "b". Empty lines between breaks are kept, so "a\n\nb" gives
// three lines. An empty text gives no lines.
QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QChar c = text[pos];
        if (c != u'\r' && c != u'\n') {
            ++pos;
            continue;
        }
        lines.append(text.mid(start, pos - start));
        ++pos;
        if (c == u'\r' && pos < text.size() && text[pos] == u'\n')
            ++pos;
        start = pos;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// Without blanks and control characters at both ends.
QString trimmedText(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Every character up to U+0020 counts as blank, so tabs, CR and LF are trimmed as well as
    // spaces.
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

QList<qsizetype> quotePositions(const QString& line) {
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\'')
            positions.append(i);
    }
    return positions;
}

bool hasCell(const QList<qsizetype>& quotes, int cell) {
    // Cell n needs quotes 2n and 2n+1. With three quotes only cell 0 exists, because for cell 1
    // the index 2*1+1 = 3 is not below 3.
    return cell >= 0 && 2 * qsizetype(cell) + 1 < quotes.size();
}
} // namespace

TmlText::TmlText(QObject* parent)
    : QObject(parent) {}

void TmlText::setText(const QString& value) {
    // "a\r\n\r\n" is stored as "a\r\n", which still splits into the single line "a".
    m_text = value.endsWith(lineBreak) ? value.chopped(lineBreak.size()) : value;
}

QString TmlText::GetLinie(int Index) const {
    const QStringList lines = splitLines(m_text);
    return Index >= 0 && Index < lines.size() ? lines[Index] : QString();
}

void TmlText::SetLinie(int Index, const QString& Value) {
    QStringList lines = splitLines(m_text);
    if (Index < 0 || Index >= lines.size())
        throw EListError(Index);
    lines[Index] = Value;
    // A line break at the end of the text is lost here, because splitLines never gives an empty
    // last line for it: "a\nb\n" becomes "a\r\nb".
    m_text = lines.join(lineBreak);
}

int TmlText::GetRowCount() const {
    // Blank lines at either end are not counted because the text is trimmed first: "\r\n a\r\nb
    // \r\n" counts 2.
    return int(splitLines(trimmedText(m_text)).size());
}

QString TmlText::GetCelula(int Line, int Cell) const {
    const QString line = GetLinie(Line);
    const QList<qsizetype> quotes = quotePositions(line);
    if (!hasCell(quotes, Cell))
        return {};
    const qsizetype open = quotes[2 * Cell];
    // For the line "x 'ab' y 'c'" the quotes sit at 2, 5, 9 and 11, so cell 1 is mid(10, 1), which
    // is "c".
    return line.mid(open + 1, quotes[2 * Cell + 1] - open - 1);
}

void TmlText::SetCelula(int Line, int Cell, const QString& Value) {
    if (Value.contains(u'\'') || Value.contains(u'\r') || Value.contains(u'\n'))
        throw EKeldError(u"TmlText.SetCelula: a cell cannot hold a single quote or a line break"_s);
    QStringList lines = splitLines(m_text);
    if (Line < 0 || Line >= lines.size())
        throw EListError(Line);
    QString& line = lines[Line];
    const QList<qsizetype> quotes = quotePositions(line);
    if (!hasCell(quotes, Cell))
        throw EListError(Cell);
    const qsizetype open = quotes[2 * Cell];
    // Only the characters between the two quotes change; the quotes and the text outside them
    // stay.
    line.replace(open + 1, quotes[2 * Cell + 1] - open - 1, Value);
    m_text = lines.join(lineBreak);
}

// Counts quotes only up to the first CR or LF, without splitting the text. Integer division drops
// an unpaired quote, so 5 quotes give 2 cells.
int TmlText::QuotedCellCount() const {
    qsizetype quotes = 0;
    for (const QChar c : m_text) {
        if (c == u'\r' || c == u'\n')
            break;
        if (c == u'\'')
            ++quotes;
    }
    return int(quotes / 2);
}
