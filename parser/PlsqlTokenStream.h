#pragma once

#include "PlsqlLexer.h"
#include "PlsqlToken.h"

#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <deque>

// The tokens of a source text as the parser reads them: with lookahead, keyword tests ignoring
// case, SQL*Plus lines taken whole, DEFINE values put in for substitution variables, and
// conditional compilation resolved.
//
// Conditional compilation ($IF c $THEN ... $ELSIF c $THEN ... $ELSE ... $END) is resolved as
// for a database of release 19 where no inquiry directive ($$name) is set: DBMS_DB_VERSION's
// VERSION is 19 and RELEASE 0, VER_LE_n is true for n of 19 and above, $$name is NULL, and a
// condition that is NULL or cannot be worked out is false. Only the branch taken reaches the
// parser; each decision is kept as a note. An $ERROR ... $END directive is skipped.
class PlsqlTokenStream {
public:
    explicit PlsqlTokenStream(QStringView source);

    // The token `ahead` places after the current one (0: the current one).
    const PlsqlToken& peek(int ahead = 0) {
        // Inline: the parser looks ahead at every alternative it tries.
        if (size_t(ahead) < m_lookahead.size())
            return m_lookahead[size_t(ahead)];
        return peekFilling(ahead);
    }
    // The current token, moving past it.
    PlsqlToken take();

    // The token's text as written in the source.
    QStringView text(const PlsqlToken& token) const { return token.text(m_source); }
    // The token's text with a substitution variable replaced by its DEFINE value, if any.
    QString value(const PlsqlToken& token) const;
    // The text of an Error token: why it is one.
    QString errorText(const PlsqlToken& token) const;

    // Whether the token `ahead` places on is the unquoted word `keyword` (given in upper case),
    // ignoring case.
    bool isWord(QLatin1StringView keyword, int ahead = 0) {
        // Most alternatives differ in kind or length: those are told apart inline.
        const PlsqlToken& token = peek(ahead);
        return token.kind == PlsqlTokenKind::Word && token.length == keyword.size() &&
               sameWord(token, keyword);
    }
    // Whether it is the symbol `symbol`.
    bool isSymbol(QLatin1StringView symbol, int ahead = 0) {
        const PlsqlToken& token = peek(ahead);
        return token.kind == PlsqlTokenKind::Symbol && token.length == symbol.size() &&
               sameSymbol(token, symbol);
    }
    // Takes the current token when it is the word `keyword`.
    bool acceptWord(QLatin1StringView keyword);
    // Takes the current token when it is the symbol `symbol`.
    bool acceptSymbol(QLatin1StringView symbol);

    // The rest of the line the current token starts, from that token on, as written; the stream
    // goes on with the next line. For SQL*Plus commands, whose text is not PL/SQL.
    QStringView takeLine();

    // Records `value` for the substitution variable `name` (DEFINE name = value).
    void define(const QString& name, const QString& value);

    // The source line holding `offset`, without its line break.
    QStringView lineAt(qsizetype offset) const;

    // Remarks made while reading, such as the branch taken at each $IF.
    const QStringList& notes() const { return m_notes; }

    QStringView source() const { return m_source; }

private:
    // Whether the text of `token` is `keyword` (upper-case ASCII) ignoring case, or exactly
    // `symbol`; the token has the word's or the symbol's length.
    bool sameWord(const PlsqlToken& token, QLatin1StringView keyword) const;
    bool sameSymbol(const PlsqlToken& token, QLatin1StringView symbol) const;
    // peek() when the token `ahead` is not read yet.
    const PlsqlToken& peekFilling(int ahead);
    // One $IF ... $END being read.
    struct Condition {
        int line = 0;
        bool outerActive = true; // tokens around the $IF reach the parser
        bool taken = false;      // the branch being read is the one taken
        bool anyTaken = false;   // a branch before it or this one was taken
    };

    // Reads the lexer's next token that reaches the parser into the lookahead.
    void fill();
    bool active() const { return m_conditions.empty() || m_conditions.back().taken; }
    // Handles the directive word `word` (lower-cased, with its "$") read at `token`; returns
    // false when it is not a conditional compilation word.
    bool directive(const QString& word, const PlsqlToken& token);
    // Reads the tokens of a condition up to $THEN and works it out; `text` is the condition as
    // read. Without a $THEN puts an Error token in the lookahead and sets `failed`.
    bool readCondition(const PlsqlToken& at, QString& text, bool& failed);
    PlsqlToken errorAt(const PlsqlToken& at, const QString& reason);

    QStringView m_source;
    PlsqlLexer m_lexer;
    std::deque<PlsqlToken> m_lookahead;
    QList<Condition> m_conditions;
    QHash<QString, QString> m_defines;  // by upper-cased name
    QHash<qsizetype, QString> m_errors; // by the Error token's offset
    QStringList m_notes;
};
