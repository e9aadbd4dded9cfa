/*
 * Tests TmlText, a QObject holding one text that is read and edited by line and by quoted cell.
 * setText drops one trailing CR LF; lines split at CR LF, LF or CR, and an edit through SetLinie
 * writes all lines back joined with CR LF. Cells are the stretches between successive pairs of
 * single quotes on one line, and SetCelula rewrites only the characters inside one pair. Reads
 * outside the range give empty strings, while edits outside it throw EListError and leave the text
 * untouched.
 */
#include "KeldExceptions.h"
#include "KeldMlText.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Makes the entry a child of owner, so the owner deletes it when the test's scope ends, and sets
// the text through setText so the trailing CR LF rule applies.
TmlText* newText(QObject* owner, const QString& text) {
    auto* entry = new TmlText(owner);
    entry->setText(text);
    return entry;
}
} // namespace

class TestTmlText : public QObject {
    Q_OBJECT

private slots:
    void setText_data();
    void setText();
    void lines_data();
    void lines();
    void setLinie_data();
    void setLinie();
    void setLinieOutOfRange_data();
    void setLinieOutOfRange();
    void getCelula_data();
    void getCelula();
    void quotedCellCount_data();
    void quotedCellCount();
    void setCelula_data();
    void setCelula();
    void setCelulaRejected_data();
    void setCelulaRejected();
};

void TestTmlText::setText_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");

    QTest::newRow("plain") << u"abc"_s << u"abc"_s;
    // Only one final CR LF pair is taken away; a lone LF, a lone CR, or LF followed by CR at the
    // end stays.
    QTest::newRow("trailing cr lf removed") << u"a\r\n"_s << u"a"_s;
    QTest::newRow("only one trailing cr lf removed") << u"a\r\n\r\n"_s << u"a\r\n"_s;
    QTest::newRow("only cr lf") << u"\r\n"_s << QString();
    QTest::newRow("trailing lf kept") << u"a\n"_s << u"a\n"_s;
    QTest::newRow("trailing cr kept") << u"a\r"_s << u"a\r"_s;
    QTest::newRow("trailing lf cr kept") << u"a\n\r"_s << u"a\n\r"_s;
    QTest::newRow("inner cr lf kept") << u"a\r\nb"_s << u"a\r\nb"_s;
    QTest::newRow("wide characters") << u"Şir ţesut\r\n"_s << u"Şir ţesut"_s;
}

// Set through the published property, as translation and form loading do.
void TestTmlText::setText() {
    QFETCH(QString, value);
    QFETCH(QString, stored);

    TmlText text;
    // setProperty returns true only for a property the class declares, so this also shows Text is
    // a declared property and not a dynamic one.
    QVERIFY(text.setProperty("Text", value));
    QCOMPARE(text.Text(), stored);
    QCOMPARE(text.property("Text").toString(), stored);
}

void TestTmlText::lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("rowCount");

    QTest::newRow("empty") << QString() << QStringList() << 0;
    QTest::newRow("one line") << u"abc"_s << QStringList{u"abc"_s} << 1;
    QTest::newRow("cr lf") << u"a\r\nb"_s << QStringList{u"a"_s, u"b"_s} << 2;
    // LF and CR each end a line on their own, as well as together in CR LF.
    QTest::newRow("lf and cr") << u"a\nb\rc"_s << QStringList{u"a"_s, u"b"_s, u"c"_s} << 3;
    QTest::newRow("empty line inside")
        << u"a\r\n\r\nb"_s << QStringList{u"a"_s, QString(), u"b"_s} << 3;
    // "#" is a line break only for the message function.
    QTest::newRow("hash is not a line break") << u"a#b##c"_s << QStringList{u"a#b##c"_s} << 1;
    // Rows count the trimmed text, lines the whole text.
    QTest::newRow("blank lines around")
        << u"\r\n a \r\n\r\n\r\n"_s << QStringList{QString(), u" a "_s, QString()} << 1;
    QTest::newRow("blank text") << u" \t "_s << QStringList{u" \t "_s} << 0;
}

void TestTmlText::lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(int, rowCount);

    QObject owner;
    TmlText* entry = newText(&owner, text);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(entry->GetLinie(i), lines[i]);
    // One past the last line and index -1 both read as empty, without an exception, unlike
    // SetLinie.
    QCOMPARE(entry->GetLinie(int(lines.size())), QString());
    QCOMPARE(entry->GetLinie(-1), QString());
    // In the blank-lines row setText leaves "\r\n a \r\n\r\n", read as the three lines "", " a ",
    // "", while trimming leaves "a", one row; " \t " is one line but trims to nothing, zero rows.
    QCOMPARE(entry->GetRowCount(), rowCount);
}

