/*
 * Checks the glass button face code in five areas: choosing a face from a tip number, cutting one
 * frame out of a three-frame strip and painting its ground, nine-slice stretching, picking and
 * drawing glyph frames, and building a whole face from a TKeldGlassFaceInput. The helpers build
 * strips whose pixels tell where they came from, so each pixel check names the source pixel that
 * must land there. The markers mark the frame, and the grid colours mark the frame, column and
 * row. Most slots read their cases from a _data table, and a few are single cases.
 */
#include "KeldGlassFace.h"

#include <QPainter>
#include <QTest>

namespace {
const QColor back(255, 255, 255);
const QColor faceColour(16, 32, 48);
// These marker colours differ from back and faceColour, so a marker pixel can never pass as ground
// or face.
const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);

// Three transparent 9 × 9 frames, each with one pixel at (4, 4): red, green, blue.
QImage markedFrames() {
    QImage picture(27, 9, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(4, 4, red);
    picture.setPixel(13, 4, green);
    picture.setPixel(22, 4, blue);
    return picture;
}

// The colour of cell (column, row) of the 3 × 3 grids below, frame by frame.
QRgb cellColour(int frame, int column, int row) {
    // Frame and column are coded in red and row in green, so no two cells of the strips share a
    // colour: frame 1, column 2, row 0 gives qRgb(121, 1, 7). Red stays within 255 only for frames
    // and columns up to 2.
    return qRgb(100 * frame + 10 * column + 1, 10 * row + 1, 7);
}

// Three frames of 3 × 3 cells of `cell` pixels, each cell one colour, at `dpr`.
QImage gridFrames(int cell, qreal dpr) {
    // c is the cell size in device pixels: a cell of 3 at ratio 2 gives 6, so a 54 × 18 strip.
    // Frame f's column x starts at (3f + x) · c, which lays the frames side by side.
    const int c = qRound(cell * dpr);
    QImage picture(9 * c, 3 * c, QImage::Format_ARGB32);
    QPainter painter(&picture);
    for (int frame = 0; frame < 3; ++frame) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                painter.fillRect((3 * frame + column) * c, row * c, c, c,
                                 QColor::fromRgb(cellColour(frame, column, row)));
        }
    }
    // The painter is closed before the ratio is set, so fillRect works in device pixels. With the
    // ratio set first, Qt would scale the painter's coordinates by dpr.
    painter.end();
    picture.setDevicePixelRatio(dpr);
    return picture;
}
} // namespace

class TestKeldGlassFace : public QObject {
    Q_OBJECT

private slots:
    void faceChoice_data();
    void faceChoice();
    void frameOnItsGround_data();
    void frameOnItsGround();
    void cornerCutWithoutPointsKeepsTheColour();
    void nineSlice_data();
    void nineSlice();
    void nineSliceAtRatioTwo();
    void glyphFrames_data();
    void glyphFrames();
    void builtFace_data();
    void builtFace();
};

void TestKeldGlassFace::faceChoice_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("margin");

    // Corner is compared as an int, because the table column is int.
    const int keep = TKeldGlassFaceChoice::KeepCorner;
    const int off = TKeldGlassFaceChoice::CornerOff;
    const int on = TKeldGlassFaceChoice::CornerOn;
    // Tips 0, negative and 20 give no picture name and keep the corner setting. Tips from 1 to 19
    // name "BtnFace" plus the tip. Among these rows, only tip 3 turns the corner on, with a cut of
    // 2 and a mask margin of 8.
    QTest::newRow("0: own face") << 0 << "" << keep << 0 << 0;
    QTest::newRow("-1: own face") << -1 << "" << keep << 0 << 0;
    QTest::newRow("1") << 1 << "BtnFace1" << off << 0 << 0;
    QTest::newRow("2") << 2 << "BtnFace2" << off << 0 << 0;
    QTest::newRow("3: corner cut, margins") << 3 << "BtnFace3" << on << 2 << 8;
    QTest::newRow("4") << 4 << "BtnFace4" << off << 0 << 0;
    QTest::newRow("5") << 5 << "BtnFace5" << off << 0 << 0;
    QTest::newRow("6 keeps the corner setting") << 6 << "BtnFace6" << keep << 0 << 0;
    QTest::newRow("19") << 19 << "BtnFace19" << keep << 0 << 0;
    QTest::newRow("20: own face") << 20 << "" << keep << 0 << 0;
}

