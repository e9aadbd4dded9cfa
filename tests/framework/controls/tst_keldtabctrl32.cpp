/*
 * Tests a tab control that draws its tab strip from a face image of nine slices, recoloured to the
 * control's outer and middle colours, along with the free functions behind it: flood fill, face
 * building, tab width, middle slices and the state offset. initTestCase puts a synthetic face into
 * the image source before any control is built, so every pixel a test reads has a known colour.
 * Form builds a window holding a control and its pages, PaintRecorder collects repainted regions,
 * and countColour counts pixels of one exact colour. Each xxx_data slot supplies rows that QFETCH
 * and QTEST read in the slot of the same name.
 */
#include "KeldColorNames.h"
#include "KeldImageSource.h"
#include "KeldRadioButton.h"
#include "KeldTabCtrl32.h"
#include "KeldTabFace.h"
#include "KeldTabFaceRecolor.h"
#include "KeldTabSheet.h"
#include "KeldTestMain.h"
#include "PropertySetterCheck.h"

#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTabBar>

namespace {
// A tab face of nine slices 25 wide and 46 high (logical pixels), drawn at `dpr`:
// - (10,10,10) around everything, with (0,0) in it;
// - (20,20,20) in x 180..219, y 5..29, with (190,20) in it and a (10,10,10) island at (200,10);
// - the key colours of row 15: (1,2,3) at x 1 and again at (100,20), (4,5,6) at 2, (7,8,9) at 3,
//   (11,12,13) at 67, (14,15,16) at 68, (17,18,19) at 69, (21,22,23) at 71;
// - rows 30..45: slice k in (30 + 20k, 200, 50), except x 0 of rows 43, 44, 45: (60,0,0),
//   (70,0,0), (80,0,0).
QImage fixtureFace(qreal dpr) {
    // The image is sized in device pixels, while the painter works in logical pixels because of
    // the ratio set next. At dpr 2 the image is 450 by 92.
    QImage face(QSize(225, 46) * dpr, QImage::Format_ARGB32);
    // This must come before the QPainter is made. Without it, at dpr 2 every rectangle below would
    // land in the top-left quarter of the image.
    face.setDevicePixelRatio(dpr);
    face.fill(QColor(10, 10, 10));
    QPainter painter(&face);
    painter.fillRect(QRect(180, 5, 40, 25), QColor(20, 20, 20));
    // This is a one-pixel island of the outer colour inside the grey area. buildFace uses it to
    // show that the outer colour is only replaced where it touches the surround.
    painter.fillRect(QRect(200, 10, 1, 1), QColor(10, 10, 10));
    // Each dot is one logical pixel, so at dpr 2 it covers a 2 by 2 block of device pixels.
    const auto dot = [&](int x, int y, const QColor& color) {
        painter.fillRect(QRect(x, y, 1, 1), color);
    };
    dot(1, 15, QColor(1, 2, 3));
    dot(100, 20, QColor(1, 2, 3));
    dot(2, 15, QColor(4, 5, 6));
    dot(3, 15, QColor(7, 8, 9));
    dot(67, 15, QColor(11, 12, 13));
    dot(68, 15, QColor(14, 15, 16));
    dot(69, 15, QColor(17, 18, 19));
    dot(71, 15, QColor(21, 22, 23));
    // The slices start at x 0, 25, ..., 200. Slice 6, for example, is (150,200,50), the colour the
    // tests use to spot an active tab.
    for (int k = 0; k < 9; ++k)
        painter.fillRect(QRect(25 * k, 30, 25, 16), QColor(30 + 20 * k, 200, 50));
    // These dots are painted after the slices, so they overwrite x 0 of slice 0 in rows 43..45.
    dot(0, 43, QColor(60, 0, 0));
    dot(0, 44, QColor(70, 0, 0));
    dot(0, 45, QColor(80, 0, 0));
    return face;
}

// The named picture always gives the dpr 1 fixture, whichever dpr the screen has.
TKeldPicture facePicture(QStringLiteral("FixtureTabFace"), [] { return fixtureFace(1); });

// Wraps LogicalPixel's result in a QColor so it can be compared directly with QColor expectations.
QColor logicalPixel(const QImage& image, int x, int y) {
    return QColor::fromRgb(LogicalPixel(image, x, y));
}

// A window in the colour `color` holding a tab control `width` by 200 with `pages` pages named
// "&Page 0", "&Page 1" ...; the control's MisterColor is the window's colour.
struct Form {
    // The window's palette and its auto-filled background make the window really paint `color`.
    // outerColourFromParent reads this colour back through a nested control.
    explicit Form(int pages, int width = 300, TColor color = clOther) {
        QPalette colors = window.palette();
        colors.setColor(QPalette::Window, ToQColor(color));
        window.setPalette(colors);
        window.setAutoFillBackground(true);
        // The window is 20 wider than the control so the control at (10,10) has a 10-pixel margin
        // on each side.
        window.resize(width + 20, 240);
        tabs->setGeometry(10, 10, width, 200);
        tabs->setMisterColor(color);
        tabs->setMiddleColor(clEdit);
        for (int i = 0; i < pages; ++i) {
            auto* page = new TKeldTabSheet;
            sheets.append(page);
            // Every caption has a '&' before P. disabledTabRefused gives tab 1 its own hot key so
            // that Alt+X picks only that tab.
            tabs->addTab(page, QStringLiteral("&Page %1").arg(i));
        }
    }
    bool show() {
        window.show();
        // Returns false if the window is not exposed in time; every caller wraps it in QVERIFY.
        return QTest::qWaitForWindowExposed(&window);
    }
    QTabBar* bar() const { return tabs->tabBar(); }
    QWidget window;
    // The window owns the control as its parent, and addTab moves each page under the control.
    TKeldTabCtrl32* tabs = new TKeldTabCtrl32(&window);
    // Pages are stored in the order they were added, so sheets[i] is at tab index i.
    QList<TKeldTabSheet*> sheets;
};

// Records what a widget repaints.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    // Returning false lets every event, paint included, still reach the widget. Regions add up
    // until a test clears `painted`.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Both bounds of the rectangle are included. Only exact colour matches count, so blended edge
// pixels are not counted.
int countColour(const QImage& image, const QRect& area, const QColor& color) {
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            found += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return found;
}
} // namespace

