/*
 * Checks the property store: writers keep key, property and value rows in an in-memory table and
 * write them to a file only on Flush, and readers look them up. The TKeldPersistenceConfig
 * switchboard hands out a reader and a writer for the current persistence path. Keys and
 * properties match without regard to ASCII case, and an empty value removes a row. A file that
 * cannot be read, including a hand-edited JSON one, is refused by both reader and writer and left
 * as it was. Every test gets its own temporary folder and a freshly initialised store from init.
 */
#include "KeldExceptions.h"
#include "KeldField.h"
#include "KeldMemTable.h"
#include "KeldPersistenceConfig.h"
#include "KeldXMLControlReader.h"
#include "KeldXMLControlWriter.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A write: key, property, value.
using Write = std::tuple<QString, QString, QString>;
using Writes = QList<Write>;
// A stored row: key, property, value, in index order.
using Rows = QList<QStringList>;

// Walks the table from First until Eof, so the list follows the table's order, which the tests
// expect to be key, then property.
Rows rowsOf(TKeldMemTable& table) {
    Rows rows;
    for (table.First(); !table.Eof(); table.Next()) {
        rows.append({table.FieldByName("Key")->AsString(),
                     table.FieldByName("Property")->AsString(),
                     table.FieldByName("Value")->AsString()});
    }
    return rows;
}

// A reader that does not read files: the switchboard refuses it.
class MemoryReader : public IKeldReader {
public:
    // Each lookup just empties its result; only this class's identity matters to the switchboard
    // test.
    void ReadValue(const QString&, int, QString& Result, const QString&) override {
        Result.clear();
    }
    void ReadProperty(const QString&, QObject*, const QString&) override {}
    void ReadProperty(const QString&, const QString&, QString& Value) override { Value.clear(); }
};

// Its three properties start non-empty, so writing them from the object gives three rows; Kind is
// a registered enum and is expected to be stored by its name.
class Sample : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(Mode Kind READ kind WRITE setKind)

public:
    enum Mode { mNormal, mWide };
    Q_ENUM(Mode)

    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    Mode kind() const { return m_kind; }
    void setKind(Mode kind) { m_kind = kind; }

private:
    int m_width = 335;
    QString m_caption = QStringLiteral("Zariri");
    Mode m_kind = mWide;
};
} // namespace

class TestKeldPersistent : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writeRules_data();
    void writeRules();
    void flushAndReadBack();
    void objectProperties();
    void missingFileReadsEmpty();
    void switchboardKeepsAndReleases();
    void unknownClassIsRefused();
    void damagedFile_data();
    void damagedFile();
    void editedJsonFileIsNotFlushedOver_data();
    void editedJsonFileIsNotFlushedOver();
    void overlongValueIsRefused();

private:
    // Files live in the current test's temporary folder, so no test sees another's files.
    QString path(const QString& name) const { return m_folder->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Replacing the pointer destroys the previous folder with its files. InitializePersistence
// restores the XML reader class, which unknownClassIsRefused relies on after changing it.
void TestKeldPersistent::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    InitializePersistence();
}

// Clears the path so the next test starts with none set.
void TestKeldPersistent::cleanup() {
    TKeldPersistenceConfig::SetPersistencePath(QString());
    FinalizePersistence();
}

