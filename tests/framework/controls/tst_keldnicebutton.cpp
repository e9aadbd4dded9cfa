/*
 * Checks the nice button and the touch button as widgets: the part of the face that counts for
 * hovering and clicks, which frame of a glyph strip is drawn in each state, the exact shades of
 * the touch face, and the fill colour each button takes. Most tests use threeFrames, a strip whose
 * frames are plain colours with a magenta key pixel at each frame's top-left, and expect the
 * button's own colour there. initTestCase creates the image source once before any button is
 * built. init moves the cursor far away before each test, so a button only becomes lighted when a
 * test hovers over it.
 */
#include "KeldImageSource.h"
#include "KeldNiceButton.h"
#include "KeldTestMain.h"
#include "KeldTouchButton.h"

#include <QFrame>
#include <QSignalSpy>

namespace {
const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);

// Three 20 × 16 glyph frames, each with the key colour at its top-left pixel: red (normal), green
// (disabled), blue (lighted).
QImage threeFrames() {
    QImage glyph(60, 16, QImage::Format_RGB32);
    const QRgb colours[] = {red, green, blue};
    for (int frame = 0; frame < 3; ++frame) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x)
                glyph.setPixel(20 * frame + x, y, colours[frame]);
        }
    }
    // The key pixel overwrites each frame's corner, so seeing the button colour there shows the
    // key colour is drawn as see-through.
    for (int frame = 0; frame < 3; ++frame)
        glyph.setPixel(20 * frame, 0, qRgb(255, 0, 255));
    return glyph;
}
} // namespace

class TestKeldNiceButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { CreateImageSource(); }
    void init() { QCursor::setPos(2000, 2000); }
    void activePart_data();
    void activePart();
    void clickOnlyOnTheActivePart();
    void glyphFramePerState_data();
    void glyphFramePerState();
    void touchFaceLightsAndMarks();
    void blueCloseTakesItsGlyphColour();
    void defaultColourIsThePanels();
    void touchGlyphOfOneFrame_data();
    void touchGlyphOfOneFrame();
};

void TestKeldNiceButton::activePart_data() {
    QTest::addColumn<bool>("captionVisible");
    QTest::addColumn<bool>("withGlyph");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("over");

    // A 120 × 30 button; the 20 × 16 glyph is centred vertically: rows 7 to 22.
    QTest::newRow("caption: glyph box starts at 34 - 20") << true << true << QPoint(14, 15) << true;
    QTest::newRow("caption: left of the glyph box") << true << true << QPoint(13, 15) << false;
    QTest::newRow("caption: glyph box reaches 34") << true << true << QPoint(34, 7) << true;
    QTest::newRow("caption: above the glyph") << true << true << QPoint(20, 6) << false;
    QTest::newRow("caption: below the glyph") << true << true << QPoint(20, 23) << false;
    QTest::newRow("no caption: glyph at the left") << false << true << QPoint(0, 15) << true;
    QTest::newRow("no caption: glyph's last column") << false << true << QPoint(19, 22) << true;
    QTest::newRow("no caption: right of the glyph") << false << true << QPoint(20, 15) << false;
    QTest::newRow("no caption: above the glyph") << false << true << QPoint(5, 6) << false;
    // With neither glyph nor caption, every point of the 120 × 30 face counts, corners included.
    QTest::newRow("no glyph, no caption: anywhere") << false << false << QPoint(119, 29) << true;
    QTest::newRow("no glyph, no caption: corner") << false << false << QPoint(0, 0) << true;
}

void TestKeldNiceButton::activePart() {
    QFETCH(bool, captionVisible);
    QFETCH(bool, withGlyph);
    QFETCH(QPoint, point);
    QFETCH(bool, over);

    TKeldNiceButton button;
    button.setCaption(QStringLiteral("&Adaug"));
    button.setCaptionVisible(captionVisible);
    if (withGlyph)
        button.setGlyph(threeFrames());
    // A nice button without a caption shows the kind's picture: the own glyph only for mkCustom.
    QCOMPARE(button.Kind(), mkCustom);
    QCOMPARE(button.IsPointOverFace(point), over);

    // Touch and glass buttons count the whole client area.
    TKeldTouchButton touch;
    touch.setGlyph(threeFrames());
    // For a touch button even the far top-right point counts, glyph or not.
    QVERIFY(touch.IsPointOverFace(QPoint(119, 0)));
}