// QtTest runs the private slots in the order they are declared, with initTestCase before all of
// them.
class TestKeldTabCtrl32 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void recolorFace_data();
    void recolorFace();
    void floodFill_data();
    void floodFill();
    void buildFace_data();
    void buildFace();
    void tabWidthRule_data();
    void tabWidthRule();
    void middleSlices_data();
    void middleSlices();
    void stateOffset_data();
    void stateOffset();
    void mainFormTabs_data();
    void mainFormTabs();
    void tabHeight_data();
    void tabHeight();
    void middleEqualToMister();
    void outerColourFromParent_data();
    void outerColourFromParent();
    void tabsDrawnFromFace();
    void hoverRepaintsTwoTabs();
    void disabledCaptionInShadowColour();
    void disabledTabRefused_data();
    void disabledTabRefused();
    void changingMayRefuse();
    void ownerDrawnOnlyAtTop_data();
    void ownerDrawnOnlyAtTop();
    void pagesInMiddleColour();
    void captionIsTabText();
    void activePage();
    void settersChangeOnlyWhatDiffers_data();
    void settersChangeOnlyWhatDiffers();
};

void TestKeldTabCtrl32::initTestCase() {
    // The controls take the fixture face, so that every colour below is known; the "Tab" picture
    // is left out of the faces they build.
    CreateImageSource();
    // Both face slots point at the same fixture, so every control built later reads the colours
    // listed above fixtureFace.
    ImageSource->FacesImg()->FacesImageList[faceTabCtrl] = &facePicture;
    ImageSource->FacesImg()->FacesImageList[faceMenuTabCtrl] = &facePicture;
    if (TKeldPicture* tab = ImageSource->GrafSource()->Picture(u"Tab"))
        tab->Image() = QImage();
}

void TestKeldTabCtrl32::recolorFace_data() {
    QTest::addColumn<TColor>("middle");
    QTest::addColumn<QList<QColor>>("keys"); // the colours at x 1, 2, 3, 67, 68, 69, 71 of row 15

    // M = 214 in every channel, W = 255, D = 173: W + k(M - W)/4 = 244.75, 234.5, 224.25;
    // M + (D - M)/10 = 209.9, M + k(D - M)/4 = 203.75, 193.5, 183.25.
    QTest::newRow("the starting middle colour")
        << TColor(14079702)
        << QList<QColor>{{244, 244, 244}, {234, 234, 234}, {224, 224, 224}, {209, 209, 209},
                         {193, 193, 193}, {183, 183, 183}, {203, 203, 203}};
    // M = (200,100,40), D = (145,0,0) after clamping.
    QTest::newRow("an orange middle colour")
        << TColor(0x2864C8)
        << QList<QColor>{{241, 216, 201}, {227, 177, 147}, {213, 138, 93}, {194, 90, 36},
                         {172, 50, 20},   {158, 25, 10},   {186, 75, 30}};
}

void TestKeldTabCtrl32::recolorFace() {
    QFETCH(TColor, middle);
    QFETCH(QList<QColor>, keys);

    TKeldTabCtrl32 tabs;
    // For the starting colour, the face built at construction is checked as it is. For any other
    // colour, the face is recoloured after the setter so it reflects the new middle colour.
    if (middle != tabs.MiddleColor()) {
        tabs.setMiddleColor(middle);
        tabs.RecolorFace(false);
    }
    const QImage& face = tabs.TabCtlFace();
    const QList<int> xs{1, 2, 3, 67, 68, 69, 71};
    for (int i = 0; i < xs.size(); ++i)
        QCOMPARE(logicalPixel(face, xs[i], 15), keys[i]);
    // Replaced throughout the face, not only at the key pixel.
    QCOMPARE(logicalPixel(face, 100, 20), keys[0]);
    // (30,40) lies in slice 1, (30 + 20, 200, 50). It is not a key colour, so it must stay as it
    // was.
    QCOMPARE(logicalPixel(face, 30, 40), QColor(50, 200, 50));
}

