/*
 * Tests the framework's named text tables and the message variables filled from them.
 * CreateTextTables builds MLCtrl32 with its fixed entries and the empty tables Ml1 to Ml5, then
 * copies chosen entries into the button texts and DefaultTitles; RefreshMessageTexts copies them
 * again after a text changes, and FreeTextTables deletes the tables and nulls their globals. init
 * frees, clears the variables and recreates, so any text a variable holds at the start of a test
 * came from the tables.
 */
#include "KeldExceptions.h"
#include "KeldMessageTexts.h"
#include "KeldMlText.h"
#include "KeldTextTables.h"

#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Every entry of the framework's text table with its text, as the framework shows it.
const struct {
    // Entry name as looked up in MLCtrl32 and as the entry's objectName.
    const char16_t* name;
    // Expected text of that entry, with "&", "#" and "%s" kept as literal characters.
    const char16_t* text;
} mlCtrl32Entries[] = {
    {u"mlDa", u"&Da"},
    {u"mlNu", u"&Nu"},
    {u"mlOk", u"O&K"},
    {u"mlRenunt", u"&Renunt"},
    {u"mlAbandon", u"&Abandon"},
    {u"mlRetry", u"&Retry"},
    {u"mlIgnora", u"&Ignora"},
    {u"mlToate", u"&Toate"},
    {u"mlToateda", u"Toate=DA"},
    {u"mlToatenu", u"Toate=NU"},
    {u"mlSfaturi", u"S&faturi"},
    {u"mlInchide", u"&Inchide"},
    {u"mlAtentie", u"Atentie !"},
    {u"mlEroare1", u"Eroare !"},
    {u"mlInformatie", u"Informatie :"},
    {u"mlConfirma", u"Confirma :"},
    {u"mlNuMaiAfisaAcestMesaj", u"nu mai afisa acest mesaj"},
    {u"mlAlegeActiunea", u"Alege actiunea"},
    {u"mlInregistrat", u"Inregistrat!"},
    {u"mlDenumirePentruIdentificare", u"Denumire pentru identificare"},
    {u"mlNumeSablon", u"Nume sablon"},
    {u"mlObiectulAFostModificatRenuntiLaModificarileFacute",
     u"Obiectul a fost modificat !#Renunti la modificarile facute ?"},
    {u"mlInregistrareaCurentaNuSeMaiAflaInView", u"Inregistrarea curenta nu se mai afla in view"},
    {u"mlNuGasescCodulPentruEditares", u"Nu gasesc codul pentru editare...##%s"},
    {u"mlEroare", u"Eroare"},
    {u"mlNeconcordantaIntreFirmaDeLucruSiAdminulConexiuniioptiuneBlocataAutomatDinMotiveDeSecuritq",
     u"Neconcordanta intre firma de lucru si Admin-ul conexiunii.##Optiune blocata automat din "
     u"motive de securitate.## Va rugam sa informati producatorul despre acest incident."},
    {u"mlAccesInterzisNuAiDreptulLaAceastaOptiune",
     u"ACCES INTERZIS !#________________________##Nu ai dreptul la aceasta optiune."},
    {u"mlSistemDeSecuritate", u"Sistem de securitate"},
    {u"mlEroareInConditie", u"Eroare in conditie!"},
    {u"mlEroareInConditiaS", u"Eroare in conditia %s!"},
    {u"mlEroareInConditieSs", u"Eroare in conditie! %s>%s"},
    {u"mlDataEsteEronata", u"Data este eronata !!"},
    {u"mlAlege", u"Alege"},
    {u"mlNuPotCreaDirectorulS", u"Nu pot crea directorul # %s"},
    {u"mlNuPotIncarcaSFormatNecunoscut", u"Nu pot incarca # %s #Format necunoscut"},
};

// A table whose entries a test adds itself.
class TestTable : public TKeldTextTable {
public:
    // Passes the table's name to the base; the using declaration below puts AddEntry in the public
    // section so the tests can call it.
    TestTable()
        : TKeldTextTable(u"TestTable"_s) {}
    using TKeldTextTable::AddEntry;
};

