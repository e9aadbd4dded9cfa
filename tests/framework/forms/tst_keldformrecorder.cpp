// What forms tell the automation tool when they are shown, and how automated and recorded runs
// change the settings a data edit form keeps.

#include "KeldDBEditForm.h"
#include "KeldFormShownLines.h"
#include "KeldGlassButton.h"
#include "KeldImageSource.h"
#include "KeldTestMain.h"
#include "KeldUserConfigFolder.h"
#include "KeldXMLControlReader.h"
#include "RecorderSwitches.h"
#include "testfiles.h"

#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {
// A data edit form FrmEdit with a glass button and an edit on a panel.
class EditForm : public TKeldDBEditForm {
public:
    // Loaded() is called last, once the panel and both controls exist. The size 420x300 and the
    // place (100, 80) set here are what a non-automated close is expected to store as Width,
    // Height, Left and Top.
    EditForm() {
        setObjectName(QStringLiteral("FrmEdit"));
        setWindowTitle(QStringLiteral("Editare"));
        resize(420, 300);
        move(100, 80);
        setColor(0x2E78A7);
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("Panel1"));
        panel->setGeometry(10, 60, 300, 100);
        // Both controls sit on Panel1, so the control listing in editFormListsItsControlsOnce
        // reaches them through it, as in Aliases.KEP.FrmEdit.Panel1.BSave.
        auto* save = new TKeldGlassButton(panel);
        save->setObjectName(QStringLiteral("BSave"));
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("EdNume"));
        edit->move(0, 40);
        Loaded();
    }
};

// Returns false when the window is not exposed within QTest's default wait, so each caller wraps
// it in QVERIFY and the test stops there.
bool showForm(QWidget& form) {
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

// The stored values of `properties` under the edit form's key, as "PROPERTY=value".
QStringList storedRows(const QStringList& properties) {
    // The settings file and the key both use the save name FrmEdit_0, which is the object name
    // plus the default tag 0. Properties with an empty value are left out, so a missing setting
    // drops out of the list instead of showing as "X=".
    TKeldXMLControlReader reader;
    reader.SetFileName(UserConfigFolder + QStringLiteral("FrmEdit_0"));
    QStringList rows;
    for (const QString& property : properties) {
        QString value;
        reader.ReadProperty(QStringLiteral("Form@FrmEdit_0"), property, value);
        if (!value.isEmpty())
            rows << property + u'=' + value;
    }
    return rows;
}

// The order matters: QCOMPARE compares the stored rows with the expected lists in this order,
// Width, Height, Top, Left, Color.
const QStringList placeAndColour = {QStringLiteral("Width"), QStringLiteral("Height"),
                                    QStringLiteral("Top"), QStringLiteral("Left"),
                                    QStringLiteral("Color")};
} // namespace

// The recorder switches and the settings folder are globals. init and cleanup reset them so that
// no switch set by one test reaches the next.
class TestKeldFormRecorder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { CreateImageSource(); }
    void init();
    void cleanup();
    void formShownLines_data();
    void formShownLines();
    void readyMarkIsAddedOnce();
    void captionTakenWithoutTheMark_data();
    void captionTakenWithoutTheMark();
    void nestedFormsAreAddressedThroughTheirParents();
    void editFormListsItsControlsOnce();
    void editFormListsOnlyWithAnOpenTraceWindow();
    void automationReadsAndWritesNoSettings();
    void recordingPlacesDynamicFormsAndKeepsTheirPlace();

private:
    // This folder is renewed in init and dropped in cleanup, so each test starts with no stored
    // settings.
    testfiles::PerTestFolder<QTemporaryDir> m_folder;
    // OpenTraceLog points the forms at this log. init clears it, so Lines() holds only what the
    // current test produced.
    TKeldTraceLog m_log;
};

void TestKeldFormRecorder::init() {
    ResetRecorderSwitches();
    m_log.Clear();
    QVERIFY(m_folder.renew());
    // The trailing slash is needed because storedRows and the file checks append the file name
    // directly to UserConfigFolder.
    UserConfigFolder = m_folder->path() + QStringLiteral("/user/");
}