// Pictures as rows of letters, one pixel each: '.' white, '#' black; the fill is red ('r').
namespace {
// The width comes from the first row, so all rows must be the same length. Any letter other than
// '#' becomes white.
QImage pictureOf(const QStringList& rows) {
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[y][x] == u'#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return image;
}

QStringList rowsOf(const QImage& image) {
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off so only RGB is compared. Any colour other than red or black
            // reads as '.'.
            const QRgb pixel = image.pixel(x, y) & RGB_MASK;
            row += pixel == (qRgb(255, 0, 0) & RGB_MASK) ? u'r' : pixel == 0 ? u'#' : u'.';
        }
        rows << row;
    }
    return rows;
}
} // namespace

void TestKeldTabCtrl32::floodFill_data() {
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QStringList>("filled");
    // In "walls", (2,2) touches (3,1) only at a corner. Reaching (3,1) from the right needs (3,0),
    // and reaching (4,2) needs (4,3) below it.
    const QStringList walls = {"..#....", ".##.#..", "...#.#.", "####...", "#.#...."};
    // The fill spreads in four directions only: from (0,0) it reaches (2,2) but not (3,1)
    // diagonally across from it, and the '#' at (2,0) blocks the way right.
    QTest::newRow("not through a diagonal")
        << walls << QPoint(0, 0)
        << QStringList{"rr#....", "r##.#..", "rrr#.#.", "####...", "#.#...."};
    // From (6,4) the fill climbs to (3,0), drops down into the pocket at (3,1), and rises into
    // (4,2) from below. (1,4) stays white because '#' closes it on three sides and the picture's
    // edge closes the fourth.
    QTest::newRow("round walls, down and up into pockets")
        << walls << QPoint(6, 4)
        << QStringList{"..#rrrr", ".##r#rr", "...#r#r", "####rrr", "#.#rrrr"};
    QTest::newRow("a closed room") << QStringList{"#####", "#...#", "#####"} << QPoint(2, 1)
                                   << QStringList{"#####", "#rrr#", "#####"};
    // A start outside a 2 by 2 picture leaves every pixel as it was.
    QTest::newRow("outside the picture")
        << QStringList{"..", ".."} << QPoint(5, 0) << QStringList{"..", ".."};
}

void TestKeldTabCtrl32::floodFill() {
    QFETCH(QStringList, picture);
    QFETCH(QPoint, start);
    QFETCH(QStringList, filled);
    QImage image = pictureOf(picture);
    FloodFillColor(image, start, clRed);
    QCOMPARE(rowsOf(image), filled);
}

void TestKeldTabCtrl32::buildFace_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("dpr 1") << 1.0;
    QTest::newRow("dpr 2") << 2.0;
}

void TestKeldTabCtrl32::buildFace() {
    QFETCH(qreal, dpr);
    // The tab picture is 6 by 4 logical pixels, painted with a colour found nowhere in the
    // fixture.
    QImage tab(QSize(6, 4) * dpr, QImage::Format_ARGB32);
    tab.setDevicePixelRatio(dpr);
    tab.fill(QColor(90, 91, 92));

    // The colours are given as TColor, so 0x112233 becomes outer (0x33,0x22,0x11) and 0x445566
    // becomes middle (0x66,0x55,0x44).
    const QImage face = BuildTabCtrlFace(fixtureFace(dpr), 0x112233, 0x445566, tab);
    QCOMPARE(face.size(), QSize(225, 46) * dpr);
    QCOMPARE(face.devicePixelRatio(), dpr);
    const QColor outer(0x33, 0x22, 0x11);
    const QColor middle(0x66, 0x55, 0x44);
    QCOMPARE(logicalPixel(face, 0, 0), outer);
    QCOMPARE(logicalPixel(face, 224, 0), outer);
    // (170,20) is outside the grey area, so it is still part of the surround and takes the outer
    // colour.
    QCOMPARE(logicalPixel(face, 170, 20), outer);
    QCOMPARE(logicalPixel(face, 190, 20), middle);
    // (219,29) is the bottom-right corner of the grey rectangle, which covers x 180..219 and y
    // 5..29.
    QCOMPARE(logicalPixel(face, 219, 29), middle);
    // Other colours, and a patch of the outer colour that does not touch the region, stay.
    QCOMPARE(logicalPixel(face, 1, 15), QColor(1, 2, 3));
    QCOMPARE(logicalPixel(face, 200, 10), QColor(10, 10, 10));
    // (100,35) is in slice 4: 30 + 80 = 110.
    QCOMPARE(logicalPixel(face, 100, 35), QColor(110, 200, 50));
    // The tab picture at the left, on the bottom.
    QCOMPARE(logicalPixel(face, 0, 42), QColor(90, 91, 92));
    QCOMPARE(logicalPixel(face, 5, 45), QColor(90, 91, 92));
    // The pixels just right of the picture (x 6) and just above it (row 41) keep slice 0's colour.
    QCOMPARE(logicalPixel(face, 6, 45), QColor(30, 200, 50));
    QCOMPARE(logicalPixel(face, 0, 41), QColor(30, 200, 50));
}

