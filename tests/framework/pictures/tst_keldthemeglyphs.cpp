/*
 * Tests how theme icons become button, dialog and strip pictures. ParseThemeIconMap turns the map
 * text into TThemeIconEntry records, FindThemeIcon and the path helpers point at compiled-in
 * resource files, and the greyed, brightened, tinted and shape variants feed StateFrames.
 * MakeStorePicture and MakeThemeGlyph are then checked against the name tables, at ratios 1, 1.5
 * and 2, for three-frame 72 x 24 button pictures, 32 x 32 dialog pictures and 51-cell strips.
 * initTestCase runs before every other slot and creates the ImageSource that
 * providersServeThemePictures queries; the helpers hold no state.
 */
#include "KeldButtonKind.h"
#include "KeldIconRendering.h"
#include "KeldIconStrips.h"
#include "KeldImageNames.h"
#include "KeldImageSource.h"
#include "KeldPictures.h"
#include "KeldThemeGlyphs.h"
#include "KeldThemeIconMap.h"

#include <QFile>
#include <QTest>

namespace {
// The five dialog picture names: buttonPictures drops them from the Image list,
// namesFollowTheTables requires them in Image only, and dialogPictures checks each at 32 x 32.
const QStringList dialogPictureNames = {QStringLiteral("Warning"), QStringLiteral("Error"),
                                        QStringLiteral("Information"),
                                        QStringLiteral("Confirmation"), QStringLiteral("Atentie")};

// Any store other than Image is labelled "graphics"; used only for data row tags.
QString storeName(TKeldStoreKind store) {
    return store == TKeldStoreKind::Image ? QStringLiteral("image") : QStringLiteral("graphics");
}

// The button pictures a store claims: its theme pictures without dialog pictures and strips.
QStringList buttonPictures(TKeldStoreKind store) {
    QStringList names;
    for (const QString& name : ThemeGlyphNames(store)) {
        // Only the Image store is filtered; every Graphics theme name counts as a button picture.
        if (store == TKeldStoreKind::Image &&
            (dialogPictureNames.contains(name) || IconStripNames().contains(name)))
            continue;
        names << name;
    }
    return names;
}

// One frame of a three-frame picture, in device pixels.
QImage frameOf(const QImage& picture, int frame) {
    // Integer division, so a width that is not a multiple of 3 drops the remainder, e.g. 73 gives
    // 24-wide frames; converting to ARGB32 lets pixel() return straight channels rather than
    // premultiplied ones.
    const int width = picture.width() / 3;
    return picture.copy(frame * width, 0, width, picture.height())
        .convertToFormat(QImage::Format_ARGB32);
}

// Keeps alpha alone, so two images compare by shape whatever their colours.
QImage alphaOf(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_Alpha8);
}

// Only the colour channels are compared, so a fully clear pixel with equal channels also counts as
// grey.
bool isGrey(QRgb pixel) {
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}
} // namespace

// Lets TKeldStoreKind travel through data columns and QFETCH.
Q_DECLARE_METATYPE(TKeldStoreKind)

class TestKeldThemeGlyphs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void parseMap_data();
    void parseMap();
    void mapFilesAreResources_data();
    void mapFilesAreResources();
    void everyMappedIconIsCompiledIn();

    void derivedPixels_data();
    void derivedPixels();
    void stateFramesSideBySide();

    void namesFollowTheTables();
    void buttonPictureLayout_data();
    void buttonPictureLayout();
    void doubleRatioIsRenderedNotScaled_data();
    void doubleRatioIsRenderedNotScaled();
    void disabledFrameIsGreyLightedIsBrighter_data();
    void disabledFrameIsGreyLightedIsBrighter();
    void normalFrameKeepsTheIconsColours_data();
    void normalFrameKeepsTheIconsColours();
    void logoPixels_data();
    void logoPixels();
    void unknownNamesAreNull_data();
    void unknownNamesAreNull();
    void dialogPictures_data();
    void dialogPictures();

    void stripCellsFollowTheKindsIcons();
    void stripLayout_data();
    void stripLayout();
    void stripCellHoldsTheKindsIcon_data();
    void stripCellHoldsTheKindsIcon();
    void stripCellsWithoutIconAreEmpty();
    void stripSymbolicCellTakesTheTint_data();
    void stripSymbolicCellTakesTheTint();

    void providersServeThemePictures();
};

void TestKeldThemeGlyphs::initTestCase() {
    // Creates the ImageSource read later by providersServeThemePictures.
    CreateImageSource();
}

