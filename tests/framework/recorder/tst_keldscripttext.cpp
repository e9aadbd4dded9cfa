// The quoting of recorded values: no value can end its literal or its line.

#include "KeldScriptLine.h"
#include "KeldScriptText.h"
#include "RecorderSwitches.h"

#include <QPushButton>
#include <QTest>

// Checks the text helpers that build script lines. ScriptText doubles each apostrophe and turns
// each line break into [Enter]. ScriptCaption strips & and # marks from captions. ScriptActionLine
// applies ScriptText to every value. The last test also writes such a line through RecordAction,
// with an open TKeldTraceLog and RecorderOn, and expects exactly one log line.
class TestKeldScriptText : public QObject {
    Q_OBJECT

private slots:
    // The switches are reset around each test because the last test sets RecorderOn.
    void init() { ResetRecorderSwitches(); }
    void cleanup() { ResetRecorderSwitches(); }
    void quoting_data();
    void quoting();
    void captions_data();
    void captions();
    void everyValueOfALineIsQuoted();
};

// An empty value stays empty; & and # are kept here, since only ScriptCaption strips them.
void TestKeldScriptText::quoting_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "Salveaza"
                           << "Salveaza";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("apostrophe") << "O'Brien"
                                << "O''Brien";
    // Each apostrophe is doubled separately, so two become four.
    QTest::newRow("apostrophes only") << "''"
                                      << "''''";
    QTest::newRow("marks are values here") << "a&b#c"
                                           << "a&b#c";
    QTest::newRow("two-line memo") << "prima\nadoua"
                                   << "prima[Enter]adoua";
    // A CR immediately followed by LF counts as one break; a CR or an LF on its own also counts as
    // one.
    QTest::newRow("CR LF is one break") << "prima\r\nadoua"
                                        << "prima[Enter]adoua";
    QTest::newRow("CR alone") << "prima\radoua"
                              << "prima[Enter]adoua";
    QTest::newRow("empty line kept") << "a\r\n\r\nb"
                                     << "a[Enter][Enter]b";
    // LF followed by CR is not a pair, so each counts and gives two [Enter].
    QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                         << "a[Enter][Enter]b";
    // Both rules apply together, and an apostrophe at the very end is doubled too.
    QTest::newRow("break and apostrophe") << "it's\r\nfine'"
                                          << "it''s[Enter]fine''";
}

void TestKeldScriptText::quoting() {
    QFETCH(QString, value);
    QFETCH(QString, quoted);
    QCOMPARE(ScriptText(value), quoted);
}

// Every & and every # is removed, doubled ones included, so "a&b#c&&d##" gives "abcd"; apostrophes
// are left for ScriptText to double.
void TestKeldScriptText::captions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("hot key") << "&Salveaza"
                             << "Salveaza";
    QTest::newRow("hint with a line break") << "STOP WIZZARD#< F7 >"
                                            << "STOP WIZZARD< F7 >";
    QTest::newRow("both, several times") << "a&b#c&&d##"
                                         << "abcd";
    QTest::newRow("apostrophe left to the quoting") << "O'Brien"
                                                    << "O'Brien";
}

void TestKeldScriptText::captions() {
    QFETCH(QString, caption);
    QFETCH(QString, recorded);
    QCOMPARE(ScriptCaption(caption), recorded);
}

void TestKeldScriptText::everyValueOfALineIsQuoted() {
    // A QWidget with no parent is a top-level window, so it serves as the form FrmX for the
    // button.
    QWidget form;
    form.setObjectName(QStringLiteral("FrmX"));
    auto* button = new QPushButton(&form);
    button->setObjectName(QStringLiteral("BNote"));
    // Each value is passed through ScriptText: the apostrophe is doubled, the CR LF becomes one
    // [Enter], and & and # stay.
    QCOMPARE(
        ScriptActionLine(button, {QStringLiteral("O'Brien"), QStringLiteral("rand 1\r\nrand 2"),
                                  QStringLiteral("a&b#c")}),
        QStringLiteral("  ExecuteForm(Aliases.KEP.FrmX,'BNote', 'O''Brien', 'rand 1[Enter]rand 2', "
                       "'a&b#c');"));

    // Written, such a line is still one line of the log.
    TKeldTraceLog log;
    OpenTraceLog(&log);
    RecorderOn = true;
    // The LF in the value becomes [Enter], so the written line holds no break and the log has
    // exactly one entry.
    QVERIFY(RecordAction(button, {QStringLiteral("prima\nadoua")}));
    QCOMPARE(log.Lines(), QStringList{QStringLiteral(
                              "  ExecuteForm(Aliases.KEP.FrmX,'BNote', 'prima[Enter]adoua');")});
}

QTEST_MAIN(TestKeldScriptText)
#include "tst_keldscripttext.moc"
