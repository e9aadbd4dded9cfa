/*
 * Checks, without showing any widget, the pure helpers behind the button control: where the glyph
 * and the caption go inside a button, how a caption is split into lines and stripped of
 * ampersands, where the caption marker goes and what colour it has, the default caption, modal
 * result and icon for each button kind, and how the button list grows and guards its indices. Each
 * data-driven test pairs a _data slot that builds rows with a slot that fetches one row, calls the
 * helper and compares.
 */
#include "KeldButtonCaption.h"
#include "KeldButtonKindTables.h"
#include "KeldButtonLayout.h"
#include "KeldButtonList.h"

#include <QPushButton>
#include <QTest>

// The enums are registered so that QTest can carry them as column values in the data rows.
Q_DECLARE_METATYPE(TKeldGlyphSide)
Q_DECLARE_METATYPE(TKeldButtonKind)

class TestKeldButtonLayout : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void captionLines_data();
    void captionLines();
    void captionMarker_data();
    void captionMarker();
    void kindDefaults_data();
    void kindDefaults();
    void buttonListBounds();
    void buttonListGrowsAndStopsAtItsLimit();
};

// Button, glyph and caption are sizes; glyphAt and captionAt are the top-left corners expected
// back from LayOutGlyphAndCaption. Margin or spacing -1 is passed through as it is, and the rows
// below show how it counts.
void TestKeldButtonLayout::layout_data() {
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QSize>("glyph");
    QTest::addColumn<QSize>("caption");
    QTest::addColumn<TKeldGlyphSide>("side");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("centered");
    QTest::addColumn<bool>("captionOver");
    QTest::addColumn<QPoint>("glyphAt");
    QTest::addColumn<QPoint>("captionAt");

    const auto left = TKeldGlyphSide::Left;
    const auto right = TKeldGlyphSide::Right;
    const auto top = TKeldGlyphSide::Top;
    const auto bottom = TKeldGlyphSide::Bottom;
    const QSize wide(120, 30);
    const QSize tall(80, 60);
    const QSize g(24, 24);
    const QSize t(50, 13);
    const QSize t40(40, 13);

    // Centred puts each part in the middle on its own: glyph (120 − 24) / 2 = 48, (30 − 24) / 2 =
    // 3; caption (120 − 50) / 2 = 35, (30 − 13) / 2 = 8, rounded down.
    QTest::newRow("centred") << wide << g << t << left << -1 << -1 << true << false << QPoint(48, 3)
                             << QPoint(35, 8);
    // Centred ignores side, margin and spacing: glyph (51 − 24) / 2 = 13, caption (51 − 13) / 2 =
    // 19 and (31 − 13) / 2 = 9.
    QTest::newRow("centred, odd sizes") << QSize(51, 31) << g << QSize(13, 13) << right << 4 << 2
                                        << true << false << QPoint(13, 3) << QPoint(19, 9);
    // d = 120 − 24 − 50 + 1 = 47, a third 15.
    QTest::newRow("margin -1, glyph left")
        << wide << g << t << left << -1 << -1 << false << false << QPoint(15, 3) << QPoint(53, 8);
    // The main form's save button: d = 234 − 24 − 140 − 4 = 66, a third 22.
    QTest::newRow("margin -1, glyph right")
        << QSize(234, 35) << g << QSize(140, 13) << right << -1 << 4 << false << false
        << QPoint(188, 5) << QPoint(22, 11);
    // d = 60 − 24 − 13 − 2 = 21, a third 7.
    QTest::newRow("margin -1, glyph top")
        << tall << g << t40 << top << -1 << 2 << false << false << QPoint(28, 7) << QPoint(20, 40);
    // d = 60 − 24 − 13 + 1 = 24, a third 8.
    QTest::newRow("margin -1, glyph bottom") << tall << g << t40 << bottom << -1 << -1 << false
                                             << false << QPoint(28, 28) << QPoint(20, 8);
    // d = 50 − 24 − 40 = −14: its third rounds toward zero, to −4.
    QTest::newRow("margin -1, no room") << QSize(50, 30) << g << QSize(40, 13) << left << -1 << 0
                                        << false << false << QPoint(-4, 3) << QPoint(16, 8);
    // Caption from 2·4 + 24 = 32, centred in the 88 pixels right of it.
    QTest::newRow("margin 4, glyph left, spacing -1")
        << wide << g << t << left << 4 << -1 << false << false << QPoint(4, 3) << QPoint(51, 8);
    // With a spacing given, the caption still starts at 32 here rather than at glyph end plus
    // spacing.
    QTest::newRow("margin 4, glyph left, spacing 6")
        << wide << g << t << left << 4 << 6 << false << false << QPoint(4, 3) << QPoint(32, 8);
    // The glyph sits the margin in from the right edge: 120 − 5 − 24 = 91.
    QTest::newRow("margin 5, glyph right")
        << wide << g << t << right << 5 << 3 << false << false << QPoint(91, 3) << QPoint(37, 8);
    // Caption from 2·3 + 24 + 2 = 32, then half of 60 − 32 − 13 = 15.
    QTest::newRow("margin 3, glyph top")
        << tall << g << t40 << top << 3 << 2 << false << false << QPoint(28, 3) << QPoint(20, 39);
    // Glyph from 2·3 + 13 + 2 = 21, then half of 60 − 21 − 24 = 15.
    QTest::newRow("margin 3, glyph bottom") << tall << g << t40 << bottom << 3 << 2 << false
                                            << false << QPoint(28, 28) << QPoint(20, 3);
    // Caption over leaves the glyph where the margin -1 rule puts it (15, 3, as in the glyph-left
    // row) and centres the caption on the whole button, (120 − 50) / 2 = 35.
    QTest::newRow("caption over, glyph keeps its place")
        << wide << g << t << left << -1 << -1 << false << true << QPoint(15, 3) << QPoint(35, 8);
    // The glyph still keeps its margin from the right edge, 120 − 2 − 24 = 94, while the caption
    // is centred as above.
    QTest::newRow("caption over, margin 2 right")
        << wide << g << t << right << 2 << 0 << false << true << QPoint(94, 3) << QPoint(35, 8);
}