void TestKeldTabCtrl32::tabWidthRule_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("tabWidth");
    // Each row matches width / pages - 2: 289/2 = 144, minus 2 is 142; 301/3 = 100, minus 2 is 98.
    QTest::newRow("the main form's control") << 289 << 2 << 142;
    QTest::newRow("two pages") << 300 << 2 << 148;
    QTest::newRow("three pages, a remainder") << 301 << 3 << 98;
    QTest::newRow("one page") << 300 << 1 << 298;
    QTest::newRow("no pages: the whole width") << 300 << 0 << 300;
}

void TestKeldTabCtrl32::tabWidthRule() {
    QFETCH(int, width);
    QFETCH(int, pages);
    QTEST(TabCtrlTabWidth(width, pages), "tabWidth");
}

void TestKeldTabCtrl32::middleSlices_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("slice");
    QTest::addColumn<QList<int>>("pieces");
    // With slice 25, the left piece is 0..24. Middles start at 25 and step by 25 while they start
    // at or before 142 - 25 = 117, so 125 is left out.
    QTest::newRow("142 wide: four middles, the right slice at 117")
        << 0 << 142 << 25 << QList<int>{25, 50, 75, 100};
    QTest::newRow("a second tab") << 142 << 142 << 25 << QList<int>{167, 192, 217, 242};
    // 25 is exactly 50 - 25, so one middle is placed; it lies under the right slice.
    QTest::newRow("exactly two slices: one middle under the right slice")
        << 0 << 50 << 25 << QList<int>{25};
    // From left 10, the first middle would start at 35, which is past 10 + 49 - 25 = 34.
    QTest::newRow("less than two slices: none") << 10 << 49 << 25 << QList<int>{};
    QTest::newRow("no face") << 0 << 142 << 0 << QList<int>{};
}

void TestKeldTabCtrl32::middleSlices() {
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(int, slice);
    QTEST(TabMiddleSlices(left, width, slice), "pieces");
}

void TestKeldTabCtrl32::stateOffset_data() {
    QTest::addColumn<int>("faceWidth");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("offset");
    QTest::newRow("normal") << 225 << false << false << 0;
    // 225 / 3 = 75 per state: normal 0, hot 75, active 150. Active wins over hot.
    QTest::newRow("hot") << 225 << true << false << 75;
    QTest::newRow("active") << 225 << false << true << 150;
    QTest::newRow("active and hot: active") << 225 << true << true << 150;
    // 226 / 3 is 75 in integer division, so active is still 150.
    QTest::newRow("a width that does not divide") << 226 << false << true << 150;
}

void TestKeldTabCtrl32::stateOffset() {
    QFETCH(int, faceWidth);
    QFETCH(bool, hot);
    QFETCH(bool, active);
    QTEST(TabFaceStateOffset(faceWidth, hot, active), "offset");
}

void TestKeldTabCtrl32::mainFormTabs_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QList<QRect>>("rects");
    QTest::newRow("the main form: two pages on 289")
        << 289 << 2 << QList<QRect>{{0, 0, 142, 34}, {142, 0, 142, 34}};
    QTest::newRow("three pages on 300")
        << 300 << 3 << QList<QRect>{{0, 0, 98, 34}, {98, 0, 98, 34}, {196, 0, 98, 34}};
}

void TestKeldTabCtrl32::mainFormTabs() {
    QFETCH(int, width);
    QFETCH(int, pages);
    QFETCH(QList<QRect>, rects);

    Form form(pages, width);
    QVERIFY(form.show());
    // The layout settles through events after show, so the check is retried until the last tab's
    // rectangle matches.
    QTRY_COMPARE(form.bar()->tabRect(pages - 1), rects.last());
    const TKeldTabStripLook look = form.tabs->TabStripLook();
    QVERIFY(look.OwnerDrawn);
    QCOMPARE(look.TabHeight, 34);
    QCOMPARE(look.Tabs.size(), pages);
    for (int i = 0; i < pages; ++i) {
        QCOMPARE(look.Tabs[i].Rect, rects[i]);
        QCOMPARE(look.Tabs[i].Active, i == 0);
        QVERIFY(look.Tabs[i].Enabled);
    }
    QCOMPARE(form.tabs->MisterColor(), clOther);
    QCOMPARE(form.tabs->MiddleColor(), clEdit);
    QVERIFY(form.tabs->TitleFont().bold());

    // A new width shares out again.
    form.tabs->resize(width + 40, 200);
    // For example, 289 + 40 = 329, and 329/2 - 2 = 162.
    QCOMPARE(form.bar()->tabRect(0).width(), (width + 40) / pages - 2);
}

void TestKeldTabCtrl32::tabHeight_data() {
    QTest::addColumn<int>("tabHSize");
    QTest::addColumn<int>("height");
    QTest::newRow("none asked: 34") << 0 << 34;
    // The fixture face is 46 high, so 46 - 12 = 34 is the lowest height; a request of 20 is raised
    // to it.
    QTest::newRow("less than the face allows: face height - 12") << 20 << 34;
    QTest::newRow("more") << 50 << 50;
}

