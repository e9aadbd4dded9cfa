/*
 * Saves a table with a field of every type and an index of every kind to binary and JSON files and
 * loads it back. It checks definitions, current index, record order and values, and that saving
 * again gives the same bytes. Damaged input follows: missing files, wrong formats, JSON with one
 * member edited, hand-built binary files with correct checksums, every truncation and single-bit
 * and whole-byte flips. Each must be refused with an EDataSetFileError naming the file, leaving a
 * new table inactive or an open one unchanged. BinaryFile assembles binary files piece by piece,
 * and kJsonTable is the JSON text that jsonMembers alters one substitution at a time. Each test
 * runs in a fresh temporary folder made in init and dropped in cleanup.
 */
#include "KeldBinaryTableFormat.h"
#include "KeldDataSetErrors.h"
#include "KeldField.h"
#include "KeldMemTable.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <limits>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// A table with a field of every type, values at the edges of each type, nulls, and indexes of
// every kind; record 3 is inserted between 1 and 2, so the insertion order is not the key order.
std::unique_ptr<TKeldMemTable> everyTypeTable() {
    auto table = std::make_unique<TKeldMemTable>();
    TKeldFieldDefs& defs = table->FieldDefs();
    defs.Add(u"Id"_s, ftInteger, 0, true);
    defs.Add(u"Text"_s, ftString, 12);
    // Wide's size of 3000 matches record 2's value of 3000 'x', so the longest value that fits is
    // saved and loaded.
    defs.Add(u"Wide"_s, ftWideString, 3000);
    defs.Add(u"Small"_s, ftSmallint);
    defs.Add(u"Large"_s, ftLargeint);
    defs.Add(u"Real"_s, ftFloat);
    // The decimals use every digit allowed here. Record 1's -99999999999999.9999 has 18 digits, 4
    // of them after the point, matching the 4 and 18 given. Exact's 38-digit value has 10 after
    // the point, matching 10 and 38.
    defs.Add(u"Money"_s, ftBCD, 4, false, 18);
    defs.Add(u"Exact"_s, ftFMTBcd, 10, false, 38);
    defs.Add(u"Day"_s, ftDate);
    defs.Add(u"Moment"_s, ftDateTime);
    defs.Add(u"Flag"_s, ftBoolean);
    defs.Add(u"Data"_s, ftBlob);
    table->CreateDataSet();
    // ById is the unique index that roundTrip later breaks after loading by posting a second Id 2.
    table->AddIndex(u"ById"_s, u"Id"_s, ixUnique);
    table->AddIndex(u"ByText"_s, u"Text;Day"_s, ixCaseInsensitive, u"Day"_s);
    table->AddIndex(u"Unic"_s, u"Wide;Small"_s, {}, {}, u"Wide"_s);

    // Fields are set by position, so each values list must follow the field order above. A shorter
    // list would leave later fields untouched, since the loop only covers values.size().
    const auto add = [&](const QVariantList& values) {
        table->Append();
        for (int i = 0; i < values.size(); ++i)
            table->Fields(i)->SetAsVariant(values[i]);
        table->Post();
    };
    // FromString's result is dereferenced directly, so each literal passed here must parse.
    const auto decimal = [](const char* text) {
        return QVariant::fromValue(*TKeldDecimal::FromString(QString::fromLatin1(text)));
    };
    // Record 1 holds the lowest smallint, the highest 64-bit integer, and text with diacritics,
    // symbols and a character outside the 16-bit range. It also holds the first day of year 1, a
    // leap-day time with milliseconds, and a blob with zero and high bytes.
    add({1, u"Plain"_s, u"Ștefan ăîâșț µ € 😀"_s, qint16(-32768),
         std::numeric_limits<qlonglong>::max(), 0.1, decimal("-99999999999999.9999"),
         decimal("1234567890123456789012345678.0123456789"), QDate(1, 1, 1),
         QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 167)), true,
         QByteArray("\0\x01\xfe\xff", 4)});
    // Record 2 holds the opposite extremes: empty text, the highest smallint, the lowest 64-bit
    // integer, NaN, the last day and millisecond of year 9999, false and an empty blob.
    add({2, u""_s, QString(3000, u'x'), qint16(32767), std::numeric_limits<qlonglong>::min(),
         std::numeric_limits<double>::quiet_NaN(), decimal("0.0001"), decimal("-0.0000000001"),
         QDate(9999, 12, 31), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), false,
         QByteArray("")});
    // No index is set yet, so First then Next land on record 2. The insertion goes before it, and
    // the stored order becomes ids 1, 3, 2, 4.
    table->First();
    table->Next();
    table->Insert(); // between 1 and 2
    table->Fields(0)->SetAsInteger(3);
    // Tab, double quotes, backslash and newline must all survive being written as text.
    table->Fields(1)->SetAsString(u"tab\t\"q\"\\\n"_s);
    // Negative infinity, beside NaN and 1e300 in other records, makes the Real column hold
    // non-finite and extreme doubles.
    table->Fields(5)->SetAsFloat(-std::numeric_limits<double>::infinity());
    table->Post();
    // Record 4 passes invalid QVariants for every field except Id and Real.
    add({4, QVariant(), QVariant(), QVariant(), QVariant(), 1e300, QVariant(), QVariant(),
         QVariant(), QVariant(), QVariant(), QVariant()});
    return table;
}