// Copies every column into the input struct; a field left out would take its default and the row
// would test something else.
void TestKeldButtonLayout::layout() {
    QFETCH(QSize, button);
    QFETCH(QSize, glyph);
    QFETCH(QSize, caption);
    QFETCH(TKeldGlyphSide, side);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    QFETCH(bool, centered);
    QFETCH(bool, captionOver);
    QFETCH(QPoint, glyphAt);
    QFETCH(QPoint, captionAt);

    TKeldButtonLayoutInput in;
    in.Button = button;
    in.Glyph = glyph;
    in.Caption = caption;
    in.Side = side;
    in.Margin = margin;
    in.Spacing = spacing;
    in.Centered = centered;
    in.CaptionOver = captionOver;
    const TKeldButtonLayout out = LayOutGlyphAndCaption(in);
    QCOMPARE(out.Glyph, glyphAt);
    QCOMPARE(out.Caption, captionAt);
}

// Each # in the caption becomes a line break, and a result with a break must ask for word wrap
// instead of a single line.
void TestKeldButtonLayout::captionLines_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("wordBreak");
    QTest::addColumn<QString>("withoutAmpersands");

    QTest::newRow("# alone is shown") << "#"
                                      << "#" << false << "#";
    QTest::newRow("a#b is two lines") << "a#b"
                                      << "a\nb" << true << "a#b";
    QTest::newRow("every # breaks") << "Sal#ve#&z"
                                    << "Sal\nve\n&z" << true << "Sal#ve#z";
    QTest::newRow("## is two breaks") << "##"
                                      << "\n\n"
                                      << true << "##";
    QTest::newRow("one line") << "Salve&z"
                              << "Salve&z" << false << "Salvez";
    QTest::newRow("empty") << ""
                           << "" << false << "";
    // Every & is removed from the stripped text, so a lone && leaves an empty string, while # is
    // left in it.
    QTest::newRow("&& alone") << "&&"
                              << "&&" << false << "";
}

