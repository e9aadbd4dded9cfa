/*
 * Tests TKeldRegistry, which keeps registry-style keys as folders under a root and each key's
 * values in a values.json file inside the key's folder. A test usually writes through one instance
 * and reads through a second one over the same root, which proves the data reached the disk. Key
 * paths and value names match without regard to case, and reads and writes need an open key.
 * Failed writes leave the previous file in place. rootFrom() and defaultRoot() decide where the
 * root lies when none is given.
 */
#include "KeldExceptions.h"
#include "KeldRegistry.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
const QString appKey = u"\\Software\\DIRuvavo\\srf"_s;
} // namespace

// Each test gets its own registry root in a temporary folder.
class TestKeldRegistry : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openKey();
    void keyNames_data();
    void keyNames();
    void integers_data();
    void integers();
    void strings_data();
    void strings();
    void valueNamesIgnoreCase();
    void readErrors_data();
    void readErrors();
    void writeWithoutKey();
    void damagedValues_data();
    void damagedValues();
    void instancesSharingAKeyKeepEachOthersValues();
    void unwritableKey();
    void integersWrittenTogether();
    void deleteKey();
    void defaultRootFromEnvironment();
    void rootFrom_data();
    void rootFrom();
    void defaultRootWithoutHome();

private:
    QString root() const { return m_root->path(); }
    QString keyFolder() const { return m_root->filePath(u"Software/DIRuvavo/srf"_s); }

    testfiles::PerTestFolder<QTemporaryDir> m_root;
};

void TestKeldRegistry::init() {
    // A root that cannot be made fails the test here, before any registry call runs.
    QVERIFY(m_root.renew());
}

void TestKeldRegistry::cleanup() {
    m_root.drop();
}

void TestKeldRegistry::openKey() {
    TKeldRegistry registry(root());
    QVERIFY(!registry.KeyExists(appKey));
    // Opening a missing key without create returns false and, as the next check shows, creates
    // nothing.
    QVERIFY(!registry.OpenKey(appKey, false));
    QVERIFY(!registry.KeyExists(appKey));

    QVERIFY(registry.OpenKey(appKey, true));
    QVERIFY(registry.KeyExists(appKey));
    QVERIFY(!registry.ValueExists(u"left"_s));
    // A second instance over the same root finds the key, so OpenKey with create made it on disk
    // at once, before any value was written.
    QVERIFY(TKeldRegistry(root()).OpenKey(appKey, false));
    // A parent of the key exists too; a sibling does not.
    QVERIFY(registry.KeyExists(u"\\Software\\DIRuvavo"_s));
    QVERIFY(!registry.KeyExists(u"\\Software\\DIRuvavo\\other"_s));
}

// A value written under `created` (each key of the list created in turn, the value in the last) is
// found under `opened`.
void TestKeldRegistry::keyNames_data() {
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<QString>("opened");

    QTest::newRow("same name") << QStringList{appKey} << appKey;
    QTest::newRow("other letter case") << QStringList{appKey} << u"\\SOFTWARE\\diruvavo\\SRF"_s;
    QTest::newRow("without leading backslash")
        << QStringList{appKey} << u"Software\\DIRuvavo\\srf"_s;
    // Empty parts between backslashes and a trailing backslash are skipped, so this still names
    // the same three-part key.
    QTest::newRow("doubled and trailing backslashes")
        << QStringList{appKey} << u"\\\\Software\\DIRuvavo\\\\srf\\"_s;
    // The subkey's parent part matches the existing parent despite its other letter case, and the
    // value is still found under the usual spelling.
    QTest::newRow("subkey created under a parent spelled otherwise")
        << QStringList{u"\\Software\\DIRuvavo"_s, u"\\SOFTWARE\\diruvavo\\Srf"_s} << appKey;
}

void TestKeldRegistry::keyNames() {
    QFETCH(QStringList, created);
    QFETCH(QString, opened);

    {
        TKeldRegistry registry(root());
        for (const QString& key : std::as_const(created))
            QVERIFY(registry.OpenKey(key, true));
        // The value goes into the key opened last; the block ends the writer before a separate
        // instance reads.
        registry.WriteInteger(u"Left"_s, 42);
    }

    TKeldRegistry registry(root());
    QVERIFY(registry.KeyExists(opened));
    QVERIFY(registry.OpenKey(opened, false));
    QCOMPARE(registry.ReadInteger(u"Left"_s), 42);
}

