/*
 * Checks that the scroll box keeps plain arrow keys for scrolling while a window shortcut on the
 * same key exists, whereas a plain QScrollArea loses them. IsArrowKey is tested as a pure function
 * of key and modifiers. keepsTheArrowKeys then sends real key clicks to a focused box inside a
 * Scene and reads both the scroll bars and the shortcut counters.
 */
#include "KeldScrollBox.h"
#include "KeldTestMain.h"

#include <QScrollBar>
#include <QShortcut>

namespace {
// A window with a 100 × 100 scroll box over 400 × 400 of content, and window shortcuts on Down
// and Ctrl+Down that count how often they fire.
template <class Box> struct Scene {
    QWidget window;
    // Owned by window, as are both shortcuts; the content widget is handed to the box through
    // setWidget.
    Box* box;
    int downShortcuts = 0;
    int ctrlDownShortcuts = 0;

    Scene() {
        window.resize(200, 200);
        box = new Box(&window);
        box->setGeometry(0, 0, 100, 100);
        auto* content = new QWidget;
        content->resize(400, 400);
        box->setWidget(content);
        auto* down = new QShortcut(QKeySequence(Qt::Key_Down), &window);
        // The lambdas capture this, so a Scene must stay where it was built; the tests only ever
        // create it as a local.
        QObject::connect(down, &QShortcut::activated, [this] { ++downShortcuts; });
        auto* ctrlDown = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), &window);
        QObject::connect(ctrlDown, &QShortcut::activated, [this] { ++ctrlDownShortcuts; });
    }

    // The shortcuts belong to the window, so it must be the active window before keys are sent.
    // Returns false when activation or focus fails, so the test stops instead of reading counters
    // that could not change.
    bool show() {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        box->setFocus();
        return box->hasFocus();
    }
};
} // namespace

class TestKeldScrollBox : public QObject {
    Q_OBJECT

private slots:
    void arrowKeys_data();
    void arrowKeys();
    void keepsTheArrowKeys();
};

// Only the four plain arrows count, with or without the keypad modifier; any other modifier, and
// keys such as Page Down or Tab, do not.
void TestKeldScrollBox::arrowKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("arrow");

    QTest::newRow("Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << true;
    QTest::newRow("keypad Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                 << true;
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ControlModifier)
                               << false;
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                << false;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << false;
}

void TestKeldScrollBox::arrowKeys() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, arrow);
    QCOMPARE(TKeldScrollBox::IsArrowKey(key, modifiers), arrow);
}

void TestKeldScrollBox::keepsTheArrowKeys() {
    Scene<TKeldScrollBox> scene;
    QVERIFY(scene.show());
    QScrollBar* vertical = scene.box->verticalScrollBar();
    QScrollBar* horizontal = scene.box->horizontalScrollBar();

    // A scroll area steps 20 pixels a key.
    QTest::keyClick(scene.box, Qt::Key_Down);
    QCOMPARE(vertical->value(), 20);
    QTest::keyClick(scene.box, Qt::Key_Down);
    QCOMPARE(vertical->value(), 40);
    QTest::keyClick(scene.box, Qt::Key_Up);
    QCOMPARE(vertical->value(), 20);
    QTest::keyClick(scene.box, Qt::Key_Right);
    QCOMPARE(horizontal->value(), 20);
    QTest::keyClick(scene.box, Qt::Key_Left);
    QCOMPARE(horizontal->value(), 0);
    // Zero shows the box took each plain Down before the window's shortcut could.
    QCOMPARE(scene.downShortcuts, 0);

    // Arrow keys with a modifier stay with the window.
    QTest::keyClick(scene.box, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(scene.ctrlDownShortcuts, 1);

    // A plain scroll area loses Down to the window's shortcut.
    Scene<QScrollArea> plain;
    QVERIFY(plain.show());
    QTest::keyClick(plain.box, Qt::Key_Down);
    QCOMPARE(plain.downShortcuts, 1);
    QCOMPARE(plain.box->verticalScrollBar()->value(), 0);
}

KEP_TEST_MAIN(TestKeldScrollBox)
#include "tst_keldscrollbox.moc"
