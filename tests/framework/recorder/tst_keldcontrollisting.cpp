// The control listing a data edit form writes for the automation tool.

#include "KeldActiveCheckBox.h"
#include "KeldControlListing.h"
#include "KeldForms.h"
#include "KeldGlassButton.h"
#include "KeldImageSource.h"
#include "KeldRadioGroup.h"
#include "KeldScriptAlias.h"
#include "KeldTabCtrl32.h"
#include "KeldTabSheet.h"
#include "KeldTestMain.h"
#include "KeldTouchButton.h"
#include "RecorderSwitches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>

namespace {
// Creates a widget of the given kind under parent and sets its object name, because the listing
// builds each path from these names. Parent may be null for a form that is reparented afterwards.
template <typename Control> Control* named(QWidget* parent, const QString& name) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    return control;
}

// A form FrmX with one control of every kind the listing names, a few it leaves out, two
// identical entries, two that differ only in letter case of their path, and a framework form
// placed inside it whose controls are its own.
struct FixtureForm {
    FixtureForm() {
        form.setObjectName(QStringLiteral("FrmX"));
        auto* panel1 = named<QFrame>(&form, QStringLiteral("Panel1"));
        // Of every control the fixture makes, only twelve get a line in the expected listing
        // below. Unnamed ones, plain check boxes, spin boxes, labels, containers and the placed
        // form's controls get none.
        named<TKeldGlassButton>(panel1, QStringLiteral("BSave"));
        // The two buttons share the name BDup and the path Panel1.BDup, yet the expected listing
        // has a single line for them.
        named<QPushButton>(panel1, QStringLiteral("BDup"));
        named<QPushButton>(panel1, QStringLiteral("BDup"));
        named<QLineEdit>(panel1, QStringLiteral("EdNume"));
        named<QLineEdit>(named<QFrame>(&form, QStringLiteral("panel0")), QStringLiteral("EdNume"));
        named<TKeldNiceButton>(&form, QStringLiteral("BAdauga"));
        named<TKeldTouchButton>(&form, QStringLiteral("B_Inchide"));
        named<TKeldActiveCheckBox>(&form, QStringLiteral("CkActiv"));
        named<QCheckBox>(&form, QStringLiteral("CkPlain"));
        named<TKeldRadioGroup>(&form, QStringLiteral("RgServer"))
            ->setItems({QStringLiteral("Oracle"), QStringLiteral("PostgreSQL")});
        auto* tabs = named<TKeldTabCtrl32>(&form, QStringLiteral("Taburi"));
        // The tab sheet is created without a parent; addTab places it in the tab control. The list
        // box on it is therefore listed as Taburi.TabOracle.LbServere.
        auto* page = new TKeldTabSheet;
        page->setObjectName(QStringLiteral("TabOracle"));
        tabs->addTab(page, QStringLiteral("Oracle"));
        named<QListWidget>(page, QStringLiteral("LbServere"));
        named<QComboBox>(&form, QStringLiteral("CbTip"))->setEditable(true);
        named<QPlainTextEdit>(&form, QStringLiteral("MemoObs"));
        named<QTableWidget>(&form, QStringLiteral("SgPreturi"));
        named<QSpinBox>(&form, QStringLiteral("SpinZile"));
        named<QLabel>(&form, QStringLiteral("LblNume"));
        // This button has no object name, so it has nothing to list it by and no line appears for
        // it.
        new QPushButton(&form);
        // FrmN starts with no parent and is then moved into HostPanel. Its button BNested must not
        // show up in FrmX's listing.
        auto* placed = named<TKeldForm>(nullptr, QStringLiteral("FrmN"));
        placed->setParent(named<QFrame>(&form, QStringLiteral("HostPanel")));
        named<QPushButton>(placed, QStringLiteral("BNested"));
    }
    // The form is a top-level window. It is built before the constructor body runs, so the
    // children can take it as parent. It owns every widget made above and deletes them with the
    // fixture.
    QWidget form{nullptr, Qt::Window};
};

// These are the lines every full listing of FrmX must start with: a blank line, then a procedure
// header that carries the form's name.
const QStringList listingHead = {QStringLiteral(" "),
                                 QStringLiteral("Procedure FrmX(ObjName, Valoare, Obs : String);"),
                                 QStringLiteral("Var Obj: OBjects;"), QStringLiteral("begin "),
                                 QStringLiteral("  Case ObjName of ")};
