/*
 * Tests of the form base classes. They cover how errors thrown from handlers reach the global
 * exception handler and how window-system and program closes behave, including the OnClose close
 * actions. They also check what Loaded() does to colours, fonts and title bars, how save names and
 * client sizes are derived, that setters change only what differs, and that titled forms write
 * stopwatch trace lines. The helper forms near the top build small control trees and call Loaded()
 * themselves. initTestCase installs the exception handler once and init turns InteractiveMode on
 * before each test; tests that change the handler, fonts or palette put them back with a scope
 * guard.
 */
#include "KeldActiveLabel.h"
#include "KeldBiggerFonts.h"
#include "KeldDBCtrl32Global.h"
#include "KeldDBEditForm.h"
#include "KeldErrors.h"
#include "KeldExceptions.h"
#include "KeldFmtLabel.h"
#include "KeldForms.h"
#include "KeldRadioGroup.h"
#include "KeldTestMain.h"
#include "KeldTitleBar.h"
#include "KeldTitleForm.h"
#include "KeldTraceLog.h"
#include "ModalMessageCatcher.h"
#include "PropertySetterCheck.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <memory>
#include <stdexcept>

// This registration lets closeActions_data use TCloseAction as a QTest column type.
Q_DECLARE_METATYPE(TCloseAction)

namespace {
// Throws the kind of error a test row names.
[[noreturn]] void throwError(const QString& kind, const QString& message) {
    if (kind == QLatin1String("EKeldError"))
        throw EKeldError(message);
    if (kind == QLatin1String("runtime_error"))
        throw std::runtime_error(message.toStdString());
    throw 42;
}

// Delivers a close as the window system does; true when the window accepted it.
bool sendWindowSystemClose(QWidget* window) {
    QCloseEvent event;
    // Marking the event spontaneous and sending it to the QWindow, not the widget, makes it arrive
    // the way a close from the window frame does. The result is false when the form refuses it.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
    return event.isAccepted();
}

// The using-declarations let the tests call Loaded and OldColor from outside the class.
class TestForm : public TKeldForm {
public:
    TestForm() { resize(300, 200); }
    using TKeldForm::Loaded;
    using TKeldForm::OldColor;
};

// A form whose create handler throws, as a form whose resource binds a failing OnCreate.
class FailingCreateForm : public TKeldForm {
public:
    explicit FailingCreateForm(const QString& message) {
        resize(300, 200);
        // The message is captured by value, so the handler does not depend on the constructor's
        // parameter.
        connect(this, &TKeldForm::OnCreate, this, [message] { throw EKeldError(message); });
        Loaded();
        // DoCreate runs inside the constructor after Loaded, so the handler's error is raised
        // while the form is being built. errorInCreateHandler expects it reported and the form
        // still usable.
        DoCreate();
    }
};

class TitledForm : public TKeldTitleForm {
public:
    // An empty barCaption leaves the bar to take the window title when Loaded() runs. The title is
    // therefore set before Loaded().
    explicit TitledForm(const QString& barCaption = QString()) {
        resize(300, 200);
        setWindowTitle(QStringLiteral("Designed title"));
        bar = new TKeldTitleBar(this);
        bar->setObjectName(QStringLiteral("KEPParams"));
        bar->setCaption(barCaption);
        bar->setGeometry(8, 8, 284, 24);
        Loaded();
    }
    TKeldTitleBar* bar;
};

// An edit form with a title bar and its information label, as the resources of edit forms have
// them; `partsVisible` is set before the form is loaded.
class TitledEditForm : public TKeldDBEditForm {
public:
    // Visibility of both parts is set before Loaded(). The label is a child of the bar, so hiding
    // the bar also hides it.
    explicit TitledEditForm(bool partsVisible = true) {
        resize(300, 200);
        setObjectName(QStringLiteral("FrmEditParam"));
        bar = new TKeldTitleBar(this);
        bar->setGeometry(8, 8, 284, 24);
        label = new TKeldFmtLabel(bar);
        label->setObjectName(QStringLiteral("FmtLabelInfo1"));
        label->setText(QStringLiteral("Info"));
        label->setGeometry(200, 2, 80, 20);
        setVisibleTitleBar(partsVisible);
        setVisibleLabelInfo(partsVisible);
        Loaded();
    }
    TKeldTitleBar* bar;
    TKeldFmtLabel* label;
};

// This selects which widget of a TitledEditForm a setter row is checked on.
enum class FormPart { Form, TitleBar, LabelInfo };
} // namespace
Q_DECLARE_METATYPE(FormPart)

class TestKeldForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // The global exception handler.
    void errorInClickHandler_data();
    void errorInClickHandler();
    void errorOutsideInteractiveMode();
    void errorInCreateHandler();
    void handlerMissingOrFailing_data();
    void handlerMissingOrFailing();

    // Closing.
    void spontaneousCloseRefused();
    void closeActions_data();
    void closeActions();
    void errorInCloseHandler();

    void loadedColour_data();
    void loadedColour();
    void loadingFinishesEveryControl();
    void titleFollowsWindowTitle();
    void saveName_data();
    void saveName();
    void clientSize_data();
    void clientSize();

    // Setters.
    void settersChangeOnlyWhatDiffers_data();
    void settersChangeOnlyWhatDiffers();
    void firstColourFillsTheBackground();
    void titlePartsHiddenBeforeLoading();
    void saveNameFollowsTag();

    // Tracing.
    void titledFormShowIsAStopwatchStep();
};

void TestKeldForms::initTestCase() {
    // The handler is installed once for all tests. handlerMissingOrFailing replaces it and
    // reinstalls it through a scope guard.
    InstallGlobalExceptionHandler();
}

void TestKeldForms::init() {
    // Every test starts in interactive mode, because errorOutsideInteractiveMode switches it off.
    InteractiveMode = true;
}

void TestKeldForms::cleanupTestCase() {
    InteractiveMode = false;
}

void TestKeldForms::errorInClickHandler_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("framework error")
        << "EKeldError" << QStringLiteral("Tabela FIRMA lipse\u0219te");
    QTest::newRow("standard library error") << "runtime_error" << QStringLiteral("disk full");
    // throwError drops the message for an int. This row's text is what the handler is expected to
    // report for an error of unknown kind, not something passed through.
    QTest::newRow("not an exception class") << "int" << QStringLiteral("Eroare necunoscuta");
}

void TestKeldForms::errorInClickHandler() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    ModalMessageCatcher messages;
    TestForm form;
    auto* button = new QPushButton(QStringLiteral("Go"), &form);
    button->setGeometry(10, 10, 80, 30);
    // reached counts entries into the handler and afterThrow counts runs past the throw. Together
    // they show the click ran the handler and stopped at the throw.
    int reached = 0;
    int afterThrow = 0;
    connect(button, &QPushButton::clicked, &form, [&] {
        ++reached;
        throwError(kind, message);
        ++afterThrow;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // ignoreMessage swallows the warning the handler logs with the message, and it fails the test
    // if that warning never comes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(reached, 1);
    QCOMPARE(afterThrow, 0);
    QVERIFY(form.isVisible());

    // The event loop goes on: the next click runs the handler and reports again.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(messages.texts(), (QStringList{message, message}));
    QCOMPARE(reached, 2);
    QVERIFY(form.isVisible());
    // And events queued after the error are still delivered.
    bool timerRan = false;
    QTimer::singleShot(0, &form, [&] { timerRan = true; });
    // QTRY_VERIFY spins the event loop until the queued timer has run or the wait times out.
    QTRY_VERIFY(timerRan);
}

void TestKeldForms::errorOutsideInteractiveMode() {
    InteractiveMode = false;
    ModalMessageCatcher messages;
    TestForm form;
    auto* button = new QPushButton(QStringLiteral("Go"), &form);
    connect(button, &QPushButton::clicked, &form, [] { throw EKeldError("no database"); });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Only logged.
    QTest::ignoreMessage(QtWarningMsg, "no database");
    QTest::mouseClick(button, Qt::LeftButton);
    // The short wait gives a deferred message box time to appear before the test checks that none
    // did.
    QTest::qWait(50);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(form.isVisible());
}

void TestKeldForms::errorInCreateHandler() {
    ModalMessageCatcher messages;
    QTest::ignoreMessage(QtWarningMsg, "cannot read the settings");
    FailingCreateForm form(QStringLiteral("cannot read the settings"));
    QCOMPARE(messages.texts(), QStringList{"cannot read the settings"});

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.isVisible());
}