// The flags are taken from the split lines, not from the raw caption, so only a real line break
// turns word wrap on.
void TestKeldButtonLayout::captionLines() {
    QFETCH(QString, caption);
    QFETCH(QString, lines);
    QFETCH(bool, wordBreak);
    QFETCH(QString, withoutAmpersands);

    QCOMPARE(ButtonCaptionLines(caption), lines);
    const int flags = ButtonCaptionFlags(lines);
    QCOMPARE(bool(flags & Qt::TextWordWrap), wordBreak);
    QCOMPARE(bool(flags & Qt::TextSingleLine), !wordBreak);
    QVERIFY(flags & Qt::AlignHCenter);
    QCOMPARE(CaptionWithoutAmpersands(caption), withoutAmpersands);
}

// A tag selects whether a caption marker is drawn; left is the x where the caption then starts.
void TestKeldButtonLayout::captionMarker_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("left");
    QTest::addColumn<uint>("color");

    // Without a marker the caption never starts left of 3, so 0 and 2 both give 3 and 10 stays 10.
    QTest::newRow("no tag, at least 3") << 0 << 0 << false << 3 << 16777215u;
    QTest::newRow("no tag, 2 becomes 3") << 0 << 2 << false << 3 << 16777215u;
    QTest::newRow("no tag, 10") << 0 << 10 << false << 10 << 16777215u;
    QTest::newRow("-9989 is not marked") << -9989 << 10 << false << 10 << 16777215u;
    // With a marker the caption is pushed 8 further than the unmarked start: 10 gives 18, and 0 is
    // first raised to 3, giving 11.
    QTest::newRow("-9990 red, 8 further") << -9990 << 10 << true << 18 << 255u;
    QTest::newRow("-9990 from 0") << -9990 << 0 << true << 11 << 255u;
    QTest::newRow("-9995 white") << -9995 << 10 << true << 18 << 16777215u;
}

// The colour is only compared for marked tags. The marker triangle for 20 and 10 is the same in
// every row.
void TestKeldButtonLayout::captionMarker() {
    QFETCH(int, tag);
    QFETCH(int, x);
    QFETCH(bool, marked);
    QFETCH(int, left);
    QFETCH(uint, color);

    QCOMPARE(HasCaptionMarker(tag), marked);
    QCOMPARE(CaptionLeft(x, tag), left);
    if (marked)
        QCOMPARE(CaptionMarkerColor(tag), color);
    QCOMPARE(CaptionMarker(20, 10), QPolygon({QPoint(9, 8), QPoint(13, 12), QPoint(17, 8)}));
}

// Icon -1 stands for a kind with no icon.
void TestKeldButtonLayout::kindDefaults_data() {
    QTest::addColumn<TKeldButtonKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("icon");

    QTest::newRow("mkFirst") << mkFirst << "f" << 0 << -1;
    QTest::newRow("mkDelete") << mkDelete << "&Sterg" << 0 << 41;
    QTest::newRow("mkOK") << mkOK << "O&K" << 1 << -1;
    QTest::newRow("mkCancel") << mkCancel << "&Renunt" << 2 << -1;
    QTest::newRow("mkHelp") << mkHelp << "S&faturi" << 0 << 0;
    QTest::newRow("mkCustom") << mkCustom << "" << 0 << -1;
    QTest::newRow("mkYes") << mkYes << "&Da" << 6 << -1;
    QTest::newRow("mkNo") << mkNo << "&Nu" << 7 << 4;
    QTest::newRow("mkClose") << mkClose << "I&esire" << 2 << -1;
    QTest::newRow("mkAbort") << mkAbort << "&Abandon" << 3 << -1;
    QTest::newRow("mkRetry") << mkRetry << "&Retry" << 4 << 27;
    QTest::newRow("mkIgnore") << mkIgnore << "&Ignora" << 5 << -1;
    QTest::newRow("mkAll") << mkAll << "&Toate" << 12 << 10;
    QTest::newRow("mkSave") << mkSave << "Salve&z" << 0 << 26;
    QTest::newRow("mkMail") << mkMail << "E&Mail" << 0 << 42;
    QTest::newRow("mkYesToAll") << mkYesToAll << "Toate=DA" << 14 << -1;
    QTest::newRow("mkNoToAll") << mkNoToAll << "Toate=NU" << 13 << -1;
    QTest::newRow("mkSagRight") << mkSagRight << "" << 0 << 2;
    QTest::newRow("mkSagDown") << mkSagDown << "" << 0 << -1;
    QTest::newRow("mkX1, the last kind with defaults") << mkX1 << "" << 0 << 40;
}