// Stored keys and properties are the written ones with only a to z upper-cased, and pairs are
// matched the same way: "k", "a" with an empty value finds and removes the row written as "K",
// "A".
void TestKeldPersistent::writeRules_data() {
    QTest::addColumn<Writes>("writes");
    QTest::addColumn<Rows>("rows");

    QTest::newRow("key and property in upper case, value as written")
        << Writes{{"Form@FrmEditParam_0", "Width", "Lățime 335"}}
        << Rows{{"FORM@FRMEDITPARAM_0", "WIDTH", "Lățime 335"}};
    QTest::newRow("only ASCII letters change case")
        << Writes{{"Formă", "ţara", "x"}} << Rows{{"FORMă", "ţARA", "x"}};
    QTest::newRow("same pair in another case: one row, the last value")
        << Writes{{"Form@A", "Width", "1"}, {"FORM@a", "WIDTH", "2"}}
        << Rows{{"FORM@A", "WIDTH", "2"}};
    QTest::newRow("empty value deletes the row")
        << Writes{{"K", "A", "1"}, {"K", "B", "2"}, {"k", "a", ""}} << Rows{{"K", "B", "2"}};
    QTest::newRow("empty value for a missing pair adds nothing")
        << Writes{{"K", "A", ""}} << Rows{};
    QTest::newRow("rows ordered by key, then property")
        << Writes{{"B", "X", "1"}, {"A", "Z", "2"}, {"A", "Y", "3"}}
        << Rows{{"A", "Y", "3"}, {"A", "Z", "2"}, {"B", "X", "1"}};
}

void TestKeldPersistent::writeRules() {
    QFETCH(Writes, writes);
    TKeldXMLControlWriter writer;
    writer.SetFileName(path("FrmEditParam_0"));
    for (const auto& [key, prop, value] : writes)
        writer.WriteProperty(key, prop, value);
    // Table returns a const table and rowsOf moves its cursor, hence the const_cast; QTEST
    // compares the result with the data row's "rows" column.
    QTEST(rowsOf(*const_cast<TKeldMemTable*>(writer.Table())), "rows");
    QVERIFY2(!QFile::exists(path("FrmEditParam_0")), "nothing reaches the file before Flush");
}

// The Color row, written only by the first writer, is expected to survive the second flush, so a
// second writer must load the file before changing it. ReadValue on a missing entry returns the
// given default, while ReadProperty returns empty.
void TestKeldPersistent::flushAndReadBack() {
    const QString file = path("FrmEditParam_0");
    TKeldPersistenceConfig::SetPersistencePath(file);
    IKeldWriter* writer = TKeldPersistenceConfig::GetWriter();
    writer->WriteProperty("Form@FrmEditParam_0", "Width", "335");
    writer->WriteProperty("Form@FrmEditParam_0", "Color", "10975534");
    writer->Flush();
    TKeldPersistenceConfig::ReleaseWriter();
    // The name is used exactly as given: no extension is added.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{"FrmEditParam_0"});

    // A second writer starts from the file and changes one value.
    writer = TKeldPersistenceConfig::GetWriter();
    writer->WriteProperty("form@frmeditparam_0", "width", "400");
    writer->Flush();
    TKeldPersistenceConfig::ReleaseWriter();

    IKeldReader* reader = TKeldPersistenceConfig::GetReader();
    QString value;
    reader->ReadProperty("Form@FrmEditParam_0", "WIDTH", value);
    QCOMPARE(value, QStringLiteral("400"));
    reader->ReadProperty("FORM@FRMEDITPARAM_0", "color", value);
    QCOMPARE(value, QStringLiteral("10975534"));
    reader->ReadProperty("Form@FrmEditParam_0", "Height", value);
    QCOMPARE(value, QString());
    reader->ReadValue("Form@FrmEditParam_0", 3, value, "default");
    QCOMPARE(value, QStringLiteral("default"));
}

// A name the object has no property for writes nothing, so three rows remain after four writes,
// sorted by property.
void TestKeldPersistent::objectProperties() {
    Sample sample;
    TKeldXMLControlWriter writer;
    writer.SetFileName(path("props"));
    writer.WriteProperty("Obj", &sample, "Width");
    writer.WriteProperty("Obj", &sample, "Caption");
    writer.WriteProperty("Obj", &sample, "Kind");
    writer.WriteProperty("Obj", &sample, "Missing");
    QCOMPARE(
        rowsOf(*const_cast<TKeldMemTable*>(writer.Table())),
        (Rows{{"OBJ", "CAPTION", "Zariri"}, {"OBJ", "KIND", "mWide"}, {"OBJ", "WIDTH", "335"}}));

    // A property that has become empty removes its row.
    sample.setCaption(QString());
    writer.WriteProperty("Obj", &sample, "Caption");
    QCOMPARE(writer.Table()->RecordCount(), 2);
}