void TestKeldForms::handlerMissingOrFailing_data() {
    QTest::addColumn<bool>("installHandler");
    QTest::addColumn<QString>("logged");
    // With no handler installed, the logged text is "Unhandled error: " followed by the
    // exception's message. With a handler that throws, a fixed text is logged instead.
    QTest::newRow("no handler installed") << false << "Unhandled error: lost connection";
    QTest::newRow("handler throws")
        << true << "The exception handler failed while reporting an error";
}

void TestKeldForms::handlerMissingOrFailing() {
    QFETCH(bool, installHandler);
    QFETCH(QString, logged);
    // A default-constructed ExceptionHandler stands for no handler installed.
    TKeldApplication::SetExceptionHandler(
        installHandler ? [](std::exception_ptr) { throw std::logic_error("handler broken"); }
                       : TKeldApplication::ExceptionHandler());
    // The guard reinstalls the global handler even when a check fails and the test returns early.
    const auto restore = qScopeGuard([] { InstallGlobalExceptionHandler(); });
    TestForm form;
    auto* button = new QPushButton(QStringLiteral("Go"), &form);
    connect(button, &QPushButton::clicked, &form,
            [] { throw std::runtime_error("lost connection"); });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The error is logged, never let through Qt's event dispatch.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(logged));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(form.isVisible());
    // A second click shows that event dispatch still works after an error the handler failed to
    // report.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(logged));
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestKeldForms::spontaneousCloseRefused() {
    TestForm form;
    int closeHandlers = 0;
    connect(&form, &TKeldForm::OnClose, &form, [&] { ++closeHandlers; });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The window system's close (the frame's close button, Alt+F4) reaches the window as a
    // spontaneous close event; QWindow::close() would count as the program's own close.
    QVERIFY(!sendWindowSystemClose(&form));
    QVERIFY(form.isVisible());
    QCOMPARE(closeHandlers, 0);

    // The same event closes a window that does not refuse it.
    QWidget plain;
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(sendWindowSystemClose(&plain));
    QVERIFY(!plain.isVisible());

    // The form's own close still works afterwards.
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    QCOMPARE(closeHandlers, 1);
}

void TestKeldForms::closeActions_data() {
    QTest::addColumn<TCloseAction>("action");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("deleted");

    // hide: close() returns true and the form is hidden. none: close() returns false. minimise:
    // close() returns false and the form stays visible but minimised. free: close() returns true
    // and the form is deleted once deferred deletes run.
    QTest::newRow("hide (the default)") << caHide << true << false << false << false;
    QTest::newRow("none: stays open") << caNone << false << true << false << false;
    QTest::newRow("minimise") << caMinimize << false << true << true << false;
    QTest::newRow("free") << caFree << true << false << false << true;
}

void TestKeldForms::closeActions() {
    QFETCH(TCloseAction, action);
    QFETCH(bool, closed);
    QFETCH(bool, visible);
    QFETCH(bool, minimized);
    QFETCH(bool, deleted);

    // The form is created with new and watched through a QPointer, because caFree deletes it.
    QPointer<TestForm> form = new TestForm;
    QList<TCloseAction> offered;
    QList<QObject*> senders;
    // The handler records that caHide is offered, then overwrites the action through the
    // reference.
    connect(form, &TKeldForm::OnClose, form, [&](QObject* sender, TCloseAction& closeAction) {
        senders.append(sender);
        offered.append(closeAction);
        closeAction = action;
    });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    QCOMPARE(form->close(), closed);
    QCOMPARE(offered, QList<TCloseAction>{caHide});
    QCOMPARE(senders, QList<QObject*>{form.data()});
    QCOMPARE(form->isVisible(), visible);
    // QTRY_COMPARE is used because the window system may apply the minimising after close()
    // returns.
    QTRY_COMPARE(form->isMinimized(), minimized);
    // Flushing deferred deletes lets caFree's deletion happen before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(form.isNull(), deleted);
    // After caFree the pointer is null and this delete does nothing; in the other rows it frees
    // the form.
    delete form.data();
}