// Sets all twelve button variables and every DefaultTitles element to one value, so a test can see
// which of them start-up overwrote.
void clearMessageTexts(const QString& value) {
    for (QString* text : {&MsgButtonYes, &MsgButtonNo, &MsgButtonOK, &MsgButtonCancel,
                          &MsgButtonAbort, &MsgButtonRetry, &MsgButtonIgnore, &MsgButtonAll,
                          &MsgButtonYesToAll, &MsgButtonNoToAll, &MsgButtonHelp, &MsgButtonClose})
        *text = value;
    DefaultTitles.fill(value);
}
} // namespace

class TestTextTables : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void entries_data();
    void entries();
    void noOtherEntries();
    void otherTablesCreatedEmpty();
    void lookupIgnoresCase();
    void duplicateEntryRefused();
    void startUpCopiesMessageTexts();
    void refreshFollowsTranslatedTexts();
    void createKeepsExistingTables();
    void freeTextTables();
};

// Every test starts from freshly created tables.
void TestTextTables::init() {
    FreeTextTables();
    clearMessageTexts(QString());
    CreateTextTables();
}

// Frees the tables left by the last test.
void TestTextTables::cleanupTestCase() {
    FreeTextTables();
}

void TestTextTables::entries_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    for (const auto& entry : mlCtrl32Entries) {
        const QString name = QString::fromUtf16(entry.name);
        // One row per expected entry, tagged with the entry's name.
        QTest::newRow(qPrintable(name)) << name << QString::fromUtf16(entry.text);
    }
}

void TestTextTables::entries() {
    QFETCH(QString, name);
    QFETCH(QString, text);

    // Entry gives null for an unknown name, so QVERIFY ends the row before the pointer is used.
    TmlText* entry = MLCtrl32->Entry(name);
    QVERIFY(entry);
    QCOMPARE(entry->objectName(), name);
    QCOMPARE(entry->Text(), text);
}

void TestTextTables::noOtherEntries() {
    QSet<QString> expected;
    for (const auto& entry : mlCtrl32Entries)
        expected.insert(QString::fromUtf16(entry.name));
    QSet<QString> names;
    const QList<TmlText*> entries = MLCtrl32->Entries();
    for (const TmlText* entry : entries)
        names.insert(entry->objectName());
    // The set comparison finds missing or extra names; the size check also catches a name present
    // twice, which the set would hide.
    QCOMPARE(names, expected);
    QCOMPARE(entries.size(), qsizetype(std::size(mlCtrl32Entries)));
}

void TestTextTables::otherTablesCreatedEmpty() {
    const QList<TKeldTextTable*> tables{Ml1, Ml2, Ml3, Ml4, Ml5};
    for (const TKeldTextTable* table : tables) {
        QVERIFY(table);
        // Ml1 to Ml5 exist after start-up but hold no entries.
        QVERIFY(table->Entries().isEmpty());
    }
}

void TestTextTables::lookupIgnoresCase() {
    // Lookup ignores case and returns the very object the table exposes as its named member.
    QCOMPARE(MLCtrl32->Entry(u"MLDA"_s), MLCtrl32->mlDa);
    QCOMPARE(MLCtrl32->Entry(u"mleroare"_s), MLCtrl32->mlEroare);
    QCOMPARE(MLCtrl32->Entry(u"mlNuExista"_s), nullptr);
    // An unknown or empty name gives null rather than an error.
    QCOMPARE(MLCtrl32->Entry(QString()), nullptr);
}

void TestTextTables::duplicateEntryRefused() {
    TestTable table;
    TmlText* first = table.AddEntry(u"mlA"_s, u"a"_s);
    // A name differing only in case is a duplicate: AddEntry throws EKeldError and the table keeps
    // just the first entry with its text.
    QVERIFY_THROWS_EXCEPTION(EKeldError, table.AddEntry(u"MLA"_s, u"b"_s));
    QCOMPARE(table.Entries(), QList<TmlText*>{first});
    QCOMPARE(first->Text(), u"a"_s);
}

