/*
 * Tests the caption and bitmap helpers by setting what they produce beside what the toolkit itself
 * produces. Captions are split at their first "&", placed in a rectangle, and drawn on a white
 * canvas with an unsmoothed font. Each drawing is checked pixel by pixel against the same caption
 * drawn whole by QPainter. Bitmaps, on their own or inside a label, have one colour swapped for
 * another. The drawing tests share blankCanvas, reference, inkMask and columnsOf, which all work
 * on the fixed canvasSize and textRect, so changing either constant changes every expected picture
 * at once.
 */
#include "KeldColorNames.h"
#include "KeldHotkeyCaption.h"
#include "KeldPaintHelpers.h"
#include "KeldTestMain.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>

namespace {
// Every test canvas has this size; textRect sits inside it with a margin on each side, so an
// aligned caption is not cut off by the image edge.
const QSize canvasSize(240, 40);
const QRect textRect(4, 4, 220, 30);
// The text colour and hot-key colour differ from each other and from the white background, so
// columnsOf can find each one by exact pixel value.
constexpr TColor textColor = clBlack;
constexpr TColor hotkeyColor = clRed;

// A font drawn without anti-aliasing or kerning, so that every inked pixel has exactly the pen's
// colour and a caption drawn in pieces lines up with the same caption drawn whole.
QFont crispFont() {
    // The font is named explicitly so that the helper's drawing and the reference drawing use the
    // same face and size, whichever font the application defaults to.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}

QImage blankCanvas() {
    // An opaque 32-bit format keeps each pixel an exact RGB value, which the exact comparisons in
    // inkMask and columnsOf depend on.
    QImage image(canvasSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The caption drawn whole, by the toolkit, with the pen in `color`.
QImage reference(const QString& shown, int flags, TColor color) {
    QImage image = blankCanvas();
    QPainter painter(&image);
    painter.setFont(crispFont());
    painter.setPen(ToQColor(color));
    painter.drawText(textRect, flags, shown);
    return image;
}

// Pixels that are not white, as a mask of the same size.
QImage inkMask(const QImage& image) {
    // Comparing masks instead of images checks only the shape of the ink, so the hot key may be in
    // another colour than the reference and still match.
    QImage mask(image.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any pixel that is not pure white counts as ink; this works only because crispFont
            // leaves no blended edge pixels.
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                mask.setPixel(x, y, 1);
        }
    }
    return mask;
}

// The columns holding pixels of `color`, as a span [first, last]; (-1, -1) when there are none.
QPair<int, int> columnsOf(const QImage& image, TColor color) {
    const QRgb wanted = ToQColor(color).rgb();
    int first = -1;
    int last = -1;
    // The scan goes column by column and stops at the first match in each column, since one match
    // is enough to count that column; for example, red pixels anywhere in columns 30 to 37 give
    // (30, 37).
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == wanted) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}
} // namespace

class TestKeldPaintHelpers : public QObject {
    Q_OBJECT

private slots:
    void splitHotkeyCaption_data();
    void splitHotkeyCaption();
    void placeHotkeyCaption_data();
    void placeHotkeyCaption();
    void drawPlainText_data();
    void drawPlainText();
    void drawHotkeyText_data();
    void drawHotkeyText();
    void drawHotkeyTextCentred();
    void replaceBitmapColor_data();
    void replaceBitmapColor();
    void replaceBitmapColorOfLabel();
};

void TestKeldPaintHelpers::splitHotkeyCaption_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasHotkey");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QString>("after");

