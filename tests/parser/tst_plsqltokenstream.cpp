/*
 * Tests the PL/SQL token stream: conditional compilation, evaluation of directive conditions,
 * look-ahead and keyword matching, taking raw lines, and substitution variables. Condition cases
 * call EvaluatePlsqlCondition directly on tokens split at spaces and map its three-valued result
 * to 1, 0 or -1. The other cases build a PlsqlTokenStream over source text. Some drive take, peek,
 * isWord, acceptWord, takeLine and define directly; others drain the stream through streamOf, so
 * that a whole case compares one string.
 */
#include "PlsqlConditionalCompilation.h"
#include "PlsqlTokenStream.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The texts of the tokens that reach the parser, separated by spaces; an Error token as
// "!reason".
QString streamOf(PlsqlTokenStream& stream) {
    QStringList out;
    // The 1000-token cap ends the loop if a stream never yields End, so the test cannot hang.
    for (int guard = 0; guard < 1000; ++guard) {
        const PlsqlToken token = stream.take();
        if (token.kind == PlsqlTokenKind::End)
            break;
        // Error tokens keep their place among the others, so a row shows both where an error fell
        // and that reading goes on after it, as in "a !$END without $IF b".
        out.append(token.kind == PlsqlTokenKind::Error ? u'!' + stream.errorText(token)
                                                       : stream.value(token));
    }
    return out.join(u' ');
}

} // namespace

class TestPlsqlTokenStream : public QObject {
    Q_OBJECT

private slots:
    void condition_data();
    void condition();
    void conditionalCompilation_data();
    void conditionalCompilation();
    void notes();
    void lookaheadAndKeywords();
    void takeLine();
    void defines();
};

void TestPlsqlTokenStream::condition_data() {
    QTest::addColumn<QString>("condition"); // tokens separated by spaces
    QTest::addColumn<int>("expected");      // 1 true, 0 false, -1 NULL or not understood

    QTest::newRow("true") << u"TRUE"_s << 1;
    QTest::newRow("unset directive") << u"$$DEBUG"_s << -1;
    QTest::newRow("not of NULL") << u"NOT $$DEBUG"_s << -1;
    QTest::newRow("directive is null") << u"$$DEBUG IS NULL"_s << 1;
    QTest::newRow("directive is not null") << u"$$X IS NOT NULL"_s << 0;
    // Together these rows fix the release the evaluator assumes: VER_LE_10 and VER_LE_10_2 are
    // false, VER_LE_19 and above are true, and VERSION = 19 with RELEASE < 1 holds.
    QTest::newRow("old release") << u"DBMS_DB_VERSION . VER_LE_10"_s << 0;
    QTest::newRow("old release with minor") << u"DBMS_DB_VERSION . VER_LE_10_2"_s << 0;
    QTest::newRow("this release") << u"DBMS_DB_VERSION . VER_LE_19"_s << 1;
    QTest::newRow("newer release") << u"DBMS_DB_VERSION . VER_LE_21"_s << 1;
    QTest::newRow("not old") << u"NOT DBMS_DB_VERSION . VER_LE_11_2"_s << 1;
    QTest::newRow("version compared") << u"DBMS_DB_VERSION . VERSION >= 12"_s << 1;
    QTest::newRow("version and release")
        << u"( DBMS_DB_VERSION . VERSION = 19 AND DBMS_DB_VERSION . RELEASE < 1 )"_s << 1;
    // NULL combines as in SQL: NULL OR TRUE is TRUE and NULL AND FALSE is FALSE, while NOT NULL
    // stays NULL.
    QTest::newRow("NULL or true") << u"$$A OR TRUE"_s << 1;
    QTest::newRow("NULL and false") << u"$$A AND FALSE"_s << 0;
    QTest::newRow("unknown package") << u"MY_PKG . FLAG"_s << -1;
    // An unbalanced parenthesis or leftover tokens give no value rather than a guess.
    QTest::newRow("open parenthesis") << u"( TRUE"_s << -1;
    QTest::newRow("trailing tokens") << u"TRUE TRUE"_s << -1;
    QTest::newRow("empty") << u""_s << -1;
}

void TestPlsqlTokenStream::condition() {
    QFETCH(QString, condition);
    QFETCH(int, expected);
    // SkipEmptyParts turns the empty row into an empty list.
    const std::optional<bool> value =
        EvaluatePlsqlCondition(condition.split(u' ', Qt::SkipEmptyParts));
    QCOMPARE(value.has_value() ? int(*value) : -1, expected);
}

