/*
 * Tests the lexicon store, which keeps normalised source phrases with their translated texts in
 * one table file per language, and GenerateLexicon, which builds that file from pairs of designed
 * and translated form files. Each test gets a new TTestProgramFolder in init, held until cleanup,
 * and every path checked here is built from its path(). Most tests write through one TKeldLexicon,
 * let it go out of scope after Flush, then open a second one on the same file, so the checks are
 * on what the file kept. The helpers read back declared field widths and write form translation
 * files the way the form writer does.
 */
#include "KeldExceptions.h"
#include "KeldField.h"
#include "KeldLexicon.h"
#include "KeldLexiconGeneration.h"
#include "KeldMemTable.h"
#include "KeldTestProgramFolder.h"
#include "KeldTranslationFile.h"
#include "KeldXMLControlWriterT.h"
#include "testfiles.h"

#include <QDir>
#include <QTest>

namespace {
// The declared sizes of the Key and Text fields of a lexicon file.
std::pair<int, int> fileSizes(const QString& file) {
    // Size() is the declared width of the field, not the length of any stored text, so it shows
    // whether a flush grew, kept or shrank the fields.
    TKeldMemTable table;
    table.LoadFromFile(file);
    return {table.FieldByName("Key")->Size(), table.FieldByName("Text")->Size()};
}

// The language folder is made first because the writer is handed a path inside it; the rows reach
// the file only at Flush.
void writeTranslations(const QString& language, const QString& form,
                       const QList<std::tuple<QString, int, QString>>& rows) {
    QDir().mkpath(KeldTranslationFile::LanguageFolder(language));
    TKeldXMLControlWriterT writer;
    writer.SetFileName(KeldTranslationFile::PathFor(form, language));
    for (const auto& [obj, kind, text] : rows)
        writer.WriteProperty(obj, kind, text);
    writer.Flush();
}
} // namespace

class TestKeldLexicon : public QObject {
    Q_OBJECT

private slots:
    // A new program folder for each test, so files from one test are not seen by the next.
    void init() { folder = std::make_unique<TTestProgramFolder>(); }
    void cleanup() { folder.reset(); }
    void writeFindFlushRoundTrip();
    void ignoredWrites_data();
    void ignoredWrites();
    void longTextsGrowTheFields();
    void restructureKeepsTheFileSizes();
    void restructureOfANewLexiconTakesTheLongest();
    void damagedFileRaises();
    void foreignTableIsRefused();
    void generationPairsDesignedTextsWithTranslations();
    void generationStopsAtAnUnreadableFile();

private:
    std::unique_ptr<TTestProgramFolder> folder;
};

void TestKeldLexicon::writeFindFlushRoundTrip() {
    QVERIFY(folder->isValid());
    QDir().mkpath(KeldTranslationFile::LanguageFolder("EN"));
    {
        // The lexicon file is Multilang/<language>/Lexicon_<language>.FDS under the program
        // folder, and both fields start 3000 wide.
        TKeldLexicon lexicon("EN", true, false);
        QCOMPARE(lexicon.FileName(), folder->path() + "/Multilang/EN/Lexicon_EN.FDS");
        QCOMPARE(lexicon.KeyLen(), 3000);
        QCOMPARE(lexicon.ValLen(), 3000);
        lexicon.Write("Salveaza (F2)!", "Save (F2)!");
        lexicon.Write("Renunta", "Cancel");
        lexicon.Write("renunta", "Give up"); // the same key: replaces
        // Two entries, not three: "Renunta" and "renunta" fold to one key and the later text wins,
        // as the lookup of "Renunta." below shows.
        QCOMPARE(lexicon.Count(), 2);
        lexicon.Flush(false);
    }
    // Opened again from the file, so every check below is on what Flush stored.
    TKeldLexicon lexicon("EN", false, false);
    QCOMPARE(lexicon.Count(), 2);
    // "SALVEAZA F2" and "Salveaza (F2)!" both come to SALVEAZAF2 once case, spaces, brackets and
    // "!" are dropped, so the first finds the entry written for the second.
    QCOMPARE(lexicon.Find("SALVEAZA F2", "SALVEAZA F2"), QString("Save (F2)!"));
    QCOMPARE(lexicon.Find("Renunta.", "Renunta."), QString("Give up"));
    // A key with no entry gives back the second argument unchanged.
    QCOMPARE(lexicon.Find("Necunoscut", "Necunoscut"), QString("Necunoscut"));
    // A number is never looked up, even when its key is in the lexicon.
    lexicon.Write("12a", "twelve");
    // The check applies to the second argument, the whole number "12"; the first, "12a", does have
    // an entry.
    QCOMPARE(lexicon.Find("12a", "12"), QString("12"));
    // The lengths are of normalised keys: SALVEAZAF2 has 10 characters where the phrase had 14,
    // and the longest text, "Save (F2)!", also has 10; the 3-character key and 6-character text
    // written above change neither.
    QCOMPARE(lexicon.MaxKeyLen, 10);
    QCOMPARE(lexicon.MaxValLen, 10);
}

