// The caption markup of the active label and of the information label, read into words and
// segments: tables of captions and what each must give.

#include "KeldActiveLabelMarkup.h"
#include "KeldColorNames.h"
#include "KeldFmtLabelMarkup.h"

#include <QTest>

namespace {

// The labels' starting font in these tests: 8 points, black, no style.
const TKeldMarkupFont Start;

// "text{flags}": B bold, I italic, U underline, S strike-out, ^size and @colour when they differ
// from the starting font, % shadow, ~ blinking.
QString describe(const QString& text, const TKeldMarkupFont& font, bool shadow, bool blinking) {
    // The flags are added in a fixed order, so equal fonts always read the same. Bold italic at 14
    // points gives "{BI^14}". Size and colour appear only when they differ from Start, so unstyled
    // text reads "{}".
    QString flags;
    if (font.Bold)
        flags += u'B';
    if (font.Italic)
        flags += u'I';
    if (font.Underline)
        flags += u'U';
    if (font.StrikeOut)
        flags += u'S';
    if (font.Size != Start.Size)
        flags += u'^' + QString::number(font.Size);
    if (font.Color != Start.Color)
        flags += u'@' + QString::number(font.Color);
    if (shadow)
        flags += u'%';
    if (blinking)
        flags += u'~';
    return text + u'{' + flags + u'}';
}

// Rows joined by " / ", words by " ".
QString describe(const TKeldActiveLabelText& text) {
    // Each word is described on its own, so text, font and flags are checked together.
    QStringList rows;
    for (const QList<TKeldMarkupWord>& row : text.Rows) {
        QStringList words;
        for (const TKeldMarkupWord& word : row)
            words << describe(word.Text, word.Font, word.Shadow, word.Blinking);
        rows << words.join(u' ');
    }
    return rows.join(QStringLiteral(" / "));
}

// The formatted label has no blinking, so false is passed for it.
QString describe(const QList<QList<TKeldFmtSegment>>& lines) {
    QStringList described;
    for (const QList<TKeldFmtSegment>& line : lines) {
        QStringList segments;
        for (const TKeldFmtSegment& segment : line)
            segments << describe(segment.Text, segment.Font, segment.Shadow, false);
        described << segments.join(u' ');
    }
    return described.join(QStringLiteral(" / "));
}

} // namespace

class TestKeldLabelMarkup : public QObject {
    Q_OBJECT

private slots:
    void activeLabel_data();
    void activeLabel();
    void formattedLabel_data();
    void formattedLabel();
    void formattedLabelColors();
    void escapedTextShowsAsItIs_data();
    void escapedTextShowsAsItIs();
};

