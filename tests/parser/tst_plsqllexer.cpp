/*
 * Checks the PL/SQL lexer by pulling tokens with next() until End and writing each as a short kind
 * code, a colon and the token's own text. The joined string is then compared with an expected
 * line. Other slots check where tokens sit (line, column, first on line) across CRLF, comments and
 * multi-line strings. They also check that an Error token leaves its reason in errorText() and
 * that lexing goes on after it, and that skipLine jumps to the next line. Tokens give their text
 * through text(source), so each test passes the same string the lexer was built on.
 */
#include "PlsqlLexer.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Gives each kind the short code used in the expected strings. For example, Word "x" becomes
// "w:x", and bind variable ":1" becomes "b::1" because code and text are joined by a colon.
QString kindName(PlsqlTokenKind kind) {
    switch (kind) {
    case PlsqlTokenKind::End:
        return u"end"_s;
    case PlsqlTokenKind::Word:
        return u"w"_s;
    case PlsqlTokenKind::QuotedWord:
        return u"qw"_s;
    case PlsqlTokenKind::Number:
        return u"n"_s;
    case PlsqlTokenKind::String:
        return u"s"_s;
    case PlsqlTokenKind::Symbol:
        return u"y"_s;
    case PlsqlTokenKind::Terminator:
        return u"t"_s;
    case PlsqlTokenKind::BindVariable:
        return u"b"_s;
    case PlsqlTokenKind::Substitution:
        return u"sub"_s;
    case PlsqlTokenKind::InquiryDirective:
        return u"dir"_s;
    case PlsqlTokenKind::Error:
        return u"err"_s;
    }
    // Reached only for a value outside the listed kinds, which gives an empty code.
    return {};
}

// The tokens of `source` as "kind:text" separated by spaces, up to the end.
QString tokensOf(const QString& source) {
    PlsqlLexer lexer(source);
    QStringList out;
    // The guard stops after 1000 tokens, so a lexer that never returns End fails the comparison
    // instead of hanging the test.
    for (int guard = 0; guard < 1000; ++guard) {
        const PlsqlToken token = lexer.next();
        // End itself is not written, so the expected strings stop at the last real token.
        if (token.kind == PlsqlTokenKind::End)
            break;
        out.append(kindName(token.kind) + u':' + token.text(source).toString());
    }
    return out.join(u' ');
}

} // namespace

class TestPlsqlLexer : public QObject {
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void positions();
    void errors_data();
    void errors();
    void skipLine();
};

void TestPlsqlLexer::tokens_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("slash alone on its line")
        << u"a\n/\nb /\n / \t\r\nc\n/ d\n/*x*/"_s << u"w:a t:/ w:b y:/ t:/ w:c y:/ w:d"_s;
    QTest::newRow("words and symbols") << u"x := y||'a';"_s << u"w:x y::= w:y y:|| s:'a' y:;"_s;
    QTest::newRow("word characters") << u"v_$x#1 Ăla"_s << u"w:v_$x#1 w:Ăla"_s;
    QTest::newRow("comments anywhere") << u"a -- line\n/* block\n */ b/**/c"_s << u"w:a w:b w:c"_s;
    QTest::newRow("doubled quote") << u"'it''s' 'x'"_s << u"s:'it''s' s:'x'"_s;
    // A q quote ends at its closing delimiter followed by a quote, so "q'!it's!'" may hold a bare
    // quote, and "q'[a]'b" ends before b.
    QTest::newRow("national and q quotes")
        << u"N'ţ' q'[a'b]' Q'{x}' q'!it's!' nq'(y)' q'[a]'b"_s
        << u"s:N'ţ' s:q'[a'b]' s:Q'{x}' s:q'!it's!' s:nq'(y)' s:q'[a]' w:b"_s;
    QTest::newRow("q as a name") << u"q := 1"_s << u"w:q y::= n:1"_s;
    QTest::newRow("numbers") << u"1 1.5 .5 1e10 2.5E-3 3f 4D 12."_s
                             << u"n:1 n:1.5 n:.5 n:1e10 n:2.5E-3 n:3f n:4D n:12."_s;
    // "1..10" must not read "1." as a number, because the dot is the start of the range symbol.
    QTest::newRow("range is not a decimal point") << u"1..10"_s << u"n:1 y:.. n:10"_s;
    QTest::newRow("quoted names") << u"\"My Col\".x"_s << u"qw:\"My Col\" y:. w:x"_s;
    QTest::newRow("bind variables") << u":new.id := :1"_s << u"b::new y:. w:id y::= b::1"_s;
    // The period after "&&schema" belongs to the substitution, so "&&schema..t" leaves a single
    // "." symbol. A lone "&" before a space is a plain symbol.
    QTest::newRow("substitution variables")
        << u"&x &&schema..t a & b"_s << u"sub:&x sub:&&schema. y:. w:t w:a y:& w:b"_s;
    QTest::newRow("directives") << u"$IF $$debug $THEN"_s << u"w:$IF dir:$$debug w:$THEN"_s;
    QTest::newRow("two-character symbols")
        << u"a=>b<>c!=d^=e~=f<=g>=h**i<<l>>"_s
        << u"w:a y:=> w:b y:<> w:c y:!= w:d y:^= w:e y:~= w:f y:<= w:g y:>= w:h y:** w:i y:<< w:l y:>>"_s;
    QTest::newRow("outer join and dblink")
        << u"a.x(+) = t@lnk"_s << u"w:a y:. w:x y:( y:+ y:) y:= w:t y:@ w:lnk"_s;
    QTest::newRow("byte-order mark and odd spaces") << u"\uFEFFa\u00A0b\tc\f"_s << u"w:a w:b w:c"_s;
}

