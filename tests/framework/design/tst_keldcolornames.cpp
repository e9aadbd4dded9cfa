/*
 * Checks the colour name table ColorNameMap and the conversions built on it: IdentToColor and
 * ColorToIdent between names and values, ColorFromName and StringToColor from text, and the string
 * colour setters of several controls. The table is laid out in four consecutive blocks whose
 * boundaries and total are fixed here, so inserting or moving a row changes these expectations.
 * Name lookups ignore case, and reverse lookups give the first row that holds a value. Unknown
 * input leaves the Ident outputs untouched, falls back to white in ColorFromName, and throws
 * EColorConvertError in StringToColor and the setters.
 */
#include "KeldColorNames.h"
#include "KeldFmtLabel.h"
#include "KeldForms.h"
#include "KeldGlassButton.h"
#include "KeldTabCtrl32.h"
#include "KeldTestMain.h"
#include "KeldTitleBar.h"

#include <QSet>

namespace {
class PlainForm : public TKeldForm {};
} // namespace

class TestKeldColorNames : public QObject {
    Q_OBJECT

private slots:
    void tableHasItsBlocks_data();
    void tableHasItsBlocks();
    void documentedValues_data();
    void documentedValues();
    void namesAreUnique();
    void everyRowRoundTrips();
    void unknownNamesAndValues();
    void colorFromName_data();
    void colorFromName();
    void colorFromNameMalformedNumber_data();
    void colorFromNameMalformedNumber();
    void stringToColor_data();
    void stringToColor();
    void stringToColorRejects_data();
    void stringToColorRejects();
    void controlsTakeColourNames();
};

// Rows at the edges of each block: framework colours 0–10, standard colours 11–65 (system colours
// 11–41, then fixed colours 42–65), web colours 66–194, document colours 195–204.
void TestKeldColorNames::tableHasItsBlocks_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");

    QTest::newRow("first framework colour") << 0 << "clMenuTracking";
    QTest::newRow("last framework colour") << 10 << "clInactiveTitleBar";
    QTest::newRow("first standard colour") << 11 << "clSystemColor";
    QTest::newRow("last system colour") << 41 << "clMenuBar";
    QTest::newRow("first fixed standard colour") << 42 << "clBlack";
    QTest::newRow("last standard colour") << 65 << "clDefault";
    QTest::newRow("first web colour") << 66 << "clWebSnow";
    QTest::newRow("last web colour") << 194 << "clWebSteelBlue";
    QTest::newRow("first document colour") << 195 << "clIntrari";
    QTest::newRow("last document colour") << 204 << "clImplicitT";
}

void TestKeldColorNames::tableHasItsBlocks() {
    QFETCH(int, row);
    QFETCH(QString, name);

    // 205 rows, and the four block counts must add up to that total, so a row added to a block
    // without its count being updated fails here.
    QCOMPARE(int(ColorNameMap.size()), 205);
    QCOMPARE(FrameworkColorCount + StandardColorCount + WebColorCount + DocumentColorCount, 205);
    QCOMPARE(QString::fromLatin1(ColorNameMap[row].Name), name);
}

