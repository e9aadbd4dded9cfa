/*
 * Exercises KeldLockFile in a fresh temporary folder for each test. Two objects over one path take
 * turns, and the one refused gets a message naming the path. A lock file left with no holder is
 * taken over, and a path under a regular file fails with the system's reason. The folder listings
 * show that releasing the lock also removes the file.
 */
#include "KeldLockFile.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestKeldLockFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takesTurns();
    void leftoverOfAKilledHolderIsTakenOver();
    void folderThatIsAFile();

private:
    QString lockPath() const { return m_dir->filePath(u"app.lock"_s); }

    testfiles::PerTestFolder<QTemporaryDir> m_dir;
};

void TestKeldLockFile::init() {
    QVERIFY(m_dir.renew());
}

void TestKeldLockFile::cleanup() {
    m_dir.drop();
}

// The kernel's lock holds between two opens of the file in one process as between processes.
void TestKeldLockFile::takesTurns() {
    KeldLockFile first(lockPath());
    KeldLockFile second(lockPath());
    QVERIFY(first.tryLock(0));
    QVERIFY(!second.tryLock(50));
    QCOMPARE(second.errorString(),
             u"The lock file \"%1\" is held by another program."_s.arg(lockPath()));

    first.unlock();
    // Unlocking removes the file, so the folder stays empty until the second object creates it
    // again.
    QCOMPARE(testfiles::entries(m_dir->path()), QStringList());
    QVERIFY(second.tryLock(0));
    QCOMPARE(testfiles::entries(m_dir->path()), QStringList{u"app.lock"_s});
    QVERIFY(!first.tryLock(0));
}

// A holder that dies leaves the file but not the lock.
void TestKeldLockFile::leftoverOfAKilledHolderIsTakenOver() {
    QVERIFY(testfiles::writeBytes(lockPath(), ""));
    {
        KeldLockFile lock(lockPath());
        QVERIFY(lock.tryLock(0));
    }
    // Leaving the scope released the lock and removed the file, including the leftover that was
    // there before.
    QCOMPARE(testfiles::entries(m_dir->path()), QStringList());
}

void TestKeldLockFile::folderThatIsAFile() {
    QVERIFY(testfiles::writeBytes(m_dir->filePath(u"file"_s), "x"));
    const QString path = m_dir->filePath(u"file/app.lock"_s);
    KeldLockFile lock(path);
    QVERIFY(!lock.tryLock(0));
    QCOMPARE(lock.errorString(),
             u"The lock file \"%1\" cannot be created: Not a directory"_s.arg(path));
}

QTEST_GUILESS_MAIN(TestKeldLockFile)
#include "tst_keldlockfile.moc"
