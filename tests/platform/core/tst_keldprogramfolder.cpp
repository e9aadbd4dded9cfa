// The program folder is the executable's folder also while the units are initialised, before the
// application object exists: the design profiles take it then.

#include "KeldProgramFolder.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#ifndef KEP_TEST_BINARY_DIR
#error "KEP_TEST_BINARY_DIR must name the folder of the test executables"
#endif

namespace {
QString folderBeforeApplication;
QStringList messagesBeforeApplication;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    messagesBeforeApplication.append(message);
}
} // namespace

class TestKeldProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void executableFolder_data();
    void executableFolder();
    void noWarningBeforeApplication();
};

void TestKeldProgramFolder::executableFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("before the application object") << folderBeforeApplication;
    QTest::newRow("with the application object") << ProgramFolder();
}

void TestKeldProgramFolder::executableFolder() {
    QFETCH(QString, folder);
    QCOMPARE(folder, QStringLiteral(KEP_TEST_BINARY_DIR "/"));
}

void TestKeldProgramFolder::noWarningBeforeApplication() {
    QCOMPARE(messagesBeforeApplication, QStringList());
}

int main(int argc, char** argv) {
    // The folder given by the environment would hide the executable's.
    qunsetenv("KEP_PROGRAM_DIR");
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    folderBeforeApplication = ProgramFolder();
    qInstallMessageHandler(previous);
    QCoreApplication app(argc, argv);
    TestKeldProgramFolder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keldprogramfolder.moc"
