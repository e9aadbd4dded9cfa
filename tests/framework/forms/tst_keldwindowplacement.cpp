/*
 * Checks the rule that decides whether a window's title bar can still be grabbed on a list of
 * screen work areas, and the position it is moved to when it cannot. Each *_data slot fills rows
 * holding a title bar rectangle, the areas and the expected answer. The matching slot fetches one
 * row and compares that answer with TitleBarReachable or ReachableTitleBarPosition.
 */
#include "KeldWindowPlacement.h"

#include <QtTest>

using Areas = QList<QRect>;

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void titleBarReachable_data();
    void titleBarReachable();
    void movedBackIntoReach_data();
    void movedBackIntoReach();
};

// Title bars of 309 x 24; a full HD screen, and in some rows a smaller second screen at its
// right, or a panel across the top of the first.
void TestWindowPlacement::titleBarReachable_data() {
    QTest::addColumn<QRect>("titleBar");
    QTest::addColumn<Areas>("areas");
    QTest::addColumn<bool>("reachable");

    // The panel area starts 32 pixels down, so a bar at y 0 covers rows 0 to 23 and lies wholly
    // outside it.
    const QRect fullHd(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1280, 720);
    const QRect belowPanel(0, 32, 1920, 1048);

    QTest::newRow("inside the screen") << QRect(100, 100, 309, 24) << Areas{fullHd} << true;
    QTest::newRow("far beyond every screen")
        << QRect(5000, 5000, 309, 24) << Areas{fullHd} << false;
    QTest::newRow("no screen") << QRect(100, 100, 309, 24) << Areas{} << false;
    QTest::newRow("on a second screen")
        << QRect(2000, 300, 309, 24) << Areas{fullHd, second} << true;
    QTest::newRow("second screen gone") << QRect(2000, 300, 309, 24) << Areas{fullHd} << false;
    QTest::newRow("below the shorter second screen")
        << QRect(2000, 900, 309, 24) << Areas{fullHd, second} << false;
    // From x -269 a 309-wide bar ends at 40, so columns 0 to 39, 40 pixels, are on the screen; one
    // pixel further left leaves 39 and fails.
    QTest::newRow("left end off the screen, 40 pixels on it")
        << QRect(-269, 100, 309, 24) << Areas{fullHd} << true;
    QTest::newRow("left end off the screen, 39 pixels on it")
        << QRect(-270, 100, 309, 24) << Areas{fullHd} << false;
    // At y -12, twelve of the 24 rows are on the screen, exactly half; at -13 only eleven are.
    QTest::newRow("half the height above the top")
        << QRect(100, -12, 309, 24) << Areas{fullHd} << true;
    QTest::newRow("more than half above the top")
        << QRect(100, -13, 309, 24) << Areas{fullHd} << false;
    QTest::newRow("under a panel across the top")
        << QRect(100, 0, 309, 24) << Areas{belowPanel} << false;
    QTest::newRow("just below that panel") << QRect(100, 32, 309, 24) << Areas{belowPanel} << true;
}

void TestWindowPlacement::titleBarReachable() {
    QFETCH(QRect, titleBar);
    QFETCH(Areas, areas);
    QTEST(TitleBarReachable(titleBar, areas), "reachable");
}

void TestWindowPlacement::movedBackIntoReach_data() {
    QTest::addColumn<QRect>("titleBar");
    QTest::addColumn<Areas>("areas");
    QTest::addColumn<QPoint>("position");
    const QRect fullHd(0, 0, 1920, 1080);
    const QRect belowPanel(0, 32, 1920, 1048);
    QTest::newRow("reachable: stays")
        << QRect(-269, 100, 309, 24) << Areas{fullHd} << QPoint(-269, 100);
    // The bar is pulled fully inside the screen: 1920 - 309 = 1611 and 1080 - 24 = 1056.
    QTest::newRow("beyond the bottom right")
        << QRect(5000, 5000, 309, 24) << Areas{fullHd} << QPoint(1611, 1056);
    QTest::newRow("far left, too high")
        << QRect(-2000, -300, 309, 24) << Areas{fullHd} << QPoint(0, 0);
    QTest::newRow("under a panel")
        << QRect(100, 0, 309, 24) << Areas{belowPanel} << QPoint(100, 32);
    // A bar 2400 wide cannot fit in 1920, and its left edge is expected at x 0 with its bottom at
    // 1080 - 24.
    QTest::newRow("wider than the screen")
        << QRect(-900, 5000, 2400, 24) << Areas{fullHd} << QPoint(0, 1056);
    // With no area at all the position is returned unchanged.
    QTest::newRow("no screen: stays")
        << QRect(5000, 5000, 309, 24) << Areas{} << QPoint(5000, 5000);
}

void TestWindowPlacement::movedBackIntoReach() {
    QFETCH(QRect, titleBar);
    QFETCH(Areas, areas);
    QFETCH(QPoint, position);
    QCOMPARE(ReachableTitleBarPosition(titleBar, areas), position);
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_keldwindowplacement.moc"
