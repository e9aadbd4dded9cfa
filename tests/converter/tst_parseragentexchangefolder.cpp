#include "ParserAgentExchangeFolder.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The exchange folder's own files: what the client's runs against the test service cannot
// reach, because the folder's checks keep anyone else from planting files while a request runs.
class TestParserAgentExchangeFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createsRequestForUserOnly();
    void refusesToCreateOverWhatIsThere_data();
    void refusesToCreateOverWhatIsThere();
    void removesUnfinishedRequest();
    void refusesAnswerOfAnotherUser();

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

void TestParserAgentExchangeFolder::removesUnfinishedRequest() {
    QString failure;
    bool created = true;
    {
        const testfiles::ScopedFileSizeLimit limit(4);
        QVERIFY(limit.isValid());
        created = m_folder.create(u"8.SQL"_s, "select 1 from dual\n", failure);
    }

    QVERIFY(!created);
    QVERIFY2(failure.startsWith(u"Cannot write the request \"%1\": "_s.arg(path(u"8.SQL"_s))),
             qPrintable(failure));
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

    QCOMPARE(m_folder.read(u"9.XML"_s, 1024, QDeadlineTimer(5000), bytes, failure),
             ParserAgentExchangeFolder::ReadResult::Refused);

    QCOMPARE(failure, u"The parsing service's answer \"%1\" belongs to another user"_s.arg(
                          path(u"9.XML"_s)));
    QCOMPARE(bytes, QByteArray());
}

QTEST_GUILESS_MAIN(TestParserAgentExchangeFolder)
#include "tst_parseragentexchangefolder.moc"
