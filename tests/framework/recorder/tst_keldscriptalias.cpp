// How script lines address forms and controls, and when they are written.

#include "KeldForms.h"
#include "KeldScriptAlias.h"
#include "KeldScriptFormOverride.h"
#include "KeldScriptLine.h"
#include "KeldTestMain.h"
#include "KeldTitleForm.h"
#include "KeldTrace.h"
#include "RecorderSwitches.h"

#include <QFrame>
#include <QPushButton>
#include <memory>

namespace {
// Builds small trees of named forms, panels and buttons and checks how the recorder addresses
// them: the alias, the ExecuteForm prefix and the recorder's form name for each control, and when
// RecordAction or WriteScriptLine really write a line. Forms owns every top-level window through
// unique_ptr and finds widgets by slash-separated object-name paths. TitleButton gives its form
// through ScriptFormOverride instead of through its Qt parent. Each test resets the recorder
// switches before and after it. Writing needs both RecorderOn and an open trace log, so most tests
// open a TKeldTraceLog before they record.
QWidget* child(QWidget* parent, const QString& name) {
    // A plain QFrame stands in for a panel: it is a child container, not a window, so controls
    // inside it are one level below their form.
    auto* widget = new QFrame(parent);
    widget->setObjectName(name);
    return widget;
}

QPushButton* button(QWidget* parent, const QString& name) {
    // The new button is owned by its Qt parent, so callers keep only a raw pointer and never
    // delete it.
    auto* made = new QPushButton(parent);
    made->setObjectName(name);
    return made;
}

QWidget* form(const QString& name, QWidget* parent = nullptr) {
    // Qt::Window makes the widget a window even when it has a parent, as FrmY does under
    // ServiceMainForm; the "parent is the service main form" rows depend on this.
    auto* made = new QWidget(parent, Qt::Window);
    made->setObjectName(name);
    return made;
}

// A column title button of a grid: its header may be a window of its own, and the script
// addresses it through the grid's form.
class TitleButton : public QPushButton, public ScriptFormOverride {
public:
    TitleButton(QWidget* parent, const QWidget* form)
        : QPushButton(parent)
        , m_form(form) {
        // Every title button gets this fixed name, and it is the control name that appears in the
        // recorded line, 'TitleCod'.
        setObjectName(QStringLiteral("TitleCod"));
    }
    // The recorder asks this override for the form instead of walking up the parents, which would
    // reach the header window.
    const QWidget* ScriptForm() const override { return m_form; }

private:
    const QWidget* m_form;
};

// Top-level forms and what they hold:
//   FrmX: Panel1/BSave, BDirect
//   ServiceMainForm: BStart, FrmY (a form whose parent is ServiceMainForm)/BOk
//   servicemainform: BStart;  SERVICEMAINFORM: Panel2/BStart;  ServiceMainFormX: BStart
//   MainFrm: HostPanel/BHost, HostPanel/FrmS (a framework form placed in the panel)/BCauta
struct Forms {
    // Only windows passed through add become top-level entries that at() can search; FrmY and FrmS
    // are owned by their Qt parents and are reached through paths.
    Forms() {
        QWidget* frmX = add(form(QStringLiteral("FrmX")));
        button(child(frmX, QStringLiteral("Panel1")), QStringLiteral("BSave"));
        button(frmX, QStringLiteral("BDirect"));
        QWidget* service = add(form(QStringLiteral("ServiceMainForm")));
        button(service, QStringLiteral("BStart"));
        button(form(QStringLiteral("FrmY"), service), QStringLiteral("BOk"));
        button(add(form(QStringLiteral("servicemainform"))), QStringLiteral("BStart"));
        button(child(add(form(QStringLiteral("SERVICEMAINFORM"))), QStringLiteral("Panel2")),
               QStringLiteral("BStart"));
        button(add(form(QStringLiteral("ServiceMainFormX"))), QStringLiteral("BStart"));
        QWidget* host = child(add(form(QStringLiteral("MainFrm"))), QStringLiteral("HostPanel"));
        button(host, QStringLiteral("BHost"));
        // A framework form nested as a plain child of a panel; the rows expect its controls to be
        // addressed through FrmS, and its neighbour BHost through MainFrm.
        auto* placed = new TKeldForm;
        placed->setObjectName(QStringLiteral("FrmS"));
        placed->setParent(host);
        button(placed, QStringLiteral("BCauta"));
    }
    // Takes ownership of the window and returns the same raw pointer so that calls can be chained
    // inside button(child(add(...))).
    QWidget* add(QWidget* top) {
        tops.emplace_back(top);
        return top;
    }
    // The widget at "Top/Child/...".
    QWidget* at(const QString& path) const {
        // For "FrmX/Panel1/BSave" the names are FrmX, Panel1 and BSave; the first must name a
        // top-level window.
        const QStringList names = path.split(QLatin1Char('/'));
        for (const auto& top : tops) {
            // Names are compared case-sensitively, which keeps ServiceMainForm, servicemainform
            // and SERVICEMAINFORM apart; only the first top with a matching name is searched.
            if (top->objectName() != names.first())
                continue;
            QWidget* found = top.get();
            // Each later name must be a direct child of the one before it. If a step is not found
            // the loop stops and nullptr is returned, which the addressing test rejects with
            // QVERIFY.
            for (qsizetype i = 1; found && i < names.size(); ++i)
                found = found->findChild<QWidget*>(names[i], Qt::FindDirectChildrenOnly);
            return found;
        }
        return nullptr;
    }
    // Tops are kept in order of construction; destroying Forms deletes each window together with
    // its children.
    std::vector<std::unique_ptr<QWidget>> tops;
};
} // namespace