void TestKeldFormRecorder::cleanup() {
    ResetRecorderSwitches();
    UserConfigFolder.clear();
    m_folder.drop();
}

void TestKeldFormRecorder::formShownLines_data() {
    QTest::addColumn<bool>("automation");
    QTest::addColumn<bool>("recorder");
    QTest::addColumn<bool>("noShowLines");
    QTest::addColumn<bool>("skipWiz");
    QTest::addColumn<bool>("traceOpen");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("caption");
    // Under automation the title gets "**ReadyToGo" appended even in the rows where nothing is
    // logged. The only row without the mark is the one without automation.
    const QString marked = QStringLiteral("Parametri O'Brien**ReadyToGo");
    // With the recorder on, the announcement is a WaitFor line. The apostrophe in the caption is
    // doubled there, while the title keeps a single one.
    QTest::newRow("recorded") << true << true << false << false << true
                              << QStringList{QStringLiteral(
                                     "  WaitFor(Aliases.KEP,'FrmX', 'Parametri O''Brien');")}
                              << marked;
    // Automation without the recorder logs only the bare caption, with no WaitFor and no mark.
    QTest::newRow("announced") << true << false << false << false << true
                               << QStringList{QStringLiteral("Parametri O'Brien")} << marked;
    // NoShowLines, KL_SkipWiz and a closed trace window each suppress the line. The mark is still
    // added in all three.
    QTest::newRow("NoShowLines") << true << true << true << false << true << QStringList()
                                 << marked;
    QTest::newRow("KL_SkipWiz") << true << true << false << true << true << QStringList() << marked;
    QTest::newRow("trace window closed")
        << true << true << false << false << false << QStringList() << marked;
    // With automation off no mark is added, even though the recorder is on.
    QTest::newRow("not automated") << false << true << false << false << true << QStringList()
                                   << QStringLiteral("Parametri O'Brien");
}

void TestKeldFormRecorder::formShownLines() {
    QFETCH(bool, automation);
    QFETCH(bool, recorder);
    QFETCH(bool, noShowLines);
    QFETCH(bool, skipWiz);
    QFETCH(bool, traceOpen);
    QFETCH(QStringList, lines);
    QFETCH(QString, caption);
    AutomationMode = automation;
    RecorderOn = recorder;
    NoShowLines = noShowLines;
    // When traceOpen is false the log is never opened, so Lines() stays empty from init.
    if (traceOpen)
        OpenTraceLog(&m_log);
    TKeldForm form;
    form.setObjectName(QStringLiteral("FrmX"));
    form.setWindowTitle(QStringLiteral("Parametri O'Brien"));
    form.KL_SkipWiz = skipWiz;
    QVERIFY(showForm(form));
    QCOMPARE(m_log.Lines(), lines);
    QCOMPARE(form.windowTitle(), caption);
}

