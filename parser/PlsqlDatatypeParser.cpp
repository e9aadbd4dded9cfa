/*
 * Turns the tokens of a PL/SQL datatype into one normalised text and stores it as the "value" of a
 * new child element. datatypeText recognises the multi-word types (REF CURSOR, TIMESTAMP ... WITH
 * [LOCAL] TIME ZONE, INTERVAL ... TO ..., LONG RAW, DOUBLE PRECISION and the CHAR and NATIONAL
 * CHARACTER forms) by their leading word. Anything else is read as a possibly qualified name, then
 * an optional parenthesised length and character set. Every token it consumes passes through
 * TypeText, which places the blanks, so the stored text does not depend on the spacing in the
 * source. Unexpected tokens are reported through the context's fail.
 */
#include "PlsqlSqlParser.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a datatype's text from its tokens: one blank between two words (or a word after ")"),
// none around punctuation, so NUMBER ( 10 , 2 ) reads NUMBER(10,2) and TIMESTAMP(6) WITH TIME
// ZONE keeps its blanks.
class TypeText {
public:
    explicit TypeText(PlsqlTokenStream& tokens)
        : m_tokens(tokens) {}

    void add(const PlsqlToken& token) {
        // Any token that is not a symbol, including numbers and substitutions, counts as a word
        // for spacing.
        const bool word = token.kind != PlsqlTokenKind::Symbol;
        if (word && m_blankBefore)
            m_text += u' ';
        // A substitution token contributes its value rather than its source text.
        if (token.kind == PlsqlTokenKind::Substitution)
            m_text += m_tokens.value(token);
        else
            m_text += m_tokens.text(token);
        // Only a word or ")" asks for a blank before the next word, so TIMESTAMP ( 6 ) WITH gives
        // "TIMESTAMP(6) WITH", while "(" and "," leave the number after them unspaced.
        m_blankBefore = word || m_tokens.text(token) == u")";
    }

    // The built text is moved out; each datatypeText call makes its own TypeText, so it is taken
    // once.
    QString take() { return std::move(m_text); }

private:
    PlsqlTokenStream& m_tokens;
    QString m_text;
    bool m_blankBefore = false;
};

} // namespace

void PlsqlSqlParser::datatype(pugi::xml_node parent, const char* tag) {
    const QString text = datatypeText();
    PlsqlParserContext::appendText(parent.append_child(tag), "value", text);
}

QString PlsqlSqlParser::datatypeText() {
    TypeText text(m_tokens);
    const auto takeWord = [&] { text.add(m_context.take()); };
    const auto acceptWord = [&](QLatin1StringView word) {
        if (!m_tokens.isWord(word))
            return false;
        takeWord();
        return true;
    };
    const auto expectWord = [&](QLatin1StringView word) {
        if (!acceptWord(word))
            m_context.fail(QString(word));
    };
    // ( 10 ), ( 10 , 2 ), ( 10 CHAR ), ( * , 2 )
    const auto precision = [&] {
        // With no "(" nothing is read. Inside, numbers, words, "," and "*" are copied up to ")";
        // anything else, end of input included, is reported, so the loop cannot run past the text.
        if (!m_tokens.isSymbol("("_L1))
            return;
        text.add(m_context.take());
        for (;;) {
            const PlsqlToken& next = m_tokens.peek();
            if (m_tokens.isSymbol(")"_L1))
                break;
            if (next.kind == PlsqlTokenKind::Number || next.kind == PlsqlTokenKind::Word ||
                m_tokens.isSymbol(","_L1) || m_tokens.isSymbol("*"_L1))
                text.add(m_context.take());
            else
                m_context.fail(u"a length or precision"_s);
        }
        text.add(m_context.take());
    };

    if (!m_context.atName())
        m_context.fail(u"a datatype"_s);
    // REF without CURSOR falls through to the name path below, so REF t yields "REF t".
    if (m_tokens.isWord("REF"_L1)) {
        takeWord();
        if (acceptWord("CURSOR"_L1))
            return text.take();
    } else if (m_tokens.isWord("TIMESTAMP"_L1)) {
        takeWord();
        precision();
        if (acceptWord("WITH"_L1)) {
            acceptWord("LOCAL"_L1);
            expectWord("TIME"_L1);
            expectWord("ZONE"_L1);
        }
        return text.take();
    } else if (m_tokens.isWord("INTERVAL"_L1)) {
        takeWord();
        // INTERVAL DAY(2) TO SECOND(6) is read as DAY, "(2)", TO, SECOND, "(6)"; each precision is
        // optional.
        if (!acceptWord("YEAR"_L1))
            expectWord("DAY"_L1);
        precision();
        expectWord("TO"_L1);
        if (!acceptWord("MONTH"_L1))
            expectWord("SECOND"_L1);
        precision();
        return text.take();
    } else if (m_tokens.isWord("LONG"_L1)) {
        takeWord();
        acceptWord("RAW"_L1);
        return text.take();
    } else if (m_tokens.isWord("DOUBLE"_L1)) {
        takeWord();
        expectWord("PRECISION"_L1);
        return text.take();
    } else if (m_tokens.isWord("NATIONAL"_L1) || m_tokens.isWord("CHARACTER"_L1) ||
               m_tokens.isWord("CHAR"_L1) || m_tokens.isWord("NCHAR"_L1)) {
        // CHAR, CHARACTER VARYING, NATIONAL CHARACTER VARYING, NCHAR VARYING
        takeWord();
        // Only CHARACTER or CHAR is taken as a second word, so NATIONAL CHARACTER VARYING(10),
        // NCHAR VARYING(10) and CHAR(10) all pass.
        if (m_tokens.isWord("CHARACTER"_L1) || m_tokens.isWord("CHAR"_L1))
            takeWord();
        acceptWord("VARYING"_L1);
        precision();
        return text.take();
    }

    // A name: NUMBER, pkg.t, emp.sal%TYPE, t%ROWTYPE, t@link
    if (!m_context.atName())
        m_context.fail(u"a datatype"_s);
    takeWord();
    for (;;) {
        // A "." or "@" is joined only when a name follows it, so pkg.t@link is kept whole and a
        // trailing "." is left for the caller.
        if (m_tokens.isSymbol("."_L1) && m_context.atName(1)) {
            text.add(m_context.take());
            takeWord();
        } else if (m_tokens.isSymbol("@"_L1) && m_context.atName(1)) {
            text.add(m_context.take());
            takeWord();
        } else {
            break;
        }
    }
    // %TYPE and %ROWTYPE end the type; no length is read after them.
    if (m_tokens.isSymbol("%"_L1) &&
        (m_tokens.isWord("TYPE"_L1, 1) || m_tokens.isWord("ROWTYPE"_L1, 1))) {
        text.add(m_context.take());
        takeWord();
        return text.take();
    }
    precision();
    // CHARACTER SET takes three words, the third being the set's name, as in VARCHAR2(10)
    // CHARACTER SET x%CHARSET.
    if (m_tokens.isWord("CHARACTER"_L1) && m_tokens.isWord("SET"_L1, 1)) {
        takeWord();
        takeWord();
        takeWord();
        if (m_tokens.isSymbol("%"_L1) && m_tokens.isWord("CHARSET"_L1, 1)) {
            text.add(m_context.take());
            takeWord();
        }
    }
    return text.take();
}
