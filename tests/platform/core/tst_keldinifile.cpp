/*
 * Qt Test cases for the INI reading and writing functions, run against a program folder that
 * `PerTestFolder` renews before each test row and drops after it. Each test writes raw bytes into
 * that folder, calls `ReadIniString`, `WriteIniString`, `ResolveProgramFile` or a `KeldIniFile`
 * object, and then compares the returned strings or the exact bytes left on disk. Bare names such
 * as "test.ini" are resolved against the program folder, so the tests pass the bare name and check
 * the file at `programFile(...)`. Each `_data` method adds columns in the same order its test
 * fetches them. The two helpers create a Unix socket file and read its inode, so the
 * unreadable-file test can show that the file was neither opened nor replaced.
 */
#include "KeldExceptions.h"
#include "KeldIniFile.h"
#include "KeldTestProgramFolder.h"
#include "testfiles.h"

#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Leaves a Unix socket file at `path`.
bool bindSocket(const QString& path) {
    // `bind` needs the path in local 8-bit bytes rather than as a `QString`.
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // `address` is zero-initialised and only `size()` bytes are copied, so the terminating zero
    // comes from that initialisation. A name as long as `sun_path` would leave no room for it and
    // is refused.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // The socket never listens. Binding alone creates the socket file, and that file stays on disk
    // after the descriptor is closed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// The inode of a socket file; 0 when `path` is missing or anything else.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    // `lstat` does not follow links, and anything that is not a socket gives 0. If the writer had
    // swapped in a regular file, the inode recorded earlier would then differ.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return 0;
    return info.st_ino;
}
} // namespace

// Setting files live in the program folder, which each test points at a fresh temporary folder.
class TestKeldIniFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void read_data();
    void read();
    void resolveProgramFile_data();
    void resolveProgramFile();
    void readsThroughResolvedNames_data();
    void readsThroughResolvedNames();
    void write_data();
    void write();
    void iniObjectSavesAllWrites();
    void unreadableFile();

private:
    // Absolute path in this row's fresh folder, used to set up and inspect files that the code
    // under test reaches by bare name.
    QString programFile(const QString& name) const { return m_dir->filePath(name); }

    testfiles::PerTestFolder<TTestProgramFolder> m_dir;
};

void TestKeldIniFile::init() {
    // Runs before every data row, so no row sees files left by another row.
    QVERIFY(m_dir.renew());
}

void TestKeldIniFile::cleanup() {
    m_dir.drop();
}

void TestKeldIniFile::read_data() {
    // A null array means no file is created, while an empty but non-null array would create an
    // empty file.
    QTest::addColumn<QByteArray>("contents"); // null: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // the default is "default"

    // One file covers several cases: a comment and a key before any section, padding around the
    // key and value, an inner '=', a commented key, an empty value, and the same key in a second
    // section.
    const QByteArray ini = "; Name=from a comment\r\n"
                           "Name=before any section\r\n"
                           "[Main]\r\n"
                           "Name = Value one  \r\n"
                           "Path=C:\\data=old\r\n"
                           ";Hidden=1\r\n"
                           "  Spaced   =   padded\r\n"
                           "Empty=\r\n"
                           "\r\n"
                           "[Other]\r\n"
                           "OnlyHere=2\r\n"
                           "Name=other\r\n";

    QTest::newRow("key") << ini << u"Main"_s << u"Name"_s << u"Value one"_s;
    QTest::newRow("section and key ignore case") << ini << u"mAIN"_s << u"NAME"_s << u"Value one"_s;
    QTest::newRow("value keeps inner =") << ini << u"Main"_s << u"Path"_s << u"C:\\data=old"_s;
    QTest::newRow("blanks around = ignored") << ini << u"Main"_s << u"Spaced"_s << u"padded"_s;
    // A key that is present but empty returns an empty string, not the default.
    QTest::newRow("empty value is not the default") << ini << u"Main"_s << u"Empty"_s << QString();
    QTest::newRow("comment line is no key") << ini << u"Main"_s << u"Hidden"_s << u"default"_s;
    QTest::newRow("key of another section") << ini << u"Main"_s << u"OnlyHere"_s << u"default"_s;
    QTest::newRow("same key in another section") << ini << u"Other"_s << u"Name"_s << u"other"_s;
    QTest::newRow("missing section") << ini << u"None"_s << u"Name"_s << u"default"_s;
    QTest::newRow("missing key") << ini << u"Main"_s << u"None"_s << u"default"_s;
    QTest::newRow("missing file") << QByteArray() << u"Main"_s << u"Name"_s << u"default"_s;
    QTest::newRow("lf line ends") << QByteArray("[Main]\nName=lf\n") << u"Main"_s << u"Name"_s
                                  << u"lf"_s;
    // The byte order mark and then the UTF-8 bytes of the letter are decoded as UTF-8.
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF[Main]\r\nName=\xC5\xA0\r\n")
                                     << u"Main"_s << u"Name"_s << u"Š"_s;
    // With no mark, the same letter is stored as one byte, and the reader is expected to map it to
    // the letter through a single-byte code page.
    QTest::newRow("ansi") << QByteArray("[Main]\r\nName=\x8A\r\n") << u"Main"_s << u"Name"_s
                          << u"Š"_s;
}