    // An empty Hotkey and After are expected whenever there is no mark, and Before then holds the
    // whole text.
    QTest::newRow("no hot key") << "Salvare" << false << "Salvare"
                                << ""
                                << "";
    QTest::newRow("empty") << "" << false << ""
                           << ""
                           << "";
    QTest::newRow("first letter") << "&Salvare" << true << ""
                                  << "S"
                                  << "alvare";
    QTest::newRow("inside") << "Sal&vare" << true << "Sal"
                            << "v"
                            << "are";
    QTest::newRow("last letter") << "Salvar&e" << true << "Salvar"
                                 << "e"
                                 << "";
    // A trailing "&" still sets HasHotkey, but with nothing after it the hot key is empty.
    QTest::newRow("ampersand at the end") << "Salvare&" << true << "Salvare"
                                          << ""
                                          << "";
    // Only the first "&" splits the caption; any later one is left in After unchanged.
    QTest::newRow("only the first ampersand counts") << "S&alv&are" << true << "S"
                                                     << "a"
                                                     << "lv&are";
    // "&&" splits like any other mark: the second "&" becomes the hot key itself.
    QTest::newRow("a doubled ampersand") << "A&&B" << true << "A"
                                         << "&"
                                         << "B";
    // The hot key must be the whole surrogate pair (two UTF-16 units), not just its first unit.
    QTest::newRow("a character outside the basic plane")
        << QString::fromUtf8("&\xF0\x9F\x98\x80x") << true << ""
        << QString::fromUtf8("\xF0\x9F\x98\x80") << "x";
}

void TestKeldPaintHelpers::splitHotkeyCaption() {
    QFETCH(QString, text);
    QFETCH(bool, hasHotkey);
    QFETCH(QString, before);
    QFETCH(QString, hotkey);
    QFETCH(QString, after);

    const TKeldHotkeyCaption caption = SplitHotkeyCaption(text);
    QCOMPARE(caption.HasHotkey, hasHotkey);
    QCOMPARE(caption.Before, before);
    QCOMPARE(caption.Hotkey, hotkey);
    QCOMPARE(caption.After, after);
}

void TestKeldPaintHelpers::placeHotkeyCaption_data() {
    QTest::addColumn<int>("rectLeft");
    QTest::addColumn<int>("rectRight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("placedFlags");

    const int leftAligned = Qt::AlignLeft;
    const int hcenter = Qt::AlignHCenter;
    const int rightAligned = Qt::AlignRight;
    const int vcenter = Qt::AlignVCenter;
    const int single = Qt::TextSingleLine;
    // Expected values follow room = (rectRight - rectLeft) - (width + 2): left keeps rectLeft,
    // centred adds room / 2, right adds all of room, and right = left + width + 2. The flag that
    // chose a centred or right placement is removed from Flags, while AlignLeft and the vertical
    // and line flags stay.
    QTest::newRow("left: the caption plus 2 pixels")
        << 10 << 110 << 50 << (leftAligned | vcenter) << 10 << 62 << (leftAligned | vcenter);
    QTest::newRow("centred: half the room left over")
        << 0 << 100 << 50 << (hcenter | vcenter | single) << 24 << 76 << (vcenter | single);
    // With 101 pixels the room is 49, and 49 / 2 truncates to 24, the same as with 100 pixels.
    QTest::newRow("centred, odd room: the half is truncated")
        << 0 << 101 << 50 << hcenter << 24 << 76 << 0;
    QTest::newRow("right: all the room left over")
        << 0 << 100 << 50 << (rightAligned | vcenter) << 48 << 100 << vcenter;
    // Room 30 - 52 = -22 halves to -11, so the caption starts at 10 - 11 = -1, to the left of the
    // rectangle.
    QTest::newRow("centred, too wide: moved left") << 10 << 40 << 50 << hcenter << -1 << 51 << 0;
    QTest::newRow("right, too wide: moved left")
        << 10 << 40 << 50 << rightAligned << -12 << 40 << 0;
    // Only AlignHCenter is removed here; AlignRight stays in the placed flags.
    QTest::newRow("centred and right: centring wins")
        << 0 << 100 << 50 << (hcenter | rightAligned) << 24 << 76 << rightAligned;
}

void TestKeldPaintHelpers::placeHotkeyCaption() {
    QFETCH(int, rectLeft);
    QFETCH(int, rectRight);
    QFETCH(int, width);
    QFETCH(int, flags);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, placedFlags);

    const TKeldHotkeyPlacement placement = PlaceHotkeyCaption(rectLeft, rectRight, width, flags);
    QCOMPARE(placement.Left, left);
    QCOMPARE(placement.Right, right);
    QCOMPARE(placement.Flags, placedFlags);
}

