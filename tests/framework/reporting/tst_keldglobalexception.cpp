#include "KeldDBCtrl32Global.h"
#include "KeldErrors.h"
#include "KeldExceptions.h"
#include "KeldMessageDlg.h"
#include "KeldMessageForm.h"
#include "KeldNiceButton.h"
#include "KeldTestMain.h"
#include "KeldTextTables.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// What the message form showed when the handler reported an error.
struct Shown {
    QString text;
    QString title;
    int kind = -1;
    QStringList buttons;
    bool rememberBox = true;
};

// Records the next message form and closes it with Esc.
void recordNextMessage(Shown& shown) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible() || form->Done())
            return;
        timer->stop();
        timer->deleteLater();
        shown.text = form->CurrentMess;
        shown.title = form->TitleText();
        shown.kind = form->Tip;
        shown.rememberBox = form->CheckBoxVisible();
        for (TKeldNiceButton* button : form->findChildren<TKeldNiceButton*>()) {
            if (button->isVisibleTo(form))
                shown.buttons << button->objectName();
        }
        QTest::keyClick(form, Qt::Key_Escape);
    });
    timer->start();
}
} // namespace

class TestKeldGlobalException : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void errorShown_data();
    void errorShown();
    void designErrorShownWithCancel();
    void installedAndRemoved();
};

void TestKeldGlobalException::initTestCase() {
    CreateTextTables();
    InteractiveMode = true;
}

void TestKeldGlobalException::cleanupTestCase() {
    InteractiveMode = false;
    FreeTextTables();
}

void TestKeldGlobalException::errorShown_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownText");
    QTest::newRow("line feeds become carriage returns")
        << u"Prima\nA doua"_s << u"Prima\rA doua"_s << u"Prima\rA doua"_s;
    QTest::newRow("a text with CR keeps its #") << u"a#b\nc"_s << u"a#b\rc"_s << u"a#b\rc"_s;
    QTest::newRow("# alone is a line break") << u"a#b"_s << u"a#b"_s << u"a\rb"_s;
    QTest::newRow("backquotes not shown") << u"Tabela `X`"_s << u"Tabela `X`"_s << u"Tabela X"_s;
    // An error never offers to be silenced.
    QTest::newRow("unique mark on an error")
        << u"Blocat<UNICkUNIC>"_s << u"Blocat<UNICkUNIC>"_s << u"Blocat"_s;
}

void TestKeldGlobalException::errorShown() {
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QFETCH(QString, shownText);
    TKeldGlobalException handler;
    Shown shown;
    recordNextMessage(shown);
    const std::exception_ptr error = std::make_exception_ptr(EKeldError(message));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    handler.OnException(nullptr, error);
    QCOMPARE(handler.FExcept, error);
    QCOMPARE(handler.FMessage, stored);
    QCOMPARE(shown.text, shownText);
    QCOMPARE(shown.title, u"Eroare"_s);
    QCOMPARE(shown.kind, 1);
    QCOMPARE(shown.buttons, QStringList{u"BtnOk"_s});
    QVERIFY(!shown.rememberBox);
}

// The image source's design errors: an error without a title of its own, Cancel only.
void TestKeldGlobalException::designErrorShownWithCancel() {
    Shown shown;
    recordNextMessage(shown);
    KeldShowErrorText(u"Nu pot crea directorul # /x"_s);
    QCOMPARE(shown.text, u"Nu pot crea directorul \r /x"_s);
    QCOMPARE(shown.title, u"Eroare !"_s);
    QCOMPARE(shown.buttons, QStringList{u"BtnRenunt"_s});
}

// Installed, an error escaping an event handler is shown; removed, it is only logged.
void TestKeldGlobalException::installedAndRemoved() {
    InstallGlobalExceptionHandler();
    QVERIFY(GlobalException);
    Shown shown;
    recordNextMessage(shown);
    QTest::ignoreMessage(QtWarningMsg, "disk full");
    TKeldApplication::RunHandler([] { throw std::runtime_error("disk full"); });
    QCOMPARE(shown.text, u"disk full"_s);
    QCOMPARE(GlobalException->FMessage, u"disk full"_s);

    RemoveGlobalExceptionHandler();
    QCOMPARE(GlobalException, nullptr);
    QTest::ignoreMessage(QtCriticalMsg, "Unhandled error: lost");
    TKeldApplication::RunHandler([] { throw std::runtime_error("lost"); });
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

KEP_TEST_MAIN(TestKeldGlobalException)
#include "tst_keldglobalexception.moc"