void TestKeldGlassFace::faceChoice() {
    QFETCH(int, tip);
    QFETCH(QString, name);
    QFETCH(int, corner);
    QFETCH(int, points);
    QFETCH(int, margin);

    const TKeldGlassFaceChoice choice = ChooseGlassFace(tip);
    QCOMPARE(choice.PictureName, name);
    QCOMPARE(int(choice.Corner), corner);
    QCOMPARE(choice.CornerPoints, points);
    QCOMPARE(choice.MaskMargin, margin);
}

void TestKeldGlassFace::frameOnItsGround_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("useColor");
    QTest::addColumn<bool>("corner");
    QTest::addColumn<QList<QPoint>>("backPixels");
    QTest::addColumn<QList<QPoint>>("facePixels");
    QTest::addColumn<QRgb>("marker");

    // A 9 × 9 frame with margins of 1: the coloured area is (1, 1) … (7, 7). A cut of 2 takes two
    // pixels off the area's first row at each end and one off its second row.
    const QList<QPoint> margins = {{0, 0}, {4, 0}, {8, 4}, {4, 8}, {8, 8}};
    // Each cut pixel lies inside the coloured area, at its corners. Row 1 loses x 1, 2, 6 and 7,
    // row 2 loses x 1 and 7, and rows 7 and 6 lose the same at the bottom.
    const QList<QPoint> cut = {{1, 1}, {2, 1}, {1, 2}, {7, 1}, {6, 1}, {7, 2},
                               {1, 7}, {2, 7}, {1, 6}, {7, 7}, {6, 7}, {7, 6}};
    // Each kept pixel borders the cut, so a cut one pixel too wide or too narrow fails one of the
    // two lists. (4, 3) checks the middle of the area.
    const QList<QPoint> kept = {{3, 1}, {2, 2}, {1, 3}, {5, 1}, {6, 2}, {7, 3},
                                {3, 7}, {2, 6}, {5, 7}, {6, 6}, {4, 3}};
    // The marker at (4, 4) shows which frame was copied: red for frame 0, green for 1 and blue for
    // 2.
    QTest::newRow("normal frame, cut corners") << 0 << true << true << margins + cut << kept << red;
    QTest::newRow("lighted frame") << 1 << true << true << margins + cut << kept << green;
    QTest::newRow("pressed frame") << 2 << true << true << margins + cut << kept << blue;
    // Without the cut, the cut pixels get the face colour like the rest of the area.
    QTest::newRow("no cut") << 0 << true << false << margins << cut + kept << red;
    // Without colour, every transparent pixel of the frame shows the back colour, and the marker
    // still shows.
    QTest::newRow("no colour") << 1 << false << true << margins + cut + kept << QList<QPoint>()
                               << green;
}

