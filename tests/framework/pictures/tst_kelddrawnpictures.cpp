/*
 * Checks the pictures the program draws itself for its two stores, Image and Graphics, using Qt
 * Test's data-driven slots: each *_data slot fills a table and the slot of the same name fetches
 * one row per run. The name tables pin down which names each store holds. They also require that
 * drawn names never repeat, never meet the theme glyph names, and never cover a button picture
 * other than "EmptyBitmap". MakeStorePicture is then called at device pixel ratios 1, 1.5 and 2 to
 * check sizes, frame layouts, exact colours at key pixels, that pixel art doubles without
 * blending, and that the tab face template recolours completely. The helpers share no state; the
 * constant colour and name tables are read by several slots.
 */
#include "KeldButtonKind.h"
#include "KeldDrawnPictures.h"
#include "KeldImageNames.h"
#include "KeldTabFaceRecolor.h"
#include "KeldTestMain.h"
#include "KeldThemeGlyphs.h"

#include <QSet>

// The drawn pictures: which names each store holds, and the layouts and key pixels that the
// controls rely on, at device pixel ratios 1 and 2 (and 1.5 for the key pixels).
Q_DECLARE_METATYPE(TKeldStoreKind)

namespace {
// Short aliases so data rows read as image or graphics; streaming them into a TKeldStoreKind
// column relies on the Q_DECLARE_METATYPE above.
constexpr auto image = TKeldStoreKind::Image;
constexpr auto graphics = TKeldStoreKind::Graphics;

// Folds every name to upper case before inserting it, so comparisons built on this set ignore
// case: "TouchBLUE" and "TOUCHBLUE" count as one name, and a set smaller than its list means two
// names repeat or differ only in case.
QSet<QString> upper(const QStringList& names) {
    QSet<QString> set;
    for (const QString& name : names)
        set.insert(name.toUpper());
    return set;
}

// Goes through LogicalPixel, so callers give logical coordinates that hold at any device pixel
// ratio; QColor::fromRgb ignores the alpha byte, so the colour returned is always opaque and tests
// that care about transparency read qAlpha(LogicalPixel(...)) instead.
QColor at(const QImage& picture, int x, int y) {
    return QColor::fromRgb(LogicalPixel(picture, x, y));
}

// Logical size is the device size divided by the ratio, e.g. 144 x 48 at ratio 2 gives 72 x 24.
QSizeF logicalSize(const QImage& picture) {
    return picture.deviceIndependentSize();
}

// The tab strip face template's colours.
const QColor tabOuter(96, 96, 96);
// The colour the tab control floods from (190,20); tabFaceTemplate requires it to appear only from
// x = 144 on, so that fill stays inside the active tab.
const QColor tabMiddle(212, 212, 212);
// Seven key colours paired by index with tabKeyColumns: at row 15 of each tab face, column 1 must
// hold (250,250,251) and column 71 must hold (150,150,152); tabFaceTemplate requires that
// recolouring replaces every one of them.
const QList<QColor> tabKeys = {QColor(250, 250, 251), QColor(235, 235, 237), QColor(220, 220, 223),
                               QColor(160, 160, 161), QColor(130, 130, 131), QColor(100, 100, 101),
                               QColor(150, 150, 152)};
// Must keep the length and order of tabKeys, since keyPixels_data reads both lists with the same
// index.
const QList<int> tabKeyColumns = {1, 2, 3, 67, 68, 69, 71};

// Every name the Image store must hold; storesHoldTheirNames requires each to appear exactly once,
// with exact case, both among the drawn names and among the store's names.
const QStringList imageStoreNames = {"EmptyBitmap",
                                     "Permis",
                                     "Interzis",
                                     "Surub",
                                     "Linii",
                                     "Check",
                                     "Radio",
                                     "Anulat",
                                     "GrupX",
                                     "Grup0",
                                     "Crescator",
                                     "Descrescator",
                                     "ToolbVert",
                                     "ToolbOriz",
                                     "EscapeImg",
                                     "SCLogo",
                                     "Pag",
                                     "GridSortDown",
                                     "GridSortUp",
                                     "GridSortUpDown",
                                     "Operat",
                                     "Hand",
                                     "Blocat",
                                     "Selector",
                                     "HatchB",
                                     "ButtonFace",
                                     "SpeedFace",
                                     "LookupFace",
                                     "IconFace",
                                     "Mijloc",
                                     "Hartie",
                                     "StopModi",
                                     "ImageListe",
                                     "ImageDate",
                                     "ImageService",
                                     "XImageListe",
                                     "XImageDate",
                                     "XImageService",
                                     "TabCtrlFace",
                                     "MenuTabCtrlFace",
                                     "MenuTabCtrlFaceL",
                                     "SiglaKeldwareImgX",
                                     "SiglaKeldwareImgLX",
                                     "LookupFaceLight",
                                     "MainTitleBarSliceEX",
                                     "TitleBarSliceE",
                                     "NewTask",
                                     "NoFilter",
                                     "Compuse",
                                     "Serii",
                                     "Info",
                                     "NewMess",
                                     "Adaugare",
                                     "TouchGreen",
                                     "TouchOrange",
                                     "TouchPerl",
                                     "TouchPerlMic",
                                     "TouchPerlW",
                                     "TouchPerlH",
                                     "TouchBLUE",
                                     "TouchPink",
                                     "TOUCHRED"};
// Graphics store names; storesHoldTheirNames_data also adds every glass face BtnFace1 to BtnFace23
// in a loop, beyond the five listed here.
const QStringList graphicsStoreNames = {"EmptyBitmap",
                                        "ForSigla",
                                        "BtnFace1",
                                        "BtnFace2",
                                        "BtnFace3",
                                        "BtnFace19",
                                        "BtnFace23",
                                        "ButtonFace",
                                        "MenuTabCtrlFace120",
                                        "MenuTabCtrlFace120L",
                                        "Tab",
                                        "Nav",
                                        "GridSortDown",
                                        "GridSortUp",
                                        "GridSortUpDown",
                                        "TitleFace",
                                        "MainTitleBarSliceE"};
} // namespace