// Values of every record in insertion order, as variants, NaN as text so that they compare.
QList<QVariantList> contents(TKeldDataSet& table) {
    // The current ordering is saved and cleared so the loop walks insertion order whatever index
    // is active. The field-name ordering is restored when it was set, otherwise the index name.
    const QString index = table.IndexName();
    const QString fieldNames = table.IndexFieldNames();
    table.SetIndexName(QString());
    QList<QVariantList> records;
    for (table.First(); !table.Eof(); table.Next()) {
        QVariantList values;
        for (int i = 0; i < table.FieldCount(); ++i) {
            QVariant value = table.Fields(i)->AsVariant();
            // NaN never equals itself, so two NaN doubles would make equal tables compare unequal;
            // the text "NaN" compares equal.
            if (value.typeId() == QMetaType::Double && std::isnan(value.toDouble()))
                value = u"NaN"_s;
            // Decimals are compared by their text form.
            if (value.typeId() == qMetaTypeId<TKeldDecimal>())
                value = value.toString();
            values.append(value);
        }
        records.append(values);
    }
    if (!fieldNames.isEmpty())
        table.SetIndexFieldNames(fieldNames);
    else
        table.SetIndexName(index);
    return records;
}

// Walks the table in its current order, so the list shows what the active index does to the order.
QList<int> ids(TKeldDataSet& table) {
    QList<int> result;
    for (table.First(); !table.Eof(); table.Next())
        result.append(table.Fields(0)->AsInteger());
    return result;
}

// Builds binary table files byte by byte, as the format describes them.
class BinaryFile {
public:
    // Every value of more than one byte is turned into little-endian before it is appended.
    BinaryFile& u8(quint8 value) { return raw(&value, 1); }
    BinaryFile& u32(quint32 value) {
        value = qToLittleEndian(value);
        return raw(&value, 4);
    }
    BinaryFile& i64(qint64 value) {
        value = qToLittleEndian(value);
        return raw(&value, 8);
    }
    // A string is a 32-bit byte count followed by the bytes with no terminator, so non-ASCII UTF-8
    // is counted in bytes, not characters.
    BinaryFile& str(const QByteArray& utf8) {
        u32(quint32(utf8.size()));
        m_payload += utf8;
        return *this;
    }
    // A field definition.
    BinaryFile& field(const QByteArray& name, quint8 type, quint32 size = 0, quint32 precision = 0,
                      quint8 flags = 0) {
        // A field definition is its name string, a one-byte type, a 32-bit size, a 32-bit
        // precision and a one-byte flags value.
        return str(name).u8(type).u32(size).u32(precision).u8(flags);
    }
    BinaryFile& raw(const void* data, qsizetype size) {
        m_payload.append(static_cast<const char*>(data), size);
        return *this;
    }
    // The whole file with a correct checksum.
    QByteArray file(quint32 version = 1, qint64 lengthDelta = 0) const {
        QByteArray bytes = TKeldBinaryTableFormat::Magic().toByteArray();
        const quint32 v = qToLittleEndian(version);
        bytes.append(reinterpret_cast<const char*>(&v), 4);
        const quint64 length = qToLittleEndian(quint64(m_payload.size() + lengthDelta));
        bytes.append(reinterpret_cast<const char*>(&length), 8);
        bytes += m_payload;
        const quint32 crc = qToLittleEndian(TKeldBinaryTableFormat::Checksum(bytes));
        bytes.append(reinterpret_cast<const char*>(&crc), 4);
        return bytes;
    }

private:
    QByteArray m_payload;
};

// The file name of a saved table in each format, as the column "name".
void addFileFormats() {
    // Shared by the tests that run once for each format. The extension chooses the format, as the
    // roundTrip rows show.
    QTest::addColumn<QString>("name");
    QTest::newRow("binary") << u"table.fds"_s;
    QTest::newRow("JSON") << u"table.json"_s;
}

// A JSON table file as the writer lays it out: two fields, an index and two records; the lists
// apart, for the cases that replace one whole.
const QByteArray kJsonFields = R"("fields": [
        {"name": "Code", "type": "Integer", "required": true},
        {"name": "Name", "type": "String", "size": 10}
    ])";
// The index carries an options list and a case-insensitive field list, each a member that
// jsonMembers damages on its own.
const QByteArray kJsonIndexes = R"("indexes": [
        {"name": "ByName", "fields": "Name", "options": ["unique"], "descFields": "", "caseInsFields": "Name"}
    ])";
const QByteArray kJsonRecords = R"("records": [
        [1, "Ana"],
        [2, "Ion"]
    ])";
// recordCount 2 matches the two records, and indexName names the only index, so the text loads as
// it stands.
const QByteArray kJsonTable = "{\n"
                              "    \"format\": \"KEP table\",\n"
                              "    \"version\": 1,\n    " +
                              kJsonFields + ",\n    " + kJsonIndexes +
                              ",\n"
                              "    \"indexName\": \"ByName\",\n"
                              "    \"indexFieldNames\": \"\",\n"
                              "    \"recordCount\": 2,\n    " +
                              kJsonRecords + "\n}\n";

