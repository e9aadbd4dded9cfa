/*
 * Tests a table of named text tokens and its process-wide instance. Each test fills a
 * TCstParsingTokens with Add, whose mark flag stores the name wrapped as "<<name>>", then checks
 * how lookup, deletion, value setting and clearing match that whole stored name without regard to
 * case. ReplaceTokens is static and rewrites a string in place from the global ParsingTokens,
 * which init creates and cleanup frees around every test, so the replace tests fill that table
 * rather than a local one.
 */
#include "KeldExceptions.h"
#include "KeldParsingTokens.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// One token for a replaceTokens row: item is the bare name, value its replacement, and mark tells
// Add to wrap the name in "<<" and ">>".
struct TokenRow {
    QString item;
    QString value;
    bool mark;
};
using TokenRows = QList<TokenRow>;

// Lists the stored names in table order by reading GetItems for every index below GetCount, so
// marked names come back wrapped.
QStringList names(const TCstParsingTokens& tokens) {
    QStringList result;
    for (int i = 0; i < tokens.GetCount(); ++i)
        result.append(tokens.GetItems(i));
    return result;
}
} // namespace

// Lets TokenRows serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(TokenRows)

class TestParsingTokens : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addAndRead();
    void getItemsOutsideRange_data();
    void getItemsOutsideRange();
    void addSameName_data();
    void addSameName();
    void del_data();
    void del();
    void setItemValue();
    void clear();
    void replaceTokens_data();
    void replaceTokens();
    void replaceWithoutInstance();
    void createAndFree();
};

// Gives each test a fresh global table, which replaceTokens relies on being present and empty.
void TestParsingTokens::init() {
    CreateParsingTokens();
}

void TestParsingTokens::cleanup() {
    FreeParsingTokens();
}

void TestParsingTokens::addAndRead() {
    TCstParsingTokens tokens;
    tokens.Add(u"a"_s, u"1"_s, false);
    tokens.Add(u"b"_s, u"2"_s, true);

    QCOMPARE(tokens.GetCount(), 2);
    // The marked "b" is stored as "<<b>>" while "a" stays bare, and both keep insertion order.
    QCOMPARE(names(tokens), (QStringList{u"a"_s, u"<<b>>"_s}));
    // Lookup ignores case: "A" finds "a" and "<<B>>" finds "<<b>>".
    QCOMPARE(tokens.GetItemValue(u"A"_s), u"1"_s);
    QCOMPARE(tokens.GetItemValue(u"<<B>>"_s), u"2"_s);
    // Values are looked up by the whole name.
    QCOMPARE(tokens.GetItemValue(u"b"_s), QString());
    QCOMPARE(tokens.GetItemValue(u"missing"_s), QString());
}

void TestParsingTokens::getItemsOutsideRange_data() {
    QTest::addColumn<int>("index");
    // Indexes outside a two-token table: below zero, exactly the count, and far past it; each must
    // read as an empty string, not an error.
    QTest::newRow("negative") << -1;
    QTest::newRow("count") << 2;
    QTest::newRow("far beyond") << 1000;
}

void TestParsingTokens::getItemsOutsideRange() {
    QFETCH(int, index);

    TCstParsingTokens tokens;
    tokens.Add(u"a"_s, u"1"_s, false);
    tokens.Add(u"b"_s, u"2"_s, false);
    QCOMPARE(tokens.GetItems(index), QString());
}

void TestParsingTokens::addSameName_data() {
    QTest::addColumn<QString>("firstItem");
    QTest::addColumn<bool>("firstMark");
    QTest::addColumn<QString>("secondItem");
    QTest::addColumn<bool>("secondMark");
    QTest::addColumn<bool>("refused");

    // The second Add of each row must throw when refused is true, and must then leave the first
    // token alone.
    QTest::newRow("same name") << u"a"_s << false << u"a"_s << false << true;
    QTest::newRow("case differs") << u"Abc"_s << false << u"aBC"_s << false << true;
    QTest::newRow("marked, case differs") << u"nume"_s << true << u"NUME"_s << true << true;
    // A bare name typed with marks by hand collides with the same name added marked, since both
    // are stored as "<<nume>>" apart from case.
    QTest::newRow("marks written by hand") << u"nume"_s << true << u"<<Nume>>"_s << false << true;
    // Case folding also covers letters outside ASCII.
    QTest::newRow("wide letters, case differs") << u"şir"_s << false << u"ŞIR"_s << false << true;
    // Marked "nume" is stored as "<<nume>>", which differs from bare "nume", so both are kept.
    QTest::newRow("bare and marked are different names")
        << u"nume"_s << true << u"nume"_s << false << false;
}

