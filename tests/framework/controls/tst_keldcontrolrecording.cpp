// The script lines the framework's controls record when the user operates them.

#include "KeldActiveCheckBox.h"
#include "KeldGlassButton.h"
#include "KeldImageSource.h"
#include "KeldRadioGroup.h"
#include "KeldTabCtrl32.h"
#include "KeldTabSheet.h"
#include "KeldTestMain.h"
#include "KeldTitleForm.h"
#include "KeldTouchButton.h"
#include "RecorderSwitches.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTabBar>

namespace {
// Selects which of the three button classes makeButton builds. It is a data column of
// buttonClicks, which is why it is declared as a metatype below.
enum class ButtonClass { Nice, Touch, Glass };

// Returns each class through a TKeldNiceButton pointer so buttonClicks can drive all three alike.
// The parent owns the new button, and any value but Touch or Glass builds a plain TKeldNiceButton.
TKeldNiceButton* makeButton(ButtonClass kind, QWidget* parent) {
    switch (kind) {
    case ButtonClass::Touch:
        return new TKeldTouchButton(parent);
    case ButtonClass::Glass:
        return new TKeldGlassButton(parent);
    default:
        return new TKeldNiceButton(parent);
    }
}

// A form FrmX holding a panel for buttons, a check box, a radio group of three items and a tab
// control of three pages, the last one disabled.
struct RecordingForm {
    // Builds the controls as children of holder, which owns and deletes them. The object names set
    // here are the names the recorded lines carry, and the captions hold an ampersand, a "#" and a
    // quote, whose recording the tests check.
    explicit RecordingForm(QWidget* holder) {
        holder->resize(500, 400);
        panel = new QFrame(holder);
        panel->setObjectName(QStringLiteral("Panel1"));
        panel->setGeometry(0, 0, 200, 60);
        check = new TKeldActiveCheckBox(holder);
        check->setObjectName(QStringLiteral("CkActiv"));
        check->setGeometry(10, 70, 97, 18);
        check->setText(QStringLiteral("&Activ"));
        group = new TKeldRadioGroup(holder);
        group->setObjectName(QStringLiteral("RgServer"));
        group->setGeometry(10, 100, 200, 90);
        // The items become the recorded texts. "Server B#2" is recorded as "Server B2", and the
        // third item with its quote doubled.
        group->setItems(
            {QStringLiteral("Server &A"), QStringLiteral("Server B#2"), QStringLiteral("O'Brien")});
        tabs = new TKeldTabCtrl32(holder);
        tabs->setObjectName(QStringLiteral("Taburi"));
        tabs->setGeometry(220, 10, 270, 200);
        for (const QString& caption :
             {QStringLiteral("&Oracle"), QStringLiteral("&PostgreSQL"), QStringLiteral("&Arhiva")})
            tabs->addTab(new TKeldTabSheet, caption);
        // Disables the third page through its sheet, so tabSelections expects neither a click nor
        // setCurrentIndex(2) to select it. The cast takes widget(2) to be the TKeldTabSheet added
        // above.
        qobject_cast<TKeldTabSheet*>(tabs->widget(2))->setTabEnabled(false);
    }
    QFrame* panel;
    TKeldActiveCheckBox* check;
    TKeldRadioGroup* group;
    TKeldTabCtrl32* tabs;
};

// A top-level window named FrmX, the form the recorded lines address as Aliases.KEP.FrmX, with the
// controls built on it.
struct ShownForm {
    ShownForm() { window.setObjectName(QStringLiteral("FrmX")); }
    // The result says whether the window was exposed. Mouse and key events need a shown widget, so
    // callers check it with QVERIFY before any input.
    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QWidget window{nullptr, Qt::Window};
    // Declared after window, so it is built after it and can use &window as holder. Destruction
    // runs in reverse, and the window then deletes the controls.
    RecordingForm controls{&window};
};

// Clicks an item of a radio group on its indicator, as a user does.
void clickItem(TKeldRadioGroup* group, int index) {
    // Buttons() is indexed without a check, so index must be 0, 1 or 2. x 6 at mid-height lands on
    // the item's indicator, not its text.
    QRadioButton* button = group->Buttons()[index];
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Clicks the centre of the tab's rectangle on the tab bar, so the page changes through user input
// rather than through setCurrentIndex.
void clickTab(TKeldTabCtrl32* tabs, int index) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// Builds an expected line from the fixed prefix and the rest. For example, line("BTest', 'Click',
// 'Salveaza');") gives "  ExecuteForm(Aliases.KEP.FrmX,'BTest', 'Click', 'Salveaza');".
QString line(const QString& rest) {
    return QStringLiteral("  ExecuteForm(Aliases.KEP.FrmX,'") + rest;
}
} // namespace

// QTest::addColumn and QFETCH need the column type registered with the meta-type system.
Q_DECLARE_METATYPE(ButtonClass)

class TestKeldControlRecording : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { CreateImageSource(); }
    void init();
    // Resetting after each test as well keeps a switch a test changed, such as RecorderOn, from
    // carrying into the next one.
    void cleanup() { ResetRecorderSwitches(); }
    void buttonClicks_data();
    void buttonClicks();
    void clickIsRecordedBeforeItsHandlerRuns();
    void clicksNotRecorded_data();
    void clicksNotRecorded();
    void checkBoxToggles();
    void radioGroupSelections();
    void tabSelections();
    void titledFormRecordsOnceActivated();

private:
    // The log the recorder writes into. init clears it and opens it as the trace log, and every
    // test compares its lines.
    TKeldTraceLog m_log;
};

