/*
 * Implements the helpers that all parts of the parser share for reading tokens and writing tree
 * elements. Every failure ends in a thrown PlsqlParseFailure that carries the token it happened
 * at, so callers never test for errors. The accept functions return false and leave the stream
 * untouched, while the expect functions throw. take() records each token it takes, so textFrom can
 * later cut the raw source from a saved start token to the end of what has been read. Nesting is a
 * scope guard over the shared depth counter.
 */
#include "PlsqlParserContext.h"

namespace {

// How a token is named in an error message.
QString describe(PlsqlTokenStream& tokens, const PlsqlToken& token) {
    // Error tokens give their own message. Any other token is quoted and cut to 40 characters, so
    // a long literal cannot flood the message.
    switch (token.kind) {
    case PlsqlTokenKind::End:
        return QStringLiteral("the end of the text");
    case PlsqlTokenKind::Error:
        return tokens.errorText(token);
    default: {
        QString text = tokens.text(token).left(40).toString();
        return QStringLiteral("\"%1\"").arg(text);
    }
    }
}

} // namespace

void PlsqlParserContext::fail(const QString& what) {
    const PlsqlToken& at = tokens.peek();
    // A token the stream already marks as an error reports that error instead of "expected ...".
    // failAt never returns, so the general message below is built only for other tokens.
    if (at.kind == PlsqlTokenKind::Error)
        failAt(at, tokens.errorText(at));
    failAt(at, QStringLiteral("expected %1, found %2").arg(what, describe(tokens, at)));
}

void PlsqlParserContext::failAt(const PlsqlToken& at, const QString& message) {
    throw PlsqlParseFailure(at, message);
}

bool PlsqlParserContext::acceptWord(QLatin1StringView keyword) {
    if (!tokens.isWord(keyword))
        return false;
    take();
    return true;
}

bool PlsqlParserContext::acceptSymbol(QLatin1StringView symbol) {
    if (!tokens.isSymbol(symbol))
        return false;
    take();
    return true;
}

void PlsqlParserContext::expectWord(QLatin1StringView keyword) {
    if (!tokens.isWord(keyword))
        fail(QString(keyword));
    take();
}

void PlsqlParserContext::expectSymbol(QLatin1StringView symbol) {
    if (!tokens.isSymbol(symbol))
        fail(QStringLiteral("\"%1\"").arg(QString(symbol)));
    take();
}

bool PlsqlParserContext::atName(int ahead) {
    switch (tokens.peek(ahead).kind) {
    case PlsqlTokenKind::Word:
        // An unquoted word beginning with "$" is not counted as a name.
        return !tokens.text(tokens.peek(ahead)).startsWith(u'$');
    case PlsqlTokenKind::QuotedWord:
    case PlsqlTokenKind::Substitution:
    case PlsqlTokenKind::InquiryDirective:
        return true;
    default:
        return false;
    }
}

QString PlsqlParserContext::takeName(const QString& what) {
    if (!atName())
        fail(what);
    return tokens.value(take());
}

QString PlsqlParserContext::takeDottedName(const QString& what) {
    QString name = takeName(what);
    while (tokens.isSymbol(QLatin1StringView(".")) && atName(1)) {
        take();
        name += u'.' + tokens.value(take());
    }
    if (tokens.isSymbol(QLatin1StringView("@")) && atName(1)) {
        take();
        name += u'@' + takeDottedName(QStringLiteral("a database link"));
    }
    return name;
}

void PlsqlParserContext::skipInParentheses(bool orComma) {
    using namespace Qt::StringLiterals;
    // depth counts the "(" taken inside. For "a, (b, c))" with orComma, it stops before the first
    // ",". Without orComma, the inner pair moves depth to 1 and back to 0, and it stops before the
    // last ")" without taking it.
    for (int depth = 0;;) {
        const PlsqlToken& next = tokens.peek();
        // Unbalanced parentheses end here instead of running past the end of the text.
        if (next.kind == PlsqlTokenKind::End || next.kind == PlsqlTokenKind::Error)
            fail(QStringLiteral("\")\""));
        if (tokens.isSymbol("("_L1))
            ++depth;
        else if (depth > 0 && tokens.isSymbol(")"_L1))
            --depth;
        else if (depth == 0 && (tokens.isSymbol(")"_L1) || (orComma && tokens.isSymbol(","_L1))))
            return;
        take();
    }
}

void PlsqlParserContext::skipToClosingParenthesis() {
    skipInParentheses();
    take();
}

void PlsqlParserContext::setText(pugi::xml_node element, QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    element.text().set(utf8.constData());
}

void PlsqlParserContext::setAttribute(pugi::xml_node element, const char* name, QStringView value) {
    const QByteArray utf8 = value.toUtf8();
    element.append_attribute(name).set_value(utf8.constData());
}

pugi::xml_node PlsqlParserContext::appendText(pugi::xml_node parent, const char* name,
                                              QStringView text) {
    pugi::xml_node element = parent.append_child(name);
    setText(element, text);
    return element;
}

QStringView PlsqlParserContext::textFrom(const PlsqlToken& from) const {
    // end is where the last token taken ends. When nothing has been taken since `from` (for
    // example, from at 10 and the last token ending at 4), qMax yields an empty view instead of a
    // negative length.
    const qsizetype end = m_lastTaken.offset + m_lastTaken.length;
    return tokens.source().mid(from.offset, qMax(qsizetype(0), end - from.offset));
}

PlsqlToken PlsqlParserContext::take() {
    m_lastTaken = tokens.take();
    return m_lastTaken;
}

PlsqlParserContext::Nesting::Nesting(PlsqlParserContext& context)
    : m_context(context) {
    // The count is undone before throwing, because a constructor that throws never runs its
    // destructor.
    if (++m_context.m_depth > PlsqlMaxNesting) {
        --m_context.m_depth;
        m_context.failAt(m_context.tokens.peek(),
                         QStringLiteral("nesting deeper than %1 levels").arg(PlsqlMaxNesting));
    }
}
