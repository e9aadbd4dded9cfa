#include "KeldTabCtrl32.h"
#include "KeldTabSheet.h"
#include "KeldTestMain.h"
#include "PropertySetterCheck.h"

#include <QSignalSpy>
#include <QTabBar>

namespace {
void clickTab(TKeldTabCtrl32& tabs, int index) {
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(index).center());
}

// The colour of the control's grab at `pos` of its current page.
QColor pixelOfPage(TKeldTabCtrl32& tabs, const QPoint& pos) {
    const QImage image = tabs.grab().toImage();
    const QPoint at = tabs.currentWidget()->mapTo(&tabs, pos);
    return image.pixelColor(at);
}

// A control with two pages, "Oracle" and "PostGres".
struct TwoPages {
    TwoPages() {
        tabs.resize(320, 240);
        oracle->setObjectName(QStringLiteral("tOra"));
        postgres->setObjectName(QStringLiteral("tPG"));
        tabs.addTab(oracle, QStringLiteral("Oracle"));
        tabs.addTab(postgres, QStringLiteral("PostGres"));
    }
    TKeldTabCtrl32 tabs;
    TKeldTabSheet* oracle = new TKeldTabSheet;
    TKeldTabSheet* postgres = new TKeldTabSheet;
};
} // namespace

class TestKeldTabCtrl32 : public QObject {
    Q_OBJECT

private slots:
    void tabSize_data();
    void tabSize();
    void pageColour_data();
    void pageColour();
    void captionIsTabText();
    void tabEnabled_data();
    void tabEnabled();
    void activePage();
    void settersChangeOnlyWhatDiffers_data();
    void settersChangeOnlyWhatDiffers();
};

void TestKeldTabCtrl32::tabSize_data() {
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<int>("tabHeight");
    QTest::addColumn<bool>("setAfterShown");
    QTest::addColumn<bool>("naturalWidth");
    QTest::addColumn<bool>("naturalHeight");

    QTest::newRow("designed size") << 142 << 34 << false << false << false;
    QTest::newRow("designed size set on a shown control") << 90 << 40 << true << false << false;
    QTest::newRow("width only") << 120 << 0 << false << false << true;
    QTest::newRow("height only") << 0 << 30 << false << true << false;
    QTest::newRow("neither: the caption's size") << 0 << 0 << false << true << true;
}

void TestKeldTabCtrl32::tabSize() {
    QFETCH(int, tabWidth);
    QFETCH(int, tabHeight);
    QFETCH(bool, setAfterShown);
    QFETCH(bool, naturalWidth);
    QFETCH(bool, naturalHeight);

    // The same captions on a plain tab widget give the natural tab size.
    QTabWidget plain;
    plain.setDocumentMode(true);
    plain.addTab(new QWidget, QStringLiteral("Oracle"));
    plain.addTab(new QWidget, QStringLiteral("PostGres"));
    plain.resize(320, 240);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));

    TKeldTabCtrl32 tabs;
    if (!setAfterShown) {
        tabs.setTabWidth(tabWidth);
        tabs.setTabHeight(tabHeight);
    }
    tabs.addTab(new TKeldTabSheet, QStringLiteral("Oracle"));
    tabs.addTab(new TKeldTabSheet, QStringLiteral("PostGres"));
    tabs.resize(320, 240);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    if (setAfterShown) {
        tabs.setTabWidth(tabWidth);
        tabs.setTabHeight(tabHeight);
    }

    for (int i = 0; i < 2; ++i) {
        const QSize natural = plain.tabBar()->tabRect(i).size();
        const QSize size = tabs.tabBar()->tabRect(i).size();
        QCOMPARE(size.width(), naturalWidth ? natural.width() : tabWidth);
        QCOMPARE(size.height(), naturalHeight ? natural.height() : tabHeight);
    }
    // The tabs sit side by side and the pages start below them.
    QCOMPARE(tabs.tabBar()->tabRect(1).left(), tabs.tabBar()->tabRect(0).right() + 1);
    QTRY_COMPARE(tabs.tabBar()->height(), tabs.tabBar()->tabRect(0).height());
    QTRY_VERIFY(tabs.currentWidget()->mapTo(&tabs, QPoint(0, 0)).y() >=
                tabs.tabBar()->geometry().bottom());
}