// Qt Test runs these private slots in declaration order, and a slot with a _data twin runs once
// per row of that table; three of the twins simply call stores_data so those checks run once per
// store.
class TestKeldDrawnPictures : public QObject {
    Q_OBJECT

private slots:
    void stores_data();
    void namesAreUniqueInEachStore_data() { stores_data(); }
    void namesAreUniqueInEachStore();
    void drawnAndThemeNamesDoNotMeet_data() { stores_data(); }
    void drawnAndThemeNamesDoNotMeet();
    void drawnNamesAreNoButtonPictures_data() { stores_data(); }
    void drawnNamesAreNoButtonPictures();
    void storesHoldTheirNames_data();
    void storesHoldTheirNames();
    void everyPictureIsMadeAtTheRatio_data();
    void everyPictureIsMadeAtTheRatio();
    void layouts_data();
    void layouts();
    void keyPixels_data();
    void keyPixels();
    void pixelArtIsCrisp_data();
    void pixelArtIsCrisp();
    void tabFaceTemplate_data();
    void tabFaceTemplate();
    void glassFaces();
    void checkAndRadioFrames();
    void dotFrames_data();
    void dotFrames();
    void imageLists_data();
    void imageLists();
};

// One row per store kind; the column name "store" must match the QFETCH in every slot that reuses
// this table.
void TestKeldDrawnPictures::stores_data() {
    QTest::addColumn<TKeldStoreKind>("store");
    QTest::newRow("image") << image;
    QTest::newRow("graphics") << graphics;
}

// Together with the icon lane's pictures: a name given twice would hide one of the pictures.
void TestKeldDrawnPictures::namesAreUniqueInEachStore() {
    QFETCH(TKeldStoreKind, store);
    const QStringList& names = StorePictureNames(store);
    // If two names differ only in case, the upper-cased set is smaller: a list of 10 holding
    // "Save" and "SAVE" gives a set of 9 and the comparison fails.
    QCOMPARE(upper(names).size(), names.size());
}