// The start of a file with one Integer field "A" and no indexes.
BinaryFile oneIntegerField() {
    // After the field come an index count of 0 and two empty strings. Callers append the record
    // count and records.
    BinaryFile file;
    file.u32(1).field("A", ftInteger).u32(0).str("").str("");
    return file;
}
} // namespace

class TestKeldTableFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void fileNameIsUsedAsGiven();
    void failedSaveLeavesOldFile();
    void loadErrors_data();
    void loadErrors();
    void failedLoadLeavesTableUnchanged_data();
    void failedLoadLeavesTableUnchanged();
    void jsonMembers_data();
    void jsonMembers();
    void craftedBinaryFiles_data();
    void craftedBinaryFiles();
    void everyTruncationIsRefused_data();
    void everyTruncationIsRefused();
    void byteFlips_data();
    void byteFlips();

private:
    // Every file a test touches lives in the per-test folder, so names never clash between tests
    // or data rows.
    QString path(const QString& name) const { return m_dir->filePath(name); }

    testfiles::PerTestFolder<QTemporaryDir> m_dir;
};

void TestKeldTableFile::init() {
    // A new, empty folder for each test function and data row. fileNameIsUsedAsGiven and
    // failedSaveLeavesOldFile count on it holding only their own files.
    QVERIFY(m_dir.renew());
}

void TestKeldTableFile::cleanup() {
    m_dir.drop();
}

void TestKeldTableFile::roundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("indexName");
    QTest::addColumn<QString>("indexFieldNames");

    // Only a .json ending, in any letter case, gives JSON, so .FDS, no extension and .json.bak all
    // write binary. The rows also set the order by index name, by a field list with :D suffixes,
    // or not at all.
    QTest::newRow("binary, .fds") << u"Lexicon_RO.FDS"_s << false << u"ByText"_s << QString();
    QTest::newRow("binary, no extension")
        << u"FrmEditParam_0"_s << false << QString() << u"Moment:D;Id"_s;
    QTest::newRow("binary, .json.bak") << u"table.json.bak"_s << false << u"Unic"_s << QString();
    QTest::newRow("JSON") << u"table.json"_s << true << u"ById"_s << QString();
    QTest::newRow("JSON, upper case") << u"TABLE.JSON"_s << true << QString() << u"Flag;Id:D"_s;
    QTest::newRow("JSON, insertion order") << u"t.Json"_s << true << QString() << QString();
}

void TestKeldTableFile::roundTrip() {
    QFETCH(QString, name);
    QFETCH(bool, json);
    QFETCH(QString, indexName);
    QFETCH(QString, indexFieldNames);

    auto table = everyTypeTable();
    // Field names take precedence over the index name, the same choice contents makes when it
    // restores them.
    if (!indexFieldNames.isEmpty())
        table->SetIndexFieldNames(indexFieldNames);
    else
        table->SetIndexName(indexName);
    // The order under the chosen index, compared with the loaded table's order to show that
    // ordering is restored.
    const QList<int> order = ids(*table);
    table->SaveToFile(path(name));
    const QByteArray bytes = testfiles::readBytes(path(name));
    // The start of the bytes tells the two formats apart: JSON begins with a brace, binary with
    // the magic.
    QCOMPARE(bytes.startsWith("{"), json);
    QCOMPARE(bytes.startsWith(TKeldBinaryTableFormat::Magic()), !json);

    TKeldMemTable loaded;
    loaded.LoadFromFile(path(name));
    QVERIFY(loaded.Active());
    QCOMPARE(loaded.FieldDefs(), table->FieldDefs());
    QCOMPARE(loaded.IndexDefs(), table->IndexDefs());
    QCOMPARE(loaded.IndexName(), table->IndexName());
    QCOMPARE(loaded.IndexFieldNames(), table->IndexFieldNames());
    // ids checks the order under the restored index. contents checks insertion order, so record 3
    // must still sit between 1 and 2.
    QCOMPARE(ids(loaded), order);
    QCOMPARE(contents(loaded), contents(*table));
    // Makes sure four records came back, so the equality above cannot pass on two empty tables.
    QCOMPARE(contents(loaded).size(), 4);
    // The unique index is in force again.
    loaded.Append();
    loaded.Fields(0)->SetAsInteger(2);
    QVERIFY_THROWS_EXCEPTION(EKeyViolation, loaded.Post());
    loaded.Cancel();

    // Saving what was loaded gives the same file.
    loaded.SaveToFile(path(u"again"_s + name));
    // The bytes must be identical, so field, index, order and value encodings must all be
    // reproduced exactly.
    QCOMPARE(testfiles::readBytes(path(u"again"_s + name)), bytes);
}

void TestKeldTableFile::fileNameIsUsedAsGiven() {
    auto table = everyTypeTable();
    // Both names are kept exactly as given, and afterwards the folder holds only these two
    // entries, so no other file is left behind.
    table->SaveToFile(path(u"FrmEditParam_0"_s));
    table->SaveToFile(path(u"Lexicon.FDS"_s));
    QCOMPARE(testfiles::entries(m_dir->path()),
             QStringList({u"FrmEditParam_0"_s, u"Lexicon.FDS"_s}));
}

