/*
 * Walks the lines of "DBParams.ini" and "KEPWebServer.ini" in memory. A section runs from a line
 * holding its header anywhere, in any case, to a later line that starts with its key, and every
 * line between is an entry. The scan and the rewrite step with nextSectionLine, which throws past
 * the last line, while entryValue just stops at the end. All tests run on UpperAscii copies of the
 * lines, so labels passed in must already be upper case.
 */
#include "DBParamsScan.h"

#include "KeldExceptions.h"

#include <optional>

namespace {
const QString oracleHeader = QStringLiteral("[ORACLE]");
const QString postgresHeader = QStringLiteral("[POSTGRESQL]");
const QString dbHeader = QStringLiteral("[DB]");
const QString oracleKey = QStringLiteral("ORADBNAME=");
const QString serverKey = QStringLiteral("SERVERNAME=");
const QString flagKey = QStringLiteral("POSTGRES=");
const QString flagOn = QStringLiteral("POSTGRES=1");
const QString flagOff = QStringLiteral("POSTGRES=0");
// PGCurrent keeps at most this many characters after "SERVERNAME=", so a longer label can never
// equal it.
constexpr qsizetype serverNameLength = 30;

QString labelOf(const QString& upperLine) {
    const qsizetype eq = upperLine.indexOf(QLatin1Char('='));
    // A line without "=" gives an empty label that still takes its place in the list, so item
    // indexes follow line order.
    return eq < 0 ? QString() : upperLine.left(eq);
}

// Advances `i` to the next line of a section and returns it in upper case; running off the end
// of the lines is the list-index error of the line one past the last.
QString nextSectionLine(const QStringList& lines, qsizetype& i) {
    ++i;
    // Here i equals lines.size(), so the error carries the line count.
    if (i >= lines.size())
        throw EListError(i);
    return UpperAscii(lines[i]);
}
} // namespace

void ScanDBParamsLines(const QStringList& lines, const QString& currentOra,
                       TDBParamsChoices& found) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString u = UpperAscii(lines[i]);
        // The inner loop leaves i on the key line, so the outer ++i resumes after it, while u, now
        // the key line, still meets the [POSTGRESQL] test.
        if (u.contains(oracleHeader)) {
            for (;;) {
                u = nextSectionLine(lines, i);
                if (u.startsWith(oracleKey))
                    break;
                // Both sides are compared ignoring case and the label comes from the upper-cased
                // line: "Prod=orcl" with currentOra " ORCL " sets OraLabel to "PROD".
                const qsizetype eq = u.indexOf(QLatin1Char('='));
                if (eq >= 0 &&
                    u.mid(eq + 1).trimmed().compare(currentOra.trimmed(), Qt::CaseInsensitive) == 0)
                    found.OraLabel = u.left(eq);
                found.OraItems.append(labelOf(u));
            }
        }
        if (u.contains(postgresHeader)) {
            for (;;) {
                u = nextSectionLine(lines, i);
                if (u.startsWith(serverKey)) {
                    found.PGCurrent = u.mid(serverKey.size(), serverNameLength);
                    break;
                }
                found.PGItems.append(labelOf(u));
            }
        }
    }
}

namespace {
// The value beside `label` in the entry lines of the sections headed `header` (blanks trimmed);
// nothing when no entry has that label.
std::optional<QString> entryValue(const QStringList& lines, const QString& header,
                                  const QString& key, const QString& label) {
    bool inEntries = false;
    for (const QString& line : lines) {
        const QString u = UpperAscii(line);
        if (!inEntries) {
            inEntries = u.contains(header);
            continue;
        }
        if (u.startsWith(key)) {
            inEntries = false;
            continue;
        }
        // Value and label come from the original line, so the returned value keeps its case.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && UpperAscii(line.left(eq)) == label)
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}
} // namespace

QString ReadOracleEntryValue(const QStringList& lines, const QString& label) {
    // A missing entry and an entry with an empty value both give an empty string; HasDBParamsEntry
    // tells them apart.
    return entryValue(lines, oracleHeader, oracleKey, label).value_or(QString());
}

bool HasDBParamsEntry(const QStringList& lines, TDBEngine engine, const QString& label) {
    const bool postgres = engine == TDBEngine::PostgreSQL;
    return entryValue(lines, postgres ? postgresHeader : oracleHeader,
                      postgres ? serverKey : oracleKey, label)
        .has_value();
}

QStringList RewriteDBParamsLines(QStringList lines, TDBEngine engine, const QString& newValue) {
    // Turns the lines after a header to upper case up to the key line, which becomes `keyLine`.
    const auto rewriteSection = [&lines](qsizetype& i, const QString& key, const QString& keyLine) {
        for (;;) {
            QString u = nextSectionLine(lines, i);
            const bool isKey = u.startsWith(key);
            lines[i] = isKey ? keyLine : u;
            if (isKey)
                return lines[i];
        }
    };
    const bool postgres = engine == TDBEngine::PostgreSQL;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The three tests run in turn on the same u, so a rewritten key line is tested for the
        // next header; the section of the engine not chosen keeps its text.
        QString u = UpperAscii(lines[i]);
        if (u.contains(dbHeader))
            u = rewriteSection(i, flagKey, postgres ? flagOn : flagOff);
        if (!postgres && u.contains(oracleHeader))
            u = rewriteSection(i, oracleKey, oracleKey + newValue);
        if (postgres && u.contains(postgresHeader))
            rewriteSection(i, serverKey, serverKey + newValue);
    }
    return lines;
}

QStringList RewriteWebServerLines(QStringList lines, TDBEngine engine) {
    const bool postgres = engine == TDBEngine::PostgreSQL;
    const QString& on = postgres ? flagOn : flagOff;
    const QString& off = postgres ? flagOff : flagOn;
    for (QString& line : lines) {
        QString u = UpperAscii(line);
        // For PostgreSQL, the lines "postgres=0", "POSTGRES=1", "POSTGRES=0": the first becomes
        // "POSTGRES=1", the loop stops at the second, and the third stays.
        if (u.contains(on))
            break;
        if (u.contains(off))
            line = u.replace(off, on);
    }
    return lines;
}
