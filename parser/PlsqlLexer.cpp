/*
 * Turns source text into tokens on demand. next() skips blanks and comments, notes where the token
 * starts, then tries each token form in a fixed order and moves m_pos past the match with
 * advance(), which keeps the line count and the current line's start so columns can be derived.
 * The scan helpers are const and only return an end offset; they never move the lexer. An unclosed
 * block comment is only flagged while skipping, and the following next() turns the flag into an
 * Error token. m_tokenLine holds the line the previous token ended on, so next() can mark the
 * first token of each line; the "/" terminator depends on that mark.
 */
#include "PlsqlLexer.h"

namespace {

bool isWordStart(QChar c) {
    return c.isLetter();
}

bool isWordPart(QChar c) {
    // "$" and "#" may continue a word but never start one; a leading "$" is handled separately in
    // next().
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// The closing delimiter of q'<open> ... <close>'.
QChar closingDelimiter(QChar open) {
    // Bracket openers close with their mate; any other character closes with itself, so q'!it's!'
    // ends at "!'".
    switch (open.unicode()) {
    case u'[':
        return u']';
    case u'(':
        return u')';
    case u'{':
        return u'}';
    case u'<':
        return u'>';
    default:
        return open;
    }
}

// Two-character symbols, longest match first at each start.
constexpr const char16_t* TwoCharSymbols[] = {u":=", u"=>", u"||", u"..", u"<>", u"!=", u"^=",
                                              u"~=", u"<=", u">=", u"**", u"<<", u">>"};

} // namespace

void PlsqlLexer::advance(qsizetype count) {
    for (qsizetype end = m_pos + count; m_pos < end; ++m_pos) {
        const QChar c = m_source[m_pos];
        if (c == u'\n' || (c == u'\r' && at(m_pos + 1) != u'\n')) {
            ++m_line;
            m_lineStart = m_pos + 1;
        }
    }
}

void PlsqlLexer::skipSpaceAndComments() {
    while (m_pos < m_source.size()) {
        const QChar c = m_source[m_pos];
        // A byte order mark is skipped like white space.
        if (c.isSpace() || c == QChar(0xFEFF)) {
            advance(1);
        } else if (c == u'-' && at(m_pos + 1) == u'-') {
            // A "--" comment stops before its line break, so the break is counted as space on the
            // next pass.
            qsizetype end = m_pos + 2;
            while (end < m_source.size() && !isLineBreak(m_source[end]))
                ++end;
            advance(end - m_pos);
        } else if (c == u'/' && at(m_pos + 1) == u'*') {
            const qsizetype close = m_source.indexOf(u"*/", m_pos + 2);
            if (close < 0) {
                m_pendingCommentError = true;
                return;
            }
            advance(close + 2 - m_pos);
        } else {
            return;
        }
    }
}

PlsqlToken PlsqlLexer::make(PlsqlTokenKind kind, qsizetype start, int line, int column) const {
    PlsqlToken token;
    token.kind = kind;
    token.offset = start;
    // The length is whatever advance() covered since `start`, so make() must come after the
    // advance.
    token.length = m_pos - start;
    token.line = line;
    token.column = column;
    return token;
}

PlsqlToken PlsqlLexer::error(const QString& reason, qsizetype start, int line, int column) {
    m_errorText = reason;
    return make(PlsqlTokenKind::Error, start, line, column);
}

PlsqlToken PlsqlLexer::next() {
    skipSpaceAndComments();
    const qsizetype start = m_pos;
    const int line = m_line;
    // Columns are 1-based and count UTF-16 code units from the line start.
    const int column = int(m_pos - m_lineStart) + 1;
    // m_tokenLine starts at 0 and m_line at 1, so the first token of the text is always first on
    // its line.
    const bool firstOnLine = line != m_tokenLine;
    PlsqlToken token = [&] {
        if (m_pendingCommentError) {
            m_pendingCommentError = false;
            // Consuming the rest of the text makes End follow this Error.
            advance(m_source.size() - m_pos);
            return error(QStringLiteral("a comment opened here is never closed"), start, line,
                         column);
        }
        if (m_pos >= m_source.size())
            return make(PlsqlTokenKind::End, start, line, column);
        const QChar c = m_source[m_pos];
        const QChar c1 = at(m_pos + 1);
        const QChar c2 = at(m_pos + 2);
        // String prefixes: N'..', Q'..', NQ'..'.
        const bool n = c == u'n' || c == u'N';
        const bool q = c == u'q' || c == u'Q';
        // These string checks must come before the word check, because "n" and "q" are letters and
        // N'x' would otherwise lex as the word N. For nq'[a]' the quote is at m_pos + 2.
        if ((q && c1 == u'\'') || (n && (c1 == u'q' || c1 == u'Q') && c2 == u'\'')) {
            const qsizetype quote = m_pos + (q ? 1 : 2);
            const qsizetype end = scanQuotedString(quote);
            if (end < 0) {
                advance(m_source.size() - m_pos);
                return error(QStringLiteral("a quoted text opened here is never closed"), start,
                             line, column);
            }
            advance(end - m_pos);
            return make(PlsqlTokenKind::String, start, line, column);
        }
        if (c == u'\'' || (n && c1 == u'\'')) {
            const qsizetype end = scanString(c == u'\'' ? m_pos : m_pos + 1);
            if (end < 0) {
                advance(m_source.size() - m_pos);
                return error(QStringLiteral("a text opened here is never closed"), start, line,
                             column);
            }
            advance(end - m_pos);
            return make(PlsqlTokenKind::String, start, line, column);
        }
        if (isWordStart(c)) {
            advance(scanWord(m_pos) - m_pos);
            return make(PlsqlTokenKind::Word, start, line, column);
        }
        // ".5" is a number; a "." without a digit after it falls through to the symbols.
        if (isDigit(c) || (c == u'.' && isDigit(c1))) {
            advance(scanNumber(m_pos) - m_pos);
            return make(PlsqlTokenKind::Number, start, line, column);
        }
        if (c == u'"') {
            const qsizetype close = m_source.indexOf(u'"', m_pos + 1);
            const qsizetype lineEnd = [&] {
                qsizetype i = m_pos + 1;
                while (i < m_source.size() && !isLineBreak(m_source[i]))
                    ++i;
                return i;
            }();
            // An empty name ("") or a closing quote past the line break is an error; only the rest
            // of the line is consumed, so lexing resumes on the next line.
            if (close < 0 || close > lineEnd || close == m_pos + 1) {
                advance(lineEnd - m_pos);
                return error(QStringLiteral("a quoted name opened here is not closed on its line"),
                             start, line, column);
            }
            advance(close + 1 - m_pos);
            return make(PlsqlTokenKind::QuotedWord, start, line, column);
        }
        // ":=" is kept for the symbols; ":1" and ":name" become bind variables.
        if (c == u':' && c1 != u'=' && (isWordStart(c1) || isDigit(c1))) {
            qsizetype end = m_pos + 1;
            while (end < m_source.size() && isWordPart(m_source[end]))
                ++end;
            advance(end - m_pos);
            return make(PlsqlTokenKind::BindVariable, start, line, column);
        }
        if (c == u'&' && (isWordStart(c1) || (c1 == u'&' && isWordStart(c2)))) {
            qsizetype end = scanWord(m_pos + (c1 == u'&' ? 2 : 1));
            // A period right after the name belongs to the token: "&owner.x" gives "&owner." and
            // then "x".
            if (at(end) == u'.')
                ++end;
            advance(end - m_pos);
            return make(PlsqlTokenKind::Substitution, start, line, column);
        }
        // "$$name" must be tested before "$name", which comes out as a Word.
        if (c == u'$' && c1 == u'$' && isWordStart(c2)) {
            advance(scanWord(m_pos + 2) - m_pos);
            return make(PlsqlTokenKind::InquiryDirective, start, line, column);
        }
        if (c == u'$' && isWordStart(c1)) {
            advance(scanWord(m_pos + 1) - m_pos);
            return make(PlsqlTokenKind::Word, start, line, column);
        }
        const qsizetype symbolEnd = scanSymbol(m_pos);
        if (symbolEnd > m_pos) {
            // SQL*Plus takes a line holding "/" alone as the end of what it reads, even inside a
            // statement, never as a division.
            const bool terminator =
                firstOnLine && c == u'/' && symbolEnd == m_pos + 1 && blankToLineEnd(symbolEnd);
            advance(symbolEnd - m_pos);
            return make(terminator ? PlsqlTokenKind::Terminator : PlsqlTokenKind::Symbol, start,
                        line, column);
        }
        // A surrogate pair is taken whole; the message shows c's code unit, padded to four
        // upper-case hex digits, so unit 0x7F gives U+007F.
        advance(c.isHighSurrogate() && QChar(c1).isLowSurrogate() ? 2 : 1);
        return error(QStringLiteral("unexpected character U+%1")
                         .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')),
                     start, line, column);
    }();
    token.firstOnLine = firstOnLine;
    // The line the token ends on: a token after a text running over several lines is not the
    // first on its line.
    if (token.kind != PlsqlTokenKind::End)
        m_tokenLine = m_line;
    return token;
}

bool PlsqlLexer::blankToLineEnd(qsizetype from) const {
    for (qsizetype i = from; i < m_source.size() && !isLineBreak(m_source[i]); ++i) {
        // Only spaces and tabs count as blank. The end of the text also counts as the end of the
        // line.
        if (m_source[i] != u' ' && m_source[i] != u'\t')
            return false;
    }
    return true;
}

qsizetype PlsqlLexer::skipLine(const PlsqlToken& from) {
    m_pos = from.offset;
    m_line = from.line;
    // The line start is rebuilt from the token's column, so columns stay right after moving back.
    m_lineStart = from.offset - (from.column - 1);
    qsizetype end = from.offset;
    while (end < m_source.size() && !isLineBreak(m_source[end]))
        ++end;
    advance(end - m_pos);
    // "\r\n", a lone "\r" and a lone "\n" are each taken as one line break.
    if (at(m_pos) == u'\r')
        advance(1);
    if (at(m_pos) == u'\n')
        advance(1);
    // A comment error flagged during read-ahead is dropped; if the comment lies after this line,
    // the next skip finds it again.
    m_pendingCommentError = false;
    // Tokens read ahead of `from` are read again: the next one starts a line.
    m_tokenLine = 0;
    return end;
}

qsizetype PlsqlLexer::scanWord(qsizetype from) const {
    qsizetype end = from;
    if (end < m_source.size() && isWordStart(m_source[end]))
        ++end;
    while (end < m_source.size() && isWordPart(m_source[end]))
        ++end;
    return end;
}

qsizetype PlsqlLexer::scanNumber(qsizetype from) const {
    qsizetype end = from;
    while (isDigit(at(end)))
        ++end;
    // A period followed by another is a range (1..10), not a decimal point.
    if (at(end) == u'.' && at(end + 1) != u'.') {
        ++end;
        while (isDigit(at(end)))
            ++end;
    }
    const QChar e = at(end);
    // An exponent is taken only when digits follow: "1e5" and "1E-3" are numbers, while in "1ex"
    // the number ends before the "e".
    if ((e == u'e' || e == u'E') &&
        (isDigit(at(end + 1)) ||
         ((at(end + 1) == u'+' || at(end + 1) == u'-') && isDigit(at(end + 2))))) {
        // This steps over the "e" and its sign or first digit.
        end += 2;
        while (isDigit(at(end)))
            ++end;
    }
    const QChar suffix = at(end);
    // An f or d suffix is taken only when no word part follows: "1.5f" is one number, but "1.5fx"
    // ends before the "f".
    if ((suffix == u'f' || suffix == u'F' || suffix == u'd' || suffix == u'D') &&
        !isWordPart(at(end + 1)))
        ++end;
    return end;
}

qsizetype PlsqlLexer::scanString(qsizetype quote) const {
    qsizetype i = quote + 1;
    while (i < m_source.size()) {
        const qsizetype close = m_source.indexOf(u'\'', i);
        if (close < 0)
            return -1;
        // A doubled quote stands for a quote inside the text: in 'a''b' the pair at offsets 2 and
        // 3 is passed over, and the string ends after offset 5.
        if (at(close + 1) != u'\'')
            return close + 1;
        i = close + 2;
    }
    return -1;
}

qsizetype PlsqlLexer::scanQuotedString(qsizetype quote) const {
    const QChar open = at(quote + 1);
    // A missing or blank delimiter is reported as a string left open.
    if (open.isNull() || open.isSpace())
        return -1;
    const QChar close = closingDelimiter(open);
    for (qsizetype i = quote + 2; i + 1 < m_source.size(); ++i) {
        // The first delimiter followed by a quote ends the string, so q'[a]b]' ends at the first
        // "]'".
        if (m_source[i] == close && m_source[i + 1] == u'\'')
            return i + 2;
    }
    return -1;
}

qsizetype PlsqlLexer::scanSymbol(qsizetype from) const {
    // Two-character symbols are tried first, so "<=" is not split into "<" and "=".
    if (from + 1 < m_source.size()) {
        const char16_t first = m_source[from].unicode();
        const char16_t second = m_source[from + 1].unicode();
        for (const char16_t* symbol : TwoCharSymbols) {
            if (symbol[0] == first && symbol[1] == second)
                return from + 2;
        }
    }
    static constexpr QStringView Single = u"()[]{},;.+-*/%=<>@:|&?^~!";
    // Returning `from` unchanged tells next() that the character is unexpected.
    return Single.contains(m_source[from]) ? from + 1 : from;
}
