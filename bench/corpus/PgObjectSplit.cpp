#include "PgObjectSplit.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

struct Statement {
    QString text;
    int line = 0;
};

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The dollar-quote tag starting at `at` ("$BODY$", "$$"), or an empty string when `at` starts no
// tag. A "$" after an identifier character (a name such as a$b) or a parameter ($1) is no tag.
QString dollarTagAt(const QString& sql, qsizetype at) {
    if (at > 0 && isIdentifierChar(sql[at - 1]))
        return {};
    qsizetype end = at + 1;
    if (end < sql.size() && sql[end].isDigit())
        return {};
    while (end < sql.size() && isIdentifierChar(sql[end]))
        ++end;
    if (end < sql.size() && sql[end] == u'$')
        return sql.mid(at, end - at + 1);
    return {};
}

// Cuts `sql` at each top-level ";" (kept with its statement); blank statements are dropped.
QList<Statement> statementsOf(const QString& sql) {
    QList<Statement> statements;
    qsizetype start = 0;
    int line = 1;
    int startLine = 1;
    auto cut = [&](qsizetype end) {
        const QString text = sql.mid(start, end - start);
        // A statement starts at its first line holding something other than blanks.
        int leadingLines = 0;
        qsizetype first = 0;
        while (first < text.size() && text[first].isSpace()) {
            if (text[first] == u'\n')
                ++leadingLines;
            ++first;
        }
        if (first < text.size())
            statements.append({text.mid(first).trimmed(), startLine + leadingLines});
        start = end;
        startLine = line;
    };
    const qsizetype size = sql.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = sql[i];
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c == u'-' && i + 1 < size && sql[i + 1] == u'-') {
            while (i < size && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < size && sql[i + 1] == u'*') {
            // PostgreSQL's block comments nest.
            int depth = 0;
            while (i < size) {
                if (sql[i] == u'/' && i + 1 < size && sql[i + 1] == u'*') {
                    ++depth;
                    i += 2;
                } else if (sql[i] == u'*' && i + 1 < size && sql[i + 1] == u'/') {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    line += sql[i] == u'\n';
                    ++i;
                }
            }
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote inside reads as the end and the start of two quoted pieces.
            ++i;
            while (i < size && sql[i] != c) {
                line += sql[i] == u'\n';
                ++i;
            }
            ++i;
        } else if (c == u'$') {
            const QString tag = dollarTagAt(sql, i);
            if (tag.isEmpty()) {
                ++i;
                continue;
            }
            const qsizetype close = sql.indexOf(tag, i + tag.size());
            const qsizetype end = close < 0 ? size : close + tag.size();
            line += int(QStringView(sql).mid(i, end - i).count(u'\n'));
            i = end;
        } else if (c == u';') {
            ++i;
            cut(i);
        } else {
            ++i;
        }
    }
    cut(size);
    return statements;
}

} // namespace

QList<PgObjectText> SplitPgObjects(const QString& sql) {
    static const QRegularExpression createObject(
        uR"(^CREATE\s+(?:OR\s+REPLACE\s+)?(FUNCTION|PROCEDURE|VIEW|TYPE|TRIGGER)\s+("[^"]*"(?:\.[^\s(]+)?|[^\s(]+))"_s,
        QRegularExpression::CaseInsensitiveOption);
    QList<PgObjectText> objects;
    for (const Statement& statement : statementsOf(sql)) {
        // Comments and marker lines before the statement's first word belong to no object.
        QString text = statement.text;
        int line = statement.line;
        while (text.startsWith(u"--")) {
            const qsizetype end = text.indexOf(u'\n');
            if (end < 0) {
                text.clear();
                break;
            }
            const QString rest = text.mid(end + 1);
            const qsizetype skipped = rest.size() - rest.trimmed().size();
            line += 1 + int(QStringView(rest).left(skipped).count(u'\n'));
            text = rest.trimmed();
        }
        const QRegularExpressionMatch match = createObject.match(text);
        if (match.hasMatch())
            objects.append({match.captured(1).toUpper(), match.captured(2), text, line});
    }
    return objects;
}