void TestKeldTabCtrl32::pageColour_data() {
    QTest::addColumn<bool>("colourFirst");
    QTest::newRow("colour set before the pages") << true;
    QTest::newRow("colour set on existing pages") << false;
}

void TestKeldTabCtrl32::pageColour() {
    QFETCH(bool, colourFirst);
    const TColor middle = 0x2060C0; // 0x00BBGGRR
    const QColor expected(0xC0, 0x60, 0x20);

    TKeldTabCtrl32 tabs;
    tabs.setMisterColor(0x302010);
    if (colourFirst)
        tabs.setMiddleColor(middle);
    auto* first = new TKeldTabSheet;
    auto* second = new TKeldTabSheet;
    tabs.addTab(first, QStringLiteral("One"));
    tabs.addTab(second, QStringLiteral("Two"));
    if (!colourFirst)
        tabs.setMiddleColor(middle);
    tabs.resize(300, 200);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    // Grab the control, not the page: a grab paints the grabbed widget's own background even
    // when the widget does not fill it on screen.
    QCOMPARE(tabs.MiddleColor(), middle);
    QCOMPARE(pixelOfPage(tabs, QPoint(first->width() / 2, first->height() / 2)), expected);
    QCOMPARE(pixelOfPage(tabs, QPoint(1, 1)), expected);
    tabs.setActivePage(second);
    QCOMPARE(pixelOfPage(tabs, QPoint(second->width() / 2, second->height() / 2)), expected);
    // The strip around the tabs keeps MisterColor.
    const QImage control = tabs.grab().toImage();
    QCOMPARE(control.pixelColor(control.width() - 2, 2), QColor(0x10, 0x20, 0x30));
}

void TestKeldTabCtrl32::captionIsTabText() {
    TwoPages control;
    QCOMPARE(control.oracle->Caption(), QStringLiteral("Oracle"));
    control.postgres->setCaption(QStringLiteral("PostgreSQL"));
    QCOMPARE(control.tabs.tabText(1), QStringLiteral("PostgreSQL"));
    QCOMPARE(control.tabs.tabText(0), QStringLiteral("Oracle"));
    QCOMPARE(control.postgres->Caption(), QStringLiteral("PostgreSQL"));
    // Tab text set on the control is the page's caption too.
    control.tabs.setTabText(0, QStringLiteral("Ora"));
    QCOMPARE(control.oracle->Caption(), QStringLiteral("Ora"));

    // A sheet outside any control keeps its caption for itself.
    TKeldTabSheet loose;
    loose.setCaption(QStringLiteral("Loose"));
    QCOMPARE(loose.Caption(), QStringLiteral("Loose"));

    // ... and shows it as its tab text once added without one.
    const int index = control.tabs.addTab(&loose, QString());
    QCOMPARE(control.tabs.tabText(index), QStringLiteral("Loose"));
    control.tabs.removeTab(index);
    loose.setParent(nullptr);
}

void TestKeldTabCtrl32::tabEnabled_data() {
    QTest::addColumn<bool>("beforeInsert");
    QTest::newRow("disabled before it is added") << true;
    QTest::newRow("disabled on the control") << false;
}