void TestKeldRegistry::integers_data() {
    QTest::addColumn<qint32>("value");

    QTest::newRow("zero") << qint32(0);
    QTest::newRow("positive") << qint32(1234567);
    QTest::newRow("negative") << qint32(-1);
    QTest::newRow("minimum") << std::numeric_limits<qint32>::min();
    QTest::newRow("maximum") << std::numeric_limits<qint32>::max();
}

void TestKeldRegistry::integers() {
    QFETCH(qint32, value);

    TKeldRegistry writer(root());
    QVERIFY(writer.OpenKey(appKey, true));
    writer.WriteInteger(u"left"_s, value);
    QCOMPARE(writer.ReadInteger(u"left"_s), value);

    TKeldRegistry reader(root());
    QVERIFY(reader.OpenKey(appKey, false));
    QVERIFY(reader.ValueExists(u"left"_s));
    QCOMPARE(reader.ReadInteger(u"left"_s), value);
}

void TestKeldRegistry::strings_data() {
    QTest::addColumn<QString>("value");

    // An empty value must read back without error, unlike a value that was never written.
    QTest::newRow("empty") << QString();
    // Backslashes here, and below them non-Latin letters, quotes and a newline, must all come back
    // from the file unchanged.
    QTest::newRow("text") << u"C:\\Data\\firm.db"_s;
    QTest::newRow("non-latin") << u"Šč ș 中 \"quoted\"\n"_s;
}

void TestKeldRegistry::strings() {
    QFETCH(QString, value);

    TKeldRegistry writer(root());
    QVERIFY(writer.OpenKey(appKey, true));
    writer.WriteString(u"database"_s, value);

    TKeldRegistry reader(root());
    QVERIFY(reader.OpenKey(appKey, false));
    QCOMPARE(reader.ReadString(u"database"_s), value);
}

void TestKeldRegistry::valueNamesIgnoreCase() {
    TKeldRegistry registry(root());
    QVERIFY(registry.OpenKey(appKey, true));
    registry.WriteInteger(u"LEFT"_s, 1);
    // The second write uses the same name in another case, so it replaces the first instead of
    // adding a value beside it, and 2 is read under either spelling.
    registry.WriteInteger(u"left"_s, 2);
    QVERIFY(registry.ValueExists(u"Left"_s));

    TKeldRegistry reader(root());
    QVERIFY(reader.OpenKey(appKey, false));
    QCOMPARE(reader.ReadInteger(u"Left"_s), 2);
    QCOMPARE(reader.ReadInteger(u"LEFT"_s), 2);
}

void TestKeldRegistry::readErrors_data() {
    QTest::addColumn<QString>("stored"); // "", "integer" or "string"; "no key" leaves no key open
    QTest::addColumn<bool>("readInteger");
    QTest::addColumn<QString>("message");

    const QString missing = u"Failed to get data for 'left'"_s;
    const QString wrongType = u"Invalid data type for 'left'"_s;
    QTest::newRow("missing integer") << QString() << true << missing;
    QTest::newRow("missing string") << QString() << false << missing;
    QTest::newRow("integer read from a string") << u"string"_s << true << wrongType;
    QTest::newRow("string read from an integer") << u"integer"_s << false << wrongType;
    // Reading with no key open gives the same message as reading a missing value.
    QTest::newRow("no key open") << u"no key"_s << true << missing;
}

void TestKeldRegistry::readErrors() {
    QFETCH(QString, stored);
    QFETCH(bool, readInteger);
    QFETCH(QString, message);

    TKeldRegistry registry(root());
    QVERIFY(registry.OpenKey(appKey, true));
    // Values are written as Left and read as left, so the read reaches them only through the case
    // rule. An empty stored column writes nothing, which leaves the value missing.
    if (stored == u"integer")
        registry.WriteInteger(u"Left"_s, 7);
    else if (stored == u"string")
        registry.WriteString(u"Left"_s, u"7"_s);
    else if (stored == u"no key")
        registry.CloseKey();

    const auto thrown = testfiles::thrownMessage<ERegistryException>([&] {
        if (readInteger)
            registry.ReadInteger(u"left"_s);
        else
            registry.ReadString(u"left"_s);
    });
    QVERIFY2(thrown, "no ERegistryException");
    QCOMPARE(*thrown, message);
}

