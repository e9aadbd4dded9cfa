// The trace window: it is the trace window while shown, its check boxes switch the log and the
// process-wide switches, lines show as they arrive, and its buttons empty the lists, save them
// (whole or not at all, a failure reported) and close it.

#include "KeldApplication.h"
#include "KeldCustomCheckBox.h"
#include "KeldExceptions.h"
#include "KeldGlassButton.h"
#include "KeldRecorderSwitches.h"
#include "KeldTestMain.h"
#include "KeldTitleBar.h"
#include "KeldTrace.h"
#include "KeldTraceLog.h"
#include "KeldTraceWindow.h"
#include "testfiles.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace testfiles;

namespace {
// Answers the next file dialog with `path` (or cancels it when `path` is empty), and confirms
// replacing a file that is there.
void answerFileDialog(const QString& path) {
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        if (QFile::exists(path)) {
            QTimer::singleShot(0, [] {
                auto* confirm = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(confirm);
                confirm->button(QMessageBox::Yes)->click();
            });
        }
        static_cast<QDialog*>(dialog)->accept();
    });
}

void click(TKeldCustomCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}
} // namespace

class TestKeldTraceWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TKeldTraceWindow> m_window;
    PerTestFolder<QTemporaryDir> m_folder;

    void showWindow() {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

private slots:
    void init() {
        RecorderOn = false;
        QVERIFY(m_folder.renew());
        m_window = std::make_unique<TKeldTraceWindow>();
    }

    void cleanup() {
        m_window.reset();
        m_folder.drop();
        RecorderOn = false;
    }

    // Shown, the window's log is the trace window's; closed by its button or by Esc, or hidden,
    // it is not, and the switches that mirror its boxes are off until it shows again.
    void openWhileShown_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << QStringLiteral("button");
        QTest::newRow("Esc") << QStringLiteral("esc");
        QTest::newRow("hidden") << QStringLiteral("hide");
    }

    void openWhileShown() {
        QFETCH(QString, how);
        QCOMPARE(OpenTraceWindow(), nullptr);
        m_window->SqlBox()->SetChecked(true);
        m_window->ForceDebug();
        showWindow();
        QCOMPARE(OpenTraceWindow(), m_window->Log());
        QVERIFY(SQLTraceEnabled);
        QVERIFY(DebugTraceEnabled);

        if (how == u"button")
            QTest::mouseClick(m_window->CloseButton(), Qt::LeftButton);
        else if (how == u"esc")
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        else
            m_window->hide();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(OpenTraceWindow(), nullptr);
        QVERIFY(!SQLTraceEnabled);
        QVERIFY(!DebugTraceEnabled);
        TraceLine(QStringLiteral("closed"));
        QVERIFY(m_window->Log()->Lines().isEmpty());

        showWindow();
        QCOMPARE(OpenTraceWindow(), m_window->Log());
        QVERIFY(SQLTraceEnabled);
        QVERIFY(DebugTraceEnabled);
    }

    void destroyedWhileShown() {
        showWindow();
        m_window.reset();
        QCOMPARE(TraceWindow, nullptr);
        QVERIFY(!TraceWindowOpen);
        TraceLine(QStringLiteral("after"));
    }

    // The window never keeps the program running.
    void doesNotKeepTheProgramRunning() { QVERIFY(!m_window->testAttribute(Qt::WA_QuitOnClose)); }

    // A click on a box switches the log's switch; "SQL" switches SQLTraceEnabled with it.
    void boxes_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("Debug") << QStringLiteral("Debug");
        QTest::newRow("SQL") << QStringLiteral("SQL");
        QTest::newRow("Beep") << QStringLiteral("Beep");
        QTest::newRow("NoMsg") << QStringLiteral("NoMsg");
        QTest::newRow("Skip") << QStringLiteral("Skip");
    }

    void boxes() {
        QFETCH(QString, box);
        showWindow();
        TKeldTraceLog* log = m_window->Log();
        const QHash<QString, std::pair<TKeldCustomCheckBox*, bool*>> boxes = {
            {QStringLiteral("Debug"), {m_window->DebugBox(), &log->Debug}},
            {QStringLiteral("SQL"), {m_window->SqlBox(), &log->SQL}},
            {QStringLiteral("Beep"), {m_window->BeepBox(), &log->Beep}},
            {QStringLiteral("NoMsg"), {m_window->NoMsgBox(), &log->NoMsg}},
            {QStringLiteral("Skip"), {m_window->SkipBox(), &log->Skip}},
        };
        const auto [checkBox, logSwitch] = boxes.value(box);
        QCOMPARE(checkBox->text(), box);
        for (bool expected : {true, false}) {
            click(checkBox);
            QCOMPARE(checkBox->Checked(), expected);
            for (auto it = boxes.begin(); it != boxes.end(); ++it)
                QCOMPARE(*it->second, it.key() == box && expected);
            QCOMPARE(SQLTraceEnabled, box == u"SQL" && expected);
            QVERIFY(!DebugTraceEnabled);
        }
    }

    // DebugTraceEnabled follows a forced "Debug" only, and goes off with the box.
    void forcedDebug() {
        showWindow();
        click(m_window->DebugBox());
        QVERIFY(m_window->Log()->Debug);
        QVERIFY(!DebugTraceEnabled);
        TraceCronoStart(QStringLiteral("not forced"));
        QVERIFY(m_window->Log()->Lines().isEmpty());

        m_window->ForceDebug();
        QVERIFY(DebugTraceEnabled);
        TraceCronoStart(QStringLiteral("forced"));
        QCOMPARE(m_window->Log()->Lines().size(), 1);

        click(m_window->DebugBox());
        QVERIFY(!m_window->Log()->Debug);
        QVERIFY(!DebugTraceEnabled);
        m_window->hide();
        showWindow();
        QVERIFY(!DebugTraceEnabled);
    }

    // With the recorder on, the window is skipped as it opens and its skip box says so: trace
    // lines do not mix with the script.
    void recorderSkipsTraceLines() {
        RecorderOn = true;
        showWindow();
        QVERIFY(m_window->SkipBox()->Checked());
        m_window->ForceDebug();
        TraceLine(QStringLiteral("skipped"));
        QVERIFY(m_window->Log()->Lines().isEmpty());
    }

    // Lines show in the order they came, a message's line breaks as line breaks, each list apart.
    void linesShowAsTheyArrive() {
        showWindow();
        m_window->ForceDebug();
        for (int i = 0; i < 500; ++i)
            TraceLine(QStringLiteral("linia %1").arg(i));
        TraceDenied(QStringLiteral("Edit:"), QStringLiteral("denied"));
        TraceNoTimestamp = true;
        TraceMessage(QStringLiteral("Eroare"), QStringLiteral("prima\rdoua"));
        TraceNoTimestamp = false;
        QTRY_VERIFY(m_window->ShownLines().endsWith(QStringLiteral("Eroare\nprima\ndoua")));

        const QStringList shown = m_window->ShownLines().split(u'\n');
        QCOMPARE(shown.size(), 503);
        QCOMPARE(shown.at(0), QStringLiteral("linia 0"));
        QCOMPARE(shown.at(499), QStringLiteral("linia 499"));
        QCOMPARE(m_window->ShownDeniedLines(),
                 QStringLiteral("Edit:denied\n") + QString(13, QChar(0x00AF)));
    }

    void clearEmptiesBothLists() {
        showWindow();
        m_window->ForceDebug();
        TraceLine(QStringLiteral("shown"));
        TraceDenied(QStringLiteral("View:"), QStringLiteral("denied"));
        m_window->FlushLines();
        TraceLine(QStringLiteral("still on its way"));
        QTest::mouseClick(m_window->ClearButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(m_window->Log()->Lines().isEmpty());
        QVERIFY(m_window->Log()->DeniedLines().isEmpty());
        QCOMPARE(m_window->ShownLines(), QString());
        QCOMPARE(m_window->ShownDeniedLines(), QString());

        TraceLine(QStringLiteral("after"));
        m_window->FlushLines();
        QCOMPARE(m_window->ShownLines(), QStringLiteral("after"));
    }

    // Both lists go to the file the user names; a cancelled dialog writes nothing.
    void saveToTheNamedFile_data() {
        QTest::addColumn<bool>("withDenied");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("main list only") << false << QByteArray("Start\nFirma: ă\r\nb\n");
        QTest::newRow("with denials")
            << true << QByteArray("Start\nFirma: ă\r\nb\n\nAcces respins\nAdd:denied\n");
    }

    void saveToTheNamedFile() {
        QFETCH(bool, withDenied);
        QFETCH(QByteArray, contents);
        contents.replace("\r\n", "\n");
        showWindow();
        TKeldTraceLog* log = m_window->Log();
        log->AddLine(QStringLiteral("Start"));
        log->AddLine(QStringLiteral("Firma: ă\r\nb"));
        if (withDenied)
            log->AddDeniedLine(QStringLiteral("Add:denied"));

        const QString path = m_folder->filePath(QStringLiteral("stiva.txt"));
        answerFileDialog(QString());
        QTest::mouseClick(m_window->SaveButton(), Qt::LeftButton);
        QVERIFY(!QFile::exists(path));

        answerFileDialog(path);
        QTest::mouseClick(m_window->SaveButton(), Qt::LeftButton);
        QCOMPARE(readBytes(path), contents);
    }

    // A save that cannot be written whole leaves the old file as it was and reaches the exception
    // handler; the window stays.
    void failedSaveKeepsTheOldFile() {
        showWindow();
        for (int i = 0; i < 200; ++i)
            m_window->Log()->AddLine(QStringLiteral("o linie a stivei de mesaje %1").arg(i));
        const QString path = m_folder->filePath(QStringLiteral("stiva.txt"));
        QVERIFY(writeBytes(path, "old trace\n"));

        QStringList reported;
        TKeldApplication::SetExceptionHandler([&reported](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const EFCreateError& e) {
                reported << e.message();
            }
        });
        {
            ScopedFileSizeLimit limit(100);
            QVERIFY(limit.isValid());
            answerFileDialog(path);
            QTest::mouseClick(m_window->SaveButton(), Qt::LeftButton);
        }
        TKeldApplication::SetExceptionHandler({});
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains(path), qPrintable(reported.first()));
        QCOMPARE(readBytes(path), QByteArray("old trace\n"));
        QVERIFY(m_window->isVisible());
    }

    void saveUnderAFileFails() {
        const QString blocker = m_folder->filePath(QStringLiteral("file"));
        QVERIFY(writeBytes(blocker, "x"));
        const auto message = thrownMessage<EFCreateError>(
            [&] { m_window->SaveToFile(blocker + QStringLiteral("/stiva.txt")); });
        QVERIFY(message.has_value());
    }

    // The title bar across the top, the commands below it, the denials at the bottom and the main
    // list in between, which takes what a resize adds.
    void layout() {
        showWindow();
        const QWidget* bar = m_window->findChild<TKeldTitleBar*>();
        const QWidget* commands = m_window->findChild<QWidget*>(QStringLiteral("PanelComenzi"));
        const QWidget* lines = m_window->findChild<QPlainTextEdit*>(QStringLiteral("ListaMesaje"));
        const QWidget* denied = m_window->findChild<QWidget*>(QStringLiteral("PanelRespins"));
        QVERIFY(bar && commands && lines && denied);
        QCOMPARE(static_cast<const TKeldTitleBar*>(bar)->Caption(),
                 QStringLiteral("Stiva de mesaje"));
        QCOMPARE(commands->y(), bar->geometry().bottom() + 1);
        QCOMPARE(lines->y(), commands->geometry().bottom() + 1);
        QCOMPARE(denied->y(), lines->geometry().bottom() + 1);
        QVERIFY(denied->geometry().bottom() < m_window->height());
        const QRect buttons =
            m_window->ClearButton()->geometry().united(m_window->CloseButton()->geometry());
        QVERIFY(!buttons.intersects(m_window->SkipBox()->geometry()));

        const int linesHeight = lines->height();
        m_window->resize(m_window->width(), m_window->height() + 100);
        QTRY_COMPARE(lines->height(), linesHeight + 100);
    }
};

KEP_TEST_MAIN(TestKeldTraceWindow)
#include "tst_keldtracewindow.moc"