void TestParsingTokens::addSameName() {
    QFETCH(QString, firstItem);
    QFETCH(bool, firstMark);
    QFETCH(QString, secondItem);
    QFETCH(bool, secondMark);
    QFETCH(bool, refused);

    TCstParsingTokens tokens;
    tokens.Add(firstItem, u"first"_s, firstMark);
    // Reads back the stored form, marks included, so the check after a refusal uses the exact name
    // Add kept.
    const QString firstName = tokens.GetItems(0);
    // With no exception the row must not expect a refusal and both tokens stand; with EKeldError
    // the message, a count of one and the first value are checked.
    try {
        tokens.Add(secondItem, u"second"_s, secondMark);
        QVERIFY2(!refused, "the second Add should have raised");
        QCOMPARE(tokens.GetCount(), 2);
    } catch (const EKeldError& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QCOMPARE(e.message(), u"TCstParsingTokens.Add: Item already exists!"_s);
        QCOMPARE(tokens.GetCount(), 1);
        QCOMPARE(tokens.GetItemValue(firstName), u"first"_s);
    }
}

void TestParsingTokens::del_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QStringList>("remaining");

    // The table holds "a" and "<<b>>".
    QTest::newRow("bare name") << u"A"_s << false << QStringList{u"<<b>>"_s};
    // Del wraps the given name in marks when mark is true and then matches without regard to case,
    // so "B" with mark removes "<<b>>".
    QTest::newRow("marked name") << u"B"_s << true << QStringList{u"a"_s};
    // Bare "b" does not match "<<b>>", nor does "<<a>>" match "a", so nothing is removed.
    QTest::newRow("bare name of a marked token")
        << u"b"_s << false << QStringList{u"a"_s, u"<<b>>"_s};
    QTest::newRow("marked name of a bare token")
        << u"a"_s << true << QStringList{u"a"_s, u"<<b>>"_s};
    // Deleting a missing name is silent.
    QTest::newRow("missing") << u"c"_s << false << QStringList{u"a"_s, u"<<b>>"_s};
}

void TestParsingTokens::del() {
    QFETCH(QString, item);
    QFETCH(bool, mark);
    QFETCH(QStringList, remaining);

    TCstParsingTokens tokens;
    tokens.Add(u"a"_s, u"1"_s, false);
    tokens.Add(u"b"_s, u"2"_s, true);
    tokens.Del(item, mark);
    QCOMPARE(names(tokens), remaining);
}

void TestParsingTokens::setItemValue() {
    TCstParsingTokens tokens;
    tokens.Add(u"a"_s, u"1"_s, true);

    // SetItemValue takes the whole name, marks included; a match in another case changes only the
    // value, and the stored name keeps its original case.
    tokens.SetItemValue(u"<<A>>"_s, u"one"_s);
    QCOMPARE(tokens.GetCount(), 1);
    QCOMPARE(tokens.GetItems(0), u"<<a>>"_s);
    QCOMPARE(tokens.GetItemValue(u"<<a>>"_s), u"one"_s);

    // A missing name is appended as given, without marks.
    tokens.SetItemValue(u"b"_s, u"two"_s);
    QCOMPARE(names(tokens), (QStringList{u"<<a>>"_s, u"b"_s}));
    QCOMPARE(tokens.GetItemValue(u"B"_s), u"two"_s);
}

void TestParsingTokens::clear() {
    TCstParsingTokens tokens;
    tokens.Add(u"a"_s, u"1"_s, false);
    tokens.Clear();
    QCOMPARE(tokens.GetCount(), 0);
    // After Clear, index 0 lies outside the range and reads as an empty string.
    QCOMPARE(tokens.GetItems(0), QString());
    // The name is free again.
    tokens.Add(u"a"_s, u"2"_s, false);
    QCOMPARE(tokens.GetItemValue(u"a"_s), u"2"_s);
}