void TestTextTables::startUpCopiesMessageTexts() {
    FreeTextTables();
    // Setting "stale" between free and create makes each comparison below prove the value was
    // written at start-up.
    clearMessageTexts(u"stale"_s);
    CreateTextTables();

    QCOMPARE(MsgButtonYes, u"&Da"_s);
    QCOMPARE(MsgButtonNo, u"&Nu"_s);
    QCOMPARE(MsgButtonOK, u"O&K"_s);
    QCOMPARE(MsgButtonCancel, u"&Renunt"_s);
    QCOMPARE(MsgButtonAbort, u"&Abandon"_s);
    QCOMPARE(MsgButtonRetry, u"&Retry"_s);
    QCOMPARE(MsgButtonIgnore, u"&Ignora"_s);
    QCOMPARE(MsgButtonAll, u"&Toate"_s);
    QCOMPARE(MsgButtonYesToAll, u"Toate=DA"_s);
    QCOMPARE(MsgButtonNoToAll, u"Toate=NU"_s);
    QCOMPARE(MsgButtonHelp, u"S&faturi"_s);
    QCOMPARE(MsgButtonClose, u"&Inchide"_s);
    // DefaultTitles takes its four texts from mlAtentie, mlEroare1, mlInformatie and mlConfirma,
    // in that order.
    QCOMPARE(DefaultTitles[0], u"Atentie !"_s);
    QCOMPARE(DefaultTitles[1], u"Eroare !"_s);
    QCOMPARE(DefaultTitles[2], u"Informatie :"_s);
    QCOMPARE(DefaultTitles[3], u"Confirma :"_s);
}

// After translation the variables take the table's new texts.
void TestTextTables::refreshFollowsTranslatedTexts() {
    MLCtrl32->mlDa->setText(u"&Yes"_s);
    MLCtrl32->mlToatenu->setText(u"No to all"_s);
    MLCtrl32->mlSfaturi->setText(u"&Help"_s);
    MLCtrl32->mlConfirma->setText(u"Confirm :"_s);
    RefreshMessageTexts();

    QCOMPARE(MsgButtonYes, u"&Yes"_s);
    QCOMPARE(MsgButtonNoToAll, u"No to all"_s);
    QCOMPARE(MsgButtonHelp, u"&Help"_s);
    QCOMPARE(DefaultTitles[3], u"Confirm :"_s);
    // mlNu was not changed, so MsgButtonNo keeps its start-up text.
    QCOMPARE(MsgButtonNo, u"&Nu"_s);
}

// A second initialisation neither replaces a table nor loses its texts.
void TestTextTables::createKeepsExistingTables() {
    TMLCtrl32* table = MLCtrl32;
    TMl3* ml3 = Ml3;
    MLCtrl32->mlOk->setText(u"OK"_s);
    CreateTextTables();

    QCOMPARE(MLCtrl32, table);
    QCOMPARE(Ml3, ml3);
    // The entry keeps its changed text through the second call, and MsgButtonOK holds that text
    // too.
    QCOMPARE(MLCtrl32->mlOk->Text(), u"OK"_s);
    QCOMPARE(MsgButtonOK, u"OK"_s);
}

void TestTextTables::freeTextTables() {
    // QPointer turns null when its QObject is destroyed, so these show the tables were deleted,
    // not merely that the globals were cleared.
    QPointer<TMLCtrl32> table = MLCtrl32;
    QPointer<TMl5> ml5 = Ml5;
    FreeTextTables();

    QVERIFY(!table);
    QVERIFY(!ml5);
    const QList<TKeldTextTable*> tables{MLCtrl32, Ml1, Ml2, Ml3, Ml4, Ml5};
    for (const TKeldTextTable* t : tables)
        QCOMPARE(t, nullptr);
    // Without the table the variables keep what they hold.
    RefreshMessageTexts();
    // This is the text init copied from the table before it was freed.
    QCOMPARE(MsgButtonYes, u"&Da"_s);
}

QTEST_GUILESS_MAIN(TestTextTables)
#include "tst_texttables.moc"