void TestKeldTabCtrl32::tabHeight() {
    QFETCH(int, tabHSize);
    QFETCH(int, height);
    Form form(2);
    form.tabs->setTabHSize(tabHSize);
    QVERIFY(form.show());
    QCOMPARE(form.tabs->TabHeight(), height);
    QTRY_COMPARE(form.bar()->tabRect(1).height(), height);
    // The pages start below the tabs.
    QVERIFY(form.sheets[0]->mapTo(form.tabs, QPoint(0, 0)).y() >= height);
}

void TestKeldTabCtrl32::middleEqualToMister() {
    // Control colour (100,50,0): lightened by 30 it is (111,60,8); darkened by 10 (90,45,0).
    TKeldTabCtrl32 tabs;
    tabs.setColor(0x003264);
    // After this setter, MisterColor reads as the control colour darkened, (90,45,0), which is
    // TColor 0x002D5A.
    tabs.setMiddleColor(0x445566);
    QCOMPARE(tabs.MisterColor(), TColor(0x002D5A));
    tabs.setMisterColor(0x123456);
    QCOMPARE(tabs.MiddleColor(), TColor(0x445566));
    // A MiddleColor equal to MisterColor is not kept: it becomes the lightened control colour
    // (111,60,8), which is 0x083C6F, and MisterColor is left as it was.
    tabs.setMiddleColor(0x123456);
    QCOMPARE(tabs.MiddleColor(), TColor(0x083C6F));
    QCOMPARE(tabs.MisterColor(), TColor(0x123456));
}

void TestKeldTabCtrl32::outerColourFromParent_data() {
    QTest::addColumn<int>("holder"); // 0 a window, 1 a panel, 2 a framework page, 3 another widget
    QTest::addColumn<TColor>("outer");
    QTest::newRow("a window: its colour") << 0 << TColor(0x204060);
    QTest::newRow("a panel: its colour") << 1 << TColor(0x204060);
    // Inside a sheet, the outer colour is that sheet's control's MiddleColor, which Form sets to
    // clEdit.
    QTest::newRow("a framework page: its colour, its control's MiddleColor") << 2 << clEdit;
    // 12632256 is 0xC0C0C0.
    QTest::newRow("any other widget: silver") << 3 << TColor(12632256);
}

void TestKeldTabCtrl32::outerColourFromParent() {
    QFETCH(int, holder);
    QFETCH(TColor, outer);

    Form form(1, 300, 0x204060);
    QWidget* parent = &form.window;
    if (holder == 1)
        parent = new QFrame(&form.window);
    if (holder == 2)
        parent = form.sheets[0];
    if (holder == 3)
        parent = new QWidget(&form.window);
    parent->setGeometry(0, 0, 320, 240);
    auto* inner = new TKeldTabCtrl32(parent);
    inner->setGeometry(5, 5, 200, 150);
    // The starting MisterColor is set to one no row expects, so the check shows it was replaced
    // from the parent.
    inner->setMisterColor(0x010203);
    inner->addTab(new TKeldTabSheet, QStringLiteral("Inner"));
    QVERIFY(form.show());
    // The colour is taken from the parent only once shown, so the check waits for it.
    QTRY_COMPARE(inner->MisterColor(), outer);
    QCOMPARE(inner->Color(), outer);
    // The face is built again for the new colour.
    QCOMPARE(logicalPixel(inner->TabCtlFace(), 0, 0), ToQColor(outer));
}

void TestKeldTabCtrl32::tabsDrawnFromFace() {
    // The fixture's bottom rows 30..45 are tab rows 18..33 of a 34-row tab.
    Form form(2);
    QVERIFY(form.show());
    const QImage bar = form.bar()->grab().toImage();
    // Tab 0 is active (slices 6, 7, 8), tab 1 normal (0, 1, 2); the left piece, a middle one and
    // the right piece of each, at tab row 32.
    QCOMPARE(bar.pixelColor(3, 32), QColor(150, 200, 50));
    QCOMPARE(bar.pixelColor(60, 32), QColor(170, 200, 50));
    QCOMPARE(bar.pixelColor(145, 32), QColor(190, 200, 50));
    // With two pages on 300, tab 1 starts at x 148. At 30 into it the middle piece uses slice 1,
    // which is 50.
    QCOMPARE(bar.pixelColor(148 + 30, 32), QColor(50, 200, 50));
    QCOMPARE(bar.pixelColor(148 + 145, 32), QColor(70, 200, 50));
    // Hot: slices 3, 4, 5.
    QTest::mouseMove(form.bar(), QPoint(148 + 70, 10));
    QTRY_COMPARE(form.tabs->LastFocused(), 1);
    // The hot middle piece is slice 4, 30 + 80 = 110. It is polled because the repaint follows the
    // hover.
    QTRY_COMPARE(form.bar()->grab().toImage().pixelColor(148 + 30, 32), QColor(110, 200, 50));
}