void TestKeldGlassFace::frameOnItsGround() {
    QFETCH(int, frame);
    QFETCH(bool, useColor);
    QFETCH(bool, corner);
    QFETCH(QList<QPoint>, backPixels);
    QFETCH(QList<QPoint>, facePixels);
    QFETCH(QRgb, marker);

    TKeldGlassFaceMask mask;
    mask.Back = back;
    mask.Face = faceColour;
    mask.UseColor = useColor;
    mask.Corner = corner;
    mask.CornerPoints = 2;
    mask.Left = mask.Right = mask.Top = mask.Bottom = 1;
    // Frame `frame` of the 27-wide strip comes out as a single 9 × 9 image.
    const QImage work = GlassFaceFrame(markedFrames(), frame, mask);
    QCOMPARE(work.size(), QSize(9, 9));
    // QVERIFY2 prints the coordinates, so a failure names the wrong pixel.
    for (const QPoint& p : backPixels)
        QVERIFY2(work.pixel(p) == back.rgb(),
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : facePixels)
        QVERIFY2(work.pixel(p) == faceColour.rgb(),
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    QCOMPARE(work.pixel(4, 4), marker);
}

void TestKeldGlassFace::cornerCutWithoutPointsKeepsTheColour() {
    // Corner on but no cut and no margins: the coloured area reaches the frame's corners, and
    // clearing the ground from there must not wash the colour out.
    TKeldGlassFaceMask mask;
    mask.Back = back;
    mask.Face = faceColour;
    mask.UseColor = true;
    mask.Corner = true;
    const QImage work = GlassFaceFrame(markedFrames(), 0, mask);
    // Both corners and an inner transparent pixel must hold the face colour.
    QCOMPARE(work.pixel(0, 0), faceColour.rgb());
    QCOMPARE(work.pixel(8, 8), faceColour.rgb());
    QCOMPARE(work.pixel(3, 5), faceColour.rgb());
}

void TestKeldGlassFace::nineSlice_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    // A 9 × 9 frame (cells of 3) stretched to 20 × 10: corners at x 0-2 and 17-19, y 0-2 and
    // 7-9; edges and centre repeated between them and cut where the corners start.
    QTest::newRow("top-left") << QPoint(0, 0) << 0 << 0;
    // The top-left 3 × 3 corner is copied as it is, so its inner pixel (2, 2) still belongs to
    // cell (0, 0).
    QTest::newRow("top-left inner") << QPoint(2, 2) << 0 << 0;
    QTest::newRow("top edge") << QPoint(3, 0) << 1 << 0;
    // The middle run x 3–16 is 14 pixels: four whole repeats of 3 plus 2 cut short. Every pixel of
    // the run still comes from column 1, because each cell has one colour.
    QTest::newRow("top edge's last pixel") << QPoint(16, 1) << 1 << 0;
    QTest::newRow("top-right corner kept whole") << QPoint(17, 0) << 2 << 0;
    QTest::newRow("top-right") << QPoint(19, 2) << 2 << 0;
    QTest::newRow("left edge") << QPoint(0, 3) << 0 << 1;
    // The middle rows y 3–6 are 4 rows: one repeat of 3 plus a single row, so y 6 still comes from
    // row 1.
    QTest::newRow("left edge's last row") << QPoint(1, 6) << 0 << 1;
    QTest::newRow("bottom-left corner kept whole") << QPoint(0, 7) << 0 << 2;
    QTest::newRow("right edge") << QPoint(19, 5) << 2 << 1;
    QTest::newRow("right edge's first column") << QPoint(17, 5) << 2 << 1;
    QTest::newRow("bottom edge's first row") << QPoint(10, 7) << 1 << 2;
    QTest::newRow("centre") << QPoint(10, 5) << 1 << 1;
    QTest::newRow("centre's last pixel") << QPoint(16, 6) << 1 << 1;
    QTest::newRow("bottom edge") << QPoint(10, 9) << 1 << 2;
    QTest::newRow("bottom-right") << QPoint(17, 7) << 2 << 2;
    QTest::newRow("bottom-right corner pixel") << QPoint(19, 9) << 2 << 2;
}

void TestKeldGlassFace::nineSlice() {
    QFETCH(QPoint, at);
    QFETCH(int, column);
    QFETCH(int, row);

    // Only the first frame of the strip is stretched, so every expected colour uses frame 0.
    const QImage frame = gridFrames(3, 1).copy(0, 0, 9, 9);
    const QImage face = StretchNineSlice(frame, QSize(20, 10));
    QCOMPARE(face.size(), QSize(20, 10));
    QCOMPARE(face.pixel(at), cellColour(0, column, row));
}

void TestKeldGlassFace::nineSliceAtRatioTwo() {
    // Cells of 3 at ratio 2 are 6 device pixels, so the first frame is 18 × 18 device pixels, or 9
    // logical.
    QImage frame = gridFrames(3, 2).copy(0, 0, 18, 18);
    frame.setDevicePixelRatio(2);
    const QImage face = StretchNineSlice(frame, QSize(20, 10));
    // The target size is logical. At ratio 2 the result is 40 × 20 device pixels and reports 20 ×
    // 10.
    QCOMPARE(face.size(), QSize(40, 20));
    QCOMPARE(face.deviceIndependentSize(), QSizeF(20, 10));
    // Cells of 6 device pixels: the top-right corner starts at 34.
    QCOMPARE(face.pixel(33, 0), cellColour(0, 1, 0));
    QCOMPARE(face.pixel(34, 0), cellColour(0, 2, 0));
    QCOMPARE(face.pixel(39, 19), cellColour(0, 2, 2));
    // (20, 10) lies between all four corners, so it comes from the centre cell.
    QCOMPARE(face.pixel(20, 10), cellColour(0, 1, 1));
}

void TestKeldGlassFace::glyphFrames_data() {
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("stateBit");
    QTest::addColumn<QRgb>("shown");

    // State bits 1 and 4 show frame 0 (red), 2 shows frame 2 (blue) and 8 shows frame 1 (green).
    QTest::newRow("bitmap, normal") << false << 1 << red;
    QTest::newRow("bitmap, lighted") << false << 2 << blue;
    QTest::newRow("bitmap, pressed") << false << 4 << red;
    QTest::newRow("bitmap, disabled") << false << 8 << green;
    QTest::newRow("alpha, lighted") << true << 2 << blue;
    QTest::newRow("alpha, disabled") << true << 8 << green;
}