void TestKeldLabelMarkup::activeLabel_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("parsed");
    QTest::addColumn<int>("shortcutRow");
    QTest::addColumn<int>("shortcutWord");

    QTest::newRow("plain") << "Server name"
                           << "Server name{}" << -1 << -1;
    QTest::newRow("bold, then no style") << "$1bold$0plain"
                                         << "bold{B} plain{}" << -1 << -1;
    // After "$", the digits 1 to 4 add bold, italic, underline and strike-out. Any other character
    // clears all four.
    QTest::newRow("styles add up, another character clears them") << "$1$2$3$4all$xnone"
                                                                  << "all{BIUS} none{}" << -1 << -1;
    QTest::newRow("an escaped dollar is text") << "\\$5"
                                               << "$5{}" << -1 << -1;
    QTest::newRow("a last percent is text") << "50%"
                                            << "50%{}" << -1 << -1;
    // The active label drops a last backslash. The formatted label keeps one (see "a last
    // backslash is text").
    QTest::newRow("a last backslash is dropped") << "ab\\"
                                                 << "ab{}" << -1 << -1;
    QTest::newRow("shadow toggled") << "%sh%no"
                                    << "sh{%} no{}" << -1 << -1;
    QTest::newRow("blinking toggled") << "~on~off"
                                      << "on{~} off{}" << -1 << -1;
    // "@" reads a row of the colour name table: row 9 gives clActiveTitleBar, and a row past the
    // table such as 99 leaves the colour.
    QTest::newRow("colour row 9 is the active title bar")
        << "@9title"
        << "title{@" + QString::number(clActiveTitleBar) + "}" << -1 << -1;
    QTest::newRow("colour row 99 leaves the colour") << "@99same"
                                                     << "same{}" << -1 << -1;
    QTest::newRow("colour without digits is row 0")
        << "@x"
        << "x{@" + QString::number(ColorNameMap[0].Value) + "}" << -1 << -1;
    QTest::newRow("size") << "^14big"
                          << "big{^14}" << -1 << -1;
    QTest::newRow("size without digits is dropped") << "^x"
                                                    << "x{}" << -1 << -1;
    QTest::newRow("a last caret is text") << "a^"
                                          << "a^{}" << -1 << -1;
    // The size is clamped to the range 1 to 200: 0 gives 1, and a number too large for an int
    // still gives 200.
    QTest::newRow("a huge size is clamped") << "^99999999999x"
                                            << "x{^200}" << -1 << -1;
    QTest::newRow("size 0 is clamped") << "^0x"
                                       << "x{^1}" << -1 << -1;
    // "\r" starts a new row, and the new row's first word is a single space.
    QTest::newRow("new row starts with a space") << "one\rtwo"
                                                 << "one{} /  {} two{}" << -1 << -1;
    QTest::newRow("an empty row gets a space") << "\ra"
                                               << " {} /  {} a{}" << -1 << -1;
    QTest::newRow("a line feed is text") << "a\nb"
                                         << "a\nb{}" << -1 << -1;
    // "&" marks the hot-key word by row and word, counted from 0. On the second row the key word
    // is word 1, because the space word is word 0.
    QTest::newRow("hot-key word") << "&Save"
                                  << "Save{}" << 0 << 0;
    // The space stays inside the first word, and "&" starts a new word.
    QTest::newRow("hot-key word after others") << "$1Bold &Key"
                                               << "Bold {B} Key{B}" << 0 << 1;
    QTest::newRow("hot-key word on the second row") << "line\r&Key"
                                                    << "line{} /  {} Key{}" << 1 << 1;
}

void TestKeldLabelMarkup::activeLabel() {
    QFETCH(QString, caption);
    const TKeldActiveLabelText text = ParseActiveLabelMarkup(caption, Start);
    QTEST(describe(text), "parsed");
    QTEST(text.ShortcutRow, "shortcutRow");
    QTEST(text.ShortcutWord, "shortcutWord");
}

void TestKeldLabelMarkup::formattedLabel_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("parsed");

    QTest::newRow("plain") << "Saved"
                           << "Saved{}";
    QTest::newRow("empty caption") << ""
                                   << "{}";
    // In the formatted label, "$" followed by 0, 1, 2 or 3 sets no style, italic, bold, or bold
    // and italic.
    QTest::newRow("bold") << "$2bold"
                          << "bold{B}";
    QTest::newRow("italic, then bold and italic, then none") << "$1it$3both$0none"
                                                             << "it{I} both{BI} none{}";
    // An unknown style neither changes the font nor starts a segment, so "a" and "b" join.
    QTest::newRow("an unknown style leaves it") << "$2a$7b"
                                                << "ab{B}";
    // "@" picks a colour through FmtLabelColor. 37 is past its table and changes nothing.
    QTest::newRow("red") << "@9red"
                         << "red{@255}";
    QTest::newRow("colour 37 changes nothing") << "@37x"
                                               << "x{}";
    // Here "&" followed by digits sets the size, where the active label uses "^" instead.
    QTest::newRow("14 points") << "&14big"
                               << "big{^14}";
    // A size at the end still opens a segment, so the line ends with an empty segment in the new
    // font.
    QTest::newRow("ending in a size: 12 points, the digits not shown") << "end&12"
                                                                       << "end{} {^12}";
    QTest::newRow("size 0 is clamped") << "&0x"
                                       << "x{^1}";
    // A code without digits is dropped, and the character after it stays as text.
    QTest::newRow("codes without digits change nothing") << "$x&y@z"
                                                         << "xyz{}";
    QTest::newRow("shadow toggled") << "%a%b"
                                    << "a{%} b{}";
    QTest::newRow("lines") << "a\rb"
                           << "a{} / b{}";
    QTest::newRow("a line keeps the font") << "$2a\rb"
                                           << "a{B} / b{B}";
    QTest::newRow("a line feed is text") << "a\nb"
                                         << "a\nb{}";
    QTest::newRow("escaped codes are text") << "\\$1\\%\\&2\\@3"
                                            << "$1%&2@3{}";
    QTest::newRow("a backslash before another character is text") << "a\\b"
                                                                  << "a\\b{}";
    QTest::newRow("a last backslash is text") << "ab\\"
                                              << "ab\\{}";
}