class TestKeldScriptAlias : public QObject {
    Q_OBJECT

private slots:
    // Resetting in both init and cleanup keeps a RecorderOn set by one test from leaking into the
    // next.
    void init() { ResetRecorderSwitches(); }
    void cleanup() { ResetRecorderSwitches(); }
    void addressing_data();
    void addressing();
    void titleButtonsAreAddressedThroughTheirForm();
    void nothingIsWrittenWhileTheTraceWindowIsClosed();
    void aControlOnNoFormRecordsNothing();
    void scriptLinesPassTheSkipSwitch();
    void titledFormsRecordOnceShownAndActivated();
};

// The rows show two separate results. The alias names the form only when the control sits directly
// on it; deeper controls and a top-level form itself get plain Aliases.KEP. The prefix names the
// control's form in either case, and a top-level form has no form name of its own.
void TestKeldScriptAlias::addressing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("formName");
    QTest::newRow("control in a panel") << "FrmX/Panel1/BSave"
                                        << "Aliases.KEP"
                                        << "  ExecuteForm(Aliases.KEP.FrmX,'"
                                        << "FrmX";
    QTest::newRow("control on the form") << "FrmX/BDirect"
                                         << "Aliases.KEP.FrmX"
                                         << "  ExecuteForm(Aliases.KEP.FrmX,'"
                                         << "FrmX";
    QTest::newRow("panel") << "FrmX/Panel1"
                           << "Aliases.KEP.FrmX"
                           << "  ExecuteForm(Aliases.KEP.FrmX,'"
                           << "FrmX";
    QTest::newRow("top-level form") << "FrmX"
                                    << "Aliases.KEP"
                                    << "  ExecuteForm(Aliases.KEP,'"
                                    << "";
    // A form named exactly as the service main form takes the Aliases.KeldService root, in any
    // letter case as the next rows show; a longer name such as ServiceMainFormX keeps Aliases.KEP.
    QTest::newRow("on the service main form")
        << "ServiceMainForm/BStart"
        << "Aliases.KeldService.ServiceMainForm"
        << "  ExecuteForm(Aliases.KeldService.ServiceMainForm,'"
        << "ServiceMainForm";
    QTest::newRow("service main form in lower case")
        << "servicemainform/BStart"
        << "Aliases.KeldService.servicemainform"
        << "  ExecuteForm(Aliases.KeldService.servicemainform,'"
        << "servicemainform";
    // Upper case still selects the KeldService root for the prefix, but a control inside a panel
    // keeps the plain Aliases.KEP alias.
    QTest::newRow("in a panel of the service main form in upper case")
        << "SERVICEMAINFORM/Panel2/BStart"
        << "Aliases.KEP"
        << "  ExecuteForm(Aliases.KeldService.SERVICEMAINFORM,'"
        << "SERVICEMAINFORM";
    QTest::newRow("the service main form itself") << "ServiceMainForm"
                                                  << "Aliases.KEP"
                                                  << "  ExecuteForm(Aliases.KEP,'"
                                                  << "";
    QTest::newRow("a longer name is no service main form")
        << "ServiceMainFormX/BStart"
        << "Aliases.KEP.ServiceMainFormX"
        << "  ExecuteForm(Aliases.KEP.ServiceMainFormX,'"
        << "ServiceMainFormX";
    // A form whose parent is another form is chained through it, giving
    // Aliases.KEP.ServiceMainForm.FrmY; here the KEP root stays because FrmY is not the service
    // main form.
    QTest::newRow("on a form whose parent is the service main form")
        << "ServiceMainForm/FrmY/BOk"
        << "Aliases.KEP.ServiceMainForm.FrmY"
        << "  ExecuteForm(Aliases.KEP.ServiceMainForm.FrmY,'"
        << "FrmY";
    // The nested form itself is addressed as a control on its parent form, so it takes the
    // parent's KeldService alias and form name.
    QTest::newRow("form whose parent is the service main form")
        << "ServiceMainForm/FrmY"
        << "Aliases.KeldService.ServiceMainForm"
        << "  ExecuteForm(Aliases.KeldService.ServiceMainForm,'"
        << "ServiceMainForm";
    QTest::newRow("on a framework form placed in a panel") << "MainFrm/HostPanel/FrmS/BCauta"
                                                           << "Aliases.KEP.FrmS"
                                                           << "  ExecuteForm(Aliases.KEP.FrmS,'"
                                                           << "FrmS";
    QTest::newRow("beside it in the panel") << "MainFrm/HostPanel/BHost"
                                            << "Aliases.KEP"
                                            << "  ExecuteForm(Aliases.KEP.MainFrm,'"
                                            << "MainFrm";
}