void TestKeldIniFile::read() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    if (!contents.isNull())
        QVERIFY(testfiles::writeBytes(programFile(u"test.ini"_s), contents));

    // "default" comes back for a missing file, section or key.
    QCOMPARE(ReadIniString(section, key, u"default"_s, u"test.ini"_s), expected);
}

// Names are given with "{dir}" for the program folder; with `backslashes`, every '/' of the name
// is then written as '\'.
void TestKeldIniFile::resolveProgramFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("backslashes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain name in the program folder")
        << u"test.ini"_s << false << u"{dir}/test.ini"_s;
    QTest::newRow("existing file found ignoring case")
        << u"DESIGN.INI"_s << false << u"{dir}/design.ini"_s;
    QTest::newRow("new file keeps its spelling") << u"New.ini"_s << false << u"{dir}/New.ini"_s;
    // A relative name with a folder part is not joined to the program folder. With backslashes,
    // "sub\x.ini" still comes back as "sub/x.ini", so separators are normalised.
    QTest::newRow("relative name with a folder is used as given")
        << u"sub/x.ini"_s << false << u"sub/x.ini"_s;
    QTest::newRow("relative name with backslash is used as given")
        << u"sub/x.ini"_s << true << u"sub/x.ini"_s;
    QTest::newRow("absolute name") << u"{dir}/sub/x.ini"_s << false << u"{dir}/sub/x.ini"_s;
    QTest::newRow("absolute name with backslashes")
        << u"{dir}/sub/x.ini"_s << true << u"{dir}/sub/x.ini"_s;
    // Traced: "<dir>\SUB\X.INI" becomes "<dir>/sub/x.ini", because each existing path component is
    // matched ignoring case.
    QTest::newRow("folder and file found ignoring case")
        << u"{dir}/SUB/X.INI"_s << true << u"{dir}/sub/x.ini"_s;
    // An existing folder takes its on-disk spelling, while a file that does not exist keeps the
    // spelling it was given.
    QTest::newRow("new file in an existing folder spelled otherwise")
        << u"{dir}/SUB/New.ini"_s << false << u"{dir}/sub/New.ini"_s;
}

void TestKeldIniFile::resolveProgramFile() {
    QFETCH(QString, name);
    QFETCH(bool, backslashes);
    QFETCH(QString, expected);

    // These fixtures give the case-insensitive lookups real entries to match.
    QVERIFY(testfiles::writeBytes(programFile(u"design.ini"_s), "[A]\r\n"));
    QVERIFY(QDir(m_dir->path()).mkdir(u"sub"_s));
    QVERIFY(testfiles::writeBytes(programFile(u"sub/x.ini"_s), "[A]\r\n"));

    // `{dir}` is substituted before the slashes are swapped, so the temporary folder's own path
    // gets backslashes too.
    name.replace(u"{dir}"_s, m_dir->path());
    if (backslashes)
        name.replace(u'/', u'\\');
    expected.replace(u"{dir}"_s, m_dir->path());

    QCOMPARE(ResolveProgramFile(name), expected);
}

