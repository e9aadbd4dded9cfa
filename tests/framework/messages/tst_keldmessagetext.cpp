/*
 * Checks, with no widget at all, the pure helpers behind the message dialog. NormalizeMessageText
 * turns # marks and CR LF into CR breaks. SplitMessageText finds the key between the <UNIC and
 * UNIC> marks and the text to show. The button-set helpers give each set's count, Esc result and
 * automatic answer, and each kind's bit, caption and result. The text tables are built once before
 * the tests and freed after them, and QTEST_GUILESS_MAIN starts no widget application.
 */
#include "KeldMessageText.h"
#include "KeldMessageTexts.h"
#include "KeldMsgButtons.h"
#include "KeldTextTables.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The message text as the message function reads it, and the button sets, without any widget.
class TestKeldMessageText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void normalize_data();
    void normalize();
    void uniqueKey_data();
    void uniqueKey();
    void buttonSets_data();
    void buttonSets();
    void everyKindHasItsCaption_data();
    void everyKindHasItsCaption();
};

void TestKeldMessageText::initTestCase() {
    CreateTextTables();
}

void TestKeldMessageText::cleanupTestCase() {
    FreeTextTables();
}

// One or two # make one break, and three or four keep one empty line. Once the text holds a CR,
// every # is left as it is, and a lone LF is not a break. Breaks at both ends are dropped and
// outer blanks trimmed, but blanks between breaks stay: "# ## #" gives " \r ".
void TestKeldMessageText::normalize_data() {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("text");
    QTest::newRow("## is one line break") << u"a##b"_s << u"a\rb"_s;
    QTest::newRow("# is one line break") << u"a#b"_s << u"a\rb"_s;
    QTest::newRow("### keeps an empty line") << u"a###b"_s << u"a\r\rb"_s;
    QTest::newRow("#### is two breaks") << u"a####b"_s << u"a\r\rb"_s;
    QTest::newRow("CR LF is a break, blanks trimmed") << u"  x\r\ny#z  "_s << u"x\ry\rz"_s;
    QTest::newRow("a CR keeps the # as they are") << u"a\rb#c"_s << u"a\rb#c"_s;
    QTest::newRow("lone LF stays") << u"a\nb"_s << u"a\nb"_s;
    QTest::newRow("backquotes removed")
        << u"Tabela `FIRMA` lipseste"_s << u"Tabela FIRMA lipseste"_s;
    QTest::newRow("breaks at both ends removed") << u"##a##"_s << u"a"_s;
    QTest::newRow("CR LF at both ends removed") << u"\r\n\r\na\r\n"_s << u"a"_s;
    QTest::newRow("breaks around blanks") << u"# ## #"_s << u" \r "_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blank") << u"   "_s << QString();
}

void TestKeldMessageText::normalize() {
    QFETCH(QString, msg);
    QFETCH(QString, text);
    QCOMPARE(NormalizeMessageText(msg), text);
}

// Only the first pair of marks counts. The key loses its backquotes and may be empty. The shown
// part keeps at most 255 characters of what follows the mark, so a 300-character tail shows 255. A
// close mark before an open one is no mark, and neither is "<UNIC>" alone.
void TestKeldMessageText::uniqueKey_data() {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    const QString tail(300, u'x');
    QTest::newRow("not marked") << u"Salvez?"_s << false << u"Salvez?"_s << u"Salvez?"_s;
    QTest::newRow("marked at the end")
        << u"Stergi inregistrarea curenta.##SIGUR ?<UNICdel.recUNIC>"_s << true << u"del.rec"_s
        << u"Stergi inregistrarea curenta.\rSIGUR ?"_s;
    QTest::newRow("tail shown up to 255 characters")
        << u"Atentie<UNICkUNIC>"_s + tail << true << u"k"_s << u"Atentie"_s + tail.left(255);
    QTest::newRow("tail of exactly 255")
        << u"a<UNICkUNIC>"_s + tail.left(255) << true << u"k"_s << u"a"_s + tail.left(255);
    QTest::newRow("first marks count")
        << u"a<UNICk1UNIC>b<UNICk2UNIC>"_s << true << u"k1"_s << u"ab<UNICk2UNIC>"_s;
    QTest::newRow("empty key") << u"a<UNICUNIC>"_s << true << QString() << u"a"_s;
    QTest::newRow("<UNIC> is no mark") << u"a<UNIC>"_s << false << u"a<UNIC>"_s << u"a<UNIC>"_s;
    QTest::newRow("close before open is no mark")
        << u"a UNIC> b <UNICk"_s << false << u"a UNIC> b <UNICk"_s << u"a UNIC> b <UNICk"_s;
    QTest::newRow("backquotes gone from the key")
        << u"x<UNIC`k`UNIC>"_s << true << u"k"_s << u"x"_s;
}