void TestKeldDrawnPictures::drawnAndThemeNamesDoNotMeet() {
    QFETCH(TKeldStoreKind, store);
    // Upper-casing both sides makes a drawn "check" collide with a theme "Check"; the intersection
    // must be empty, so no name is claimed by both the drawn pictures and the theme glyphs of one
    // store.
    QCOMPARE(upper(DrawnPictureNames(store)).intersect(upper(ThemeGlyphNames(store))),
             QSet<QString>());
}

// Button pictures come from the icon themes; only "EmptyBitmap" is drawn.
void TestKeldDrawnPictures::drawnNamesAreNoButtonPictures() {
    QFETCH(TKeldStoreKind, store);
    // The button names are the first 108 of ImageNames for Image, or the first KeldButtonKindCount
    // of GrafImageNames for Graphics; QList::mid clamps, so a shorter list just yields all of its
    // names.
    const QStringList buttons =
        store == image ? ImageNames().mid(0, 108) : GrafImageNames().mid(0, KeldButtonKindCount);
    // The only overlap allowed is "EMPTYBITMAP"; any other drawn button name, or a drawn list
    // without EmptyBitmap, makes the sets differ.
    QCOMPARE(upper(DrawnPictureNames(store)).intersect(upper(buttons)),
             QSet<QString>{QStringLiteral("EMPTYBITMAP")});
}

void TestKeldDrawnPictures::storesHoldTheirNames_data() {
    QTest::addColumn<TKeldStoreKind>("store");
    QTest::addColumn<QString>("name");
    for (const QString& name : imageStoreNames)
        QTest::newRow(qPrintable("image " + name)) << image << name;
    for (const QString& name : graphicsStoreNames)
        QTest::newRow(qPrintable("graphics " + name)) << graphics << name;
    // One row per glass face number from 1 to 23, so all 23 faces are required; glassFaces reads
    // the same numbers.
    for (int i = 1; i <= 23; ++i) {
        QTest::newRow(qPrintable(QStringLiteral("graphics BtnFace%1").arg(i)))
            << graphics << QStringLiteral("BtnFace%1").arg(i);
    }
}

void TestKeldDrawnPictures::storesHoldTheirNames() {
    QFETCH(TKeldStoreKind, store);
    QFETCH(QString, name);
    // count rather than contains: a name present twice in either list gives 2 and fails, and the
    // match is case sensitive, so "TOUCHRED" must be spelled exactly so.
    QCOMPARE(DrawnPictureNames(store).count(name), 1);
    QCOMPARE(StorePictureNames(store).count(name), 1);
}

void TestKeldDrawnPictures::everyPictureIsMadeAtTheRatio_data() {
    stores_data();
}

// "EmptyBitmap" and "ForSigla" hold nothing; every other picture is made at the ratio asked for,
// the same logical size at 1 and 2.
void TestKeldDrawnPictures::everyPictureIsMadeAtTheRatio() {
    QFETCH(TKeldStoreKind, store);
    // Walks every drawn name of the store rather than a fixed list, so a newly drawn picture is
    // checked here without a new data row.
    for (const QString& name : DrawnPictureNames(store)) {
        const QImage one = MakeStorePicture(store, name, 1);
        const QImage two = MakeStorePicture(store, name, 2);
        // These two names must give a null image at both ratios; the loop then skips the size
        // checks, which a null image would fail.
        if (name == QLatin1String("EmptyBitmap") || name == QLatin1String("ForSigla")) {
            QVERIFY2(one.isNull() && two.isNull(), qPrintable(name));
            continue;
        }
        QVERIFY2(!one.isNull(), qPrintable(name));
        QCOMPARE(one.devicePixelRatio(), 1.0);
        QCOMPARE(two.devicePixelRatio(), 2.0);
        // The device size must be exactly double, e.g. 72 x 22 at ratio 1 becomes 144 x 44 at
        // ratio 2, which keeps the logical size equal.
        QVERIFY2(two.size() == one.size() * 2, qPrintable(name));
    }
    // A name outside the store gives a null image, not a placeholder picture.
    QVERIFY(MakeStorePicture(store, u"NoSuchPicture", 1).isNull());
}