// The resolved name is the one ReadIniString and WriteIniString use.
void TestKeldIniFile::readsThroughResolvedNames_data() {
    QTest::addColumn<QString>("name");

    QTest::newRow("other letter case") << u"DESIGN.INI"_s;
    QTest::newRow("absolute with backslashes") << u"{dir}\\Design.ini"_s;
}

void TestKeldIniFile::readsThroughResolvedNames() {
    QFETCH(QString, name);
    // Only the second row contains `{dir}`. It becomes the folder path written with backslashes,
    // as in "<dir>\Design.ini".
    name.replace(u"{dir}"_s, QString(m_dir->path()).replace(u'/', u'\\'));
    QVERIFY(testfiles::writeBytes(programFile(u"design.ini"_s), "[Main]\r\nLeft=10\r\n"));

    QCOMPARE(ReadIniString(u"Main"_s, u"Left"_s, u"0"_s, name), u"10"_s);

    WriteIniString(u"Main"_s, u"Top"_s, u"20"_s, name);
    // The write lands in the existing design.ini, appended after "Left". The entry list then shows
    // that no differently spelled file and no leftover were created.
    QCOMPARE(testfiles::readBytes(programFile(u"design.ini"_s)),
             QByteArray("[Main]\r\nLeft=10\r\nTop=20\r\n"));
    QCOMPARE(testfiles::entries(m_dir->path()), QStringList{u"design.ini"_s});
}