// These lines close the case statement and hand the chosen object to SolveObj; every full listing
// ends with them.
const QStringList listingTail = {QStringLiteral("  end;"),
                                 QStringLiteral("  SolveObj(Obj, Obj.ClassName, Valoare, Obs);"),
                                 QStringLiteral("end; ")};
} // namespace

class TestKeldControlListing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { CreateImageSource(); }
    // The switches are reset before and after each test, so state left by one test, such as
    // DumpedForms, does not reach the next.
    void init() { ResetRecorderSwitches(); }
    void cleanup() { ResetRecorderSwitches(); }
    void listsEachControlOnceInOrder();
    void formsAreListedOnce();
    void formsInsideFormsAgreeWithTheirActionLines();
    void namesOnly();
    void nothingWhileTheTraceWindowIsClosed();
};

void TestKeldControlListing::listsEachControlOnceInOrder() {
    FixtureForm fixture;
    TKeldTraceLog log;
    OpenTraceLog(&log);
    VomitaControale(&fixture.form);
    // The expected order matches a comparison of lowercased text. For example, 'B_INCHIDE'
    // precedes 'BADAUGA' because '_' (95) sorts below 'a' (97), and panel0 precedes Panel1 for the
    // same reason. The key is the uppercased name, followed by a tab, the alias path and the class
    // name.
    const QStringList entries = {
        QStringLiteral(
            "      'B_INCHIDE' :\t Obj := Aliases.KEP.FrmX.B_Inchide;   // TKeldTouchButton"),
        QStringLiteral("      'BADAUGA' :\t Obj := Aliases.KEP.FrmX.BAdauga;   // TKeldNiceButton"),
        QStringLiteral("      'BDUP' :\t Obj := Aliases.KEP.FrmX.Panel1.BDup;   // QPushButton"),
        QStringLiteral(
            "      'BSAVE' :\t Obj := Aliases.KEP.FrmX.Panel1.BSave;   // TKeldGlassButton"),
        QStringLiteral("      'CBTIP' :\t Obj := Aliases.KEP.FrmX.CbTip;   // QComboBox"),
        QStringLiteral(
            "      'CKACTIV' :\t Obj := Aliases.KEP.FrmX.CkActiv;   // TKeldActiveCheckBox"),
        QStringLiteral("      'EDNUME' :\t Obj := Aliases.KEP.FrmX.panel0.EdNume;   // QLineEdit"),
        QStringLiteral("      'EDNUME' :\t Obj := Aliases.KEP.FrmX.Panel1.EdNume;   // QLineEdit"),
        QStringLiteral(
            "      'LBSERVERE' :\t Obj := Aliases.KEP.FrmX.Taburi.TabOracle.LbServere;   "
            "// QListWidget"),
        QStringLiteral("      'MEMOOBS' :\t Obj := Aliases.KEP.FrmX.MemoObs;   // QPlainTextEdit"),
        QStringLiteral(
            "      'RGSERVER' :\t Obj := Aliases.KEP.FrmX.RgServer;   // TKeldRadioGroup"),
        QStringLiteral(
            "      'SGPRETURI' :\t Obj := Aliases.KEP.FrmX.SgPreturi;   // QTableWidget"),
    };
    // The whole log is compared, so any extra, missing or reordered line fails the test.
    QCOMPARE(log.Lines(), listingHead + entries + listingTail);
    // After a full listing, the form's name is recorded as given, in its own letter case.
    QCOMPARE(DumpedForms, QStringList{QStringLiteral("FrmX")});
    QCOMPARE(DumpRepeatCount, 0);
}

void TestKeldControlListing::formsAreListedOnce() {
    FixtureForm fixture;
    TKeldTraceLog log;
    OpenTraceLog(&log);
    // A form the host already lists, in another letter case, and one listed here.
    DumpedForms = QStringList{QStringLiteral("frmx")};
    // The recorded "frmx" matches FrmX regardless of letter case, so nothing is written and the
    // skip counts as one repeat.
    VomitaControale(&fixture.form);
    QVERIFY(log.Lines().isEmpty());
    QCOMPARE(DumpRepeatCount, 1);

    DumpedForms.clear();
    VomitaControale(&fixture.form);
    const qsizetype listed = log.Lines().size();
    // The listing must be longer than the head and tail together, which means at least one entry
    // line was written.
    QVERIFY(listed > listingHead.size() + listingTail.size());
    VomitaControale(&fixture.form);
    VomitaControale(&fixture.form);
    QCOMPARE(log.Lines().size(), listed);
    // The count grows from 1 to 3: the two repeated calls each add one, while the first call after
    // clear() wrote a listing and added nothing.
    QCOMPARE(DumpRepeatCount, 3);
    // The name is stored only once, even though the form was passed four times.
    QCOMPARE(DumpedForms, QStringList{QStringLiteral("FrmX")});
}