void TestKeldScriptAlias::addressing() {
    QFETCH(QString, path);
    QFETCH(QString, alias);
    QFETCH(QString, prefix);
    QFETCH(QString, formName);
    // A fresh tree for each row, so no row sees widgets left over from another.
    Forms forms;
    QWidget* widget = forms.at(path);
    QVERIFY(widget);
    QCOMPARE(ScriptAlias(widget), alias);
    QCOMPARE(FormPrefix(widget), prefix);
    // The log is opened only here because RecorderFormName returns an empty name while no trace
    // log is open, as the closed-window test checks.
    TKeldTraceLog log;
    OpenTraceLog(&log);
    QCOMPARE(RecorderFormName(widget), formName);
}

void TestKeldScriptAlias::titleButtonsAreAddressedThroughTheirForm() {
    Forms forms;
    TKeldTraceLog log;
    OpenTraceLog(&log);
    // RecorderOn is needed for RecordAction to write; FormPrefix and RecorderFormName are checked
    // with it on as well.
    RecorderOn = true;
    // The header is a window of its own: by the usual rules the button would be on no form.
    std::unique_ptr<QWidget> header(form(QStringLiteral("Header")));
    // The Qt parent is the header window, and the form comes only from the pointer given to the
    // override.
    TitleButton onFrmX(header.get(), forms.at(QStringLiteral("FrmX")));
    QCOMPARE(FormPrefix(&onFrmX), QStringLiteral("  ExecuteForm(Aliases.KEP.FrmX,'"));
    QCOMPARE(RecorderFormName(&onFrmX), QStringLiteral("FrmX"));
    TitleButton onFrmY(header.get(), forms.at(QStringLiteral("ServiceMainForm/FrmY")));
    QCOMPARE(FormPrefix(&onFrmY),
             QStringLiteral("  ExecuteForm(Aliases.KEP.ServiceMainForm.FrmY,'"));
    // Each is addressed as a control placed directly on its form.
    TitleButton onService(header.get(), forms.at(QStringLiteral("ServiceMainForm")));
    // Through the override the service main form still selects the KeldService root.
    QCOMPARE(FormPrefix(&onService),
             QStringLiteral("  ExecuteForm(Aliases.KeldService.ServiceMainForm,'"));
    // The recorded line is the prefix, the quoted object name, each value quoted and separated by
    // ", ", then ");".
    QVERIFY(RecordAction(&onFrmY, {QStringLiteral("Click"), QStringLiteral("Cod")}));
    QCOMPARE(log.Lines(),
             QStringList{QStringLiteral(
                 "  ExecuteForm(Aliases.KEP.ServiceMainForm.FrmY,'TitleCod', 'Click', 'Cod');")});
}