void TestKeldLexicon::ignoredWrites_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("empty value") << "Nume"
                                 << "";
    QTest::newRow("number value") << "Pret"
                                  << "12.5";
    QTest::newRow("ellipsis value") << "Puncte"
                                    << "...";
    QTest::newRow("key of punctuation only") << "( - )"
                                             << "Something";
    QTest::newRow("record reference key") << "SHOWRECORDCODEFIELD=3"
                                          << "Client";
}

void TestKeldLexicon::ignoredWrites() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    TKeldLexicon lexicon("EN", true, false);
    // Each data row is a write that is dropped: a value that is empty, a number or an ellipsis, or
    // a key that holds nothing once punctuation, spaces and a record reference are taken away.
    lexicon.Write(key, value);
    QCOMPARE(lexicon.Count(), 0);
}

void TestKeldLexicon::longTextsGrowTheFields() {
    QDir().mkpath(KeldTranslationFile::LanguageFolder("DE"));
    const QString longKey = QString(3500, 'k');
    // Characters above U+00FF check that the text comes back unchanged through the file.
    const QString longText = QString(4200, QChar(0x0103));
    {
        TKeldLexicon lexicon("DE", true, false);
        lexicon.Write(longKey, longText);
        lexicon.Write("Scurt", "Kurz");
        // A plain Flush(false), not a restructuring one, must still widen both fields past 3000,
        // or these rows would not survive the reload.
        lexicon.Flush(false);
    }
    TKeldLexicon reloaded("DE", false, false);
    QCOMPARE(reloaded.Find(longKey, longKey), longText);
    // The reloaded widths equal the longest lengths written, 3500 and 4200.
    QCOMPARE(reloaded.KeyLen(), 3500);
    QCOMPARE(reloaded.ValLen(), 4200);
    QCOMPARE(reloaded.MaxKeyLen, 3500);
    QCOMPARE(reloaded.MaxValLen, 4200);
}

void TestKeldLexicon::restructureKeepsTheFileSizes() {
    QDir().mkpath(KeldTranslationFile::LanguageFolder("FR"));
    // A file written with fields larger than anything in it.
    {
        TKeldMemTable table;
        // Built by hand with fields far wider than its one row, and with the key already stored in
        // normalised form as "DA".
        table.FieldDefs().Add("Key", ftString, 5000);
        table.FieldDefs().Add("Text", ftWideString, 6000);
        table.CreateDataSet();
        table.AddIndex("Unic", "Key");
        table.Append();
        table.FieldByName("Key")->SetAsString("DA");
        table.FieldByName("Text")->SetAsString("Oui");
        table.Post();
        table.SaveToFile(folder->path() + "/Multilang/FR/Lexicon_FR.FDS");
    }
    {
        TKeldLexicon lexicon("FR", false, true);
        QCOMPARE(lexicon.Find("Da", "Da"), QString("Oui"));
        lexicon.Write("Nu", "Non");
        // A restructuring flush of texts no longer than 3 characters, after which the widths 5000
        // and 6000 must stay rather than shrink.
        lexicon.Flush(true);
    }
    QCOMPARE(fileSizes(folder->path() + "/Multilang/FR/Lexicon_FR.FDS"),
             std::make_pair(5000, 6000));
    // Texts longer than the file's fields make them grow at a restructuring flush.
    {
        TKeldLexicon lexicon("FR", false, false);
        lexicon.Write(QString(5100, 'x'), QString(6100, 'y'));
        lexicon.Flush(true);
    }
    QCOMPARE(fileSizes(folder->path() + "/Multilang/FR/Lexicon_FR.FDS"),
             std::make_pair(5100, 6100));
    TKeldLexicon reloaded("FR", false, false);
    // Found by the 5100-character key; "z" is only the fallback.
    QCOMPARE(reloaded.Find(QString(5100, 'x'), "z"), QString(6100, 'y'));
}

void TestKeldLexicon::restructureOfANewLexiconTakesTheLongest() {
    QDir().mkpath(KeldTranslationFile::LanguageFolder("IT"));
    TKeldLexicon lexicon("IT", true, false);
    lexicon.Write("Inchide", "Chiudi");
    lexicon.Write("Salveaza tot", "Salva tutto");
    lexicon.Flush(true);
    // On a new lexicon the fields take the longest normalised key, SALVEAZATOT with 11 characters,
    // and the longest text, "Salva tutto", also 11.
    QCOMPARE(fileSizes(lexicon.FileName()), std::make_pair(11, 11));
}

