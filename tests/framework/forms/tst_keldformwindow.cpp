// What a framework form does as a window: the right-click message to the active form, the
// Romanian system menu, the transparent mode's window region and the first activation.

#include "KeldForms.h"
#include "KeldTestMain.h"

#include <QLabel>
#include <QMenu>

namespace {
// A form that records the right-click messages it receives.
class RecordingForm : public TKeldForm {
public:
    RecordingForm() {
        resize(300, 200);
        child = new QLabel(QStringLiteral("eticheta"), this);
        child->setGeometry(20, 30, 100, 20);
    }
    void KMRightClick(QPoint screenPos) override { rightClicks << screenPos; }
    QList<QPoint> rightClicks;
    QLabel* child;
};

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
};

void TestKeldFormWindow::rightPressReachesTheActiveForm() {
    RecordingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.child, Qt::RightButton, {}, QPoint(5, 6));
    QTRY_COMPARE(form.rightClicks.size(), 1);
    QCOMPARE(form.rightClicks.first(), form.child->mapToGlobal(QPoint(5, 6)));
    // A left press sends nothing.
    QTest::mouseClick(form.child, Qt::LeftButton, {}, QPoint(5, 6));
    QCoreApplication::processEvents();
    QCOMPARE(form.rightClicks.size(), 1);
}

void TestKeldFormWindow::systemMenuSpeaksRomanian() {
    RecordingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = form.SystemMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(actionTexts(menu),
             (QStringList{"&Restaureaza (grey)", "&Muta", "&Dimensioneaza", "Mi&nimizeaza",
                          "Ma&ximizeaza", "&Inchide    ALT+F4 (grey)"}));
    menu->close();

    // A form of fixed size can be neither sized nor maximised.
    RecordingForm fixed;
    fixed.setFixedSize(300, 200);
    fixed.show();
    QVERIFY(QTest::qWaitForWindowActive(&fixed));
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
    const QRegion expected =
        QRegion(0, 0, 300, 200) - QRegion(4, 4, 292, 192) + QRegion(20, 30, 100, 20);
    QCOMPARE(form.mask(), expected);

    RecordingForm plain;
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(!plain.IsTransparent());
    QVERIFY(plain.mask().isEmpty());
}

void TestKeldFormWindow::firstActivationIsRemembered() {
    RecordingForm form;
    QVERIFY(!form.Activated);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.Activated);
}

KEP_TEST_MAIN(TestKeldFormWindow)
#include "tst_keldformwindow.moc"