void TestKeldTableFile::failedSaveLeavesOldFile() {
    auto table = everyTypeTable();
    // A folder that is missing fails for every user.
    const QString nowhere = path(u"missing/table.fds"_s);
    // The message must contain the full path that could not be created.
    const auto missing =
        testfiles::thrownMessage<EFCreateError>([&] { table->SaveToFile(nowhere); });
    QVERIFY2(missing && missing->contains(nowhere), missing ? qPrintable(*missing) : "no error");

    const QString file = path(u"table.fds"_s);
    // An existing file whose contents must survive the failed save.
    QVERIFY(testfiles::writeBytes(file, "old contents"));
    std::optional<QString> message;
    {
        // The new file is made and then cannot take the table, as on a full disk.
        testfiles::ScopedFileSizeLimit fullDisk(16);
        // The size limit must take effect; otherwise the save below could succeed and the test
        // would prove nothing.
        QVERIFY(fullDisk.isValid());
        message = testfiles::thrownMessage<EFCreateError>([&] { table->SaveToFile(file); });
    }
    QVERIFY2(message && message->contains(file), message ? qPrintable(*message) : "no error");
    // The old contents survive and no other entry is left in the folder after the failed save.
    QCOMPARE(testfiles::readBytes(file), QByteArray("old contents"));
    QCOMPARE(testfiles::entries(m_dir->path()), QStringList{u"table.fds"_s});
}

void TestKeldTableFile::loadErrors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents"); // null: no file; else loaded from memory
    QTest::addColumn<QString>("reason");      // empty: EFOpenError

    // A null QByteArray means no file is loaded at all. QByteArray("") is empty but not null, so
    // it is loaded from memory as zero bytes.
    QTest::newRow("missing file") << u"missing.fds"_s << QByteArray() << QString();
    QTest::newRow("empty binary file") << u"t.fds"_s << QByteArray("") << u"empty"_s;
    QTest::newRow("empty JSON file") << u"t.json"_s << QByteArray("") << u"empty"_s;
    // Bytes under a name with no extension are read as binary and lack the magic.
    QTest::newRow("foreign binary file")
        << u"t"_s << QByteArray("[Main]\r\nName=x\r\n") << u"not a table file"_s;
    // A .fds name is read as binary even when the bytes are JSON.
    QTest::newRow("JSON file in a binary name")
        << u"t.fds"_s << QByteArray("{\"format\":1}") << u"not a table file"_s;
    // A .json name is parsed as JSON, so bytes that are not JSON give a parse error rather than a
    // format one.
    QTest::newRow("not JSON") << u"t.json"_s << QByteArray("KEPTBL\r\n") << u"not valid JSON"_s;
    QTest::newRow("other JSON") << u"t.json"_s << QByteArray("[1, 2]") << u"not a table file"_s;
    QTest::newRow("newer JSON version")
        << u"t.json"_s << QByteArray(R"({"format": "KEP table", "version": 2})")
        << u"format version 2 is not supported"_s;
    // A binary file that is well formed in every part except version 2 in its header.
    QTest::newRow("newer binary version")
        << u"t.fds"_s << oneIntegerField().u32(0).file(2) << u"format version 2 is not supported"_s;
    // Two fields, an Integer A and a String T of size 2, shared by the record and index rows
    // below.
    const QByteArray jsonStart =
        R"({"format": "KEP table", "version": 1, "fields": [{"name": "A", "type": "Integer"},)"
        R"( {"name": "T", "type": "String", "size": 2}], )";
    QTest::newRow("JSON value of the wrong type")
        << u"t.json"_s << jsonStart + R"("records": [[1, 2]]})" << u"not a String value"_s;
    // "abc" is three characters against a size of 2, and the reason names the record, counted from
    // 1.
    QTest::newRow("JSON text too long")
        << u"t.json"_s << jsonStart + R"("records": [[1, "abc"]]})" << u"record 1"_s;
    // A record must list one value per field, and there are 2 fields here.
    QTest::newRow("JSON record too short")
        << u"t.json"_s << jsonStart + R"("records": [[1]]})" << u"list of 2 values"_s;
    QTest::newRow("JSON fraction in an integer")
        << u"t.json"_s << jsonStart + R"("records": [[1.5, "a"]]})" << u"whole number"_s;
    // Loading enforces the unique index, so two records with A 1 fail with a key violation.
    QTest::newRow("JSON duplicate key in a unique index")
        << u"t.json"_s
        << jsonStart + R"("indexes": [{"name": "U", "fields": "A", "options": ["unique"]}],)"
                       R"( "records": [[1, "a"], [1, "b"]]})"
        << u"Key violation"_s;
    QTest::newRow("JSON index on a missing field")
        << u"t.json"_s << jsonStart + R"("indexes": [{"name": "U", "fields": "B"}], "records": []})"
        << u"field 'B' not found"_s;
    // indexName must name a defined index, and here no index is defined.
    QTest::newRow("JSON unknown current index")
        << u"t.json"_s << jsonStart + R"("indexName": "Nope", "records": []})" << u"'Nope'"_s;
    QTest::newRow("JSON unknown field type")
        << u"t.json"_s
        << QByteArray(R"({"format": "KEP table", "version": 1,)"
                      R"( "fields": [{"name": "A", "type": "Currency"}], "records": []})")
        << u"unknown type"_s;
}