// The reset comes first so it cannot undo RecorderOn. Each test then starts with an empty log, the
// recorder on and m_log open, and clicksNotRecorded turns one of these off.
void TestKeldControlRecording::init() {
    ResetRecorderSwitches();
    m_log.Clear();
    RecorderOn = true;
    OpenTraceLog(&m_log);
}

// Each row gives the button class, caption, hint and the line one click records. With an empty
// hint, the caption is recorded without its ampersand. In rows with a hint, the hint is recorded
// instead, with "#" dropped ("Salveaza#datele" gives "Salveazadatele"), a quote doubled and a line
// break written as [Enter].
void TestKeldControlRecording::buttonClicks_data() {
    QTest::addColumn<ButtonClass>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("nice button, its caption") << ButtonClass::Nice << "&Salveaza"
                                              << "" << line("BTest', 'Click', 'Salveaza');");
    QTest::newRow("touch button, its hint")
        << ButtonClass::Touch << "&Salveaza"
        << "Salveaza#datele" << line("BTest', 'Click', 'Salveazadatele');");
    QTest::newRow("glass button, a quote in the hint")
        << ButtonClass::Glass << "Ok"
        << "Datele lui O'Brien" << line("BTest', 'Click', 'Datele lui O''Brien');");
    QTest::newRow("glass button, a caption of two lines")
        << ButtonClass::Glass << "Rand 1\nRand 2"
        << "" << line("BTest', 'Click', 'Rand 1[Enter]Rand 2');");
}

// The mouse click and the Space key each raise clicked once and record one line each, so the
// expected line appears twice.
void TestKeldControlRecording::buttonClicks() {
    QFETCH(ButtonClass, kind);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, recorded);
    ShownForm form;
    TKeldNiceButton* button = makeButton(kind, form.controls.panel);
    button->setObjectName(QStringLiteral("BTest"));
    button->setGeometry(10, 10, 120, 30);
    button->setCaption(caption);
    button->setToolTip(hint);
    QVERIFY(form.show());
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // (60, 15) is the centre of the 120 × 30 button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(60, 15));
    QCOMPARE(clicks.size(), 1);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(m_log.Lines(), (QStringList{recorded, recorded}));
}

// The handler, connected after the button was built, writes to the same log. The expected order
// puts the recorded line first, so recording comes before clicked reaches that handler. A click()
// from code is recorded like a user's click.
void TestKeldControlRecording::clickIsRecordedBeforeItsHandlerRuns() {
    ShownForm form;
    auto* button = new TKeldGlassButton(form.controls.panel);
    button->setObjectName(QStringLiteral("BSave"));
    button->setCaption(QStringLiteral("Salveaza"));
    connect(button, &QAbstractButton::clicked, this,
            [this] { m_log.AddLine(QStringLiteral("handler")); });
    QVERIFY(form.show());
    button->click();
    QCOMPARE(m_log.Lines(), (QStringList{line(QStringLiteral("BSave', 'Click', 'Salveaza');")),
                                         QStringLiteral("handler")}));
}

// Each row switches off just one of three conditions: FaraAddWiz on the button, RecorderOn, or the
// open trace log. Any one of them alone must stop the line.
void TestKeldControlRecording::clicksNotRecorded_data() {
    QTest::addColumn<bool>("faraAddWiz");
    QTest::addColumn<bool>("recorderOn");
    QTest::addColumn<bool>("traceOpen");
    QTest::newRow("FaraAddWiz") << true << true << true;
    QTest::newRow("recorder off") << false << false << true;
    QTest::newRow("trace window closed") << false << true << false;
}

void TestKeldControlRecording::clicksNotRecorded() {
    QFETCH(bool, faraAddWiz);
    QFETCH(bool, recorderOn);
    QFETCH(bool, traceOpen);
    ShownForm form;
    auto* button = new TKeldGlassButton(form.controls.panel);
    button->setObjectName(QStringLiteral("BSave"));
    button->FaraAddWiz = faraAddWiz;
    RecorderOn = recorderOn;
    if (!traceOpen)
        CloseTraceLog();
    QVERIFY(form.show());
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks.size(), 1);
    // The click itself still took place, as the spy shows, so the empty log means only the
    // recording was stopped.
    QVERIFY(m_log.Lines().isEmpty());
}