void TestKeldTabCtrl32::tabEnabled() {
    QFETCH(bool, beforeInsert);
    TKeldTabCtrl32 tabs;
    auto* first = new TKeldTabSheet;
    auto* second = new TKeldTabSheet;
    if (beforeInsert)
        second->setTabEnabled(false);
    tabs.addTab(first, QStringLiteral("One"));
    tabs.addTab(second, QStringLiteral("Two"));
    if (!beforeInsert)
        second->setTabEnabled(false);
    tabs.resize(300, 200);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    QVERIFY(!second->TabEnabled());
    QVERIFY(!tabs.isTabEnabled(1));
    QVERIFY(tabs.isTabEnabled(0));
    clickTab(tabs, 1);
    QCOMPARE(tabs.ActivePage(), first);

    second->setTabEnabled(true);
    QVERIFY(tabs.isTabEnabled(1));
    clickTab(tabs, 1);
    QCOMPARE(tabs.ActivePage(), second);
}

void TestKeldTabCtrl32::activePage() {
    TwoPages control;
    control.tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control.tabs));
    QCOMPARE(control.tabs.ActivePage(), control.oracle);
    QSignalSpy changes(&control.tabs, &QTabWidget::currentChanged);

    control.tabs.setActivePage(control.postgres);
    QCOMPARE(control.tabs.ActivePage(), control.postgres);
    QCOMPARE(control.tabs.currentIndex(), 1);
    QVERIFY(control.postgres->isVisible());
    QVERIFY(!control.oracle->isVisible());
    QCOMPARE(changes.size(), 1);

    clickTab(control.tabs, 0);
    QCOMPARE(control.tabs.ActivePage(), control.oracle);
    QVERIFY(control.oracle->isVisible());

    // A page that is not a sheet is no ActivePage.
    auto* plain = new QWidget;
    control.tabs.addTab(plain, QStringLiteral("Plain"));
    control.tabs.setCurrentWidget(plain);
    QCOMPARE(control.tabs.ActivePage(), nullptr);
}

void TestKeldTabCtrl32::settersChangeOnlyWhatDiffers_data() {
    QTest::addColumn<bool>("onSheet"); // a property of the first page, else of the control
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");
    QTest::addColumn<bool>("shown");

    QFont bigger = QApplication::font();
    bigger.setPointSize(bigger.pointSize() + 4);
    QTest::newRow("MisterColor") << false << QByteArray("MisterColor") << QVariant(TColor(0x302010))
                                 << true;
    QTest::newRow("MiddleColor") << false << QByteArray("MiddleColor") << QVariant(TColor(0x2060C0))
                                 << true;
    QTest::newRow("ShortcutColor")
        << false << QByteArray("ShortcutColor") << QVariant(TColor(0xFF0000)) << false;
    QTest::newRow("TabHeight") << false << QByteArray("TabHeight") << QVariant(40) << true;
    QTest::newRow("TabWidth") << false << QByteArray("TabWidth") << QVariant(120) << true;
    QTest::newRow("CustomTabWidth")
        << false << QByteArray("CustomTabWidth") << QVariant(90) << false;
    QTest::newRow("TabWSize") << false << QByteArray("TabWSize") << QVariant(7) << false;
    QTest::newRow("TabHSize") << false << QByteArray("TabHSize") << QVariant(8) << false;
    QTest::newRow("TitleFont") << false << QByteArray("TitleFont") << QVariant(bigger) << true;
    QTest::newRow("page Caption") << true << QByteArray("Caption")
                                  << QVariant(QStringLiteral("Ora")) << true;
    QTest::newRow("page TabEnabled") << true << QByteArray("TabEnabled") << QVariant(false) << true;
}

void TestKeldTabCtrl32::settersChangeOnlyWhatDiffers() {
    QFETCH(bool, onSheet);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);
    QFETCH(bool, shown);

    // The second page is shown, so that the first one can be disabled.
    TwoPages control;
    control.tabs.setActivePage(control.postgres);
    control.tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control.tabs));
    QWidget& target = onSheet ? static_cast<QWidget&>(*control.oracle) : control.tabs;
    CheckPropertySetter(target, property.constData(), changed, shown, &control.tabs);
}

KEP_TEST_MAIN(TestKeldTabCtrl32)
#include "tst_keldtabctrl32.moc"
