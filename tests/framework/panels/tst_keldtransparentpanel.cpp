/*
 * Checks the transparent panel, which keeps a captured image of what lies behind it and draws that
 * image with a blend colour laid over it at BlendAlpha. Every scene test builds the same window,
 * where sibling creation order sets stacking. Boxes created before the panel lie below it and are
 * captured, the box created after lies above it and is not, and the panel's own child is never
 * part of the capture. The tests check when the capture is taken or renewed, what the window shows
 * at alpha 0 and 255, and the click signal.
 */
#include "KeldColorNames.h"
#include "KeldTestMain.h"
#include "KeldTransparentPanel.h"

#include <QFrame>
#include <QSignalSpy>

namespace {
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);
const QColor yellow(255, 255, 0);
const QColor cyan(0, 255, 255);
// The blend colour 0x804020 (0x00BBGGRR) as RGB.
const QColor blend(0x20, 0x40, 0x80);

// Autofill with the palette's Window colour makes the frame a solid rectangle that the grabs can
// read.
QFrame* colouredBox(QWidget* parent, const QRect& geometry, const QColor& colour) {
    auto* box = new QFrame(parent);
    box->setGeometry(geometry);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Window, colour);
    box->setPalette(colours);
    box->setAutoFillBackground(true);
    return box;
}

// A red 200 × 120 window with, in stacking order: a green box and a cyan box below the panel,
// the panel at (10, 10) 100 × 60 with a yellow child at (70, 5) 10 × 10 of its own, and a blue
// box above the panel.
struct Scene {
    QWidget window;
    QFrame* below;
    QFrame* belowRight;
    TKeldTransparentPanel* panel;
    QFrame* child;
    QFrame* above;

    // Children added later stack above earlier siblings, so the order of these calls is what puts
    // below and belowRight under the panel and above over it; reordering them would change what
    // the capture must hold.
    Scene() {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.resize(200, 120);
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, red);
        window.setPalette(colours);
        window.setAutoFillBackground(true);
        below = colouredBox(&window, QRect(20, 20, 40, 30), green);
        belowRight = colouredBox(&window, QRect(150, 80, 30, 20), cyan);
        panel = new TKeldTransparentPanel(&window);
        panel->setGeometry(10, 10, 100, 60);
        panel->setBlendColor(0x804020);
        // Panel coordinates: in the window the child covers (80, 15) to (89, 24).
        child = colouredBox(panel, QRect(70, 5, 10, 10), yellow);
        above = colouredBox(&window, QRect(90, 50, 40, 30), blue);
    }

    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};
} // namespace

class TestKeldTransparentPanel : public QObject {
    Q_OBJECT

private slots:
    void created();
    void blendAlphaRange_data();
    void blendAlphaRange();
    void capturesWhatLiesBehind();
    void shown_data();
    void shown();
    void getColor_data();
    void getColor();
    void recapturesWhenMoved();
    void recapturesWhenAChildComesOrGoes();
    void clearedBackgroundIsCapturedAtThePaint();
    void click();
};

// Before the panel is ever shown or asked for a colour, it holds no capture.
void TestKeldTransparentPanel::created() {
    TKeldTransparentPanel panel;
    QCOMPARE(panel.BlendAlpha(), 0);
    QCOMPARE(panel.BlendColor(), TColor(0));
    QCOMPARE(panel.Alignment(), Qt::AlignCenter);
    QVERIFY(panel.Background().isNull());
}

// setBlendAlpha is expected to clamp into 0 to 255: 300 is kept as 255 and -5 as 0.
void TestKeldTransparentPanel::blendAlphaRange_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("kept");

    QTest::newRow("invisible") << 0 << 0;
    QTest::newRow("half") << 128 << 128;
    QTest::newRow("opaque") << 255 << 255;
    QTest::newRow("above a byte") << 300 << 255;
    QTest::newRow("negative") << -5 << 0;
}

void TestKeldTransparentPanel::blendAlphaRange() {
    QFETCH(int, set);
    QFETCH(int, kept);
    TKeldTransparentPanel panel;
    panel.setBlendAlpha(set);
    QCOMPARE(panel.BlendAlpha(), kept);
}