void TestKeldPaintHelpers::drawPlainText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("flags");

    const int left = int(Qt::AlignLeft) | int(Qt::AlignVCenter);
    QTest::newRow("no mark") << "Salvare"
                             << "Salvare" << left;
    QTest::newRow("hot key first") << "&Salvare"
                                   << "Salvare" << left;
    QTest::newRow("hot key inside") << "Sal&vare"
                                    << "Salvare" << left;
    QTest::newRow("doubled ampersand") << "Da && Nu"
                                       << "Da & Nu" << left;
    QTest::newRow("centred") << "&Renunt"
                             << "Renunt" << int(Qt::AlignCenter);
    // TextShowMnemonic from the caller is expected to be ignored, so the reference below is drawn
    // with it cleared.
    QTest::newRow("a mark shown by the caller's flags is hidden")
        << "&Renunt"
        << "Renunt" << (left | Qt::TextShowMnemonic);
}

void TestKeldPaintHelpers::drawPlainText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, flags);

    QImage image = blankCanvas();
    {
        QPainter painter(&image);
        painter.setFont(crispFont());
        // The pen is first set to green, a colour the helper is not given, so the check below
        // shows the helper itself sets the pen to the colour it was given.
        painter.setPen(Qt::green);
        DrawPlainText(painter, textRect, text, hotkeyColor, flags);
        // DrawPlainText leaves the given colour on the pen afterwards, unlike DrawHotkeyText,
        // which puts the caller's pen back.
        QCOMPARE(painter.pen().color(), ToQColor(hotkeyColor)); // the colour stays set
    }
    // Exactly the caption without its marks: no "&", no underline.
    const QImage expected = reference(shown, flags & ~Qt::TextShowMnemonic, hotkeyColor);
    // The whole images must be equal, so any stray underline or "&" pixel fails the row.
    QCOMPARE(image, expected);
}

void TestKeldPaintHelpers::drawHotkeyText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("before"); // the text left of the hot key
    QTest::addColumn<QString>("hotkey");

    QTest::newRow("hot key first") << "&Salvare"
                                   << "Salvare"
                                   << ""
                                   << "S";
    QTest::newRow("hot key inside") << "Sal&vare"
                                    << "Salvare"
                                    << "Sal"
                                    << "v";
    QTest::newRow("hot key last") << "Salvar&e"
                                  << "Salvare"
                                  << "Salvar"
                                  << "e";
}

void TestKeldPaintHelpers::drawHotkeyText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, before);
    QFETCH(QString, hotkey);

    const int flags = int(Qt::AlignLeft) | int(Qt::AlignVCenter);
    QImage image = blankCanvas();
    {
        QPainter painter(&image);
        painter.setFont(crispFont());
        painter.setPen(ToQColor(textColor));
        DrawHotkeyText(painter, text, textRect, hotkeyColor, flags);
        QCOMPARE(painter.pen().color(), ToQColor(textColor)); // the pen is given back
    }
    // The same pixels as the caption without "&", drawn whole: the mark is not drawn and
    // nothing is underlined.
    QCOMPARE(inkMask(image), inkMask(reference(shown, flags, textColor)));

    // The hot key, and only the hot key, is in the hot-key colour.
    const QFontMetricsF metrics(crispFont());
    // The hot key's columns come from the advance widths of the text before it and of the letter
    // itself, rounded outward. For instance, an advance of 23.4 for "Sal" would start the letter
    // at 27.4, so red would have to lie within column 27 up to, but not including, the ceiling of
    // 27.4 plus the width of "v".
    const qreal hotkeyStart = textRect.left() + metrics.horizontalAdvance(before);
    const int hotkeyLeft = qFloor(hotkeyStart);
    const int hotkeyRight = qCeil(hotkeyStart + metrics.horizontalAdvance(hotkey));
    const auto [firstHot, lastHot] = columnsOf(image, hotkeyColor);
    QVERIFY(firstHot >= 0);
    QVERIFY2(
        firstHot >= hotkeyLeft && lastHot < hotkeyRight,
        qPrintable(QStringLiteral("hot-key colour in columns %1 to %2, the letter spans %3 to %4")
                       .arg(firstHot)
                       .arg(lastHot)
                       .arg(hotkeyLeft)
                       .arg(hotkeyRight - 1)));
    const auto [firstText, lastText] = columnsOf(image, textColor);
    QVERIFY(firstText >= 0);
    // Some text-coloured ink must lie outside the hot key's columns, so the rest of the caption is
    // not drawn in the hot-key colour.
    QVERIFY(firstText < hotkeyLeft || lastText >= hotkeyRight);
}

