/*
 * Tests TKeldMovePanel and its title strip and paper subclasses, which drag their top-level window
 * while the left button is held on them. Each test shows a frameless window at a known place, then
 * presses, moves and releases on the panel with QTest. It checks the panel's own state and where
 * the window ends up. Touch mode is a global flag, set for a single test through TouchModeScope.
 */
#include "KeldImageSource.h"
#include "KeldMovePanel.h"
#include "KeldPaperPanel.h"
#include "KeldTestMain.h"
#include "KeldTitleMovePanel.h"
#include "KeldTouchMode.h"

#include <QMouseEvent>
#include <memory>

namespace {
// A frameless window, as framework forms are, so that its position is its client area's.
class Window : public QWidget {
public:
    // Without a frame, pos() equals the origin given to setGeometry, so the expected positions are
    // exact.
    Window() { setWindowFlag(Qt::FramelessWindowHint); }
};

// A window that counts the presses and releases that reach it.
class CountingWindow : public Window {
public:
    int Presses = 0;
    int Releases = 0;

protected:
    // Counts and then passes the event on; left-button drags on a panel must reach neither
    // handler.
    void mousePressEvent(QMouseEvent* event) override {
        ++Presses;
        QWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        ++Releases;
        QWidget::mouseReleaseEvent(event);
    }
};

// Chooses the panel class for a test row; any other kind gives the plain panel.
std::unique_ptr<TKeldMovePanel> makePanel(const QString& kind, QWidget* parent) {
    if (kind == QLatin1String("title"))
        return std::make_unique<TKeldTitleMovePanel>(parent);
    if (kind == QLatin1String("paper"))
        return std::make_unique<TKeldPaperPanel>(parent);
    return std::make_unique<TKeldMovePanel>(parent);
}

// Touch mode for one test, off again whatever the test's outcome.
struct TouchModeScope {
    // The destructor always turns touch mode off rather than restoring an earlier value.
    explicit TouchModeScope(bool on) { TouchMode = on; }
    ~TouchModeScope() { TouchMode = false; }
};
} // namespace

class TestKeldMovePanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void createdState();
    void drag_data();
    void drag();
    void releaseEndsTheDrag();
    void otherButtonsDoNotDrag();
    void movesTheFormOfANestedPanel();
};

void TestKeldMovePanel::initTestCase() {
    CreateImageSource();
}

void TestKeldMovePanel::createdState() {
    TKeldMovePanel panel;
    // 1000 before any press; a press sets it to the window's x, as 100 and 200 in the tests below.
    QCOMPARE(panel.StartMoving(), 1000);
    QCOMPARE(panel.Down(), false);
    QCOMPARE(panel.Moved(), false);
    QCOMPARE(panel.MoveToTheLeft(), false);
    QCOMPARE(panel.AutoArange, false);
    QCOMPARE(panel.MinX + panel.MaxX + panel.MinY + panel.MaxY, 0);
}

void TestKeldMovePanel::drag_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("formAt");
    QTest::addColumn<bool>("toTheLeft");

    // The window starts at (100, 100); the press is at (10, 10) on the panel.
    QTest::newRow("right and down")
        << "move" << false << QPoint(30, 15) << QPoint(120, 105) << false;
    QTest::newRow("left") << "move" << false << QPoint(4, 10) << QPoint(94, 100) << true;
    QTest::newRow("straight down counts as left")
        << "move" << false << QPoint(10, 40) << QPoint(100, 130) << true;
    QTest::newRow("up and left past the panel")
        << "move" << false << QPoint(-50, -20) << QPoint(40, 70) << true;
    QTest::newRow("title strip") << "title" << false << QPoint(60, 12) << QPoint(150, 102) << false;
    QTest::newRow("paper panel") << "paper" << false << QPoint(11, 30) << QPoint(101, 120) << false;
    QTest::newRow("touch mode: nothing moves")
        << "move" << true << QPoint(30, 15) << QPoint(100, 100) << false;
    QTest::newRow("touch mode, title strip")
        << "title" << true << QPoint(60, 12) << QPoint(100, 100) << false;
}