// The capture matches the panel's 100 × 60 size, and its pixel (x, y) is window pixel (x + 10, y +
// 10).
void TestKeldTransparentPanel::capturesWhatLiesBehind() {
    Scene scene;
    QVERIFY(scene.show());
    const QImage& background = scene.panel->Background();
    QCOMPARE(background.size(), QSize(100, 60));
    // Window (30, 30): the green box below the panel.
    QCOMPARE(background.pixelColor(20, 20), green);
    QCOMPARE(background.pixelColor(0, 0), red);
    QCOMPARE(background.pixelColor(99, 59), red);
    // Neither the box above the panel (window (95, 55)) nor the panel's own child (window
    // (85, 20)) is behind the panel.
    QCOMPARE(background.pixelColor(85, 45), red);
    QCOMPARE(background.pixelColor(75, 10), red);
}

// At alpha 0 the panel shows its capture unchanged; at 255 every pixel it covers is the blend
// colour, while its child and the box above still paint over it. The last-column and last-row
// cases, and the pixels just beyond them, pin the covered area to its edges.
void TestKeldTransparentPanel::shown_data() {
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    // Window coordinates; the panel covers (10, 10) to (109, 69).
    QTest::newRow("0: outside") << 0 << QPoint(5, 5) << red;
    QTest::newRow("0: over the window") << 0 << QPoint(15, 15) << red;
    QTest::newRow("0: over the box below") << 0 << QPoint(30, 30) << green;
    QTest::newRow("0: last column") << 0 << QPoint(109, 15) << red;
    QTest::newRow("0: box above") << 0 << QPoint(95, 55) << blue;
    QTest::newRow("0: own child") << 0 << QPoint(85, 20) << yellow;
    QTest::newRow("255: over the window") << 255 << QPoint(15, 15) << blend;
    QTest::newRow("255: over the box below") << 255 << QPoint(30, 30) << blend;
    QTest::newRow("255: first pixel") << 255 << QPoint(10, 10) << blend;
    QTest::newRow("255: last column") << 255 << QPoint(109, 15) << blend;
    QTest::newRow("255: last row") << 255 << QPoint(15, 69) << blend;
    QTest::newRow("255: right of the panel") << 255 << QPoint(110, 15) << red;
    QTest::newRow("255: below the panel") << 255 << QPoint(15, 70) << red;
    QTest::newRow("255: box above") << 255 << QPoint(95, 55) << blue;
    QTest::newRow("255: own child") << 255 << QPoint(85, 20) << yellow;
}

void TestKeldTransparentPanel::shown() {
    QFETCH(int, alpha);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    Scene scene;
    scene.panel->setBlendAlpha(alpha);
    QVERIFY(scene.show());
    QCOMPARE(scene.window.grab().toImage().pixelColor(at), colour);
}

// GetColor answers in the same 0x00BBGGRR form as TColor, from the capture with the blend applied.
// It takes no account of the child or the box above: under the yellow child at 255 it still gives
// the blend colour, and under the blue box at 0 it gives the window's red. Any point outside the
// panel, such as x = -1 or y = 60, gives clNone.
void TestKeldTransparentPanel::getColor_data() {
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TColor>("colour");

    // Panel coordinates; colours as 0x00BBGGRR.
    QTest::newRow("0: window") << 0 << QPoint(5, 5) << TColor(0x0000FF);
    QTest::newRow("0: box below") << 0 << QPoint(20, 20) << TColor(0x00FF00);
    QTest::newRow("0: under the box above") << 0 << QPoint(85, 45) << TColor(0x0000FF);
    QTest::newRow("255: box below") << 255 << QPoint(20, 20) << TColor(0x804020);
    QTest::newRow("255: under the own child") << 255 << QPoint(75, 10) << TColor(0x804020);
    // Green under 0x20, 0x40, 0x80 at 128/255: red 16, green 160, blue 64, give or take one.
    QTest::newRow("128: box below") << 128 << QPoint(20, 20) << TColor(0x40A010);
    QTest::newRow("left of the panel") << 0 << QPoint(-1, 5) << clNone;
    QTest::newRow("below the panel") << 255 << QPoint(5, 60) << clNone;
}

