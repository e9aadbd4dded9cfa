// The notation of keys and characters in recorded key buffers.

#include "KeldKeyNotation.h"
#include "RecorderSwitches.h"

#include <QTest>

class TestKeldKeyNotation : public QObject {
    Q_OBJECT

private slots:
    // nothingWhileNotRecording sets no switch itself, so it relies on the state this reset leaves
    // RecorderOn in.
    void init() { ResetRecorderSwitches(); }
    void cleanup() { ResetRecorderSwitches(); }
    void keys_data();
    void keys();
    void characters_data();
    void characters();
    void appendsToTheBuffer();
    void nothingWhileNotRecording();
};

// Each row gives a key code, its modifiers and the exact text one KeyNotation call appends to an
// empty buffer.
void TestKeldKeyNotation::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("written");
    // A default-constructed flag set means no modifier is held.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;

    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "[BS]";
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "[Tab]";
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "[Enter]";
    // The keypad modifier adds no mark, so keypad Enter is written the same as Return.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "[Enter]";
    QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << none << "[Caps]";
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << "[Esc]";
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << none << "[PageUp]";
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << "[PageDown]";
    QTest::newRow("End") << int(Qt::Key_End) << none << "[End]";
    QTest::newRow("Home") << int(Qt::Key_Home) << none << "[Home]";
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "[Left]";
    QTest::newRow("Up") << int(Qt::Key_Up) << none << "[Up]";
    QTest::newRow("Right") << int(Qt::Key_Right) << none << "[Right]";
    QTest::newRow("Down") << int(Qt::Key_Down) << none << "[Down]";
    QTest::newRow("Insert") << int(Qt::Key_Insert) << none << "[Ins]";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "[Del]";
    QTest::newRow("F1") << int(Qt::Key_F1) << none << "[F1]";
    QTest::newRow("F5") << int(Qt::Key_F5) << none << "[F5]";
    QTest::newRow("F10") << int(Qt::Key_F10) << none << "[F10]";
    // Keys without a name add nothing of their own.
    QTest::newRow("F11") << int(Qt::Key_F11) << none << "";
    QTest::newRow("F12") << int(Qt::Key_F12) << none << "";
    QTest::newRow("a letter") << int(Qt::Key_A) << none << "";
    // The marks: Ctrl "^", Shift "!", Alt "~", written tilde, exclamation mark, caret.
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << ctrl << "^[Home]";
    QTest::newRow("Shift+F5") << int(Qt::Key_F5) << shift << "![F5]";
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << alt << "~[Down]";
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Tab) << (ctrl | shift) << "!^[Tab]";
    // The toolkit reports Tab with Shift as the back-tab key.
    QTest::newRow("Ctrl+Shift+Tab as back-tab")
        << int(Qt::Key_Backtab) << (ctrl | shift) << "!^[Tab]";
    // With a back-tab key the Shift mark is still written, so this row gives "![Tab]" and not a
    // bare "[Tab]".
    QTest::newRow("Shift+Tab as back-tab") << int(Qt::Key_Backtab) << shift << "![Tab]";
    QTest::newRow("Alt+Ctrl+Enter") << int(Qt::Key_Return) << (alt | ctrl) << "~^[Enter]";
    // The marks always come in the order Alt, Shift, Ctrl, whichever flags are combined.
    QTest::newRow("all three") << int(Qt::Key_Delete) << (alt | ctrl | shift) << "~!^[Del]";
    // The marks stand also without a name.
    QTest::newRow("Ctrl+F11") << int(Qt::Key_F11) << ctrl << "^";
    // The Shift key itself has no name, so only its own mark is written.
    QTest::newRow("Shift held alone") << int(Qt::Key_Shift) << shift << "!";
}

// RecorderOn is switched on, since the notation functions append nothing while it is off.
void TestKeldKeyNotation::keys() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, written);
    RecorderOn = true;
    QString line;
    KeyNotation(key, modifiers, line);
    QCOMPARE(line, written);
}

// Each row gives a typed string, its modifiers and the text CharNotation should append to an empty
// buffer.
void TestKeldKeyNotation::characters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("written");
    QTest::newRow("letter") << "a" << Qt::KeyboardModifiers() << "a";
    QTest::newRow("capital with Shift") << "A" << Qt::KeyboardModifiers(Qt::ShiftModifier) << "!A";
    // A non-ASCII letter is kept unchanged after its marks.
    QTest::newRow("Romanian letter with Alt and Ctrl")
        << QStringLiteral("ș") << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ControlModifier)
        << QStringLiteral("~^ș");
    // A quote is kept as typed; the line it goes into quotes it.
    QTest::newRow("quote") << "'" << Qt::KeyboardModifiers() << "'";
}

void TestKeldKeyNotation::characters() {
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, written);
    RecorderOn = true;
    QString line;
    CharNotation(typed, modifiers, line);
    QCOMPARE(line, written);
}

// Trace: two [Down] entries, then the character 7, then F11, which adds nothing, then [Enter]. The
// text accumulates in one buffer with no separators.
void TestKeldKeyNotation::appendsToTheBuffer() {
    RecorderOn = true;
    QString buffer;
    KeyNotation(Qt::Key_Down, {}, buffer);
    KeyNotation(Qt::Key_Down, {}, buffer);
    CharNotation(QStringLiteral("7"), {}, buffer);
    KeyNotation(Qt::Key_F11, {}, buffer);
    KeyNotation(Qt::Key_Return, {}, buffer);
    QCOMPARE(buffer, QStringLiteral("[Down][Down]7[Enter]"));
}

void TestKeldKeyNotation::nothingWhileNotRecording() {
    QString buffer = QStringLiteral("[Up]");
    // Because RecorderOn is off, neither call touches the buffer, even with modifiers held, and
    // the earlier "[Up]" stays intact.
    KeyNotation(Qt::Key_Down, Qt::ControlModifier, buffer);
    CharNotation(QStringLiteral("x"), Qt::ShiftModifier, buffer);
    QCOMPARE(buffer, QStringLiteral("[Up]"));
}

// The test runs with a core application only, because key notation needs no widgets.
QTEST_GUILESS_MAIN(TestKeldKeyNotation)
#include "tst_keldkeynotation.moc"