void TestKeldThemeGlyphs::parseMap_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QList<bool>>("inImage");
    QTest::addColumn<QList<bool>>("inGraphics");
    QTest::addColumn<QStringList>("icons");

    // The columns are picture, store word, theme, icon path and an optional meaning, separated by
    // runs of spaces; "both" sets both store flags, "graphics" or "image" only one, e.g. Print1
    // gets InImageStore false and InGraphicsStore true.
    QTest::newRow("one line of each store")
        << QStringLiteral("Save   both     tango   actions/document-save  saves the record\n"
                          "Print1 graphics tango   actions/document-print print\n"
                          "Error  image    adwaita status/dialog-error-symbolic error\n")
        << QStringList{"Save", "Print1", "Error"} << QList<bool>{true, false, true}
        << QList<bool>{true, true, false}
        << QStringList{"actions/document-save", "actions/document-print",
                       "status/dialog-error-symbolic"};
    // Lines starting with # and blank or all-space lines yield no entry; the indented Help line
    // with trailing spaces is still read.
    QTest::newRow("comments, blank lines and indentation")
        << QStringLiteral("# picture store theme icon meaning\n\n   \n"
                          "  Help both tango apps/help-browser help  \n# Save both tango x y\n")
        << QStringList{"Help"} << QList<bool>{true} << QList<bool>{true}
        << QStringList{"apps/help-browser"};
    QTest::newRow("the meaning may be left out")
        << QStringLiteral("Nu both adwaita ui/window-close-symbolic") << QStringList{"Nu"}
        << QList<bool>{true} << QList<bool>{true} << QStringList{"ui/window-close-symbolic"};
    // Save has only three columns and Find names an unknown store word, so both are dropped while
    // the Add line after them is kept: one bad line does not stop the parse.
    QTest::newRow("short line and unknown store dropped")
        << QStringLiteral("Save both tango\nFind all tango actions/edit-find find\n"
                          "Add both tango actions/list-add add\n")
        << QStringList{"Add"} << QList<bool>{true} << QList<bool>{true}
        << QStringList{"actions/list-add"};
    // A CRLF line end must give the same single entry as an LF one.
    QTest::newRow("windows line ends")
        << QStringLiteral("Add both tango actions/list-add add\r\n") << QStringList{"Add"}
        << QList<bool>{true} << QList<bool>{true} << QStringList{"actions/list-add"};
}

void TestKeldThemeGlyphs::parseMap() {
    QFETCH(QString, text);
    QFETCH(QStringList, pictures);
    QFETCH(QList<bool>, inImage);
    QFETCH(QList<bool>, inGraphics);
    QFETCH(QStringList, icons);

    const QList<TThemeIconEntry> entries = ParseThemeIconMap(text);
    // Entries come back in text order; entry i is matched with the i-th value of every expected
    // column.
    QCOMPARE(entries.size(), pictures.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i].Picture, pictures[i]);
        QCOMPARE(entries[i].InImageStore, inImage[i]);
        QCOMPARE(entries[i].InGraphicsStore, inGraphics[i]);
        QCOMPARE(entries[i].Icon, icons[i]);
    }
}

void TestKeldThemeGlyphs::mapFilesAreResources_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("inImageStore");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("Save, tango") << "Save" << true
                                 << QStringList{":/icons/tango/scalable/actions/document-save.svg",
                                                ":/icons/tango/24/actions/document-save.png",
                                                ":/icons/tango/32/actions/document-save.png"};
    // Looked up with inImageStore false because XRosu's entry is graphics only; only the SVG and
    // the 24 pixel bitmap are listed for it.
    QTest::newRow("XRosu, tango, graphics only")
        << "XRosu" << false
        << QStringList{":/icons/tango/scalable/actions/process-stop.svg",
                       ":/icons/tango/24/actions/process-stop.png"};
    // Adwaita entries list the SVG alone.
    QTest::newRow("OK, adwaita") << "OK" << true
                                 << QStringList{
                                        ":/icons/adwaita/scalable/emblems/emblem-ok-symbolic.svg"};
    QTest::newRow("Confirmation, adwaita")
        << "Confirmation" << true
        << QStringList{":/icons/adwaita/scalable/status/dialog-question-symbolic.svg"};
}

void TestKeldThemeGlyphs::mapFilesAreResources() {
    QFETCH(QString, picture);
    QFETCH(bool, inImageStore);
    QFETCH(QStringList, files);

    const TThemeIconEntry* entry = FindThemeIcon(picture, inImageStore);
    QVERIFY(entry);
    // The first listed file must be the SVG path the helper builds, and every listed file must
    // exist in the resources.
    QCOMPARE(ThemeIconSvgPath(*entry), files.first());
    for (const QString& file : files)
        QVERIFY2(QFile::exists(file), qPrintable(file));
}

void TestKeldThemeGlyphs::everyMappedIconIsCompiledIn() {
    QVERIFY(QFile::exists(QStringLiteral(":/icons/icons.map")));
    // The map must hold exactly 256 entries, so adding or removing a map line changes this count.
    QCOMPARE(ThemeIconMap().size(), 256);
    for (const TThemeIconEntry& entry : ThemeIconMap()) {
        QVERIFY2(entry.Theme == u"tango" || entry.Theme == u"adwaita", qPrintable(entry.Picture));
        // Tango has every icon as SVG and as 24 and 32 pixel bitmaps; Adwaita's are SVG only.
        QVERIFY2(QFile::exists(ThemeIconSvgPath(entry)), qPrintable(entry.Picture));
        if (entry.Theme == u"tango") {
            QVERIFY2(QFile::exists(ThemeIconPngPath(entry, 24)), qPrintable(entry.Picture));
            QVERIFY2(QFile::exists(ThemeIconPngPath(entry, 32)), qPrintable(entry.Picture));
        }
    }
}