void TestKeldDrawnPictures::layouts_data() {
    QTest::addColumn<TKeldStoreKind>("store");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // frames is the number of equal frames side by side; layouts only requires that it divides the
    // width, e.g. 144 / 3 = 48 per frame for BtnFace1 and 39 / 3 = 13 for Check.
    QTest::addColumn<int>("frames");
    // Three state frames of 3 x 3 cells of 16.
    QTest::newRow("BtnFace1") << graphics << "BtnFace1" << QSize(144, 48) << 3;
    QTest::newRow("BtnFace3") << graphics << "BtnFace3" << QSize(144, 48) << 3;
    QTest::newRow("BtnFace23") << graphics << "BtnFace23" << QSize(144, 48) << 3;
    // Nine slices.
    QTest::newRow("nice face, image") << image << "ButtonFace" << QSize(72, 22) << 9;
    QTest::newRow("nice face, graphics") << graphics << "ButtonFace" << QSize(72, 22) << 9;
    // Every tab face is 216 x 46, so with 9 slices each column is 216 / 9 = 24 wide; keyPixels
    // reads the key columns and the middle point (190,20) inside this size.
    QTest::newRow("tab face 120") << graphics << "MenuTabCtrlFace120" << QSize(216, 46) << 9;
    QTest::newRow("tab face 120L") << graphics << "MenuTabCtrlFace120L" << QSize(216, 46) << 9;
    QTest::newRow("TabCtrlFace") << image << "TabCtrlFace" << QSize(216, 46) << 9;
    QTest::newRow("MenuTabCtrlFace") << image << "MenuTabCtrlFace" << QSize(216, 46) << 9;
    QTest::newRow("MenuTabCtrlFaceL") << image << "MenuTabCtrlFaceL" << QSize(216, 46) << 9;
    // Glyph frames.
    QTest::newRow("Check") << image << "Check" << QSize(39, 13) << 3;
    // Radio has two 13-wide frames where Check has three; checkAndRadioFrames reads the second
    // radio frame at x offset 13.
    QTest::newRow("Radio") << image << "Radio" << QSize(26, 13) << 2;
    QTest::newRow("Nav") << graphics << "Nav" << QSize(48, 16) << 3;
    QTest::newRow("TouchGreen") << image << "TouchGreen" << QSize(48, 24) << 2;
    QTest::newRow("TouchOrange") << image << "TouchOrange" << QSize(48, 24) << 2;
    QTest::newRow("TouchBLUE") << image << "TouchBLUE" << QSize(48, 24) << 2;
    QTest::newRow("TouchPink") << image << "TouchPink" << QSize(48, 24) << 2;
    QTest::newRow("TOUCHRED") << image << "TOUCHRED" << QSize(48, 24) << 2;
    // Single-frame pictures use 1, which divides any width.
    QTest::newRow("TouchPerl") << image << "TouchPerl" << QSize(24, 24) << 1;
    QTest::newRow("TouchPerlMic") << image << "TouchPerlMic" << QSize(16, 16) << 1;
    QTest::newRow("TouchPerlW") << image << "TouchPerlW" << QSize(32, 20) << 1;
    QTest::newRow("TouchPerlH") << image << "TouchPerlH" << QSize(20, 32) << 1;
    // The tab control's tabs are face height - 12 = 34 high; "Tab" covers them.
    QTest::newRow("Tab") << graphics << "Tab" << QSize(6, 34) << 1;
}

void TestKeldDrawnPictures::layouts() {
    QFETCH(TKeldStoreKind, store);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, frames);
    // A row whose width does not split evenly fails here before any picture is made, e.g. Radio
    // needs 26 % 2 == 0.
    QCOMPARE(size.width() % frames, 0);
    // At each ratio the logical size must equal the table's size and the device size must be that
    // size times the ratio, e.g. 216 x 46 becomes 432 x 92 at ratio 2.
    for (qreal dpr : {1.0, 2.0}) {
        const QImage picture = MakeStorePicture(store, name, dpr);
        QCOMPARE(logicalSize(picture), QSizeF(size));
        QCOMPARE(picture.size(), size * dpr);
    }
}

