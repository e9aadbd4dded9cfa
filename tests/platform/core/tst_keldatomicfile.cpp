#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestKeldAtomicFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesContents_data();
    void writesContents();
    void keepsPermissions_data();
    void keepsPermissions();
    void failureLeavesOldFile_data();
    void failureLeavesOldFile();
    void linkAtPath_data();
    void linkAtPath();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    testfiles::PerTestFolder<QTemporaryDir> m_dir;
};

void TestKeldAtomicFile::init() {
    QVERIFY(m_dir.renew());
}

void TestKeldAtomicFile::cleanup() {
    m_dir.drop();
}

void TestKeldAtomicFile::writesContents_data() {
    QTest::addColumn<QByteArray>("old"); // null: no file before
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("new file") << QByteArray() << QByteArray("line\r\n");
    QTest::newRow("shorter than the old file")
        << QByteArray("a much longer old text\r\n") << QByteArray("new\r\n");
    QTest::newRow("empty") << QByteArray("old\r\n") << QByteArray("");
    QTest::newRow("binary") << QByteArray("old") << QByteArray("\0\xFF\r\n\0", 5);
}

void TestKeldAtomicFile::writesContents() {
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, contents);

    const QString file = path(u"file.ini"_s);
    if (!old.isNull())
        QVERIFY(testfiles::writeBytes(file, old));

    WriteFileAtomically(file, contents);

    QCOMPARE(testfiles::readBytes(file), contents);
    QCOMPARE(testfiles::entries(m_dir->path()), QStringList{u"file.ini"_s});
}

void TestKeldAtomicFile::keepsPermissions_data() {
    QTest::addColumn<int>("mode");

    QTest::newRow("0600") << 0600;
    QTest::newRow("0644") << 0644;
    QTest::newRow("0640") << 0640;
}

void TestKeldAtomicFile::keepsPermissions() {
    QFETCH(int, mode);

    const QString file = path(u"file.ini"_s);
    QVERIFY(testfiles::writeBytes(file, "old"));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);

    WriteFileAtomically(file, "new");

    QCOMPARE(testfiles::readBytes(file), QByteArray("new"));
    QCOMPARE(testfiles::modeOf(file), mode);
}

void TestKeldAtomicFile::failureLeavesOldFile_data() {
    QTest::addColumn<QString>("target"); // relative to the temporary folder
    QTest::addColumn<int>("sizeLimit");  // the most bytes a file may hold; -1: no limit

    // The temporary file is made and then cannot take the contents: it must go again.
    QTest::newRow("full disk") << u"file.ini"_s << 2;
    QTest::newRow("path under a regular file") << u"file.ini/inner.ini"_s << -1;
    QTest::newRow("target is a directory") << u"folder"_s << -1;
    QTest::newRow("missing folder") << u"missing/file.ini"_s << -1;
}

void TestKeldAtomicFile::failureLeavesOldFile() {
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);

    const QString old = path(u"file.ini"_s);
    QVERIFY(testfiles::writeBytes(old, "old contents"));
    QVERIFY(QDir(m_dir->path()).mkdir(u"folder"_s));
    const QStringList before = testfiles::entries(m_dir->path());

    const QString file = path(target);
    std::optional<QString> message;
    {
        std::optional<testfiles::ScopedFileSizeLimit> limit;
        if (sizeLimit >= 0)
            QVERIFY(limit.emplace(rlim_t(sizeLimit)).isValid());
        message =
            testfiles::thrownMessage<EFCreateError>([&] { WriteFileAtomically(file, "new"); });
    }
    QVERIFY2(message, "WriteFileAtomically() did not throw EFCreateError");
    QVERIFY2(message->contains(file), qPrintable(*message));

    QCOMPARE(testfiles::readBytes(old), QByteArray("old contents"));
    QVERIFY(QFileInfo(m_dir->filePath(u"folder"_s)).isDir());
    QCOMPARE(testfiles::entries(m_dir->path()), before);
    QCOMPARE(testfiles::entries(m_dir->filePath(u"folder"_s)), QStringList());
}

void TestKeldAtomicFile::linkAtPath_data() {
    QTest::addColumn<QString>("linkTo"); // what the link file.ini points to
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QByteArray>("victim"); // the contents of victim.txt afterwards

    // By default a link stays in place and the file it points to is replaced.
    QTest::newRow("followed: link to a file") << u"victim.txt"_s << false << QByteArray("new");
    QTest::newRow("refused: link to a file") << u"victim.txt"_s << true << QByteArray("victim");
    QTest::newRow("refused: dangling link") << u"missing.txt"_s << true << QByteArray("victim");
}

void TestKeldAtomicFile::linkAtPath() {
    QFETCH(QString, linkTo);
    QFETCH(bool, refuse);

    QVERIFY(testfiles::writeBytes(path(u"victim.txt"_s), "victim"));
    const QString link = path(u"file.ini"_s);
    QVERIFY(QFile::link(linkTo, link));
    const QStringList before = testfiles::entries(m_dir->path());

    const auto write = [&] {
        WriteFileAtomically(link, "new", refuse ? LinkAtPath::Refuse : LinkAtPath::ReplaceTarget);
    };
    if (refuse) {
        const std::optional<QString> message = testfiles::thrownMessage<EFCreateError>(write);
        QVERIFY2(message, "WriteFileAtomically() did not refuse the link");
        QVERIFY2(message->contains(link) && message->contains(u"symbolic link"_s),
                 qPrintable(*message));
    } else {
        write();
    }

    QTEST(testfiles::readBytes(path(u"victim.txt"_s)), "victim");
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), path(linkTo));
    QVERIFY(!QFileInfo::exists(path(u"missing.txt"_s)));
    QCOMPARE(testfiles::entries(m_dir->path()), before);
}

QTEST_GUILESS_MAIN(TestKeldAtomicFile)
#include "tst_keldatomicfile.moc"