// The mouse click checks the box and Space unchecks it. Each line records the new state as True or
// False and the caption without its ampersand.
void TestKeldControlRecording::checkBoxToggles() {
    ShownForm form;
    TKeldActiveCheckBox* check = form.controls.check;
    QVERIFY(form.show());
    // (5, 9) is near the left edge, at mid-height of the 18-pixel box, on its indicator.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, 9));
    QTest::keyClick(check, Qt::Key_Space);
    // A change from code is not the user's: nothing is recorded.
    check->SetChecked(true);
    // A refused change leaves the state and is still recorded.
    connect(check, &TKeldCustomCheckBox::OnChanging, this,
            [](QObject*, TCheckBoxState, TCheckBoxState, bool& allow) { allow = false; });
    // SetChecked(true) left the box checked, and the refusal keeps it so. The third line records
    // that kept 'True', not the 'False' the key asked for.
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(check->Checked());
    QCOMPARE(m_log.Lines(), (QStringList{line(QStringLiteral("CkActiv', 'True', 'Activ');")),
                                         line(QStringLiteral("CkActiv', 'False', 'Activ');")),
                                         line(QStringLiteral("CkActiv', 'True', 'Activ');"))}));
}

void TestKeldControlRecording::radioGroupSelections() {
    ShownForm form;
    TKeldRadioGroup* group = form.controls.group;
    QVERIFY(form.show());
    clickItem(group, 2);
    clickItem(group, 1);
    // A selection from code is not recorded, nor a click OnModify refuses.
    group->setItemIndex(0);
    connect(group, &TKeldCustomRadioGroup::OnModify, this,
            [](QObject*, bool& canModify) { canModify = false; });
    clickItem(group, 2);
    // Index 0 shows that OnModify's refusal kept the selection made from code, and the refused
    // click adds no line.
    QCOMPARE(group->ItemIndex(), 0);
    QCOMPARE(m_log.Lines(), (QStringList{line(QStringLiteral("RgServer', 'O''Brien', '2');")),
                                         line(QStringLiteral("RgServer', 'Server B2', '1');"))}));
}

void TestKeldControlRecording::tabSelections() {
    ShownForm form;
    TKeldTabCtrl32* tabs = form.controls.tabs;
    QVERIFY(form.show());
    clickTab(tabs, 1);
    // Unlike the check box and the radio group, a page change from code is recorded. This call
    // gives the second expected line.
    tabs->setCurrentIndex(0);
    // The disabled page is selected neither way, so nothing is recorded for it.
    clickTab(tabs, 2);
    tabs->setCurrentIndex(2);
    QCOMPARE(tabs->currentIndex(), 0);
    // With FaraAddWiz set on the tab control, the click still changes the page, as the next check
    // shows, but records nothing.
    tabs->FaraAddWiz = true;
    clickTab(tabs, 1);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(m_log.Lines(),
             (QStringList{line(QStringLiteral("Taburi', '1', 'PostgreSQL'); //ActivePageIndex")),
                          line(QStringLiteral("Taburi', '0', 'Oracle'); //ActivePageIndex"))}));
}

// A TKeldTitleForm named FrmX takes the place of ShownForm. Nothing is recorded until it is shown
// and activated; after that, changes from code (setCurrentIndex, Toggle) are recorded as well as
// clicks.
void TestKeldControlRecording::titledFormRecordsOnceActivated() {
    TKeldTitleForm form;
    form.setObjectName(QStringLiteral("FrmX"));
    RecordingForm controls(&form);
    // What the form does to its controls while it is built is not recorded.
    controls.tabs->setCurrentIndex(1);
    // The box starts unchecked, so Toggle checks it.
    controls.check->Toggle();
    QVERIFY(controls.check->Checked());
    QVERIFY(m_log.Lines().isEmpty());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    // The changes below are expected to be recorded only once the form is active, so this wait
    // must succeed first.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    controls.tabs->setCurrentIndex(0);
    // Toggle unchecks the box checked before the show, giving the 'False' line.
    controls.check->Toggle();
    clickItem(controls.group, 1);
    QCOMPARE(m_log.Lines(),
             (QStringList{line(QStringLiteral("Taburi', '0', 'Oracle'); //ActivePageIndex")),
                          line(QStringLiteral("CkActiv', 'False', 'Activ');")),
                          line(QStringLiteral("RgServer', 'Server B2', '1');"))}));
}

KEP_TEST_MAIN(TestKeldControlRecording)
#include "tst_keldcontrolrecording.moc"
