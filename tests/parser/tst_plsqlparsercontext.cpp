// What the parser's parts share: skipping the inside of parentheses they do not read.

#include "PlsqlParserContext.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestPlsqlParserContext : public QObject {
    Q_OBJECT

private slots:
    void skipInParentheses_data();
    void skipInParentheses();
};

void TestPlsqlParserContext::skipInParentheses_data() {
    QTest::addColumn<QString>("source"); // what follows a "(" already taken
    QTest::addColumn<int>("mode");       // 0 up to ")", 1 up to ")" or ",", 2 past the ")"
    QTest::addColumn<QString>("taken");  // the source text taken
    QTest::addColumn<QString>("next");   // the token after it, or the error

    // The closing parenthesis is left unread in modes 0 and 1, so nothing is taken and it is the
    // next token.
    QTest::newRow("nothing inside") << u") x"_s << 0 << u""_s << u")"_s;
    QTest::newRow("nested groups taken whole")
        << u"a (b, (c)) d) e"_s << 0 << u"a (b, (c)) d"_s << u")"_s;
    QTest::newRow("comma outside nested groups")
        << u"a CHECK (b IN (1, 2)), c)"_s << 1 << u"a CHECK (b IN (1, 2))"_s << u","_s;
    QTest::newRow("comma ignored without orComma") << u"a, b) c"_s << 0 << u"a, b"_s << u")"_s;
    QTest::newRow("closing parenthesis taken")
        << u"PARTITION p BY HASH (a)) IS"_s << 2 << u"PARTITION p BY HASH (a))"_s << u"IS"_s;
    QTest::newRow("never closed") << u"a (b)\n  c"_s << 0 << u"a (b)\n  c"_s
                                  << u"2:4 expected \")\", found the end of the text"_s;
    // In mode 2 the ")" after c only closes the nested group, so the outer one is missing at 1:9.
    QTest::newRow("closed only inside") << u"a (b, c)"_s << 2 << u"a (b, c)"_s
                                        << u"1:9 expected \")\", found the end of the text"_s;
    // A bad token stops the skip where it starts, so only "a" is taken.
    QTest::newRow("token in error")
        << u"a 'open"_s << 1 << u"a"_s << u"1:3 a text opened here is never closed"_s;
}

void TestPlsqlParserContext::skipInParentheses() {
    QFETCH(QString, source);
    QFETCH(int, mode);
    QFETCH(QString, next);
    PlsqlParserContext context(source);
    // The start is read before the skip, so textFrom shows what was taken even when a failure is
    // thrown; a failure is written as "line:column message" to match the next column.
    const PlsqlToken start = context.tokens.peek();
    QString found;
    try {
        if (mode == 2)
            context.skipToClosingParenthesis();
        else
            context.skipInParentheses(mode == 1);
        found = context.tokens.text(context.tokens.peek()).toString();
    } catch (const PlsqlParseFailure& failure) {
        found =
            u"%1:%2 %3"_s.arg(failure.at().line).arg(failure.at().column).arg(failure.message());
    }
    QCOMPARE(found, next);
    QTEST(context.textFrom(start).toString(), "taken");
}

QTEST_APPLESS_MAIN(TestPlsqlParserContext)
#include "tst_plsqlparsercontext.moc"