void TestKeldTransparentPanel::getColor() {
    QFETCH(int, alpha);
    QFETCH(QPoint, at);
    QFETCH(TColor, colour);

    Scene scene;
    scene.panel->setBlendAlpha(alpha);
    // Not shown yet: GetColor captures first.
    const TColor got = scene.panel->GetColor(at.x(), at.y());
    if (colour == clNone) {
        QCOMPARE(got, clNone);
        return;
    }
    // Shifts 0, 8 and 16 pick the red, green and blue bytes. Each may be one off because blending
    // at 128 rounds, and the failure message shows the whole colour in hex.
    for (int shift : {0, 8, 16}) {
        const int channel = int((got >> shift) & 0xFF);
        const int expected = int((colour >> shift) & 0xFF);
        QVERIFY2(qAbs(channel - expected) <= 1,
                 qPrintable(QStringLiteral("0x%1").arg(got, 6, 16, QLatin1Char('0'))));
    }
    // Asking leaves the captured background without the blend layer.
    QCOMPARE(scene.panel->Background().pixelColor(20, 20), green);
}

// Moving is expected to renew the capture without waiting for a paint. After the move, window
// (150, 80) is panel (50, 40), and panel (20, 20) is window (120, 60), which is plain red. The
// grab shows cyan through the panel at the default alpha 0, and the green box is uncovered again.
void TestKeldTransparentPanel::recapturesWhenMoved() {
    Scene scene;
    QVERIFY(scene.show());
    QCOMPARE(scene.panel->Background().pixelColor(20, 20), green);

    scene.panel->move(100, 40);
    // Now the panel covers (100, 40) to (199, 99): the cyan box at (150, 80) lies behind it.
    const QImage& background = scene.panel->Background();
    QCOMPARE(background.size(), QSize(100, 60));
    QCOMPARE(background.pixelColor(55, 45), cyan);
    QCOMPARE(background.pixelColor(20, 20), red);
    const QImage window = scene.window.grab().toImage();
    QCOMPARE(window.pixelColor(155, 85), cyan);
    QCOMPARE(window.pixelColor(30, 30), green);

    // A resize renews the capture at the new size.
    scene.panel->resize(50, 20);
    QCOMPARE(scene.panel->Background().size(), QSize(50, 20));
}

void TestKeldTransparentPanel::recapturesWhenAChildComesOrGoes() {
    Scene scene;
    QVERIFY(scene.show());
    QCOMPARE(scene.panel->Background().pixelColor(20, 20), green);

    // The box below turns blue: the panel does not see it until it captures again.
    QPalette colours = scene.below->palette();
    colours.setColor(QPalette::Window, blue);
    scene.below->setPalette(colours);
    QCOMPARE(scene.panel->Background().pixelColor(20, 20), green);

    // Adding a child is expected to renew the capture, which now finds blue.
    auto* added = new QFrame(scene.panel);
    QCOMPARE(scene.panel->Background().pixelColor(20, 20), blue);

    // Cyan is set before the child goes, so only a capture renewed by the removal can show it.
    colours.setColor(QPalette::Window, cyan);
    scene.below->setPalette(colours);
    delete added;
    QCOMPARE(scene.panel->Background().pixelColor(20, 20), cyan);
}

// After ClearBackground the capture stays null until the next paint. Grabbing the window paints
// it, which captures again at full size, and the green box shows through at the default alpha 0.
void TestKeldTransparentPanel::clearedBackgroundIsCapturedAtThePaint() {
    Scene scene;
    QVERIFY(scene.show());
    scene.panel->ClearBackground();
    QVERIFY(scene.panel->Background().isNull());
    const QImage window = scene.window.grab().toImage();
    QCOMPARE(window.pixelColor(30, 30), green);
    QCOMPARE(scene.panel->Background().size(), QSize(100, 60));
}

// OnClick carries the panel as its argument and is raised for a left click only; (150, 30) lies
// beyond the panel's 100-pixel width.
void TestKeldTransparentPanel::click() {
    Scene scene;
    QVERIFY(scene.show());
    QSignalSpy clicked(scene.panel, &TKeldTransparentPanel::OnClick);
    QTest::mouseClick(scene.panel, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().value<QObject*>(), scene.panel);
    QTest::mouseClick(scene.panel, Qt::RightButton, {}, QPoint(30, 30));
    QCOMPARE(clicked.count(), 1);
    // Pressed on the panel and released outside it: no click.
    QTest::mousePress(scene.panel, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseRelease(scene.panel, Qt::LeftButton, {}, QPoint(150, 30));
    QCOMPARE(clicked.count(), 1);
}

KEP_TEST_MAIN(TestKeldTransparentPanel)
#include "tst_keldtransparentpanel.moc"
