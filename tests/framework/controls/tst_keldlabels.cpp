// The two labels as widgets: what the active label and the information label draw (pieces of
// text at places, in colours), how they grow and place themselves, and pixels at chosen points.

#include "KeldActiveLabel.h"
#include "KeldColorNames.h"
#include "KeldFmtLabel.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
// "text@colour(x,y)" with B for bold, I italic, U underlined and the size when not 8 points.
QString describe(const TKeldTextPiece& piece) {
    // The flag letters always come in the order B, I, U and then the size, so a bold italic
    // 14-point piece reads "BI14" and a plain 8-point piece has empty braces, as in
    // "bold{B}@0(0,0)".
    QString flags;
    if (piece.Font.bold())
        flags += u'B';
    if (piece.Font.italic())
        flags += u'I';
    if (piece.Font.underline())
        flags += u'U';
    if (piece.Font.pointSize() != 8)
        flags += QString::number(piece.Font.pointSize());
    // The colour goes through arg as a number, so the tables write the red AccelColor as 255 and a
    // named colour through its constant.
    return QStringLiteral("%1{%2}@%3(%4,%5)")
        .arg(piece.Text, flags)
        .arg(piece.Color)
        .arg(piece.TopLeft.x())
        .arg(piece.TopLeft.y());
}

// The pieces stay in drawing order, so a failing QCOMPARE on the lists points at the first piece
// that differs.
QStringList describe(const QList<TKeldTextPiece>& pieces) {
    QStringList described;
    for (const TKeldTextPiece& piece : pieces)
        described << describe(piece);
    return described;
}

// The tests measure with the same family and 8 points they give the labels, so the advances they
// compute match what the layout measures; 8 is also the size describe leaves out.
QFont labelFont(bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

// The width a piece takes in the label's font; the expected x of a later piece is the sum of these
// widths, as with " rest" after the bold word.
int advance(const QString& text, bool bold = false) {
    return QFontMetrics(labelFont(bold)).horizontalAdvance(text);
}

// Both rectangle edges are included, and RGB_MASK drops the alpha byte so only the colour counts;
// an empty area returns false.
bool hasPixel(const QImage& image, const QRect& area, QRgb rgb) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) & RGB_MASK) == (rgb & RGB_MASK))
                return true;
        }
    }
    return false;
}
} // namespace

class TestKeldLabels : public QObject {
    Q_OBJECT

private slots:
    void activeLabelPieces_data();
    void activeLabelPieces();
    void activeLabelRowsAndHotkeyOnLaterRow();
    void activeLabelGrowsNeverShrinks();
    void activeLabelPaintsShadowAndHotkey();
    void activeLabelBlinkingHidesWords();
    void plainLabelAmpersandAloneBecomesSpace();
    void plainLabelDisabledIsDarkened();
    void hotkeyClicksAndFocusesBuddy();
    void loadedFontShrinksToEight_data();
    void loadedFontShrinksToEight();
    void fmtLabelPieces_data();
    void fmtLabelPieces();
    void fmtLabelAlign_data();
    void fmtLabelAlign();
    void fmtLabelPaintsShadowedWhiteText();
};

// Every table row: a caption on a label 200 wide with a black 8-point font, shadow colour
// clBtnShadow (its system value), shadow size 1, AccelColor red.
void TestKeldLabels::activeLabelPieces_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("pieces");

    // "$1" makes "bold" bold, so " rest" starts after the bold word's width, not the plain one.
    const int bold = advance(QStringLiteral("bold"), true);
    QTest::newRow("style on, then cleared")
        << QStringLiteral("$1bold$0 rest")
        << QStringList{QStringLiteral("bold{B}@0(0,0)"),
                       QStringLiteral(" rest{}@0(%1,0)").arg(bold)};
    // The backslash makes the dollar plain text instead of a style code.
    QTest::newRow("escaped dollar")
        << QStringLiteral("\\$x") << QStringList{QStringLiteral("$x{}@0(0,0)")};
    QTest::newRow("percent at the end is text")
        << QStringLiteral("a%") << QStringList{QStringLiteral("a%{}@0(0,0)")};
    QTest::newRow("backslash at the end is dropped")
        << QStringLiteral("a\\") << QStringList{QStringLiteral("a{}@0(0,0)")};
    // The shadow piece comes first, moved by the shadow size 1 and drawn in clBtnShadow; the word
    // follows at the origin in the font colour 0.
    QTest::newRow("shadow one pixel right and down")
        << QStringLiteral("%word")
        << QStringList{QStringLiteral("word{}@%1(1,1)").arg(clBtnShadow),
                       QStringLiteral("word{}@0(0,0)")};
    // The hot-key piece is drawn after the word, at the word's origin: only its first letter,
    // underlined, in AccelColor.
    QTest::newRow("hot-key word's first letter again")
        << QStringLiteral("&word")
        << QStringList{QStringLiteral("word{}@0(0,0)"), QStringLiteral("w{U}@255(0,0)")};
    QTest::newRow("colour row 9 is clActiveTitleBar")
        << QStringLiteral("@9x")
        << QStringList{QStringLiteral("x{}@%1(0,0)").arg(clActiveTitleBar)};
    // 99 is no colour row, so the text keeps the black font colour.
    QTest::newRow("colour 99 leaves the colour")
        << QStringLiteral("@99x") << QStringList{QStringLiteral("x{}@0(0,0)")};
}

