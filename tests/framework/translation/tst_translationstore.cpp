/*
 * Tests how form translations are stored and applied: the XML control writer and reader on a
 * per-form table with Obj, Prop and Trad fields, the TKeldPersistenceTrad switchboard that picks
 * file paths and reader and writer classes, translation of the message text tables, and language
 * selection. Several of these act on global state, namely CurrentLanguage, TranslationOn and the
 * switchboard's classes. init sets the globals, and cleanup finalises and reinitialises
 * translation before resetting them. Files go under Multilang/<language> in a fresh program folder
 * for each test, reached through the file helper so that the folder exists before a writer or
 * reader is pointed at it.
 */
#include "KeldExceptions.h"
#include "KeldField.h"
#include "KeldMLCtrl32.h"
#include "KeldMemTable.h"
#include "KeldMessageTexts.h"
#include "KeldMlText.h"
#include "KeldPersistenceTrad.h"
#include "KeldTestProgramFolder.h"
#include "KeldTextTableTranslation.h"
#include "KeldTextTables.h"
#include "KeldTranslationFile.h"
#include "KeldTranslationFolders.h"
#include "KeldTranslationLanguage.h"
#include "KeldTranslationListing.h"
#include "KeldTranslationSwitches.h"
#include "KeldXMLControlReaderT.h"
#include "KeldXMLControlWriterT.h"
#include "testfiles.h"

#include <QDir>
#include <QTest>

namespace {
using Rows = QList<TKeldTranslationRow>;

// The declared sizes of the Obj and Trad fields of a translation file.
std::pair<int, int> fileSizes(const QString& file) {
    // These are declared widths, which the tests below expect flushes to grow but never shrink.
    TKeldMemTable table;
    table.LoadFromFile(file);
    return {table.FieldByName("Obj")->Size(), table.FieldByName("Trad")->Size()};
}

// A reader that reads no file: the switchboard refuses it.
class MemoryReader : public IKeldReader {
public:
    // Gives back the default, as a reader without a file does.
    void ReadValue(const QString&, int, QString& Result, const QString& Default) override {
        Result = Default;
    }
    void ReadProperty(const QString&, QObject*, const QString&) override {}
    void ReadProperty(const QString&, const QString&, QString& Value) override { Value.clear(); }
};

class MemoryWriter : public IKeldWriter {
public:
    // Accepts and discards everything; only its class matters, to switchboardRefusesOtherClasses.
    void WriteProperty(const QString&, int, const QString&) override {}
    void WriteProperty(const QString&, const QObject*, const QString&) override {}
    void WriteProperty(const QString&, const QString&, const QString&) override {}
    void Flush() override {}
};
} // namespace

class TestTranslationStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writerRoundTrip();
    void writerIgnoresTextsNeverTranslated_data();
    void writerIgnoresTextsNeverTranslated();
    void readerKeepsDefaults_data();
    void readerKeepsDefaults();
    void loadedSizesNeverShrink();
    void longerTextsGrowTheFields();
    void damagedFileRaises_data();
    void damagedFileRaises();
    void foreignTableIsRefused();
    void switchboardPaths();
    void switchboardRefusesOtherClasses();
    void textTablesTranslated();
    void foldersThatCannotBeMade();
    void languageCodes_data();
    void languageCodes();

private:
    std::unique_ptr<TTestProgramFolder> folder;
    // Makes the language folder as a side effect, then returns the table path for the form.
    QString file(const QString& form, const QString& language = "EN") {
        QDir().mkpath(KeldTranslationFile::LanguageFolder(language));
        return KeldTranslationFile::PathFor(form, language);
    }
};

void TestTranslationStore::init() {
    folder = std::make_unique<TTestProgramFolder>();
    QVERIFY(folder->isValid());
    // Each test starts with translation off and RO as the language, which textTablesTranslated
    // checks first.
    TranslationOn = false;
    CurrentLanguage = "RO";
}