void TestKeldTabCtrl32::hoverRepaintsTwoTabs() {
    Form form(3);
    QVERIFY(form.show());
    QTest::mouseMove(form.bar(), QPoint(50, 10));
    QTRY_COMPARE(form.tabs->LastFocused(), 0);
    QVERIFY(form.tabs->TabStripLook().Tabs[0].Hot);

    PaintRecorder recorder(form.bar());
    QTest::mouseMove(form.bar(), QPoint(150, 10));
    QTRY_COMPARE(form.tabs->LastFocused(), 1);
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QTest::qWait(50);
    // Three pages on 300 give tabs 98 wide. Moving from tab 0 to tab 1 repaints both of them, x
    // 0..195, and nothing else. The 50 ms wait lets any late paint arrive before the compare.
    QCOMPARE(recorder.painted, QRegion(0, 0, 196, 34));
    const TKeldTabStripLook look = form.tabs->TabStripLook();
    QVERIFY(!look.Tabs[0].Hot);
    QVERIFY(look.Tabs[1].Hot);
    QVERIFY(!look.Tabs[2].Hot);

    // Moving within the hot tab repaints nothing.
    recorder.painted = QRegion();
    QTest::mouseMove(form.bar(), QPoint(160, 12));
    QTest::qWait(50);
    QCOMPARE(recorder.painted, QRegion());

    // Leaving the tabs repaints the hot one.
    QTest::mouseMove(form.sheets[0], QPoint(100, 100));
    QTRY_COMPARE(form.tabs->LastFocused(), -1);
    // Only the tab that was hot, tab 1 at x 98..195, is repainted.
    QTRY_COMPARE(recorder.painted, QRegion(98, 0, 98, 34));

    // A disabled control tracks nothing.
    form.tabs->setEnabled(false);
    QTest::mouseMove(form.bar(), QPoint(250, 10));
    QTest::qWait(50);
    QCOMPARE(form.tabs->LastFocused(), -1);
}

void TestKeldTabCtrl32::disabledCaptionInShadowColour() {
    // The application palette is changed so that the disabled caption's colour, Mid, is one no
    // other pixel has.
    const QPalette saved = QApplication::palette();
    QPalette colors = saved;
    colors.setColor(QPalette::Mid, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(colors);

    Form form(2);
    // A large bold font gives captions enough pixels to pass the counts of 20 and 5 below.
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(20);
    big.setBold(true);
    form.tabs->setTitleFont(big);
    form.sheets[1]->setTabEnabled(false);
    QVERIFY(form.show());
    const QImage bar = form.bar()->grab().toImage();
    const QRect first = form.bar()->tabRect(0);
    const QRect second = form.bar()->tabRect(1);
    // The palette is restored before any check, because a failed QCOMPARE returns at once and
    // would leave it changed for later tests.
    QApplication::setPalette(saved);

    QVERIFY(!form.tabs->TabStripLook().Tabs[1].Enabled);
    QVERIFY(countColour(bar, second, QColor(0x12, 0x34, 0x56)) > 20);
    QCOMPARE(countColour(bar, first, QColor(0x12, 0x34, 0x56)), 0);
    // The enabled caption is in the text colour, its hot key in ShortcutColor (red).
    QVERIFY(countColour(bar, first, QColor(255, 0, 0)) > 5);
    QCOMPARE(countColour(bar, second, QColor(255, 0, 0)), 0);
}

void TestKeldTabCtrl32::disabledTabRefused_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("userChanges");
    QTest::addColumn<int>("asked"); // OnChanging

    // A user's choice asks OnChanging first, whether or not the tab then refuses; the hot key of
    // a disabled tab is off. Code asks nobody.
    for (const QString how : {"mouse", "arrow key", "Ctrl+Tab"}) {
        QTest::newRow(qPrintable(how + ", disabled")) << how << false << 0 << 0 << 1;
        QTest::newRow(qPrintable(how + ", enabled")) << how << true << 1 << 1 << 1;
    }
    // With the tab disabled, Alt+X reaches no one, so not even OnChanging is emitted.
    QTest::newRow("hot key, disabled") << QString("hot key") << false << 0 << 0 << 0;
    QTest::newRow("hot key, enabled") << QString("hot key") << true << 1 << 1 << 1;
    for (const QString how : {"setCurrentIndex", "setActivePage", "setCurrentWidget", "property"}) {
        QTest::newRow(qPrintable(how + ", disabled")) << how << false << 0 << 0 << 0;
        // Changes made from code move the index when the tab is enabled, but emit neither
        // OnChanging nor OnChange.
        QTest::newRow(qPrintable(how + ", enabled")) << how << true << 1 << 0 << 0;
    }
}

void TestKeldTabCtrl32::disabledTabRefused() {
    QFETCH(QString, how);
    QFETCH(bool, enabled);
    QFETCH(int, userChanges);

    Form form(3);
    // Only this caption has X as its hot key, so Alt+X can only pick tab 1.
    form.tabs->setTabText(1, QStringLiteral("&Xylo"));
    form.sheets[1]->setTabEnabled(enabled);
    QVERIFY(form.show());
    QSignalSpy changing(form.tabs, &TKeldTabCtrl32::OnChanging);
    QSignalSpy changed(form.tabs, &TKeldTabCtrl32::OnChange);

    if (how == "mouse") {
        QTest::mouseClick(form.bar(), Qt::LeftButton, {}, form.bar()->tabRect(1).center());
    } else if (how == "arrow key") {
        form.bar()->setFocus();
        QTest::keyClick(form.bar(), Qt::Key_Right);
    } else if (how == "Ctrl+Tab") {
        QTest::keyClick(form.tabs, Qt::Key_Tab, Qt::ControlModifier);
    } else if (how == "hot key") {
        // Shortcuts are delivered to the active window, so the key is sent only once the window is
        // active.
        form.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QTest::keyClick(&form.window, Qt::Key_X, Qt::AltModifier);
    } else if (how == "setCurrentIndex") {
        form.tabs->setCurrentIndex(1);
    } else if (how == "property") {
        form.tabs->setProperty("currentIndex", 1);
    } else if (how == "setActivePage") {
        form.tabs->setActivePage(form.sheets[1]);
    } else {
        form.tabs->setCurrentWidget(form.sheets[1]);
    }
    QTEST(form.tabs->currentIndex(), "expected");
    QCOMPARE(changed.size(), userChanges);
    QTEST(int(changing.size()), "asked");
    // -1 is ignored as well.
    form.tabs->setCurrentIndex(-1);
    QTEST(form.tabs->currentIndex(), "expected");
}

