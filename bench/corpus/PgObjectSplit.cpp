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

// The end of the block comment starting at `at`, just after its "*/" (the end of the text when
// it is not closed). PostgreSQL's block comments nest.
qsizetype skipBlockComment(const QString& sql, qsizetype at) {
    int depth = 0;
    qsizetype i = at;
    while (i < sql.size()) {
        if (sql[i] == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (sql[i] == u'*' && i + 1 < sql.size() && sql[i + 1] == u'/') {
            i += 2;
            if (--depth == 0)
                break;
        } else {
            ++i;
        }
    }
    return i;
}

// Cuts `sql` at each top-level ";" (kept with its statement), each piece with the line it starts
// on (blanks and comments before its first word included); blank pieces are dropped.
QList<Statement> statementsOf(const QString& sql) {
    QList<Statement> statements;
    qsizetype start = 0;
    int line = 1;
    int startLine = 1;
    auto cut = [&](qsizetype end) {
        const QString text = sql.mid(start, end - start);
        if (!text.trimmed().isEmpty())
            statements.append({text, startLine});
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
            const qsizetype end = skipBlockComment(sql, i);
            line += int(QStringView(sql).mid(i, end - i).count(u'\n'));
            i = end;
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
        uR"(^CREATE\s+(?:OR\s+REPLACE\s+)?(FUNCTION|PROCEDURE|VIEW|TYPE|DOMAIN|TRIGGER)\s+("[^"]*"(?:\.[^\s(]+)?|[^\s(]+))"_s,
        QRegularExpression::CaseInsensitiveOption);
    QList<PgObjectText> objects;
    for (const Statement& statement : statementsOf(sql)) {
        // Comments and marker lines before the statement's first word belong to no object.
        qsizetype at = 0;
        int line = statement.line;
        const QString& text = statement.text;
        while (at < text.size()) {
            if (text[at].isSpace()) {
                line += text[at] == u'\n';
                ++at;
            } else if (QStringView(text).mid(at).startsWith(u"--")) {
                while (at < text.size() && text[at] != u'\n')
                    ++at;
            } else if (QStringView(text).mid(at).startsWith(u"/*")) {
                const qsizetype end = skipBlockComment(text, at);
                line += int(QStringView(text).mid(at, end - at).count(u'\n'));
                at = end;
            } else {
                break;
            }
        }
        const QString body = text.mid(at).trimmed();
        const QRegularExpressionMatch match = createObject.match(body);
        if (match.hasMatch())
            objects.append({match.captured(1).toUpper(), match.captured(2), body, line});
    }
    return objects;
}
