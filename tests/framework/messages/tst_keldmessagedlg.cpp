/*
 * Drives the message dialog end to end through real modal forms. Each test sets the global mode
 * switches, starts a MessageFormDriver whose callback inspects or answers the form once it is the
 * active modal widget, then calls KeldMessageDlg and checks the result it returned, how many forms
 * came up and what they showed. init turns InteractiveMode on and cleanup resets every switch, the
 * user name, the remembered answers and the trace log, so each test starts from the same state.
 * The callbacks run inside the dialog's modal loop, so a failing QVERIFY or QCOMPARE there only
 * returns from the callback; the checks made after the call catch what follows from it.
 */
#include "KeldDBCtrl32Global.h"
#include "KeldFormMessages.h"
#include "KeldImageSource.h"
#include "KeldMessageDlg.h"
#include "KeldMessageForm.h"
#include "KeldMessageState.h"
#include "KeldNiceButton.h"
#include "KeldRecorderSwitches.h"
#include "KeldTestMain.h"
#include "KeldTextTables.h"
#include "KeldTitleForm.h"
#include "KeldTraceLog.h"
#include "MessageFormDriver.h"

#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {
// The four ways a test dismisses a form without picking a button. buttonSetAndGesture_data stores
// them in an int column and the test casts them back.
enum Gesture { Escape, Enter, RightClick, RightClickMessage };

// Escape and Enter reach the form as key clicks and RightClick is a real mouse click on the
// message label. RightClickMessage only posts a TKeldRightClickEvent at the form's centre, so the
// event is delivered later by the running modal event loop, not during this call.
void perform(TMessageForm* form, Gesture gesture) {
    switch (gesture) {
    case Escape:
        QTest::keyClick(form, Qt::Key_Escape);
        break;
    case Enter:
        QTest::keyClick(form, Qt::Key_Return);
        break;
    case RightClick:
        QTest::mouseClick(form->MessageLabel(), Qt::RightButton);
        break;
    case RightClickMessage:
        QCoreApplication::postEvent(form, new TKeldRightClickEvent(form->geometry().center()));
        break;
    }
}

// A titled form that counts the calls that end its wizard.
class WizardForm : public TKeldTitleForm {
public:
    // Counts the calls instead of stopping anything, so errorStopsTheActiveFormsWizard can see how
    // often the message function ended this form's wizard.
    void KillWizard() override { ++killed; }
    int killed = 0;
};

// The bands of rows holding the message's white letters, top to bottom.
int textBands(const QImage& image) {
    // Counts runs of rows in which at least one pixel has a lightness above 200. A band starts
    // only where such a row follows a row without one. For example, rows plain, lit, lit, plain,
    // lit give 2 bands. Two lines drawn with no plain row between them merge into a single band.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool letters = false;
        // The scan of a row stops at the first light pixel, because one is enough to mark the row.
        for (int x = 0; x < image.width() && !letters; ++x)
            letters = image.pixelColor(x, y).lightness() > 200;
        // The bool adds as 0 or 1, so only the first row of each run is counted.
        bands += letters && !inBand;
        inBand = letters;
    }
    return bands;
}

// Counts pixels whose colour matches exactly. QColor::rgb() makes alpha opaque, so alpha plays no
// part. Antialiased edge pixels in blended shades are not counted, which is why callers ask only
// for more than 20 pixels or for none.
int countPixels(const QImage& image, const QColor& color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == color.rgb();
    }
    return count;
}
} // namespace

class TestKeldMessageDlg : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void buttonSetAndGesture_data();
    void buttonSetAndGesture();
    void everyKindGetsItsButton_data();
    void everyKindGetsItsButton();
    void textAndTitleShown_data();
    void textAndTitleShown();
    void answeredWithoutShowing_data();
    void answeredWithoutShowing();
    void integerOverflowIsTracedAndLogged();
    void rememberedAnswer();
    void rememberBoxOffered_data();
    void rememberBoxOffered();
    void titleColourByKind_data();
    void titleColourByKind();
    void autoCloseAfterTwoPeriods();
    void autoCloseOnlyOneButton();
    void clipboardAndClicks_data();
    void clipboardAndClicks();
    void lineBreaksDrawnAsLines_data();
    void lineBreaksDrawnAsLines();
    void formGrowsWithItsLines();
    void tallMessageKeepsItsButtons();
    void cursorGivenBack();
    void userShownInTheTitle();
    void errorStopsTheActiveFormsWizard();
};