void TestKeldLabels::activeLabelPieces() {
    QFETCH(QString, caption);
    QFETCH(QStringList, pieces);
    TKeldActiveLabel label;
    label.setFont(labelFont());
    label.setFontColor(clBlack);
    label.resize(200, 20);
    // Without setIsFormated the caption is not parsed for $, %, @, & and \r codes.
    label.setIsFormated(true);
    label.setText(caption);
    QCOMPARE(describe(label.Pieces()), pieces);
}

void TestKeldLabels::activeLabelRowsAndHotkeyOnLaterRow() {
    TKeldActiveLabel label;
    label.setFont(labelFont());
    label.setFontColor(clBlack);
    label.resize(200, 20);
    label.setAlignment(Qt::AlignRight);
    label.setIsFormated(true);
    // The \r splits the caption into two rows, and "&" marks "ef" as the hot-key word.
    label.setText(QStringLiteral("ab\rcd &ef"));
    // Each row sits one font height below the one before, so the second row has y = line.
    const int line = QFontMetrics(labelFont()).height();
    const int row2 = advance(QStringLiteral(" cd ef"));
    // A right-aligned row starts at 200 minus its width, and "ef" begins after " cd ". With a row
    // width of 30 and " cd " at 18, that gives 170 + 18 = 188.
    const int ef = 200 - row2 + advance(QStringLiteral(" cd "));
    // Right-aligned rows; the second row starts with the space that stands for the line break.
    QCOMPARE(describe(label.Pieces()),
             (QStringList{QStringLiteral("ab{}@0(%1,0)").arg(200 - advance(QStringLiteral("ab"))),
                          QStringLiteral(" {}@0(%1,%2)").arg(200 - row2).arg(line),
                          QStringLiteral("cd {}@0(%1,%2)")
                              .arg(200 - row2 + advance(QStringLiteral(" ")))
                              .arg(line),
                          QStringLiteral("ef{}@0(%1,%2)").arg(ef).arg(line),
                          QStringLiteral("e{U}@255(%1,%2)").arg(ef).arg(line)}));
}

void TestKeldLabels::activeLabelGrowsNeverShrinks() {
    TKeldActiveLabel label;
    label.setFont(labelFont());
    // The label is far too small on purpose, so the layout has to enlarge it.
    label.resize(5, 5);
    label.setIsFormated(true);
    label.setText(QStringLiteral("a rather long caption\rtwo"));
    // The call is made for its layout, which sets the size: the widest row by two font heights.
    label.Pieces();
    const QFontMetrics metrics(labelFont());
    QCOMPARE(label.size(),
             QSize(advance(QStringLiteral("a rather long caption")), 2 * metrics.height()));
    label.setText(QStringLiteral("x"));
    // A one-letter caption lays out again but leaves the larger size in place.
    label.Pieces();
    QCOMPARE(label.size(),
             QSize(advance(QStringLiteral("a rather long caption")), 2 * metrics.height()));
}

void TestKeldLabels::activeLabelPaintsShadowAndHotkey() {
    TKeldActiveLabel label;
    QFont big = labelFont(true);
    big.setPointSize(20);
    label.setFont(big);
    label.setColor(clWhite);
    label.setFontColor(clWhite);
    label.setShadowColor(clBlue);
    // A shadow of 3 pixels at 20 points is wide enough for its blue to show in the left 60
    // columns.
    label.setShadowSize(3);
    label.setAccelColor(clRed);
    label.resize(120, 40);
    label.setIsFormated(true);
    label.setText(QStringLiteral("%&HH"));
    const QImage shot = label.grab().toImage();
    // The word is white on white: what shows is its blue shadow and its red hot-key letter.
    QVERIFY(hasPixel(shot, QRect(0, 0, 60, 40), qRgb(0, 0, 255)));
    // Only the first H is the hot-key letter, so red shows in the first 30 columns and nowhere in
    // the right half.
    QVERIFY(hasPixel(shot, QRect(0, 0, 30, 40), qRgb(255, 0, 0)));
    QVERIFY(!hasPixel(shot, QRect(60, 0, 60, 40), qRgb(255, 0, 0)));
}

