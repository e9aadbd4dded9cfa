/*
 * Checks the application's global error handler and its message form by letting a timer read each
 * modal form a case opens and then close it with Esc. Each case calls recordNextMessage before the
 * call that opens a form, so the 5 ms timer is already running when the modal loop starts and
 * fills the caller's Shown from inside that loop. errorShown passes EKeldError texts through
 * TKeldGlobalException::OnException and compares both the stored message and the text on the form.
 * The other cases cover KeldShowErrorText and installing and removing the handler around
 * TKeldApplication::RunHandler.
 */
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
    // Defaults no real form produces, so a case whose form was never recorded fails its
    // comparisons: kind -1 against 1, and rememberBox true against the check for false.
    int kind = -1;
    QStringList buttons;
    bool rememberBox = true;
};

// Records the next message form and closes it with Esc.
void recordNextMessage(Shown& shown) {
    // The timer has no parent; it deletes itself after recording one form, and as the connection's
    // context object it also ends the lambda, which holds `shown` by reference.
    auto* timer = new QTimer;
    // Polling is needed because the form is modal: the call that opens it returns only after the
    // form closes, so the test can reach the form only from a timer running inside the modal loop.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
        // Ticks before the form appears, or after it is done, do nothing, so only a visible, still
        // open form is recorded.
        if (!form || !form->isVisible() || form->Done())
            return;
        // Stopping before reading means a later tick cannot record the same form twice;
        // deleteLater is used because this code runs inside the timer's own slot.
        timer->stop();
        timer->deleteLater();
        shown.text = form->CurrentMess;
        shown.title = form->TitleText();
        shown.kind = form->Tip;
        shown.rememberBox = form->CheckBoxVisible();
        // Only buttons visible within the form count, and each is identified by its object name,
        // e.g. "BtnOk".
        for (TKeldNiceButton* button : form->findChildren<TKeldNiceButton*>()) {
            if (button->isVisibleTo(form))
                shown.buttons << button->objectName();
        }
        // Esc closes the form, which lets the call under test return.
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
    // InteractiveMode stays on for every case and is turned off again in cleanupTestCase.
    InteractiveMode = true;
}

void TestKeldGlobalException::cleanupTestCase() {
    InteractiveMode = false;
    FreeTextTables();
}

// Columns: the text raised, the expected handler FMessage, the expected text on the form, the
// engine flag, and whether a save is in progress.
void TestKeldGlobalException::errorShown_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<bool>("duringPost");
    QTest::newRow("line feeds become carriage returns")
        << u"Prima\nA doua"_s << u"Prima\rA doua"_s << u"Prima\rA doua"_s << false << false;
    // When a line feed is present, '#' stays literal: "a#b\nc" is both stored and shown as
    // "a#b\rc". The next row shows that '#' alone turns into \r on the form only.
    QTest::newRow("a text with CR keeps its #")
        << u"a#b\nc"_s << u"a#b\rc"_s << u"a#b\rc"_s << false << false;
    QTest::newRow("# alone is a line break") << u"a#b"_s << u"a#b"_s << u"a\rb"_s << false << false;
    QTest::newRow("backquotes not shown")
        << u"Tabela `X`"_s << u"Tabela `X`"_s << u"Tabela X"_s << false << false;
    // An error never offers to be silenced.
    QTest::newRow("unique mark on an error")
        << u"Blocat<UNICkUNIC>"_s << u"Blocat<UNICkUNIC>"_s << u"Blocat"_s << false << false;
    // Database errors reach the user in their words, by the engine in use.
    // The message function trims the text it shows.
    const QString locked = u"Aceasta inregistrare este blocata si nu poate fi editata "_s;
    // ORA-00054 is replaced by a fixed text. The stored text keeps its trailing blank, and the
    // form shows it trimmed.
    QTest::newRow("Oracle lock")
        << u"[KEP][Phys][Ora] ORA-00054: resource busy and acquire with NOWAIT"_s << locked
        << locked.trimmed() << false << false;
    const QString lockedSave = u"Aceasta salvare incearca sa actualizeze unele documente care "
                               u"acum sunt blocate pentru editare"_s;
    // The same Oracle error during a save gets a different text; it has no trailing blanks, so
    // stored and shown are equal.
    QTest::newRow("Oracle lock during a save") << u"[KEP][Phys][Ora] ORA-00054: resource busy"_s
                                               << lockedSave << lockedSave << false << true;
    // For ORA-20999 only the text between the bars is kept; the ORA-06512 line is dropped.
    QTest::newRow("raised by server code")
        << u"[KEP][Phys][Ora] ORA-20999: | Stoc insuficient|\nORA-06512: at line 5"_s
        << u"Stoc insuficient"_s << u"Stoc insuficient"_s << false << false;
    const QString referenced =
        u"Exista referinte in baza de date la aceasta inregistrare !\r(FK_LINII_DOC)"_s;
    // On PostgreSQL a foreign-key violation is replaced by the reference text, with the constraint
    // name upper-cased in parentheses: fk_linii_doc becomes (FK_LINII_DOC).
    QTest::newRow("PostgreSQL referential error")
        << u"ERROR:  update or delete on table \"doc\" violates foreign key constraint "
           u"\"fk_linii_doc\" on table \"linii\""_s
        << referenced << referenced << true << false;
    QTest::newRow("the same text on Oracle is left alone")
        << u"ERROR:  update or delete on table \"doc\""_s
        << u"ERROR:  update or delete on table \"doc\""_s
        << u"ERROR:  update or delete on table \"doc\""_s << false << false;
}