void TestKeldRegistry::writeWithoutKey() {
    TKeldRegistry registry(root());
    // Writing before any key is opened throws, and so does writing after CloseKey. The empty key
    // folder below shows the failed write made no values file.
    QVERIFY_THROWS_EXCEPTION(ERegistryException, registry.WriteInteger(u"left"_s, 1));
    QVERIFY(registry.OpenKey(appKey, true));
    registry.CloseKey();
    QVERIFY_THROWS_EXCEPTION(ERegistryException, registry.WriteString(u"left"_s, u"x"_s));
    QCOMPARE(testfiles::entries(keyFolder()), QStringList());
}

// A damaged values file reads as a key without values, and the next write replaces it.
void TestKeldRegistry::damagedValues_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("readError");

    const QString missing = u"Failed to get data for 'left'"_s;
    // The length is given because the data begins with a NUL, which would otherwise end the byte
    // array at once.
    QTest::newRow("garbage") << QByteArray("\x00\xFF\xFEgarbage{{", 13) << missing;
    // Cut-off JSON, a top-level array and an empty file all read as a key with no values, so the
    // read reports the value as missing.
    QTest::newRow("cut short") << QByteArray("{\"left\": {\"type\": \"REG_DWORD\", \"da")
                               << missing;
    QTest::newRow("not an object") << QByteArray("[1, 2, 3]") << missing;
    QTest::newRow("empty") << QByteArray() << missing;
    // Where the file parses but the entry is not a typed object, the read reports a wrong type
    // instead.
    QTest::newRow("value without type")
        << QByteArray("{\"left\": 5}") << u"Invalid data type for 'left'"_s;
    // 4294967296 is one past the largest unsigned 32-bit number, so it fits no REG_DWORD and reads
    // as the wrong type.
    QTest::newRow("integer too large")
        << QByteArray("{\"left\": {\"type\": \"REG_DWORD\", \"data\": 4294967296}}")
        << u"Invalid data type for 'left'"_s;
}

void TestKeldRegistry::damagedValues() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, readError);

    QVERIFY(TKeldRegistry(root()).OpenKey(appKey, true));
    // A throwaway instance creates the key, and then its values file is overwritten with the
    // damaged bytes.
    QVERIFY(testfiles::writeBytes(keyFolder() + u"/values.json"_s, contents));

    TKeldRegistry registry(root());
    QVERIFY(registry.OpenKey(appKey, false));
    const auto thrown =
        testfiles::thrownMessage<ERegistryException>([&] { registry.ReadInteger(u"left"_s); });
    QVERIFY2(thrown, "no ERegistryException");
    QCOMPARE(*thrown, readError);

    // The write after the failed read succeeds and replaces the damaged file, as the fresh reader
    // shows.
    registry.WriteInteger(u"left"_s, 3);
    TKeldRegistry reader(root());
    QVERIFY(reader.OpenKey(appKey, false));
    QCOMPARE(reader.ReadInteger(u"left"_s), 3);
}

// Two forms may hold the same key open; one's write must not drop what the other wrote.
void TestKeldRegistry::instancesSharingAKeyKeepEachOthersValues() {
    TKeldRegistry first(root());
    TKeldRegistry second(root());
    QVERIFY(first.OpenKey(appKey, true));
    QVERIFY(second.OpenKey(appKey, true));

    // The writes from the two instances alternate. The reader below sees all three values only if
    // each write keeps the values another instance put in the file after this one opened the key.
    first.WriteInteger(u"left"_s, 1);
    second.WriteInteger(u"top"_s, 2);
    first.WriteString(u"caption"_s, u"x"_s);

    TKeldRegistry reader(root());
    QVERIFY(reader.OpenKey(appKey, false));
    QCOMPARE(reader.ReadInteger(u"left"_s), 1);
    QCOMPARE(reader.ReadInteger(u"top"_s), 2);
    QCOMPARE(reader.ReadString(u"caption"_s), u"x"_s);
}