void TestKeldLabels::activeLabelBlinkingHidesWords() {
    TKeldActiveLabel label;
    label.setFont(labelFont());
    label.setColor(clYellow);
    label.resize(100, 20);
    label.setIsFormated(true);
    // The tildes mark "blink" as the blinking word; " stay" is not marked.
    label.setText(QStringLiteral("~blink~ stay"));
    // Blinking starts off, with an interval of 400.
    QCOMPARE(label.BlinkingInterval(), 400);
    QVERIFY(!label.BlinkingEnabled());
    // A 10 ms interval lets QTRY_VERIFY see the state change quickly.
    label.setBlinkingInterval(10);
    label.setBlinkingEnabled(true);
    QTRY_VERIFY(!label.BlinkingState());
    // In the "on" phase the blinking word is drawn in the label's colour; the rest as it is.
    const QStringList on = describe(label.Pieces());
    QCOMPARE(on.first(), QStringLiteral("blink{}@%1(0,0)").arg(clYellow));
    // With no font colour set, unmarked text is drawn in clWindowText.
    QVERIFY(on.last().startsWith(QStringLiteral(" stay{}@%1(").arg(clWindowText)));
    label.setBlinkingEnabled(false);
    // Once blinking is turned off, the word goes back to the normal text colour.
    QCOMPARE(describe(label.Pieces()).first(), QStringLiteral("blink{}@%1(0,0)").arg(clWindowText));
}

// Without setIsFormated the label is plain. The change of text happens while painting, which
// grab() forces.
void TestKeldLabels::plainLabelAmpersandAloneBecomesSpace() {
    TKeldActiveLabel label;
    label.setText(QStringLiteral("&"));
    label.resize(30, 15);
    label.grab();
    QCOMPARE(label.text(), QStringLiteral(" "));

    TKeldActiveLabel disabled;
    disabled.setText(QStringLiteral("&"));
    disabled.setEnabled(false);
    disabled.grab();
    // A disabled label keeps its lone ampersand.
    QCOMPARE(disabled.text(), QStringLiteral("&"));
}

void TestKeldLabels::plainLabelDisabledIsDarkened() {
    TKeldActiveLabel label;
    QFont big = labelFont(true);
    big.setPointSize(24);
    label.setFont(big);
    label.setColor(0xC0C0C0);
    label.setText(QStringLiteral("MM"));
    label.resize(100, 40);
    label.setEnabled(false);
    const QImage shot = label.grab().toImage();
    // DarkenColor of silver (192) by 3: 192 - 192 / 3 = 128.
    QVERIFY(hasPixel(shot, shot.rect(), qRgb(128, 128, 128)));
    // The disabled text is drawn only in the darkened shade, never in black.
    QVERIFY(!hasPixel(shot, shot.rect(), qRgb(0, 0, 0)));
}

void TestKeldLabels::hotkeyClicksAndFocusesBuddy() {
    QWidget window;
    auto* label = new TKeldActiveLabel(&window);
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    label->setText(QStringLiteral("&Name"));
    // The buddy gets the focus when the hot key is pressed.
    label->setBuddy(edit);
    edit->move(0, 30);
    other->move(0, 60);
    window.show();
    // Key clicks only reach the window once it is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy clicked(label, &TKeldActiveLabel::clicked);
    // Alt+N matches the hot-key letter of "&Name".
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(clicked.count(), 1);
    // The focus may move after the key event has returned, so the check retries.
    QTRY_VERIFY(edit->hasFocus());

    label->setEnabled(false);
    other->setFocus();
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    // A disabled label ignores its hot key: no second click, and the focus stays on the other
    // field.
    QCOMPARE(clicked.count(), 1);
    QVERIFY(other->hasFocus());
}

void TestKeldLabels::loadedFontShrinksToEight_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("loaded");
    // Sizes 9 and 10 drop to 8; 8 stays and 11 and above are kept.
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("9") << 9 << 8;
    QTest::newRow("10") << 10 << 8;
    QTest::newRow("11") << 11 << 11;
}

// Both label classes go through the same size rule in Loaded().
void TestKeldLabels::loadedFontShrinksToEight() {
    QFETCH(int, points);
    QFETCH(int, loaded);
    QFont font = labelFont();
    font.setPointSize(points);
    TKeldActiveLabel active;
    active.setFont(font);
    active.Loaded();
    QCOMPARE(active.font().pointSize(), loaded);
    TKeldFmtLabel fmt;
    fmt.setFont(font);
    fmt.Loaded();
    QCOMPARE(fmt.font().pointSize(), loaded);
}