void TestKeldGlobalException::errorShown() {
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QFETCH(QString, shownText);
    QFETCH(bool, postgres);
    QFETCH(bool, duringPost);
    // Both globals are set per row. IsPostgreSQL is reset right after the call so that later cases
    // run as Oracle.
    IsPostgreSQL = postgres;
    PostInProgress = duringPost;
    TKeldGlobalException handler;
    Shown shown;
    recordNextMessage(shown);
    const std::exception_ptr error = std::make_exception_ptr(EKeldError(message));
    // The handler logs the raw text as a warning. ignoreMessage keeps it out of the output and
    // fails the case if that warning is not emitted.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    handler.OnException(nullptr, error);
    IsPostgreSQL = false;
    // The save the error ended is over, whatever the error was.
    QVERIFY(!PostInProgress);
    // The handler keeps the very exception_ptr it was given, not a copy of the exception.
    QCOMPARE(handler.FExcept, error);
    QCOMPARE(handler.FMessage, stored);
    QCOMPARE(shown.text, shownText);
    QCOMPARE(shown.title, u"Eroare"_s);
    // Every row is shown as kind 1 with the "Eroare" title, the OK button only and no remember
    // box.
    QCOMPARE(shown.kind, 1);
    QCOMPARE(shown.buttons, QStringList{u"BtnOk"_s});
    QVERIFY(!shown.rememberBox);
}

// The image source's design errors: an error without a title of its own, Cancel only.
void TestKeldGlobalException::designErrorShownWithCancel() {
    Shown shown;
    recordNextMessage(shown);
    // The '#' becomes \r here as well. The title differs from the handler's "Eroare", and the only
    // button is Cancel.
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
    // With the handler installed, the exception thrown inside RunHandler reaches it: the form
    // shows what(), and FMessage keeps the same text.
    TKeldApplication::RunHandler([] { throw std::runtime_error("disk full"); });
    QCOMPARE(shown.text, u"disk full"_s);
    QCOMPARE(GlobalException->FMessage, u"disk full"_s);

    RemoveGlobalExceptionHandler();
    QCOMPARE(GlobalException, nullptr);
    // Once the handler is removed, the error is logged as critical with an "Unhandled error: "
    // prefix and no form opens, which the null active modal widget confirms.
    QTest::ignoreMessage(QtCriticalMsg, "Unhandled error: lost");
    TKeldApplication::RunHandler([] { throw std::runtime_error("lost"); });
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

KEP_TEST_MAIN(TestKeldGlobalException)
#include "tst_keldglobalexception.moc"
