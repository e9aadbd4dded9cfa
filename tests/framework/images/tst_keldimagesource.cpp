/*
 * Exercises the image source: how its button, glass, face, glyph, icon and animated providers map
 * kinds to named pictures, and what ChangeFaceBmp, DesignExecute and InitNewDesign do to a face
 * and to the files. initTestCase builds the global ImageSource that the read-only lookups share.
 * Tests that alter faces or read start-up recolouring build their own TKeldImageSource for a
 * device pixel ratio, so the shared one stays as loaded. File tests run inside a
 * TTestProgramFolder, against which BackgroundFolder resolves FUNDAL. Host callbacks are stood in
 * by ScriptedDialog and Messages, whose recorded calls the tests compare.
 */
#include "KeldDesignInit.h"
#include "KeldDesignObj.h"
#include "KeldExceptions.h"
#include "KeldFormsPalette.h"
#include "KeldImageNames.h"
#include "KeldImageSource.h"
#include "KeldIniFile.h"
#include "KeldTabFaceRecolor.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "KeldTextTables.h"

#include <QDir>
#include <QImageReader>
#include <QWidget>

// The image source: what its providers hand out, the start-up recolouring, and the form
// backgrounds a host replaces (ChangeFaceBmp, DesignExecute, InitNewDesign).
namespace {
const QColor blue(0, 0, 255);
const QColor green(0, 200, 0);

// A one-colour picture file of 4 × 4 pixels.
bool writePicture(const QString& path, const QColor& color, const char* format = "BMP") {
    // RGB32 has no alpha channel, so a pixel read back compares equal to the fill colour.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, format);
}

// True only when the file opens and every byte is written; used for text and for files that are
// deliberately no valid picture.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// LogicalPixel takes logical coordinates, scaled by the image's device pixel ratio, and returns 0
// outside the picture, as pixelReadsStayInsideThePicture checks.
QColor pixelOf(TKeldPicture* picture, int x, int y) {
    return QColor::fromRgb(LogicalPixel(picture->Image(), x, y));
}

// The chosen file of DesignExecute's dialog, and what the dialog was asked to show.
struct ScriptedDialog {
    std::optional<QString> Answer;
    int Shown = 0;
    QString Folder;
    QString FileName;

    TKeldPictureDialog dialog() {
        return [this](const QString& folder, const QString& fileName) {
            ++Shown;
            Folder = folder;
            FileName = fileName;
            return Answer;
        };
    }
};

// Collects each error text handed to the sink, in order; like ScriptedDialog, it must outlive the
// callback it returns.
struct Messages {
    QStringList Shown;
    TKeldErrorMessage sink() {
        return [this](const QString& text) { Shown << text; };
    }
};
} // namespace

class TestKeldImageSource : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void creatingDrawsNothing();
    void grafSourceIsCreatedOnce();
    void buttonPictures();
    void kindsWithoutABitmapGetKeldorsPicture_data();
    void kindsWithoutABitmapGetKeldorsPicture();
    void glassPictures();
    void facesTable_data();
    void facesTable();
    void tabAndButtonFacesComeFromTheGraphicsSource();
    void glyphsAndNamesIgnoreCase_data();
    void glyphsAndNamesIgnoreCase();
    void iconStrips_data();
    void iconStrips();
    void imageLists();
    void lookupFaceIsRecoloured_data();
    void lookupFaceIsRecoloured();
    void tabFaceIsRecolouredGreen_data();
    void tabFaceIsRecolouredGreen();

    void changeFaceBmp();
    void changeFaceBmpKeepsTheUntouchedCopy();
    void changeFaceBmpIgnores_data();
    void changeFaceBmpIgnores();
    void changeFaceBmpRaisesForAnUnreadableFile();

    void designExecuteCreatesTheFolder();
    void existingBackgroundFolderFoundIgnoringCase();
    void pixelReadsStayInsideThePicture_data();
    void pixelReadsStayInsideThePicture();
    void designExecuteChoice_data();
    void designExecuteChoice();
    void designExecuteCannotCreateTheFolder();
    void initNewDesign();

    void editDblClickName_data();
    void editDblClickName();
};

// Text tables come first and are freed last, in reverse order of creation.
void TestKeldImageSource::initTestCase() {
    CreateTextTables();
    CreateImageSource();
    QVERIFY(ImageSource);
}

void TestKeldImageSource::cleanupTestCase() {
    FreeImageSource();
    FreeTextTables();
}