void TestKeldTableFile::loadErrors() {
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);

    const QString file = path(name);
    TKeldMemTable table;
    // Contents given are loaded from memory under the file's name, so errors name that path though
    // nothing is on disk.
    const auto load = [&] {
        if (contents.isNull())
            table.LoadFromFile(file);
        else
            table.LoadFromBytes(contents, file);
    };
    // For the missing file, only an EFOpenError naming the path is checked.
    if (reason.isEmpty()) {
        const auto message = testfiles::thrownMessage<EFOpenError>(load);
        QVERIFY2(message && message->contains(file), "no EFOpenError naming the file");
        return;
    }
    try {
        load();
        QFAIL("the file loaded");
    } catch (const EDataSetFileError& error) {
        // The file name, the message and the reason are checked apart: the message must carry the
        // path, and the reason the cause given by the row.
        QCOMPARE(error.fileName(), file);
        QVERIFY2(error.message().contains(file), qPrintable(error.message()));
        QVERIFY2(error.reason().contains(reason), qPrintable(error.message()));
    }
    // A new table stays inactive after a failed load.
    QVERIFY(!table.Active());
}

// The damage tests load from memory; this one reads a damaged file of each format from disk.
void TestKeldTableFile::failedLoadLeavesTableUnchanged_data() {
    addFileFormats();
}

void TestKeldTableFile::failedLoadLeavesTableUnchanged() {
    QFETCH(QString, name);

    // Unlike in loadErrors, the table is open and ordered by an index, so a failed load must keep
    // both its records and its current index.
    auto table = everyTypeTable();
    table->SetIndexName(u"ByText"_s);
    const QList<QVariantList> before = contents(*table);
    const QString bad = path(u"bad_"_s + name);
    // The text "rubbish" fails whether it is read as binary or as JSON.
    QVERIFY(testfiles::writeBytes(bad, "rubbish"));
    const auto message =
        testfiles::thrownMessage<EDataSetFileError>([&] { table->LoadFromFile(bad); });
    QVERIFY2(message && message->contains(bad), message ? qPrintable(*message) : "no error");
    QVERIFY(table->Active());
    QCOMPARE(table->IndexName(), u"ByText"_s);
    QCOMPARE(contents(*table), before);
}

