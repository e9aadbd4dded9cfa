/*
 * Converts translation and lexicon rows to and from tab-separated text listings. escapeCell and
 * unescapeCell are inverse mappings for backslash, tab, line feed and carriage return, so cells
 * never hold a raw separator. Read first looks for the header, whose kind decides how every later
 * line is split and checked; each error goes through fail with the listing's name and line number.
 * ReadTranslationFile turns a loaded translation table into the same row type that Write prints.
 */
#include "KeldTranslationListing.h"

#include "KeldExceptions.h"
#include "KeldField.h"
#include "KeldMemTable.h"
#include "KeldTranslationFile.h"

#include <QStringList>

namespace {
const QString translationHeader = QStringLiteral("Obj\tProp\tTrad");
const QString lexiconHeader = QStringLiteral("Key\tText");

// The backslash itself is escaped, so a text holding a backslash and "t" is written as "\\t" and
// is not read back as a tab; a real tab in "a<TAB>b" is written as "a\tb".
QString escapeCell(const QString& text) {
    QString cell;
    cell.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            cell += QStringLiteral("\\\\");
            break;
        case '\t':
            cell += QStringLiteral("\\t");
            break;
        case '\n':
            cell += QStringLiteral("\\n");
            break;
        case '\r':
            cell += QStringLiteral("\\r");
            break;
        default:
            cell += c;
        }
    }
    return cell;
}

// Marked noreturn so callers can go on after a failed check without a value, e.g. "forms.txt:4: a
// lexicon line has 2 cells, not 3".
[[noreturn]] void fail(const QString& name, int line, const QString& reason) {
    throw EKeldError(QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(reason));
}

QString unescapeCell(const QString& cell, const QString& name, int line) {
    QString text;
    text.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        if (cell[i] != QLatin1Char('\\')) {
            text += cell[i];
            continue;
        }
        // A backslash at the end of a cell has no next character; the null QChar reaches the
        // default case and fails.
        const QChar next = i + 1 < cell.size() ? cell[i + 1] : QChar();
        switch (next.unicode()) {
        case '\\':
            text += QLatin1Char('\\');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        default:
            fail(name, line, QStringLiteral("unknown escape \"\\%1\"").arg(next));
        }
        // Steps over the escape letter just decoded.
        ++i;
    }
    return text;
}
} // namespace

namespace KeldTranslationListing {

TKeldListing Read(const QString& text, const QString& name) {
    TKeldListing listing;
    bool headerSeen = false;
    // Splitting on LF alone and chopping a trailing CR reads CRLF and LF files alike; a final line
    // feed leaves an empty last part, which is skipped.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int number = 1; number <= lines.size(); ++number) {
        QString line = lines[number - 1];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!headerSeen) {
            // The header must match exactly, letter case included, though comment and blank lines
            // may come before it.
            if (line == translationHeader)
                listing.ListingKind = TKeldListing::Translation;
            else if (line == lexiconHeader)
                listing.ListingKind = TKeldListing::Lexicon;
            else
                fail(name, number,
                     QStringLiteral("the header must be \"Obj<TAB>Prop<TAB>Trad\" or "
                                    "\"Key<TAB>Text\""));
            headerSeen = true;
            continue;
        }
        // split keeps empty parts, so a lexicon line made of one tab gives two empty cells.
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (listing.ListingKind == TKeldListing::Lexicon) {
            if (cells.size() != 2)
                fail(name, number,
                     QStringLiteral("a lexicon line has 2 cells, not %1").arg(cells.size()));
            listing.LexiconRows.append(
                {unescapeCell(cells[0], name, number), unescapeCell(cells[1], name, number)});
            // Lines runs parallel to whichever row list the listing's kind fills.
            listing.Lines.append(number);
            continue;
        }
        if (cells.size() != 3)
            fail(name, number,
                 QStringLiteral("a translation line has 3 cells, not %1").arg(cells.size()));
        bool ok = false;
        // toInt rejects "1.0" and " 1"; only 1, 2 and 3 pass the range test.
        const int kind = cells[1].toInt(&ok);
        if (!ok || kind < KeldTranslationFile::kCaption || kind > KeldTranslationFile::kText)
            fail(name, number,
                 QStringLiteral("the kind \"%1\" is not 1 (caption), 2 (hint) or 3 (text)")
                     .arg(cells[1]));
        listing.Rows.append(
            {unescapeCell(cells[0], name, number), kind, unescapeCell(cells[2], name, number)});
        listing.Lines.append(number);
    }
    if (!headerSeen)
        fail(name, int(lines.size()), QStringLiteral("the listing has no header line"));
    return listing;
}

QString Write(const TKeldListing& listing) {
    QString text;
    // Only the list matching ListingKind is written; the other list is ignored.
    if (listing.ListingKind == TKeldListing::Lexicon) {
        text = lexiconHeader + QLatin1Char('\n');
        for (const auto& [key, value] : listing.LexiconRows)
            text += escapeCell(key) + QLatin1Char('\t') + escapeCell(value) + QLatin1Char('\n');
        return text;
    }
    text = translationHeader + QLatin1Char('\n');
    for (const TKeldTranslationRow& row : listing.Rows)
        text += escapeCell(row.Obj) + QLatin1Char('\t') + QString::number(row.Prop) +
                QLatin1Char('\t') + escapeCell(row.Trad) + QLatin1Char('\n');
    return text;
}

QList<TKeldTranslationRow> ReadTranslationFile(const QString& fileName) {
    std::unique_ptr<TKeldMemTable> table = KeldTranslationFile::Load(fileName);
    QList<TKeldTranslationRow> rows;
    // Load leaves "Unic" current, so rows come out ordered by Obj then Prop.
    for (table->First(); !table->Eof(); table->Next())
        rows.append({table->FieldByName(KeldTranslationFile::ObjField)->AsString(),
                     table->FieldByName(KeldTranslationFile::PropField)->AsInteger(),
                     table->FieldByName(KeldTranslationFile::TradField)->AsString()});
    return rows;
}

} // namespace KeldTranslationListing