// Reading an absent file is expected to give an empty value and must not create the file.
void TestKeldPersistent::missingFileReadsEmpty() {
    TKeldPersistenceConfig::SetPersistencePath(path("absent"));
    QString value = "not read";
    TKeldPersistenceConfig::GetReader()->ReadProperty("Form@X", "Width", value);
    QCOMPARE(value, QString());
    QVERIFY(!QFile::exists(path("absent")));
}

// Setting the same path again must keep the very same writer object together with its unflushed
// row.
void TestKeldPersistent::switchboardKeepsAndReleases() {
    TKeldPersistenceConfig::SetPersistencePath(path("a"));
    IKeldWriter* writer = TKeldPersistenceConfig::GetWriter();
    writer->WriteProperty("K", "P", "unflushed");
    // The same path keeps the writer and its rows.
    TKeldPersistenceConfig::SetPersistencePath(path("a"));
    QCOMPARE(TKeldPersistenceConfig::GetWriter(), writer);
    TKeldPersistenceConfig::GetWriter()->Flush();
    QVERIFY(QFile::exists(path("a")));

    // Another path releases the writer without flushing.
    TKeldPersistenceConfig::GetWriter()->WriteProperty("K", "Q", "lost");
    TKeldPersistenceConfig::SetPersistencePath(path("b"));
    QCOMPARE(TKeldPersistenceConfig::GetPersistencePath(), path("b"));
    QVERIFY(!QFile::exists(path("b")));
    // Back on the first path, a new reader sees only what was flushed there: P, but not Q.
    TKeldPersistenceConfig::SetPersistencePath(path("a"));
    QString value;
    TKeldPersistenceConfig::GetReader()->ReadProperty("K", "Q", value);
    QCOMPARE(value, QString());
    TKeldPersistenceConfig::GetReader()->ReadProperty("K", "P", value);
    QCOMPARE(value, QStringLiteral("unflushed"));
}

void TestKeldPersistent::unknownClassIsRefused() {
    // SetReaderClass accepts any reader class, but GetReader is expected to throw EKeldError for
    // one other than the XML reader; InitializePersistence then puts the XML reader back.
    TKeldPersistenceConfig::SetReaderClass(ReaderClassOf<MemoryReader>());
    QVERIFY(!(TKeldPersistenceConfig::ReaderClass() == ReaderClassOf<TKeldXMLControlReader>()));
    try {
        TKeldPersistenceConfig::GetReader();
        QFAIL("a reader that does not read files was accepted");
    } catch (const EKeldError& error) {
        QCOMPARE(error.message(), QStringLiteral("Unknown persistence class!"));
    }
    InitializePersistence();
    QVERIFY(TKeldPersistenceConfig::ReaderClass() == ReaderClassOf<TKeldXMLControlReader>());
    QVERIFY(TKeldPersistenceConfig::GetReader());
}

void TestKeldPersistent::damagedFile_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("foreign") << QByteArray("[DB]\r\nPOSTGRES=1\r\n");
}

// Both the empty and the foreign file must be refused, with the path in the message. After the
// failed SetFileName the reader is still usable and reads empty. The writer throws too and keeps
// no file name, and the file's bytes stay as they were.
void TestKeldPersistent::damagedFile() {
    QFETCH(QByteArray, contents);
    const QString file = path("FrmEditParam_0");
    {
        // The inner block closes the file, so its bytes are on disk before the reader opens it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }
    TKeldXMLControlReader reader;
    try {
        reader.SetFileName(file);
        QFAIL("a damaged file was read");
    } catch (const EKeldError& error) {
        QVERIFY2(error.message().contains(file), qPrintable(error.message()));
    }
    QString value = "x";
    reader.ReadProperty("K", "P", value);
    QCOMPARE(value, QString());

    TKeldXMLControlWriter writer;
    QVERIFY_THROWS_EXCEPTION(EKeldError, writer.SetFileName(file));
    QCOMPARE(writer.FileName(), QString());
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), contents);
}