void TestKeldForms::errorInCloseHandler() {
    ModalMessageCatcher messages;
    TestForm form;
    connect(&form, &TKeldForm::OnClose, &form, [] { throw EKeldError("not saved"); });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTest::ignoreMessage(QtWarningMsg, "not saved");
    // An error in OnClose is reported, and the close is refused, so the form stays open.
    QVERIFY(!form.close());
    QCOMPARE(messages.texts(), QStringList{"not saved"});
    QVERIFY(form.isVisible());
}

void TestKeldForms::loadedColour_data() {
    QTest::addColumn<TColor>("designed");
    QTest::addColumn<TColor>("loaded");
    // Only the exact value 0x909090 is replaced. 0x909091, one step away, is kept as designed.
    QTest::newRow("the former grey becomes the form grey") << TColor(0x909090) << TColor(0x808080);
    QTest::newRow("another colour is kept") << TColor(0x2E78A7) << TColor(0x2E78A7);
    QTest::newRow("a near grey is kept") << TColor(0x909091) << TColor(0x909091);
}

void TestKeldForms::loadedColour() {
    QFETCH(TColor, designed);
    QFETCH(TColor, loaded);
    TestForm form;
    form.setColor(designed);
    form.Loaded();
    QCOMPARE(form.Color(), loaded);
    // After Loaded, OldColor holds the same colour as Color.
    QCOMPARE(form.OldColor(), loaded);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = form.grab().toImage();
    // The centre pixel of the grab shows that the loaded colour is what is painted, not only what
    // is stored.
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), ToQColor(loaded));
}

void TestKeldForms::loadingFinishesEveryControl() {
    TestForm form;
    auto* panel = new QWidget(&form);
    auto* label = new TKeldActiveLabel(panel);
    auto* info = new TKeldFmtLabel(&form);
    QFont tenPoints = label->font();
    tenPoints.setPointSize(10);
    label->setFont(tenPoints);
    info->setFont(tenPoints);
    auto* group = new TKeldRadioGroup(panel);
    QFont eightPoints = group->font();
    eightPoints.setPointSize(8);
    group->setFont(eightPoints);
    BiggerFonts = true;
    // BiggerFonts is a global, so the guard turns it off again however the test ends.
    const auto normalFonts = qScopeGuard([] { BiggerFonts = false; });
    form.Loaded();
    // Controls, nested ones too, finish their loading: the labels' 10-point fonts show 8 points,
    // and with bigger fonts the radio group's 8 points become 9.
    QCOMPARE(label->font().pointSize(), 8);
    QCOMPARE(info->font().pointSize(), 8);
    QCOMPARE(group->font().pointSize(), 9);
}

void TestKeldForms::titleFollowsWindowTitle() {
    TitledForm untitled;
    // An empty bar takes the window title when the form is loaded; a designed caption stays.
    QCOMPARE(untitled.TitleBar(), untitled.bar);
    QCOMPARE(untitled.bar->Caption(), QStringLiteral("Designed title"));
    TitledForm titled(QStringLiteral("KEPParams"));
    QCOMPARE(titled.bar->Caption(), QStringLiteral("KEPParams"));

    // Setting the window title later overwrites the bar caption, even a designed one.
    titled.setWindowTitle(QStringLiteral("Zariri"));
    QCOMPARE(titled.bar->Caption(), QStringLiteral("Zariri"));
    untitled.setWindowTitle(QStringLiteral("Servere"));
    QCOMPARE(untitled.bar->Caption(), QStringLiteral("Servere"));
}

void TestKeldForms::saveName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("saveName");
    QTest::addColumn<QString>("expected");

    // The save name is the object name, "_" and the tag, with a negative tag keeping its sign, as
    // in "FrmDoc_-1". A given save name is used as it is, with no tag. KeySaveName prefixes
    // "Form@" in every row.
    QTest::newRow("default") << "FrmEditParam" << 0 << QString() << "FrmEditParam_0";
    QTest::newRow("tagged") << "FrmEditParam" << 12 << QString() << "FrmEditParam_12";
    QTest::newRow("negative tag") << "FrmDoc" << -1 << QString() << "FrmDoc_-1";
    QTest::newRow("given save name") << "FrmEditParam" << 3 << "Servere"
                                     << "Servere";
}

