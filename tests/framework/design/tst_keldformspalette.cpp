/*
 * Tests the two groups of settings kept in the program folder's DESIGN.INI: a three-by-three forms
 * palette and the colours and fonts of the message dialogs. The palette lives in the global
 * FormsPalette and is saved cell by cell under [KEP_FORMS_PALETTE]. Message settings are read and
 * written per dialog type under [KEP_DESIGN]. init gives each test a renewed folder and resets
 * FormsPalette to the defaults. Each test then checks the palette, the exact bytes of the INI
 * file, and the list of files in the folder, which would reveal a second, differently spelled INI
 * file.
 */
#include "KeldColorNames.h"
#include "KeldFormsPalette.h"
#include "KeldMessageColors.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>

// The settings of the visual layer kept in "DESIGN.INI": the forms palette and the colours of the
// message dialogs.
namespace {
// Returns an empty array when the file cannot be opened, so a missing file compares as no content.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY in this void helper returns only from the helper; the failure is still recorded and the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Flattens row by row, which is the order defaultCells and defaultsWith use for their indexes.
QList<TColor> cells(const TFormsPalette& palette) {
    QList<TColor> list;
    for (const auto& row : palette) {
        for (TColor cell : row)
            list.append(cell);
    }
    return list;
}

// The nine default cells, row by row.
const QList<TColor> defaultCells = {8437480, 11056031, 6844400,  8421504, 9082263,
                                    9807016, 11111256, 11644033, 12371089};

// Row and column are 1-based; for row 2, column 3 the index is 1 * 3 + 2 = 5, which is the sixth
// cell.
QList<TColor> defaultsWith(int row, int column, TColor color) {
    QList<TColor> palette = defaultCells;
    palette[(row - 1) * 3 + column - 1] = color;
    return palette;
}
} // namespace

class TestKeldFormsPalette : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultPalette();
    void readPalette_data();
    void readPalette();
    void saveCell();
    void saveCellIntoExistingFile();
    void saveCellOutsideThePalette_data();
    void saveCellOutsideThePalette();
    void resetPalette();

    void messageDefaults_data();
    void messageDefaults();
    void readMessageColors();
    void messageColorsRoundTrip();
    void messageTypeOutOfRange();

private:
    // Both helpers look only at the current test's folder. files() lists regular files only, so a
    // test can assert that exactly one INI file exists and how it is spelled.
    QString path(const QString& name) const { return m_folder->filePath(name); }
    QStringList files() const { return QDir(m_folder->path()).entryList(QDir::Files); }

    testfiles::PerTestFolder<TTestProgramFolder> m_folder;
};

// FormsPalette is global and outlives each test function, so it is put back to the defaults along
// with the renewed folder.
void TestKeldFormsPalette::init() {
    QVERIFY(m_folder.renew());
    FormsPalette = DefaultFormsPalette;
}

void TestKeldFormsPalette::cleanup() {
    m_folder.drop();
}

// The first cell is checked twice: in decimal in the flattened list, and here in hex. Index [1][0]
// is the fourth flattened cell. Keys are "row.column" with 1-based numbers.
void TestKeldFormsPalette::defaultPalette() {
    QCOMPARE(cells(DefaultFormsPalette), defaultCells);
    QCOMPARE(DefaultFormsPalette[0][0], TColor(0x80BEE8));
    QCOMPARE(DefaultFormsPalette[1][0], TColor(0x808080));
    QCOMPARE(FormsPaletteKey(2, 3), QStringLiteral("2.3"));
}

void TestKeldFormsPalette::readPalette_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QList<TColor>>("expected");

    // The rows show four things: the file name is matched without regard to case; a value that is
    // not an integer leaves its cell at the default; a negative value reads as the system colour
    // clBtnFace; keys outside [KEP_FORMS_PALETTE] are ignored.
    QTest::newRow("no file") << "DESIGN.INI" << QByteArray() << defaultCells;
    QTest::newRow("only cell 1.1")
        << "DESIGN.INI" << QByteArray("[KEP_FORMS_PALETTE]\r\n1.1=255\r\n")
        << defaultsWith(1, 1, 255);
    QTest::newRow("the file spelled Design.ini")
        << "Design.ini" << QByteArray("[KEP_FORMS_PALETTE]\r\n3.2=0\r\n") << defaultsWith(3, 2, 0);
    QTest::newRow("a value that is no integer")
        << "DESIGN.INI" << QByteArray("[KEP_FORMS_PALETTE]\r\n2.2=grey\r\n") << defaultCells;
    QTest::newRow("a system colour")
        << "DESIGN.INI" << QByteArray("[KEP_FORMS_PALETTE]\r\n1.3=-16777201\r\n")
        << defaultsWith(1, 3, clBtnFace);
    QTest::newRow("other sections do not count")
        << "DESIGN.INI" << QByteArray("[KEP_DESIGN]\r\n1.1=255\r\n[KEP_FORMS_PALETTE]\r\n")
        << defaultCells;
}