void TestPlsqlLexer::tokens() {
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QCOMPARE(tokensOf(source), expected);
}

void TestPlsqlLexer::positions() {
    const QString source = u"a\r\n  bc -- x\r\n\r\n\td\n'x\ny' e"_s;
    PlsqlLexer lexer(source);
    struct Expected {
        int line, column;
        bool first;
    };
    const Expected expected[] = {
        {1, 1, true}, {2, 3, true}, {4, 2, true}, {5, 1, true}, {6, 4, false}};
    for (const Expected& e : expected) {
        const PlsqlToken token = lexer.next();
        QCOMPARE(token.line, e.line);
        QCOMPARE(token.column, e.column);
        QCOMPARE(token.firstOnLine, e.first);
    }
    // End repeats: calling next() again after End still gives End.
    QCOMPARE(lexer.next().kind, PlsqlTokenKind::End);
    QCOMPARE(lexer.next().kind, PlsqlTokenKind::End);
}

void TestPlsqlLexer::errors_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("after"); // the tokens after the error

    QTest::newRow("open text") << u"x 'abc"_s << u"never closed"_s << u""_s;
    QTest::newRow("open q quote") << u"q'[abc]"_s << u"never closed"_s << u""_s;
    QTest::newRow("open comment") << u"a /* b"_s << u"comment"_s << u""_s;
    // An open quoted name stops at the line break, so "cd" on the next line is read as a word
    // again.
    QTest::newRow("open quoted name") << u"\"ab\ncd"_s << u"quoted name"_s << u"w:cd"_s;
    QTest::newRow("empty quoted name") << u"\"\" x"_s << u"quoted name"_s << u""_s;
    // The reason names the code point of the bad character, and lexing goes on with the next word.
    QTest::newRow("control character") << u"a \x01 b"_s << u"U+0001"_s << u"w:b"_s;
    QTest::newRow("stray character") << u"a ` b"_s << u"U+0060"_s << u"w:b"_s;
}

void TestPlsqlLexer::errors() {
    QFETCH(QString, source);
    QFETCH(QString, reason);
    QFETCH(QString, after);
    PlsqlLexer lexer(source);
    PlsqlToken token;
    // The loop also stops at End so that a source without an error cannot loop forever; the
    // QCOMPARE below then fails.
    do {
        token = lexer.next();
    } while (token.kind != PlsqlTokenKind::Error && token.kind != PlsqlTokenKind::End);
    QCOMPARE(token.kind, PlsqlTokenKind::Error);
    QVERIFY2(lexer.errorText().contains(reason), qPrintable(lexer.errorText()));
    QStringList rest;
    for (PlsqlToken next = lexer.next(); next.kind != PlsqlTokenKind::End; next = lexer.next())
        rest.append(kindName(next.kind) + u':' + next.text(source).toString());
    QCOMPARE(rest.join(u' '), after);
}

void TestPlsqlLexer::skipLine() {
    // The apostrophe in "it's" would open a string that never closes if it were lexed as code.
    const QString source = u"PROMPT it's here\r\nx"_s;
    PlsqlLexer lexer(source);
    const PlsqlToken prompt = lexer.next();
    // These two reads lex "it" and the rest of the line, so the lexer has already moved past the
    // prompt's line.
    lexer.next();
    lexer.next();
    // 16 is the length of "PROMPT it's here" counted from the prompt token's start, which is where
    // the line ends before its CR LF.
    QCOMPARE(lexer.skipLine(prompt), 16);
    const PlsqlToken token = lexer.next();
    QCOMPARE(token.text(source), u"x");
    QCOMPARE(token.line, 2);
}

QTEST_GUILESS_MAIN(TestPlsqlLexer)
#include "tst_plsqllexer.moc"