void TestKeldForms::saveName() {
    QFETCH(QString, name);
    QFETCH(int, tag);
    QFETCH(QString, saveName);
    QFETCH(QString, expected);
    TKeldDBEditForm form;
    form.setObjectName(name);
    form.setTag(tag);
    if (!saveName.isEmpty())
        form.setSaveName(saveName);
    QCOMPARE(form.SaveName(), expected);
    QCOMPARE(form.KeySaveName(), QStringLiteral("Form@") + expected);
}

void TestKeldForms::clientSize_data() {
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("plain form") << false << 0 << QSize(300, 200);
    // Worked example: a border of 5 is taken from each side, so 300x200 becomes 290x190.
    QTest::newRow("plain form with a border") << false << 5 << QSize(290, 190);
    // A titled form loses 8 on each side, so 300x200 becomes 284x184. A border of 5 takes 10 more
    // from each dimension, giving 274x174.
    QTest::newRow("titled form: inside the frame") << true << 0 << QSize(284, 184);
    QTest::newRow("titled form with a border") << true << 5 << QSize(274, 174);
}

void TestKeldForms::clientSize() {
    QFETCH(bool, titled);
    QFETCH(int, borderWidth);
    // The form is held through a TKeldForm pointer, so ClientSize is the one the object's real
    // type provides.
    std::unique_ptr<TKeldForm> form;
    if (titled)
        form = std::make_unique<TKeldTitleForm>();
    else
        form = std::make_unique<TKeldForm>();
    form->setBorderWidth(borderWidth);
    form->resize(300, 200);
    // QTEST fetches the "expected" column itself and compares it with ClientSize().
    QTEST(form->ClientSize(), "expected");
}

void TestKeldForms::settersChangeOnlyWhatDiffers_data() {
    QTest::addColumn<FormPart>("part");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");
    QTest::addColumn<bool>("shown");

    // Each row is named after its owner and property, as "title bar Caption". The last value goes
    // to CheckPropertySetter as its shown argument.
    const auto row = [](FormPart part, const char* property, const QVariant& changed, bool shown) {
        const char* owner = part == FormPart::Form       ? "form"
                            : part == FormPart::TitleBar ? "title bar"
                                                         : "information label";
        QTest::addRow("%s %s", owner, property) << part << QByteArray(property) << changed << shown;
    };
    // TKeldForm, TKeldPaintedForm, TKeldTitleForm, TKeldDBEditForm.
    row(FormPart::Form, "Color", QVariant(TColor(0x2E78A7)), true);
    row(FormPart::Form, "BorderWidth", QVariant(5), false);
    row(FormPart::Form, "KeyPreview", QVariant(true), false);
    row(FormPart::Form, "Sizeable", QVariant(false), false);
    row(FormPart::Form, "DynamicWidth", QVariant(true), false);
    row(FormPart::Form, "HelpContext", QVariant(10268), false);
    row(FormPart::Form, "MustPaint", QVariant(true), true);
    row(FormPart::Form, "VisibleTitleBar", QVariant(false), true);
    row(FormPart::Form, "VisibleLabelInfo", QVariant(false), true);
    row(FormPart::Form, "Tag", QVariant(12), false);
    row(FormPart::Form, "SaveName", QVariant(QStringLiteral("Servere")), false);
    // The title bar and its label.
    row(FormPart::TitleBar, "Caption", QVariant(QStringLiteral("Zariri")), true);
    row(FormPart::TitleBar, "Grayed", QVariant(true), true);
    row(FormPart::TitleBar, "StartColor", QVariant(TColor(0x2E78A7)), true);
    row(FormPart::TitleBar, "EndColor", QVariant(TColor(0x2E78A7)), true);
    row(FormPart::TitleBar, "TitleColor", QVariant(clBlack), true);
    row(FormPart::LabelInfo, "FontColor", QVariant(clRed), true);
    row(FormPart::LabelInfo, "ShadowColor", QVariant(clWhite), true);
}

void TestKeldForms::settersChangeOnlyWhatDiffers() {
    QFETCH(FormPart, part);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);
    QFETCH(bool, shown);

    TitledEditForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The nested conditional picks the widget to check. The cast gives both branches the common
    // type QWidget*.
    QWidget* target = part == FormPart::Form       ? static_cast<QWidget*>(&form)
                      : part == FormPart::TitleBar ? static_cast<QWidget*>(form.bar)
                                                   : form.label;
    CheckPropertySetter(*target, property.constData(), changed, shown);
}

