/*
 * Turns the lexer's tokens into what the parser sees. fill() pulls tokens, records error reasons
 * by offset, runs $IF, $ELSIF, $ELSE, $END and $ERROR through directive(), and drops tokens of
 * branches not taken. The rest go onto the lookahead deque that peek() and take() serve. The
 * m_conditions stack holds one frame per open $IF, and active() reads it to decide whether a token
 * is kept. takeLine() discards the lookahead and hands back a raw line.
 */
#include "PlsqlTokenStream.h"

#include "PlsqlConditionalCompilation.h"

PlsqlTokenStream::PlsqlTokenStream(QStringView source)
    : m_source(source)
    , m_lexer(source) {}

// Fills until the deque holds ahead+1 tokens, but stops once End is last: asking past the end
// returns that End, so peek(5) on a two-token text yields End.
const PlsqlToken& PlsqlTokenStream::peekFilling(int ahead) {
    while (m_lookahead.size() <= size_t(ahead)) {
        if (!m_lookahead.empty() && m_lookahead.back().kind == PlsqlTokenKind::End)
            return m_lookahead.back();
        fill();
    }
    return m_lookahead[size_t(ahead)];
}

PlsqlToken PlsqlTokenStream::take() {
    const PlsqlToken token = peek();
    // End is never popped, so take() at the end of the text keeps returning End.
    if (token.kind != PlsqlTokenKind::End)
        m_lookahead.pop_front();
    return token;
}

QString PlsqlTokenStream::value(const PlsqlToken& token) const {
    const QStringView written = text(token);
    if (token.kind != PlsqlTokenKind::Substitution)
        return written.toString();
    // Strips "&" or "&&" and one trailing period, then looks the name up upper-cased: "&&schema."
    // looks up SCHEMA. A name with no DEFINE comes back as written.
    QStringView name = written.mid(written.startsWith(u"&&") ? 2 : 1);
    if (name.endsWith(u'.'))
        name.chop(1);
    const auto found = m_defines.constFind(name.toString().toUpper());
    return found != m_defines.cend() ? *found : written.toString();
}

QString PlsqlTokenStream::errorText(const PlsqlToken& token) const {
    return m_errors.value(token.offset);
}

bool PlsqlTokenStream::sameWord(const PlsqlToken& token, QLatin1StringView keyword) const {
    // Keywords are upper-case ASCII: a letter of the text matches when it folds to the
    // keyword's, anything else must be equal.
    const QChar* text = m_source.data() + token.offset;
    // isWord has checked that the lengths are equal, so keyword[i] stays in range. Only a–z fold:
    // "select" matches SELECT, but any other character must equal the keyword's exactly.
    for (qsizetype i = 0; i < token.length; ++i) {
        const char16_t c = text[i].unicode();
        const char16_t k = char16_t(keyword[i].unicode());
        if (c != k && !(c >= u'a' && c <= u'z' && c - (u'a' - u'A') == k))
            return false;
    }
    return true;
}

bool PlsqlTokenStream::sameSymbol(const PlsqlToken& token, QLatin1StringView symbol) const {
    const QChar* text = m_source.data() + token.offset;
    for (qsizetype i = 0; i < token.length; ++i) {
        if (text[i].unicode() != char16_t(symbol[i].unicode()))
            return false;
    }
    return true;
}

bool PlsqlTokenStream::acceptWord(QLatin1StringView keyword) {
    if (!isWord(keyword))
        return false;
    take();
    return true;
}

bool PlsqlTokenStream::acceptSymbol(QLatin1StringView symbol) {
    if (!isSymbol(symbol))
        return false;
    take();
    return true;
}

QStringView PlsqlTokenStream::takeLine() {
    const PlsqlToken first = peek();
    if (first.kind == PlsqlTokenKind::End)
        return {};
    // Tokens already peeked are dropped. The lexer skips to the end of the current token's line
    // and returns that offset, and reading starts again from there.
    m_lookahead.clear();
    const qsizetype end = m_lexer.skipLine(first);
    return m_source.mid(first.offset, end - first.offset);
}

void PlsqlTokenStream::define(const QString& name, const QString& value) {
    m_defines.insert(name.toUpper(), value);
}

QStringView PlsqlTokenStream::lineAt(qsizetype offset) const {
    // The offset is clamped into the source, and both \n and \r end a line, so a CRLF line comes
    // back without either character.
    offset = qBound(qsizetype(0), offset, m_source.size());
    qsizetype start = offset;
    while (start > 0 && m_source[start - 1] != u'\n' && m_source[start - 1] != u'\r')
        --start;
    qsizetype end = offset;
    while (end < m_source.size() && m_source[end] != u'\n' && m_source[end] != u'\r')
        ++end;
    return m_source.mid(start, end - start);
}

PlsqlToken PlsqlTokenStream::errorAt(const PlsqlToken& at, const QString& reason) {
    PlsqlToken token = at;
    token.kind = PlsqlTokenKind::Error;
    m_errors.insert(token.offset, reason);
    return token;
}