void TestKeldDrawnPictures::keyPixels_data() {
    QTest::addColumn<TKeldStoreKind>("store");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("expected");
    // The key colours these faces must show exactly at the listed logical pixels, at every ratio
    // keyPixels tries.
    const QColor transparentKey(255, 0, 255);
    const QColor lookupKey(0, 255, 255);
    QTest::newRow("nice face key, image")
        << image << "ButtonFace" << QPoint(0, 0) << transparentKey;
    QTest::newRow("nice face key, graphics")
        << graphics << "ButtonFace" << QPoint(0, 0) << transparentKey;
    // x = 24 is a third of the 72-wide face, so the key colour must also sit at the top corner of
    // that column, not only at (0,0).
    QTest::newRow("nice face, lighted slice's corner")
        << graphics << "ButtonFace" << QPoint(24, 0) << transparentKey;
    QTest::newRow("EscapeImg (2,2)") << image << "EscapeImg" << QPoint(2, 2) << lookupKey;
    QTest::newRow("LookupFace inside") << image << "LookupFace" << QPoint(5, 5) << lookupKey;
    const QList<std::pair<TKeldStoreKind, QString>> tabFaces = {{graphics, "MenuTabCtrlFace120"},
                                                                {graphics, "MenuTabCtrlFace120L"},
                                                                {image, "TabCtrlFace"},
                                                                {image, "MenuTabCtrlFace"},
                                                                {image, "MenuTabCtrlFaceL"}};
    // Each tab face gets nine rows: one per key column at y = 15, then the outer colour at (0,0)
    // and the middle colour at (190,20); tags such as "TabCtrlFace (67,15)" name the pixel.
    for (const auto& [store, name] : tabFaces) {
        for (int i = 0; i < tabKeyColumns.size(); ++i) {
            QTest::newRow(qPrintable(QStringLiteral("%1 (%2,15)").arg(name).arg(tabKeyColumns[i])))
                << store << name << QPoint(tabKeyColumns[i], 15) << tabKeys[i];
        }
        QTest::newRow(qPrintable(name + " outer")) << store << name << QPoint(0, 0) << tabOuter;
        QTest::newRow(qPrintable(name + " middle"))
            << store << name << QPoint(190, 20) << tabMiddle;
    }
}

void TestKeldDrawnPictures::keyPixels() {
    QFETCH(TKeldStoreKind, store);
    QFETCH(QString, name);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, expected);
    // An exact colour is required at each ratio, including 1.5, where a logical pixel covers one
    // and a half device pixels.
    for (qreal dpr : {1.0, 1.5, 2.0})
        QCOMPARE(at(MakeStorePicture(store, name, dpr), pixel.x(), pixel.y()), expected);
}

void TestKeldDrawnPictures::pixelArtIsCrisp_data() {
    QTest::addColumn<TKeldStoreKind>("store");
    QTest::addColumn<QString>("name");
    QTest::newRow("nice face") << graphics << "ButtonFace";
    QTest::newRow("tab face") << graphics << "MenuTabCtrlFace120";
    QTest::newRow("large tab face") << image << "MenuTabCtrlFaceL";
    QTest::newRow("lookup face") << image << "LookupFace";
    QTest::newRow("hatch") << image << "HatchB";
}

// Faces whose colours are replaced by exact match have no blended pixels: at 2 every logical
// pixel is a 2 x 2 block of the colour it has at 1.
void TestKeldDrawnPictures::pixelArtIsCrisp() {
    QFETCH(TKeldStoreKind, store);
    QFETCH(QString, name);
    const QImage one = MakeStorePicture(store, name, 1);
    const QImage two = MakeStorePicture(store, name, 2);
    QCOMPARE(two.size(), one.size() * 2);
    for (int y = 0; y < two.height(); ++y) {
        for (int x = 0; x < two.width(); ++x) {
            // Device pixel (x,y) at ratio 2 must equal logical pixel (x/2,y/2) at ratio 1, alpha
            // included, e.g. (5,3) against (2,1); the first mismatch fails and names the device
            // pixel.
            if (two.pixel(x, y) != one.pixel(x / 2, y / 2))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1,%2)").arg(x).arg(y)));
        }
    }
}