void TestTranslationStore::cleanup() {
    // Finalising and then initialising puts the reader and writer classes back after
    // switchboardRefusesOtherClasses replaces them; this happens before the folder is deleted.
    FinalizeTranslation();
    InitializeTranslation();
    TranslationOn = false;
    CurrentLanguage = "RO";
    folder.reset();
}

void TestTranslationStore::writerRoundTrip() {
    const QString path = file("FrmTest");
    QCOMPARE(path, folder->path() + "/Multilang/EN/FrmTest.FDS");
    {
        TKeldXMLControlWriterT writer;
        writer.SetFileName(path);
        writer.WriteProperty("BSave", 1, "Save");
        writer.WriteProperty("BSave", 2, "Save the data");
        writer.WriteProperty("rgKind", 3, "One\r\nTwo");
        writer.WriteProperty("BSave", 1, "Store"); // replaces
        QVERIFY(!QFile::exists(path));             // nothing before Flush
        writer.Flush();
    }
    // The rewrite leaves one BSave kind 1 row holding the last text; rows are listed by object,
    // then kind.
    QCOMPARE(
        KeldTranslationListing::ReadTranslationFile(path),
        (Rows{{"BSave", 1, "Store"}, {"BSave", 2, "Save the data"}, {"rgKind", 3, "One\r\nTwo"}}));
    // A fresh file gets the usual widths, 500 and 3000.
    QCOMPARE(fileSizes(path), std::make_pair(500, 3000));

    TKeldXMLControlReaderT reader;
    reader.SetFileName(path);
    QString result;
    reader.ReadValue("BSave", 2, result, "Salveaza datele");
    QCOMPARE(result, QString("Save the data"));
    // There is no row for kind 3, so the default comes back.
    reader.ReadValue("BSave", 3, result, "Salveaza");
    QCOMPARE(result, QString("Salveaza"));

    // A second writer adds to what the file holds.
    TKeldXMLControlWriterT writer;
    writer.SetFileName(path);
    writer.WriteProperty("BClose", 1, "Close");
    writer.Flush();
    // The three rows already in the file, plus BClose.
    QCOMPARE(KeldTranslationListing::ReadTranslationFile(path).size(), 4);
}

void TestTranslationStore::writerIgnoresTextsNeverTranslated_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("whole number") << "42";
    QTest::newRow("ellipsis") << "...";
    QTest::newRow("dash") << "-";
}

void TestTranslationStore::writerIgnoresTextsNeverTranslated() {
    QFETCH(QString, text);
    TKeldXMLControlWriterT writer;
    writer.SetFileName(file("FrmTest"));
    writer.WriteProperty("LCount", 1, "Count");
    // The never-translated text is dropped, so it neither replaces nor removes the earlier
    // "Count".
    writer.WriteProperty("LCount", 1, text);
    writer.Flush();
    QCOMPARE(KeldTranslationListing::ReadTranslationFile(file("FrmTest")),
             (Rows{{"LCount", 1, "Count"}}));
}

void TestTranslationStore::readerKeepsDefaults_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("designed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("translated") << "LName" << 1 << "Nume"
                                << "Name";
    QTest::newRow("other kind") << "LName" << 2 << "Nume"
                                << "Nume";
    QTest::newRow("missing key") << "LOther" << 1 << "Altul"
                                 << "Altul";
    // The file has "Year" for LYear, but a designed whole number is shown as it is.
    QTest::newRow("whole number designed") << "LYear" << 1 << "2024"
                                           << "2024";
    // Object names are matched case-sensitively.
    QTest::newRow("key differs in case") << "lname" << 1 << "Nume"
                                         << "Nume";
}