void TestKeldTableFile::jsonMembers_data() {
    // kJsonTable with `from`, which it holds once, replaced by `to`.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("reason"); // empty: loads both records

    // Replacing a string with itself leaves the file unchanged, the baseline that must load both
    // records.
    QTest::newRow("sound") << QByteArray("\"Ana\"") << QByteArray("\"Ana\"") << QString();
    // Dropping recordCount still loads both records.
    QTest::newRow("no record count, as files of the previous version")
        << QByteArray("\"recordCount\": 2,") << QByteArray() << QString();

    // The document.
    QTest::newRow("records renamed") << QByteArray("\"records\"") << QByteArray("\"recordz\"")
                                     << u"unknown member \"recordz\""_s;
    QTest::newRow("member renamed in another letter case")
        << QByteArray("\"indexName\"") << QByteArray("\"indexname\"")
        << u"unknown member \"indexname\""_s;
    // from includes the comma and line break before the member, so the JSON left behind stays
    // valid.
    QTest::newRow("records missing")
        << ",\n    " + kJsonRecords << QByteArray() << u"\"records\" is missing"_s;
    // Here the comma after the member goes with it, for the same reason.
    QTest::newRow("fields missing") << kJsonFields + ",\n"
                                    << QByteArray() << u"\"fields\" is missing"_s;
    QTest::newRow("version missing")
        << QByteArray("\"version\": 1,") << QByteArray() << u"\"version\" is missing"_s;
    QTest::newRow("extra member") << QByteArray("\"indexFieldNames\": \"\",")
                                  << QByteArray("\"indexFieldNames\": \"\", \"comment\": \"x\",")
                                  << u"unknown member \"comment\""_s;
    QTest::newRow("records an object")
        << kJsonRecords << QByteArray("\"records\": {}") << u"\"records\" must be a list"_s;
    QTest::newRow("fields an object")
        << kJsonFields << QByteArray("\"fields\": {}") << u"\"fields\" must be a list"_s;
    QTest::newRow("indexes a text")
        << kJsonIndexes << QByteArray("\"indexes\": \"\"") << u"\"indexes\" must be a list"_s;
    QTest::newRow("indexName a number")
        << QByteArray("\"indexName\": \"ByName\"") << QByteArray("\"indexName\": 1")
        << u"\"indexName\" must be a string"_s;
    QTest::newRow("version a text")
        << QByteArray("\"version\": 1") << QByteArray("\"version\": \"1\"")
        << u"\"version\" must be a whole number"_s;
    QTest::newRow("record count a text")
        << QByteArray("\"recordCount\": 2") << QByteArray("\"recordCount\": \"2\"")
        << u"\"recordCount\" must be a whole number"_s;
    // recordCount must be within range and equal the number of records: -1 is out of range, and 3
    // against two records is a mismatch.
    QTest::newRow("record count negative")
        << QByteArray("\"recordCount\": 2") << QByteArray("\"recordCount\": -1")
        << u"\"recordCount\" is out of range"_s;
    QTest::newRow("record count too high")
        << QByteArray("\"recordCount\": 2") << QByteArray("\"recordCount\": 3")
        << u"\"recordCount\" is 3, but \"records\" holds 2"_s;
    // Removing a whole record line, comma included, leaves valid JSON with one record.
    QTest::newRow("record line lost") << QByteArray("[1, \"Ana\"],\n") << QByteArray()
                                      << u"\"recordCount\" is 2, but \"records\" holds 1"_s;
    QTest::newRow("record line added")
        << QByteArray("[1, \"Ana\"],") << QByteArray("[1, \"Ana\"], [3, \"Eva\"],")
        << u"\"recordCount\" is 2, but \"records\" holds 3"_s;
    // Records are lists by position. An object keyed by field name is refused, and records are
    // numbered from 1.
    QTest::newRow("record not a list")
        << QByteArray("[2, \"Ion\"]") << QByteArray("{\"Code\": 2, \"Name\": \"Ion\"}")
        << u"record 2 must be a list of 2 values"_s;

    // A field.
    QTest::newRow("field member renamed") << QByteArray("\"size\"") << QByteArray("\"Size\"")
                                          << u"unknown member \"Size\" in field 2"_s;
    // Fields and indexes are numbered from 1 in list order. Code is field 1 and Name is field 2,
    // which the size rows name.
    QTest::newRow("field name missing") << QByteArray("{\"name\": \"Code\", ") << QByteArray("{")
                                        << u"\"name\" of field 1 is missing"_s;
    // from begins with the comma, so the object stays valid once the type is removed.
    QTest::newRow("field type missing") << QByteArray(", \"type\": \"Integer\"") << QByteArray()
                                        << u"\"type\" of field 1 is missing"_s;
    QTest::newRow("field extra member")
        << QByteArray("\"required\": true}") << QByteArray("\"required\": true, \"default\": 0}")
        << u"unknown member \"default\" in field 1"_s;
    QTest::newRow("field name a number")
        << QByteArray("\"name\": \"Code\"") << QByteArray("\"name\": 7")
        << u"\"name\" of field 1 must be a string"_s;
    QTest::newRow("field size a text")
        << QByteArray("\"size\": 10") << QByteArray("\"size\": \"10\"")
        << u"\"size\" of field 2 must be a whole number"_s;
    // The number 1 is not accepted where true or false is expected.
    QTest::newRow("field required a number")
        << QByteArray("\"required\": true") << QByteArray("\"required\": 1")
        << u"\"required\" of field 1 must be true or false"_s;
    // The second field object is replaced by the string "Name".
    QTest::newRow("field not an object")
        << QByteArray("{\"name\": \"Name\", \"type\": \"String\", \"size\": 10}")
        << QByteArray("\"Name\"") << u"field 2 must be an object"_s;

    // An index.
    QTest::newRow("index member renamed")
        << QByteArray("\"descFields\"") << QByteArray("\"descfields\"")
        << u"unknown member \"descfields\" in index 1"_s;
    // The comma after the member goes with it, so the index object stays valid.
    QTest::newRow("index fields missing") << QByteArray("\"fields\": \"Name\", ") << QByteArray()
                                          << u"\"fields\" of index 1 is missing"_s;
    QTest::newRow("index extra member")
        << QByteArray("\"caseInsFields\": \"Name\"}")
        << QByteArray("\"caseInsFields\": \"Name\", \"active\": true}")
        << u"unknown member \"active\" in index 1"_s;
    // The options list is replaced by a bare string, then in the next row by a list holding a
    // number.
    QTest::newRow("index options a text") << QByteArray("[\"unique\"]") << QByteArray("\"unique\"")
                                          << u"\"options\" of index 1 must be a list"_s;
    QTest::newRow("index option a number")
        << QByteArray("[\"unique\"]") << QByteArray("[1]")
        << u"\"options\" of index 1 must be a list of option names"_s;
    // null is refused for caseInsFields; it must be a string, which may be empty, as descFields is
    // in kJsonTable.
    QTest::newRow("index case-insensitive fields null")
        << QByteArray("\"caseInsFields\": \"Name\"") << QByteArray("\"caseInsFields\": null")
        << u"\"caseInsFields\" of index 1 must be a string"_s;
}

void TestKeldTableFile::jsonMembers() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, reason);

    // Each from must occur exactly once, because replace changes every occurrence and would
    // otherwise damage more than the intended spot.
    QCOMPARE(kJsonTable.count(from), 1);
    const QByteArray edited = QByteArray(kJsonTable).replace(from, to);
    const QString file = path(u"t.json"_s);
    TKeldMemTable table;
    if (reason.isEmpty()) {
        table.LoadFromBytes(edited, file);
        // The loaded records, in insertion order, are exactly the two in kJsonTable.
        QCOMPARE(contents(table), (QList<QVariantList>{{1, u"Ana"_s}, {2, u"Ion"_s}}));
        QCOMPARE(table.IndexName(), u"ByName"_s);
        return;
    }
    const auto message =
        testfiles::thrownMessage<EDataSetFileError>([&] { table.LoadFromBytes(edited, file); });
    QVERIFY2(message, "the damaged file loaded");
    QVERIFY2(message->contains(file) && message->contains(reason), qPrintable(*message));
    QVERIFY(!table.Active());
}