void TestKeldFormsPalette::readPalette() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QList<TColor>, expected);

    // A null content means the folder holds no INI file at all.
    if (!content.isNull())
        writeFile(path(fileName), content);
    FormsPalette[0][0] = 1; // whatever was there before
    // The "no file" row expects all defaults, so reading starts from the default palette rather
    // than the current cells, which drops the 1 put into the first cell.
    ReadFormsPalette();
    QCOMPARE(cells(FormsPalette), expected);
}

void TestKeldFormsPalette::saveCell() {
    // One call updates the in-memory cell and writes the file at once, creating DESIGN.INI with
    // only that key.
    SaveFormsPaletteCell(2, 3, 255);
    QCOMPARE(cells(FormsPalette), defaultsWith(2, 3, 255));
    QCOMPARE(files(), QStringList{"DESIGN.INI"});
    QCOMPARE(readAll(path(QStringLiteral("DESIGN.INI"))),
             QByteArray("[KEP_FORMS_PALETTE]\r\n2.3=255\r\n"));

    // Saved at once: read back by another reader.
    FormsPalette = DefaultFormsPalette;
    // Resetting the palette first proves that the 255 comes from the file, not from memory left
    // over after the save.
    ReadFormsPalette();
    QCOMPARE(cells(FormsPalette), defaultsWith(2, 3, 255));
}

void TestKeldFormsPalette::saveCellIntoExistingFile() {
    writeFile(path(QStringLiteral("Design.ini")),
              "[KEP_DESIGN]\r\nMSG_COLOR_0=1\r\n[KEP_FORMS_PALETTE]\r\n1.1=5\r\n2.1=6\r\n");
    // The existing file is reused even though it is spelled differently. The other section and the
    // other key stay byte for byte, and clBtnFace is stored as its negative integer value.
    SaveFormsPaletteCell(1, 1, clBtnFace);
    QCOMPARE(files(), QStringList{"Design.ini"});
    QCOMPARE(readAll(path(QStringLiteral("Design.ini"))),
             QByteArray("[KEP_DESIGN]\r\nMSG_COLOR_0=1\r\n[KEP_FORMS_PALETTE]\r\n1.1=-16777201\r\n"
                        "2.1=6\r\n"));
}

void TestKeldFormsPalette::saveCellOutsideThePalette_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    QTest::newRow("row 0") << 0 << 1;
    QTest::newRow("row 4") << 4 << 1;
    QTest::newRow("column 0") << 1 << 0;
    QTest::newRow("column 4") << 3 << 4;
    QTest::newRow("negative") << -1 << -1;
}

void TestKeldFormsPalette::saveCellOutsideThePalette() {
    QFETCH(int, row);
    QFETCH(int, column);

    // The range is checked before anything changes: after the throw the palette still holds the
    // defaults and no file has been created.
    QVERIFY_THROWS_EXCEPTION(EKeldError, SaveFormsPaletteCell(row, column, 255));
    QCOMPARE(cells(FormsPalette), defaultCells);
    QVERIFY(files().isEmpty());
}

void TestKeldFormsPalette::resetPalette() {
    writeFile(path(QStringLiteral("DESIGN.INI")), "[KEP_FORMS_PALETTE]\r\n2.2=1\r\n");
    FormsPalette[1][1] = 1;
    // All nine defaults are written. The key already in the file is rewritten where it stands, and
    // the missing keys follow in row order.
    ResetFormsPalette();
    QCOMPARE(cells(FormsPalette), defaultCells);
    QCOMPARE(readAll(path(QStringLiteral("DESIGN.INI"))),
             QByteArray("[KEP_FORMS_PALETTE]\r\n2.2=9082263\r\n1.1=8437480\r\n1.2=11056031\r\n"
                        "1.3=6844400\r\n2.1=8421504\r\n2.3=9807016\r\n3.1=11111256\r\n"
                        "3.2=11644033\r\n3.3=12371089\r\n"));
}

void TestKeldFormsPalette::messageDefaults_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<TColor>("background");

    // Each type from 0 to 4 has its own dialog colour; the custom type 4 has 0.
    QTest::newRow("warning") << 0 << TColor(8638183);
    QTest::newRow("error") << 1 << TColor(8559852);
    QTest::newRow("information") << 2 << TColor(9228679);
    QTest::newRow("confirmation") << 3 << TColor(14142105);
    QTest::newRow("custom") << 4 << TColor(0);
}

