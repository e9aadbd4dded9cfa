#include "DBParamsSave.h"
#include "KeldExceptions.h"
#include "testfiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// A folder set for PostgreSQL; the saves below choose TEST for Oracle, then SRV2 for PostgreSQL.
const QByteArray dbParams = "[DB]\r\nPOSTGRES=1\r\n[ORACLE]\r\nFirma=KELDDB2\r\nTest=BAZA2\r\n"
                            "OraDBName=KELDDB2\r\n[POSTGRESQL]\r\nSrv1=1\r\nSrv2=1\r\n"
                            "ServerName=SRV1\r\n";
const QByteArray webServer = "[Server]\r\nPostgres=1\r\n";

const QByteArray oracleSaved = "[DB]\r\nPOSTGRES=0\r\n[ORACLE]\r\nFIRMA=KELDDB2\r\nTEST=BAZA2\r\n"
                               "ORADBNAME=BAZA2\r\n[POSTGRESQL]\r\nSrv1=1\r\nSrv2=1\r\n"
                               "ServerName=SRV1\r\n";
const QByteArray webServerOracle = "[Server]\r\nPOSTGRES=0\r\n";
const QByteArray bothSaved = "[DB]\r\nPOSTGRES=1\r\n[ORACLE]\r\nFIRMA=KELDDB2\r\nTEST=BAZA2\r\n"
                             "ORADBNAME=BAZA2\r\n[POSTGRESQL]\r\nSRV1=1\r\nSRV2=1\r\n"
                             "SERVERNAME=SRV2\r\n";
const QByteArray webServerPostgres = "[Server]\r\nPOSTGRES=1\r\n";

// Starts the save helper on `folder` with its arguments after the folder.
void startChild(QProcess& child, const QString& folder, const QStringList& arguments) {
    child.start(QStringLiteral(DBPARAMSSAVE_CHILD), QStringList{folder} + arguments);
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
}
} // namespace

// Saves run in helper processes here, so that one can be killed half-way or two run at once; the
// steps are those of WriteFilesAtomically: 1 and 2 the two replacements prepared, 3 both placed.
class TestDBParamsSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void killedSaveLeavesAPair_data();
    void killedSaveLeavesAPair();
    void concurrentSavesTakeTurns();

private:
    QString folder() const { return m_dir->path(); }
    QByteArray read(const QString& name) const {
        return testfiles::readBytes(m_dir->filePath(name));
    }

    testfiles::PerTestFolder<QTemporaryDir> m_dir;
};

void TestDBParamsSave::init() {
    QVERIFY(m_dir.renew());
    QVERIFY(testfiles::writeBytes(m_dir->filePath(u"DBParams.ini"_s), dbParams));
    QVERIFY(testfiles::writeBytes(m_dir->filePath(u"KEPWebServer.ini"_s), webServer));
}

void TestDBParamsSave::cleanup() {
    m_dir.drop();
}

// A save killed at any step leaves both files as they were or both saved, never one of each;
// the next save removes what the killed one left and finds its lock free.
void TestDBParamsSave::killedSaveLeavesAPair_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("saved");

    QTest::newRow("DBParams.ini prepared") << 1 << false;
    QTest::newRow("both prepared") << 2 << false;
    QTest::newRow("both placed") << 3 << true;
}

void TestDBParamsSave::killedSaveLeavesAPair() {
    QFETCH(int, step);
    QFETCH(bool, saved);

    QProcess child;
    startChild(child, folder(), {u"oracle"_s, u"TEST"_s, u"kill"_s, QString::number(step)});
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QCOMPARE(read(u"DBParams.ini"_s), saved ? oracleSaved : dbParams);
    QCOMPARE(read(u"KEPWebServer.ini"_s), saved ? webServerOracle : webServer);

    SaveDBParamsChoice(m_dir->filePath(u"DBParams.ini"_s), m_dir->filePath(u"KEPWebServer.ini"_s),
                       TDBEngine::PostgreSQL, u"SRV2"_s);
    QVERIFY(read(u"DBParams.ini"_s).endsWith("SERVERNAME=SRV2\r\n"));
    QCOMPARE(testfiles::entries(folder()), (QStringList{u"DBParams.ini"_s, u"KEPWebServer.ini"_s}));
}

// A save paused half-way holds the lock: a second save started meanwhile waits for it and then
// works on what the first wrote, so both choices end up in the files and the files agree.
void TestDBParamsSave::concurrentSavesTakeTurns() {
    QProcess first;
    startChild(first, folder(), {u"oracle"_s, u"TEST"_s, u"pause"_s, u"1"_s});
    QVERIFY(first.waitForReadyRead());
    QCOMPARE(first.readLine(), QByteArray("paused\n"));

    QProcess second;
    startChild(second, folder(), {u"postgresql"_s, u"SRV2"_s});
    // Not a timed check: the second save is given time to run past the first, which it must not.
    second.waitForFinished(500);
    first.write("\n");
    QVERIFY(first.waitForFinished());
    if (second.state() != QProcess::NotRunning)
        QVERIFY(second.waitForFinished());

    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
    QCOMPARE(read(u"DBParams.ini"_s), bothSaved);
    QCOMPARE(read(u"KEPWebServer.ini"_s), webServerPostgres);
    QCOMPARE(testfiles::entries(folder()), (QStringList{u"DBParams.ini"_s, u"KEPWebServer.ini"_s}));
}

QTEST_GUILESS_MAIN(TestDBParamsSave)
#include "tst_dbparamssave.moc"