void TestKeldLexicon::damagedFileRaises() {
    QDir().mkpath(KeldTranslationFile::LanguageFolder("EN"));
    const QString file = folder->path() + "/Multilang/EN/Lexicon_EN.FDS";
    {
        TKeldLexicon lexicon("EN", true, false);
        lexicon.Write("Da", "Yes");
        lexicon.Write("Nu", "No");
        lexicon.Flush(false);
    }
    const QByteArray whole = testfiles::readBytes(file);
    // Every proper prefix of a good file, from 0 bytes to one short of the whole, must make the
    // constructor throw EKeldError instead of loading part of the rows.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        QVERIFY(testfiles::writeBytes(file, whole.left(length)));
        bool raised = false;
        try {
            TKeldLexicon lexicon("EN", false, false);
        } catch (const EKeldError&) {
            raised = true;
        }
        QVERIFY2(raised, qPrintable(QString("a file cut at %1 bytes was read").arg(length)));
    }
    // With the full bytes back both rows load again, so the failures above came from the cuts
    // alone.
    QVERIFY(testfiles::writeBytes(file, whole));
    QCOMPARE(TKeldLexicon("EN", false, false).Count(), 2);
}

void TestKeldLexicon::foreignTableIsRefused() {
    QDir().mkpath(KeldTranslationFile::LanguageFolder("EN"));
    // A translation file with Obj, Prop and Trad rows, written under the lexicon's own file name.
    writeTranslations("EN", "Lexicon_EN", {{"BOk", 1, "OK"}});
    const auto message =
        testfiles::thrownMessage<EKeldError>([] { TKeldLexicon("EN", false, false); });
    QVERIFY(message);
    QVERIFY2(message->contains("is not a lexicon"), qPrintable(*message));
}

void TestKeldLexicon::generationPairsDesignedTextsWithTranslations() {
    // The RO files supply the keys and the EN files the texts, paired by object and kind.
    writeTranslations("RO", "FrmA",
                      {{"BSave", 1, "Salveaza"},
                       {"BSave", 2, "Salveaza datele"},
                       {"LCount", 1, "Numar"},
                       {"LOp", 1, ">>"}});
    writeTranslations("EN", "FrmA",
                      {{"BSave", 1, "Save"}, {"BSave", 2, "Save the data"}, {"LOp", 1, "Next"}});
    writeTranslations("RO", "FrmB", {{"BClose", 1, "Inchide"}});
    // No English file for FrmB, and a lexicon-like file among the designed ones is not read.
    writeTranslations("RO", "LexiconOld", {{"X", 1, "Vechi"}});
    writeTranslations("EN", "LexiconOld", {{"X", 1, "Old"}});

    QList<std::pair<int, int>> steps;
    const int written = GenerateLexicon("EN", [&](int done, int total, const QString&) {
        steps.append({done, total});
    });
    // Two entries: LCount has no EN row, the designed ">>" of LOp is not kept, and FrmB has no EN
    // file.
    QCOMPARE(written, 2);
    // Progress counts the 2 designed forms, FrmA and FrmB, from 0 up to 2; the lexicon-like
    // LexiconOld is not counted.
    QCOMPARE(steps, (QList<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    TKeldLexicon lexicon("EN", false, false);
    // Rows come back ordered by key, with keys in normalised form.
    QCOMPARE(lexicon.Rows(), (QList<std::pair<QString, QString>>{
                                 {"SALVEAZA", "Save"}, {"SALVEAZADATELE", "Save the data"}}));
}

void TestKeldLexicon::generationStopsAtAnUnreadableFile() {
    writeTranslations("RO", "FrmA", {{"BSave", 1, "Salveaza"}});
    writeTranslations("EN", "FrmA", {{"BSave", 1, "Save"}});
    // A file in the RO folder that is not a table makes generation throw.
    QVERIFY(testfiles::writeBytes(folder->path() + "/Multilang/RO/FrmBroken.FDS", "not a table"));
    QVERIFY(testfiles::writeBytes(folder->path() + "/Multilang/EN/Lexicon_EN.FDS", "old lexicon"));
    QVERIFY(testfiles::thrownMessage<EKeldError>([] { GenerateLexicon("EN"); }));
    // The old lexicon's bytes must survive the failed generation.
    QCOMPARE(testfiles::readBytes(folder->path() + "/Multilang/EN/Lexicon_EN.FDS"),
             QByteArray("old lexicon"));
}

QTEST_GUILESS_MAIN(TestKeldLexicon)
#include "tst_keldlexicon.moc"