void TestKeldFormsPalette::messageDefaults() {
    QFETCH(int, type);
    QFETCH(TColor, background);

    const TKeldMessageColors colors = DefaultMessageColors(type);
    QCOMPARE(colors.DlgColor, background);
    // Every type shares these three text defaults; only the dialog colour differs between types.
    const QList<TKeldMessageText> expected = {
        {QStringLiteral("Tahoma"), clWhite, 11, 0},
        {QStringLiteral("Tahoma"), clBlack, 8, 1},
        {QStringLiteral("Tahoma"), clBlack, 7, 0},
    };
    for (int i = 0; i < MessageTextCount; ++i)
        QVERIFY(colors.Texts[i] == expected[i]);
    // Keys embed the type and, for texts, a 1-based text number: type 2 with text 3 gives
    // MSG_FSTYLE_2_3.
    QCOMPARE(MessageColorKey(type), QStringLiteral("MSG_COLOR_%1").arg(type));
    QCOMPARE(MessageTextKey("MSG_FSTYLE_", type, 3), QStringLiteral("MSG_FSTYLE_%1_3").arg(type));
}

void TestKeldFormsPalette::readMessageColors() {
    // Keys of the type replace the current values; the rest, and other types' keys, do not.
    writeFile(path(QStringLiteral("DESIGN.INI")),
              "[KEP_DESIGN]\r\nMSG_COLOR_1=255\r\nMSG_FNAME_1_2=Verdana\r\nMSG_FSIZE_1_3=big\r\n"
              "MSG_FCOLOR_1_1=-16777201\r\nMSG_COLOR_2=7\r\n");
    // Setting the size to 9 first shows that an unreadable size ("big") keeps the value passed in
    // rather than falling back to the default.
    TKeldMessageColors colors = DefaultMessageColors(1);
    colors.Texts[2].FontSize = 9;
    ReadMessageColors(1, colors);
    // Text numbers in keys are 1-based: MSG_FNAME_1_2 lands in Texts[1] and MSG_FCOLOR_1_1 in
    // Texts[0]. MSG_COLOR_2 belongs to type 2 and is not read for type 1.
    TKeldMessageColors expected = DefaultMessageColors(1);
    expected.DlgColor = 255;
    expected.Texts[1].FontName = QStringLiteral("Verdana");
    expected.Texts[0].FontColor = clBtnFace;
    expected.Texts[2].FontSize = 9;
    QVERIFY(colors == expected);

    // Without a file everything stays.
    QVERIFY(QFile::remove(path(QStringLiteral("DESIGN.INI"))));
    TKeldMessageColors unchanged = colors;
    ReadMessageColors(1, unchanged);
    QVERIFY(unchanged == colors);
}

void TestKeldFormsPalette::messageColorsRoundTrip() {
    // A file spelled in lower case that already holds a palette key; the write must reuse it and
    // keep that key.
    writeFile(path(QStringLiteral("design.INI")), "[KEP_FORMS_PALETTE]\r\n1.1=5\r\n");
    TKeldMessageColors colors = DefaultMessageColors(3);
    colors.DlgColor = 0x123456;
    colors.Texts[0] = {QStringLiteral("DejaVu Sans"), clRed, 14, 1};
    colors.Texts[2].FontStyle = 1;
    WriteMessageColors(3, colors);
    QCOMPARE(files(), QStringList{"design.INI"});

    // Reading into fresh defaults gives back every field written, including the replaced first
    // text and the changed style of the third.
    TKeldMessageColors read = DefaultMessageColors(3);
    ReadMessageColors(3, read);
    QVERIFY(read == colors);
    // Another type is not touched by the write.
    TKeldMessageColors other = DefaultMessageColors(0);
    ReadMessageColors(0, other);
    QVERIFY(other == DefaultMessageColors(0));
    // The palette section in the same file survives the message write.
    ReadFormsPalette();
    QCOMPARE(FormsPalette[0][0], TColor(5));
}

void TestKeldFormsPalette::messageTypeOutOfRange() {
    TKeldMessageColors colors;
    // Type 5 and type -1 are out of range for each of the three calls, and the failed write leaves
    // the folder without files.
    QVERIFY_THROWS_EXCEPTION(EKeldError, DefaultMessageColors(5));
    QVERIFY_THROWS_EXCEPTION(EKeldError, ReadMessageColors(-1, colors));
    QVERIFY_THROWS_EXCEPTION(EKeldError, WriteMessageColors(5, colors));
    QVERIFY(files().isEmpty());
}

KEP_TEST_MAIN(TestKeldFormsPalette)
#include "tst_keldformspalette.moc"