void TestKeldGlassFace::glyphFrames() {
    QFETCH(bool, alpha);
    QFETCH(int, stateBit);
    QFETCH(QRgb, shown);

    // Three 4 × 4 frames on a key colour (bitmap) or transparent (alpha), each with its colour at
    // (1, 1) and (2, 2).
    const QRgb key = qRgb(255, 0, 255);
    // The bitmap graphic has no alpha, so only the key colour can let the face show through it.
    QImage graphic(12, 4, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    graphic.fill(alpha ? QColor(Qt::transparent) : QColor::fromRgb(key));
    const QRgb colours[] = {red, green, blue};
    for (int frame = 0; frame < 3; ++frame) {
        graphic.setPixel(4 * frame + 1, 1, colours[frame]);
        graphic.setPixel(4 * frame + 2, 2, colours[frame]);
    }
    // The face starts as plain back colour, so any pixel the glyph does not cover must read back.
    QImage face(12, 12, QImage::Format_ARGB32_Premultiplied);
    face.fill(back);
    // Frame pixels (1, 1) and (2, 2) land at (6, 6) and (7, 7), because the glyph is drawn at (5,
    // 5).
    PutGlassGlyph(face, graphic, GlassGlyphFrame(stateBit), QPoint(5, 5));
    QCOMPARE(face.pixel(6, 6), shown);
    QCOMPARE(face.pixel(7, 7), shown);
    // The key colour and the transparent pixels let the face show.
    QCOMPARE(face.pixel(5, 5), back.rgb());
    // (8, 6) is frame pixel (3, 1), a key or transparent pixel. (4, 4) lies outside the glyph.
    QCOMPARE(face.pixel(8, 6), back.rgb());
    QCOMPARE(face.pixel(4, 4), back.rgb());
}

void TestKeldGlassFace::builtFace_data() {
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<int>("stateBit");
    QTest::addColumn<QRgb>("centre");
    QTest::addColumn<QRgb>("corner");
    QTest::addColumn<QRgb>("glyph");

    // The state picks the ground frame from the picture and the glyph frame from the graphic
    // separately. Pressed takes ground frame 2 but glyph frame 0 (red), and disabled takes ground
    // frame 0 with glyph frame 1 (green).
    QTest::newRow("normal") << true << 1 << cellColour(0, 1, 1) << cellColour(0, 0, 0) << red;
    QTest::newRow("lighted") << true << 2 << cellColour(1, 1, 1) << cellColour(1, 0, 0) << blue;
    QTest::newRow("pressed") << true << 4 << cellColour(2, 1, 1) << cellColour(2, 0, 0) << red;
    QTest::newRow("disabled: normal ground")
        << true << 8 << cellColour(0, 1, 1) << cellColour(0, 0, 0) << green;
    // Without a picture, the whole ground is the mask's back colour.
    QTest::newRow("no picture: plain ground") << false << 2 << back.rgb() << back.rgb() << blue;
}

void TestKeldGlassFace::builtFace() {
    QFETCH(bool, withPicture);
    QFETCH(int, stateBit);
    QFETCH(QRgb, centre);
    QFETCH(QRgb, corner);
    QFETCH(QRgb, glyph);

    // The glyph strip holds three 2 × 2 frames, each with its marker at its own (0, 0).
    QImage graphic(6, 2, QImage::Format_ARGB32);
    graphic.fill(Qt::transparent);
    graphic.setPixel(0, 0, red);
    graphic.setPixel(2, 0, green);
    graphic.setPixel(4, 0, blue);

    TKeldGlassFaceInput in;
    in.Size = QSize(40, 20);
    if (withPicture)
        in.Picture = gridFrames(3, 1);
    in.Mask.Back = back;
    in.Graphic = graphic;
    in.GlyphAt = QPoint(30, 12);
    in.StateBit = stateBit;
    // The 27 × 9 picture holds three 9 × 9 frames, and the chosen one is stretched to 40 × 20.
    // Pixel (0, 0) reads the corner cell and (20, 10) the centre cell.
    const QImage face = BuildGlassFace(in);
    QCOMPARE(face.size(), QSize(40, 20));
    QCOMPARE(face.pixel(20, 10), centre);
    QCOMPARE(face.pixel(0, 0), corner);
    QCOMPARE(face.pixel(30, 12), glyph);
    // Only the marker pixel of the glyph is opaque, so the pixel beside it shows the ground.
    QCOMPARE(face.pixel(31, 12), centre);
}

// QTEST_MAIN creates an application object before the slots run.
QTEST_MAIN(TestKeldGlassFace)
#include "tst_keldglassface.moc"