void TestPlsqlTokenStream::conditionalCompilation_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("false takes else")
        << u"a $IF DBMS_DB_VERSION.VER_LE_10 $THEN b $ELSE c $END d"_s << u"a c d"_s;
    QTest::newRow("true takes then")
        << u"$if not dbms_db_version.ver_le_10 $then b $else c $end"_s << u"b"_s;
    // An unset $$ name is NULL, and NULL takes neither branch; with no $ELSE only a and c remain.
    QTest::newRow("unset directive takes nothing") << u"a $if $$no_op $then b $end c"_s << u"a c"_s;
    QTest::newRow("first true elsif")
        << u"$IF FALSE $THEN a $ELSIF TRUE $THEN b $ELSIF TRUE $THEN c $ELSE d $END"_s << u"b"_s;
    QTest::newRow("nested in taken branch")
        << u"$IF TRUE $THEN a $IF FALSE $THEN b $ELSE c $END e $END"_s << u"a c e"_s;
    // An $IF inside a skipped branch is not taken even when its condition is TRUE, but its $END
    // still pairs with it, so $ELSE f belongs to the outer $IF.
    QTest::newRow("nested in skipped branch")
        << u"$IF FALSE $THEN a $IF TRUE $THEN b $ELSE c $END e $ELSE f $END"_s << u"f"_s;
    QTest::newRow("error directive skipped") << u"a $ERROR 'no' $END b"_s << u"a b"_s;
    // The tokens read before the unclosed $IF still arrive, and the error that follows names the
    // line of the directive.
    QTest::newRow("never closed") << u"$IF TRUE $THEN a"_s
                                  << u"a !the $IF on line 1 is never closed by $END"_s;
    QTest::newRow("no then") << u"$IF TRUE a"_s << u"!the condition on line 1 has no $THEN"_s;
    QTest::newRow("end without if") << u"a $END b"_s << u"a !$END without $IF b"_s;
}

void TestPlsqlTokenStream::conditionalCompilation() {
    QFETCH(QString, source);
    QFETCH(QString, expected);
    PlsqlTokenStream stream(source);
    QCOMPARE(streamOf(stream), expected);
}

void TestPlsqlTokenStream::notes() {
    const QString source = u"x\n$IF $$debug $THEN a $ELSIF DBMS_DB_VERSION.VERSION > 18 $THEN "
                           u"b $END\n$IF FALSE $THEN $IF TRUE $THEN c $END $END"_s;
    PlsqlTokenStream stream(source);
    QCOMPARE(streamOf(stream), u"x b"_s);
    // Each evaluated condition adds a note with its line, its tokens in upper case separated by
    // spaces, and the value taken. NULL is reported as FALSE. The nested $IF inside the skipped
    // branch adds no note, so there are three.
    QCOMPARE(stream.notes(), QStringList({u"line 2: $IF $$DEBUG is taken as FALSE"_s,
                                          u"line 2: $ELSIF DBMS_DB_VERSION . VERSION > 18 is "
                                          u"taken as TRUE"_s,
                                          u"line 3: $IF FALSE is taken as FALSE"_s}));
}

void TestPlsqlTokenStream::lookaheadAndKeywords() {
    PlsqlTokenStream stream(u"create Or \"REPLACE\" := x"_s);
    // Offsets count from the next token, so 1 is "Or" and 3 is ":=". Keywords match regardless of
    // case.
    QVERIFY(stream.isWord("OR"_L1, 1));
    QVERIFY(!stream.isWord("REPLACE"_L1, 2)); // a quoted name is never a keyword
    QVERIFY(stream.isSymbol(":="_L1, 3));
    QVERIFY(stream.acceptWord("CREATE"_L1));
    // acceptWord consumes a token only when it matches, so a second CREATE is refused.
    QVERIFY(!stream.acceptWord("CREATE"_L1));
    QVERIFY(stream.acceptWord("OR"_L1));
    QCOMPARE(stream.take().kind, PlsqlTokenKind::QuotedWord);
    QVERIFY(stream.acceptSymbol(":="_L1));
    QCOMPARE(stream.text(stream.take()), u"x");
    // Peeking past the end keeps returning End, and taking at the end returns End as well.
    QCOMPARE(stream.peek(5).kind, PlsqlTokenKind::End);
    QCOMPARE(stream.take().kind, PlsqlTokenKind::End);
}

void TestPlsqlTokenStream::takeLine() {
    const QString source = u"SET DEFINE OFF\r\nPROMPT don't stop\nx /*\n*/ y"_s;
    PlsqlTokenStream stream(source);
    QVERIFY(stream.isWord("SET"_L1));
    QVERIFY(stream.isWord("PROMPT"_L1, 3)); // looked ahead past the line, then dropped
    QCOMPARE(stream.takeLine(), u"SET DEFINE OFF");
    // Read again after the line taken, PROMPT still starts its line.
    QVERIFY(stream.peek().firstOnLine);
    // The raw text comes back, so the apostrophe in "don't" does not open a string.
    QCOMPARE(stream.takeLine(), u"PROMPT don't stop");
    QCOMPARE(stream.text(stream.take()), u"x");
    // lineAt returns the line holding an offset: y sits on the line that begins where the comment
    // ends.
    QCOMPARE(stream.lineAt(stream.peek().offset), u"*/ y");
    QCOMPARE(stream.text(stream.take()), u"y");
    // At the end of the input takeLine returns an empty string.
    QVERIFY(stream.takeLine().isEmpty());
}

void TestPlsqlTokenStream::defines() {
    // Names match regardless of case, and a trailing period ends the name and is dropped. An
    // undefined &other. is left as written.
    PlsqlTokenStream stream(u"&tab &&Tab. &other."_s);
    stream.define(u"TAB"_s, u"emp"_s);
    QCOMPARE(streamOf(stream), u"emp emp &other."_s);
}

QTEST_GUILESS_MAIN(TestPlsqlTokenStream)
#include "tst_plsqltokenstream.moc"