void TestKeldThemeGlyphs::derivedPixels_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QColor>("pixel");
    QTest::addColumn<QColor>("expected");
    // Grey = (11 r + 16 g + 5 b) / 32; greyed: 45 % of the way to white, alpha × 0.7.
    QTest::newRow("greyed orange")
        << "greyed" << QColor(200, 100, 50) << QColor(184, 184, 184, 179);
    // Grey 0 moves 0.45 × 255 = 114.75, giving 115; alpha 128 × 0.7 = 89.6 gives 90.
    QTest::newRow("greyed black, half transparent")
        << "greyed" << QColor(0, 0, 0, 128) << QColor(115, 115, 115, 90);
    QTest::newRow("greyed white") << "greyed" << QColor(255, 255, 255)
                                  << QColor(255, 255, 255, 179);
    // A third of the way to white, alpha kept.
    QTest::newRow("brightened orange")
        << "brightened" << QColor(200, 100, 50) << QColor(218, 152, 118);
    QTest::newRow("brightened black, transparent")
        << "brightened" << QColor(0, 0, 0, 0) << QColor(85, 85, 85, 0);
    // Tinted green (78, 154, 6): grey 128 is the tint, darker towards black, lighter to white.
    QTest::newRow("tinted mid grey") << "tinted" << QColor(128, 128, 128) << QColor(78, 154, 6);
    QTest::newRow("tinted dark grey") << "tinted" << QColor(64, 64, 64) << QColor(39, 77, 3);
    QTest::newRow("tinted black") << "tinted" << QColor(0, 0, 0, 200) << QColor(0, 0, 0, 200);
    QTest::newRow("tinted white") << "tinted" << QColor(255, 255, 255) << QColor(255, 255, 255);
    // Orange's grey is 126, so each tint channel scales by 126 / 128: 78 gives 77, 154 gives 152,
    // 6 stays 6.
    QTest::newRow("tinted orange, grey 126")
        << "tinted" << QColor(200, 100, 50) << QColor(77, 152, 6);
    // ColouredShape keeps only alpha: any colour at alpha 77 becomes the green at alpha 77.
    QTest::newRow("shape in green") << "shape" << QColor(46, 52, 54, 77) << QColor(78, 154, 6, 77);
}

void TestKeldThemeGlyphs::derivedPixels() {
    QFETCH(QString, variant);
    QFETCH(QColor, pixel);
    QFETCH(QColor, expected);

    // A 3 x 2 icon at ratio 2: results must keep both the device size and the ratio; every pixel
    // is filled alike, so reading the last one, (2,1), suffices.
    QImage icon(3, 2, QImage::Format_ARGB32);
    icon.fill(pixel);
    icon.setDevicePixelRatio(2);
    const QColor green(78, 154, 6);
    const QImage result = variant == u"greyed"       ? GreyedIcon(icon)
                          : variant == u"brightened" ? BrightenedIcon(icon)
                          : variant == u"tinted"     ? TintedIcon(icon, green)
                                                     : ColouredShape(icon, green);
    QCOMPARE(result.size(), QSize(3, 2));
    QCOMPARE(result.devicePixelRatio(), 2.0);
    QCOMPARE(result.pixelColor(2, 1), expected);
}

void TestKeldThemeGlyphs::stateFramesSideBySide() {
    // Premultiplied input, so StateFrames is exercised on that format too; the output holds
    // normal, greyed and brightened frames side by side, 3 device pixels each.
    QImage icon(3, 2, QImage::Format_ARGB32_Premultiplied);
    icon.fill(QColor(200, 100, 50));
    icon.setDevicePixelRatio(2);
    const QImage frames = StateFrames(icon);
    QCOMPARE(frames.size(), QSize(9, 2));
    QCOMPARE(frames.devicePixelRatio(), 2.0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            QCOMPARE(frames.pixelColor(x, y), QColor(200, 100, 50));
            // Stored premultiplied: the grey may come back one step off.
            const QColor greyed = frames.pixelColor(3 + x, y);
            QCOMPARE(greyed.alpha(), 179);
            QVERIFY(greyed.red() == greyed.green() && greyed.green() == greyed.blue());
            QVERIFY(qAbs(greyed.red() - 184) <= 1);
            QCOMPARE(frames.pixelColor(6 + x, y), QColor(218, 152, 118));
        }
    }
    // A null icon gives a null result.
    QVERIFY(StateFrames(QImage()).isNull());
}

