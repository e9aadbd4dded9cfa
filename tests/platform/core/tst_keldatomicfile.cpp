#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "testfiles.h"

#include <QMap>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <sys/stat.h>
#include <sys/xattr.h>

using namespace Qt::StringLiterals;

namespace {
using Attributes = QMap<QByteArray, QByteArray>;

// The extended attributes of `path` by name; one entry "<unreadable>" when they cannot be listed.
Attributes extendedAttributes(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    QByteArray list(65536, '\0');
    const ssize_t listed = ::listxattr(name.constData(), list.data(), size_t(list.size()));
    if (listed < 0)
        return {{"<unreadable>", QByteArray()}};
    Attributes attributes;
    for (const QByteArray& attribute : list.left(listed).split('\0')) {
        if (attribute.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t size =
            ::getxattr(name.constData(), attribute.constData(), value.data(), size_t(value.size()));
        attributes.insert(attribute, size < 0 ? QByteArray("<unreadable>") : value.left(size));
    }
    return attributes;
}

// Sets the attributes on `path`; the test fails, loudly, on a file system without them.
void setAttributes(const QString& path, const Attributes& attributes) {
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        const int result = ::setxattr(QFile::encodeName(path).constData(), it.key().constData(),
                                      it->constData(), size_t(it->size()), 0);
        QVERIFY2(result == 0,
                 qPrintable(u"%1 on %2: %3"_s.arg(QString::fromLatin1(it.key()), path,
                                                  QString::fromLocal8Bit(std::strerror(errno)))));
    }
}

// An ACL in the kernel's extended attribute form (version 2, then tag, permissions and id of each
// entry, little-endian): the owner may read and write, user 65534 and the group may read, others
// nothing (mode 0640).
QByteArray aclReadableByUser65534() {
    QByteArray acl;
    const auto append = [&acl](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl.append(char((value >> (8 * i)) & 0xFF));
    };
    const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
        append(tag, 2);
        append(permissions, 2);
        append(id, 4);
    };
    const quint32 noId = 0xFFFFFFFF;
    append(2, 4);
    entry(0x01, 6, noId);  // owner
    entry(0x02, 4, 65534); // user 65534
    entry(0x04, 4, noId);  // group
    entry(0x10, 4, noId);  // mask
    entry(0x20, 0, noId);  // others
    return acl;
}

const QByteArray accessAcl("system.posix_acl_access");
const QByteArray defaultAcl("system.posix_acl_default");

// While the object lives, the write step observer turns the file `path` into a folder once its
// replacement is prepared, so that the replacement cannot be renamed over it.
class FileTurnsIntoFolder {
public:
    explicit FileTurnsIntoFolder(const QString& path) {
        s_path = path;
        SetWriteStepObserver(&observe);
    }
    ~FileTurnsIntoFolder() { SetWriteStepObserver(nullptr); }
    FileTurnsIntoFolder(const FileTurnsIntoFolder&) = delete;
    FileTurnsIntoFolder& operator=(const FileTurnsIntoFolder&) = delete;

private:
    static void observe(KeldWriteStep step, const QString& path) {
        if (step == KeldWriteStep::Prepared && path == s_path && QFile::remove(path))
            QDir().mkpath(path + u"/inner"_s);
    }
    static inline QString s_path;
};
} // namespace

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
    void keepsExtendedAttributes_data();
    void keepsExtendedAttributes();
    void writesFilesTogether();
    void failedGroupLeavesEveryFile_data();
    void failedGroupLeavesEveryFile();
    void removesStaleReplacements();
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
    QTest::addColumn<int>("mode");       // of file.ini; -1: as created

    // The temporary file is made and then cannot take the contents: it must go again.
    QTest::newRow("full disk") << u"file.ini"_s << 2 << -1;
    QTest::newRow("path under a regular file") << u"file.ini/inner.ini"_s << -1 << -1;
    QTest::newRow("target is a directory") << u"folder"_s << -1 << -1;
    QTest::newRow("missing folder") << u"missing/file.ini"_s << -1 << -1;
    // Refused by the writer itself, so root is refused too.
    QTest::newRow("read-only file") << u"file.ini"_s << -1 << 0444;
}

void TestKeldAtomicFile::failureLeavesOldFile() {
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);
    QFETCH(int, mode);

    const QString old = path(u"file.ini"_s);
    QVERIFY(testfiles::writeBytes(old, "old contents"));
    if (mode >= 0)
        QCOMPARE(::chmod(QFile::encodeName(old).constData(), mode_t(mode)), 0);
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
    if (mode >= 0)
        QCOMPARE(*message, u"Cannot create file \"%1\". Permission denied"_s.arg(file));

    QCOMPARE(testfiles::readBytes(old), QByteArray("old contents"));
    QVERIFY(QFileInfo(m_dir->filePath(u"folder"_s)).isDir());
    QCOMPARE(testfiles::entries(m_dir->path()), before);
    QCOMPARE(testfiles::entries(m_dir->filePath(u"folder"_s)), QStringList());
}

// Whoever could read the file through an ACL or was told something by its attributes still can
// after a save; an ACL the folder would give a new file is not added to a file that had none.
void TestKeldAtomicFile::keepsExtendedAttributes_data() {
    QTest::addColumn<Attributes>("attributes");
    QTest::addColumn<bool>("folderDefaultAcl");

    QTest::newRow("user attribute") << Attributes{{"user.kep.origin", "admin"}} << false;
    QTest::newRow("access ACL") << Attributes{{accessAcl, aclReadableByUser65534()}} << false;
    QTest::newRow("user attribute and access ACL")
        << Attributes{{"user.kep.origin", ""}, {accessAcl, aclReadableByUser65534()}} << false;
    QTest::newRow("none, in a folder with a default ACL") << Attributes{} << true;
}

