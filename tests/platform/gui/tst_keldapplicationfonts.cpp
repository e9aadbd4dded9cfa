// The design's font files: registered from the folders given, skipped cleanly when missing or
// damaged.

#include "KeldApplicationFonts.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// fonts-wine's Tahoma, which the project's set-up installs.
const QString InstalledTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

} // namespace

class TestKeldApplicationFonts : public QObject {
    Q_OBJECT

private slots:
    // First: the rows below register copies that are deleted after them.
    void formsGetTahoma();
    void registersTheFilesFound_data();
    void registersTheFilesFound();
};

void TestKeldApplicationFonts::registersTheFilesFound_data() {
    QTest::addColumn<QString>("installedAs"); // the name the real file gets; empty: none
    QTest::addColumn<QByteArray>("damaged");  // a file "tahomabd.ttf" with these bytes, if any
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QStringList>("families");

    QTest::newRow("the font") << "tahoma.ttf" << QByteArray() << true << QStringList{"Tahoma"};
    QTest::newRow("its name in capitals")
        << "TAHOMA.TTF" << QByteArray() << true << QStringList{"Tahoma"};
    QTest::newRow("a damaged file beside it")
        << "tahoma.ttf" << QByteArray("not a font") << true << QStringList{"Tahoma"};
    QTest::newRow("a damaged file alone")
        << QString() << QByteArray("\0\1\0\0garbage", 11) << true << QStringList{};
    QTest::newRow("no font file") << QString() << QByteArray() << true << QStringList{};
    QTest::newRow("no folder") << QString() << QByteArray() << false << QStringList{};
}

void TestKeldApplicationFonts::registersTheFilesFound() {
    QFETCH(QString, installedAs);
    QFETCH(QByteArray, damaged);
    QFETCH(bool, folderExists);
    QFETCH(QStringList, families);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = folderExists ? dir.path() : dir.filePath("missing");
    if (!installedAs.isEmpty())
        QVERIFY2(QFile::copy(InstalledTahoma, dir.filePath(installedAs)),
                 "fonts-wine is not installed: run scripts/install-deps.sh");
    if (!damaged.isEmpty()) {
        QFile file(dir.filePath("tahomabd.ttf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(damaged), damaged.size());
        file.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("tahomabd.ttf cannot be read"));
    }

    QCOMPARE(RegisterDesignFonts({folder}), families);
}

void TestKeldApplicationFonts::formsGetTahoma() {
    QCOMPARE(RegisterDesignFonts(), QStringList{"Tahoma"});
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
}

QTEST_MAIN(TestKeldApplicationFonts)
#include "tst_keldapplicationfonts.moc"
