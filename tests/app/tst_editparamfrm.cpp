/*
 * Drives the parameter form end to end against real files in a temporary program folder and
 * against a registry rooted in a temporary folder of its own. ProgramFolderFixture writes
 * DBParams.ini and KEPWebServer.ini, points KEP_REGISTRY_ROOT at its private folder, and can set
 * the ANSI code page and a stored window placement. StartedForm adds a ModalMessageCatcher ahead
 * of the form, so messages shown during start-up are caught. The tests then use mouse clicks,
 * Escape and the close button, and read the files, the registry and the caught messages back. init
 * clears IsPostgreSQL, InteractiveMode and the application hint before each test, because the
 * form's start-up and saves change them.
 */
#include "EditParamFrm.h"
#include "KEPParamsStartup.h"
#include "KeldCustomCheckBox.h"
#include "KeldDBCtrl32Global.h"
#include "KeldDesignObj.h"
#include "KeldFmtLabel.h"
#include "KeldFormsPalette.h"
#include "KeldGlassButton.h"
#include "KeldMessageTexts.h"
#include "KeldParsingTokens.h"
#include "KeldRadioGroup.h"
#include "KeldRecorderSwitches.h"
#include "KeldRegistry.h"
#include "KeldTabCtrl32.h"
#include "KeldTabSheet.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "KeldTextTables.h"
#include "KeldTitleBar.h"
#include "KeldTraceLog.h"
#include "KeldTraceWindow.h"
#include "ModalMessageCatcher.h"
#include "testfiles.h"
#include "ui_EditParamFrm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <optional>
#include <sys/stat.h>

namespace {
// A program folder in a temporary directory holding the two parameter files, and a registry of
// its own; both are dropped with the fixture. A `codePage` that is not null is the ANSI code page
// (KEP_ANSI_CODEPAGE) while the fixture lives; `placement` holds values written under the window
// placement key of the registry, an int as an integer and anything else as text.
class ProgramFolderFixture {
public:
    // A null byte array means no file and no environment change. An empty one that is not null
    // would still write an empty file. The placement is written last, once m_registryRoot points
    // the registry at the private folder.
    ProgramFolderFixture(const QByteArray& dbParams, const QByteArray& webServer,
                         const QByteArray& codePage = QByteArray(),
                         const QVariantMap& placement = QVariantMap()) {
        if (!codePage.isNull())
            m_codePage.emplace("KEP_ANSI_CODEPAGE", codePage);
        if (!dbParams.isNull())
            write(QStringLiteral("DBParams.ini"), dbParams);
        if (!webServer.isNull())
            write(QStringLiteral("KEPWebServer.ini"), webServer);
        if (!placement.isEmpty())
            writePlacement(placement);
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }
    QString folder() const { return m_folder.path(); }
    void write(const QString& name, const QByteArray& bytes) const {
        QVERIFY(m_folder.write(name, bytes));
    }
    QByteArray read(const QString& name) const { return m_folder.read(name); }
    // Everything in the folder, hidden files included.
    QStringList entries() const { return testfiles::entries(m_folder.path()); }

private:
    // The key is opened with creation allowed. An int is written as an integer and anything else
    // as a string, so the string "100" under "top" gives the value of the wrong type that
    // registryErrorsAtStartup needs.
    static void writePlacement(const QVariantMap& values) {
        TKeldRegistry registry;
        QVERIFY(registry.OpenKey(TFrmEditParam::PlacementKey, true));
        for (auto value = values.begin(); value != values.end(); ++value) {
            if (value->typeId() == QMetaType::Int)
                registry.WriteInteger(value.key(), value->toInt());
            else
                registry.WriteString(value.key(), value->toString());
        }
    }

    TTestProgramFolder m_folder;
    // m_registry is declared before m_registryRoot because its path feeds that member's
    // initializer. Members are destroyed in reverse order, so the environment variable is restored
    // before the temporary folder goes.
    QTemporaryDir m_registry;
    testfiles::ScopedEnv m_registryRoot{"KEP_REGISTRY_ROOT", QFile::encodeName(m_registry.path())};
    // Left empty when no code page is given, so KEP_ANSI_CODEPAGE stays as it was.
    std::optional<testfiles::ScopedEnv> m_codePage;
};

// While the object lives, a regular file stands where `folder` was, so that nothing can be
// created in it, whoever the user is; the folder is put back when the object goes.
class FolderReplacedByFile {
public:
    // The folder is moved to "<folder>.aside" and a file named like the folder takes its place.
    // The object is valid only when both steps succeeded.
    explicit FolderReplacedByFile(const QString& folder)
        : m_folder(folder)
        , m_aside(folder + QStringLiteral(".aside")) {
        m_moved = QDir().rename(m_folder, m_aside);
        m_valid = m_moved && testfiles::writeBytes(m_folder, "file");
    }
    ~FolderReplacedByFile() {
        // When the rename failed there is nothing to restore. Otherwise the file is removed before
        // the folder is renamed back, because the rename needs the name to be free.
        if (!m_moved)
            return;
        QFile::remove(m_folder);
        QDir().rename(m_aside, m_folder);
    }
    // Copying is deleted so that the restore runs exactly once.
    FolderReplacedByFile(const FolderReplacedByFile&) = delete;
    FolderReplacedByFile& operator=(const FolderReplacedByFile&) = delete;