// Building a source must not draw a single picture in either source or make any image list;
// pictures are expected to be made on first use.
void TestKeldImageSource::creatingDrawsNothing() {
    TKeldImageSource source(2);
    QVERIFY(source.Pictures().size() > 0);
    QVERIFY(source.GrafSource()->Pictures().size() > 0);
    for (const auto& picture : source.Pictures())
        QVERIFY2(!picture->IsMade(), qPrintable(picture->Name()));
    for (const auto& picture : source.GrafSource()->Pictures())
        QVERIFY2(!picture->IsMade(), qPrintable(picture->Name()));
    QCOMPARE(source.ImageLists().size(), size_t(2));
    for (const auto& list : source.ImageLists())
        QVERIFY(!list->IsMade());
}

// GrafSource returns the same object on every call.
void TestKeldImageSource::grafSourceIsCreatedOnce() {
    TKeldImageSource1* first = ImageSource->GrafSource();
    QVERIFY(first);
    QCOMPARE(ImageSource->GrafSource(), first);
    QCOMPARE(ImageSource->BtnGraf()->BtnGetGraphic(mkCustom), first->Picture(u"EmptyBitmap"));
}

// BtnImg and NiceBtnImg hand out the same provider.
void TestKeldImageSource::buttonPictures() {
    const TKeldBtnImageProvider* buttons = ImageSource->BtnImg();
    QCOMPARE(ImageSource->NiceBtnImg(), buttons);
    // One picture fills every position whose name it bears.
    TKeldPicture* empty = ImageSource->Picture(u"EmptyBitmap");
    QVERIFY(empty);
    QCOMPARE(buttons->BtnGetImage(mkCustom), empty);
    QCOMPARE(buttons->BtnGetImage(mkIgnore), empty);
    QVERIFY(empty->IsEmpty());
    // Yes and YesToAll have no picture of their own here and share the OK entry.
    QCOMPARE(buttons->BtnGetImage(mkYes), buttons->BtnImageList[mkOK]);
    QCOMPARE(buttons->BtnGetImage(mkYesToAll), buttons->BtnImageList[mkOK]);
    QCOMPARE(buttons->BtnImageList[mkOK], ImageSource->Picture(u"OK"));
}

// Three sample kinds: the first past the bitmaps, one that never had a picture, and the last.
void TestKeldImageSource::kindsWithoutABitmapGetKeldorsPicture_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("mkPrint1, the first kind past the bitmaps") << int(mkPrint1);
    QTest::newRow("mkCodBare, a first kind without a picture of its own") << int(mkCodBare);
    QTest::newRow("the last kind") << KeldButtonKindCount - 1;
}

void TestKeldImageSource::kindsWithoutABitmapGetKeldorsPicture() {
    QFETCH(int, kind);
    const TKeldBtnImageProvider* buttons = ImageSource->BtnImg();
    // The list entry is null, and BtnGetImage falls back to the Keldor picture.
    QCOMPARE(buttons->BtnImageList[kind], nullptr);
    QCOMPARE(buttons->BtnGetImage(TKeldButtonKind(kind)), buttons->BtnGetImage(mkKeldor));
    QCOMPARE(buttons->BtnGetImage(TKeldButtonKind(kind)), ImageSource->Picture(u"Keldor"));
}

void TestKeldImageSource::glassPictures() {
    const TKeldBtnGrafProvider* glass = ImageSource->BtnGraf();
    TKeldImageSource1* graphics = ImageSource->GrafSource();
    QCOMPARE(glass->BtnImageListNew[mkClock], graphics->Picture(u"Ceas"));
    TKeldPicture* print1 = graphics->Picture(u"Print1");
    // Print1 may be absent from the graphics source; the expected value then becomes the mkKeldor
    // graphic, so the test holds either way.
    QCOMPARE(glass->BtnGetGraphic(mkPrint1), print1 ? print1 : glass->BtnGetGraphic(mkKeldor));
    QCOMPARE(graphics->NavBtn(), graphics->Picture(u"nav"));
    QVERIFY(graphics->NavBtn());
}

// Several faces share one picture (both logos), and the D slices map to pictures named with E.
void TestKeldImageSource::facesTable_data() {
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("picture");
    QTest::newRow("hatch") << int(faceHatch) << "HatchB";
    QTest::newRow("lookup") << int(faceLookup) << "LookupFace";
    QTest::newRow("paper") << int(faceHartie) << "Hartie";
    QTest::newRow("stop mark") << int(faceStopMark) << "StopModi";
    QTest::newRow("lists") << int(faceListe) << "ImageListe";
    QTest::newRow("main") << int(faceMain) << "ImageDate";
    QTest::newRow("service") << int(faceService) << "ImageService";
    QTest::newRow("logo") << int(faceSiglaKeldware) << "SiglaKeldwareImgX";
    QTest::newRow("logo 2") << int(faceSiglaKeldware2) << "SiglaKeldwareImgX";
    QTest::newRow("large logo 2") << int(faceSiglaKeldware2L) << "SiglaKeldwareImgLX";
    QTest::newRow("main title slice D") << int(faceMainTitleBarSliceD) << "MainTitleBarSliceEX";
    QTest::newRow("title slice D") << int(faceTitleBarSliceD) << "TitleBarSliceE";
    QTest::newRow("lookup light") << int(faceLookupLight) << "LookupFaceLight";
    QTest::newRow("last face") << int(faceAdaugare) << "Adaugare";
}