void TestTmlText::setLinie_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");

    QTest::newRow("first line") << u"a\r\nb"_s << 0 << u"x"_s << u"x\r\nb"_s;
    QTest::newRow("last line") << u"a\r\nb"_s << 1 << u"x"_s << u"a\r\nx"_s;
    QTest::newRow("only line emptied") << u"abc"_s << 0 << QString() << QString();
    // All lines are written back joined by CR LF, so the LF and CR around the untouched lines
    // change as well.
    QTest::newRow("line ends become cr lf") << u"a\nb\rc"_s << 1 << u"x"_s << u"a\r\nx\r\nc"_s;
    QTest::newRow("hashes kept") << u"a#b\r\nc"_s << 1 << u"d##e"_s << u"a#b\r\nd##e"_s;
    // A value holding CR LF becomes two lines in place of the one replaced.
    QTest::newRow("value with a line break adds a line")
        << u"a\r\nb"_s << 0 << u"x\r\ny"_s << u"x\r\ny\r\nb"_s;
}

void TestTmlText::setLinie() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(QString, result);

    QObject owner;
    TmlText* entry = newText(&owner, text);
    entry->SetLinie(index, value);
    QCOMPARE(entry->Text(), result);
    // The read-back is skipped when the value holds a line break, since it then spans two lines.
    if (!value.contains(u'\n'))
        QCOMPARE(entry->GetLinie(index), value);
}

void TestTmlText::setLinieOutOfRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    QTest::newRow("empty text") << QString() << 0;
    QTest::newRow("after the last line") << u"a\r\nb"_s << 2;
    QTest::newRow("negative") << u"a"_s << -1;
    // "a\r\n" is stored as "a", a single line, so index 1 is already past the end.
    QTest::newRow("after a removed trailing line break") << u"a\r\n"_s << 1;
}

void TestTmlText::setLinieOutOfRange() {
    QFETCH(QString, text);
    QFETCH(int, index);

    QObject owner;
    TmlText* entry = newText(&owner, text);
    const QString before = entry->Text();
    try {
        entry->SetLinie(index, u"x"_s);
        QFAIL("no error for a missing line");
    } catch (const EListError& e) {
        // The error carries the index that was asked for.
        QCOMPARE(e.index(), index);
    }
    // A refused edit leaves the text as it was.
    QCOMPARE(entry->Text(), before);
}

void TestTmlText::getCelula_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("value");

    const QString ab = u"'a','b'"_s;
    QTest::newRow("first cell") << ab << 0 << 0 << u"a"_s;
    QTest::newRow("second cell") << ab << 0 << 1 << u"b"_s;
    QTest::newRow("after the last cell") << ab << 0 << 2 << QString();
    QTest::newRow("negative cell") << ab << 0 << -1 << QString();
    QTest::newRow("missing line") << ab << 1 << 0 << QString();
    QTest::newRow("negative line") << ab << -1 << 0 << QString();
    // Only text between a pair of quotes is a cell: in "x 'a' y 'b' z" the cells are "a" and "b".
    QTest::newRow("text outside quotes does not count") << u"x 'a' y 'b' z"_s << 0 << 1 << u"b"_s;
    QTest::newRow("empty cell counts") << u"'','b'"_s << 0 << 1 << u"b"_s;
    QTest::newRow("blanks inside kept") << u"' a b '"_s << 0 << 0 << u" a b "_s;
    // The third quote has no partner and opens no cell, so "'a','b" has one cell and cell 1 reads
    // empty.
    QTest::newRow("unpaired last quote opens no cell") << u"'a','b"_s << 0 << 1 << QString();
    // A doubled quote is no escape: quotes pair in order, giving the cells "it" and "s", so cell 1
    // is "s".
    QTest::newRow("doubled quote ends the cell") << u"'it''s'"_s << 0 << 1 << u"s"_s;
    QTest::newRow("second line") << u"'a'\r\n'c','d'"_s << 1 << 1 << u"d"_s;
    // Quotes on different lines never pair, so no cell holds a line break.
    QTest::newRow("cells do not run across lines") << u"'a\r\nb'"_s << 0 << 0 << QString();
}

void TestTmlText::getCelula() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, cell);
    QFETCH(QString, value);

    QObject owner;
    QCOMPARE(newText(&owner, text)->GetCelula(line, cell), value);
}

