#include "ParserAgentExchangeFolder.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The exchange folder's own files: what runs of the client and the service cannot reach, because
// the folder's checks keep anyone else from planting files while a request runs.
class TestParserAgentExchangeFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createsRequestForUserOnly();
    void refusesToCreateOverWhatIsThere_data();
    void refusesToCreateOverWhatIsThere();
    void leavesNothingOfUnfinishedFile_data();
    void leavesNothingOfUnfinishedFile();
    void refusesAnswerOfAnotherUser();
    void placesAnswerOverWhatIsThere_data();
    void placesAnswerOverWhatIsThere();
    void createsFolderOnlyWhenAsked_data();
    void createsFolderOnlyWhenAsked();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    testfiles::PerTestFolder<QTemporaryDir> m_dir;
    ParserAgentExchangeFolder m_folder;
};

void TestParserAgentExchangeFolder::init() {
    QVERIFY(m_dir.renew());
    QString failure;
    QVERIFY2(m_folder.open(m_dir->path(), failure), qPrintable(failure));
}

void TestParserAgentExchangeFolder::cleanup() {
    m_dir.drop();
}

void TestParserAgentExchangeFolder::createsRequestForUserOnly() {
    const mode_t oldMask = ::umask(0);
    QString failure;
    const bool created = m_folder.create(u"1.SQL"_s, "select 1 from dual\n", failure);
    ::umask(oldMask);

    QVERIFY2(created, qPrintable(failure));
    QCOMPARE(testfiles::readBytes(path(u"1.SQL"_s)), QByteArray("select 1 from dual\n"));
    QCOMPARE(testfiles::modeOf(path(u"1.SQL"_s)), 0600);
}

// Whatever is found at the request's name stays as it is, and so does what a link there points
// at: the request is never written through a link or over another file.
void TestParserAgentExchangeFolder::refusesToCreateOverWhatIsThere_data() {
    QTest::addColumn<QString>("planted"); // "file", "link" or "dangling link"

    QTest::newRow("a file") << u"file"_s;
    QTest::newRow("a link to a file") << u"link"_s;
    QTest::newRow("a link to nothing yet") << u"dangling link"_s;
}

void TestParserAgentExchangeFolder::refusesToCreateOverWhatIsThere() {
    QFETCH(QString, planted);

    const QString request = path(u"7.SQL"_s);
    const QString target = path(u"target"_s);
    if (planted == u"file") {
        QVERIFY(testfiles::writeBytes(request, "already here"));
    } else {
        if (planted == u"link")
            QVERIFY(testfiles::writeBytes(target, "already here"));
        QCOMPARE(::symlink(QFile::encodeName(target).constData(),
                           QFile::encodeName(request).constData()),
                 0);
    }
    QString failure;

    QVERIFY(!m_folder.create(u"7.SQL"_s, "select 1 from dual\n", failure));

    QVERIFY2(failure.startsWith(u"Cannot create the request \"%1\": "_s.arg(request)),
             qPrintable(failure));
    if (planted == u"file")
        QCOMPARE(testfiles::readBytes(request), QByteArray("already here"));
    else if (planted == u"link")
        QCOMPARE(testfiles::readBytes(target), QByteArray("already here"));
    else
        QVERIFY(!QFileInfo::exists(target));
}

// A request or an answer that cannot be written whole (a full disk) leaves nothing of it behind:
// the other side never reads a part of one, and an answer is not put in place.
void TestParserAgentExchangeFolder::leavesNothingOfUnfinishedFile_data() {
    QTest::addColumn<bool>("answer"); // place() an answer, else create() a request
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("failure");

    QTest::newRow("request") << false << u"8.SQL"_s << u"Cannot write the request \"%1\""_s;
    QTest::newRow("answer") << true << u"8.XML"_s << u"Cannot write the answer \"%1\""_s;
}

void TestParserAgentExchangeFolder::leavesNothingOfUnfinishedFile() {
    QFETCH(bool, answer);
    QFETCH(QString, name);
    QFETCH(QString, failure);

    QString reason;
    bool written = true;
    {
        const testfiles::ScopedFileSizeLimit limit(4);
        QVERIFY(limit.isValid());
        const QByteArray contents("select 1 from dual\n");
        written = answer ? m_folder.place(name, contents, reason)
                         : m_folder.create(name, contents, reason);
    }

    QVERIFY(!written);
    QCOMPARE(reason, failure.arg(path(name)) + u": File too large"_s);
    QCOMPARE(testfiles::entries(m_dir->path()), QStringList());
}