void TestKeldMessageText::uniqueKey() {
    QFETCH(QString, msg);
    QFETCH(bool, unique);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    // Unique, Key and Shown come from one call; an unmarked message has its whole text as both key
    // and shown part.
    const TKeldMessageParts parts = SplitMessageText(msg);
    QCOMPARE(parts.Unique, unique);
    QCOMPARE(parts.Key, key);
    QCOMPARE(parts.Shown, shown);
}

// escape is what Esc yields. Where the set has a cancelling button, it is that button's result:
// Cancel 2, No 7 for Yes No, Abort 3, Close 8, No to all 13. Ignore alone gives 5 and OK alone
// gives 1. Yes alone, Help alone and an empty set give 2. autoAnswer prefers the confirming
// button: 1 for OK Cancel, 6 for Yes No, 4 for Retry Cancel.
void TestKeldMessageText::buttonSets_data() {
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("escape");
    QTest::addColumn<int>("autoAnswer");
    QTest::newRow("OK") << 4u << 1 << 1 << 1;
    QTest::newRow("OK Cancel") << 12u << 2 << 2 << 1;
    QTest::newRow("Yes No") << 3u << 2 << 7 << 6;
    QTest::newRow("Yes No Cancel") << 11u << 3 << 2 << 6;
    QTest::newRow("Cancel") << 8u << 1 << 2 << 2;
    QTest::newRow("Abort Retry Ignore") << 112u << 3 << 3 << 4;
    QTest::newRow("Retry Cancel") << 40u << 2 << 2 << 4;
    QTest::newRow("Abort Ignore") << 80u << 2 << 3 << 2;
    QTest::newRow("Yes alone has no cancelling button") << 1u << 1 << 2 << 6;
    QTest::newRow("Close") << 2048u << 1 << 8 << 2;
    QTest::newRow("Yes to all, No to all, All") << 896u << 3 << 13 << 2;
    QTest::newRow("Ignore alone") << 64u << 1 << 5 << 2;
    QTest::newRow("Help alone") << 1024u << 1 << 2 << 2;
    QTest::newRow("no button") << 0u << 0 << 2 << 2;
    // 0xF004 sets four bits above Close together with OK's 4. Only OK counts, so every column
    // matches the OK row.
    QTest::newRow("bits above Close ignored") << 0xF004u << 1 << 1 << 1;
}

void TestKeldMessageText::buttonSets() {
    QFETCH(quint32, bits);
    QFETCH(int, count);
    QFETCH(int, escape);
    QFETCH(int, autoAnswer);
    const TMsgDlgButtons set = TMsgDlgButtons::FromBits(bits);
    QCOMPARE(set.Count(), count);
    QCOMPARE(MsgEscapeResult(set), escape);
    QCOMPARE(MsgAutoAnswer(set), autoAnswer);
}

// The bit doubles from 1 for Yes up to 2048 for Close. Results do not follow bit order: Help gives
// 9, Close 8, All 12.
void TestKeldMessageText::everyKindHasItsCaption_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("bit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    QTest::newRow("Yes") << int(mbYes) << 1u << u"&Da"_s << 6;
    QTest::newRow("No") << int(mbNo) << 2u << u"&Nu"_s << 7;
    QTest::newRow("OK") << int(mbOK) << 4u << u"O&K"_s << 1;
    QTest::newRow("Cancel") << int(mbCancel) << 8u << u"&Renunt"_s << 2;
    QTest::newRow("Abort") << int(mbAbort) << 16u << u"&Abandon"_s << 3;
    QTest::newRow("Retry") << int(mbRetry) << 32u << u"&Retry"_s << 4;
    QTest::newRow("Ignore") << int(mbIgnore) << 64u << u"&Ignora"_s << 5;
    QTest::newRow("All") << int(mbAll) << 128u << u"&Toate"_s << 12;
    QTest::newRow("No to all") << int(mbNoToAll) << 256u << u"Toate=NU"_s << 13;
    QTest::newRow("Yes to all") << int(mbYesToAll) << 512u << u"Toate=DA"_s << 14;
    QTest::newRow("Help") << int(mbHelp) << 1024u << u"S&faturi"_s << 9;
    QTest::newRow("Close") << int(mbClose) << 2048u << u"&Inchide"_s << 8;
}

void TestKeldMessageText::everyKindHasItsCaption() {
    QFETCH(int, kind);
    QFETCH(quint32, bit);
    QFETCH(QString, caption);
    QFETCH(int, result);
    QCOMPARE(TMsgDlgButtons{TMsgDlgBtn(kind)}.Bits(), bit);
    QCOMPARE(MsgButtonCaption(TMsgDlgBtn(kind)), caption);
    QCOMPARE(MsgButtonModalResult(TMsgDlgBtn(kind)), result);
}

QTEST_GUILESS_MAIN(TestKeldMessageText)
#include "tst_keldmessagetext.moc"
