/*
 * Checks, pixel by pixel, how the paper panel lays out its lined picture and how the painted panel
 * orders its own painting and its OnPaint signal. Each test builds a panel and colours it with
 * colourPanel, so any pixel the panel leaves unpainted reads as panelColor and any frame line
 * reads as red. It then grabs the panel through shown and compares chosen pixels. The image source
 * is created once for the whole run, and paperWithoutPictures frees it and must create it again
 * before any check can end that test early.
 */
#include "KeldImageSource.h"
#include "KeldPaintedPanel.h"
#include "KeldPaperPanel.h"
#include "KeldTestMain.h"

#include <QPainter>
#include <QSignalSpy>

namespace {
const QColor panelColor(10, 20, 30);
// The drawn paper: light ground, a blue line in every 16th row (rows 15, 31, 47, 63 of a 64-high
// picture) and, on the paper picture only, a red margin in column 12.
const QColor paperGround(252, 250, 240);
const QColor paperLine(214, 222, 236);
const QColor paperMargin(236, 180, 180);

// Frameless, so the grab holds only the panel. Window gives the filled background and WindowText
// the colour a plain frame is drawn in, which the painted-panel test reads as red. Without
// autofill the unpainted pixels would not be panelColor.
void colourPanel(QWidget& panel) {
    panel.setWindowFlag(Qt::FramelessWindowHint);
    QPalette colours = panel.palette();
    colours.setColor(QPalette::Window, panelColor);
    colours.setColor(QPalette::WindowText, Qt::red);
    panel.setPalette(colours);
    panel.setAutoFillBackground(true);
}

// Returns a null image when the window is never exposed, and every caller verifies the image is
// not null before reading pixels.
QImage shown(QWidget& panel) {
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        return {};
    return panel.grab().toImage();
}
} // namespace

class TestKeldPanelPainting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void paperCreatedSize();
    void paperLeft_data();
    void paperLeft();
    void paperTiles_data();
    void paperTiles();
    void paperWithoutPictures();
    void paintedPanelRaisesOnPaintAfterItsOwnPaint();
};

void TestKeldPanelPainting::initTestCase() {
    CreateImageSource();
}

void TestKeldPanelPainting::paperCreatedSize() {
    TKeldPaperPanel panel;
    QCOMPARE(panel.size(), QSize(32, 300));
}

// The expected left edge is half the difference of the widths, truncated towards zero: (200 - 64)
// / 2 = 68, (201 - 64) / 2 = 68 with the odd pixel left on the right, (32 - 64) / 2 = -16 and (41
// - 64) / 2 = -11.
void TestKeldPanelPainting::paperLeft_data() {
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<int>("paperWidth");
    QTest::addColumn<int>("left");

    QTest::newRow("wider panel") << 200 << 64 << 68;
    QTest::newRow("odd pixel goes right") << 201 << 64 << 68;
    QTest::newRow("same width") << 64 << 64 << 0;
    QTest::newRow("created width") << 32 << 64 << -16;
    QTest::newRow("narrower, odd: towards zero") << 41 << 64 << -11;
}

void TestKeldPanelPainting::paperLeft() {
    QFETCH(int, panelWidth);
    QFETCH(int, paperWidth);
    QFETCH(int, left);
    QCOMPARE(TKeldPaperPanel::PaperLeft(panelWidth, paperWidth), left);
}