void TestKeldColorNames::documentedValues_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<TColor>("value");

    // The framework's and the document kinds' colours.
    QTest::newRow("clMenuTracking") << "clMenuTracking" << TColor(3573502);
    QTest::newRow("clTitleBarEnd") << "clTitleBarEnd" << TColor(2018809);
    QTest::newRow("cl1") << "cl1" << TColor(10263709);
    QTest::newRow("cl2") << "cl2" << TColor(11119017);
    QTest::newRow("clPaper") << "clPaper" << TColor(11974326);
    QTest::newRow("cl3") << "cl3" << TColor(13619151);
    QTest::newRow("clGrid") << "clGrid" << TColor(14671839);
    QTest::newRow("clEdit") << "clEdit" << TColor(15724527);
    QTest::newRow("clOther") << "clOther" << TColor(10975534);
    QTest::newRow("clActiveTitleBar") << "clActiveTitleBar" << TColor(9061639);
    QTest::newRow("clInactiveTitleBar") << "clInactiveTitleBar" << TColor(10132122);
    QTest::newRow("clIntrari") << "clIntrari" << TColor(13348478);
    QTest::newRow("clIntrariT") << "clIntrariT" << TColor(11967601);
    QTest::newRow("clIesiri") << "clIesiri" << TColor(12698024);
    QTest::newRow("clIesiriT") << "clIesiriT" << TColor(11382167);
    QTest::newRow("clInterne") << "clInterne" << TColor(12693659);
    QTest::newRow("clInterneT") << "clInterneT" << TColor(11378315);
    QTest::newRow("clTrezor") << "clTrezor" << TColor(11320753);
    QTest::newRow("clTrezorT") << "clTrezorT" << TColor(9874332);
    QTest::newRow("clImplicit") << "clImplicit" << TColor(12040119);
    QTest::newRow("clImplicitT") << "clImplicitT" << TColor(10790052);
    // System colours keep their index.
    QTest::newRow("clSystemColor") << "clSystemColor" << TColor(0xFF000000);
    QTest::newRow("clScrollBar") << "clScrollBar" << TColor(0xFF000000);
    QTest::newRow("clWindow") << "clWindow" << TColor(0xFF000005);
    QTest::newRow("clBtnFace") << "clBtnFace" << TColor(0xFF00000F);
    QTest::newRow("clInfoBk") << "clInfoBk" << TColor(0xFF000018);
    // clHotLight is index 26 (0x1A); index 25 has no row, as unknownNamesAndValues also shows.
    QTest::newRow("clHotLight, index 25 has no name") << "clHotLight" << TColor(0xFF00001A);
    QTest::newRow("clMenuBar") << "clMenuBar" << TColor(0xFF00001E);
    // Fixed standard colours.
    QTest::newRow("clMaroon") << "clMaroon" << TColor(0x000080);
    QTest::newRow("clNavy") << "clNavy" << TColor(0x800000);
    QTest::newRow("clRed") << "clRed" << TColor(0x0000FF);
    QTest::newRow("clMoneyGreen") << "clMoneyGreen" << TColor(0xC0DCC0);
    QTest::newRow("clSkyBlue") << "clSkyBlue" << TColor(0xF0CAA6);
    QTest::newRow("clCream") << "clCream" << TColor(0xF0FBFF);
    QTest::newRow("clMedGray") << "clMedGray" << TColor(0xA4A0A0);
    // Both lie above the 24-bit colour range and below the system-colour range that starts at
    // 0xFF000000.
    QTest::newRow("clNone") << "clNone" << TColor(0x1FFFFFFF);
    QTest::newRow("clDefault") << "clDefault" << TColor(0x20000000);
    // Web colours: the CSS colours with blue in the high byte.
    QTest::newRow("clWebSnow") << "clWebSnow" << TColor(0xFAFAFF);
    QTest::newRow("clWebDarkGoldenRod") << "clWebDarkGoldenRod" << TColor(0x0B86B8);
    QTest::newRow("clWebIndigo") << "clWebIndigo" << TColor(0x82004B);
    QTest::newRow("clWebSteelBlue") << "clWebSteelBlue" << TColor(0xB48246);
}

void TestKeldColorNames::documentedValues() {
    QFETCH(QString, name);
    QFETCH(TColor, value);

    TColor found = 0;
    // IdentToColor must report success and fill the output for each listed name.
    QVERIFY(IdentToColor(name, &found));
    QCOMPARE(found, value);
}

void TestKeldColorNames::namesAreUnique() {
    QSet<QString> seen;
    for (const TColorName& row : ColorNameMap) {
        // Upper-cased because lookups ignore case: two names that differ only in case would
        // collide.
        const QString name = QString::fromLatin1(row.Name).toUpper();
        // The failure message names the repeated row.
        QVERIFY2(!seen.contains(name), row.Name);
        seen.insert(name);
    }
}