void TestKeldTabCtrl32::changingMayRefuse() {
    Form form(2);
    QVERIFY(form.show());
    bool allow = false;
    QObject* sender = nullptr;
    // The handler reports the sender and writes `allow` through the bool reference, so it decides
    // whether the change is made.
    connect(form.tabs, &TKeldTabCtrl32::OnChanging, form.tabs, [&](QObject* s, bool& a) {
        sender = s;
        a = allow;
    });
    QSignalSpy changed(form.tabs, &TKeldTabCtrl32::OnChange);
    QSignalSpy current(form.tabs, &QTabWidget::currentChanged);

    QTest::mouseClick(form.bar(), Qt::LeftButton, {}, form.bar()->tabRect(1).center());
    QCOMPARE(sender, form.tabs);
    QCOMPARE(form.tabs->currentIndex(), 0);
    QCOMPARE(changed.size(), 0);
    // A refused change emits neither OnChange nor currentChanged.
    QCOMPARE(current.size(), 0);

    allow = true;
    QTest::mouseClick(form.bar(), Qt::LeftButton, {}, form.bar()->tabRect(1).center());
    QCOMPARE(form.tabs->currentIndex(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(current.size(), 1);
    // The handler sees the change done.
    QCOMPARE(form.tabs->ActivePage(), form.sheets[1]);
}

void TestKeldTabCtrl32::ownerDrawnOnlyAtTop_data() {
    QTest::addColumn<QTabWidget::TabPosition>("position");
    QTest::addColumn<bool>("ownerDrawn");
    QTest::newRow("top") << QTabWidget::North << true;
    QTest::newRow("bottom") << QTabWidget::South << false;
    QTest::newRow("left") << QTabWidget::West << false;
    QTest::newRow("right") << QTabWidget::East << false;
}

void TestKeldTabCtrl32::ownerDrawnOnlyAtTop() {
    QFETCH(QTabWidget::TabPosition, position);
    QFETCH(bool, ownerDrawn);
    Form form(2);
    form.tabs->setTabPosition(position);
    QVERIFY(form.show());
    const TKeldTabStripLook look = form.tabs->TabStripLook();
    QCOMPARE(look.OwnerDrawn, ownerDrawn);
    QCOMPARE(look.Tabs.size(), ownerDrawn ? 2 : 0);
    // Nothing of the face shows on tabs the control leaves to the toolkit.
    const QImage bar = form.bar()->grab().toImage();
    // (150,200,50) is slice 6, the active tab's colour. It shows only when the strip is drawn from
    // the face.
    QCOMPARE(countColour(bar, bar.rect(), QColor(150, 200, 50)) > 0, ownerDrawn);
}

void TestKeldTabCtrl32::pagesInMiddleColour() {
    Form form(2);
    // A radio button without a colour of its own takes its page's.
    auto* radio = new TKeldRadioButton(form.sheets[0]);
    radio->setGeometry(10, 10, 80, 17);
    form.tabs->setMiddleColor(0x2060C0);
    QVERIFY(form.show());
    // TColor 0x2060C0 stored as blue, green, red gives the QColor (0xC0,0x60,0x20).
    const QColor expected(0xC0, 0x60, 0x20);
    QCOMPARE(form.sheets[0]->Color(), TColor(0x2060C0));
    QCOMPARE(form.sheets[1]->Color(), TColor(0x2060C0));
    const QImage page = form.sheets[0]->grab().toImage();
    QCOMPARE(page.pixelColor(page.width() / 2, page.height() / 2), expected);
    QCOMPARE(page.pixelColor(1, 1), expected);
    QCOMPARE(radio->Color(), TColor(0x2060C0));
    // This pixel lies inside the radio button, so it checks that the button takes its page's
    // colour and is not only transparent.
    QCOMPARE(page.pixelColor(radio->geometry().right() - 1, radio->geometry().bottom() - 1),
             expected);

    // A page on another page control paints nothing of its own.
    QTabWidget plain;
    auto* loose = new TKeldTabSheet;
    loose->setColor(0x2060C0);
    plain.addTab(loose, QStringLiteral("Plain"));
    plain.resize(200, 150);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    const QImage other = plain.grab().toImage();
    const QPoint centre = loose->mapTo(&plain, QPoint(loose->width() / 2, loose->height() / 2));
    // The sheet's own colour does not show when its holder is a plain QTabWidget.
    QVERIFY(other.pixelColor(centre) != expected);
}

void TestKeldTabCtrl32::captionIsTabText() {
    Form form(2);
    TKeldTabCtrl32& tabs = *form.tabs;
    QCOMPARE(form.sheets[0]->Caption(), QStringLiteral("&Page 0"));
    form.sheets[1]->setCaption(QStringLiteral("PostgreSQL"));
    // The caption set on the sheet becomes its tab text, and the other tab's text is left as it
    // was.
    QCOMPARE(tabs.tabText(1), QStringLiteral("PostgreSQL"));
    QCOMPARE(tabs.tabText(0), QStringLiteral("&Page 0"));
    QCOMPARE(form.sheets[1]->Caption(), QStringLiteral("PostgreSQL"));
    // Tab text set on the control is the page's caption too.
    tabs.setTabText(0, QStringLiteral("Ora"));
    QCOMPARE(form.sheets[0]->Caption(), QStringLiteral("Ora"));

    // A sheet outside any control keeps its caption for itself.
    TKeldTabSheet loose;
    loose.setCaption(QStringLiteral("Loose"));
    QCOMPARE(loose.Caption(), QStringLiteral("Loose"));

    // ... and shows it as its tab text once added without one.
    const int index = tabs.addTab(&loose, QString());
    QCOMPARE(tabs.tabText(index), QStringLiteral("Loose"));
    tabs.removeTab(index);
    // Removing the tab leaves the sheet parented inside the control; this detaches it before the
    // stack object is destroyed.
    loose.setParent(nullptr);
}

void TestKeldTabCtrl32::activePage() {
    Form form(2);
    QVERIFY(form.show());
    TKeldTabCtrl32& tabs = *form.tabs;
    QCOMPARE(tabs.ActivePage(), form.sheets[0]);
    QSignalSpy changes(&tabs, &QTabWidget::currentChanged);

    tabs.setActivePage(form.sheets[1]);
    QCOMPARE(tabs.ActivePage(), form.sheets[1]);
    QCOMPARE(tabs.currentIndex(), 1);
    // Only the chosen page is visible, and currentChanged fires once.
    QVERIFY(form.sheets[1]->isVisible());
    QVERIFY(!form.sheets[0]->isVisible());
    QCOMPARE(changes.size(), 1);

    QTest::mouseClick(form.bar(), Qt::LeftButton, {}, form.bar()->tabRect(0).center());
    QCOMPARE(tabs.ActivePage(), form.sheets[0]);
    QVERIFY(form.sheets[0]->isVisible());

    // A page that is not a sheet is no ActivePage, and can always be chosen.
    auto* plain = new QWidget;
    tabs.addTab(plain, QStringLiteral("Plain"));
    // Index 2 is the plain widget, which is always allowed. Index 3 is past the last tab and -1 is
    // no tab, so both are refused.
    QVERIFY(tabs.TabAllowed(2));
    QVERIFY(!tabs.TabAllowed(3));
    QVERIFY(!tabs.TabAllowed(-1));
    tabs.setCurrentWidget(plain);
    QCOMPARE(tabs.ActivePage(), nullptr);
    QCOMPARE(tabs.currentIndex(), 2);
}

void TestKeldTabCtrl32::settersChangeOnlyWhatDiffers_data() {
    QTest::addColumn<bool>("onSheet"); // a property of the first page, else of the control
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");
    QTest::addColumn<bool>("shown");

    // A font four points larger than the application's serves as the changed TitleFont value.
    QFont bigger = QApplication::font();
    bigger.setPointSize(bigger.pointSize() + 4);
    QTest::newRow("MiddleColor") << false << QByteArray("MiddleColor") << QVariant(TColor(0x2060C0))
                                 << true;
    QTest::newRow("ShortcutColor")
        << false << QByteArray("ShortcutColor") << QVariant(TColor(0xFF0000)) << true;
    QTest::newRow("TabHeight") << false << QByteArray("TabHeight") << QVariant(40) << true;
    QTest::newRow("TabWidth") << false << QByteArray("TabWidth") << QVariant(120) << true;
    QTest::newRow("CustomTabWidth")
        << false << QByteArray("CustomTabWidth") << QVariant(90) << true;
    QTest::newRow("TabWSize") << false << QByteArray("TabWSize") << QVariant(7) << true;
    QTest::newRow("TabHSize") << false << QByteArray("TabHSize") << QVariant(50) << true;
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
    Form form(2);
    form.tabs->setActivePage(form.sheets[1]);
    QVERIFY(form.show());
    // The static_cast gives both branches of the conditional the same type, QWidget&.
    QWidget& target = onSheet ? static_cast<QWidget&>(*form.sheets[0]) : *form.tabs;
    // Hands the property name, the changed value and the shown flag to CheckPropertySetter, with
    // the control as the last argument.
    CheckPropertySetter(target, property.constData(), changed, shown, form.tabs);
}

// The moc output included after this line is needed because the Q_OBJECT test class is declared in
// this .cpp file.
KEP_TEST_MAIN(TestKeldTabCtrl32)
#include "tst_keldtabctrl32.moc"