void TestKeldMovePanel::drag() {
    QFETCH(QString, kind);
    QFETCH(bool, touch);
    QFETCH(QPoint, to);
    QFETCH(QPoint, formAt);
    QFETCH(bool, toTheLeft);

    const TouchModeScope touchMode(touch);
    CountingWindow form;
    form.setGeometry(100, 100, 300, 200);
    std::unique_ptr<TKeldMovePanel> panel = makePanel(kind, &form);
    panel->setGeometry(0, 0, 300, 40);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.pos(), QPoint(100, 100));

    QTest::mousePress(panel.get(), Qt::LeftButton, {}, QPoint(10, 10));
    // A press marks the panel down only outside touch mode, yet Orig and StartMoving are set in
    // both cases.
    QCOMPARE(panel->Down(), !touch);
    QCOMPARE(panel->Orig(), QPoint(10, 10));
    QCOMPARE(panel->StartMoving(), 100);
    QCOMPARE(panel->Moved(), false);

    QTest::mouseMove(panel.get(), to);
    // Any pointer move sets Moved, even in touch mode.
    QCOMPARE(panel->Moved(), true);
    QCOMPARE(panel->MoveToTheLeft(), toTheLeft);
    QTRY_COMPARE(form.pos(), formAt);

    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, to);
    // Neither the press nor the release is passed to the window, in any row.
    QCOMPARE(form.Presses, 0);
    QCOMPARE(form.Releases, 0);
}

void TestKeldMovePanel::releaseEndsTheDrag() {
    Window form;
    form.setGeometry(100, 100, 300, 200);
    TKeldMovePanel panel(&form);
    panel.setGeometry(0, 0, 300, 40);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&panel, QPoint(20, 10));
    QTRY_COMPARE(form.pos(), QPoint(110, 100));
    // Each step moves by the pointer's distance from the press point on the panel, which has
    // moved with the window.
    QTest::mouseMove(&panel, QPoint(15, 13));
    QTRY_COMPARE(form.pos(), QPoint(115, 103));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(15, 13));
    // The release clears both Down and Moved.
    QCOMPARE(panel.Down(), false);
    QCOMPARE(panel.Moved(), false);

    // Without a press, pointer moves leave the window where it is.
    panel.setMouseTracking(true);
    QTest::mouseMove(&panel, QPoint(200, 30));
    QTest::qWait(20);
    QCOMPARE(form.pos(), QPoint(115, 103));
    // A move with no press still sets Moved, but does not move the window.
    QCOMPARE(panel.Moved(), true);
}

void TestKeldMovePanel::otherButtonsDoNotDrag() {
    CountingWindow form;
    form.setGeometry(100, 100, 300, 200);
    TKeldMovePanel panel(&form);
    panel.setGeometry(0, 0, 300, 40);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTest::mousePress(&panel, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(panel.Down(), false);
    QTest::mouseMove(&panel, QPoint(40, 30));
    QTest::qWait(20);
    QCOMPARE(form.pos(), QPoint(100, 100));
    QTest::mouseRelease(&panel, Qt::RightButton, {}, QPoint(40, 30));
    // A plain panel passes other buttons on to its parent.
    QCOMPARE(form.Presses, 1);
}

void TestKeldMovePanel::movesTheFormOfANestedPanel() {
    Window form;
    form.setGeometry(200, 150, 300, 200);
    QWidget box(&form);
    box.setGeometry(20, 30, 250, 150);
    TKeldMovePanel panel(&box);
    panel.setGeometry(5, 5, 200, 30);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(50, 10));
    // The window's x, not the panel's. The offset (20 − 50, 25 − 10) = (−30, 15) moves the window
    // from (200, 150) to (170, 165), while the box and the panel keep their places.
    QCOMPARE(panel.StartMoving(), 200);
    QTest::mouseMove(&panel, QPoint(20, 25));
    QTRY_COMPARE(form.pos(), QPoint(170, 165));
    QCOMPARE(box.pos(), QPoint(20, 30));
    QCOMPARE(panel.pos(), QPoint(5, 5));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(20, 25));
}

KEP_TEST_MAIN(TestKeldMovePanel)
#include "tst_keldmovepanel.moc"