void TestKeldAtomicFile::keepsExtendedAttributes() {
    QFETCH(Attributes, attributes);
    QFETCH(bool, folderDefaultAcl);

    if (folderDefaultAcl)
        setAttributes(m_dir->path(), {{defaultAcl, aclReadableByUser65534()}});
    const QString file = path(u"file.ini"_s);
    QVERIFY(testfiles::writeBytes(file, "old"));
    if (folderDefaultAcl)
        QCOMPARE(::removexattr(QFile::encodeName(file).constData(), accessAcl.constData()), 0);
    setAttributes(file, attributes);
    QCOMPARE(extendedAttributes(file), attributes);
    const int mode = testfiles::modeOf(file);

    WriteFileAtomically(file, "new");

    QCOMPARE(testfiles::readBytes(file), QByteArray("new"));
    QCOMPARE(extendedAttributes(file), attributes);
    QCOMPARE(testfiles::modeOf(file), mode);
}

void TestKeldAtomicFile::writesFilesTogether() {
    const QString first = path(u"first.ini"_s);
    const QString second = path(u"second.ini"_s);
    QVERIFY(testfiles::writeBytes(second, "second old"));

    WriteFilesAtomically({{first, "first new"}, {second, "second new"}});

    QCOMPARE(testfiles::readBytes(first), QByteArray("first new"));
    QCOMPARE(testfiles::readBytes(second), QByteArray("second new"));
    QCOMPARE(testfiles::entries(m_dir->path()), (QStringList{u"first.ini"_s, u"second.ini"_s}));
}

// Files written together change together or not at all: when the second cannot be prepared,
// nothing is placed; when it cannot be placed, the first is put back.
void TestKeldAtomicFile::failedGroupLeavesEveryFile_data() {
    QTest::addColumn<bool>("firstExisted");
    QTest::addColumn<bool>("secondTurnsIntoFolder"); // else: it is too large for the disk

    QTest::newRow("second too large") << true << false;
    QTest::newRow("second too large, first new") << false << false;
    QTest::newRow("second cannot be placed") << true << true;
    QTest::newRow("second cannot be placed, first new") << false << true;
}

void TestKeldAtomicFile::failedGroupLeavesEveryFile() {
    QFETCH(bool, firstExisted);
    QFETCH(bool, secondTurnsIntoFolder);

    const QString first = path(u"first.ini"_s);
    const QString second = path(u"second.ini"_s);
    if (firstExisted) {
        QVERIFY(testfiles::writeBytes(first, "first old"));
        QCOMPARE(::chmod(QFile::encodeName(first).constData(), 0640), 0);
    }
    QVERIFY(testfiles::writeBytes(second, "second old"));

    std::optional<QString> message;
    {
        std::optional<FileTurnsIntoFolder> turnsIntoFolder;
        std::optional<testfiles::ScopedFileSizeLimit> limit;
        if (secondTurnsIntoFolder)
            turnsIntoFolder.emplace(second);
        else
            QVERIFY(limit.emplace(64).isValid());
        message = testfiles::thrownMessage<EFCreateError>([&] {
            WriteFilesAtomically({{first, "first new"}, {second, QByteArray(100, 'x')}});
        });
    }
    QVERIFY2(message, "WriteFilesAtomically() did not throw EFCreateError");
    QVERIFY2(message->contains(second), qPrintable(*message));

    if (firstExisted) {
        QCOMPARE(testfiles::readBytes(first), QByteArray("first old"));
        QCOMPARE(testfiles::modeOf(first), 0640);
    }
    if (secondTurnsIntoFolder)
        QVERIFY(QFileInfo(second).isDir());
    else
        QCOMPARE(testfiles::readBytes(second), QByteArray("second old"));
    QCOMPARE(testfiles::entries(m_dir->path()), firstExisted
                                                    ? (QStringList{u"first.ini"_s, u"second.ini"_s})
                                                    : QStringList{u"second.ini"_s});
}

// Only hidden files named after the file, a marker and six characters are leftovers of ours.
void TestKeldAtomicFile::removesStaleReplacements() {
    const QStringList kept{u".file.ini.kep-Ab12C"_s,   u".file.ini.kep-Ab12Cde"_s,
                           u".other.ini.kep-Ab12Cd"_s, u"file.ini"_s,
                           u"file.ini.kep-Ab12Cd"_s,   u"file.ini.bak"_s};
    const QStringList stale{u".file.ini.kep-Ab12Cd"_s, u".file.ini.kep-xYZ789"_s};
    for (const QString& name : kept + stale)
        QVERIFY(testfiles::writeBytes(path(name), "x"));
    // Through a symbolic link, the leftovers lie beside the file it points to.
    QVERIFY(QDir(m_dir->path()).mkdir(u"target"_s));
    QVERIFY(testfiles::writeBytes(path(u"target/linked.ini"_s), "x"));
    QVERIFY(testfiles::writeBytes(path(u"target/.linked.ini.kep-Ab12Cd"_s), "x"));
    QVERIFY(QFile::link(path(u"target/linked.ini"_s), path(u"link.ini"_s)));

    RemoveStaleReplacements(path(u"file.ini"_s));
    RemoveStaleReplacements(path(u"link.ini"_s));

    QStringList expected = kept + QStringList{u"link.ini"_s, u"target"_s};
    expected.sort();
    QCOMPARE(testfiles::entries(m_dir->path()), expected);
    QCOMPARE(testfiles::entries(path(u"target"_s)), QStringList{u"linked.ini"_s});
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