void TestKeldThemeGlyphs::namesFollowTheTables() {
    QStringList image = ThemeGlyphNames(TKeldStoreKind::Image);
    QStringList graphics = ThemeGlyphNames(TKeldStoreKind::Graphics);
    // removeDuplicates returns how many it removed, so 0 means neither list held an exact
    // duplicate.
    QCOMPARE(image.removeDuplicates(), 0);
    QCOMPARE(graphics.removeDuplicates(), 0);

    // Every theme button picture of a store must be among its button names: the first 108 of
    // ImageNames, or the first KeldButtonKindCount of GrafImageNames.
    const QStringList imageButtons = ImageNames().mid(0, 108);
    const QStringList grafButtons = GrafImageNames().mid(0, KeldButtonKindCount);
    for (const QString& name : buttonPictures(TKeldStoreKind::Image))
        QVERIFY2(imageButtons.contains(name), qPrintable(name));
    for (const QString& name : buttonPictures(TKeldStoreKind::Graphics))
        QVERIFY2(grafButtons.contains(name), qPrintable(name));
    // A kind of the first 108 shows the same icon on nice and on glass buttons.
    for (int kind = 0; kind < 108; ++kind)
        QCOMPARE(image.contains(ImageNames()[kind]), graphics.contains(GrafImageNames()[kind]));

    // Dialog and strip pictures belong to the Image store alone.
    for (const QString& name : dialogPictureNames + IconStripNames()) {
        QVERIFY2(image.contains(name), qPrintable(name));
        QVERIFY2(!graphics.contains(name), qPrintable(name));
    }
    for (const char* name : {"Keldor", "SagDown", "Save", "OK", "Cancel", "Print"}) {
        QVERIFY2(image.contains(QLatin1String(name)), name);
        QVERIFY2(graphics.contains(QLatin1String(name)), name);
    }
    for (const char* name : {"Ceas", "XRosu", "Print1", "Calendar2Next", "ColorPicker"})
        QVERIFY2(graphics.contains(QLatin1String(name)), name);
    // Not ours: the empty picture, the faces and glyphs drawn by our code.
    for (const char* name : {"EmptyBitmap", "BtnFace1", "Check", "ButtonFace", "Nav"}) {
        QVERIFY2(!image.contains(QLatin1String(name)), name);
        QVERIFY2(!graphics.contains(QLatin1String(name)), name);
    }
    // Kinds no theme icon fits have no picture of their own.
    for (const char* name : {"CodBare", "Balanta", "Semafor", "Camion", "Keldor1"})
        QVERIFY2(!graphics.contains(QLatin1String(name)), name);
}

void TestKeldThemeGlyphs::buttonPictureLayout_data() {
    QTest::addColumn<TKeldStoreKind>("store");
    QTest::addColumn<QString>("name");
    for (TKeldStoreKind store : {TKeldStoreKind::Image, TKeldStoreKind::Graphics}) {
        for (const QString& name : buttonPictures(store)) {
            // One row per button picture of each store, tagged e.g. "image Save";
            // disabledFrameIsGreyLightedIsBrighter reuses this table.
            QTest::addRow("%s %s", qPrintable(storeName(store)), qPrintable(name)) << store << name;
        }
    }
}

void TestKeldThemeGlyphs::buttonPictureLayout() {
    QFETCH(TKeldStoreKind, store);
    QFETCH(QString, name);

    const QImage single = MakeStorePicture(store, name, 1);
    QVERIFY(!single.isNull());
    QCOMPARE(single.devicePixelRatio(), 1.0);
    // Three 24 x 24 frames side by side at ratio 1.
    QCOMPARE(single.size(), QSize(72, 24));
    QVERIFY(single.hasAlphaChannel());
    // Buttons draw a glyph with the colour of its top-left pixel transparent: that pixel must be
    // clear in every frame, or a colour of the icon would be punched out.
    for (int frame = 0; frame < 3; ++frame)
        QCOMPARE(qAlpha(frameOf(single, frame).pixel(0, 0)), 0);

    const QImage twice = MakeStorePicture(store, name, 2);
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    QCOMPARE(twice.size(), QSize(144, 48));
    QCOMPARE(twice.deviceIndependentSize(), QSizeF(72, 24));
    // Ratio 1.5 must give 108 x 36 device pixels with the same 72 x 24 logical size.
    const QImage between = MakeStorePicture(store, name, 1.5);
    QCOMPARE(between.size(), QSize(108, 36));
    QCOMPARE(between.deviceIndependentSize(), QSizeF(72, 24));
    // Every frame shows something.
    for (int frame = 0; frame < 3; ++frame) {
        const QImage image = frameOf(twice, frame);
        bool drawn = false;
        // Stops at the first pixel with non-zero alpha; a frame with none fails with its index as
        // message.
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) != 0;
        }
        QVERIFY2(drawn, qPrintable(QString::number(frame)));
    }
}