void TestKeldLabelMarkup::formattedLabel() {
    QFETCH(QString, caption);
    QTEST(describe(ParseFmtLabelMarkup(caption, Start)), "parsed");
}

void TestKeldLabelMarkup::formattedLabelColors() {
    // The sixteen standard colours, then the system colours 0 to 20.
    QCOMPARE(FmtLabelColor(0), TColor(0));
    QCOMPARE(FmtLabelColor(7), TColor(8421504));
    QCOMPARE(FmtLabelColor(15), TColor(16777215));
    QCOMPARE(FmtLabelColor(16), TColor(0xFF000000));
    QCOMPARE(FmtLabelColor(36), TColor(0xFF000014));
    QCOMPARE(FmtLabelColor(37), TColor(0));
}

// Texts that users and hosts put into captions, with every character the two markups read as a
// code, at the start, in the middle and at the end.
void TestKeldLabelMarkup::escapedTextShowsAsItIs_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no codes") << "Server SRV1";
    QTest::newRow("active label codes") << "$1 50% ~x~ &Nume @9 ^72 \\n";
    QTest::newRow("formatted label codes") << "$2%&14@9 cost 5$";
    // Backslashes already in the text must survive escaping, as well as the codes after them.
    QTest::newRow("backslashes before codes") << "\\$ \\% \\\\& \\@";
    QTest::newRow("ends with a backslash") << "C:\\";
    QTest::newRow("ends with a code") << "100%";
    QTest::newRow("only codes") << "$%~&@^\\";
}

void TestKeldLabelMarkup::escapedTextShowsAsItIs() {
    QFETCH(QString, text);
    // An escape ends a word, so the active label may hold the text in several words side by side:
    // all in the starting font, none shadowed or blinking.
    const TKeldActiveLabelText active =
        ParseActiveLabelMarkup(EscapeActiveLabelMarkup(text), Start);
    // None of these texts holds "\r", so one row must come back.
    QCOMPARE(active.Rows.size(), 1);
    QString shown;
    for (const TKeldMarkupWord& word : active.Rows.first()) {
        // An empty text makes describe read "{}" only when the font is Start with no shadow and no
        // blinking.
        QCOMPARE(describe(QString(), word.Font, word.Shadow, word.Blinking), QStringLiteral("{}"));
        shown += word.Text;
    }
    QCOMPARE(shown, text);
    // An escaped "&" must not mark a hot-key word.
    QCOMPARE(active.ShortcutRow, -1);
    // The formatted label must keep the whole text in one segment. Several segments would join
    // with spaces and no longer match "text{}".
    QCOMPARE(describe(ParseFmtLabelMarkup(EscapeFmtLabelMarkup(text), Start)),
             describe(text, Start, false, false));
}

// These checks only parse text, so QTEST_APPLESS_MAIN runs them without an application object.
QTEST_APPLESS_MAIN(TestKeldLabelMarkup)
#include "tst_keldlabelmarkup.moc"