void TestKeldControlListing::formsInsideFormsAgreeWithTheirActionLines() {
    // The service main form, a form FrmY whose parent it is, and a framework form FrmS placed in
    // a panel of another form: each listing addresses a control as that control's lines do.
    QWidget service(nullptr, Qt::Window);
    service.setObjectName(QStringLiteral("ServiceMainForm"));
    auto* start = named<QPushButton>(&service, QStringLiteral("BStart"));
    auto* inner = new QWidget(&service, Qt::Window);
    inner->setObjectName(QStringLiteral("FrmY"));
    auto* ok =
        named<QPushButton>(named<QFrame>(inner, QStringLiteral("Panel3")), QStringLiteral("BOk"));
    QWidget host(nullptr, Qt::Window);
    host.setObjectName(QStringLiteral("MainFrm"));
    auto* placed = named<TKeldForm>(nullptr, QStringLiteral("FrmS"));
    placed->setParent(named<QFrame>(&host, QStringLiteral("HostPanel")));
    auto* search = named<QPushButton>(placed, QStringLiteral("BCauta"));

    TKeldTraceLog log;
    OpenTraceLog(&log);
    VomitaControale(&service);
    VomitaControale(inner);
    VomitaControale(placed);
    const QStringList written = log.Lines();
    // Filtering on "Obj := " keeps only the entry lines. FrmY keeps its parent window in its path,
    // while FrmS drops the path of the form that hosts it.
    QCOMPARE(
        written.filter(QStringLiteral("Obj := ")),
        (QStringList{
            QStringLiteral(
                "      'BSTART' :\t Obj := Aliases.KeldService.ServiceMainForm.BStart;   "
                "// QPushButton"),
            QStringLiteral("      'BOK' :\t Obj := Aliases.KEP.ServiceMainForm.FrmY.Panel3.BOk;   "
                           "// QPushButton"),
            QStringLiteral("      'BCAUTA' :\t Obj := Aliases.KEP.FrmS.BCauta;   "
                           "// QPushButton"),
        }));
    // FormPrefix for each control must give the same root as that control's entry line, so the
    // action lines and the listing address the form alike.
    QCOMPARE(FormPrefix(start),
             QStringLiteral("  ExecuteForm(Aliases.KeldService.ServiceMainForm,'"));
    QCOMPARE(FormPrefix(ok), QStringLiteral("  ExecuteForm(Aliases.KEP.ServiceMainForm.FrmY,'"));
    QCOMPARE(FormPrefix(search), QStringLiteral("  ExecuteForm(Aliases.KEP.FrmS,'"));
}

void TestKeldControlListing::namesOnly() {
    FixtureForm fixture;
    TKeldTraceLog log;
    OpenTraceLog(&log);
    DumpNamesOnly = true;
    // In names-only mode each call writes just "= FrmX". The second call is written again, because
    // nothing is recorded or counted as a repeat.
    VomitaControale(&fixture.form);
    VomitaControale(&fixture.form);
    QCOMPARE(log.Lines(), (QStringList{QStringLiteral("= FrmX"), QStringLiteral("= FrmX")}));
    QVERIFY(DumpedForms.isEmpty());
    QCOMPARE(DumpRepeatCount, 0);
}

void TestKeldControlListing::nothingWhileTheTraceWindowIsClosed() {
    FixtureForm fixture;
    // No trace log is open yet, so this call writes nothing.
    VomitaControale(&fixture.form);
    // The form is not taken as listed: a listing once the window is open still comes.
    QVERIFY(DumpedForms.isEmpty());
    QCOMPARE(DumpRepeatCount, 0);
    TKeldTraceLog log;
    OpenTraceLog(&log);
    VomitaControale(&fixture.form);
    // Once the log is open, the same form gets a full listing from the blank first line to the
    // closing "end; ".
    QCOMPARE(log.Lines().first(), QStringLiteral(" "));
    QCOMPARE(log.Lines().last(), QStringLiteral("end; "));
}

KEP_TEST_MAIN(TestKeldControlListing)
#include "tst_keldcontrollisting.moc"