void TestKeldMessageDlg::initTestCase() {
    // Builds the text tables and the image source that the forms draw from, once for the whole
    // class. cleanupTestCase frees them in reverse order.
    CreateTextTables();
    CreateImageSource();
}

void TestKeldMessageDlg::cleanupTestCase() {
    FreeImageSource();
    FreeTextTables();
}

void TestKeldMessageDlg::init() {
    InteractiveMode = true;
}

void TestKeldMessageDlg::cleanup() {
    InteractiveMode = false;
    SilentMode = false;
    AutoAnswerMessages = false;
    AutoCloseMessages = false;
    MessageAutoCloseTenths = 0;
    AutomationMode = false;
    RecorderOn = false;
    CurrentUserName.clear();
    DontShowList.clear();
    CloseTraceLog();
}

// Crosses nine button sets with four gestures, giving 36 rows. For Enter the expected result is
// the set's enter column; for the other three gestures it is the escape column. For example, "Yes
// No, Esc" expects 7 (No), while "Yes No, Enter" expects 6 (Yes), the default button.
void TestKeldMessageDlg::buttonSetAndGesture_data() {
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("gesture");
    QTest::addColumn<int>("result");
    // bits is the sum of the button flags as tst_keldmessagetext lists them, so 11 is Yes 1 + No 2
    // + Cancel 8. The escape result need not belong to a shown button: "Yes alone" gives 2, and
    // "Help and OK" gives Help's 9 on Enter because Help is the default.
    const struct {
        const char* name;
        quint32 bits;
        int defaultButton;
        int escape; // Esc, a right click and KM_RIGHTCLICK
        int enter;
    } sets[] = {
        {"OK", 4, mbOK, 1, 1},
        {"Yes No", 3, mbYes, 7, 6},
        {"Yes No Cancel", 11, mbYes, 2, 6},
        {"OK Cancel", 12, mbOK, 2, 1},
        {"Abort Retry Ignore", 112, mbRetry, 3, 4},
        {"Yes alone", 1, mbYes, 2, 6},
        {"Close", 2048, mbClose, 8, 8},
        {"All, Yes to all, No to all", 896, mbAll, 13, 12},
        {"Help and OK", 1028, mbHelp, 1, 9},
    };
    const struct {
        const char* name;
        Gesture gesture;
    } gestures[] = {
        {"Esc", Escape},
        {"Enter", Enter},
        {"right click", RightClick},
        {"KM_RIGHTCLICK", RightClickMessage},
    };
    for (const auto& set : sets) {
        for (const auto& gesture : gestures) {
            QTest::addRow("%s, %s", set.name, gesture.name)
                << set.bits << set.defaultButton << int(gesture.gesture)
                << (gesture.gesture == Enter ? set.enter : set.escape);
        }
    }
}

// A right click never confirms: it cancels as Esc does.
void TestKeldMessageDlg::buttonSetAndGesture() {
    QFETCH(quint32, bits);
    QFETCH(int, defaultButton);
    QFETCH(int, gesture);
    QFETCH(int, result);
    // The lambda captures gesture by reference. That is sound here because the driver only fires
    // while KeldMessageDlg's modal loop runs inside this function.
    MessageFormDriver driver([&](TMessageForm* form) { perform(form, Gesture(gesture)); });
    QCOMPARE(KeldMessageDlg(u"Stergi inregistrarea curenta.##SIGUR ?"_s, QString(), mtConfirmation,
                            0, TMsgDlgButtons::FromBits(bits), defaultButton, 0),
             result);
    // Exactly one form was counted. The driver remembers the form it handled, so a form that stays
    // up briefly after the gesture is not counted twice.
    QCOMPARE(driver.shown(), 1);
}