void PlsqlTokenStream::fill() {
    for (;;) {
        PlsqlToken token = m_lexer.next();
        if (token.kind == PlsqlTokenKind::Error) {
            // The Error token still goes through the active() test below, so one inside a branch
            // not taken is dropped, though its reason stays recorded.
            m_errors.insert(token.offset, m_lexer.errorText());
        } else if (token.kind == PlsqlTokenKind::End && !m_conditions.empty()) {
            // End was reached with an $IF still open: the error sits at the end of the text and
            // names the outermost open $IF's line, and the stack is emptied.
            const int line = m_conditions.front().line;
            m_conditions.clear();
            m_lookahead.push_back(errorAt(
                token, QStringLiteral("the $IF on line %1 is never closed by $END").arg(line)));
            return;
        } else if (token.kind == PlsqlTokenKind::Word && text(token).startsWith(u'$')) {
            // A directive that fails puts an Error token in the lookahead.
            const size_t before = m_lookahead.size();
            if (directive(text(token).toString().toLower(), token)) {
                // A directive that grew the lookahead pushed an Error, which ends this fill;
                // otherwise the directive is consumed and reading goes on. A $-word that
                // directive() does not know falls through as an ordinary word.
                if (m_lookahead.size() > before)
                    return;
                continue;
            }
        }
        if (active() || token.kind == PlsqlTokenKind::End) {
            m_lookahead.push_back(token);
            return;
        }
    }
}

bool PlsqlTokenStream::readCondition(const PlsqlToken& at, QString& text, bool& failed) {
    QStringList tokens;
    for (;;) {
        const PlsqlToken token = m_lexer.next();
        // Tokens come straight from the lexer, so a directive inside the condition is not
        // interpreted. Hitting End or an Error first reports the directive at `at`, and no frame
        // is pushed or changed.
        if (token.kind == PlsqlTokenKind::End || token.kind == PlsqlTokenKind::Error) {
            m_lookahead.push_back(
                errorAt(at, QStringLiteral("the condition on line %1 has no $THEN").arg(at.line)));
            failed = true;
            return false;
        }
        const QStringView written = this->text(token);
        if (written.compare(u"$THEN", Qt::CaseInsensitive) == 0)
            break;
        tokens.append(written.toString().toUpper());
    }
    text = tokens.join(u' ');
    // A condition that EvaluatePlsqlCondition cannot decide gives no value and counts as false.
    const std::optional<bool> value = EvaluatePlsqlCondition(tokens);
    return value.value_or(false);
}

bool PlsqlTokenStream::directive(const QString& word, const PlsqlToken& token) {
    QString condition;
    if (word == u"$if") {
        Condition frame;
        frame.line = token.line;
        frame.outerActive = active();
        bool failed = false;
        const bool value = readCondition(token, condition, failed);
        if (failed)
            return true;
        // anyTaken records the condition alone, but every branch also needs outerActive, so
        // nothing inside a dropped branch ever reaches the parser.
        frame.taken = frame.outerActive && value;
        frame.anyTaken = value;
        m_conditions.append(frame);
        if (frame.outerActive)
            m_notes.append(QStringLiteral("line %1: $IF %2 is taken as %3")
                               .arg(token.line)
                               .arg(condition, value ? u"TRUE" : u"FALSE"));
        return true;
    }
    if (word == u"$elsif" || word == u"$else" || word == u"$end") {
        if (m_conditions.empty()) {
            m_lookahead.push_back(
                errorAt(token, QStringLiteral("%1 without $IF").arg(word.toUpper())));
            return true;
        }
        // Take $IF A $THEN x $ELSIF B $THEN y $ELSE z $END with A false and B true. After $IF,
        // taken=false and anyTaken=false; $ELSIF sets taken=true and anyTaken=true; $ELSE sets
        // taken=false, so only y reaches the parser.
        Condition& frame = m_conditions.back();
        if (word == u"$end") {
            m_conditions.removeLast();
        } else if (word == u"$else") {
            frame.taken = frame.outerActive && !frame.anyTaken;
            frame.anyTaken = true;
        } else {
            bool failed = false;
            const bool value = readCondition(token, condition, failed);
            if (failed)
                return true;
            frame.taken = frame.outerActive && !frame.anyTaken && value;
            if (frame.outerActive && !frame.anyTaken)
                m_notes.append(QStringLiteral("line %1: $ELSIF %2 is taken as %3")
                                   .arg(token.line)
                                   .arg(condition, value ? u"TRUE" : u"FALSE"));
            frame.anyTaken = frame.anyTaken || value;
        }
        return true;
    }
    if (word == u"$error") {
        // A directive that makes the compilation fail on purpose when its branch is taken: its
        // message runs to $END.
        for (;;) {
            // Message tokens are discarded up to and including the first $END or the end of the
            // text. That $END is consumed here and closes no $IF frame.
            const PlsqlToken next = m_lexer.next();
            if (next.kind == PlsqlTokenKind::End ||
                text(next).compare(u"$END", Qt::CaseInsensitive) == 0)
                break;
        }
        if (active())
            m_notes.append(QStringLiteral("line %1: $ERROR directive skipped").arg(token.line));
        return true;
    }
    return false;
}