void TestKeldImageSource::facesTable() {
    QFETCH(int, face);
    QFETCH(QString, picture);
    TKeldPicture* expected = ImageSource->Picture(picture);
    QVERIFY(expected);
    QCOMPARE(ImageSource->FacesImg()->FacesGetImage(TKeldFacesKindType(face)), expected);
}

// These faces come from the graphics source. ButtonFace exists in both sources as two distinct
// pictures, and the face provider must hand out the graphics one.
void TestKeldImageSource::tabAndButtonFacesComeFromTheGraphicsSource() {
    const TKeldFacesImageProvider* faces = ImageSource->FacesImg();
    TKeldImageSource1* graphics = ImageSource->GrafSource();
    QVERIFY(graphics->Picture(u"MenuTabCtrlFace120"));
    QCOMPARE(faces->FacesGetImage(faceTabCtrl), graphics->Picture(u"MenuTabCtrlFace120"));
    QCOMPARE(faces->FacesGetImage(faceMenuTabCtrl), faces->FacesGetImage(faceTabCtrl));
    QCOMPARE(faces->FacesGetImage(faceMenuTabCtrlL), graphics->Picture(u"MenuTabCtrlFace120L"));
    QCOMPARE(faces->FacesGetImage(faceButton), graphics->Picture(u"ButtonFace"));
    QVERIFY(faces->FacesGetImage(faceButton) != ImageSource->Picture(u"ButtonFace"));
}

// Names in mixed case still find the picture, so lookup by name ignores case.
void TestKeldImageSource::glyphsAndNamesIgnoreCase_data() {
    QTest::addColumn<int>("glyph");
    QTest::addColumn<QString>("picture");
    QTest::newRow("check") << int(glCheck) << "CHECK";
    QTest::newRow("radio") << int(glRadio) << "radio";
    QTest::newRow("ascending") << int(glCrescator) << "crescator";
    QTest::newRow("escape") << int(glImgEsc) << "escapeimg";
    QTest::newRow("vertical grip") << int(glToolVert) << "TOOLBVERT";
    QTest::newRow("sort up down") << int(glGridSortUpDown) << "gridsortupdown";
    QTest::newRow("selector") << int(glSelector) << "Selector";
}

void TestKeldImageSource::glyphsAndNamesIgnoreCase() {
    QFETCH(int, glyph);
    QFETCH(QString, picture);
    TKeldPicture* found = ImageSource->Picture(picture);
    QVERIFY(found);
    QCOMPARE(ImageSource->GlifeImg()->GlifeGetImage(TKeldGlifeKind(glyph)), found);
    QVERIFY(!found->IsEmpty());
}

// Values 0 to 6 pick a colour strip and -1 the disabled strip; any other value, 7 or -2, falls
// back to BlueIcons, the same strip as 1.
void TestKeldImageSource::iconStrips_data() {
    QTest::addColumn<int>("care");
    QTest::addColumn<QString>("picture");
    QTest::newRow("0") << 0 << "DarkBlueIcons";
    QTest::newRow("1") << 1 << "BlueIcons";
    QTest::newRow("2") << 2 << "TurquazIcons";
    QTest::newRow("3") << 3 << "GreenIcons";
    QTest::newRow("4") << 4 << "RedIcons";
    QTest::newRow("5") << 5 << "OrangeIcons";
    QTest::newRow("6") << 6 << "YellowIcons";
    QTest::newRow("7") << 7 << "BlueIcons";
    QTest::newRow("-1") << -1 << "DisableIcons";
    QTest::newRow("-2") << -2 << "BlueIcons";
}

void TestKeldImageSource::iconStrips() {
    QFETCH(int, care);
    QFETCH(QString, picture);
    QCOMPARE(ImageSource->IconsImg(care), ImageSource->Picture(picture));
}

