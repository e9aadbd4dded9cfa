// What a framework form does as a window: the right-click message to the active form, the
// Romanian system menu, the transparent mode's window region and the first activation.

#include "KeldForms.h"
#include "KeldTabCtrl32.h"
#include "KeldTestMain.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {
// A form that records the right-click messages it receives.
class RecordingForm : public TKeldForm {
public:
    // The label's rectangle at 20, 30, 100 x 20 is the one the transparent mode test expects to
    // stay in the mask.
    RecordingForm() {
        resize(300, 200);
        child = new QLabel(QStringLiteral("eticheta"), this);
        child->setGeometry(20, 30, 100, 20);
    }
    // Stores the global position it was given, so a test can compare it with the child's
    // mapToGlobal.
    void KMRightClick(QPoint screenPos) override { rightClicks << screenPos; }
    QList<QPoint> rightClicks;
    QLabel* child;
};

// Separators are skipped and each disabled action gets " (grey)", so a single list comparison
// checks the order, the texts and the enabled states together.
QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (grey)"));
    }
    return texts;
}
} // namespace

class TestKeldFormWindow : public QObject {
    Q_OBJECT

private slots:
    void rightPressReachesTheActiveForm();
    void systemMenuSpeaksRomanian();
    void transparentModeKeepsFrameAndControls();
    void firstActivationIsRemembered();
    void buttonsFollowTheWindow_data();
    void buttonsFollowTheWindow();
    void focusComesBackToItsButton();
    void modalWindowDisablesTheButtons();
    void enableBotoaneAndSkipBotoane();
    void listsAreCollectedAtTheFirstShow();
};

void TestKeldFormWindow::rightPressReachesTheActiveForm() {
    RecordingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The press lands on the child label, not on the form, and the form is still expected to get
    // it in global coordinates.
    QTest::mouseClick(form.child, Qt::RightButton, {}, QPoint(5, 6));
    // Retried while events are processed, since the message need not arrive within the click
    // itself.
    QTRY_COMPARE(form.rightClicks.size(), 1);
    QCOMPARE(form.rightClicks.first(), form.child->mapToGlobal(QPoint(5, 6)));
    // A left press sends nothing.
    QTest::mouseClick(form.child, Qt::LeftButton, {}, QPoint(5, 6));
    // Lets any message the left click might queue arrive before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(form.rightClicks.size(), 1);
}

void TestKeldFormWindow::systemMenuSpeaksRomanian() {
    RecordingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Alt+Space is what opens the form's SystemMenu here.
    QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = form.SystemMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(actionTexts(menu),
             (QStringList{"&Restaureaza (grey)", "&Muta", "&Dimensioneaza", "Mi&nimizeaza",
                          "Ma&ximizeaza", "&Inchide    ALT+F4 (grey)"}));
    menu->close();

    // A form of fixed size can be neither sized nor maximised.
    RecordingForm fixed;
    // A fixed size greys both sizing and maximising; restore and close stay grey as on the normal
    // form.
    fixed.setFixedSize(300, 200);
    fixed.show();
    QVERIFY(QTest::qWaitForWindowActive(&fixed));
    // Opened directly rather than by key, so only the menu's enabled states are under test.
    fixed.SystemMenu()->popup(fixed.mapToGlobal(QPoint()));
    QCOMPARE(actionTexts(fixed.SystemMenu()),
             (QStringList{"&Restaureaza (grey)", "&Muta", "&Dimensioneaza (grey)", "Mi&nimizeaza",
                          "Ma&ximizeaza (grey)", "&Inchide    ALT+F4 (grey)"}));
    fixed.SystemMenu()->close();
}

void TestKeldFormWindow::transparentModeKeepsFrameAndControls() {
    RecordingForm form;
    form.setContentsMargins(4, 4, 4, 4);
    form.setTransparentMode(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.IsTransparent());
    // A 4-pixel frame ring (300 - 8 = 292, 200 - 8 = 192) is kept, plus the child label's
    // rectangle; the rest of the window is cut away.
    const QRegion expected =
        QRegion(0, 0, 300, 200) - QRegion(4, 4, 292, 192) + QRegion(20, 30, 100, 20);
    QCOMPARE(form.mask(), expected);

    RecordingForm plain;
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(!plain.IsTransparent());
    // Outside transparent mode no mask is set.
    QVERIFY(plain.mask().isEmpty());
}

void TestKeldFormWindow::firstActivationIsRemembered() {
    RecordingForm form;
    // Activated stays false until the form first becomes the active window.
    QVERIFY(!form.Activated);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.Activated);
}