void TestKeldTableFile::craftedBinaryFiles_data() {
    // Files with a correct checksum whose contents are wrong: the reader must check every
    // count and length itself.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason"); // empty: loads

    // One record with a null-flag byte of 0 and the value 7. In the next row, flag 1 marks the
    // value null and no value bytes follow.
    QTest::newRow("sound") << oneIntegerField().u32(1).u8(0).u32(7).file() << QString();
    QTest::newRow("sound, null value") << oneIntegerField().u32(1).u8(1).file() << QString();
    // A field count of 0xFFFFFFFF, which is 4294967295, is refused by its count.
    QTest::newRow("huge field count")
        << BinaryFile().u32(0xFFFFFFFF).field("A", ftInteger).file() << u"4294967295 fields"_s;
    QTest::newRow("no fields") << BinaryFile().u32(0).u32(0).str("").str("").u32(0).file()
                               << u"0 fields"_s;
    // 0xFFFFFFFE is 4294967294 records.
    QTest::newRow("huge record count")
        << oneIntegerField().u32(0xFFFFFFFE).u8(0).u32(7).file() << u"4294967294 records"_s;
    // The field list is all there; the records it promises are not. Refused before the store for
    // 65,535 columns is made or a record is read.
    BinaryFile wide;
    wide.u32(0xFFFF);
    for (int i = 0; i < 0xFFFF; ++i)
        wide.field("F" + QByteArray::number(i), ftInteger);
    // A record takes at least its null flags, one bit per field: 65,535 bits round up to 8192
    // bytes. So 1000 records need 8,192,000 bytes, and exactly 0x2000 = 8192 bytes follow.
    wide.u32(0).str("").str("").u32(1000).raw(QByteArray(0x2000, '\0').constData(), 0x2000);
    QTest::newRow("65,535 fields, 1,000 records promised, 1 present")
        << wide.file() << u"1000 records need at least 8192000 bytes, and 8192 remain"_s;
    // Three records are promised and one is present.
    QTest::newRow("more records than bytes")
        << oneIntegerField().u32(3).u8(0).u32(7).file() << u"runs past the end"_s;
    // A name length of 0xFFFFFFF0 with one byte behind it.
    QTest::newRow("huge name length")
        << BinaryFile().u32(1).u32(0xFFFFFFF0).raw("A", 1).u8(ftInteger).u32(0).u32(0).u8(0).file()
        << u"runs past the end"_s;
    // A blob length of 0x7FFFFFFF with two bytes behind it.
    QTest::newRow("huge blob length") << BinaryFile()
                                             .u32(1)
                                             .field("B", ftBlob)
                                             .u32(0)
                                             .str("")
                                             .str("")
                                             .u32(1)
                                             .u8(0)
                                             .u32(0x7FFFFFFF)
                                             .raw("xy", 2)
                                             .file()
                                      << u"runs past the end"_s;
    // A field type of 99 is refused as a bad definition, and so are flags of 2 in the next row.
    QTest::newRow("unknown field type")
        << BinaryFile().u32(1).field("A", 99).u32(0).file() << u"bad definition of field 1"_s;
    QTest::newRow("unknown field flags")
        << BinaryFile().u32(1).field("A", ftInteger, 0, 0, 2).u32(0).file()
        << u"bad definition of field 1"_s;
    // A String field with a size of 0.
    QTest::newRow("text field without size")
        << BinaryFile().u32(1).field("T", ftString).u32(0).str("").str("").u32(0).file()
        << u"size of 1 to"_s;
    // The names A and a clash, so field names are compared without regard to letter case.
    QTest::newRow("two fields of one name")
        << BinaryFile().u32(2).field("A", ftInteger).field("a", ftInteger).u32(0).file()
        << u"already a field"_s;
    QTest::newRow("name not UTF-8")
        << BinaryFile().u32(1).field("\xff\xfe", ftInteger).u32(0).file() << u"not valid UTF-8"_s;
    // A Boolean stored as the byte 2 is refused within record 1.
    QTest::newRow("Boolean of 2") << BinaryFile()
                                         .u32(1)
                                         .field("B", ftBoolean)
                                         .u32(0)
                                         .str("")
                                         .str("")
                                         .u32(1)
                                         .u8(0)
                                         .u8(2)
                                         .file()
                                  << u"record 1"_s;
    // Three bytes of text in a String field of size 2.
    QTest::newRow("text longer than its field") << BinaryFile()
                                                       .u32(1)
                                                       .field("T", ftString, 2)
                                                       .u32(0)
                                                       .str("")
                                                       .str("")
                                                       .u32(1)
                                                       .u8(0)
                                                       .str("abc")
                                                       .file()
                                                << u"record 1"_s;
    // The value 1000 in a decimal field of precision 3 is refused.
    QTest::newRow("decimal over its precision") << BinaryFile()
                                                       .u32(1)
                                                       .field("D", ftBCD, 0, 3)
                                                       .u32(0)
                                                       .str("")
                                                       .str("")
                                                       .u32(1)
                                                       .u8(0)
                                                       .i64(1000)
                                                       .file()
                                                << u"record 1"_s;
    // A date stored as the 32-bit value 5 is refused.
    QTest::newRow("date out of range")
        << BinaryFile().u32(1).field("D", ftDate).u32(0).str("").str("").u32(1).u8(0).u32(5).file()
        << u"record 1"_s;
    // Null flag 0x02 is the bit of a second field, which this file does not have.
    QTest::newRow("null flags of missing fields")
        << oneIntegerField().u32(1).u8(0x02).u32(7).file() << u"bad null flags"_s;
    // One byte follows the last record.
    QTest::newRow("data after the records")
        << oneIntegerField().u32(1).u8(0).u32(7).u8(0).file() << u"unexpected data"_s;
    // An index is its name, its fields, 32-bit options, then two strings. An options value of 8 is
    // not accepted.
    QTest::newRow("index option unknown") << BinaryFile()
                                                 .u32(1)
                                                 .field("A", ftInteger)
                                                 .u32(1)
                                                 .str("I")
                                                 .str("A")
                                                 .u32(8)
                                                 .str("")
                                                 .str("")
                                                 .str("")
                                                 .str("")
                                                 .u32(0)
                                                 .file()
                                          << u"bad options of index 1"_s;
    // An index whose fields string is empty.
    QTest::newRow("index without fields") << BinaryFile()
                                                 .u32(1)
                                                 .field("A", ftInteger)
                                                 .u32(1)
                                                 .str("I")
                                                 .str("")
                                                 .u32(0)
                                                 .str("")
                                                 .str("")
                                                 .str("")
                                                 .str("")
                                                 .u32(0)
                                                 .file()
                                          << u"has no fields"_s;
    // The stored length is one more than the payload, then in the next row one less.
    QTest::newRow("length says more than there is")
        << oneIntegerField().u32(0).file(1, 1) << u"truncated"_s;
    QTest::newRow("length says less than there is")
        << oneIntegerField().u32(0).file(1, -1) << u"length does not match"_s;
}