// Only the user's own service writes into the folder; a file somebody else owns there is not
// taken for its answer.
void TestParserAgentExchangeFolder::refusesAnswerOfAnotherUser() {
    if (::getuid() != 0)
        QSKIP("Giving a file to another user needs root");
    QVERIFY(testfiles::writeBytes(path(u"9.XML"_s), "<root/>\n"));
    QCOMPARE(::chown(QFile::encodeName(path(u"9.XML"_s)).constData(), 65534, 65534), 0);
    QByteArray bytes;
    QString failure;

    QCOMPARE(m_folder.read(u"9.XML"_s, ParserAgentExchangeFolder::FileRole::Answer, 1024,
                           QDeadlineTimer(5000), bytes, failure),
             ParserAgentExchangeFolder::ReadResult::Refused);

    QCOMPARE(failure, u"The parsing service's answer \"%1\" belongs to another user"_s.arg(
                          path(u"9.XML"_s)));
    QCOMPARE(bytes, QByteArray());
}

// The answer takes the place of whatever is at its name, whole and for the user only; a link there
// is replaced itself, and what it points at stays as it was.
void TestParserAgentExchangeFolder::placesAnswerOverWhatIsThere_data() {
    QTest::addColumn<QString>("planted"); // "nothing", "file", "link" or "FIFO"

    QTest::newRow("nothing") << u"nothing"_s;
    QTest::newRow("an older answer") << u"file"_s;
    QTest::newRow("a link to a file") << u"link"_s;
    QTest::newRow("a FIFO") << u"FIFO"_s;
}

void TestParserAgentExchangeFolder::placesAnswerOverWhatIsThere() {
    QFETCH(QString, planted);

    const QString answer = path(u"5.XML"_s);
    const QByteArray native = QFile::encodeName(answer);
    QStringList expected{u"5.XML"_s};
    if (planted == u"file") {
        QVERIFY(testfiles::writeBytes(answer, "<old/>\n"));
    } else if (planted == u"link") {
        QVERIFY(testfiles::writeBytes(path(u"target"_s), "<target/>\n"));
        QCOMPARE(::symlink(QFile::encodeName(path(u"target"_s)).constData(), native.constData()),
                 0);
        expected.append(u"target"_s);
    } else if (planted == u"FIFO") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    }
    const mode_t oldMask = ::umask(0);
    QString failure;
    const bool placed = m_folder.place(u"5.XML"_s, "<tree/>\n", failure);
    ::umask(oldMask);

    QVERIFY2(placed, qPrintable(failure));
    struct stat info {};
    QCOMPARE(::lstat(native.constData(), &info), 0);
    QVERIFY(S_ISREG(info.st_mode));
    QCOMPARE(int(info.st_mode & 07777), 0600);
    QCOMPARE(testfiles::readBytes(answer), QByteArray("<tree/>\n"));
    QCOMPARE(testfiles::entries(m_dir->path()), expected);
    if (planted == u"link")
        QCOMPARE(testfiles::readBytes(path(u"target"_s)), QByteArray("<target/>\n"));
}

// The client creates a missing exchange folder; the service takes no request from one.
void TestParserAgentExchangeFolder::createsFolderOnlyWhenAsked_data() {
    QTest::addColumn<bool>("create"); // IfMissing::Create, else IfMissing::Refuse

    QTest::newRow("create") << true;
    QTest::newRow("refuse") << false;
}

void TestParserAgentExchangeFolder::createsFolderOnlyWhenAsked() {
    QFETCH(bool, create);

    using IfMissing = ParserAgentExchangeFolder::IfMissing;
    const QString missing = path(u"missing"_s);
    ParserAgentExchangeFolder folder;
    QString failure;

    const bool opened =
        folder.open(missing, failure, create ? IfMissing::Create : IfMissing::Refuse);

    QCOMPARE(opened, create);

    QCOMPARE(QFileInfo(missing).isDir(), opened);
    if (!opened) {
        QCOMPARE(
            failure,
            u"Cannot open the exchange folder \"%1\": No such file or directory"_s.arg(missing));
    }
}

QTEST_GUILESS_MAIN(TestParserAgentExchangeFolder)
#include "tst_parseragentexchangefolder.moc"