void TestKeldPanelPainting::paperTiles_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    // 200 wide, 150 high: the middle strip covers columns 0-15, the paper 68-131 (margin in
    // column 80); tiles start at rows 0, 64 and 128.
    QTest::newRow("margin, first tile") << 200 << QPoint(80, 5) << paperMargin;
    QTest::newRow("margin crosses a line") << 200 << QPoint(80, 15) << paperMargin;
    QTest::newRow("line, first tile") << 200 << QPoint(100, 15) << paperLine;
    QTest::newRow("ground, second tile") << 200 << QPoint(100, 70) << paperGround;
    QTest::newRow("line, second tile") << 200 << QPoint(100, 79) << paperLine;
    QTest::newRow("line, third tile, cut at the bottom") << 200 << QPoint(100, 143) << paperLine;
    QTest::newRow("margin, third tile") << 200 << QPoint(80, 149) << paperMargin;
    QTest::newRow("paper's first column") << 200 << QPoint(68, 5) << paperGround;
    QTest::newRow("paper's last column") << 200 << QPoint(131, 5) << paperGround;
    QTest::newRow("middle strip") << 200 << QPoint(5, 5) << paperGround;
    QTest::newRow("middle strip's line") << 200 << QPoint(15, 79) << paperLine;
    QTest::newRow("between strip and paper") << 200 << QPoint(16, 5) << panelColor;
    QTest::newRow("left of the paper") << 200 << QPoint(67, 5) << panelColor;
    QTest::newRow("right of the paper") << 200 << QPoint(132, 5) << panelColor;
    // 41 wide: the paper starts at column -11, so its margin falls in column 1 over the strip.
    QTest::newRow("narrow: margin over the strip") << 41 << QPoint(1, 5) << paperMargin;
    QTest::newRow("narrow: column 0") << 41 << QPoint(0, 5) << paperGround;
    // Column 40 is column 51 of a picture that starts at -11, so it is still inside its 64
    // columns, and row 31 is that tile's second line.
    QTest::newRow("narrow: right edge") << 41 << QPoint(40, 31) << paperLine;
}

// Each row builds a fresh panel 150 high, so the picture repeats down three tiles and the last
// tile is cut after 22 rows.
void TestKeldPanelPainting::paperTiles() {
    QFETCH(int, width);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    TKeldPaperPanel panel;
    colourPanel(panel);
    panel.resize(width, 150);
    const QImage image = shown(panel);
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixelColor(at), colour);
}

// CreateImageSource runs straight after the grab, before any check, because a failing QVERIFY or
// QCOMPARE returns at once and would leave later tests without pictures. Without pictures the
// panel is expected to draw nothing, so the margin, a line, the strip and the far corner all show
// panelColor.
void TestKeldPanelPainting::paperWithoutPictures() {
    FreeImageSource();
    TKeldPaperPanel panel;
    colourPanel(panel);
    panel.resize(200, 150);
    const QImage image = shown(panel);
    CreateImageSource();
    QVERIFY(!image.isNull());
    for (const QPoint at : {QPoint(80, 5), QPoint(100, 15), QPoint(5, 5), QPoint(199, 149)})
        QCOMPARE(image.pixelColor(at), panelColor);
}

// A QPainter on the widget only works while its paint event runs, so the green square also shows
// the signal is raised from within the paint. Green at both corners of the square means the frame
// was drawn first, and red further along the top and left edges shows the 2-pixel frame. The count
// is at least one because the window may be painted more than once.
void TestKeldPanelPainting::paintedPanelRaisesOnPaintAfterItsOwnPaint() {
    TKeldPaintedPanel panel;
    colourPanel(panel);
    panel.setFrameStyle(QFrame::Box | QFrame::Plain);
    panel.setLineWidth(2);
    panel.resize(100, 60);
    QSignalSpy painted(&panel, &TKeldPaintedPanel::OnPaint);
    // The handler paints over the frame's top-left corner.
    connect(&panel, &TKeldPaintedPanel::OnPaint, &panel, [&panel](QObject*) {
        QPainter painter(&panel);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::green);
    });
    const QImage image = shown(panel);
    QVERIFY(!image.isNull());
    QVERIFY(painted.count() >= 1);
    QCOMPARE(painted.first().first().value<QObject*>(), &panel);

    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(image.pixelColor(9, 9), QColor(Qt::green));
    QCOMPARE(image.pixelColor(50, 0), QColor(Qt::red));
    QCOMPARE(image.pixelColor(1, 30), QColor(Qt::red));
    QCOMPARE(image.pixelColor(50, 30), panelColor);
}

KEP_TEST_MAIN(TestKeldPanelPainting)
#include "tst_keldpanelpainting.moc"