void TestKeldThemeGlyphs::doubleRatioIsRenderedNotScaled_data() {
    QTest::addColumn<TKeldStoreKind>("store");
    QTest::addColumn<QString>("name");
    QTest::newRow("Save, tango") << TKeldStoreKind::Image << "Save";
    QTest::newRow("SagDown, tango") << TKeldStoreKind::Graphics << "SagDown";
    QTest::newRow("XRosu, tango") << TKeldStoreKind::Graphics << "XRosu";
    QTest::newRow("OK, adwaita") << TKeldStoreKind::Image << "OK";
    QTest::newRow("Keldor, drawn") << TKeldStoreKind::Graphics << "Keldor";
    QTest::newRow("Warning, dialog") << TKeldStoreKind::Image << "Warning";
}

void TestKeldThemeGlyphs::doubleRatioIsRenderedNotScaled() {
    QFETCH(TKeldStoreKind, store);
    QFETCH(QString, name);

    // single's ratio is reset to 1 so scaled() doubles plain device pixels: blocky is
    // nearest-neighbour doubling, smooth is filtered doubling of the 1x picture.
    QImage single = MakeStorePicture(store, name, 1).convertToFormat(QImage::Format_ARGB32);
    const QImage twice = MakeStorePicture(store, name, 2).convertToFormat(QImage::Format_ARGB32);
    single.setDevicePixelRatio(1);
    QImage blocky = single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage smooth =
        single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    blocky.setDevicePixelRatio(2);
    smooth.setDevicePixelRatio(2);
    QCOMPARE(twice.size(), blocky.size());
    // The 2x picture must differ from both upscales of the 1x one.
    QVERIFY(twice != blocky);
    QVERIFY(twice != smooth);
    // A picture drawn for the finer grid has 2 × 2 blocks that are not one colour.
    int mixedBlocks = 0;
    // Counts 2 x 2 device blocks whose four pixels are not all equal; nearest-neighbour doubling
    // gives 0, so more than 20 shows detail finer than a logical pixel.
    for (int y = 0; y + 1 < twice.height(); y += 2) {
        for (int x = 0; x + 1 < twice.width(); x += 2) {
            const QRgb first = twice.pixel(x, y);
            if (twice.pixel(x + 1, y) != first || twice.pixel(x, y + 1) != first ||
                twice.pixel(x + 1, y + 1) != first)
                ++mixedBlocks;
        }
    }
    QVERIFY2(mixedBlocks > 20, qPrintable(QString::number(mixedBlocks)));
}

void TestKeldThemeGlyphs::disabledFrameIsGreyLightedIsBrighter_data() {
    buttonPictureLayout_data();
}

void TestKeldThemeGlyphs::disabledFrameIsGreyLightedIsBrighter() {
    QFETCH(TKeldStoreKind, store);
    QFETCH(QString, name);

    const QImage picture = MakeStorePicture(store, name, 1);
    const QImage normal = frameOf(picture, 0);
    const QImage disabled = frameOf(picture, 1);
    const QImage lighted = frameOf(picture, 2);
    int brighter = 0;
    for (int y = 0; y < normal.height(); ++y) {
        for (int x = 0; x < normal.width(); ++x) {
            // The three frames are compared at the same point: the disabled one must be grey and
            // no more opaque, the lighted one exactly as opaque as normal.
            const QRgb n = normal.pixel(x, y);
            const QRgb d = disabled.pixel(x, y);
            const QRgb l = lighted.pixel(x, y);
            QVERIFY2(isGrey(d), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            QVERIFY(qAlpha(d) <= qAlpha(n));
            QCOMPARE(qAlpha(l), qAlpha(n));
            // Colour checks cover only pixels at least half opaque.
            if (qAlpha(n) < 128)
                continue;
            // Rounding through premultiplied alpha may take one step off.
            QVERIFY(qRed(l) + 1 >= qRed(n) && qGreen(l) + 1 >= qGreen(n) &&
                    qBlue(l) + 1 >= qBlue(n));
            // Brighter means a channel sum more than 6 above normal, e.g. normal (100,100,100)
            // needs a lighted sum over 306; at least one such pixel must exist.
            if (qRed(l) + qGreen(l) + qBlue(l) > qRed(n) + qGreen(n) + qBlue(n) + 6)
                ++brighter;
        }
    }
    QVERIFY(brighter > 0);
}

void TestKeldThemeGlyphs::normalFrameKeepsTheIconsColours_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Save") << "Save";
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Help") << "Help";
    QTest::newRow("SagDown") << "SagDown";
    QTest::newRow("Keldor") << "Keldor";
}

void TestKeldThemeGlyphs::normalFrameKeepsTheIconsColours() {
    QFETCH(QString, name);
    // The normal frame at ratio 1 must have more than 20 opaque pixels with HSV saturation above
    // 100 on Qt's 0 to 255 scale.
    const QImage normal = frameOf(MakeStorePicture(TKeldStoreKind::Image, name, 1), 0);
    int coloured = 0;
    for (int y = 0; y < normal.height(); ++y) {
        for (int x = 0; x < normal.width(); ++x) {
            const QColor colour = normal.pixelColor(x, y);
            if (colour.alpha() == 255 && colour.hsvSaturation() > 100)
                ++coloured;
        }
    }
    QVERIFY2(coloured > 20, qPrintable(QString::number(coloured)));
}