// deviceIndependentSize divides by the device pixel ratio, so the 32 and 16 logical widths hold at
// any ratio.
void TestKeldImageSource::imageLists() {
    const TKeldAnimatedImageProvider* lists = ImageSource->AnimatedImg();
    TKeldImageList* leftHand = lists->AnimatedGetImage(animLeftHand);
    TKeldImageList* buline = lists->AnimatedGetImage(animBuline);
    QVERIFY(leftHand && buline);
    QCOMPARE(leftHand->Name(), QStringLiteral("LeftHandImglist"));
    QCOMPARE(buline->Name(), QStringLiteral("BulineImgList"));
    QVERIFY(leftHand->ShareImages());
    QVERIFY(buline->ShareImages());
    QVERIFY(!leftHand->Images().isEmpty());
    QVERIFY(!buline->Images().isEmpty());
    for (const QImage& frame : leftHand->Images())
        QCOMPARE(frame.deviceIndependentSize().width(), 32.0);
    for (const QImage& frame : buline->Images())
        QCOMPARE(frame.deviceIndependentSize(), QSizeF(16, 16));
}

void TestKeldImageSource::lookupFaceIsRecoloured_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

// The lookup face's key colour, pixel (2,2) of "EscapeImg", becomes 14079702 = RGB(214,214,214)
// everywhere; the rest of the face keeps its colours.
void TestKeldImageSource::lookupFaceIsRecoloured() {
    QFETCH(qreal, dpr);
    TKeldImageSource source(dpr);
    TKeldPicture* lookup = source.FacesImg()->FacesGetImage(faceLookup);
    // Makes the raw stored picture again, before any recolouring, to compare against the face the
    // source handed out.
    const QImage raw = MakeStorePicture(TKeldStoreKind::Image, u"LookupFace", dpr);
    const QRgb key = LogicalPixel(raw, 5, 5);
    QCOMPARE(QColor::fromRgb(key), QColor(0, 255, 255));
    QCOMPARE(QColor::fromRgb(LogicalPixel(source.Picture(u"EscapeImg")->Image(), 2, 2)),
             QColor(0, 255, 255));
    const QImage& face = lookup->Image();
    QCOMPARE(face.size(), raw.size());
    QCOMPARE(pixelOf(lookup, 5, 5), QColor(214, 214, 214));
    QCOMPARE(pixelOf(lookup, 0, 0), QColor::fromRgb(LogicalPixel(raw, 0, 0)));
    int replaced = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            // Alpha is dropped before comparing, so no pixel may stay cyan whatever its alpha.
            QVERIFY(qRgb(qRed(face.pixel(x, y)), qGreen(face.pixel(x, y)),
                         qBlue(face.pixel(x, y))) != qRgb(0, 255, 255));
            // Here the raw pixel is compared with the key including alpha, so only exact key
            // pixels are counted.
            if (raw.pixel(x, y) == key) {
                QCOMPARE(QColor::fromRgb(face.pixel(x, y)), QColor(214, 214, 214));
                ++replaced;
            }
        }
    }
    // The count of physical pixels grows with the square of the ratio: more than 100 at ratio 1,
    // more than 400 at ratio 2.
    QVERIFY(replaced > 100 * dpr * dpr);
}

void TestKeldImageSource::tabFaceIsRecolouredGreen_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("expected");
    // M = (0,128,0), W = white, D = 2M - W clamped = (0,1,0).
    for (qreal dpr : {1.0, 2.0}) {
        // The suffix keeps row names unique across the two ratios.
        const QByteArray at = dpr == 1 ? " at 1" : " at 2";
        // Worked example, truncating: red 255 + (0 - 255)/4 = 191.25 gives 191; green 255 + (128 -
        // 255)/4 = 223.25 gives 223.
        QTest::newRow("W + (M-W)/4" + at) << dpr << 1 << 15 << QColor(191, 223, 191);
        QTest::newRow("W + 2(M-W)/4" + at) << dpr << 2 << 15 << QColor(127, 191, 127);
        QTest::newRow("W + 3(M-W)/4" + at) << dpr << 3 << 15 << QColor(63, 159, 63);
        // Green 128 + (1 - 128)/10 = 115.3 gives 115; red stays 0 because D's red clamps to 0.
        QTest::newRow("M + (D-M)/10" + at) << dpr << 67 << 15 << QColor(0, 115, 0);
        QTest::newRow("M + 2(D-M)/4" + at) << dpr << 68 << 15 << QColor(0, 64, 0);
        // Green 128 + 3(1 - 128)/4 = 32.75 gives 32, so fractions are cut, not rounded.
        QTest::newRow("M + 3(D-M)/4" + at) << dpr << 69 << 15 << QColor(0, 32, 0);
        QTest::newRow("M + (D-M)/4" + at) << dpr << 71 << 15 << QColor(0, 96, 0);
        // The same keys over the whole face: the hot tab's left edge, a normal tab's body.
        QTest::newRow("hot tab's edge" + at) << dpr << 73 << 30 << QColor(191, 223, 191);
        QTest::newRow("normal body" + at) << dpr << 30 << 20 << QColor(63, 159, 63);
        QTest::newRow("hot body" + at) << dpr << 100 << 20 << QColor(127, 191, 127);
        // The outer and middle regions are left to the tab control.
        QTest::newRow("outer" + at) << dpr << 0 << 0 << QColor(96, 96, 96);
        QTest::newRow("middle" + at) << dpr << 190 << 20 << QColor(212, 212, 212);
    }
}