    bool isValid() const { return m_valid; }

private:
    QString m_folder;
    QString m_aside;
    bool m_moved = false;
    bool m_valid = false;
};

// The file the registry keeps the window placement's values in.
QString placementValuesFile() {
    // The registry keeps the key's values as JSON in this file under KEP_REGISTRY_ROOT. The
    // damaged-file row of registryErrorsAtStartup overwrites it directly.
    return qEnvironmentVariable("KEP_REGISTRY_ROOT") +
           QStringLiteral("/Software/DIRuvavo/srf/values.json");
}

// The placement values under the registry key, by name; those missing are left out.
QVariantMap storedPlacement() {
    QVariantMap values;
    TKeldRegistry registry;
    // A missing key gives an empty map, which is what placementIsWrittenWhole expects after a
    // failed write.
    if (!registry.OpenKey(TFrmEditParam::PlacementKey, false))
        return values;
    for (const char* name : {"left", "top", "height", "width"}) {
        if (registry.ValueExists(name))
            values.insert(name, registry.ReadInteger(name));
    }
    return values;
}

// Starts with a UTF-8 byte-order mark, has LF line ends, mixed-case keys and a comment line under
// [ORACLE], and no newline at the end. After a save the file comes back with CRLF ends and
// upper-case [DB] and [ORACLE] lines.
const QByteArray sampleDBParams = "\xEF\xBB\xBF[DB]\nPOSTGRES=0\n[ORACLE]\n; baz\xC4\x83 de date\n"
                                  "Firma=KELDDB2\nTest=BAZA2\nOraDBName=KELDDB2\nTRACE_SQL=?\n"
                                  "[POSTGRESQL]\nSrv1=1\nSrv2=1\nServerName=SRV1";
// CRLF line ends and a mixed-case flag key. A save rewrites only the flag line.
const QByteArray sampleWebServer = "[Server]\r\nPort=8080\r\nPostgres=1\r\n";

// The form started on a ProgramFolderFixture, with the messages it shows caught from its start-up
// on. Tests name its parts with a structured binding: auto& [program, messages, form] = started.
struct StartedForm {
    // Members are built in declaration order: the files and environment first, then the catcher,
    // then the form. The form therefore starts on existing files with its messages caught, and it
    // is destroyed first.
    explicit StartedForm(const QByteArray& dbParams, const QByteArray& webServer = sampleWebServer,
                         const QByteArray& codePage = QByteArray(),
                         const QVariantMap& placement = QVariantMap())
        : program(dbParams, webServer, codePage, placement) {}

    // Shows the form and waits until it is on screen.
    bool show() {
        form.show();
        // Returns false when the window does not become exposed in time. Callers wrap the call in
        // QVERIFY.
        return QTest::qWaitForWindowExposed(&form);
    }

