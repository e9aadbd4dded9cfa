#pragma once

#include <QStringView>
#include <QtGlobal>

// The kinds of token of Oracle source text.
enum class PlsqlTokenKind : quint8 {
    End,              // the end of the text
    Word,             // an identifier or keyword, unquoted: letters, digits, _, $, #
    QuotedWord,       // "an identifier" in double quotes; the text keeps the quotes
    Number,           // 12, 1.5, .5, 1e10, 2.5f
    String,           // 'text', N'text', q'[text]'; the text keeps prefix and quotes
    Symbol,           // an operator or punctuation: ( ) , ; . := => || .. <> != <= >= ** << >> ...
    Terminator,       // a "/" alone on its line: SQL*Plus runs what came before, ending an object
    BindVariable,     // :name or :1 (also :new and :old in triggers)
    Substitution,     // &name or &&name, with the period that may end it
    InquiryDirective, // $$name
    Error             // text no token can start with, or a string, name or comment left open
};

// One token: where it is in the source and what kind it is. The text is read from the source
// through the stream that made it.
struct PlsqlToken {
    PlsqlTokenKind kind = PlsqlTokenKind::End;
    // Whether the token is the first one on its line (SQL*Plus commands start lines).
    bool firstOnLine = false;
    qsizetype offset = 0; // in UTF-16 code units from the start of the source
    qsizetype length = 0;
    int line = 1;   // 1-based
    int column = 1; // 1-based, in UTF-16 code units

    QStringView text(QStringView source) const { return source.mid(offset, length); }
};