void TestKeldScriptAlias::nothingIsWrittenWhileTheTraceWindowIsClosed() {
    Forms forms;
    QWidget* save = forms.at(QStringLiteral("FrmX/Panel1/BSave"));
    RecorderOn = true;
    // With RecorderOn set but no log open, the form name is empty and neither call writes
    // anything.
    QCOMPARE(RecorderFormName(save), QString());
    QVERIFY(!RecordAction(save, {QStringLiteral("Click"), QStringLiteral("Salveaza")}));
    QVERIFY(!WriteScriptLine(QStringLiteral("  WaitFor(Aliases.KEP,'FrmX', 'X');")));

    // A log that was open and is closed again receives nothing either.
    TKeldTraceLog log;
    OpenTraceLog(&log);
    QVERIFY(RecordAction(save, {QStringLiteral("Click"), QStringLiteral("Salveaza")}));
    // One write succeeds while the log is open; after CloseTraceLog the same call returns false,
    // so the log keeps exactly one line.
    CloseTraceLog();
    QVERIFY(!RecordAction(save, {QStringLiteral("Click"), QStringLiteral("Salveaza")}));
    QCOMPARE(log.Lines().size(), 1);
}

void TestKeldScriptAlias::aControlOnNoFormRecordsNothing() {
    TKeldTraceLog log;
    OpenTraceLog(&log);
    RecorderOn = true;
    // A button with no parent has no form above it, so it gets no form name and records nothing
    // even with the log open and RecorderOn set.
    QPushButton alone;
    alone.setObjectName(QStringLiteral("BAlone"));
    QCOMPARE(RecorderFormName(&alone), QString());
    QVERIFY(!RecordAction(&alone, {QStringLiteral("Click"), QString()}));
    // A form without a name names nothing either.
    QWidget unnamed;
    QPushButton* onUnnamed = button(&unnamed, QStringLiteral("BOk"));
    QVERIFY(!RecordAction(onUnnamed, {QStringLiteral("Click"), QString()}));
    // Without RecorderOn even a control on a named form records nothing.
    Forms forms;
    // RecorderOn is cleared after the log is opened, so only the switch stops this write.
    RecorderOn = false;
    QVERIFY(!RecordAction(forms.at(QStringLiteral("FrmX/BDirect")), {QStringLiteral("Click")}));
    // None of the three attempts reached the log.
    QVERIFY(log.Lines().isEmpty());
}

void TestKeldScriptAlias::scriptLinesPassTheSkipSwitch() {
    Forms forms;
    RecorderOn = true;
    TKeldTraceLog log;
    // Debug is set before opening, and once the log is open Skip is set on it, as the next check
    // confirms.
    log.Debug = true;
    OpenTraceLog(&log);
    QVERIFY(log.Skip);
    // With Skip on, this trace text does not appear in Lines, while the script line from
    // RecordAction still does; the comparison expects exactly that one line.
    TraceLine(QStringLiteral("a trace line"));
    QVERIFY(RecordAction(forms.at(QStringLiteral("FrmX/BDirect")),
                         {QStringLiteral("Click"), QStringLiteral("Direct")}));
    QCOMPARE(log.Lines(), QStringList{QStringLiteral(
                              "  ExecuteForm(Aliases.KEP.FrmX,'BDirect', 'Click', 'Direct');")});
}

void TestKeldScriptAlias::titledFormsRecordOnceShownAndActivated() {
    TKeldTitleForm titled;
    titled.setObjectName(QStringLiteral("FrmT"));
    titled.resize(300, 200);
    QPushButton* onTitled = button(&titled, QStringLiteral("BOk"));
    QWidget plain(nullptr, Qt::Window);
    plain.setObjectName(QStringLiteral("FrmP"));
    QPushButton* onPlain = button(&plain, QStringLiteral("BOk"));

    // A title form is not ready before it is shown, while a plain window is ready at once.
    QVERIFY(!RecorderFormReady(onTitled));
    QVERIFY(RecorderFormReady(onPlain));
    titled.show();
    // Both waits let the window system expose and activate the form before readiness is checked;
    // without them the check could run too early.
    QVERIFY(QTest::qWaitForWindowExposed(&titled));
    titled.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&titled));
    QVERIFY(RecorderFormReady(onTitled));
    titled.hide();
    // Hiding the form makes it not ready again, so readiness follows the current state and is not
    // set once for good.
    QVERIFY(!RecorderFormReady(onTitled));
}

KEP_TEST_MAIN(TestKeldScriptAlias)
#include "tst_keldscriptalias.moc"