void TestKeldMessageDlg::everyKindGetsItsButton_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    QTest::newRow("Yes") << int(mbYes) << u"BtnDa"_s << u"&Da"_s << 6;
    QTest::newRow("No") << int(mbNo) << u"BtnNu"_s << u"&Nu"_s << 7;
    QTest::newRow("OK") << int(mbOK) << u"BtnOk"_s << u"O&K"_s << 1;
    QTest::newRow("Cancel") << int(mbCancel) << u"BtnRenunt"_s << u"&Renunt"_s << 2;
    QTest::newRow("Abort") << int(mbAbort) << u"BtnAbandon"_s << u"&Abandon"_s << 3;
    QTest::newRow("Retry") << int(mbRetry) << u"BtnRetry"_s << u"&Retry"_s << 4;
    QTest::newRow("Ignore") << int(mbIgnore) << u"BtnIgnora"_s << u"&Ignora"_s << 5;
    QTest::newRow("All") << int(mbAll) << u"BtnToate"_s << u"&Toate"_s << 12;
    QTest::newRow("No to all") << int(mbNoToAll) << u"BtnToateNu"_s << u"Toate=NU"_s << 13;
    QTest::newRow("Yes to all") << int(mbYesToAll) << u"BtnToateDa"_s << u"Toate=DA"_s << 14;
    QTest::newRow("Help") << int(mbHelp) << u"BtnSfaturi"_s << u"S&faturi"_s << 9;
    QTest::newRow("Close") << int(mbClose) << u"BtnInchide"_s << u"&Inchide"_s << 8;
}

// Each kind, offered with OK, shows a button of its own with its caption; clicking it gives its
// result. Only the buttons of the set are shown.
void TestKeldMessageDlg::everyKindGetsItsButton() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, result);
    // OK is added to every kind, so for the OK row the set is OK alone. That is why the expected
    // list drops duplicates before it is compared.
    const TMsgDlgButtons set = TMsgDlgButtons{TMsgDlgBtn(kind)} | TMsgDlgButtons{mbOK};
    QStringList shownButtons;
    MessageFormDriver driver([&](TMessageForm* form) {
        // Records every visible nice button before clicking. The comparison after the call then
        // fails if any button outside the set is shown.
        for (TKeldNiceButton* button : form->findChildren<TKeldNiceButton*>()) {
            if (button->isVisible())
                shownButtons.append(button->objectName());
        }
        auto* button = form->findChild<TKeldNiceButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->Caption(), caption);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    QCOMPARE(KeldMessageDlg(u"Mesaj"_s, QString(), mtWarning, 0, set, kind, 0), result);
    shownButtons.sort();
    QStringList expected{name, u"BtnOk"_s};
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(shownButtons, expected);
}

// The kind column is the plain int that the row names give: 0 warning, 1 error, 2 information, 3
// confirmation. The shown text uses CR breaks: ## and CR LF each become one \r, ### keeps an empty
// line, and backquotes disappear from both the text and the title.
void TestKeldMessageDlg::textAndTitleShown_data() {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("two lines, title without backquotes")
        << u"Prima##A doua"_s << u"Salvare `DB`"_s << 2 << u"Prima\rA doua"_s << u"Salvare DB"_s;
    QTest::newRow("empty line kept") << u"a###b"_s << u"T"_s << 0 << u"a\r\rb"_s << u"T"_s;
    QTest::newRow("CR LF") << u"a\r\nb"_s << u"T"_s << 0 << u"a\rb"_s << u"T"_s;
    QTest::newRow("backquotes in the text")
        << u"Tabela `X`"_s << u"T"_s << 0 << u"Tabela X"_s << u"T"_s;
    QTest::newRow("default title of a warning")
        << u"m"_s << QString() << 0 << u"m"_s << u"Atentie !"_s;
    QTest::newRow("default title of an error")
        << u"m"_s << QString() << 1 << u"m"_s << u"Eroare !"_s;
    QTest::newRow("default title of information")
        << u"m"_s << QString() << 2 << u"m"_s << u"Informatie :"_s;
    QTest::newRow("default title of a confirmation")
        << u"m"_s << QString() << 3 << u"m"_s << u"Confirma :"_s;
    QTest::newRow("unique message shows the part before the mark")
        << u"Nu exista date.<UNICnodataUNIC>"_s << u"T"_s << 2 << u"Nu exista date."_s << u"T"_s;
}