void TestKeldFormRecorder::readyMarkIsAddedOnce() {
    AutomationMode = true;
    RecorderOn = true;
    OpenTraceLog(&m_log);
    TKeldForm form;
    form.setObjectName(QStringLiteral("FrmX"));
    form.setWindowTitle(QStringLiteral("Parametri"));
    QVERIFY(showForm(form));
    form.hide();
    QVERIFY(showForm(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Parametri**ReadyToGo"));
    // The form changed its caption, keeping the old mark inside it: one mark, at the end.
    form.hide();
    form.setWindowTitle(form.windowTitle() + QStringLiteral(" (2)"));
    QVERIFY(showForm(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Parametri (2)**ReadyToGo"));
    // The logged caption never carries the mark, even on the second show when the title already
    // ends with it.
    const QString shown = QStringLiteral("  WaitFor(Aliases.KEP,'FrmX', 'Parametri');");
    QCOMPARE(m_log.Lines(),
             (QStringList{shown, shown,
                          QStringLiteral("  WaitFor(Aliases.KEP,'FrmX', 'Parametri (2)');")}));
}

void TestKeldFormRecorder::captionTakenWithoutTheMark_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("taken");
    QTest::newRow("no mark") << "Parametri"
                             << "Parametri";
    QTest::newRow("mark at the end") << "Parametri**ReadyToGo"
                                     << "Parametri";
    QTest::newRow("text after the mark") << "Parametri**ReadyToGo - Oracle"
                                         << "Parametri";
    // Worked example: the mark "**ReadyToGo" has 11 characters, and with the 244 x's that makes
    // 255 from the mark on. Those 255 are removed, leaving "A" + "rest". In the row above, fewer
    // than 255 follow the mark, so everything from it on goes.
    QTest::newRow("more than 255 from the mark on")
        << QStringLiteral("A**ReadyToGo") + QString(244, u'x') + QStringLiteral("rest") << "Arest";
}

void TestKeldFormRecorder::captionTakenWithoutTheMark() {
    QFETCH(QString, caption);
    QFETCH(QString, taken);
    QCOMPARE(CaptionWithoutReadyMark(caption), taken);
}

void TestKeldFormRecorder::nestedFormsAreAddressedThroughTheirParents() {
    AutomationMode = true;
    RecorderOn = true;
    OpenTraceLog(&m_log);
    TKeldForm service;
    service.setObjectName(QStringLiteral("ServiceMainForm"));
    service.setWindowTitle(QStringLiteral("Serviciu"));
    // The inner form is a child of the service form. Its WaitFor therefore names the parent's
    // path, Aliases.KeldService.ServiceMainForm, instead of Aliases.KEP.
    auto* inner = new TKeldForm(&service);
    inner->setObjectName(QStringLiteral("FrmY"));
    inner->setWindowTitle(QStringLiteral("Documente"));
    QVERIFY(showForm(service));
    QVERIFY(showForm(*inner));
    QCOMPARE(
        m_log.Lines(),
        (QStringList{QStringLiteral("  WaitFor(Aliases.KEP,'ServiceMainForm', 'Serviciu');"),
                     QStringLiteral(
                         "  WaitFor(Aliases.KeldService.ServiceMainForm,'FrmY', 'Documente');")}));
}

void TestKeldFormRecorder::editFormListsItsControlsOnce() {
    AutomationMode = true;
    RecorderOn = true;
    // With DumpControlsOnShow on, the first show also writes a procedure listing each control. The
    // key is the object name in upper case, and the class name follows the path after "//".
    DumpControlsOnShow = true;
    OpenTraceLog(&m_log);
    EditForm form;
    QVERIFY(showForm(form));
    QCOMPARE(form.TransparentColorValue, TColor(999));
    QCOMPARE(form.windowTitle(), QStringLiteral("Editare**ReadyToGo"));
    const QString shown = QStringLiteral("  WaitFor(Aliases.KEP,'FrmEdit', 'Editare');");
    QCOMPARE(m_log.Lines(),
             (QStringList{
                 shown, QStringLiteral(" "),
                 QStringLiteral("Procedure FrmEdit(ObjName, Valoare, Obs : String);"),
                 QStringLiteral("Var Obj: OBjects;"), QStringLiteral("begin "),
                 QStringLiteral("  Case ObjName of "),
                 QStringLiteral("      'BSAVE' :\t Obj := Aliases.KEP.FrmEdit.Panel1.BSave;   "
                                "// TKeldGlassButton"),
                 QStringLiteral("      'EDNUME' :\t Obj := Aliases.KEP.FrmEdit.Panel1.EdNume;   "
                                "// QLineEdit"),
                 QStringLiteral("  end;"),
                 QStringLiteral("  SolveObj(Obj, Obj.ClassName, Valoare, Obs);"),
                 QStringLiteral("end; ")}));

    // Shown again: announced again, not listed again, and still one mark.
    m_log.Clear();
    form.hide();
    QVERIFY(showForm(form));
    QCOMPARE(m_log.Lines(), QStringList{shown});
    // DumpedForms names each form already listed. A second show leaves it at one entry and adds no
    // listing.
    QCOMPARE(DumpRepeatCount, 1);
    QCOMPARE(DumpedForms, QStringList{QStringLiteral("FrmEdit")});
    QCOMPARE(form.windowTitle(), QStringLiteral("Editare**ReadyToGo"));
}

void TestKeldFormRecorder::editFormListsOnlyWithAnOpenTraceWindow() {
    AutomationMode = true;
    DumpControlsOnShow = true;
    {
        // The form lives only in this block and is destroyed before DumpedForms is checked.
        EditForm form;
        QVERIFY(showForm(form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Editare**ReadyToGo"));
    }
    // No trace log was open, so nothing was listed and no form name was recorded, although the
    // mark was still added.
    QVERIFY(DumpedForms.isEmpty());
    // Without DumpControlsOnShow the form announces itself and lists nothing.
    DumpControlsOnShow = false;
    OpenTraceLog(&m_log);
    EditForm form;
    QVERIFY(showForm(form));
    // RecorderOn is off in this test, so the announcement is the bare caption, not a WaitFor line.
    QCOMPARE(m_log.Lines(), QStringList{QStringLiteral("Editare")});
    QVERIFY(DumpedForms.isEmpty());
}

void TestKeldFormRecorder::automationReadsAndWritesNoSettings() {
    {
        AutomationMode = true;
        EditForm form;
        QVERIFY(showForm(form));
        form.setColor(0x00FF00);
        form.close();
        // A close under automation writes no settings, so the file does not exist yet.
        QVERIFY(!QFileInfo::exists(UserConfigFolder + QStringLiteral("FrmEdit_0")));
    }
    {
        AutomationMode = false;
        EditForm form;
        QVERIFY(showForm(form));
        form.setColor(0x0000FF);
        form.close();
    }
    // These rows come from the non-automated close. Color=255 is 0x0000FF written in decimal.
    const QStringList stored = storedRows(placeAndColour);
    QCOMPARE(stored, (QStringList{QStringLiteral("Width=420"), QStringLiteral("Height=300"),
                                  QStringLiteral("Top=80"), QStringLiteral("Left=100"),
                                  QStringLiteral("Color=255")}));
    AutomationMode = true;
    EditForm form;
    QVERIFY(showForm(form));
    // The automated form does not read the stored colour 255 and keeps the colour its constructor
    // set.
    QCOMPARE(form.Color(), TColor(0x2E78A7));
    form.setColor(0x00FF00);
    form.move(150, 90);
    form.close();
    // Neither the new colour nor the new place is written, so the file still holds the earlier
    // rows.
    QCOMPARE(storedRows(placeAndColour), stored);
}

void TestKeldFormRecorder::recordingPlacesDynamicFormsAndKeepsTheirPlace() {
    {
        EditForm form;
        form.setDynamicWidth(true);
        QVERIFY(showForm(form));
        form.move(150, 90);
        // This close is not recorded, so the moved place (150, 90) becomes the stored Left and
        // Top.
        form.close();
    }
    RecorderOn = true;
    EditForm form;
    form.setDynamicWidth(true);
    QVERIFY(showForm(form));
    // While recording, a dynamic-width form is expected at (0, 200) with FixedPosition set,
    // whatever place was stored.
    QCOMPARE(form.pos(), QPoint(0, 200));
    QVERIFY(form.FixedPosition());
    form.move(30, 40);
    form.resize(450, 320);
    form.close();
    // The size is stored; the place stays the one stored before the recording.
    QCOMPARE(storedRows(placeAndColour),
             (QStringList{QStringLiteral("Width=450"), QStringLiteral("Height=320"),
                          QStringLiteral("Top=90"), QStringLiteral("Left=150")}));
}

KEP_TEST_MAIN(TestKeldFormRecorder)
#include "tst_keldformrecorder.moc"