void TestKeldColorNames::everyRowRoundTrips() {
    // Name to colour gives the row's value; colour to name gives the first row with that value,
    // whose name leads back to the same value.
    for (qsizetype i = 0; i < qsizetype(ColorNameMap.size()); ++i) {
        const TColorName& row = ColorNameMap[i];
        TColor color = 0;
        // The lower-cased name must still find the row, which shows that name lookup ignores case.
        QVERIFY2(IdentToColor(QString::fromLatin1(row.Name).toLower(), &color), row.Name);
        QCOMPARE(color, row.Value);

        QString name;
        // The reverse lookup must succeed for every value in the table and give the name of the
        // earliest row with that value.
        QVERIFY2(ColorToIdent(color, &name), row.Name);
        qsizetype first = 0;
        // Stops at row i at the latest, since row i itself holds the value.
        while (ColorNameMap[first].Value != color)
            ++first;
        QCOMPARE(name, QString::fromLatin1(ColorNameMap[first].Name));
        QVERIFY(first <= i);
        TColor again = 0;
        QVERIFY(IdentToColor(name, &again));
        QCOMPARE(again, color);
    }
    // Shared values name their first row.
    QString name;
    QVERIFY(ColorToIdent(0x808080, &name));
    QCOMPARE(name, QStringLiteral("clGray"));
    // clScrollBar shares its value with clSystemColor, which comes earlier, so the reverse lookup
    // gives clSystemColor.
    QVERIFY(ColorToIdent(clScrollBar, &name));
    QCOMPARE(name, QStringLiteral("clSystemColor"));
    QVERIFY(ColorToIdent(clImplicit, &name));
    QCOMPARE(name, QStringLiteral("clImplicit"));
}

void TestKeldColorNames::unknownNamesAndValues() {
    // The values 123 and "unchanged" show that failing lookups leave their outputs as they were.
    TColor color = 123;
    QVERIFY(!IdentToColor(QStringLiteral("clOtherr"), &color));
    QVERIFY(!IdentToColor(QString(), &color));
    // IdentToColor takes names only: the decimal value of a table colour is not found.
    QVERIFY(!IdentToColor(QStringLiteral("10975534"), &color));
    QCOMPARE(color, TColor(123));
    QString name = QStringLiteral("unchanged");
    QVERIFY(!ColorToIdent(0x123456, &name));
    QVERIFY(!ColorToIdent(0xFF000019, &name)); // system colour index 25 has no name
    QCOMPARE(name, QStringLiteral("unchanged"));
}

void TestKeldColorNames::colorFromName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");

    QTest::newRow("framework name") << "clOther" << TColor(10975534);
    QTest::newRow("name in capitals") << "CLIMPLICITT" << TColor(10790052);
    QTest::newRow("system colour name") << "clbtnface" << TColor(0xFF00000F);
    QTest::newRow("web colour name") << "clWebSnow" << TColor(0xFAFAFF);
    // A leading $ reads hexadecimal digits in either case, up to eight of them, so system colours
    // can be written this way as well.
    QTest::newRow("hexadecimal") << "$FF" << TColor(255);
    QTest::newRow("hexadecimal in lower case") << "$00ff00" << TColor(0x00FF00);
    QTest::newRow("eight hexadecimal digits") << "$FF00000F" << TColor(0xFF00000F);
    // Unknown names, empty text and plain decimals give 16777215 (0xFFFFFF, white) instead of an
    // error.
    QTest::newRow("unknown name") << "clNoSuchColour" << TColor(16777215);
    QTest::newRow("empty") << "" << TColor(16777215);
    QTest::newRow("a decimal number is no name") << "255" << TColor(16777215);
}

void TestKeldColorNames::colorFromName() {
    QFETCH(QString, text);
    QFETCH(TColor, color);

    QCOMPARE(ColorFromName(text), color);
}

void TestKeldColorNames::colorFromNameMalformedNumber_data() {
    QTest::addColumn<QString>("text");

    // After $, anything other than one to eight hexadecimal digits throws instead of falling back
    // to white.
    QTest::newRow("no digits") << "$";
    QTest::newRow("not hexadecimal") << "$XYZ";
    QTest::newRow("nine digits") << "$123456789";
    QTest::newRow("blank inside") << "$ FF";
    QTest::newRow("sign") << "$-1";
}