void TestKeldImageSource::tabFaceIsRecolouredGreen() {
    QFETCH(qreal, dpr);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QColor, expected);
    TKeldImageSource source(dpr);
    QCOMPARE(pixelOf(source.Picture(u"TabCtrlFace"), x, y), expected);
}

// Loading a file replaces the pixels inside the same picture object: the face pointer stays, while
// the size becomes the file's 4 × 4.
void TestKeldImageSource::changeFaceBmp() {
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Blue.bmp"));
    QVERIFY(writePicture(file, blue));
    TKeldImageSource source(1);
    TKeldFacesImageProvider* faces = source.FacesImg();
    TKeldPicture* main = faces->FacesGetImage(faceMain);
    const QImage atLoad = main->Image();

    faces->ChangeFaceBmp(faceMain, file);
    QCOMPARE(faces->FacesGetImage(faceMain), main);
    QCOMPARE(main->Image().size(), QSize(4, 4));
    QCOMPARE(pixelOf(main, 3, 3), blue);

    // "?" copies the built-in background back into the face's own picture.
    faces->ChangeFaceBmp(faceMain, QStringLiteral("?"));
    TKeldPicture* restored = faces->FacesGetImage(faceMain);
    QCOMPARE(restored, main);
    QCOMPARE(restored->Image(), atLoad);
    QCOMPARE(source.Picture(u"XImageDate")->Image(), atLoad);
}

// "?", then a file, then "?" again: the built-in background comes back, the second time too.
void TestKeldImageSource::changeFaceBmpKeepsTheUntouchedCopy() {
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Green.png"));
    QVERIFY(writePicture(file, green, "PNG"));
    TKeldImageSource source(1);
    TKeldFacesImageProvider* faces = source.FacesImg();
    const QImage atLoad = source.Picture(u"ImageListe")->Image();

    // A "?" before any file has been loaded must leave XImageListe untouched, so a later "?" still
    // restores the load-time image.
    faces->ChangeFaceBmp(faceListe, QStringLiteral("?"));
    faces->ChangeFaceBmp(faceListe, file);
    QCOMPARE(faces->FacesGetImage(faceListe), source.Picture(u"ImageListe"));
    QCOMPARE(pixelOf(faces->FacesGetImage(faceListe), 0, 0), green);
    QCOMPARE(source.Picture(u"XImageListe")->Image(), atLoad);

    faces->ChangeFaceBmp(faceListe, QStringLiteral("?"));
    QCOMPARE(faces->FacesGetImage(faceListe)->Image(), atLoad);
}

void TestKeldImageSource::changeFaceBmpIgnores_data() {
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("file");
    // Hatch and lookup are expected to ignore "?"; a missing file or an empty name, which resolves
    // to the folder itself, is ignored without an exception.
    QTest::newRow("? for the hatch") << int(faceHatch) << "?";
    QTest::newRow("? for the lookup face") << int(faceLookup) << "?";
    QTest::newRow("missing file") << int(faceMain) << "missing.bmp";
    QTest::newRow("a folder") << int(faceService) << "";
}

void TestKeldImageSource::changeFaceBmpIgnores() {
    QFETCH(int, face);
    QFETCH(QString, file);
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    TKeldImageSource source(1);
    TKeldFacesImageProvider* faces = source.FacesImg();
    TKeldPicture* before = faces->FacesGetImage(TKeldFacesKindType(face));
    const QImage pixels = before->Image();
    faces->ChangeFaceBmp(TKeldFacesKindType(face),
                         file == QLatin1String("?") ? file : folder.filePath(file));
    QCOMPARE(faces->FacesGetImage(TKeldFacesKindType(face)), before);
    QCOMPARE(before->Image(), pixels);
}

// A file that starts with "BM" yet is no bitmap raises EKeldError, and the face keeps both its
// object and its pixels, so the failure comes before anything is replaced.
void TestKeldImageSource::changeFaceBmpRaisesForAnUnreadableFile() {
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Broken.bmp"));
    QVERIFY(writeBytes(file, "BM this is no bitmap"));
    TKeldImageSource source(1);
    TKeldFacesImageProvider* faces = source.FacesImg();
    TKeldPicture* main = faces->FacesGetImage(faceMain);
    const QImage pixels = main->Image();
    QVERIFY_THROWS_EXCEPTION(EKeldError, faces->ChangeFaceBmp(faceMain, file));
    QCOMPARE(faces->FacesGetImage(faceMain), main);
    QCOMPARE(main->Image(), pixels);
}