void TestKeldPaintHelpers::drawHotkeyTextCentred() {
    // Centred captions are placed by the measured width plus 2 pixels, then drawn in pieces.
    const QString text = QStringLiteral("&Renunt");
    QImage image = blankCanvas();
    {
        QPainter painter(&image);
        painter.setFont(crispFont());
        painter.setPen(ToQColor(textColor));
        DrawHotkeyText(painter, text, textRect, hotkeyColor, Qt::AlignCenter);
    }
    const QFontMetricsF metrics(crispFont());
    const int width = QFontMetrics(crispFont())
                          .boundingRect(textRect, Qt::AlignCenter, QStringLiteral("Renunt"))
                          .width();
    // This mirrors the placement rule tested above: the room left after width + 2 is halved and
    // added to the rectangle's left edge.
    const int left = textRect.left() + (textRect.width() - (width + 2)) / 2;
    const auto [firstHot, lastHot] = columnsOf(image, hotkeyColor);
    QVERIFY(firstHot >= left);
    // Red must end within the width of "R", so only the first letter takes the hot-key colour.
    QVERIFY(lastHot < qCeil(left + metrics.horizontalAdvance(QStringLiteral("R"))));
    const auto [firstText, lastText] = columnsOf(image, textColor);
    // All black ink starts to the right of the red, and the next check keeps it within the
    // measured width.
    QVERIFY(firstText > lastHot);
    QVERIFY(lastText < left + width);
    // Vertically centred as the whole caption would be.
    const QImage whole = reference(QStringLiteral("Renunt"), Qt::AlignCenter, textColor);
    // inkRows finds the first and last rows holding any non-white pixel, and returns (-1, -1) when
    // there are none.
    auto inkRows = [](const QImage& picture) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
            }
        }
        return QPair<int, int>(top, bottom);
    };
    // Equal ink rows show the pieces are centred vertically the same way as the caption drawn
    // whole.
    QCOMPARE(inkRows(image), inkRows(whole));
}