namespace {
// A form with the buttons "B1", "B2", "B3" (B2 disabled by its designer) and a tab control.
class ButtonsForm : public TKeldForm {
public:
    // The three buttons sit at x 10, 70 and 130. B2 is disabled before any show, and the first
    // show records that state as its designed one.
    ButtonsForm() {
        resize(300, 200);
        for (int i = 1; i <= 3; ++i) {
            auto* button = new QPushButton(QStringLiteral("B%1").arg(i), this);
            button->setObjectName(QStringLiteral("B%1").arg(i));
            button->setGeometry(10 + 60 * (i - 1), 10, 50, 24);
            buttons << button;
        }
        buttons[1]->setEnabled(false);
        tabs = new TKeldTabCtrl32(this);
        tabs->setObjectName(QStringLiteral("Taburi1"));
        tabs->setGeometry(10, 50, 200, 100);
    }
    using TKeldForm::FocusButton;
    // The form owns the buttons as their Qt parent; this list only lets tests reach them in
    // creation order.
    QList<QPushButton*> buttons;
    TKeldTabCtrl32* tabs;
};

// "B1 B3" for the buttons that can be clicked.
QString enabledButtons(const ButtonsForm& form) {
    // Names are listed in creation order and joined by a space, so "B1 B3" means that only B2 is
    // off.
    QStringList names;
    for (const QPushButton* button : form.buttons) {
        if (button->isEnabled())
            names << button->objectName();
    }
    return names.join(u' ');
}
} // namespace

void TestKeldFormWindow::buttonsFollowTheWindow_data() {
    QTest::addColumn<bool>("withButtons");
    QTest::newRow("a form with buttons") << true;
    QTest::newRow("a form without buttons") << false;
}

void TestKeldFormWindow::buttonsFollowTheWindow() {
    QFETCH(bool, withButtons);
    ButtonsForm form;
    if (!withButtons) {
        // Deleted before the first show, so the collection at show finds none. The list is cleared
        // so that no dangling pointers remain in it.
        qDeleteAll(form.buttons);
        form.buttons.clear();
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Buttons().Count(), withButtons ? 3 : 0);
    form.setEnabled(false);
    // Each button is itself disabled, so that it shows it.
    for (const QPushButton* button : form.buttons)
        QVERIFY(!button->isEnabledTo(&form));
    form.setEnabled(true);
    // The button its designer disabled stays disabled.
    QCOMPARE(enabledButtons(form), withButtons ? QStringLiteral("B1 B3") : QString());
}

void TestKeldFormWindow::focusComesBackToItsButton() {
    ButtonsForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Focus is given to B3 before the form is disabled, so that the form has a button to remember.
    form.buttons[2]->setFocus();
    form.setEnabled(false);
    // data() gives the raw pointer held by FocusButton, for comparison with the button.
    QCOMPARE(form.FocusButton.data(), form.buttons[2]);
    form.setEnabled(true);
    // Focus changes go through events, so the check is retried.
    QTRY_VERIFY(form.buttons[2]->hasFocus());
}

void TestKeldFormWindow::modalWindowDisablesTheButtons() {
    ButtonsForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget dialog;
    // An application-modal window blocks the form, and its buttons are expected to be disabled
    // while it is shown.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(enabledButtons(form), QString());
    dialog.close();
    // After the dialog closes, the states recorded at the first show come back, with B2 still off.
    QTRY_COMPARE(enabledButtons(form), QStringLiteral("B1 B3"));
}

void TestKeldFormWindow::enableBotoaneAndSkipBotoane() {
    ButtonsForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // EnableBotoane(true) enables every button, including B2, which its designer disabled.
    form.EnableBotoane(true);
    QCOMPARE(enabledButtons(form), QStringLiteral("B1 B2 B3"));
    // With SkipBotoane set, neither EnableBotoane(false) nor disabling the whole form changes the
    // buttons' own states.
    form.SkipBotoane = true;
    form.EnableBotoane(false);
    QCOMPARE(enabledButtons(form), QStringLiteral("B1 B2 B3"));
    form.setEnabled(false);
    form.setEnabled(true);
    QCOMPARE(enabledButtons(form), QStringLiteral("B1 B2 B3"));
}

void TestKeldFormWindow::listsAreCollectedAtTheFirstShow() {
    ButtonsForm form;
    // Nothing is collected before the first show.
    QCOMPARE(form.Buttons().Count(), 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Buttons().Count(), 3);
    QCOMPARE(form.Buttons().GetButton(0), form.buttons[0]);
    // GetEnabled reports each button's state as it was when the list was collected.
    QVERIFY(form.Buttons().GetEnabled(0));
    QVERIFY(!form.Buttons().GetEnabled(1));
    QCOMPARE(form.TabControls().size(), 1);
    QCOMPARE(form.TabControls().first().Name, QStringLiteral("Taburi1"));
    // A button made after the first show is not in the list, and refreshing comes too late.
    auto* late = new QPushButton(QStringLiteral("B4"), &form);
    form.RefreshBotoane();
    form.hide();
    form.show();
    QCOMPARE(form.Buttons().Count(), 3);
    // Deleted here by hand; as a child it would otherwise go with the form.
    delete late;
}

KEP_TEST_MAIN(TestKeldFormWindow)
#include "tst_keldformwindow.moc"