// The dialog returns no file, which counts as a cancel: sBMP becomes "?", no message is shown, and
// the face stays the built-in ImageDate. A null sender is accepted.
void TestKeldImageSource::designExecuteCreatesTheFolder() {
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    TKeldImageSource source(1);
    ScriptedDialog dialog;
    Messages messages;
    QString sBMP = QStringLiteral("OLD.BMP");
    source.DesignExecute(nullptr, faceMain, dialog.dialog(), sBMP, messages.sink());

    const QString fundal = folder.filePath(QStringLiteral("FUNDAL"));
    QVERIFY(QFileInfo(fundal).isDir());
    // DesignExecute creates FUNDAL and writes Default.bmp as an ini file carrying the KEP/BMP
    // marker value.
    QCOMPARE(ReadIniString(QStringLiteral("KEP"), QStringLiteral("BMP"), QString(),
                           fundal + QStringLiteral("/Default.bmp")),
             QStringLiteral("Forteaza BMP implicit"));
    QCOMPARE(dialog.Shown, 1);
    QCOMPARE(dialog.Folder, fundal);
    // Here the dialog is offered "*.bmp"; in designExecuteChoice, where FUNDAL already exists, it
    // is offered the current sBMP.
    QCOMPARE(dialog.FileName, QStringLiteral("*.bmp"));
    QCOMPARE(sBMP, QStringLiteral("?"));
    QCOMPARE(messages.Shown, QStringList());
    QCOMPARE(source.FacesImg()->FacesGetImage(faceMain), source.Picture(u"ImageDate"));
}

void TestKeldImageSource::existingBackgroundFolderFoundIgnoringCase() {
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    // With no background folder present the upper-case FUNDAL path is returned; once "Fundal"
    // exists, that existing spelling wins.
    QCOMPARE(BackgroundFolder(), folder.filePath(QStringLiteral("FUNDAL")));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("Fundal"))));
    QCOMPARE(BackgroundFolder(), folder.filePath(QStringLiteral("Fundal")));
}

// Red is 8 × 8 at ratio 2, so it is 4 × 4 logically: (3,3) is inside and (4,0) is already past the
// right edge.
void TestKeldImageSource::pixelReadsStayInsideThePicture_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("expected");
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    red.setDevicePixelRatio(2);
    QTest::newRow("inside, at ratio 2") << red << QPoint(3, 3) << qRgb(255, 0, 0);
    QTest::newRow("past the right edge at ratio 2") << red << QPoint(4, 0) << QRgb(0);
    QTest::newRow("left of the picture") << red << QPoint(-1, 0) << QRgb(0);
    QTest::newRow("a missing picture") << QImage() << QPoint(2, 2) << QRgb(0);
}

void TestKeldImageSource::pixelReadsStayInsideThePicture() {
    QFETCH(QImage, image);
    QFETCH(QPoint, at);
    QFETCH(QRgb, expected);
    QCOMPARE(LogicalPixel(image, at.x(), at.y()), expected);
    // Works on a copy so that the comparison with the untouched row image shows RecolorTabFace
    // left it unchanged.
    QImage face = image;
    // Recolouring a face too small for its key pixels leaves it as it is.
    RecolorTabFace(face, 0x00FF00);
    QCOMPARE(face, image);
}

// An invalid expectedColor means the face must still be the built-in 256 × 256 picture.
// expectError rows expect exactly one "Nu pot incarca" message naming the chosen path.
void TestKeldImageSource::designExecuteChoice_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expectedSBMP");
    QTest::addColumn<QString>("expectedFace");
    QTest::addColumn<QColor>("expectedColor");
    QTest::addColumn<QStringList>("expectedFiles");
    QTest::addColumn<bool>("expectError");
    // The folder holds Default.bmp (the marker) and green.bmp; the program folder Blue.png,
    // default.bmp.png and Broken.bmp.
    const QStringList untouched = {"Default.bmp", "green.bmp"};
    // The chosen marker file restores the built-in face and stores "?" rather than a file name.
    QTest::newRow("the marker restores the built-in background")
        << "FUNDAL/Default.bmp"
        << "?"
        << "ImageDate" << QColor() << untouched << false;
    // The stored name is the upper-cased file name; only the marker file itself counts as the
    // marker.
    QTest::newRow("a name only containing DEFAULT.BMP is a picture like any other")
        << "default.bmp.png"
        << "DEFAULT.BMP.PNG"
        << "ImageDate" << blue << QStringList{"DEFAULT.BMP.PNG", "Default.bmp", "green.bmp"}
        << false;
    QTest::newRow("a bitmap in the folder is not copied")
        << "FUNDAL/green.bmp"
        << "GREEN.BMP"
        << "ImageDate" << green << untouched << false;
    // A picture from outside FUNDAL is copied into it under its upper-cased name, keeping the .PNG
    // extension.
    QTest::newRow("a picture elsewhere is copied as a bitmap")
        << "Blue.png"
        << "BLUE.PNG"
        << "ImageDate" << blue << QStringList{"BLUE.PNG", "Default.bmp", "green.bmp"} << false;
    QTest::newRow("an unreadable file") << "Broken.bmp"
                                        << "?"
                                        << "ImageDate" << QColor() << untouched << true;
    QTest::newRow("a file that is gone") << "Gone.bmp"
                                         << "?"
                                         << "ImageDate" << QColor() << untouched << true;
}