void TestKeldButtonLayout::kindDefaults() {
    QFETCH(TKeldButtonKind, kind);
    QFETCH(QString, caption);
    QFETCH(int, result);
    QFETCH(int, icon);

    // Each row's kind must lie inside the tables, so indexing both tables directly is in range.
    QVERIFY(HasKindDefaults(kind));
    QCOMPARE(ButtonKindCaptions[kind].Caption, caption);
    QCOMPARE(ButtonKindCaptions[kind].ModalResult, result);
    QCOMPARE(ButtonKindIcons[kind], icon);
    QCOMPARE(ButtonKindIcon(kind), icon);
    // Past the table: no defaults, no icon.
    QVERIFY(!HasKindDefaults(mkPrint1));
    // For kinds past the tables ButtonKindIcon answers -1 instead of reading outside them.
    QCOMPARE(ButtonKindIcon(mkPrint1), -1);
    QCOMPARE(ButtonKindIcon(mkColorPicker), -1);
}

// Both buttons are only borrowed by the list; they live on the stack for the whole test.
void TestKeldButtonLayout::buttonListBounds() {
    QPushButton first;
    QPushButton second;
    TKeldButtonList list;
    QVERIFY(!list.GetButton(0));
    QVERIFY(!list.GetEnabled(0));
    QVERIFY(list.Add(&first, true));
    QVERIFY(list.Add(&second, false));
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.GetButton(0), &first);
    QCOMPARE(list.GetButton(1), &second);
    QVERIFY(list.GetEnabled(0));
    QVERIFY(!list.GetEnabled(1));
    list.SetEnabled(1, true);
    QVERIFY(list.GetEnabled(1));

    // At or past the count: nothing, false, and writes are ignored.
    QVERIFY(!list.GetButton(2));
    // Reading at the count gives false and a write there is dropped, so the later read is still
    // false.
    QVERIFY(!list.GetEnabled(2));
    list.SetEnabled(2, true);
    QVERIFY(!list.GetEnabled(2));
    // Negative indices are treated like those past the end, and the count does not change.
    QVERIFY(!list.GetButton(-1));
    list.SetEnabled(-1, true);
    QCOMPARE(list.Count(), 2);
}

// Capacity starts at 0, becomes 16 on the first Add and doubles to 32 on the 17th.
void TestKeldButtonLayout::buttonListGrowsAndStopsAtItsLimit() {
    QPushButton button;
    TKeldButtonList list;
    QCOMPARE(list.Capacity(), 0);
    list.Add(&button, true);
    QCOMPARE(list.Capacity(), 16);
    for (int i = 1; i < 16; ++i)
        list.Add(&button, false);
    QCOMPARE(list.Capacity(), 16);
    list.Add(&button, true);
    QCOMPARE(list.Capacity(), 32);
    QCOMPARE(list.Count(), 17);
    QVERIFY(list.GetEnabled(16));

    // Only the button at index 8192 is added enabled, so the checks below can tell it from its
    // neighbour.
    while (list.Count() < 8193)
        QVERIFY(list.Add(&button, list.Count() == 8192));
    // At 8193 entries the capacity stops at the count instead of doubling again, and one more Add
    // is refused.
    QCOMPARE(list.Capacity(), 8193);
    QVERIFY(!list.Add(&button, true));
    QCOMPARE(list.Count(), 8193);
    QVERIFY(list.GetEnabled(8192));
    QVERIFY(!list.GetEnabled(8191));
    QVERIFY(!list.GetButton(8193));
}

QTEST_MAIN(TestKeldButtonLayout)
#include "tst_keldbuttonlayout.moc"