void TestKeldThemeGlyphs::logoPixels_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    const QColor fill(0x20, 0x4a, 0x87);
    const QColor letter(Qt::white);
    const QColor clear(0, 0, 0, 0);
    // Logical layout: rounded square (1.5, 1.5)-(22.5, 22.5), the K's stem x 6.5-10, y 5-19.
    QTest::newRow("corner outside, 1x") << 1.0 << QPoint(0, 0) << clear;
    QTest::newRow("fill left of the K, 1x") << 1.0 << QPoint(4, 12) << fill;
    QTest::newRow("stem, 1x") << 1.0 << QPoint(8, 12) << letter;
    QTest::newRow("fill below the K, 1x") << 1.0 << QPoint(12, 20) << fill;
    QTest::newRow("lower arm, 1x") << 1.0 << QPoint(17, 17) << letter;
    QTest::newRow("corner outside, 2x") << 2.0 << QPoint(1, 1) << clear;
    // The 2x points double the 1x ones: (4,12) becomes (8,24) and (8,12) becomes (16,24);
    // pixelColor reads device pixels here.
    QTest::newRow("fill left of the K, 2x") << 2.0 << QPoint(8, 24) << fill;
    QTest::newRow("stem, 2x") << 2.0 << QPoint(16, 24) << letter;
    // The disabled frame starts at device x 48, i.e. 24 logical × 2; its white stem keeps its
    // colour but takes alpha 179, i.e. 255 × 0.7.
    QTest::newRow("disabled frame's stem, 2x")
        << 2.0 << QPoint(48 + 16, 24) << QColor(255, 255, 255, 179);
}

void TestKeldThemeGlyphs::logoPixels() {
    QFETCH(qreal, dpr);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    const QImage logo = MakeStorePicture(TKeldStoreKind::Image, u"Keldor", dpr);
    QCOMPARE(logo.pixelColor(at), expected);
    // Both stores must produce the identical logo at each ratio.
    QCOMPARE(MakeStorePicture(TKeldStoreKind::Graphics, u"Keldor", dpr), logo);
}

void TestKeldThemeGlyphs::unknownNamesAreNull_data() {
    QTest::addColumn<TKeldStoreKind>("store");
    QTest::addColumn<QString>("name");
    // Each name must give null both from MakeThemeGlyph at 1 and from MakeStorePicture at 2,
    // including names valid only in the other store, a kind with no icon, and a map's store word.
    QTest::newRow("no such picture") << TKeldStoreKind::Image << "Nimic";
    QTest::newRow("empty name") << TKeldStoreKind::Graphics << "";
    QTest::newRow("graphics-only picture in the image source") << TKeldStoreKind::Image << "Print1";
    QTest::newRow("dialog picture in the graphics source") << TKeldStoreKind::Graphics << "Warning";
    QTest::newRow("strip in the graphics source") << TKeldStoreKind::Graphics << "BlueIcons";
    QTest::newRow("kind without an icon") << TKeldStoreKind::Graphics << "CodBare";
    QTest::newRow("a map's store word") << TKeldStoreKind::Image << "both";
}

void TestKeldThemeGlyphs::unknownNamesAreNull() {
    QFETCH(TKeldStoreKind, store);
    QFETCH(QString, name);
    QVERIFY(MakeThemeGlyph(store, name, 1).isNull());
    QVERIFY(MakeStorePicture(store, name, 2).isNull());
}

void TestKeldThemeGlyphs::dialogPictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("dpr");
    // Two rows per dialog name, at ratios 1 and 2.
    for (const QString& name : dialogPictureNames) {
        QTest::addRow("%s 1x", qPrintable(name)) << name << 1.0;
        QTest::addRow("%s 2x", qPrintable(name)) << name << 2.0;
    }
}

void TestKeldThemeGlyphs::dialogPictures() {
    QFETCH(QString, name);
    QFETCH(qreal, dpr);
    const QImage picture = MakeStorePicture(TKeldStoreKind::Image, name, dpr);
    QCOMPARE(picture.devicePixelRatio(), dpr);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(32, 32));
    QCOMPARE(picture.size(), QSize(32, 32) * dpr);
    // A dialog icon covers a good part of its square.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            drawn += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    }
    // More than a quarter of the device pixels must have some alpha: at 1x, over 256 of the 1024.
    QVERIFY2(drawn * 4 > argb.width() * argb.height(), qPrintable(QString::number(drawn)));
}