void TestKeldImageSource::designExecuteChoice() {
    QFETCH(QString, chosen);
    QFETCH(QString, expectedSBMP);
    QFETCH(QString, expectedFace);
    QFETCH(QColor, expectedColor);
    QFETCH(QStringList, expectedFiles);
    QFETCH(bool, expectError);
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString fundal = folder.filePath(QStringLiteral("FUNDAL"));
    QVERIFY(QDir().mkpath(fundal));
    // The marker is plain ini text, not a picture.
    QVERIFY(
        writeBytes(fundal + QStringLiteral("/Default.bmp"), "[KEP]\nBMP=Forteaza BMP implicit\n"));
    QVERIFY(writePicture(fundal + QStringLiteral("/green.bmp"), green));
    QVERIFY(writePicture(folder.filePath(QStringLiteral("Blue.png")), blue, "PNG"));
    QVERIFY(writePicture(folder.filePath(QStringLiteral("default.bmp.png")), blue, "PNG"));
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("Broken.bmp")), "BM broken"));

    TKeldImageSource source(1);
    QWidget sender;
    ScriptedDialog dialog;
    // The answer is relative to the program folder, so rows starting with "FUNDAL/" pick files
    // already in the background folder.
    dialog.Answer = folder.filePath(chosen);
    Messages messages;
    QString sBMP = QStringLiteral("OLD.BMP");
    source.DesignExecute(&sender, faceMain, dialog.dialog(), sBMP, messages.sink());

    // The folder exists already, so the dialog is offered the previous sBMP.
    QCOMPARE(dialog.FileName, QStringLiteral("OLD.BMP"));
    QCOMPARE(sBMP, expectedSBMP);
    TKeldPicture* face = source.FacesImg()->FacesGetImage(faceMain);
    QCOMPARE(face, source.Picture(expectedFace));
    if (expectedColor.isValid())
        QCOMPARE(pixelOf(face, 1, 1), expectedColor);
    else
        QCOMPARE(face->Image().size(), QSize(256, 256));
    // Name sorting here is case-sensitive: "BLUE.PNG" and "DEFAULT.BMP.PNG" come before
    // "Default.bmp" because 'E' sorts before 'e', and lower-case "green.bmp" comes last.
    QCOMPARE(QDir(fundal).entryList(QDir::Files, QDir::Name), expectedFiles);
    if (expectedFiles.contains(QStringLiteral("BLUE.PNG"))) {
        QImageReader copy(fundal + QStringLiteral("/BLUE.PNG"));
        // The reader reports bmp for the .PNG copy, so its bytes are a bitmap whatever its name.
        QCOMPARE(copy.format(), QByteArray("bmp"));
        QCOMPARE(QColor::fromRgb(copy.read().pixel(2, 2)), blue);
    }
    const QStringList expectedMessages =
        expectError ? QStringList{QStringLiteral("Nu pot incarca # ") + folder.filePath(chosen) +
                                  QStringLiteral(" #Format necunoscut")}
                    : QStringList();
    QCOMPARE(messages.Shown, expectedMessages);
}

// The background folder would lie under a regular file: it cannot be created, even by root.
void TestKeldImageSource::designExecuteCannotCreateTheFolder() {
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    // The name holds one backslash and a space; the expected message shows the backslash doubled.
    const QString blocker = folder.filePath(QStringLiteral("not\\a folder"));
    QVERIFY(writeBytes(blocker, "a file"));
    // The program folder now points at a regular file, so FUNDAL beneath it cannot exist.
    SetProgramFolder(blocker);
    TKeldImageSource source(1);
    ScriptedDialog dialog;
    dialog.Answer = folder.filePath(QStringLiteral("any.bmp"));
    Messages messages;
    QString sBMP = QStringLiteral("OLD.BMP");
    source.DesignExecute(nullptr, faceListe, dialog.dialog(), sBMP, messages.sink());
    // The dialog is never shown, sBMP becomes "?", and the face keeps the built-in ImageListe
    // picture.
    QCOMPARE(dialog.Shown, 0);
    QCOMPARE(sBMP, QStringLiteral("?"));
    QCOMPARE(messages.Shown,
             QStringList{QStringLiteral("Nu pot crea directorul # ") + folder.path() +
                         QStringLiteral("/not\\\\a folder/FUNDAL")});
    QCOMPARE(source.FacesImg()->FacesGetImage(faceListe), source.Picture(u"ImageListe"));
}