void TestKeldPersistent::editedJsonFileIsNotFlushedOver_data() {
    // The flushed file with `from`, which it holds once, replaced by `to`.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("reason");

    // The first edit leaves an unknown member, and the second drops one of the 31 record lines, so
    // the count no longer matches. Each text must match the flushed file byte for byte,
    // indentation and newline included, or the count check below fails.
    QTest::newRow("records renamed")
        << QByteArray("\"records\"") << QByteArray("\"recordz\"") << "unknown member \"recordz\"";
    QTest::newRow("a record line lost")
        << QByteArray("        [\"FORM@FRMEDITPARAM_0\",\"P17\",\"Value 17\"],\n") << QByteArray()
        << "\"recordCount\" is 31, but \"records\" holds 30";
}

// A property file kept as JSON and edited by hand: the store must refuse it rather than read it
// as fewer rows and replace the file with those at the next flush.
void TestKeldPersistent::editedJsonFileIsNotFlushedOver() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, reason);

    const QString file = path("FrmEditParam_0.json");
    TKeldPersistenceConfig::SetPersistencePath(file);
    IKeldWriter* writer = TKeldPersistenceConfig::GetWriter();
    // Thirty-one rows, P1 to P31, give the file the record count that the second data row's edit
    // contradicts.
    for (int i = 1; i <= 31; ++i)
        writer->WriteProperty("Form@FrmEditParam_0", QString("P%1").arg(i),
                              QString("Value %1").arg(i));
    writer->Flush();
    TKeldPersistenceConfig::ReleaseWriter();
    const QByteArray flushed = testfiles::readBytes(file);
    // Exactly one match means replace changes one place, so the edit is the one the row names.
    QCOMPARE(flushed.count(from), 1);
    const QByteArray edited = QByteArray(flushed).replace(from, to);
    QVERIFY(testfiles::writeBytes(file, edited));

    // thrownMessage gives the message of an EKeldError thrown by the lambda, or nothing when none
    // is thrown, which the failure text then reports.
    const auto readError =
        testfiles::thrownMessage<EKeldError>([] { TKeldPersistenceConfig::GetReader(); });
    QVERIFY2(readError && readError->contains(file) && readError->contains(reason),
             readError ? qPrintable(*readError) : "the edited file was read");
    // A form closing writes its placement and flushes.
    const auto writeError = testfiles::thrownMessage<EKeldError>([] {
        IKeldWriter* writer = TKeldPersistenceConfig::GetWriter();
        writer->WriteProperty("Form@FrmEditParam_0", "Width", "335");
        writer->Flush();
    });
    QVERIFY2(writeError && writeError->contains(file),
             writeError ? qPrintable(*writeError) : "the edited file was flushed over");
    // The file must still hold the edited bytes, because the refused flush wrote nothing.
    QCOMPARE(testfiles::readBytes(file), edited);
}

// A 251-character value is refused both when it would replace a kept value and when it would add a
// new pair, and neither write leaves a trace in the table.
void TestKeldPersistent::overlongValueIsRefused() {
    TKeldXMLControlWriter writer;
    writer.SetFileName(path("f"));
    writer.WriteProperty("K", "P", "kept");
    QVERIFY_THROWS_EXCEPTION(EKeldError, writer.WriteProperty("K", "P", QString(251, 'v')));
    QVERIFY_THROWS_EXCEPTION(EKeldError, writer.WriteProperty("K", "Q", QString(251, 'v')));
    QCOMPARE(rowsOf(*const_cast<TKeldMemTable*>(writer.Table())), (Rows{{"K", "P", "kept"}}));
}

// No widget is needed here, so the test runs under a core application without a GUI.
QTEST_GUILESS_MAIN(TestKeldPersistent)
#include "tst_keldpersistent.moc"