void TestKeldNiceButton::clickOnlyOnTheActivePart() {
    QWidget window;
    window.resize(200, 60);
    auto* button = new TKeldNiceButton(&window);
    button->setGeometry(10, 10, 120, 30);
    button->setCaptionVisible(false);
    button->setGlyph(threeFrames());
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without a caption the glyph covers x 0 to 19, so a click at x 100 lands off the active part
    // and does not emit clicked.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(100, 15));
    QCOMPARE(clicks.size(), 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 15));
    QCOMPARE(clicks.size(), 1);
}

void TestKeldNiceButton::glyphFramePerState_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QRgb>("shown");
    QTest::newRow("normal") << true << false << red;
    QTest::newRow("lighted") << true << true << blue;
    QTest::newRow("disabled") << false << false << green;
}

void TestKeldNiceButton::glyphFramePerState() {
    QFETCH(bool, enabled);
    QFETCH(bool, hovered);
    QFETCH(QRgb, shown);

    QWidget window;
    window.resize(200, 60);
    auto* button = new TKeldNiceButton(&window);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(10, 10, 120, 30);
    // A TColor keeps red in its low byte, so 0x405060 is drawn as qRgb(0x60, 0x50, 0x40).
    button->setColor(TColor(0x405060));
    button->setGlyph(threeFrames());
    button->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (hovered) {
        // Hovering over the glyph lights the button, which selects the third, blue frame.
        QTest::mouseMove(button, QPoint(20, 15));
        QTRY_VERIFY(button->Lighted());
    }
    const QImage face = button->grab().toImage();
    // With its caption the glyph ends at 34: x 14 to 33, rows 7 to 22.
    QCOMPARE(face.pixel(14, 7), qRgb(0x60, 0x50, 0x40)); // the key pixel
    QCOMPARE(face.pixel(15, 7), shown);
    QCOMPARE(face.pixel(33, 22), shown);
    // Just left of and above the glyph the button's own colour shows.
    QCOMPARE(face.pixel(13, 15), qRgb(0x60, 0x50, 0x40));
    QCOMPARE(face.pixel(14, 6), qRgb(0x60, 0x50, 0x40));
}

void TestKeldNiceButton::touchFaceLightsAndMarks() {
    // Colour 0x404040: lighted, the face is LightenColor(…, 20), each channel 64 + 319 / 20 = 79;
    // with Tag below −9989 the four right columns are lightened by 40, 35, 30 and 25: 71, 73, 74,
    // 76.
    QWidget window;
    window.resize(200, 60);
    auto* button = new TKeldTouchButton(&window);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(10, 10, 100, 30);
    button->setColor(TColor(0x404040));
    // This Tag is below −9989, which turns on the lightened right columns and the white marker.
    button->setTag(-9995);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QImage face = button->grab().toImage();
    // (The white marker sits left of the empty caption, around (50, 15).)
    QCOMPARE(face.pixel(30, 25), qRgb(64, 64, 64));
    // Before hovering, the right column still has the plain face colour 64; the marks only show
    // when lighted.
    QCOMPARE(face.pixel(99, 15), qRgb(64, 64, 64));
    QCOMPARE(face.pixel(50, 14), qRgb(255, 255, 255));

    QTest::mouseMove(button, QPoint(50, 15));
    QTRY_VERIFY(button->Lighted());
    face = button->grab().toImage();
    QCOMPARE(face.pixel(30, 25), qRgb(79, 79, 79));
    // The outline in the same lighter shade.
    QCOMPARE(face.pixel(0, 15), qRgb(79, 79, 79));
    QCOMPARE(face.pixel(99, 15), qRgb(71, 71, 71));
    QCOMPARE(face.pixel(98, 15), qRgb(73, 73, 73));
    QCOMPARE(face.pixel(97, 15), qRgb(74, 74, 74));
    QCOMPARE(face.pixel(96, 15), qRgb(76, 76, 76));

    // A new colour brings new shades: 32 + 287 / 20 = 46, 32 + 287 / 40 = 39, 32 + 287 / 25 = 43.
    button->setColor(TColor(0x202020));
    // The button stays lighted, so the new shades show at once.
    face = button->grab().toImage();
    QCOMPARE(face.pixel(30, 25), qRgb(46, 46, 46));
    QCOMPARE(face.pixel(99, 15), qRgb(39, 39, 39));
    QCOMPARE(face.pixel(96, 15), qRgb(43, 43, 43));
}