void TestTranslationStore::readerKeepsDefaults() {
    QFETCH(QString, key);
    QFETCH(int, kind);
    QFETCH(QString, designed);
    QFETCH(QString, shown);
    TKeldXMLControlWriterT writer;
    writer.SetFileName(file("FrmTest"));
    writer.WriteProperty("LName", 1, "Name");
    writer.WriteProperty("LYear", 1, "Year");
    writer.Flush();
    TKeldXMLControlReaderT reader;
    reader.SetFileName(file("FrmTest"));
    QString result;
    reader.ReadValue(key, kind, result, designed);
    QCOMPARE(result, shown);

    // Without a file every text keeps its designed value.
    TKeldXMLControlReaderT empty;
    empty.SetFileName(file("FrmMissing"));
    // Pointing a reader at a missing file raises nothing; it simply loads nothing.
    QVERIFY(!empty.Loaded());
    empty.ReadValue(key, kind, result, designed);
    QCOMPARE(result, designed);
}

void TestTranslationStore::loadedSizesNeverShrink() {
    const QString path = file("FrmWide");
    // 705 characters: 5 for "Grid." and 700 more.
    const QString longKey = "Grid." + QString(700, 'c');
    const QString longText = QString(4000, 't');
    {
        // Written by a writer whose fields were larger than the usual 500 and 3000.
        auto table = KeldTranslationFile::Create(900, 5000);
        table->Append();
        table->FieldByName("Obj")->SetAsString(longKey);
        table->FieldByName("Prop")->SetAsInteger(1);
        table->FieldByName("Trad")->SetAsString(longText);
        table->Post();
        table->SaveToFile(path);
    }
    TKeldXMLControlWriterT writer;
    writer.SetFileName(path);
    // The writer reports the longest key and the longest text already in the file it loaded.
    QCOMPARE(writer.MaxKeyLen(), longKey.size());
    QCOMPARE(writer.MaxValLen(), longText.size());
    writer.WriteProperty("BOk", 1, "OK");
    writer.Flush();
    // After a short row is added the widths stay 900 and 5000 rather than falling back to 500 and
    // 3000.
    QCOMPARE(fileSizes(path), std::make_pair(900, 5000));
    // BOk is listed before the Grid row, by object name.
    QCOMPARE(KeldTranslationListing::ReadTranslationFile(path),
             (Rows{{"BOk", 1, "OK"}, {longKey, 1, longText}}));
}

void TestTranslationStore::longerTextsGrowTheFields() {
    const QString path = file("FrmLong");
    // 614 characters, 14 of prefix and 600 of padding, past the 500 default.
    const QString longKey = "Grid.PickList." + QString(600, 'f');
    const QString longText = QString(3500, QChar(0x021B));
    {
        TKeldXMLControlWriterT writer;
        writer.SetFileName(path);
        writer.WriteProperty("BOk", 1, "OK");
        writer.WriteProperty(longKey, 3, longText);
        writer.Flush();
    }
    // Each field is widened to exactly its longest value, 614 and 3500.
    QCOMPARE(fileSizes(path), std::make_pair(int(longKey.size()), int(longText.size())));
    // A later flush keeps them whole.
    {
        TKeldXMLControlWriterT writer;
        writer.SetFileName(path);
        writer.WriteProperty("BOk", 1, "Fine");
        writer.Flush();
    }
    // The second writer loaded the long row and flushed it back whole; only BOk's text changed.
    QCOMPARE(KeldTranslationListing::ReadTranslationFile(path),
             (Rows{{"BOk", 1, "Fine"}, {longKey, 3, longText}}));
}

void TestTranslationStore::damagedFileRaises_data() {
    QTest::addColumn<bool>("writer");
    QTest::newRow("reader") << false;
    QTest::newRow("writer") << true;
}

void TestTranslationStore::damagedFileRaises() {
    QFETCH(bool, writer);
    const QString path = file("FrmCut");
    {
        TKeldXMLControlWriterT first;
        first.SetFileName(path);
        first.WriteProperty("BSave", 1, "Save");
        first.WriteProperty("BSave", 2, "Save it");
        first.Flush();
    }
    const QByteArray whole = testfiles::readBytes(path);
    // Every prefix of a good file, from 0 to size-1 bytes, must make SetFileName throw EKeldError,
    // for the reader and the writer alike.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        QVERIFY(testfiles::writeBytes(path, whole.left(length)));
        bool raised = false;
        try {
            if (writer) {
                TKeldXMLControlWriterT store;
                store.SetFileName(path);
            } else {
                TKeldXMLControlReaderT store;
                store.SetFileName(path);
            }
        } catch (const EKeldError&) {
            raised = true;
        }
        QVERIFY2(raised, qPrintable(QString("a file cut at %1 bytes was read").arg(length)));
    }
}

