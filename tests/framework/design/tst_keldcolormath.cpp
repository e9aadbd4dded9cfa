/*
 * Checks the four colour helpers, DarkenColor, LightenColor, ContrastShade and ContrastTextColor,
 * against per-channel arithmetic worked out in the row names and the comments. One data-driven
 * slot sends each row through a switch on Operation, with two integer columns whose meaning
 * depends on the operation. A TColor keeps red in its low byte. System colours are resolved
 * through the application palette, so initTestCase pins that palette before any row runs.
 */
#include "KeldColorMath.h"
#include "KeldColorNames.h"
#include "KeldTestMain.h"

#include <QPalette>
#include <climits>

namespace {
enum class Operation { Darken, Lighten, Shade, Text };
} // namespace
// Lets Operation be a QTest data column; QTest::addColumn<Operation> needs the metatype declared.
Q_DECLARE_METATYPE(Operation)

class TestKeldColorMath : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void colourArithmetic_data();
    void colourArithmetic();
};

// Fixes the two palette entries that clBtnFace and clWindow resolve to, so the system-colour rows
// give the same numbers on any desktop theme.
void TestKeldColorMath::initTestCase() {
    // System colours resolve through the application palette: fix the two used below.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Button, QColor(0x80, 0x80, 0x80)); // button face
    palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));   // window
    QGuiApplication::setPalette(palette);
    QCOMPARE(ColorToRGB(clBtnFace), TColor(0x808080));
    // QColor(0x10, 0x20, 0x30) comes back as 0x302010: red is the low byte of a TColor, and every
    // hexadecimal expectation below relies on that.
    QCOMPARE(ColorToRGB(clWindow), TColor(0x302010));
}

