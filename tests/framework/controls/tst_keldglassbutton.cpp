#include "KeldForms.h"
#include "KeldGlassButton.h"
#include "KeldTestMain.h"

#include <QLineEdit>
#include <QSignalSpy>

namespace {
// A form under test: TKeldForm's constructor is public, the form needs no resource.
class PlainForm : public TKeldForm {
public:
    PlainForm() { resize(300, 200); }
};

bool showAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
} // namespace

class TestKeldGlassButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void hiddenCaptionKeepsMnemonic_data();
    void hiddenCaptionKeepsMnemonic();
    void hiddenCaptionIsNotDrawn();
    void escapeClicksCancel_data();
    void escapeClicksCancel();
};

void TestKeldGlassButton::initTestCase() {
    QCursor::setPos(2000, 2000);
}

void TestKeldGlassButton::hiddenCaptionKeepsMnemonic_data() {
    QTest::addColumn<bool>("captionVisible");
    QTest::newRow("caption shown") << true;
    QTest::newRow("caption hidden") << false;
}

void TestKeldGlassButton::hiddenCaptionKeepsMnemonic() {
    QFETCH(bool, captionVisible);
    PlainForm form;
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(10, 10, 120, 24);
    auto* button = new TKeldGlassButton(&form);
    button->setText(QStringLiteral("&e"));
    button->setCaptionVisible(captionVisible);
    button->setGeometry(10, 50, 80, 30);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QVERIFY(showAndActivate(form));
    edit->setFocus();

    // A mnemonic animates the click: the signal comes when the button is released.
    QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(clicks.size(), 1);
    // A plain E is typed into the edit, it is no shortcut.
    QTest::keyClick(edit, Qt::Key_E);
    QTest::qWait(200);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(edit->text(), QStringLiteral("e"));
}

void TestKeldGlassButton::hiddenCaptionIsNotDrawn() {
    QWidget window;
    window.resize(300, 100);
    auto makeButton = [&](const QString& text, bool captionVisible, int x) {
        auto* button = new TKeldGlassButton(&window);
        button->setFocusPolicy(Qt::NoFocus);
        button->setKind(mkXRosu);
        button->setText(text);
        button->setCaptionVisible(captionVisible);
        button->setGeometry(x, 10, 90, 30);
        return button;
    };
    TKeldGlassButton* shown = makeButton(QStringLiteral("&Exit"), true, 0);
    TKeldGlassButton* hidden = makeButton(QStringLiteral("&Exit"), false, 100);
    TKeldGlassButton* empty = makeButton(QString(), true, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage withoutCaption = hidden->grab().toImage();
    QVERIFY(shown->grab().toImage() != withoutCaption);
    // Without its caption the button looks like one with no text: glyph and face only.
    QCOMPARE(withoutCaption, empty->grab().toImage());

    hidden->setCaptionVisible(true);
    QCOMPARE(hidden->grab().toImage(), shown->grab().toImage());
}

void TestKeldGlassButton::escapeClicksCancel_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("inHiddenPanel");
    QTest::addColumn<bool>("focusInEdit");
    QTest::addColumn<bool>("clicked");

    QTest::newRow("Cancel button") << true << false << false << false << false << true;
    QTest::newRow("Cancel button, focus in an edit")
        << true << false << false << false << true << true;
    QTest::newRow("hidden Cancel button") << true << true << false << false << false << false;
    QTest::newRow("disabled Cancel button") << true << false << true << false << false << false;
    QTest::newRow("Cancel button on a hidden panel")
        << true << false << false << true << false << false;
    QTest::newRow("no Cancel button") << false << false << false << false << false << false;
}

void TestKeldGlassButton::escapeClicksCancel() {
    QFETCH(bool, cancel);
    QFETCH(bool, hidden);
    QFETCH(bool, disabled);
    QFETCH(bool, inHiddenPanel);
    QFETCH(bool, focusInEdit);
    QFETCH(bool, clicked);

    PlainForm form;
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(10, 10, 120, 24);
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 100, 300, 100);
    auto* button = new TKeldGlassButton(panel);
    button->setText(QStringLiteral("Close"));
    button->setGeometry(10, 10, 80, 30);
    button->setCancel(cancel);
    button->setVisible(!hidden);
    button->setEnabled(!disabled);
    panel->setVisible(!inHiddenPanel);
    auto* other = new TKeldGlassButton(&form);
    other->setText(QStringLiteral("Other"));
    other->setGeometry(150, 10, 80, 30);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QSignalSpy otherClicks(other, &QAbstractButton::clicked);
    QVERIFY(showAndActivate(form));
    if (focusInEdit)
        edit->setFocus();

    // Esc in an edit is not the edit's key: it goes on to the form.
    QTest::keyClick(focusInEdit ? static_cast<QWidget*>(edit) : &form, Qt::Key_Escape);
    QCOMPARE(clicks.size(), clicked ? 1 : 0);
    QCOMPARE(otherClicks.size(), 0);
    QVERIFY(form.isVisible());
}

KEP_TEST_MAIN(TestKeldGlassButton)
#include "tst_keldglassbutton.moc"