void TestKeldRegistry::unwritableKey() {
    TKeldRegistry registry(root());
    QVERIFY(registry.OpenKey(appKey, true));
    registry.WriteInteger(u"left"_s, 1);

    std::optional<QString> thrown;
    {
        // The values file cannot be written in full, as on a full disk.
        testfiles::ScopedFileSizeLimit fullDisk(8);
        QVERIFY(fullDisk.isValid());
        thrown = testfiles::thrownMessage<ERegistryException>(
            [&] { registry.WriteInteger(u"left"_s, 2); });
    }
    QVERIFY2(thrown, "no ERegistryException");
    // The message names the value whose write failed.
    QVERIFY2(thrown->contains(u"'left'"_s), qPrintable(*thrown));

    // After the failure the same instance still reads the old value, and so does a fresh reader
    // from the file.
    QCOMPARE(registry.ReadInteger(u"left"_s), 1);
    TKeldRegistry reader(root());
    QVERIFY(reader.OpenKey(appKey, false));
    QCOMPARE(reader.ReadInteger(u"left"_s), 1);
    // Only the values file remains in the key folder; the failed write left no other file beside
    // it.
    QCOMPARE(testfiles::entries(keyFolder()), QStringList{u"values.json"_s});
}

void TestKeldRegistry::defaultRootFromEnvironment() {
    const QString configured = m_root->filePath(u"configured"_s);
    const testfiles::ScopedEnv env("KEP_REGISTRY_ROOT", QFile::encodeName(configured));
    // The variable is set in the encoding used for file names, and defaultRoot() returns the same
    // path.
    QCOMPARE(TKeldRegistry::defaultRoot(), configured);

    TKeldRegistry registry;
    QVERIFY(registry.OpenKey(appKey, true));
    registry.WriteInteger(u"left"_s, 9);

    TKeldRegistry reader(configured);
    QVERIFY(reader.OpenKey(appKey, false));
    QCOMPARE(reader.ReadInteger(u"left"_s), 9);
}

// Values written together are one replacement of the key's file: all of them or none.
void TestKeldRegistry::integersWrittenTogether() {
    TKeldRegistry registry(root());
    QVERIFY(registry.OpenKey(appKey, true));
    registry.WriteIntegers({{u"left"_s, 1}, {u"top"_s, 2}, {u"height"_s, 3}, {u"width"_s, 4}});

    std::optional<QString> thrown;
    {
        // Under a 250-byte cap, the file holding the second set cannot be written.
        testfiles::ScopedFileSizeLimit fullDisk(250);
        QVERIFY(fullDisk.isValid());
        thrown = testfiles::thrownMessage<ERegistryException>([&] {
            registry.WriteIntegers(
                {{u"left"_s, 10}, {u"top"_s, 20}, {u"height"_s, 30}, {u"width"_s, 40000000}});
        });
    }
    QVERIFY2(thrown, "no ERegistryException");
    // The message lists every name in the order given, and the reader below still finds all four
    // old values.
    QVERIFY2(thrown->startsWith(u"Failed to set data for 'left', 'top', 'height', 'width'. "_s),
             qPrintable(*thrown));

    TKeldRegistry reader(root());
    QVERIFY(reader.OpenKey(appKey, false));
    QCOMPARE(reader.ReadInteger(u"left"_s), 1);
    QCOMPARE(reader.ReadInteger(u"top"_s), 2);
    QCOMPARE(reader.ReadInteger(u"height"_s), 3);
    QCOMPARE(reader.ReadInteger(u"width"_s), 4);
}