void TestKeldDrawnPictures::tabFaceTemplate_data() {
    QTest::addColumn<TKeldStoreKind>("store");
    QTest::addColumn<QString>("name");
    QTest::newRow("120") << graphics << "MenuTabCtrlFace120";
    QTest::newRow("120L") << graphics << "MenuTabCtrlFace120L";
}

// The template holds only the outer colour, the middle colour and the seven keys; the middle
// colour is the active tab alone (x from 144 on), so the tab control's flood fill at (190,20)
// reaches nothing else; recolouring leaves no key behind.
void TestKeldDrawnPictures::tabFaceTemplate() {
    QFETCH(TKeldStoreKind, store);
    QFETCH(QString, name);
    // Ratio 1, so each device pixel is one logical pixel; face is not const because RecolorTabFace
    // changes it in place below.
    QImage face = MakeStorePicture(store, name, 1);
    QSet<QRgb> colours;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            // RGB_MASK drops the alpha byte, so the colour set compares RGB only.
            colours.insert(face.pixel(x, y) & RGB_MASK);
            // at() returns opaque colours, so this compares RGB with tabMiddle; any pixel of that
            // colour left of x = 144 fails.
            if (at(face, x, y) == tabMiddle)
                QVERIFY(x >= 144);
        }
    }
    QSet<QRgb> expected = {tabOuter.rgb() & RGB_MASK, tabMiddle.rgb() & RGB_MASK};
    for (const QColor& key : tabKeys)
        expected.insert(key.rgb() & RGB_MASK);
    // Exactly nine colours must appear: outer, middle and the seven keys, so an extra blended
    // shade or an absent key fails.
    QCOMPARE(colours, expected);
    // The three rows under the page line, read by the tab control at x = 0.
    QCOMPARE(at(face, 0, 45), QColor(100, 100, 101));
    QCOMPARE(at(face, 0, 44), QColor(130, 130, 131));
    QCOMPARE(at(face, 0, 43), QColor(160, 160, 161));

    // Recolours in place; afterwards no pixel may still hold any key colour, whatever colour is
    // passed.
    RecolorTabFace(face, 14079702);
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x)
            QVERIFY(!tabKeys.contains(at(face, x, y)));
    }
}

void TestKeldDrawnPictures::glassFaces() {
    QSet<QRgb> normalCentres;
    // Made at ratio 2 but read through LogicalPixel, so the points are logical: three 48-wide
    // frames with normal at x 24, lighted at 72 and pressed at 120, all at y 36.
    for (int number = 1; number <= 23; ++number) {
        const QImage face = MakeStorePicture(graphics, QStringLiteral("BtnFace%1").arg(number), 2);
        const QRgb normal = LogicalPixel(face, 24, 36);
        const QRgb lighted = LogicalPixel(face, 48 + 24, 36);
        const QRgb pressed = LogicalPixel(face, 96 + 24, 36);
        QVERIFY(normal != lighted && lighted != pressed && normal != pressed);
        normalCentres.insert(normal);
        // Rounded: the outer corner is see-through.
        QCOMPARE(qAlpha(LogicalPixel(face, 0, 0)), 0);
    }
    // All 23 normal centres must be distinct: two faces sharing a centre colour would leave the
    // set at 22.
    QCOMPARE(normalCentres.size(), 23);
    // "BtnFace3" is a rim around a see-through middle; the others are solid.
    QVERIFY(qAlpha(LogicalPixel(MakeStorePicture(graphics, u"BtnFace3", 1), 24, 24)) < 128);
    // (24,4) lies in BtnFace3's rim and must be fully opaque, while (24,24) in its middle stays
    // under half alpha.
    QCOMPARE(qAlpha(LogicalPixel(MakeStorePicture(graphics, u"BtnFace3", 1), 24, 4)), 255);
    QCOMPARE(qAlpha(LogicalPixel(MakeStorePicture(graphics, u"BtnFace1", 1), 24, 24)), 255);
}

