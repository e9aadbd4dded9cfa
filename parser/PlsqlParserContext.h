#pragma once

#include "PlsqlTokenStream.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <exception>
#include <pugixml.hpp>

// The deepest the parser nests: statements in statements, expressions in expressions. Each level
// adds a few elements to the tree, and the converter refuses trees deeper than 1000 elements
// (MaxParseTreeDepth), so a source nesting deeper is refused here with a clear error instead.
inline constexpr int PlsqlMaxNesting = 200;

// A syntax error met while parsing an object: where and why. Thrown by the parts of the parser
// and caught for each object, which is then skipped.
class PlsqlParseFailure : public std::exception {
public:
    PlsqlParseFailure(const PlsqlToken& at, QString message)
        : m_at(at)
        , m_message(std::move(message)) {}

    const PlsqlToken& at() const { return m_at; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "PL/SQL syntax error"; }

private:
    PlsqlToken m_at;
    QString m_message;
};

// What the parts of the parser share: the tokens, the nesting depth and the helpers that read
// tokens and write elements.
class PlsqlParserContext {
public:
    explicit PlsqlParserContext(QStringView source)
        : tokens(source) {}

    PlsqlTokenStream tokens;

    // Throws the syntax error "expected `what`, found ..." at the current token.
    [[noreturn]] void fail(const QString& what);
    // Throws the syntax error `message` at `at`.
    [[noreturn]] void failAt(const PlsqlToken& at, const QString& message);

    // Takes the current token when it is the word `keyword` (given in upper case).
    bool acceptWord(QLatin1StringView keyword);
    // Takes the current token when it is the symbol `symbol`.
    bool acceptSymbol(QLatin1StringView symbol);
    // Takes the word `keyword` or fails.
    void expectWord(QLatin1StringView keyword);
    // Takes the symbol `symbol` or fails.
    void expectSymbol(QLatin1StringView symbol);

    // Whether the current token can be a name: an unquoted word, a quoted one, a substitution
    // variable standing for one, or an inquiry directive ($$PLSQL_UNIT).
    bool atName(int ahead = 0);
    // Takes one name, as written (a quoted one with its quotes), or fails.
    QString takeName(const QString& what = QStringLiteral("a name"));
    // Takes a dotted name (a, a.b, a.b.c, with an optional @dblink), as written with its dots.
    QString takeDottedName(const QString& what = QStringLiteral("a name"));

    // Takes tokens up to the ")" closing the parentheses the current token is in, without taking
    // it; with `orComma`, stops at a "," outside nested parentheses too. Nested parentheses are
    // taken whole. Fails with "expected ")"" at the end of the text or at a token in error.
    void skipInParentheses(bool orComma = false);
    // Takes tokens up to and including the ")" closing a "(" already taken.
    void skipToClosingParenthesis();

    // A new child element `name` of `parent`.
    static pugi::xml_node append(pugi::xml_node parent, const char* name) {
        return parent.append_child(name);
    }
    // Sets the text of `element` to `text`.
    static void setText(pugi::xml_node element, QStringView text);
    // Sets the attribute `name` of `element` to `value`.
    static void setAttribute(pugi::xml_node element, const char* name, QStringView value);
    // A new child element `name` of `parent` holding the text `text`.
    static pugi::xml_node appendText(pugi::xml_node parent, const char* name, QStringView text);

    // The text of the source from the start of `from` to the end of the last token taken.
    QStringView textFrom(const PlsqlToken& from) const;
    // The last token taken.
    const PlsqlToken& lastTaken() const { return m_lastTaken; }
    // Takes the current token, remembering it as the last one taken.
    PlsqlToken take();

    // Counts one level of nesting while it lives; fails past PlsqlMaxNesting.
    class Nesting {
    public:
        explicit Nesting(PlsqlParserContext& context);
        ~Nesting() { --m_context.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        PlsqlParserContext& m_context;
    };

private:
    int m_depth = 0;
    PlsqlToken m_lastTaken;
};