void TestParsingTokens::replaceTokens_data() {
    QTest::addColumn<TokenRows>("tokens");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("result");

    // Marked tokens match their wrapped form in any case, while the bare word is left.
    QTest::newRow("marked token in any case, bare name left")
        << TokenRows{{u"nume"_s, u"Ion"_s, true}} << u"<<NUME>> <<Nume>> <<nume>> nume"_s
        << u"Ion Ion Ion nume"_s;
    // A bare token is replaced wherever it appears, even inside other text and in another case.
    QTest::newRow("every occurrence of a bare token")
        << TokenRows{{u"x"_s, u"1"_s, false}} << u"xaX"_s << u"1a1"_s;
    QTest::newRow("wide letters in any case")
        << TokenRows{{u"ştampilă"_s, u"S"_s, true}} << u"<<ŞTAMPILĂ>>"_s << u"S"_s;
    // Tokens apply in the order added: "a" first puts "[<<b>>]" into the target, then "b" replaces
    // the inserted "<<b>>", giving "[2]".
    QTest::newRow("later token replaces inside a value")
        << TokenRows{{u"a"_s, u"[<<b>>]"_s, true}, {u"b"_s, u"2"_s, true}} << u"<<a>>"_s
        << u"[2]"_s;
    // Reversed, "b" is tried while the target still holds only "<<a>>", so the "<<b>>" inserted
    // afterwards stays.
    QTest::newRow("earlier token does not")
        << TokenRows{{u"b"_s, u"2"_s, true}, {u"a"_s, u"[<<b>>]"_s, true}} << u"<<a>>"_s
        << u"[<<b>>]"_s;
    // Inserted text is not scanned again for the same token: "a-a" becomes "aa-aa" and stops
    // there.
    QTest::newRow("value holding its own name is replaced once")
        << TokenRows{{u"a"_s, u"aa"_s, false}} << u"a-a"_s << u"aa-aa"_s;
    // An empty value deletes each occurrence of the token.
    QTest::newRow("empty value removes the token")
        << TokenRows{{u"x"_s, QString(), true}} << u"a<<x>>b"_s << u"ab"_s;
    // A token with an empty name is passed over and the next token still applies.
    QTest::newRow("empty name is skipped")
        << TokenRows{{QString(), u"X"_s, false}, {u"k"_s, u"v"_s, false}} << u"kk"_s << u"vv"_s;
    QTest::newRow("no tokens") << TokenRows{} << u"<<a>>"_s << u"<<a>>"_s;
    QTest::newRow("empty target") << TokenRows{{u"a"_s, u"1"_s, false}} << QString() << QString();
}

void TestParsingTokens::replaceTokens() {
    QFETCH(TokenRows, tokens);
    QFETCH(QString, target);
    QFETCH(QString, result);

    for (const TokenRow& token : tokens)
        ParsingTokens->Add(token.item, token.value, token.mark);
    // Reads the global table filled above and changes target in place.
    TCstParsingTokens::ReplaceTokens(target);
    QCOMPARE(target, result);
}

// ReplaceTokens works on the process-wide table only.
void TestParsingTokens::replaceWithoutInstance() {
    // Once freed, ParsingTokens is null, and the local table holding "a" is not consulted.
    FreeParsingTokens();
    TCstParsingTokens local;
    local.Add(u"a"_s, u"1"_s, true);

    QString target = u"<<a>>"_s;
    TCstParsingTokens::ReplaceTokens(target);
    QCOMPARE(target, u"<<a>>"_s);
}

void TestParsingTokens::createAndFree() {
    // init has already created the table, so the global is set on entry.
    TCstParsingTokens* table = ParsingTokens;
    QVERIFY(table);
    table->Add(u"a"_s, u"1"_s, false);

    // A second initialisation keeps the table and its tokens.
    CreateParsingTokens();
    QCOMPARE(ParsingTokens, table);
    QCOMPARE(ParsingTokens->GetItemValue(u"a"_s), u"1"_s);

    // Freeing sets the global back to null, and the next CreateParsingTokens builds a new, empty
    // table.
    FreeParsingTokens();
    QCOMPARE(ParsingTokens, nullptr);
    CreateParsingTokens();
    QVERIFY(ParsingTokens);
    QCOMPARE(ParsingTokens->GetCount(), 0);
}

// Generates a main that runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestParsingTokens)
#include "tst_parsingtokens.moc"