// Check: checked, unchecked, grayed; radio: unchecked, checked. The box inside is white when
// empty.
void TestKeldDrawnPictures::checkAndRadioFrames() {
    // Made at ratio 2 but read with at(), so offsets are logical: each Check frame is 13 wide.
    const QImage check = MakeStorePicture(image, u"Check", 2);
    const QColor white(255, 255, 255);
    int checkedInk = 0;
    int grayedInk = 0;
    // Logical x and y from 2 to 10 cover the 9 x 9 box inside each frame: the unchecked frame must
    // be white throughout, while the checked and grayed frames need at least 10 pixels that differ
    // from white and from (238,240,244) respectively.
    for (int y = 2; y <= 10; ++y) {
        for (int x = 2; x <= 10; ++x) {
            QCOMPARE(at(check, 13 + x, y), white);
            checkedInk += at(check, x, y) != white;
            grayedInk += at(check, 26 + x, y) != QColor(238, 240, 244);
        }
    }
    QVERIFY(checkedInk >= 10);
    QVERIFY(grayedInk >= 10);
    QCOMPARE(at(check, 0, 0).alpha(), 255);

    // (6,6) is the centre of each 13-wide radio frame: white when unchecked, (28,92,180) in the
    // checked frame at x 19; transparency at (0,0) is read with qAlpha because at() drops alpha.
    const QImage radio = MakeStorePicture(image, u"Radio", 2);
    QCOMPARE(at(radio, 6, 6), white);
    QCOMPARE(at(radio, 13 + 6, 6), QColor(28, 92, 180));
    QCOMPARE(qAlpha(LogicalPixel(radio, 0, 0)), 0);
}

void TestKeldDrawnPictures::dotFrames_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"TouchGreen", "TouchOrange", "TouchBLUE", "TouchPink", "TOUCHRED"})
        QTest::newRow(name) << name;
}

// Normal in colour, disabled in grey; the corners are see-through.
void TestKeldDrawnPictures::dotFrames() {
    QFETCH(QString, name);
    const QImage dot = MakeStorePicture(image, name, 2);
    // Ratio 2 with logical points: each frame is 24 wide, so (12,12) and (36,12) are the centres
    // of the normal and disabled frames.
    const QColor normal = at(dot, 12, 12);
    const QColor disabled = at(dot, 24 + 12, 12);
    // The normal centre must have at least two unequal channels, i.e. not be grey, and the
    // disabled centre must have r == g == b.
    QVERIFY(normal.red() != normal.green() || normal.green() != normal.blue());
    QCOMPARE(disabled.red(), disabled.green());
    QCOMPARE(disabled.green(), disabled.blue());
    // The top-left corner of each frame, at x 0 and x 24, must be fully transparent.
    QCOMPARE(qAlpha(LogicalPixel(dot, 0, 0)), 0);
    QCOMPARE(qAlpha(LogicalPixel(dot, 24, 0)), 0);
}

void TestKeldDrawnPictures::imageLists_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("frameSize");
    QTest::newRow("left hand") << "LeftHandImglist" << QSize(32, 32);
    QTest::newRow("dots") << "BulineImgList" << QSize(16, 16);
}

void TestKeldDrawnPictures::imageLists() {
    QFETCH(QString, name);
    QFETCH(QSize, frameSize);
    // The list name must be published before frames are asked for.
    QVERIFY(ImageListNames().contains(name));
    for (qreal dpr : {1.0, 2.0}) {
        // At each ratio there must be at least two frames, all of the table's logical size and at
        // the asked ratio, and the first two must differ, so a list repeating one frame fails.
        const QList<QImage> frames = MakeImageListFrames(name, dpr);
        QVERIFY(frames.size() >= 2);
        for (const QImage& frame : frames) {
            QCOMPARE(logicalSize(frame), QSizeF(frameSize));
            QCOMPARE(frame.devicePixelRatio(), dpr);
        }
        QVERIFY(frames.at(0) != frames.at(1));
    }
    // An unknown list name gives no frames at all.
    QVERIFY(MakeImageListFrames(u"NoSuchList", 1).isEmpty());
}

KEP_TEST_MAIN(TestKeldDrawnPictures)
#include "tst_kelddrawnpictures.moc"