void TestKeldColorMath::colourArithmetic_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<int>("first");  // the divisor; the light divisor for ContrastShade
    QTest::addColumn<int>("second"); // the dark divisor for ContrastShade
    QTest::addColumn<TColor>("expected");

    const auto darken = Operation::Darken;
    const auto lighten = Operation::Lighten;
    const auto shade = Operation::Shade;
    const auto text = Operation::Text;

    // Darkening: c - c / d, the whole truncated.
    QTest::newRow("darken the dark tab face")
        << darken << TColor(4276545) << 5 << 0 << TColor(3421236);
    // 204 - 204 / 5 is 204 - 40.8 = 163.2, which gives 163 (0xA3) per channel; truncating the
    // quotient first would give 204 - 40 = 164.
    QTest::newRow("darken truncates the result, not the quotient")
        << darken << TColor(13421772) << 5 << 0 << TColor(10724259);
    QTest::newRow("darken with 1 gives black") << darken << TColor(0x808080) << 1 << 0 << clBlack;
    QTest::newRow("darken black, divisor 5") << darken << clBlack << 5 << 0 << clBlack;
    QTest::newRow("darken black, divisor 0") << darken << clBlack << 0 << 0 << clBlack;
    QTest::newRow("darken black, divisor -3") << darken << clBlack << -3 << 0 << clBlack;
    // A divisor of 0 gives black for any colour instead of dividing.
    QTest::newRow("darken with 0 gives black") << darken << TColor(0x808080) << 0 << 0 << clBlack;
    // 128 - 128 / -2 = 192 = 0xC0, so a negative divisor lightens.
    QTest::newRow("darken with -2 lightens")
        << darken << TColor(0x808080) << -2 << 0 << TColor(0xC0C0C0);
    // 255 - 255 / -1 = 510, clamped to 255.
    QTest::newRow("darken with -1 stops at 255") << darken << clWhite << -1 << 0 << clWhite;
    // clNone is 0x1FFFFFFF: each channel of 255 gives 255 - 51 = 204, and the bits above the three
    // channels are not kept.
    QTest::newRow("darken clNone: a plain RGB result")
        << darken << clNone << 5 << 0 << TColor(0xCCCCCC);
    // clBtnFace first resolves to 0x808080, then 128 - 64 = 64 per channel.
    QTest::newRow("darken a system colour through the palette")
        << darken << clBtnFace << 2 << 0 << TColor(0x404040);

    // Lightening: c + (c + 255) / d, the whole truncated.
    QTest::newRow("lighten red 100 by 20 gives 117")
        << lighten << TColor(100) << 20 << 0 << TColor(0x0C0C75);
    // Red 255 + 510 / 2 = 510 clamps to 255; the zero channels give 127.5, truncated to 0x7F.
    QTest::newRow("lighten stops at 255")
        << lighten << TColor(0x0000FF) << 2 << 0 << TColor(0x7F7FFF);
    QTest::newRow("lighten white, divisor 20") << lighten << clWhite << 20 << 0 << clWhite;
    QTest::newRow("lighten white, divisor 0") << lighten << clWhite << 0 << 0 << clWhite;
    QTest::newRow("lighten white, divisor -1") << lighten << clWhite << -1 << 0 << clWhite;
    // (c + 255) / INT_MAX is below 1 for every channel, so each channel keeps its value.
    QTest::newRow("lighten with a huge divisor leaves the colour")
        << lighten << TColor(0x102030) << INT_MAX << 0 << TColor(0x102030);
    QTest::newRow("lighten with 0 gives white") << lighten << TColor(0x102030) << 0 << 0 << clWhite;
    // 128 + 383 / -1 = -255, clamped to 0.
    QTest::newRow("lighten with -1 stops at 0")
        << lighten << TColor(0x808080) << -1 << 0 << clBlack;
    // clWindow resolves to 0x302010: red 16 + 271 / 5 = 70 (0x46), green 32 + 287 / 5 = 89 (0x59),
    // blue 48 + 303 / 5 = 108 (0x6C).
    QTest::newRow("lighten a system colour through the palette")
        << lighten << clWindow << 5 << 0 << TColor(0x6C5946);

    // A shade that stands out: lighter on light colours, darker on dark ones.
    QTest::newRow("shade of a sum of 384 is lighter")
        << shade << TColor(8421504) << 20 << 2 << TColor(0x939393);
    // A channel sum of 3 × 127 = 381 counts as dark, so the result is darkened with the second
    // divisor: 127 - 63.5 gives 63 (0x3F). The split between light and dark lies between these two
    // sums.
    QTest::newRow("shade of a sum of 381 is darker")
        << shade << TColor(8355711) << 20 << 2 << TColor(0x3F3F3F);
    QTest::newRow("shade of black") << shade << clBlack << 20 << 2 << clBlack;
    QTest::newRow("shade of white") << shade << clWhite << 20 << 2 << clWhite;
    // Unlike in the darken and lighten rows, a system colour comes back unchanged instead of being
    // resolved through the palette.
    QTest::newRow("shade of a system colour is the colour")
        << shade << clBtnFace << 20 << 2 << clBtnFace;
    // clNone is judged by its stored channels of 255, which count as light, and lightening them
    // gives plain white without the high bits.
    QTest::newRow("shade of clNone: its channels as stored")
        << shade << clNone << 20 << 2 << clWhite;

    // Text colour: black on light colours, white on dark ones.
    QTest::newRow("text on a sum of 384") << text << TColor(8421504) << 0 << 0 << clBlack;
    QTest::newRow("text on a sum of 381") << text << TColor(8355711) << 0 << 0 << clWhite;
    QTest::newRow("text on black") << text << clBlack << 0 << 0 << clWhite;
    QTest::newRow("text on white") << text << clWhite << 0 << 0 << clBlack;
    // The palette value of clWindow has a channel sum of 96 and its stored low channels sum to 5,
    // so both count as dark, yet the text is black: a system colour does not go through the sum
    // test.
    QTest::newRow("text on a system colour") << text << clWindow << 0 << 0 << clBlack;
}

void TestKeldColorMath::colourArithmetic() {
    QFETCH(Operation, operation);
    QFETCH(TColor, color);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(TColor, expected);

    TColor result = 0;
    switch (operation) {
    case Operation::Darken:
        result = DarkenColor(color, first);
        break;
    case Operation::Lighten:
        result = LightenColor(color, first);
        break;
    case Operation::Shade:
        // Only Shade reads the second column; the other rows put 0 there.
        result = ContrastShade(color, first, second);
        break;
    case Operation::Text:
        result = ContrastTextColor(color);
        break;
    }
    QCOMPARE(result, expected);
}

KEP_TEST_MAIN(TestKeldColorMath)
#include "tst_keldcolormath.moc"