void TestTmlText::quotedCellCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("two cells") << u"'a','b'"_s << 2;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("no quotes") << u"abc"_s << 0;
    // Three quotes make one pair, hence one cell.
    QTest::newRow("odd number of quotes") << u"'a','b"_s << 1;
    // QuotedCellCount looks at the first line only, whichever of CR LF, LF or CR ends it.
    QTest::newRow("first line only, cr lf") << u"'a'\r\n'b','c'"_s << 1;
    QTest::newRow("first line only, lf") << u"'a'\n'b','c'"_s << 1;
    QTest::newRow("first line only, cr") << u"'a'\r'b','c'"_s << 1;
}

void TestTmlText::quotedCellCount() {
    QFETCH(QString, text);
    QFETCH(int, count);

    QObject owner;
    QCOMPARE(newText(&owner, text)->QuotedCellCount(), count);
}

void TestTmlText::setCelula_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");

    QTest::newRow("first cell") << u"'a','b'"_s << 0 << 0 << u"x"_s << u"'x','b'"_s;
    QTest::newRow("second cell, longer") << u"'a','b'"_s << 0 << 1 << u"xyz"_s << u"'a','xyz'"_s;
    QTest::newRow("empty cell filled") << u"'','b'"_s << 0 << 0 << u"x"_s << u"'x','b'"_s;
    QTest::newRow("cell emptied") << u"'a','b'"_s << 0 << 0 << QString() << u"'','b'"_s;
    // Text outside the quotes, here "k=" and ";", is copied unchanged.
    QTest::newRow("text outside kept") << u"k='a';"_s << 0 << 0 << u"b"_s << u"k='b';"_s;
    QTest::newRow("other lines kept")
        << u"'a'\r\n'c','d'"_s << 1 << 0 << u"x"_s << u"'a'\r\n'x','d'"_s;
}

void TestTmlText::setCelula() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, cell);
    QFETCH(QString, value);
    QFETCH(QString, result);

    QObject owner;
    TmlText* entry = newText(&owner, text);
    // Taken before the edit to show that the edit neither adds nor removes a quote pair.
    const int cells = entry->QuotedCellCount();
    entry->SetCelula(line, cell, value);
    QCOMPARE(entry->Text(), result);
    QCOMPARE(entry->GetCelula(line, cell), value);
    QCOMPARE(entry->QuotedCellCount(), cells);
}

void TestTmlText::setCelulaRejected_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("value");
    // Refused for the value itself (EKeldError), or an EListError with this index.
    QTest::addColumn<bool>("valueRefused");
    QTest::addColumn<int>("listIndex");

    // An out-of-range line or cell must raise EListError with that index; the valueRefused rows
    // carry a value with a quote or an LF.
    QTest::newRow("missing line") << u"'a'"_s << 1 << 0 << u"x"_s << false << 1;
    QTest::newRow("negative line") << u"'a'"_s << -1 << 0 << u"x"_s << false << -1;
    QTest::newRow("missing cell") << u"'a'"_s << 0 << 1 << u"x"_s << false << 1;
    QTest::newRow("negative cell") << u"'a'"_s << 0 << -1 << u"x"_s << false << -1;
    QTest::newRow("unpaired quote is no cell") << u"'a','b"_s << 0 << 1 << u"x"_s << false << 1;
    // A line with no quotes has no cell 0.
    QTest::newRow("line without quotes") << u"abc"_s << 0 << 0 << u"x"_s << false << 0;
    QTest::newRow("value with a quote") << u"'a','b'"_s << 0 << 0 << u"x'y"_s << true << 0;
    QTest::newRow("value with cr lf") << u"'a','b'"_s << 0 << 0 << u"x\r\ny"_s << true << 0;
    QTest::newRow("value with lf") << u"'a','b'"_s << 0 << 0 << u"x\ny"_s << true << 0;
}

void TestTmlText::setCelulaRejected() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, cell);
    QFETCH(QString, value);
    QFETCH(bool, valueRefused);
    QFETCH(int, listIndex);

    QObject owner;
    TmlText* entry = newText(&owner, text);
    try {
        // The EListError handler is listed first; a later handler is never reached for an
        // exception an earlier one matches.
        entry->SetCelula(line, cell, value);
        QFAIL("no error");
    } catch (const EListError& e) {
        QVERIFY2(!valueRefused, qPrintable(e.message()));
        QCOMPARE(e.index(), qsizetype(listIndex));
    } catch (const EKeldError& e) {
        QVERIFY2(valueRefused, qPrintable(e.message()));
    }
    // Whichever way the edit is refused, the text stays exactly as set.
    QCOMPARE(entry->Text(), text);
}

// Generates a main that runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestTmlText)
#include "tst_tmltext.moc"