void TestTranslationStore::foreignTableIsRefused() {
    const QString path = file("FrmForeign");
    TKeldMemTable table;
    // A table with the right field names but Prop declared as a string, and no rows, is refused by
    // the reader.
    table.FieldDefs().Add("Obj", ftString, 10);
    table.FieldDefs().Add("Prop", ftString, 10);
    table.FieldDefs().Add("Trad", ftString, 10);
    table.CreateDataSet();
    table.SaveToFile(path);
    TKeldXMLControlReaderT reader;
    const auto message = testfiles::thrownMessage<EKeldError>([&] { reader.SetFileName(path); });
    QVERIFY(message);
    QVERIFY2(message->contains("is not a translation file"), qPrintable(*message));
}

void TestTranslationStore::switchboardPaths() {
    CurrentLanguage = "EN";
    QDir().mkpath(KeldTranslationFile::LanguageFolder("EN"));
    // An empty file with a lower-case extension, for the case-insensitive match below.
    QVERIFY(testfiles::writeBytes(folder->path() + "/Multilang/EN/FrmLower.fds", QByteArray()));
    // A bare form name gets .FDS; a name that already ends in .FDS or .fds is kept as written.
    const QList<std::pair<QString, QString>> cases = {
        {"FrmEditParam", "/Multilang/EN/FrmEditParam.FDS"},
        {"Rapoarte.FDS", "/Multilang/EN/Rapoarte.FDS"},
        {"Rapoarte.fds", "/Multilang/EN/Rapoarte.fds"},
        {"FrmLower", "/Multilang/EN/FrmLower.fds"}, // an existing file, found ignoring case
    };
    for (const auto& [form, path] : cases) {
        TKeldPersistenceTrad::SetPersistencePath(form);
        QCOMPARE(TKeldPersistenceTrad::GetPersistencePath(), folder->path() + path);
    }
    // The same form keeps the writer and its unflushed rows; another one drops them.
    TKeldPersistenceTrad::SetPersistencePath("FrmA");
    IKeldWriter* writer = TKeldPersistenceTrad::GetWriter();
    writer->WriteProperty("BOk", 1, "OK");
    TKeldPersistenceTrad::SetPersistencePath("FrmA");
    QCOMPARE(TKeldPersistenceTrad::GetWriter(), writer);
    // One unflushed row, still in the writer's table.
    QCOMPARE(static_cast<TKeldXMLControlWriterT*>(writer)->Table()->RecordCount(), 1);
    TKeldPersistenceTrad::SetPersistencePath("FrmB");
    auto* other = static_cast<TKeldXMLControlWriterT*>(TKeldPersistenceTrad::GetWriter());
    // After a switch of form, the writer has an empty table and points at the new form's file.
    QCOMPARE(other->Table()->RecordCount(), 0);
    QCOMPARE(other->FileName(), folder->path() + "/Multilang/EN/FrmB.FDS");
}

void TestTranslationStore::switchboardRefusesOtherClasses() {
    TKeldPersistenceTrad::SetPersistencePath("FrmA");
    // Classes other than the XML reader and writer make both getters throw.
    TKeldPersistenceTrad::SetReaderClass(ReaderClassOf<MemoryReader>());
    TKeldPersistenceTrad::SetWriterClass(WriterClassOf<MemoryWriter>());
    QCOMPARE(testfiles::thrownMessage<EKeldError>([] { TKeldPersistenceTrad::GetReader(); }),
             QString("Unknown persistence class!"));
    QCOMPARE(testfiles::thrownMessage<EKeldError>([] { TKeldPersistenceTrad::GetWriter(); }),
             QString("Unknown persistence class!"));
    // InitializeTranslation brings the XML reader back.
    InitializeTranslation();
    QVERIFY(dynamic_cast<TKeldXMLControlReaderT*>(TKeldPersistenceTrad::GetReader()));
}