void TestKeldRegistry::deleteKey() {
    TKeldRegistry registry(root());
    QVERIFY(registry.OpenKey(appKey + u"\\sub"_s, true));
    registry.WriteInteger(u"x"_s, 1);
    QVERIFY(registry.OpenKey(appKey, true));
    registry.WriteInteger(u"left"_s, 1);

    // The key is deleted through another letter case; its subkey goes with it while its parent
    // stays.
    QVERIFY(registry.DeleteKey(u"\\SOFTWARE\\diruvavo\\SRF"_s));
    QVERIFY(!registry.KeyExists(appKey));
    QVERIFY(!registry.KeyExists(appKey + u"\\sub"_s));
    QVERIFY(registry.KeyExists(u"\\Software\\DIRuvavo"_s));
    // The key was open: it is closed with it.
    QVERIFY_THROWS_EXCEPTION(ERegistryException, registry.WriteInteger(u"left"_s, 2));
    QVERIFY(!registry.KeyExists(appKey));

    // Deleting a key that is already gone returns false, and so does deleting the root itself,
    // whose folder stays in place.
    QVERIFY(!registry.DeleteKey(appKey));
    QVERIFY(!registry.DeleteKey(u"\\"_s));
    QVERIFY(QFileInfo(root()).isDir());
}

void TestKeldRegistry::rootFrom_data() {
    QTest::addColumn<QString>("configured");   // KEP_REGISTRY_ROOT
    QTest::addColumn<QString>("configHome");   // XDG_CONFIG_HOME
    QTest::addColumn<QString>("home");         // HOME
    QTest::addColumn<QString>("passwordHome"); // the password database's
    QTest::addColumn<QString>("expected");     // null: ERegistryException

    // Each row shows one step of the order. The configured root wins, then an absolute
    // XDG_CONFIG_HOME with KEP/registry appended, then HOME with .config/KEP/registry, then the
    // password database's home in the same way.
    QTest::newRow("configured root")
        << u"/reg"_s << u"/cfg"_s << u"/home/u"_s << u"/pw"_s << u"/reg"_s;
    QTest::newRow("config home") << QString() << u"/cfg"_s << u"/home/u"_s << u"/pw"_s
                                 << u"/cfg/KEP/registry"_s;
    // A relative XDG_CONFIG_HOME counts as unset, so HOME decides.
    QTest::newRow("relative config home is ignored")
        << QString() << u"cfg"_s << u"/home/u"_s << u"/pw"_s << u"/home/u/.config/KEP/registry"_s;
    QTest::newRow("home") << QString() << QString() << u"/home/u"_s << u"/pw"_s
                          << u"/home/u/.config/KEP/registry"_s;
    QTest::newRow("no HOME: the password database's home")
        << QString() << QString() << QString() << u"/pw"_s << u"/pw/.config/KEP/registry"_s;
    // With no source left the call throws, and the message must name both HOME and
    // KEP_REGISTRY_ROOT.
    QTest::newRow("no home at all")
        << QString() << QString() << QString() << QString() << QString();
}

void TestKeldRegistry::rootFrom() {
    QFETCH(QString, configured);
    QFETCH(QString, configHome);
    QFETCH(QString, home);
    QFETCH(QString, passwordHome);
    QFETCH(QString, expected);

    // rootFrom takes all four sources as arguments, so the order can be checked without touching
    // the environment.
    const auto call = [&] {
        return TKeldRegistry::rootFrom(configured, configHome, home, passwordHome);
    };
    if (!expected.isNull()) {
        QCOMPARE(call(), expected);
        return;
    }
    const auto thrown = testfiles::thrownMessage<ERegistryException>(call);
    QVERIFY2(thrown, "no ERegistryException");
    QVERIFY2(thrown->contains(u"HOME"_s) && thrown->contains(u"KEP_REGISTRY_ROOT"_s),
             qPrintable(*thrown));
}

// Without HOME the store goes under the home the password database gives the user, not under
// the file system's root.
void TestKeldRegistry::defaultRootWithoutHome() {
    // Empty values count as unset, so the choice falls through to the password database.
    const testfiles::ScopedEnv noRoot("KEP_REGISTRY_ROOT", "");
    const testfiles::ScopedEnv noConfigHome("XDG_CONFIG_HOME", "");
    const testfiles::ScopedEnv noHome("HOME", "");
    const passwd* user = ::getpwuid(::getuid());
    // The test needs a password entry with a non-empty home folder for the current user.
    QVERIFY(user && user->pw_dir && *user->pw_dir);

    QCOMPARE(TKeldRegistry::defaultRoot(),
             QFile::decodeName(user->pw_dir) + u"/.config/KEP/registry"_s);
}

QTEST_GUILESS_MAIN(TestKeldRegistry)
#include "tst_keldregistry.moc"