void TestKeldLabels::fmtLabelPieces_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("pieces");
    // The information label has its own codes: $2 is bold and $1 italic, unlike the active label
    // where $1 is bold.
    QTest::newRow("bold") << QStringLiteral("$2x") << QStringList{QStringLiteral("x{B}@0(0,0)")};
    QTest::newRow("italic") << QStringLiteral("$1x") << QStringList{QStringLiteral("x{I}@0(0,0)")};
    QTest::newRow("red") << QStringLiteral("@9x") << QStringList{QStringLiteral("x{}@255(0,0)")};
    QTest::newRow("14 points") << QStringLiteral("&14x")
                               << QStringList{QStringLiteral("x{14}@0(0,0)")};
    // A size code after the text adds an empty 12-point piece at x = width of "x". The "x" is
    // moved down by the gap between the 12-point and 8-point ascents, so both share a baseline.
    QTest::newRow("size at the end")
        << QStringLiteral("x&12")
        << QStringList{QStringLiteral("x{}@0(0,%1)")
                           .arg(QFontMetrics([] {
                                    QFont f = labelFont();
                                    f.setPointSize(12);
                                    return f;
                                }())
                                    .ascent() -
                                QFontMetrics(labelFont()).ascent()),
                       QStringLiteral("{12}@0(%1,0)").arg(advance(QStringLiteral("x")))};
    // The shadow colour was set to clBlack, so the shadow piece prints as that constant.
    QTest::newRow("shadow") << QStringLiteral("%s")
                            << QStringList{QStringLiteral("s{}@%1(1,1)").arg(clBlack),
                                           QStringLiteral("s{}@0(0,0)")};
}

void TestKeldLabels::fmtLabelPieces() {
    QFETCH(QString, caption);
    QFETCH(QStringList, pieces);
    TKeldFmtLabel label;
    label.setFont(labelFont());
    label.setFontColor(clBlack);
    label.setShadowColor(clBlack);
    label.setText(caption);
    // This label's pieces come from Layout(), not from a Pieces() call.
    QCOMPARE(describe(label.Layout().Pieces), pieces);
}

void TestKeldLabels::fmtLabelAlign_data() {
    QTest::addColumn<TKeldFmtLabel::TKeldAlign>("align");
    QTest::addColumn<QPoint>("position");
    // A 40 × 10 label at (7, 9) in a 200 × 100 parent.
    QTest::newRow("none") << TKeldFmtLabel::alMNone << QPoint(7, 9);
    QTest::newRow("top") << TKeldFmtLabel::alMTop << QPoint(7, 1);
    QTest::newRow("bottom") << TKeldFmtLabel::alMBottom << QPoint(7, 89);
    QTest::newRow("left") << TKeldFmtLabel::alMLeft << QPoint(1, 9);
    QTest::newRow("right") << TKeldFmtLabel::alMRight << QPoint(158, 9);
    QTest::newRow("centre") << TKeldFmtLabel::alMCenter << QPoint(80, 45);
}

void TestKeldLabels::fmtLabelAlign() {
    QFETCH(TKeldFmtLabel::TKeldAlign, align);
    QFETCH(QPoint, position);
    QWidget parent;
    parent.resize(200, 100);
    auto* label = new TKeldFmtLabel(&parent);
    label->setGeometry(7, 9, 40, 10);
    label->setAlign(align);
    // Arrange only moves the label; the size check below shows the 40 × 10 stays.
    label->Arrange();
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->size(), QSize(40, 10));
}

void TestKeldLabels::fmtLabelPaintsShadowedWhiteText() {
    QWidget parent;
    parent.resize(200, 60);
    auto* label = new TKeldFmtLabel(&parent);
    QFont big = labelFont(true);
    big.setPointSize(20);
    label->setFont(big);
    label->setGeometry(0, 0, 5, 5);
    label->setColor(clNavy);
    label->setFontColor(clWhite);
    label->setShadowColor(clRed);
    // The first line is shadowed and bold; $0 after the \r clears the style for "plain".
    label->setText(QStringLiteral("%WW\r$0plain"));
    // The first paint grows the label; the next one shows it whole.
    label->grab();
    const QImage shot = label->grab().toImage();
    // The label grew to both lines (the second one no longer bold) and shows the white text with
    // its red shadow on navy.
    const QFont shown = label->font();
    QFont plain = shown;
    plain.setBold(false);
    // The width expected is that of the plain "plain" row; the height is one line in each of the
    // two fonts.
    QCOMPARE(label->size(), QSize(QFontMetrics(plain).horizontalAdvance(QStringLiteral("plain")),
                                  QFontMetrics(shown).height() + QFontMetrics(plain).height()));
    QVERIFY(hasPixel(shot, shot.rect(), qRgb(255, 255, 255)));
    QVERIFY(hasPixel(shot, shot.rect(), qRgb(255, 0, 0)));
    QVERIFY(hasPixel(shot, shot.rect(), qRgb(0, 0, 128)));
}

QTEST_MAIN(TestKeldLabels)
#include "tst_keldlabels.moc"