// "DesignNew.ini" lies in the current folder; the backgrounds in FUNDAL in the program folder,
// found ignoring case. A profile's name is taken as a file name only.
void TestKeldImageSource::initNewDesign() {
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    // The current folder is changed for DesignNew.ini and restored at the end.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    InitializeDesignProfiles();
    const QString fundal = folder.filePath(QStringLiteral("FUNDAL"));
    QVERIFY(QDir().mkpath(fundal));
    QVERIFY(writePicture(fundal + QStringLiteral("/blue.bmp"), blue));
    QVERIFY(writePicture(folder.filePath(QStringLiteral("OUTSIDE.BMP")), green));
    // The palette key "1.1" lands in FormsPalette[0][0], so the indices in the key count from one.
    QVERIFY(folder.write(QStringLiteral("DESIGN.INI"), "[KEP_FORMS_PALETTE]\n1.1=255\n"));

    TKeldImageSource source(1);
    // DesignNew.ini is written after the source is built and is read only by InitNewDesign.
    QVERIFY(folder.write(QStringLiteral("DesignNew.ini"), "[KEP_DESIGN]\nBMP_DATE=BLUE.BMP\n"));
    source.InitNewDesign();
    QCOMPARE(DesignObjs[mDate]->sBMP, QStringLiteral("BLUE.BMP"));
    QCOMPARE(FormsPalette[0][0], TColor(255));
    // BMP_DATE=BLUE.BMP finds blue.bmp ignoring case and sets both the main and the list face.
    QCOMPARE(pixelOf(source.FacesImg()->FacesGetImage(faceMain), 1, 1), blue);
    QCOMPARE(pixelOf(source.FacesImg()->FacesGetImage(faceListe), 1, 1), blue);

    TKeldImageSource outside(1);
    QVERIFY(
        folder.write(QStringLiteral("DesignNew.ini"), "[KEP_DESIGN]\nBMP_DATE=../OUTSIDE.BMP\n"));
    outside.InitNewDesign();
    QCOMPARE(outside.FacesImg()->FacesGetImage(faceMain)->Image().size(), QSize(256, 256));

    TKeldImageSource none(1);
    QVERIFY(folder.write(QStringLiteral("DesignNew.ini"), "[KEP_DESIGN]\nBMP_DATE=?\n"));
    none.InitNewDesign();
    QCOMPARE(DesignObjs[mListe]->sBMP, QStringLiteral("?"));
    QCOMPARE(none.FacesImg()->FacesGetImage(faceListe)->Image().size(), QSize(256, 256));

    // Finishing the design and resetting the palette keeps this test's profile out of later tests.
    FinalizeKeldDesign();
    FormsPalette = DefaultFormsPalette;
    QVERIFY(QDir::setCurrent(previous));
}

// Maps a picture name to the name of a button kind. Lookup ignores case. Where two kinds share a
// picture the first one wins, a few names are exceptions, and an unknown or empty name gives
// mkCustom.
void TestKeldImageSource::editDblClickName_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("kind");
    QTest::newRow("own name") << "Print1"
                              << "mkPrint1";
    QTest::newRow("any case") << "ok"
                              << "mkOK";
    QTest::newRow("first of two kinds") << "EmptyBitmap"
                                        << "mkCustom";
    QTest::newRow("exception") << "nfirst"
                               << "mkFirst";
    QTest::newRow("first of No and NoToAll") << "Nu"
                                             << "mkNo";
    QTest::newRow("glass-only exception") << "BBani3"
                                          << "mkBani3";
    // Ceas and Clock are two pictures that give two different kinds.
    QTest::newRow("the clock's glass picture, a kind of its own") << "Ceas"
                                                                  << "mkCeas";
    QTest::newRow("the navigation glyph") << "Nav"
                                          << "mkCustom";
    QTest::newRow("the clock's own name") << "Clock"
                                          << "mkClock";
    QTest::newRow("a face") << "BtnFace1"
                            << "mkCustom";
    QTest::newRow("empty") << ""
                           << "mkCustom";
}

void TestKeldImageSource::editDblClickName() {
    QFETCH(QString, picture);
    QFETCH(QString, kind);
    QCOMPARE(TKeldImageSource1::EditDblClickName(picture), kind);
}

KEP_TEST_MAIN(TestKeldImageSource)
#include "tst_keldimagesource.moc"
