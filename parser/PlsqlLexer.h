#pragma once

#include "PlsqlToken.h"

#include <QString>
#include <QStringView>

// Splits Oracle source text into tokens, one at a time, skipping white space and comments.
//
// Conditional compilation ($IF ... $END) is not resolved here: its words come out as Words
// starting with "$" for PlsqlTokenStream to act on. Text that cannot start a token, and strings,
// quoted names and comments left open at the end of the text, come out as Error tokens with
// the reason in errorText(); the lexer always moves forward, so a caller that skips tokens after
// an error cannot loop.
class PlsqlLexer {
public:
    explicit PlsqlLexer(QStringView source)
        : m_source(source) {}

    // The next token; End (again and again) at the end of the text.
    PlsqlToken next();

    // Why the last Error token is one.
    const QString& errorText() const { return m_errorText; }

    // Moves back or on to `from`, a token this lexer gave, and then to the start of the next
    // line (or to the end of the text), as for skipping a SQL*Plus command. Returns the end of
    // the line `from` is on (before its line break).
    qsizetype skipLine(const PlsqlToken& from);

    QStringView source() const { return m_source; }

private:
    QChar at(qsizetype i) const { return i < m_source.size() ? m_source[i] : QChar(); }
    // Moves over `count` code units, keeping the line and column.
    void advance(qsizetype count);
    void skipSpaceAndComments();
    PlsqlToken make(PlsqlTokenKind kind, qsizetype start, int line, int column) const;
    PlsqlToken error(const QString& reason, qsizetype start, int line, int column);

    qsizetype scanWord(qsizetype from) const;
    qsizetype scanNumber(qsizetype from) const;
    // The end of a string whose opening quote is at `quote`, or -1 when it is left open.
    qsizetype scanString(qsizetype quote) const;
    qsizetype scanQuotedString(qsizetype quote) const;
    qsizetype scanSymbol(qsizetype from) const;
    // Whether the text from `from` to the end of its line is blanks only.
    bool blankToLineEnd(qsizetype from) const;

    QStringView m_source;
    qsizetype m_pos = 0;
    int m_line = 1;
    qsizetype m_lineStart = 0;
    int m_tokenLine = 0;
    bool m_pendingCommentError = false;
    QString m_errorText;
};