void TestKeldColorNames::colorFromNameMalformedNumber() {
    QFETCH(QString, text);

    QVERIFY_THROWS_EXCEPTION(EColorConvertError, ColorFromName(text));
    // The call is repeated to catch the exception and check that its message quotes the text that
    // failed.
    try {
        ColorFromName(text);
    } catch (const EColorConvertError& error) {
        QVERIFY(error.message().contains(text));
    }
}

void TestKeldColorNames::stringToColor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");

    // Unlike ColorFromName, StringToColor accepts decimal text, read as a signed number.
    QTest::newRow("name") << "clEdit" << clEdit;
    QTest::newRow("name in any case") << "CLWHITE" << clWhite;
    QTest::newRow("decimal") << "10975534" << clOther;
    // -16777201 as a 32-bit value is 0xFF00000F, system index 15, which is clBtnFace.
    QTest::newRow("negative decimal: a system colour") << "-16777201" << clBtnFace;
    QTest::newRow("hexadecimal") << "$FF" << clRed;
}

void TestKeldColorNames::stringToColor() {
    QFETCH(QString, text);
    QFETCH(TColor, color);

    QCOMPARE(StringToColor(text), color);
}

void TestKeldColorNames::stringToColorRejects_data() {
    QTest::addColumn<QString>("text");

    // Where ColorFromName falls back to white, StringToColor throws for unknown names, empty text
    // and broken numbers.
    QTest::newRow("misspelt name") << "clOtherr";
    QTest::newRow("empty") << "";
    QTest::newRow("digits and letters") << "12abc";
    QTest::newRow("bad hexadecimal") << "$G";
}

void TestKeldColorNames::stringToColorRejects() {
    QFETCH(QString, text);

    QVERIFY_THROWS_EXCEPTION(EColorConvertError, StringToColor(text));
}

void TestKeldColorNames::controlsTakeColourNames() {
    // Form resources give colours by name: the text setters resolve them through the table.
    PlainForm form;
    // The form takes the name and stores the matching table value.
    form.setColor(QStringLiteral("clOther"));
    QCOMPARE(form.Color(), clOther);

    TKeldTitleBar bar;
    bar.setStartColor(QStringLiteral("clPaper"));
    bar.setEndColor(QStringLiteral("clActiveTitleBar"));
    bar.setTitleColor(QStringLiteral("clWhite"));
    QCOMPARE(bar.StartColor(), clPaper);
    QCOMPARE(bar.EndColor(), clActiveTitleBar);
    QCOMPARE(bar.TitleColor(), clWhite);

    TKeldGlassButton button;
    button.setColor(QStringLiteral("clIntrari"));
    button.setFontColor(QStringLiteral("clWebSnow"));
    // The setters accept decimal text as well as names.
    button.setGlyph_MaskColor(QStringLiteral("5723991"));
    QCOMPARE(button.Color(), clIntrari);
    QCOMPARE(button.FontColor(), TColor(0xFAFAFF));
    QCOMPARE(button.Glyph_MaskColor(), TColor(5723991));

    TKeldTabCtrl32 tabs;
    tabs.setMisterColor(QStringLiteral("clOther"));
    tabs.setMiddleColor(QStringLiteral("clEdit"));
    tabs.setShortcutColor(QStringLiteral("clRed"));
    QCOMPARE(tabs.MisterColor(), clOther);
    QCOMPARE(tabs.MiddleColor(), clEdit);
    QCOMPARE(tabs.ShortcutColor(), clRed);

    TKeldFmtLabel label;
    label.setFontColor(QStringLiteral("clBtnText"));
    label.setShadowColor(QStringLiteral("clBlack"));
    QCOMPARE(label.FontColor(), clBtnText);
    QCOMPARE(label.ShadowColor(), clBlack);

    // A name the table does not hold is an error and leaves the colour as it was.
    QVERIFY_THROWS_EXCEPTION(EColorConvertError, form.setColor(QStringLiteral("clOthr")));
    // The failed setter call left the colour it held before.
    QCOMPARE(form.Color(), clOther);
}

KEP_TEST_MAIN(TestKeldColorNames)
#include "tst_keldcolornames.moc"