void TestKeldMessageDlg::textAndTitleShown() {
    QFETCH(QString, msg);
    QFETCH(QString, title);
    QFETCH(int, kind);
    QFETCH(QString, shownText);
    QFETCH(QString, shownTitle);
    QString titleSeen;
    QString windowTitle;
    MessageFormDriver driver([&](TMessageForm* form) {
        titleSeen = form->TitleText();
        windowTitle = form->windowTitle();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    // Only OK is offered and the result is not checked; this test looks only at what the form
    // showed.
    KeldMessageDlg(msg, title, kind, 0, {mbOK}, mbOK, 0);
    // texts() holds one entry for each form that came up, so this comparison also proves exactly
    // one form was shown.
    QCOMPARE(driver.texts(), QStringList{shownText});
    QCOMPARE(titleSeen, shownTitle);
    QCOMPARE(windowTitle, shownTitle);
}

// Rows that expect no form still expect a result. It is 0 when nothing can be asked (no user
// interface, silent mode, an empty text, a text of breaks only, or nomsg with one button).
// Otherwise it is the set's automatic answer, for example 1 for OK Cancel or 4 for Retry Cancel.
void TestKeldMessageDlg::answeredWithoutShowing_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("shown");
    QTest::newRow("no user interface") << u"noninteractive"_s << u"x"_s << 4u << 0 << 0;
    QTest::newRow("silent mode") << u"silent"_s << u"x"_s << 3u << 0 << 0;
    QTest::newRow("empty text") << QString() << QString() << 4u << 0 << 0;
    QTest::newRow("text of breaks only") << QString() << u"##\r\n##"_s << 4u << 0 << 0;
    QTest::newRow("auto answer OK Cancel") << u"autoanswer"_s << u"x"_s << 12u << 1 << 0;
    QTest::newRow("auto answer Yes No Cancel") << u"autoanswer"_s << u"x"_s << 11u << 6 << 0;
    QTest::newRow("auto answer Retry Cancel") << u"autoanswer"_s << u"x"_s << 40u << 4 << 0;
    QTest::newRow("auto answer Abort Ignore") << u"autoanswer"_s << u"x"_s << 80u << 2 << 0;
    // While recording, the message is shown (and still closes by itself, here after Esc).
    QTest::newRow("auto answer while recording")
        << u"autoanswer recorder"_s << u"x"_s << 12u << 2 << 1;
    QTest::newRow("no-message box, one button") << u"nomsg"_s << u"x"_s << 4u << 0 << 0;
    QTest::newRow("no-message box, two buttons") << u"nomsg"_s << u"x"_s << 3u << 7 << 1;
}

void TestKeldMessageDlg::answeredWithoutShowing() {
    QFETCH(QString, setting);
    QFETCH(QString, msg);
    QFETCH(quint32, bits);
    QFETCH(int, result);
    QFETCH(int, shown);
    // Each switch is on when its word appears in setting, so "autoanswer recorder" turns on two of
    // them. InteractiveMode stays on unless noninteractive is named.
    InteractiveMode = !setting.contains(u"noninteractive"_s);
    SilentMode = setting.contains(u"silent"_s);
    AutoAnswerMessages = setting.contains(u"autoanswer"_s);
    RecorderOn = setting.contains(u"recorder"_s);
    TKeldTraceLog trace;
    // Only the nomsg rows open the trace log, set its NoMsg flag and turn on AutomationMode.
    if (setting.contains(u"nomsg"_s)) {
        AutomationMode = true;
        OpenTraceLog(&trace);
        trace.NoMsg = true;
    }
    // Esc closes any form that does come up, so rows that expect a form get the set's cancelling
    // result.
    MessageFormDriver driver([](TMessageForm* form) { QTest::keyClick(form, Qt::Key_Escape); });
    QCOMPARE(KeldMessageDlg(msg, u"T"_s, 2, 0, TMsgDlgButtons::FromBits(bits), mbOK, 0), result);
    QCOMPARE(driver.shown(), shown);
}

// "Integer overflow" is not shown, yet neither lost: the trace window and the log keep it.
void TestKeldMessageDlg::integerOverflowIsTracedAndLogged() {
    // The text is passed with blanks around it, while the expected warning and the trace lines
    // hold it trimmed. Result 2 comes back with no form shown.
    TKeldTraceLog trace;
    OpenTraceLog(&trace);
    MessageFormDriver driver([](TMessageForm* form) { QTest::keyClick(form, Qt::Key_Escape); });
    // ignoreMessage swallows exactly this warning text, so it does not appear in the test output.
    QTest::ignoreMessage(QtWarningMsg,
                         "KeldMessageDlg: \"Integer overflow\" not shown (title \"Calcul\")");
    QCOMPARE(KeldMessageDlg(u"  Integer overflow "_s, u"Calcul"_s, 1, 0, {mbOK}, mbOK, 0), 2);
    QCOMPARE(driver.shown(), 0);
    QVERIFY(trace.Lines().contains(u"Calcul"_s));
    QVERIFY(trace.Lines().contains(u"Integer overflow"_s));
}

// Ticking the box files the answer under the message's key: later messages with that key, whatever
// their text, get it without being shown.
void TestKeldMessageDlg::rememberedAnswer() {
    // The driver is on the heap so it can be destroyed before the error check. Otherwise its
    // callback, which ticks the box and answers No, would also act on the error form, where the
    // box is not offered.
    auto driver = std::make_unique<MessageFormDriver>([](TMessageForm* form) {
        QVERIFY(form->CheckBoxVisible());
        // The box is ticked by clicking its label, LCheckNuMaiAfisa; Remember() then confirms that
        // the tick took.
        QTest::mouseClick(form->findChild<QLabel*>(u"LCheckNuMaiAfisa"_s), Qt::LeftButton);
        QVERIFY(form->Remember());
        QTest::mouseClick(form->Button(mbNo), Qt::LeftButton);
    });
    const TMsgDlgButtons yesNo{mbYes, mbNo};
    QCOMPARE(KeldMessageDlg(u"Inchid fereastra?<UNICclose.formUNIC>"_s, QString(), 3, 0, yesNo,
                            mbYes, 0),
             7);
    QCOMPARE(driver->shown(), 1);
    // The answer 7 (No) is filed under the text between the marks, close.form.
    QCOMPARE(DontShowList.value(u"close.form"_s, -1), 7);
    // The text differs but the key is the same, so 7 comes back with no form and shown stays at 1.
    QCOMPARE(KeldMessageDlg(u"Alt text<UNICclose.formUNIC>"_s, QString(), 3, 0, yesNo, mbYes, 0),
             7);
    QCOMPARE(driver->shown(), 1);
    driver.reset();
    // An error under that key is shown all the same.
    {
        // An error under the remembered key comes up anyway. Esc on OK gives 1, and the text is
        // shown without the mark.
        MessageFormDriver error([](TMessageForm* form) { QTest::keyClick(form, Qt::Key_Escape); });
        QCOMPARE(
            KeldMessageDlg(u"Eroare<UNICclose.formUNIC>"_s, QString(), mtError, 0, {mbOK}, mbOK, 0),
            1);
        QCOMPARE(error.texts(), QStringList{u"Eroare"_s});
    }
    // Another key is shown again, and not remembered without the box.
    MessageFormDriver second([](TMessageForm* form) { QTest::keyClick(form, Qt::Key_Return); });
    // Enter picks the default, Yes (6). The box was not ticked, so the key other is not filed.
    QCOMPARE(KeldMessageDlg(u"Inchid?<UNICotherUNIC>"_s, QString(), 3, 0, yesNo, mbYes, 0), 6);
    QCOMPARE(second.shown(), 1);
    QVERIFY(!DontShowList.contains(u"other"_s));
}

// The box is offered only for a unique message that is not an error and has a non-negative id.
// While recording it is shown but disabled. enabled is checked only in rows where visible is true.
void TestKeldMessageDlg::rememberBoxOffered_data() {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<bool>("recorder");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("unique warning") << u"a<UNICkUNIC>"_s << 0 << 0 << false << true << true;
    QTest::newRow("unique confirmation, help id")
        << u"a<UNICkUNIC>"_s << 3 << 17 << false << true << true;
    QTest::newRow("not unique") << u"a"_s << 0 << 0 << false << false << true;
    QTest::newRow("unique error") << u"a<UNICkUNIC>"_s << 1 << 0 << false << false << true;
    QTest::newRow("negative id") << u"a<UNICkUNIC>"_s << 0 << -1 << false << false << true;
    QTest::newRow("while recording") << u"a<UNICkUNIC>"_s << 0 << 0 << true << true << false;
}

void TestKeldMessageDlg::rememberBoxOffered() {
    QFETCH(QString, msg);
    QFETCH(int, kind);
    QFETCH(int, messageId);
    QFETCH(bool, recorder);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    RecorderOn = recorder;
    // Both flags start as the opposite of what is expected, so a callback that never ran makes the
    // comparisons fail.
    bool visibleSeen = !visible;
    bool enabledSeen = !enabled;
    MessageFormDriver driver([&](TMessageForm* form) {
        visibleSeen = form->CheckBoxVisible();
        enabledSeen = form->findChild<QWidget*>(u"CheckNuMaiAfisa"_s)->isEnabled();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    KeldMessageDlg(msg, QString(), kind, 0, {mbOK}, mbOK, messageId);
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(visibleSeen, visible);
    if (visible)
        QCOMPARE(enabledSeen, enabled);
}

// Each colour is an unsigned value that the test passes to ToQColor. Kind 4, which is none of the
// four named kinds, expects the error colour.
void TestKeldMessageDlg::titleColourByKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("colour");
    QTest::newRow("warning") << 0 << 50943u;
    QTest::newRow("error") << 1 << 1921278u;
    QTest::newRow("information") << 2 << 8116518u;
    QTest::newRow("confirmation") << 3 << 15976792u;
    QTest::newRow("custom kind as error") << 4 << 1921278u;
}

// The title's letters are drawn in the kind's colour on the title strip, in no other kind's.
void TestKeldMessageDlg::titleColourByKind() {
    QFETCH(int, kind);
    QFETCH(uint, colour);
    QImage strip;
    MessageFormDriver driver([&](TMessageForm* form) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        strip = form->TitleStrip()->grab().toImage();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    // The title is made of wide capital letters, so enough pixels reach the exact kind colour to
    // pass the count of more than 20.
    KeldMessageDlg(u"Mesaj"_s, u"MMMM WWWW"_s, kind, 0, {mbOK}, mbOK, 0);
    QVERIFY(!strip.isNull());
    // Pixel (2, 2) is taken as background away from the letters, so it must show the strip's own
    // colour.
    QCOMPARE(strip.pixelColor(2, 2), ToQColor(TMessageForm::TitleStripColor));
    QVERIFY2(countPixels(strip, ToQColor(colour)) > 20, "title letters in the kind's colour");
    // The four kind colours: each one that is not expected must have no exact pixel at all.
    for (uint other : {50943u, 1921278u, 8116518u, 15976792u}) {
        if (other != colour)
            QCOMPARE(countPixels(strip, ToQColor(other)), 0);
    }
}

// A one-button message with AutoCloseMessages closes by itself; the driver leaves it alone.
void TestKeldMessageDlg::autoCloseAfterTwoPeriods() {
    // One tenth per period keeps the wait short. The driver has no action, so the 2 returned comes
    // from the form closing by itself, and shown 1 proves it was on screen rather than answered
    // unseen.
    AutoCloseMessages = true;
    MessageAutoCloseTenths = 1;
    MessageFormDriver driver(nullptr);
    QCOMPARE(KeldMessageDlg(u"Se inchide singur"_s, QString(), 2, 0, {mbOK}, mbOK, 0), 2);
    QCOMPARE(driver.shown(), 1);
}

// Two buttons, or AutomationMode, and the message waits for its answer.
void TestKeldMessageDlg::autoCloseOnlyOneButton() {
    AutoCloseMessages = true;
    MessageAutoCloseTenths = 1;
    // The first pass offers Yes No, the second offers OK alone under AutomationMode; neither form
    // may close by itself. Each callback waits 600 ms, many periods of one tenth, then checks the
    // form is still up. Enter then answers with the default: 6 for Yes, 1 for OK.
    for (const bool automation : {false, true}) {
        AutomationMode = automation;
        const TMsgDlgButtons set = automation ? TMsgDlgButtons{mbOK} : TMsgDlgButtons{mbYes, mbNo};
        bool stillOpen = false;
        // The driver is built anew in each pass and destroyed at its end, so the second form is
        // counted by a fresh driver.
        MessageFormDriver driver([&](TMessageForm* form) {
            QTest::qWait(600);
            stillOpen = form->isVisible() && !form->Done();
            QTest::keyClick(form, Qt::Key_Return);
        });
        const int result =
            KeldMessageDlg(u"Astept"_s, QString(), 3, 0, set, set.Has(mbOK) ? mbOK : mbYes, 0);
        QVERIFY(stillOpen);
        QCOMPARE(result, automation ? 1 : 6);
    }
}

// With OK alone (bits 4), the closing click is expected to give 5, Ignore's result. With Yes No
// (bits 3), it is expected to give 7, No's result.
void TestKeldMessageDlg::clipboardAndClicks_data() {
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<int>("result");
    QTest::newRow("one button: Ignore") << 4u << 5;
    QTest::newRow("two buttons: the cancelling one") << 3u << 7;
}

// A single click on the text leaves the clipboard alone and counts; a double click and Ctrl+C
// copy; the third counted click closes.
void TestKeldMessageDlg::clipboardAndClicks() {
    QFETCH(quint32, bits);
    QFETCH(int, result);
    QClipboard* clipboard = QApplication::clipboard();
    QStringList seen;
    // seen gets one entry per copy check. A single click must leave "user data" on the clipboard.
    // A double click copies the shown text with CR breaks. After the clipboard is reset, Ctrl+C
    // copies it again. The next single click keeps the form up and the one after it closes the
    // form.
    MessageFormDriver driver([&](TMessageForm* form) {
        clipboard->setText(u"user data"_s);
        QTest::mouseClick(form->MessageLabel(), Qt::LeftButton);
        seen << clipboard->text();
        QTest::mouseDClick(form->MessageLabel(), Qt::LeftButton);
        seen << clipboard->text();
        clipboard->setText(u"user data"_s);
        QTest::keyClick(form, Qt::Key_C, Qt::ControlModifier);
        seen << clipboard->text();
        QTest::mouseClick(form->MessageLabel(), Qt::LeftButton);
        QVERIFY(form->isVisible());
        QTest::mouseClick(form->MessageLabel(), Qt::LeftButton);
    });
    QCOMPARE(KeldMessageDlg(u"Copiaza##asta"_s, QString(), 0, 0, TMsgDlgButtons::FromBits(bits),
                            mbOK, 0),
             result);
    QCOMPARE(seen, (QStringList{u"user data"_s, u"Copiaza\rasta"_s, u"Copiaza\rasta"_s}));
}

// Capital letters give solid light bands. A lone # also breaks, so two of them give three lines.
// In a text that already holds a CR, # stays a character, so "MMMM\rNN#NN" is two lines.
void TestKeldMessageDlg::lineBreaksDrawnAsLines_data() {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << u"MMMM NNNN"_s << 1;
    QTest::newRow("##") << u"MMMM##NNNN"_s << 2;
    QTest::newRow("#") << u"MMMM#NNNN#HHHH"_s << 3;
    QTest::newRow("CR LF") << u"MMMM\r\nNNNN"_s << 2;
    QTest::newRow("a text with CR keeps its #") << u"MMMM\rNN#NN"_s << 2;
}

// Each line break of the text starts a new line on the screen.
void TestKeldMessageDlg::lineBreaksDrawnAsLines() {
    QFETCH(QString, msg);
    QFETCH(int, lines);
    QImage text;
    MessageFormDriver driver([&](TMessageForm* form) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Only the label is grabbed, so the bands counted are the text's lines; its letters must
        // be the only pixels lighter than 200.
        text = form->MessageLabel()->grab().toImage();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    KeldMessageDlg(msg, QString(), mtInformation, 0, {mbOK}, mbOK, 0);
    QVERIFY(!text.isNull());
    QCOMPARE(textBands(text), lines);
}

// A message of many short lines that the screen has room for is shown whole: the form is as tall
// as its lines need and the text does not scroll.
void TestKeldMessageDlg::formGrowsWithItsLines() {
    // Sixteen lines joined by ## give fifteen breaks and sixteen lines on screen.
    QStringList lines;
    for (int i = 0; i < 16; ++i)
        lines << u"Linia %1"_s.arg(i);
    int scrollRange = -1;
    int labelHeight = 0;
    int lineSpacing = 0;
    MessageFormDriver driver([&](TMessageForm* form) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(form->height() < form->screen()->availableGeometry().height());
        scrollRange = form->MessageScroll()->verticalScrollBar()->maximum();
        labelHeight = form->MessageLabel()->height();
        lineSpacing = form->MessageLabel()->fontMetrics().lineSpacing();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    KeldMessageDlg(lines.join(u"##"_s), QString(), mtInformation, 0, {mbOK}, mbOK, 0);
    QCOMPARE(driver.shown(), 1);
    // A scroll maximum of 0 means the label is shown whole. The label must also be at least 16
    // line spacings tall; if it is not, its height is printed.
    QCOMPARE(scrollRange, 0);
    QVERIFY2(labelHeight >= 16 * lineSpacing, qPrintable(u"%1"_s.arg(labelHeight)));
}

// A text far taller than the screen scrolls; the form stays on the screen with its buttons.
void TestKeldMessageDlg::tallMessageKeepsItsButtons() {
    // Four hundred lines joined by a single # give one break each, far more than any screen holds.
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << u"Linia %1"_s.arg(i);
    bool buttonOnScreen = false;
    bool formOnScreen = false;
    int scrollRange = 0;
    MessageFormDriver driver([&](TMessageForm* form) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QRect screen = form->screen()->availableGeometry();
        // frameGeometry includes the window frame, so the whole window, not just its client area,
        // must lie within the available screen area.
        formOnScreen = screen.contains(form->frameGeometry());
        TKeldNiceButton* ok = form->Button(mbOK);
        // OK must be visible, inside the screen in global coordinates and inside the form's own
        // rectangle, so it is neither cut off by the form nor pushed off the screen.
        buttonOnScreen = ok->isVisible() &&
                         screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())) &&
                         form->rect().contains(QRect(ok->mapTo(form, QPoint(0, 0)), ok->size()));
        scrollRange = form->MessageScroll()->verticalScrollBar()->maximum();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QCOMPARE(KeldMessageDlg(lines.join(u'#'), QString(), 2, 0, {mbOK}, mbOK, 0), 1);
    QVERIFY(formOnScreen);
    QVERIFY(buttonOnScreen);
    QVERIFY(scrollRange > 0);
}

// The arrow while the message is up; the caller's cursor afterwards.
void TestKeldMessageDlg::cursorGivenBack() {
    // A wait cursor is pushed first. While the message is up the override must be the arrow, and
    // afterwards the wait cursor must be back. One restore then empties the override stack, which
    // shows the message left no extra entries on it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // BlankCursor is a value the test never expects, so a callback that never ran fails the
    // comparison.
    Qt::CursorShape during = Qt::BlankCursor;
    MessageFormDriver driver([&](TMessageForm* form) {
        during = QGuiApplication::overrideCursor()->shape();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    KeldMessageDlg(u"x"_s, QString(), 2, 0, {mbOK}, mbOK, 0);
    QCOMPARE(during, Qt::ArrowCursor);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// An empty name gives an empty caption, "ion" shows as "Ion!" and "USER" stays "USER!".
void TestKeldMessageDlg::userShownInTheTitle() {
    const struct {
        QString name;
        QString caption;
    } cases[] = {{QString(), QString()}, {u"ion"_s, u"Ion!"_s}, {u"USER"_s, u"USER!"_s}};
    for (const auto& c : cases) {
        CurrentUserName = c.name;
        // Starts as "-", which no case expects, so a callback that never ran fails the comparison.
        QString seen = u"-"_s;
        MessageFormDriver driver([&](TMessageForm* form) {
            seen = form->findChild<QLabel*>(u"User"_s)->text();
            QTest::keyClick(form, Qt::Key_Escape);
        });
        KeldMessageDlg(u"x"_s, QString(), 2, 0, {mbOK}, mbOK, 0);
        QCOMPARE(seen, c.caption);
    }
    // A 300-character name is cut, so the caption is expected to have 257 characters, not 301.
    QCOMPARE(TMessageForm::UserCaption(QString(300, u'a')).size(), 1 + 255 + 1);
}

// Only an error stops the wizard, and only that of the form the user was in.
void TestKeldMessageDlg::errorStopsTheActiveFormsWizard() {
    // The form must be the active window before any message is shown, because only the wizard of
    // the form the user was in is stopped.
    WizardForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    MessageFormDriver driver(
        [](TMessageForm* message) { QTest::keyClick(message, Qt::Key_Escape); });
    // A warning and a confirmation each come up but leave killed at 0. The error after them raises
    // it to 1.
    KeldMessageDlg(u"Atentie"_s, QString(), mtWarning, 0, {mbOK}, mbOK, 0);
    KeldMessageDlg(u"Intrebare"_s, QString(), mtConfirmation, 0, {mbYes, mbNo}, mbYes, 0);
    QCOMPARE(driver.shown(), 2);
    QCOMPARE(form.killed, 0);
    KeldMessageDlg(u"Eroare de salvare"_s, QString(), mtError, 0, {mbOK}, mbOK, 0);
    QCOMPARE(driver.shown(), 3);
    QCOMPARE(form.killed, 1);
}

KEP_TEST_MAIN(TestKeldMessageDlg)
#include "tst_keldmessagedlg.moc"