    ProgramFolderFixture program;
    ModalMessageCatcher messages;
    TFrmEditParam form;
};

QRadioButton* itemButton(TKeldRadioGroup* group, const QString& caption) {
    // Returns the first button whose text equals the caption exactly, or null if there is none. An
    // empty caption finds an item that has no label.
    for (QRadioButton* button : group->Buttons()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

// Clicks an item the way a user does: on the button's indicator.
void clickItem(TKeldRadioGroup* group, const QString& caption) {
    QRadioButton* button = itemButton(group, caption);
    QVERIFY2(button, qPrintable(caption));
    // The click lands 6 pixels from the button's left edge at half its height, inside the
    // indicator rather than on the label.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void clickTab(TKeldTabCtrl32* tabs, int index) {
    // Clicks the centre of the tab's rectangle on the tab bar, so the page changes the way it does
    // for a user.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}
} // namespace

class TestEditParamFrm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void unitsInitialised();
    void designedForm();
    void startState_data();
    void startState();
    void saveAndReopen();
    void closeButtonSavesAndCloses();
    void startupFailures_data();
    void startupFailures();
    void saveWithoutUsableSelection_data();
    void saveWithoutUsableSelection();
    void unreadableWebServerFile_data();
    void unreadableWebServerFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void registryErrorsAtStartup_data();
    void registryErrorsAtStartup();
    void saveWorksOnTheFileAsItIsNow_data();
    void saveWorksOnTheFileAsItIsNow();
    void parameterFileThatIsNoTextFile_data();
    void parameterFileThatIsNoTextFile();
    void offScreenPlacementIsNotRestored_data();
    void offScreenPlacementIsNotRestored();
    void placementIsWrittenWhole();
    void formColourSurvivesRestart();
    void startupTraceWindow_data();
    void startupTraceWindow();
};

void TestEditParamFrm::initTestCase() {
    InitializeUnits();
}

// Resetting these globals keeps one test's start-up or save from deciding what the next test sees.
void TestEditParamFrm::init() {
    IsPostgreSQL = false;
    InteractiveMode = false;
    KeldApp()->setHint(QString());
}

void TestEditParamFrm::unitsInitialised() {
    // InitializeUnits has created the multilanguage control, left the message texts and the
    // palette as designed, and set every design profile to type 0.
    QVERIFY(MLCtrl32);
    QCOMPARE(MsgButtonYes, QStringLiteral("&Da"));
    QCOMPARE(FormsPalette, DefaultFormsPalette);
    for (const std::unique_ptr<TDesignObj>& profile : DesignObjs)
        QVERIFY(profile && profile->TipDesign == 0);
    QVERIFY(NewDesign);
    QVERIFY(ParsingTokens);
}

void TestEditParamFrm::designedForm() {
    // The fixture is needed because the form reads DBParams.ini when it is constructed.
    ProgramFolderFixture program(sampleDBParams, sampleWebServer);
    TFrmEditParam form;
    Ui::FrmEditParam& ui = form.Components();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // uic quietly builds the base class for a class missing from its list: check each one.
    QVERIFY(qobject_cast<TKeldTitleBar*>(form.findChild<QWidget*>("KEPParams")));
    QVERIFY(qobject_cast<TKeldFmtLabel*>(form.findChild<QWidget*>("FmtLabelInfo1")));
    QVERIFY(qobject_cast<TKeldGlassButton*>(form.findChild<QWidget*>("BLansareKEP")));
    QVERIFY(qobject_cast<TKeldGlassButton*>(form.findChild<QWidget*>("BClose")));
    QVERIFY(qobject_cast<TKeldTabCtrl32*>(form.findChild<QWidget*>("tabServereDisponibile")));
    QVERIFY(qobject_cast<TKeldTabSheet*>(form.findChild<QWidget*>("tOra")));
    QVERIFY(qobject_cast<TKeldTabSheet*>(form.findChild<QWidget*>("tPG")));
    QVERIFY(qobject_cast<TKeldRadioGroup*>(form.findChild<QWidget*>("rgOra")));
    QVERIFY(qobject_cast<TKeldRadioGroup*>(form.findChild<QWidget*>("rgPG")));

    QCOMPARE(form.windowTitle(), QStringLiteral("Zariri"));
    QCOMPARE(ui.KEPParams->Caption(), QStringLiteral("KEPParams"));
    QCOMPARE(KeldApp()->title(), QStringLiteral("KEPParams"));
    // The client area is 309 x 397 and the form is 335 wide, which leaves 13 pixels on each side
    // (335 - 309 = 26). The title bar below sits at x 13 for the same reason. The equal minimum
    // and maximum widths fix the width.
    QCOMPARE(form.ClientSize(), QSize(309, 397));
    QCOMPARE(form.width(), 335);
    QCOMPARE(form.minimumWidth(), 335);
    QCOMPARE(form.maximumWidth(), 335);
    QCOMPARE(form.maximumHeight(), 1040);
    // This is the designed position. Other tests expect it whenever a stored placement is not
    // applied.
    QCOMPARE(form.pos(), QPoint(399, 158));
    QCOMPARE(form.Color(), clOther);
    QCOMPARE(ui.tabServereDisponibile->MisterColor(), clOther);
    QCOMPARE(ui.tabServereDisponibile->MiddleColor(), clEdit);
    QCOMPARE(ui.tabServereDisponibile->tabBar()->tabRect(0).size(), QSize(142, 34));
    QCOMPARE(ui.tabServereDisponibile->tabText(0), QStringLiteral("Oracle"));
    QCOMPARE(ui.tabServereDisponibile->tabText(1), QStringLiteral("PostGres"));
    QCOMPARE(ui.tPG->Caption(), QStringLiteral("PostGres"));
    // Escape triggers a button marked as Cancel, so pressing Escape in these tests runs the save.
    QVERIFY(ui.BLansareKEP->Cancel());
    QCOMPARE(ui.BLansareKEP->Kind(), mkSagDown);
    QCOMPARE(ui.BLansareKEP->text(), QStringLiteral("Salveaza DBPARAMS.ini"));
    QCOMPARE(ui.BClose->Kind(), mkXRosu);
    QVERIFY(!ui.BClose->CaptionVisible());
    // Set before the kinds, the modal results stay.
    QCOMPARE(ui.BLansareKEP->ModalResult(), 1);
    QCOMPARE(ui.BClose->ModalResult(), 8);

    // The aligned layout: title bar on top, buttons at the bottom, close button at the right,
    // the Oracle list at the left and the server list at the right of their pages.
    QCOMPARE(ui.KEPParams->geometry(), QRect(13, 13, 309, 24));
    QCOMPARE(ui.Panel1->height(), 41);
    // geometry().bottom() counts its last pixel, hence the - 1. Panel1 ends 7 pixels above the
    // bottom of Panel15.
    QCOMPARE(ui.Panel1->geometry().bottom(), ui.Panel15->height() - 7 - 1);
    QCOMPARE(ui.BClose->width(), 52);
    // The close button ends 3 pixels in from Panel1's right edge, and the save button ends 3 + 3
    // pixels left of the close button.
    QCOMPARE(ui.BClose->geometry().right(), ui.Panel1->width() - 3 - 1);
    QCOMPARE(ui.BLansareKEP->geometry().right(), ui.BClose->geometry().left() - 3 - 3 - 1);
    QCOMPARE(ui.rgOra->width(), 137);
    QCOMPARE(ui.rgOra->x(), 3);
    // The PostgreSQL page is made active before its list is measured.
    ui.tabServereDisponibile->setActivePage(ui.tPG);
    QCOMPARE(ui.rgPG->width(), 122);
    QCOMPARE(ui.rgPG->geometry().right(), ui.Panel3->width() - 1);
}

void TestEditParamFrm::startState_data() {
    QTest::addColumn<QByteArray>("dbParams");
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QStringList>("oraItems");
    QTest::addColumn<int>("oraIndex");
    QTest::addColumn<QStringList>("pgItems");
    QTest::addColumn<int>("pgIndex");

    // OraDBName=KelDdb2 matches FIRMA's value KELDDB2 regardless of case, so index 0 is chosen.
    // ServerName=SRV2 selects the second server, index 1. The labels are listed upper-case.
    QTest::newRow("Oracle, current database selected by its value")
        << QByteArray(
               "[DB]\r\nPOSTGRES=0\r\n[ORACLE]\r\nFirma=KELDDB2\r\nTest=BAZA2\r\n"
               "OraDBName=KelDdb2\r\n[POSTGRESQL]\r\nSRV1=1\r\nSRV2=1\r\nServerName=SRV2\r\n")
        << false << QStringList{"FIRMA", "TEST"} << 0 << QStringList{"SRV1", "SRV2"} << 1;
    // Section, key and value are all read regardless of case, and the blanks around "=" are
    // ignored. The server srv1 is listed as SRV1 and selected by ServerName=srv1.
    QTest::newRow("PostgreSQL flag, written in lower case with blanks")
        << QByteArray("[db]\npostgres = 1\n[POSTGRESQL]\nsrv1=x\nServerName=srv1\n") << true
        << QStringList() << -1 << QStringList{"SRV1"} << 0;
    // With no [ORACLE] or [POSTGRESQL] sections both lists are empty and nothing is selected.
    QTest::newRow("a flag other than 1 means Oracle")
        << QByteArray("[DB]\nPOSTGRES=2\n") << false << QStringList() << -1 << QStringList() << -1;
    // The ORADBNAME line itself is not listed, but ORADBNAME_OLD and TRACE are. The empty
    // ORADBNAME selects nothing, although B holds KELDDB2.
    QTest::newRow("no OraDBName: the default database")
        << QByteArray("[ORACLE]\nA=X\nB=KELDDB2\nTRACE=1\nORADBNAME_OLD=1\nORADBNAME=\n") << false
        << QStringList{"A", "B", "TRACE", "ORADBNAME_OLD"} << -1 << QStringList() << -1;
    // The name is 31 characters long: it is listed, but ServerName does not select it.
    QTest::newRow("a server name longer than 30 characters selects nothing")
        << QByteArray("[POSTGRESQL]\nS123456789012345678901234567890=1\n"
                      "SERVERNAME=S123456789012345678901234567890\n")
        << false << QStringList() << -1 << QStringList{"S123456789012345678901234567890"} << -1;
}

void TestEditParamFrm::startState() {
    QFETCH(QByteArray, dbParams);
    QFETCH(bool, postgres);
    // The form is built but not shown. The state under test is set during construction.
    StartedForm started(dbParams);
    auto& [program, messages, form] = started;
    Ui::FrmEditParam& ui = form.Components();

    QCOMPARE(messages.texts(), QStringList());
    // init cleared this flag, so constructing the form is what sets it.
    QVERIFY(InteractiveMode);
    QCOMPARE(IsPostgreSQL, postgres);
    QCOMPARE(ui.tabServereDisponibile->ActivePage(), postgres ? ui.tPG : ui.tOra);
    QTEST(ui.rgOra->Items(), "oraItems");
    QTEST(ui.rgOra->ItemIndex(), "oraIndex");
    QTEST(ui.rgPG->Items(), "pgItems");
    QTEST(ui.rgPG->ItemIndex(), "pgIndex");
}

void TestEditParamFrm::saveAndReopen() {
    ProgramFolderFixture program(sampleDBParams, sampleWebServer);
    ModalMessageCatcher messages;
    QPoint movedTo(120, 80);
    {
        TFrmEditParam form;
        Ui::FrmEditParam& ui = form.Components();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The list starts with an empty item ahead of FIRMA, so the current database KELDDB2
        // stands at index 1.
        QCOMPARE(ui.rgOra->Items(), (QStringList{"", "FIRMA", "TEST"}));
        QCOMPARE(ui.rgOra->ItemIndex(), 1);

        clickItem(ui.rgOra, QStringLiteral("TEST"));
        QCOMPARE(ui.rgOra->ItemIndex(), 2);
        // This save writes ORADBNAME as TEST's value, BAZA2. All lines get CRLF ends, the [DB] and
        // [ORACLE] lines (the comment too) are upper-cased, and [POSTGRESQL] keeps its spelling.
        // The byte-order mark stays.
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(
            program.read("DBParams.ini"),
            QByteArray("\xEF\xBB\xBF[DB]\r\nPOSTGRES=0\r\n[ORACLE]\r\n; BAZ\xC4\x83 DE DATE\r\n"
                       "FIRMA=KELDDB2\r\nTEST=BAZA2\r\nORADBNAME=BAZA2\r\nTRACE_SQL=?\r\n"
                       "[POSTGRESQL]\r\nSrv1=1\r\nSrv2=1\r\nServerName=SRV1\r\n"));
        // In the web server's file only the flag line changes: its key is upper-cased and its
        // value follows the chosen engine.
        QCOMPARE(program.read("KEPWebServer.ini"),
                 QByteArray("[Server]\r\nPort=8080\r\nPOSTGRES=0\r\n"));
        QCOMPARE(KeldApp()->hint(), QStringLiteral("Oracle"));
        QCOMPARE(form.LabelInfo()->text(), QStringLiteral("Oracle"));
        // The window is minimized after a successful save. QTRY_VERIFY keeps polling, so a
        // minimize that comes later still passes.
        QTRY_VERIFY(form.isMinimized());

        // The program keeps running: change the engine and save again, from the lines the
        // first save left.
        form.showNormal();
        clickTab(ui.tabServereDisponibile, 1);
        QCOMPARE(ui.tabServereDisponibile->ActivePage(), ui.tPG);
        clickItem(ui.rgPG, QStringLiteral("SRV2"));
        QTest::mouseClick(ui.BLansareKEP, Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList());
        // The second save sets POSTGRES=1 and upper-cases the [POSTGRESQL] lines with
        // SERVERNAME=SRV2. [ORACLE] stays as the first save left it.
        QCOMPARE(
            program.read("DBParams.ini"),
            QByteArray("\xEF\xBB\xBF[DB]\r\nPOSTGRES=1\r\n[ORACLE]\r\n; BAZ\xC4\x83 DE DATE\r\n"
                       "FIRMA=KELDDB2\r\nTEST=BAZA2\r\nORADBNAME=BAZA2\r\nTRACE_SQL=?\r\n"
                       "[POSTGRESQL]\r\nSRV1=1\r\nSRV2=1\r\nSERVERNAME=SRV2\r\n"));
        QCOMPARE(program.read("KEPWebServer.ini"),
                 QByteArray("[Server]\r\nPort=8080\r\nPOSTGRES=1\r\n"));
        QCOMPARE(KeldApp()->hint(), QStringLiteral("Postgres"));
        // Two saves leave no extra or temporary files behind.
        QCOMPARE(program.entries(), (QStringList{"DBParams.ini", "KEPWebServer.ini"}));

        form.showNormal();
        form.move(movedTo);
        form.resize(form.width(), 500);
        // Closing writes the window's placement to the registry, read back below.
        QVERIFY(form.close());
    }
    TKeldRegistry registry;
    QVERIFY(registry.OpenKey(TFrmEditParam::PlacementKey, false));
    QCOMPARE(registry.ReadInteger("left"), movedTo.x());
    QCOMPARE(registry.ReadInteger("top"), movedTo.y());
    QCOMPARE(registry.ReadInteger("height"), 500);
    // The width is stored as 335 because the form cannot be made wider or narrower.
    QCOMPARE(registry.ReadInteger("width"), 335);

    TFrmEditParam again;
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // A new form restores the stored geometry and shows the last saved choice: the PostgreSQL page
    // with SRV2 at index 1.
    QCOMPARE(again.geometry(), QRect(movedTo, QSize(335, 500)));
    QCOMPARE(again.Components().tabServereDisponibile->ActivePage(), again.Components().tPG);
    QCOMPARE(again.Components().rgPG->ItemIndex(), 1);
    QCOMPARE(messages.texts(), QStringList());
}

void TestEditParamFrm::closeButtonSavesAndCloses() {
    StartedForm started(sampleDBParams);
    auto& [program, messages, form] = started;
    QVERIFY(started.show());
    // The close button saves the selection made at start-up (KELDDB2), hides the form and stores
    // its placement.
    QTest::mouseClick(form.Components().BClose, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!form.isVisible());
    QVERIFY(program.read("DBParams.ini").contains("ORADBNAME=KELDDB2\r\n"));
    QVERIFY(TKeldRegistry().KeyExists(TFrmEditParam::PlacementKey));
}

void TestEditParamFrm::startupFailures_data() {
    QTest::addColumn<QByteArray>("dbParams");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("oraItems");
    QTest::addColumn<QStringList>("pgItems");
    QTest::addColumn<QByteArray>("codePage"); // KEP_ANSI_CODEPAGE; null: as it is

    // A null DBParams.ini means the fixture writes no file at all.
    QTest::newRow("missing DBParams.ini")
        << QByteArray() << "Cannot open file" << QStringList() << QStringList() << QByteArray();
    // The section has no ServerName line. Both lists are still filled before start-up stops with
    // this error.
    QTest::newRow("[POSTGRESQL] without its key line")
        << QByteArray("[ORACLE]\nA=KELDDB2\nORADBNAME=KELDDB2\n[POSTGRESQL]\nS1=1\nS2=1")
        << "List index out of bounds (6)" << QStringList{"A"} << QStringList{"S1", "S2"}
        << QByteArray();
    // The file has no byte-order mark, so its text is decoded in the given code page, whose name
    // the program does not know.
    QTest::newRow("DBParams.ini in an unknown code page")
        << QByteArray("[DB]\nPOSTGRES=1\n[POSTGRESQL]\nS1=1\nSERVERNAME=S1\n")
        << "Unknown code page \"windows-125O\"" << QStringList() << QStringList()
        << QByteArray("windows-125O");
}

void TestEditParamFrm::startupFailures() {
    QFETCH(QByteArray, dbParams);
    QFETCH(QString, error);
    QFETCH(QByteArray, codePage);
    // Only "left" is stored. The designed position checked below shows that the placement was
    // never read.
    StartedForm started(dbParams, sampleWebServer, codePage, {{"left", 10}});
    auto& [program, messages, form] = started;
    Ui::FrmEditParam& ui = form.Components();

    // Start-up reports exactly one message, and it begins with the expected text.
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY2(messages.texts().first().startsWith(error), qPrintable(messages.texts().first()));
    QTEST(ui.rgOra->Items(), "oraItems");
    QTEST(ui.rgPG->Items(), "pgItems");
    // The steps after the error do not run: nothing is selected, the designed placement stays.
    QCOMPARE(ui.rgOra->ItemIndex(), -1);
    QCOMPARE(ui.tabServereDisponibile->ActivePage(), ui.tOra);
    QCOMPARE(form.pos(), QPoint(399, 158));
}

void TestEditParamFrm::saveWithoutUsableSelection_data() {
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("item");

    // Rows 1 and 3 both carry an empty item. The test tells them apart by their data tag.
    QTest::newRow("Oracle, nothing selected") << false << QString();
    QTest::newRow("PostgreSQL, nothing selected") << true << QString();
    QTest::newRow("Oracle, an entry without a label") << false << QString();
    QTest::newRow("Oracle, an entry without a database name") << false << QStringLiteral("EMPTY");
}

void TestEditParamFrm::saveWithoutUsableSelection() {
    QFETCH(bool, postgres);
    QFETCH(QString, item);
    // The blank line under [ORACLE] gives an item with no label, and "Empty=" gives an entry with
    // no value. ORADBNAME=Y and SERVERNAME=T match nothing, so nothing is selected at start.
    const QByteArray dbParams = "[DB]\nPOSTGRES=0\n[ORACLE]\n\nEmpty=\nA=X\nORADBNAME=Y\n"
                                "[POSTGRESQL]\nS=1\nSERVERNAME=T\n";
    StartedForm started(dbParams);
    auto& [program, messages, form] = started;
    Ui::FrmEditParam& ui = form.Components();
    QVERIFY(started.show());
    if (postgres)
        clickTab(ui.tabServereDisponibile, 1);
    if (QTest::currentDataTag() == QByteArray("Oracle, an entry without a label"))
        clickItem(ui.rgOra, QString());
    else if (!item.isEmpty())
        clickItem(ui.rgOra, item);

    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(messages.texts().size(), 1);
    // The exact text is checked only for the rows with an empty item. The EMPTY row checks only
    // that one message appears.
    if (item.isEmpty())
        QCOMPARE(messages.texts().first(), QStringLiteral("List index out of bounds (-1)"));
    // Both files are byte for byte as written, LF ends included, and the form is neither minimized
    // nor given a hint.
    QCOMPARE(program.read("DBParams.ini"), dbParams);
    QCOMPARE(program.read("KEPWebServer.ini"), sampleWebServer);
    QVERIFY(!form.isMinimized());
    QCOMPARE(KeldApp()->hint(), QString());
    QVERIFY(form.isVisible());
}

// DBParams.ini is saved first; the web server's file, when it cannot be read, is left as it was
// and its error reported.
void TestEditParamFrm::unreadableWebServerFile_data() {
    QTest::addColumn<QByteArray>("webServer"); // null: no file
    QTest::addColumn<QByteArray>("codePage");  // KEP_ANSI_CODEPAGE; null: as it is
    QTest::addColumn<QString>("error");

    // No web server file is written for this row.
    QTest::newRow("missing") << QByteArray() << QByteArray() << "Cannot open file";
    // DBParams.ini has a byte-order mark, so only the web server's file needs the code page.
    QTest::newRow("in an unknown code page")
        << sampleWebServer << QByteArray("windows-125O") << "Unknown code page \"windows-125O\"";
}

void TestEditParamFrm::unreadableWebServerFile() {
    QFETCH(QByteArray, webServer);
    QFETCH(QByteArray, codePage);
    QFETCH(QString, error);
    StartedForm started(sampleDBParams, webServer, codePage);
    auto& [program, messages, form] = started;
    QVERIFY(started.show());
    // Start-up does not read the web server's file, so no message appears before the save.
    QCOMPARE(messages.texts(), QStringList());
    QTest::keyClick(&form, Qt::Key_Escape);

    QCOMPARE(messages.texts().size(), 1);
    QVERIFY2(messages.texts().first().startsWith(error), qPrintable(messages.texts().first()));
    QVERIFY(messages.texts().first().contains("KEPWebServer.ini"));
    // The CRLF line shows that DBParams.ini was rewritten before the web server's file failed.
    QVERIFY(program.read("DBParams.ini").contains("ORADBNAME=KELDDB2\r\n"));
    // A missing web server file is not created by the failed save.
    if (webServer.isNull())
        QVERIFY(!program.entries().contains("KEPWebServer.ini"));
    else
        QCOMPARE(program.read("KEPWebServer.ini"), webServer);
    QCOMPARE(KeldApp()->hint(), QString());
    QVERIFY(!form.isMinimized());
}

// The two files are one change: a failure on either leaves both as they were.
void TestEditParamFrm::failedWriteKeepsOldFile_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("failingFile");

    QTest::newRow("program folder replaced by a file") << "folder"
                                                       << "DBParams.ini";
    QTest::newRow("full disk") << "full disk"
                               << "DBParams.ini";
    // The web server's file is the larger one: DBParams.ini would fit.
    QTest::newRow("full disk for the web server's file") << "full disk for the web server"
                                                         << "KEPWebServer.ini";
    // A file the user marked read-only is refused for every user, root too.
    QTest::newRow("read-only DBParams.ini") << "read-only"
                                            << "DBParams.ini";
}

void TestEditParamFrm::failedWriteKeepsOldFile() {
    QFETCH(QString, failure);
    QFETCH(QString, failingFile);
    // A 500-dash comment makes the web server file 537 bytes (33 + 2 + 500 + 2). The saved
    // DBParams.ini is 154 bytes, so a 400-byte limit lets only DBParams.ini through, and a 16-byte
    // limit stops both files.
    const QByteArray webServer = sampleWebServer + "; " + QByteArray(500, '-') + "\r\n";
    StartedForm started(sampleDBParams, webServer);
    auto& [program, messages, form] = started;
    QVERIFY(started.show());

    {
        // Only the failure chosen by the row is set up. Leaving the block undoes it before the
        // files are read back.
        std::optional<testfiles::ScopedFileSizeLimit> limit;
        std::optional<FolderReplacedByFile> replaced;
        if (failure == "full disk")
            QVERIFY(limit.emplace(16).isValid());
        else if (failure == "full disk for the web server")
            QVERIFY(limit.emplace(400).isValid());
        else if (failure == "folder")
            QVERIFY(replaced.emplace(program.folder()).isValid());
        else
            QCOMPARE(::chmod(QFile::encodeName(program.path("DBParams.ini")).constData(), 0444), 0);
        // The key press is inside the block, so the save runs while the failure is in force.
        QTest::keyClick(&form, Qt::Key_Escape);
    }

    QCOMPARE(messages.texts().size(), 1);
    QVERIFY2(messages.texts().first().contains(failingFile), qPrintable(messages.texts().first()));
    QCOMPARE(program.read("DBParams.ini"), sampleDBParams);
    QCOMPARE(program.read("KEPWebServer.ini"), webServer);
    // Besides both files being unchanged, no temporary file is left in the folder.
    QCOMPARE(program.entries(), (QStringList{"DBParams.ini", "KEPWebServer.ini"}));
    QVERIFY(!form.isMinimized());
}

// A placement that cannot be read whole is reported once and applied in no part; the key goes,
// so the next start keeps the designed placement without a word.
void TestEditParamFrm::registryErrorsAtStartup_data() {
    QTest::addColumn<QVariantMap>("placement");
    QTest::addColumn<QByteArray>("valuesFile"); // the key's file as stored; null: from placement
    QTest::addColumn<QString>("error");

    // Only "left" is stored, so reading "top" fails.
    QTest::newRow("missing value")
        << QVariantMap{{"left", 42}} << QByteArray() << "Failed to get data for 'top'";
    QTest::newRow("value of another type") << QVariantMap{{"left", 42}, {"top", "100"}}
                                           << QByteArray() << "Invalid data type for 'top'";
    // Truncated JSON. It replaces the file that the fixture wrote from the placement.
    QTest::newRow("damaged file") << QVariantMap{{"left", 42}} << QByteArray("{\"left\": {\"ty")
                                  << "Failed to get data for 'left'";
}

void TestEditParamFrm::registryErrorsAtStartup() {
    QFETCH(QVariantMap, placement);
    QFETCH(QByteArray, valuesFile);
    QFETCH(QString, error);
    ProgramFolderFixture program(sampleDBParams, sampleWebServer, QByteArray(), placement);
    if (!valuesFile.isNull())
        QVERIFY(testfiles::writeBytes(placementValuesFile(), valuesFile));
    ModalMessageCatcher messages;
    {
        TFrmEditParam form;
        // The error is reported while the form is constructed, before it is shown.
        QCOMPARE(messages.texts(), QStringList{error});
        QCOMPARE(form.pos(), QPoint(399, 158));
        QCOMPARE(form.height(), 423);
        // Unlike a parameter-file error, the registry error does not stop the rest of start-up:
        // the current database is still selected.
        QCOMPARE(form.Components().rgOra->ItemIndex(), 1);
    }
    // Once the form is gone the placement key no longer exists.
    QVERIFY(!TKeldRegistry().KeyExists(TFrmEditParam::PlacementKey));

    TFrmEditParam again;
    // The second form adds no message: the list still holds only the first error.
    QCOMPARE(messages.texts(), QStringList{error});
    QCOMPARE(again.pos(), QPoint(399, 158));
}

// A save reads the file again: what others wrote into it since the start stays, and the chosen
// entry is looked for there by its label.
void TestEditParamFrm::saveWorksOnTheFileAsItIsNow_data() {
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("editedFile"); // DBParams.ini as changed after the start
    QTest::addColumn<QByteArray>("savedFile");  // null: the save is refused
    QTest::addColumn<QString>("error");

    // Added lines in every section are kept. The [DB] and [ORACLE] keys are upper-cased,
    // [POSTGRESQL] only gets CRLF ends, and the trailing comment stays.
    QTest::newRow("lines added to every section are kept")
        << false << "TEST"
        << QByteArray("[DB]\nPOSTGRES=0\nLOG=1\n[ORACLE]\nNou=BAZA3\nFirma=KELDDB2\nTest=BAZA2\n"
                      "OraDBName=KELDDB2\n[POSTGRESQL]\nSrv1=1\nSrv2=1\nSrv3=1\nServerName=SRV1\n"
                      "; added by the administrator\n")
        << QByteArray("[DB]\r\nPOSTGRES=0\r\nLOG=1\r\n[ORACLE]\r\nNOU=BAZA3\r\nFIRMA=KELDDB2\r\n"
                      "TEST=BAZA2\r\nORADBNAME=BAZA2\r\n[POSTGRESQL]\r\nSrv1=1\r\nSrv2=1\r\n"
                      "Srv3=1\r\nServerName=SRV1\r\n; added by the administrator\r\n")
        << QString();
    // The value of TEST is taken from the file as it is at save time (BAZA9), not the BAZA2 read
    // at start. The file's POSTGRES=1 is replaced by 0, and no [POSTGRESQL] section is added.
    QTest::newRow("the chosen database's name as it is now")
        << false << "TEST"
        << QByteArray("[DB]\nPOSTGRES=1\n[ORACLE]\nTest=BAZA9\nOraDBName=KELDDB2\n")
        << QByteArray("[DB]\r\nPOSTGRES=0\r\n[ORACLE]\r\nTEST=BAZA9\r\nORADBNAME=BAZA9\r\n")
        << QString();
    // SRV2 is found by its label although Srv0 was added before it.
    QTest::newRow("a server added beside the chosen one")
        << true << "SRV2"
        << QByteArray("[DB]\nPOSTGRES=0\n[POSTGRESQL]\nSrv0=1\nSrv2=1\nServerName=SRV1\n")
        << QByteArray("[DB]\r\nPOSTGRES=1\r\n[POSTGRESQL]\r\nSRV0=1\r\nSRV2=1\r\n"
                      "SERVERNAME=SRV2\r\n")
        << QString();
    // The label chosen at start is no longer in the file, so the save is refused with this message
    // and neither file changes.
    QTest::newRow("the chosen database removed")
        << false << "TEST"
        << QByteArray("[DB]\nPOSTGRES=0\n[ORACLE]\nFirma=KELDDB2\nOraDBName=KELDDB2\n")
        << QByteArray()
        << "Intrarea TEST nu mai este in sectiunea [ORACLE] din DBParams.ini; nu s-a salvat nimic.";
    QTest::newRow("the chosen server removed")
        << true << "SRV2" << QByteArray("[DB]\nPOSTGRES=0\n[POSTGRESQL]\nSrv1=1\nServerName=SRV1\n")
        << QByteArray()
        << "Intrarea SRV2 nu mai este in sectiunea [POSTGRESQL] din DBParams.ini; nu s-a salvat "
           "nimic.";
}

void TestEditParamFrm::saveWorksOnTheFileAsItIsNow() {
    QFETCH(bool, postgres);
    QFETCH(QString, item);
    QFETCH(QByteArray, editedFile);
    QFETCH(QByteArray, savedFile);
    StartedForm started(sampleDBParams);
    auto& [program, messages, form] = started;
    Ui::FrmEditParam& ui = form.Components();
    QVERIFY(started.show());
    if (postgres)
        clickTab(ui.tabServereDisponibile, 1);
    clickItem(postgres ? ui.rgPG : ui.rgOra, item);

    // The file is replaced after the form read it and after the click, so only the save sees the
    // edited text.
    program.write("DBParams.ini", editedFile);
    QTest::keyClick(&form, Qt::Key_Escape);

    if (savedFile.isNull()) {
        // value(0) gives an empty string when no message was caught, so a missing message fails
        // the comparison.
        QTEST(messages.texts().value(0), "error");
        QCOMPARE(program.read("DBParams.ini"), editedFile);
        QCOMPARE(program.read("KEPWebServer.ini"), sampleWebServer);
        QVERIFY(!form.isMinimized());
        return;
    }
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(program.read("DBParams.ini"), savedFile);
    // Its first flag line holds the PostgreSQL flag: a save for PostgreSQL stops there.
    QCOMPARE(program.read("KEPWebServer.ini"),
             postgres ? sampleWebServer : QByteArray("[Server]\r\nPort=8080\r\nPOSTGRES=0\r\n"));
}

// A FIFO would keep the start waiting for a writer; a file that is no text in its encoding would
// only fail at the first save, with an error that says nothing of the file.
void TestEditParamFrm::parameterFileThatIsNoTextFile_data() {
    QTest::addColumn<QByteArray>("dbParams"); // null: a FIFO
    QTest::addColumn<QString>("reason");

    QTest::newRow("fifo") << QByteArray() << "It is not a regular file.";
    QTest::newRow("utf-16 without byte-order mark")
        << QByteArray("[\0D\0B\0]\0\r\0\n\0", 12) << "It holds no text in windows-1250.";
    QTest::newRow("utf-8 mark, nothing decodes")
        << QByteArray("\xEF\xBB\xBF\xFF\xFE\xFD") << "It holds no text in UTF-8.";
}

void TestEditParamFrm::parameterFileThatIsNoTextFile() {
    QFETCH(QByteArray, dbParams);
    QFETCH(QString, reason);
    ProgramFolderFixture program(dbParams, sampleWebServer);
    const QString path = program.path("DBParams.ini");
    // The fixture wrote no file for this row, so the FIFO can take the file's name.
    if (dbParams.isNull())
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    ModalMessageCatcher messages;
    TFrmEditParam form;
    Ui::FrmEditParam& ui = form.Components();

    // The message names the full path and adds the row's reason.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason)});
    QCOMPARE(ui.rgOra->Items(), QStringList());
    QCOMPARE(ui.rgPG->Items(), QStringList());
    QCOMPARE(ui.tabServereDisponibile->ActivePage(), ui.tOra);
}

// The offscreen platform has one screen of 800 x 800; the form is 335 wide and its title bar
// 24 tall, 13 pixels in from the form's edges.
void TestEditParamFrm::offScreenPlacementIsNotRestored_data() {
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("position");

    // A stored position whose title bar lies wholly on the screen is restored as it is.
    QTest::newRow("on the screen") << QPoint(120, 80) << QPoint(120, 80);
    // The title bar spans x -187 to 122, so its right end lies on the screen.
    QTest::newRow("partly off at the left, title bar's end on the screen")
        << QPoint(-200, 100) << QPoint(-200, 100);
    QTest::newRow("beyond the screen") << QPoint(5000, 5000) << QPoint(399, 158);
    // The title bar spans y -27 to -3, wholly above the screen, so the designed position is used.
    QTest::newRow("title bar above the screen") << QPoint(100, -40) << QPoint(399, 158);
    // The title bar starts at x 793, so only 7 pixels of it are on the screen. That is too little,
    // and the designed position is used.
    QTest::newRow("a sliver of the title bar on the screen")
        << QPoint(780, 100) << QPoint(399, 158);
}

void TestEditParamFrm::offScreenPlacementIsNotRestored() {
    QFETCH(QPoint, stored);
    StartedForm started(
        sampleDBParams, sampleWebServer, QByteArray(),
        {{"left", stored.x()}, {"top", stored.y()}, {"height", 500}, {"width", 335}});
    auto& [program, messages, form] = started;
    QVERIFY(started.show());

    QCOMPARE(messages.texts(), QStringList());
    QTEST(form.pos(), "position");
    // The stored size is applied even when the position is not.
    QCOMPARE(form.size(), QSize(335, 500));
}

// The four values are one replacement of the key's file: a write that fails half-way (here the
// disk is full for anything beyond a value or two) leaves none of them rather than some.
void TestEditParamFrm::placementIsWrittenWhole() {
    StartedForm started(sampleDBParams);
    auto& [program, messages, form] = started;
    QVERIFY(started.show());
    {
        // A 150-byte file size limit is in force while the form closes and writes its placement.
        testfiles::ScopedFileSizeLimit fullDisk(150);
        QVERIFY(fullDisk.isValid());
        QVERIFY(form.close());
    }
    // The failed write leaves no value at all under the key.
    QCOMPARE(storedPlacement(), QVariantMap());

    QVERIFY(started.show());
    QVERIFY(form.close());
    // Without the limit, a second close writes all four values of the designed geometry.
    QCOMPARE(storedPlacement(),
             (QVariantMap{{"left", 399}, {"top", 158}, {"height", 423}, {"width", 335}}));
    QCOMPARE(messages.texts(), QStringList());
}

void TestEditParamFrm::formColourSurvivesRestart() {
    // The form keeps its settings in the user's configuration folder, whatever the current folder.
    const QString settings =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/KEP/forms/FrmEditParam_0");
    // The guard removes the settings file however the test ends, so later forms start with the
    // designed colour.
    const auto removeSettings = qScopeGuard([&settings] { QFile::remove(settings); });
    ProgramFolderFixture program(sampleDBParams, sampleWebServer);
    ModalMessageCatcher messages;
    {
        TFrmEditParam form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.setColor(0x3366CC);
        // The close button stores the form's colour in the settings file along with its other
        // settings.
        QTest::mouseClick(form.Components().BClose, Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }
    QVERIFY(QFileInfo::exists(settings));
    TFrmEditParam again;
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.Color(), TColor(0x3366CC));
    QCOMPARE(messages.texts(), QStringList());
}

void TestEditParamFrm::startupTraceWindow_data() {
    QTest::addColumn<QByteArray>("trace");
    QTest::addColumn<QByteArray>("recorder");
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("traced");

    QTest::newRow("no switch") << QByteArray() << QByteArray() << false << false;
    // Only the value "1" turns tracing on. The rows with "0", "yes" and an empty value open
    // nothing.
    QTest::newRow("KEP_TRACE=1") << QByteArray("1") << QByteArray() << true << true;
    QTest::newRow("KEP_TRACE=0") << QByteArray("0") << QByteArray() << false << false;
    QTest::newRow("KEP_TRACE=yes") << QByteArray("yes") << QByteArray() << false << false;
    QTest::newRow("KEP_TRACE empty") << QByteArray("") << QByteArray() << false << false;
    // The recorder opens the window and checks its skip box, but the form writes no trace lines.
    QTest::newRow("KEP_RECORDER=1: the script alone")
        << QByteArray() << QByteArray("1") << true << false;
    // With both switches set, the recorder decides: the window opens and no lines are traced.
    QTest::newRow("both") << QByteArray("1") << QByteArray("1") << true << false;
}

// The environment's switch opens the trace window before the form, which then traces its
// start-up and its saves: what it read and found, what it wrote.
void TestEditParamFrm::startupTraceWindow() {
    QFETCH(QByteArray, trace);
    QFETCH(QByteArray, recorder);
    QFETCH(bool, window);
    QFETCH(bool, traced);
    std::optional<testfiles::ScopedEnv> traceSwitch;
    std::optional<testfiles::ScopedEnv> recorderSwitch;
    if (!trace.isNull())
        traceSwitch.emplace("KEP_TRACE", trace);
    if (!recorder.isNull())
        recorderSwitch.emplace("KEP_RECORDER", recorder);
    // OpenStartupTraceWindow sets RecorderOn from the environment. The flag is cleared before the
    // call and again by the guard, so the next test starts with it off.
    RecorderOn = false;
    const auto resetRecorder = qScopeGuard([] { RecorderOn = false; });

    const std::unique_ptr<TKeldTraceWindow> traceWindow = OpenStartupTraceWindow();
    QCOMPARE(bool(traceWindow), window);
    QCOMPARE(RecorderOn, recorder == "1");
    if (!traceWindow) {
        // Without a startup window there is no trace log to hand out either.
        QCOMPARE(OpenTraceWindow(), nullptr);
        return;
    }
    // Otherwise the trace log handed out is the window's own log. The window stays hidden, and its
    // boxes follow the two switches.
    QCOMPARE(OpenTraceWindow(), traceWindow->Log());
    QVERIFY(!traceWindow->isVisible());
    QCOMPARE(traceWindow->DebugBox()->Checked(), trace == "1");
    QCOMPARE(DebugTraceEnabled, trace == "1");
    QCOMPARE(traceWindow->SkipBox()->Checked(), RecorderOn);

    // OraDBName=KelDdb2 matches FIRMA's value, and ServerName=SRV2 matches the second server, as
    // the expected trace lines show.
    StartedForm started(
        "[DB]\r\nPOSTGRES=0\r\n[ORACLE]\r\nFirma=KELDDB2\r\nTest=BAZA2\r\nOraDBName=KelDdb2\r\n"
        "[POSTGRESQL]\r\nSRV1=1\r\nSRV2=1\r\nServerName=SRV2\r\n");
    auto& [program, messages, form] = started;
    // The save is called directly, without showing the form or pressing a key.
    form.ProceseazaDBParams();
    QCOMPARE(messages.texts(), QStringList());

    QStringList lines = traceWindow->Log()->Lines();
    // Each leading "[hh:mm:ss] " timestamp becomes "[t] " so the lines compare the same at any
    // time of day.
    lines.replaceInStrings(QRegularExpression(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] ")),
                           QStringLiteral("[t] "));
    // The trace writes the folder's absolute path, so the expected lines are built from the same
    // path.
    const QString folder = QFileInfo(program.path(QStringLiteral("DBParams.ini"))).absolutePath();
    const QStringList expected = {
        QStringLiteral("[t] Start KeldDBEditFormCreate "),
        QStringLiteral("Citesc ") + folder + QStringLiteral("/DBParams.ini"),
        QStringLiteral("[DB] POSTGRES: Oracle"),
        QStringLiteral("[ORACLE] 2 baze de date, OraDBName=KelDdb2, aleasa: FIRMA"),
        QStringLiteral("[POSTGRESQL] 2 servere, SERVERNAME=SRV2, ales: SRV2"),
        QStringLiteral("[t] End KeldDBEditFormCreate "),
        QStringLiteral("[t] Start ProceseazaDBParams "),
        QStringLiteral("Aleg Oracle: FIRMA"),
        QStringLiteral("Scris ") + folder + QStringLiteral("/DBParams.ini"),
        QStringLiteral("Scris ") + folder + QStringLiteral("/KEPWebServer.ini"),
        QStringLiteral("[t] End ProceseazaDBParams "),
    };
    // When the recorder is on, or tracing is off, the log stays empty.
    QCOMPARE(lines, traced ? expected : QStringList());
}

KEP_TEST_MAIN(TestEditParamFrm)
#include "tst_editparamfrm.moc"