void TestKeldThemeGlyphs::stripCellsFollowTheKindsIcons() {
    // Cell of each kind that has an icon.
    const QList<QPair<TKeldButtonKind, int>> cells = {
        {mkDelete, 41},      {mkView, 43},    {mkPrint, 37},   {mkHelp, 0},       {mkNo, 4},
        {mkRetry, 27},       {mkAll, 10},     {mkEdit, 12},    {mkAnalitic, 6},   {mkSave, 26},
        {mkConfig, 28},      {mkStoc, 7},     {mkIntr, 16},    {mkTransf, 18},    {mkIes, 17},
        {mkBani, 19},        {mkMail, 42},    {mkGrafic, 21},  {mkFoaie, 14},     {mkCeas, 11},
        {mkBlueDetalii, 20}, {mkBlueEkiv, 5}, {mkBlueInfo, 8}, {mkSagLeft, 3},    {mkSagRight, 2},
        {mkCodBare, 23},     {mkGuys, 15},    {mkLupa, 35},    {mkDiskIn, 31},    {mkDiskOut, 32},
        {mkSuport, 1},       {mkBlocaj, 9},   {mkClock, 13},   {mkConstante, 22}, {mkMainExit, 25},
        {mkExit, 24},        {mkPivot, 29},   {mkSuplim, 30},  {mkColor1, 33},    {mkColor2, 34},
        {mkLupa1, 36},       {mkEtaj, 38},    {mkPie, 39},     {mkX1, 40},
    };
    // The strip holds 51 cells; expected starts as 51 empty strings and each kind's ImageNames
    // entry goes to its cell, so cells 44 to 50 must stay empty strings.
    const QStringList& pictures = IconStripCellPictures();
    QCOMPARE(pictures.size(), 51);
    QStringList expected(51);
    for (const auto& [kind, cell] : cells)
        expected[cell] = ImageNames()[kind];
    QCOMPARE(pictures, expected);
}

void TestKeldThemeGlyphs::stripLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("dpr");
    for (const QString& name : IconStripNames()) {
        QTest::addRow("%s 1x", qPrintable(name)) << name << 1.0;
        QTest::addRow("%s 2x", qPrintable(name)) << name << 2.0;
    }
}

void TestKeldThemeGlyphs::stripLayout() {
    QFETCH(QString, name);
    QFETCH(qreal, dpr);
    const QImage strip = MakeStorePicture(TKeldStoreKind::Image, name, dpr);
    QCOMPARE(strip.devicePixelRatio(), dpr);
    // 51 cells of 32 logical pixels give 1632 x 32, multiplied by the ratio in device pixels.
    QCOMPARE(strip.deviceIndependentSize(), QSizeF(51 * 32, 32));
    QCOMPARE(strip.size(), QSize(1632, 32) * dpr);
    // The same icon at the same cell in every colour: the shapes (alpha) agree.
    const QImage blue = MakeStorePicture(TKeldStoreKind::Image, u"BlueIcons", dpr);
    // Compared with BlueIcons at the same ratio, so every cell's shape must match across colours.
    QCOMPARE(alphaOf(strip), alphaOf(blue));
}

void TestKeldThemeGlyphs::stripCellHoldsTheKindsIcon_data() {
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("hue");
    QTest::newRow("Save, green") << "GreenIcons" << 26
                                 << ":/icons/tango/32/actions/document-save.png"
                                 << "green";
    QTest::newRow("Print, red") << "RedIcons" << 37 << ":/icons/tango/32/actions/document-print.png"
                                << "red";
    QTest::newRow("Help, dark blue")
        << "DarkBlueIcons" << 0 << ":/icons/tango/32/apps/help-browser.png"
        << "blue";
    QTest::newRow("Delete, disabled")
        << "DisableIcons" << 41 << ":/icons/tango/32/actions/edit-delete.png"
        << "grey";
    // The orange strip is checked with the red rule: red at least as large as green and blue.
    QTest::newRow("Vizual, orange")
        << "OrangeIcons" << 43 << ":/icons/tango/32/actions/document-print-preview.png"
        << "red";
}

void TestKeldThemeGlyphs::stripCellHoldsTheKindsIcon() {
    QFETCH(QString, strip);
    QFETCH(int, cell);
    QFETCH(QString, icon);
    QFETCH(QString, hue);

    const QImage picture = MakeStorePicture(TKeldStoreKind::Image, strip, 1);
    // Cell i starts at x = 32 × i at ratio 1, e.g. cell 26 at 832.
    const QImage cellImage =
        picture.copy(cell * 32, 0, 32, 32).convertToFormat(QImage::Format_ARGB32);
    const QImage expected(icon);
    QVERIFY(!expected.isNull());
    // The cell's shape must match the 32 pixel tango bitmap exactly; colours are checked only on
    // fully opaque pixels below.
    QCOMPARE(alphaOf(cellImage), alphaOf(expected));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = cellImage.pixel(x, y);
            if (qAlpha(pixel) < 255)
                continue;
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            if (hue == u"grey")
                QVERIFY(r == g && g == b);
            else if (hue == u"red")
                QVERIFY(r >= g && r >= b);
            else if (hue == u"green")
                QVERIFY(g >= r && g >= b);
            else
                QVERIFY(b >= r && b >= g);
        }
    }
}