void TestTranslationStore::textTablesTranslated() {
    CreateTextTables();
    // The designed text, kept for comparison after a translation that must change nothing.
    const QString designedYes = MLCtrl32->mlDa->Text();
    // RO: nothing is read, nothing is made.
    TranslationOn = true;
    // The current language is still RO, as set by init.
    TranslateTextTables();
    QCOMPARE(MsgButtonYes, designedYes);
    QVERIFY(!QFileInfo::exists(folder->path() + "/Multilang"));

    CurrentLanguage = "EN";
    TKeldXMLControlWriterT writer;
    writer.SetFileName(file("MLCtrl32"));
    // Text tables take only kind 3 rows, so the kind 1 row written below must not show.
    writer.WriteProperty("mlDa", 3, "&Yes");
    writer.WriteProperty("mlEroare1", 3, "Error !");
    writer.WriteProperty("mlDa", 1, "caption kind: not used");
    writer.Flush();
    TranslateTextTables();
    QCOMPARE(MLCtrl32->mlDa->Text(), QString("&Yes"));
    // MsgButtonYes follows the translated mlDa, and DefaultTitles[1] comes from mlEroare1.
    QCOMPARE(MsgButtonYes, QString("&Yes"));
    QCOMPARE(DefaultTitles[1], QString("Error !"));
    QCOMPARE(MsgButtonNo, MLCtrl32->mlNu->Text()); // untranslated entries keep their texts
    // Translating to EN also makes the RO folder.
    QVERIFY(QFileInfo(folder->path() + "/Multilang/RO").isDir());
    // Freed and created again, as at the start of the test.
    FreeTextTables();
    CreateTextTables();
}

void TestTranslationStore::foldersThatCannotBeMade() {
    // A plain file named Multilang keeps the folder from being made.
    QVERIFY(testfiles::writeBytes(folder->path() + "/Multilang", "a file in the way"));
    const auto message = testfiles::thrownMessage<EKeldError>([] { EnsureMultilangFolders("EN"); });
    // The message ends with the path of the folder that could not be made.
    QCOMPARE(message, "Nu pot crea directorul # " + folder->path() + "/Multilang");
    // Translating the text tables reports it and changes nothing.
    CreateTextTables();
    TranslationOn = true;
    CurrentLanguage = "EN";
    // TranslateTextTables throws as well when the folders cannot be made.
    QVERIFY(testfiles::thrownMessage<EKeldError>([] { TranslateTextTables(); }));
    FreeTextTables();
}

void TestTranslationStore::languageCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("language");
    // An empty code is accepted and keeps RO with translation off.
    QTest::newRow("unset") << "" << true << "RO";
    QTest::newRow("English") << "EN" << true << "EN";
    // Codes are upper-cased.
    QTest::newRow("lower case") << "en" << true << "EN";
    // Refused codes throw and leave RO with translation off.
    QTest::newRow("a path") << "../x" << false << "RO";
    QTest::newRow("separator") << "EN/FR" << false << "RO";
    QTest::newRow("too long") << "ABCDEFGHI" << false << "RO";
    QTest::newRow("blank") << " " << false << "RO";
}

void TestTranslationStore::languageCodes() {
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    QFETCH(QString, language);
    const auto message = testfiles::thrownMessage<EKeldError>([&] { ApplyLanguage(code); });
    QCOMPARE(!message.has_value(), accepted);
    QCOMPARE(CurrentLanguage, language);
    // Translation is on only for an accepted, non-empty code.
    QCOMPARE(TranslationOn, accepted && !code.isEmpty());
}

QTEST_GUILESS_MAIN(TestTranslationStore)
#include "tst_translationstore.moc"
