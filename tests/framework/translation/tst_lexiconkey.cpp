/*
 * Table-driven tests of NormaliseLexiconKey, which turns a phrase into the key that a lexicon
 * files it under, and of NeverTranslated, which tells for each of four uses whether a text is left
 * as it is. Each _data function lists inputs with their expected results, and the slot of the same
 * name checks them row by row.
 */
#include "KeldLexiconKey.h"

#include <QTest>

class TestLexiconKey : public QObject {
    Q_OBJECT

private slots:
    void normalise_data();
    void normalise();
    void neverTranslated_data();
    void neverTranslated();
};

void TestLexiconKey::normalise_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("caption with hot key") << "Salveaza (F2)!"
                                          << "SALVEAZAF2";
    QTest::newRow("letter case folds") << "salveaza f2"
                                       << "SALVEAZAF2";
    QTest::newRow("diacritics kept, upper") << "Înregistrare nouă"
                                            << "ÎNREGISTRARENOUĂ";
    QTest::newRow("equals sign kept") << "a=b"
                                      << "A=B";
    // A text that is nothing but a record reference, once the removed characters are dropped and
    // case is folded, normalises to empty; with other text before it, as two rows below, it is
    // kept.
    QTest::newRow("record reference") << "ShowRecordCodeField=12"
                                      << "";
    QTest::newRow("record reference after removals") << "Show Record_Code-Field=7"
                                                     << "";
    QTest::newRow("record reference inside") << "xSHOWRECORDCODEFIELD=1"
                                             << "XSHOWRECORDCODEFIELD=1";
    QTest::newRow("only removed characters") << " .,;"
                                             << "";
    QTest::newRow("line breaks") << "Linia 1\r\nLinia 2"
                                 << "LINIA1LINIA2";
    // Every removed character alone between two letters.
    const QString removed = QStringLiteral(" .,;[]()-_&*!'?\"#/\\|^@\n\r");
    // Each row name gives the character as four hex digits, so a space gives "removes U+0020".
    for (const QChar c : removed)
        QTest::newRow(
            qPrintable(QStringLiteral("removes U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))))
            << (QStringLiteral("a") + c + QStringLiteral("b")) << "AB";
    // Colon, plus and percent, like "=", are not among the removed characters.
    QTest::newRow("kept punctuation") << "a:b+c%d"
                                      << "A:B+C%D";
}

void TestLexiconKey::normalise() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(NormaliseLexiconKey(text), key);
}

void TestLexiconKey::neverTranslated_data() {
    QTest::addColumn<QString>("text");
    // Expected for Lookup, TranslationWrite, LexiconWrite, LexiconHarvest.
    QTest::addColumn<QList<bool>>("never");
    // all and none are the rows for a text refused, or kept, in every use.
    const QList<bool> all{true, true, true, true};
    const QList<bool> none{false, false, false, false};
    QTest::newRow("empty") << "" << all;
    QTest::newRow("ellipsis") << "..." << all;
    QTest::newRow("equals") << "=" << all;
    QTest::newRow("percent") << "%" << all;
    QTest::newRow("dash") << "-" << all;
    QTest::newRow("whole number") << "2024" << all;
    QTest::newRow("negative whole number") << "-15" << all;
    // Decimals are refused only when writing to or harvesting a lexicon; lookups and
    // translation-file writes keep them.
    QTest::newRow("decimal point") << "3.5" << QList<bool>{false, false, true, true};
    QTest::newRow("decimal comma") << "3,5" << QList<bool>{false, false, true, true};
    QTest::newRow("two commas") << "1,2,3" << none;
    // Operators and a record mark are skipped only when harvesting.
    QTest::newRow("exclamation") << "!" << QList<bool>{false, false, false, true};
    QTest::newRow("greater than") << ">" << QList<bool>{false, false, false, true};
    QTest::newRow("shift left") << "<<" << QList<bool>{false, false, false, true};
    QTest::newRow("concatenation") << "||" << QList<bool>{false, false, false, true};
    QTest::newRow("arrow") << "~>" << QList<bool>{false, false, false, true};
    QTest::newRow("percent equals") << "%=" << QList<bool>{false, false, false, true};
    QTest::newRow("record mark") << "Client [SHOWRECORD]" << QList<bool>{false, false, false, true};
    QTest::newRow("word") << "Salveaza" << none;
    // Only the exact texts are refused: "inf" is not taken as a number, and four dots are not an
    // ellipsis.
    QTest::newRow("infinity is a word") << "inf" << none;
    QTest::newRow("four dots") << "...." << none;
}

void TestLexiconKey::neverTranslated() {
    QFETCH(QString, text);
    QFETCH(QList<bool>, never);
    const QList<TKeldTextUse> uses{TKeldTextUse::Lookup, TKeldTextUse::TranslationWrite,
                                   TKeldTextUse::LexiconWrite, TKeldTextUse::LexiconHarvest};
    // The failure message is the index of the use that gave the wrong answer.
    for (int i = 0; i < uses.size(); ++i)
        QVERIFY2(NeverTranslated(text, uses[i]) == never[i], qPrintable(QString::number(i)));
}

QTEST_APPLESS_MAIN(TestLexiconKey)
#include "tst_lexiconkey.moc"