void TestKeldIniFile::write_data() {
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The file's spelling "Left" is kept and its padding dropped: "  Left = 1" becomes "Left=5".
    QTest::newRow("replace keeps the key's spelling")
        << QByteArray("[Main]\r\n  Left = 1\r\nTop=2\r\n") << u"MAIN"_s << u"left"_s << u"5"_s
        << QByteArray("[Main]\r\nLeft=5\r\nTop=2\r\n");
    // The new key goes after the section's last non-blank line, here the comment, and before the
    // blank line that separates it from [B].
    QTest::newRow("new key after the section's last entry")
        << QByteArray("[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\ny=2\r\n") << u"A"_s << u"z"_s << u"3"_s
        << QByteArray("[A]\r\nx=1\r\n; note\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("new key in an empty section") << QByteArray("[A]\r\n[B]\r\n") << u"a"_s << u"z"_s
                                                 << u"3"_s << QByteArray("[A]\r\nz=3\r\n[B]\r\n");
    // A file whose last line has no line end gets one before the new key.
    QTest::newRow("new key in the last section") << QByteArray("[A]\r\nx=1") << u"A"_s << u"z"_s
                                                 << u"3"_s << QByteArray("[A]\r\nx=1\r\nz=3\r\n");
    QTest::newRow("commented key is not replaced")
        << QByteArray("[A]\r\n;x=1\r\n") << u"A"_s << u"x"_s << u"2"_s
        << QByteArray("[A]\r\n;x=1\r\nx=2\r\n");
    QTest::newRow("same key of another section untouched")
        << QByteArray("[A]\r\nx=1\r\n[B]\r\nx=2\r\n") << u"B"_s << u"x"_s << u"3"_s
        << QByteArray("[A]\r\nx=1\r\n[B]\r\nx=3\r\n");
    // A new section is appended after a blank separator line.
    QTest::newRow("missing section added at the end")
        << QByteArray("; top\r\n[A]\r\nx=1\r\n") << u"B"_s << u"y"_s << u"2"_s
        << QByteArray("; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    // No second blank line is added when the file already ends with one.
    QTest::newRow("missing section after a blank line")
        << QByteArray("[A]\r\nx=1\r\n\r\n") << u"B"_s << u"y"_s << u"2"_s
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("missing file") << QByteArray() << u"B"_s << u"y"_s << u"2"_s
                                  << QByteArray("[B]\r\ny=2\r\n");
    // In a file without a mark, the new value is encoded as a single byte, as the existing value
    // is.
    QTest::newRow("ansi stays ansi") << QByteArray("[A]\r\nx=\x8A\r\n") << u"A"_s << u"y"_s
                                     << u"Č"_s << QByteArray("[A]\r\nx=\x8A\r\ny=\xC8\r\n");
    QTest::newRow("utf-8 with mark stays so")
        << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n") << u"A"_s << u"y"_s << u"Š"_s
        << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\ny=\xC5\xA0\r\n");
    // Lines the write does not touch keep their bytes, even bytes that are not valid UTF-8.
    QTest::newRow("later lines keep their bytes")
        << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n[B]\r\nbad=\xFF\r\n") << u"A"_s << u"y"_s << u"2"_s
        << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\ny=2\r\n[B]\r\nbad=\xFF\r\n");
}

void TestKeldIniFile::write() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString path = programFile(u"test.ini"_s);
    if (!before.isNull())
        QVERIFY(testfiles::writeBytes(path, before));

    WriteIniString(section, key, value, u"test.ini"_s);

    QCOMPARE(testfiles::readBytes(path), after);
    // Reading back the written value shows the write round-trips through the reader.
    QCOMPARE(ReadIniString(section, key, u"default"_s, u"test.ini"_s), value);
}

// Several writes through one KeldIniFile, saved once, land in the file.
void TestKeldIniFile::iniObjectSavesAllWrites() {
    const QString path = programFile(u"form.ini"_s);
    QVERIFY(testfiles::writeBytes(path, "[Form]\r\nLeft=1\r\n"));

    // "FORM.INI" resolves to the existing form.ini. The writes that follow change only the object
    // until `save()`.
    KeldIniFile ini(ResolveProgramFile(u"FORM.INI"_s));
    ini.writeString(u"Form"_s, u"Left"_s, u"10"_s);
    ini.writeString(u"Form"_s, u"Top"_s, u"20"_s);
    ini.writeString(u"Grid"_s, u"Width"_s, u"30"_s);
    // A read sees writes that are not yet saved, and it matches section and key ignoring case.
    QCOMPARE(ini.readString(u"form"_s, u"top"_s, QString()), u"20"_s);
    // The file is written here, with the new [Grid] section separated by a blank line as
    // `WriteIniString` would do.
    ini.save();

    QCOMPARE(testfiles::readBytes(path),
             QByteArray("[Form]\r\nLeft=10\r\nTop=20\r\n\r\n[Grid]\r\nWidth=30\r\n"));
    // The save leaves a single file: no copy with another spelling and no leftover replacement.
    QCOMPARE(testfiles::entries(m_dir->path()), QStringList{u"form.ini"_s});
}

void TestKeldIniFile::unreadableFile() {
    // A socket is a file that exists and that nobody, root included, can open for reading.
    const QString path = programFile(u"secret.ini"_s);
    QVERIFY(bindSocket(path));
    // A replacement would be a regular file with a new inode, and `inodeOf` would then return 0.
    const ino_t inode = inodeOf(path);

    // A file that exists but cannot be opened is read as if missing, so the default comes back
    // without an exception.
    QCOMPARE(ReadIniString(u"Main"_s, u"Name"_s, u"default"_s, u"secret.ini"_s), u"default"_s);

    // A writer must not replace a file it could not read.
    const auto message = testfiles::thrownMessage<EFOpenError>(
        [&] { WriteIniString(u"Main"_s, u"Name"_s, u"new"_s, u"secret.ini"_s); });
    QVERIFY2(message, "WriteIniString() did not throw EFOpenError");
    QVERIFY2(message->contains(path), qPrintable(*message));
    // The socket file is still the same inode, so it was not replaced.
    QCOMPARE(inodeOf(path), inode);
    // The failed write leaves no temporary file beside the socket.
    QCOMPARE(testfiles::entries(m_dir->path()), QStringList{u"secret.ini"_s});
}

QTEST_GUILESS_MAIN(TestKeldIniFile)
#include "tst_keldinifile.moc"