void TestKeldNiceButton::blueCloseTakesItsGlyphColour() {
    // The blue close button is filled with the colour of its glyph's pixel (1, 1), any other
    // with its own colour.
    QImage glyph = threeFrames();
    glyph.setPixel(1, 1, qRgb(1, 2, 200));
    // The kind is passed to the constructor, so the two buttons differ only in kind.
    TKeldNiceButton blue(nullptr, mkBlueClose);
    blue.setColor(TColor(0x405060));
    blue.setGlyph(glyph);
    QCOMPARE(blue.grab().toImage().pixel(2, 1), qRgb(1, 2, 200));
    TKeldNiceButton other(nullptr, mkBlueSearch);
    other.setColor(TColor(0x405060));
    other.setGlyph(glyph);
    // Any other kind fills with its own colour, byte-swapped as a TColor.
    QCOMPARE(other.grab().toImage().pixel(2, 1), qRgb(0x60, 0x50, 0x40));
}

void TestKeldNiceButton::defaultColourIsThePanels() {
    QFrame panel;
    QPalette colours = panel.palette();
    colours.setColor(QPalette::Window, QColor(0x33, 0x66, 0x99));
    panel.setPalette(colours);
    panel.resize(200, 60);
    auto* button = new TKeldNiceButton(&panel);
    button->setGeometry(10, 10, 120, 30);
    // The default colour is clBtnFace, which draws as the parent panel's Window palette colour
    // (0x33, 0x66, 0x99).
    QCOMPARE(button->Color(), clBtnFace);
    QCOMPARE(button->grab().toImage().pixel(2, 1), qRgb(0x33, 0x66, 0x99));
    button->setColor(TColor(0x405060));
    // An explicit colour replaces the panel's.
    QCOMPARE(button->grab().toImage().pixel(2, 1), qRgb(0x60, 0x50, 0x40));
}

void TestKeldNiceButton::touchGlyphOfOneFrame_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void TestKeldNiceButton::touchGlyphOfOneFrame() {
    // A 10 × 10 glyph of one frame on a 60 × 30 button without caption: Margin −1 puts it at
    // d/3 with d = 60 − 10 + 1 = 51, so x 17 to 26, and centred down, y 10 to 19.
    QFETCH(bool, enabled);
    QImage glyph(10, 10, QImage::Format_RGB32);
    glyph.fill(green);
    glyph.setPixel(0, 0, qRgb(255, 0, 255));
    TKeldTouchButton button;
    button.resize(60, 30);
    button.setColor(TColor(0x405060));
    // One frame means the same picture in every state, so the table checks that disabled shows
    // green too.
    button.setNumGlyphs(1);
    button.setGlyph(glyph);
    button.setEnabled(enabled);
    const QImage face = button.grab().toImage();
    QCOMPARE(face.pixel(22, 15), green);
    QCOMPARE(face.pixel(26, 19), green);
    // The glyph's first pixel is the key colour, so the button colour shows there.
    QCOMPARE(face.pixel(17, 10), qRgb(0x60, 0x50, 0x40));
    // Column 27 is one past the glyph's last column, 26.
    QCOMPARE(face.pixel(27, 15), qRgb(0x60, 0x50, 0x40));
}

KEP_TEST_MAIN(TestKeldNiceButton)
#include "tst_keldnicebutton.moc"