void TestKeldThemeGlyphs::stripCellsWithoutIconAreEmpty() {
    // 5 (mkBlueEkiv) and 23 (mkCodBare) have no fitting icon; 44 on belong to no kind.
    const QImage strip = MakeStorePicture(TKeldStoreKind::Image, u"YellowIcons", 2);
    for (int cell : {5, 23, 44, 47, 50}) {
        // At ratio 2 each cell is 64 device pixels wide, so cell 44 starts at 2816; every alpha in
        // it must be 0.
        const QImage alpha = alphaOf(strip.copy(cell * 64, 0, 64, 64));
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x)
                QCOMPARE(qAlpha(alpha.pixel(x, y)), 0);
        }
    }
    // Its neighbours hold icons.
    for (int cell : {4, 6, 22, 24, 43})
        QVERIFY(strip.copy(cell * 64, 0, 64, 64).pixelColor(32, 32).alpha() > 0);
}

void TestKeldThemeGlyphs::stripSymbolicCellTakesTheTint_data() {
    QTest::addColumn<QString>("strip");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QColor>("tint");
    // Symbolic icons take the strip's tint flat: every fully opaque pixel must equal it, and more
    // than 20 must be opaque.
    QTest::newRow("Nu, green") << "GreenIcons" << 4 << QColor(0x4e, 0x9a, 0x06);
    QTest::newRow("Clock, red") << "RedIcons" << 13 << QColor(0xcc, 0x00, 0x00);
    QTest::newRow("Pivot, disabled") << "DisableIcons" << 29 << QColor(0x88, 0x88, 0x88);
    QTest::newRow("X1, turquoise") << "TurquazIcons" << 40 << QColor(0x06, 0x98, 0x9a);
}

void TestKeldThemeGlyphs::stripSymbolicCellTakesTheTint() {
    QFETCH(QString, strip);
    QFETCH(int, cell);
    QFETCH(QColor, tint);

    const QImage image = MakeStorePicture(TKeldStoreKind::Image, strip, 1)
                             .copy(cell * 32, 0, 32, 32)
                             .convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() != 255)
                continue;
            ++opaque;
            QCOMPARE(colour, tint);
        }
    }
    QVERIFY2(opaque > 20, qPrintable(QString::number(opaque)));
}

void TestKeldThemeGlyphs::providersServeThemePictures() {
    // Kinds without a picture of their own fall back to "Keldor", e.g. mkPrint1 and mkCodBare
    // here; mkExit maps to "ExitMic".
    QCOMPARE(ImageSource->BtnImg()->BtnGetImage(mkSave)->Name(), QStringLiteral("Save"));
    QCOMPARE(ImageSource->BtnImg()->BtnGetImage(mkExit)->Name(), QStringLiteral("ExitMic"));
    QCOMPARE(ImageSource->BtnImg()->BtnGetImage(mkPrint1)->Name(), QStringLiteral("Keldor"));
    QCOMPARE(ImageSource->BtnImg()->BtnGetImage(mkCodBare)->Name(), QStringLiteral("Keldor"));
    QVERIFY(!ImageSource->BtnImg()->BtnGetImage(mkKeldor)->IsEmpty());

    TKeldBtnGrafProvider* graf = ImageSource->BtnGraf();
    QCOMPARE(graf->BtnGetGraphic(mkSagDown)->Name(), QStringLiteral("SagDown"));
    QCOMPARE(graf->BtnGetGraphic(mkXRosu)->Name(), QStringLiteral("XRosu"));
    // mkClock's graphic is named "Ceas", and mkCamion falls back to "Keldor".
    QCOMPARE(graf->BtnGetGraphic(mkClock)->Name(), QStringLiteral("Ceas"));
    QCOMPARE(graf->BtnGetGraphic(mkPrint1)->Name(), QStringLiteral("Print1"));
    QCOMPARE(graf->BtnGetGraphic(mkCamion)->Name(), QStringLiteral("Keldor"));
    QCOMPARE(graf->BtnGetGraphic(mkSagDown)->Image().deviceIndependentSize(), QSizeF(72, 24));

    // IconsImg(3) is the green strip; IconsImg(-1) must still return a full 51-cell strip of 1632
    // x 32.
    QCOMPARE(ImageSource->IconsImg(3)->Name(), QStringLiteral("GreenIcons"));
    QCOMPARE(ImageSource->IconsImg(-1)->Image().deviceIndependentSize(), QSizeF(1632, 32));
    // mtCustom maps to the "Atentie" dialog picture.
    QCOMPARE(ImageSource->DlgImg()->DlgGetImage(mtCustom)->Name(), QStringLiteral("Atentie"));
    QVERIFY(!ImageSource->DlgImg()->DlgGetImage(mtConfirmation)->IsEmpty());
    QCOMPARE(ImageSource->GlifeImg()->GlifeGetImage(glMainExit)->Name(),
             QStringLiteral("MainExitImg"));
}

QTEST_MAIN(TestKeldThemeGlyphs)
#include "tst_keldthemeglyphs.moc"