void TestKeldTableFile::craftedBinaryFiles() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);

    const QString file = path(u"crafted"_s);
    TKeldMemTable table;
    // Each sound row must give exactly one record, whether its value is 7 or null.
    if (reason.isEmpty()) {
        table.LoadFromBytes(contents, file);
        QCOMPARE(table.RecordCount(), 1);
        return;
    }
    try {
        table.LoadFromBytes(contents, file);
        QFAIL("the file loaded");
    } catch (const EDataSetFileError& error) {
        QVERIFY2(error.message().contains(file), qPrintable(error.message()));
        QVERIFY2(error.reason().contains(reason), qPrintable(error.message()));
    }
}

void TestKeldTableFile::everyTruncationIsRefused_data() {
    addFileFormats();
}

void TestKeldTableFile::everyTruncationIsRefused() {
    QFETCH(QString, name);

    const QString original = path(name);
    everyTypeTable()->SaveToFile(original);
    const QByteArray bytes = testfiles::readBytes(original);
    const QString damaged = path(u"cut_"_s + name);
    // Prefix sizes run from 0 to size-1, so the whole file itself is never loaded here.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        const QByteArray cut = bytes.left(size);
        TKeldMemTable table;
        try {
            table.LoadFromBytes(cut, damaged);
            // Only cutting the line end after the document leaves the whole document.
            QVERIFY2(cut.trimmed() == bytes.trimmed(),
                     qPrintable(u"loaded when cut to %1 bytes"_s.arg(size)));
        } catch (const EDataSetFileError& error) {
            QVERIFY2(error.message().contains(damaged), qPrintable(error.message()));
        }
    }
}

void TestKeldTableFile::byteFlips_data() {
    addFileFormats();
}

void TestKeldTableFile::byteFlips() {
    QFETCH(QString, name);
    const bool json = name.endsWith(u".json");

    const QString original = path(name);
    const auto source = everyTypeTable();
    source->SaveToFile(original);
    const QByteArray bytes = testfiles::readBytes(original);
    const QString damaged = path(u"flip_"_s + name);
    int loaded = 0;
    int refused = 0;
    // Every byte, with three kinds of damage each.
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        // XOR with 0x01 flips the lowest bit, with 0x80 the highest, and with 0xFF every bit. For
        // example 0x7B becomes 0x7A, 0xFB and 0x84.
        for (const char mask : {char(0x01), char(0x80), char(0xFF)}) {
            QByteArray flipped = bytes;
            flipped[at] = char(flipped[at] ^ mask);
            TKeldMemTable table;
            try {
                table.LoadFromBytes(flipped, damaged);
                // A JSON flip may still make a sound table with another value or name.
                QVERIFY2(json, qPrintable(u"damage at byte %1 not detected"_s.arg(at)));
                ++loaded;
                // A JSON flip that loads cannot add records beyond the 4 saved.
                QVERIFY(table.RecordCount() <= 4);
            } catch (const EDataSetFileError& error) {
                QVERIFY2(error.message().contains(damaged), qPrintable(error.message()));
                ++refused;
            }
        }
    }
    // Reports how many damaged files were refused and how many loaded.
    qInfo("%s: %d damaged files refused, %d loaded", qPrintable(name), refused, loaded);
    // Every attempt either loaded or was refused, three per byte.
    QCOMPARE(loaded + refused, int(bytes.size() * 3));
}

QTEST_GUILESS_MAIN(TestKeldTableFile)
#include "tst_keldtablefile.moc"