void TestKeldForms::firstColourFillsTheBackground() {
    // A form's colour is only stored until it is first set: setting the same colour then is a
    // change of what is painted, though not of Color.
    TestForm form;
    QSignalSpy colours(&form, &TKeldForm::colorChanged);
    QVERIFY(!form.autoFillBackground());
    // Setting the colour the form already reports turns background filling on, and colorChanged is
    // not emitted. The default Color paints as clBtnFace.
    form.setColor(form.Color());
    QVERIFY(form.autoFillBackground());
    QCOMPARE(form.palette().color(QPalette::Window), ToQColor(clBtnFace));
    QCOMPARE(colours.size(), 0);

    // A system colour is looked up again when set again after the palette changed.
    QPalette palette = QGuiApplication::palette();
    const QPalette before = palette;
    // Changing only the Button role, and then seeing the form's Window colour follow it, shows
    // that clBtnFace is resolved from the application palette each time it is set.
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    QGuiApplication::setPalette(palette);
    // The guard restores the application palette, which is shared by every later test.
    const auto restore = qScopeGuard([&] { QGuiApplication::setPalette(before); });
    form.setColor(clBtnFace);
    QCOMPARE(form.palette().color(QPalette::Window), QColor(1, 2, 3));
    QCOMPARE(colours.size(), 0);
}

void TestKeldForms::titlePartsHiddenBeforeLoading() {
    TitledEditForm hidden(false);
    hidden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hidden));
    QVERIFY(!hidden.bar->isVisible());
    // isVisibleTo(bar) checks the label's own hidden state, which isVisible() could not tell apart
    // from the bar being hidden.
    QVERIFY(!hidden.label->isVisibleTo(hidden.bar));

    TitledEditForm shown;
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    QVERIFY(shown.bar->isVisible());
    QVERIFY(shown.label->isVisible());
}

void TestKeldForms::saveNameFollowsTag() {
    TKeldDBEditForm form;
    form.setObjectName(QStringLiteral("FrmDoc"));
    QSignalSpy names(&form, &TKeldDBEditForm::saveNameChanged);

    // While the name is the default, the tag changes it.
    form.setTag(4);
    QCOMPARE(names.size(), 1);
    QCOMPARE(names.last().first().toString(), QStringLiteral("FrmDoc_4"));
    // A given name that equals the default is no change; from then on the tag is not in it.
    form.setSaveName(QStringLiteral("FrmDoc_4"));
    form.setTag(5);
    QCOMPARE(names.size(), 1);
    QCOMPARE(form.SaveName(), QStringLiteral("FrmDoc_4"));
    // An empty name gives the default back.
    form.setSaveName(QString());
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.last().first().toString(), QStringLiteral("FrmDoc_5"));
}

// Each titled form shown is a step of the stopwatch trace, under its caption: the first starts it.
void TestKeldForms::titledFormShowIsAStopwatchStep() {
    TKeldTraceLog trace;
    OpenTraceLog(&trace);
    // Tracing is on only while the two forms are shown, so no other lines reach the log.
    DebugTraceEnabled = true;
    TitledForm first;
    first.show();
    TitledForm second;
    second.setWindowTitle(QStringLiteral("Al doilea"));
    second.show();
    DebugTraceEnabled = false;
    CloseTraceLog();
    // The middle of each line depends on timing, so only the starts and ends are checked. Each
    // line ends with the form's window title and a trailing space.
    QCOMPARE(trace.Lines().size(), 2);
    QVERIFY2(trace.Lines()[0].startsWith(QStringLiteral("Start CRONO: ")) &&
                 trace.Lines()[0].endsWith(QStringLiteral("->Designed title ")),
             qPrintable(trace.Lines()[0]));
    QVERIFY2(trace.Lines()[1].startsWith(QStringLiteral("__ Total=")) &&
                 trace.Lines()[1].endsWith(QStringLiteral(")->Al doilea ")),
             qPrintable(trace.Lines()[1]));
}

// KEP_TEST_MAIN builds the test executable's main for this class.
KEP_TEST_MAIN(TestKeldForms)
#include "tst_keldforms.moc"