void TestKeldPaintHelpers::replaceBitmapColor_data() {
    QTest::addColumn<QImage>("bitmap");
    QTest::addColumn<TColor>("oldColor");
    QTest::addColumn<TColor>("newColor");
    QTest::addColumn<QList<QRgb>>("expected"); // row by row

    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb grey = qRgb(0x80, 0x80, 0x80);

    QImage plain(3, 2, QImage::Format_RGB32);
    plain.setPixel(0, 0, red);
    plain.setPixel(1, 0, white);
    plain.setPixel(2, 0, red);
    plain.setPixel(0, 1, white);
    plain.setPixel(1, 1, red);
    plain.setPixel(2, 1, grey);
    // The grey pixel is no exact match for red and stays as it is.
    QTest::newRow("every matching pixel")
        << plain << clRed << clLime << QList<QRgb>{green, white, green, white, green, grey};
    QTest::newRow("no pixel of the colour")
        << plain << clBlue << clLime << QList<QRgb>{red, white, red, white, red, grey};
    // clBtnFace is expected to resolve through the application palette's Button colour, which the
    // test sets to grey, so only the grey pixel turns white.
    QTest::newRow("a system colour through the palette")
        << plain << clBtnFace << clWhite << QList<QRgb>{red, white, red, white, red, white};

    QImage alpha(2, 1, QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(255, 0, 0, 128));
    alpha.setPixel(1, 0, qRgba(0, 0, 255, 255));
    // Only the RGB part is replaced; the pixel keeps its alpha of 128.
    QTest::newRow("alpha is kept")
        << alpha << clRed << clLime << QList<QRgb>{qRgba(0, 255, 0, 128), qRgba(0, 0, 255, 255)};

    // Premultiplied (pixels set and read as stored): an opaque pixel is its own colour; a
    // see-through one is compared by the colour it stands for, half-transparent red (128, 0, 0,
    // 128) becoming half-transparent green (0, 128, 0, 128).
    QImage premultiplied(3, 1, QImage::Format_ARGB32_Premultiplied);
    premultiplied.setPixel(0, 0, qRgba(255, 0, 0, 255));
    premultiplied.setPixel(1, 0, qRgba(128, 0, 0, 128));
    // An opaque dark red is a different colour from red and stays unchanged.
    premultiplied.setPixel(2, 0, qRgba(128, 0, 0, 255));
    QTest::newRow("premultiplied pixels")
        << premultiplied << clRed << clLime
        << QList<QRgb>{green, qRgba(0, 128, 0, 128), qRgba(128, 0, 0, 255)};

    // Red and white are both exactly representable in 16 bits, so the exact comparisons still
    // hold.
    QImage sixteenBits(2, 1, QImage::Format_RGB16);
    sixteenBits.setPixel(0, 0, red);
    sixteenBits.setPixel(1, 0, white);
    QTest::newRow("another format") << sixteenBits << clRed << clLime << QList<QRgb>{green, white};

    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({red, white});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    // The expected result is read back through pixel(), so either the colour table entry or the
    // pixel index may change, as long as the first pixel reads as green.
    QTest::newRow("indexed image") << indexed << clRed << clLime << QList<QRgb>{green, white};
}

void TestKeldPaintHelpers::replaceBitmapColor() {
    QFETCH(QImage, bitmap);
    QFETCH(TColor, oldColor);
    QFETCH(TColor, newColor);
    QFETCH(QList<QRgb>, expected);

    // The Button colour is set on every row before the call, so the system-colour row always sees
    // grey.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Button, QColor(0x80, 0x80, 0x80));
    QGuiApplication::setPalette(palette);

    ReplaceBitmapColor(bitmap, oldColor, newColor);
    QList<QRgb> pixels;
    // Pixels are collected row by row, in the same order as the expected lists.
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            pixels.append(bitmap.pixel(x, y));
    }
    QCOMPARE(pixels, expected);
}

void TestKeldPaintHelpers::replaceBitmapColorOfLabel() {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    QLabel image;
    image.setPixmap(QPixmap::fromImage(picture));
    // The label overload must replace the colour in the label's pixmap in place, leaving the blue
    // pixel as it is.
    ReplaceBitmapColor(&image, clRed, clYellow);
    const QImage result = image.pixmap().toImage();
    QCOMPARE(QColor(result.pixel(0, 0)), QColor(Qt::yellow));
    QCOMPARE(QColor(result.pixel(1, 1)), QColor(Qt::blue));

    QLabel empty;
    // A label without a pixmap is expected to keep its null pixmap.
    ReplaceBitmapColor(&empty, clRed, clYellow);
    QVERIFY(empty.pixmap().isNull());
    // A null label must be accepted; the test has no check after this call other than not
    // crashing.
    ReplaceBitmapColor(static_cast<QLabel*>(nullptr), clRed, clYellow);
}

KEP_TEST_MAIN(TestKeldPaintHelpers)
#include "tst_keldpainthelpers.moc"
