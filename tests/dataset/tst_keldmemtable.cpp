/*
 * Tests for the in-memory dataset TKeldMemTable, with its field and index definitions, fields,
 * indexes, filters, bookmarks and data links. Most slots start from peopleTable, which defines
 * four fields, appends some of the six kPeople rows through addPerson and returns to the first
 * record; ids then walks the visible records to show their order. logEvents and LoggingLink turn
 * dataset events and link notifications into string lists that are compared against expected
 * sequences, and dataSetError turns a thrown EDataSetError into its message so the text can be
 * checked. Data-driven slots pair a row table with a slot that replays an operation named by a
 * string.
 */
#include "KeldDataLink.h"
#include "KeldDataSetErrors.h"
#include "KeldField.h"
#include "KeldMemTable.h"
#include "testfiles.h"

#include <QtTest>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// ID Integer (required), Name String(20), City WideString(30), Amount FMTBcd(10, 2), with six
// records whose names and cities differ in letter case, carry non-Latin-1 letters and nulls.
struct Person {
    int id;
    // Name, City and Amount are variants so a row can hold null as an invalid QVariant; amounts
    // are given as text and converted by the decimal field.
    QVariant name;
    QVariant city;
    QVariant amount;
};

// Row i holds ID i+1, so insertion order and ID order agree, and the expected orders elsewhere
// rely on it: records 1 and 3 differ in Name only by case, record 4 has a null City, record 3 a
// null Amount, and records 2 and 6 share Amount 5.
const QList<Person> kPeople = {
    {1, u"ana"_s, u"Cluj"_s, u"10.50"_s},   {2, u"Bogdan"_s, u"Iași"_s, u"5"_s},
    {3, u"Ana"_s, u"Cluj"_s, QVariant()},   {4, u"dan"_s, QVariant(), u"7.25"_s},
    {5, u"Ștefan"_s, u"Brașov"_s, u"-1"_s}, {6, u"Bob"_s, u"cluj"_s, u"5"_s},
};

// A null variant leaves its field null; Post throws when the ID is missing or a unique key
// repeats, leaving the table in insert state.
void addPerson(TKeldMemTable& table, const Person& person) {
    table.Append();
    table.FieldByName(u"ID"_s)->SetAsInteger(person.id);
    table.FieldByName(u"Name"_s)->SetAsVariant(person.name);
    table.FieldByName(u"City"_s)->SetAsVariant(person.city);
    table.FieldByName(u"Amount"_s)->SetAsVariant(person.amount);
    table.Post();
}

// For the decimal type the size argument is the scale and the last argument the precision, so
// Amount keeps two decimals within ten digits, as 3.00 later shows.
std::unique_ptr<TKeldMemTable> peopleTable(qsizetype count = kPeople.size()) {
    auto table = std::make_unique<TKeldMemTable>();
    table->FieldDefs().Add(u"ID"_s, ftInteger, 0, true);
    table->FieldDefs().Add(u"Name"_s, ftString, 20);
    table->FieldDefs().Add(u"City"_s, ftWideString, 30);
    table->FieldDefs().Add(u"Amount"_s, ftFMTBcd, 2, false, 10);
    table->CreateDataSet();
    for (qsizetype i = 0; i < count; ++i)
        addPerson(*table, kPeople[i]);
    // Appending leaves the cursor on the last record; the tests expect to start on the first, with
    // Bof set.
    table->First();
    return table;
}

// The IDs of the visible records, in order; the cursor ends after the last.
QList<int> ids(TKeldDataSet& table) {
    QList<int> result;
    for (table.First(); !table.Eof(); table.Next())
        result.append(table.FieldByName(u"ID"_s)->AsInteger());
    return result;
}

// Reads the current record only; unlike ids it never moves the cursor.
int currentId(const TKeldDataSet& table) {
    return table.FieldByName(u"ID"_s)->AsInteger();
}

// Turns a state into the text logged by OnStateChange; a value outside the listed cases gives an
// empty string.
QString stateName(TKeldDataSetState state) {
    switch (state) {
    case dsInactive:
        return u"dsInactive"_s;
    case dsBrowse:
        return u"dsBrowse"_s;
    case dsEdit:
        return u"dsEdit"_s;
    case dsInsert:
        return u"dsInsert"_s;
    case dsFilter:
        return u"dsFilter"_s;
    }
    return QString();
}

// Records every event of a dataset, in order.
void logEvents(TKeldDataSet& table, QStringList& log) {
    // note makes a fresh handler per event; name points at a string literal, so the captured
    // pointer stays valid.
    const auto note = [&log](const char* name) {
        return [&log, name](TKeldDataSet&) { log.append(QString::fromLatin1(name)); };
    };
    table.BeforeOpen = note("BeforeOpen");
    table.AfterOpen = note("AfterOpen");
    table.BeforeClose = note("BeforeClose");
    table.AfterClose = note("AfterClose");
    table.BeforeInsert = note("BeforeInsert");
    table.AfterInsert = note("AfterInsert");
    table.BeforeEdit = note("BeforeEdit");
    table.AfterEdit = note("AfterEdit");
    table.BeforePost = note("BeforePost");
    table.AfterPost = note("AfterPost");
    table.BeforeCancel = note("BeforeCancel");
    table.AfterCancel = note("AfterCancel");
    table.BeforeDelete = note("BeforeDelete");
    table.AfterDelete = note("AfterDelete");
    table.BeforeScroll = note("BeforeScroll");
    table.AfterScroll = note("AfterScroll");
    table.OnNewRecord = note("OnNewRecord");
    // The state is read when the handler runs, so each entry shows the state just entered, such as
    // State:dsInsert during Insert.
    table.OnStateChange = [&log](TKeldDataSet& dataSet) {
        log.append(u"State:"_s + stateName(dataSet.State()));
    };
}

// Records each link notification as a short tag; RecordChanged with a null field means the whole
// record and is logged as an asterisk.
class LoggingLink : public TKeldDataLink {
public:
    QStringList log;

protected:
    void ActiveChanged() override { log.append(u"Active"_s); }
    void StateChanged() override { log.append(u"State"_s); }
    void DataSetChanged() override { log.append(u"Changed"_s); }
    void DataSetScrolled() override { log.append(u"Scrolled"_s); }
    void RecordChanged(TKeldField* field) override {
        log.append(u"Record:"_s + (field ? field->FieldName() : u"*"_s));
    }
    void UpdateData() override { log.append(u"UpdateData"_s); }
};

// Runs call and gives, through testfiles::thrownMessage, the message of the EDataSetError it
// throws; the tests treat an empty optional as nothing thrown.
template <typename F> std::optional<QString> dataSetError(F&& call) {
    return testfiles::thrownMessage<EDataSetError>(std::forward<F>(call));
}
} // namespace

class TestKeldMemTable : public QObject {
    Q_OBJECT

private slots:
    void fieldsByPositionAndName();
    void definitionsFoundByNameInAnyCase();
    void fieldValues_data();
    void fieldValues();
    void nullsAndConversionsOfEmptyRecords();
    void operationsNeedTheRightState_data();
    void operationsNeedTheRightState();
    void eventOrder_data();
    void eventOrder();
    void exceptionInBeforeEventStopsOperation();
    void positionsOfNewAndDeletedRecords_data();
    void positionsOfNewAndDeletedRecords();
    void failedPostLeavesTableUnchanged_data();
    void failedPostLeavesTableUnchanged();
    void indexOrder_data();
    void indexOrder();
    void uniqueIndexes_data();
    void uniqueIndexes();
    void editedKeyKeepsIndexOrder();
    void changingIndexKeepsCurrentRecord();
    void locate_data();
    void locate();
    void findKeyAndNearest_data();
    void findKeyAndNearest();
    void findKeyNeedsAnIndex();
    void filter();
    void filterCallbackCannotMoveTheCursor();
    void navigation();
    void bookmarks();
    void dataLinkNotifications();
    void disableControls_data();
    void disableControls();
    void linksOutliveOrDieBeforeDataSet();
    void emptyCloseAndReopen();
    void manyRecordsWithRandomKeys();
    void caseInsensitiveOrderOfMixedText();
};

void TestKeldMemTable::fieldsByPositionAndName() {
    auto table = peopleTable();
    QCOMPARE(table->FieldCount(), 4);
    TKeldField* name = table->Fields(1);
    QCOMPARE(name->FieldName(), u"Name"_s);
    QCOMPARE(name->DataType(), ftString);
    QCOMPARE(name->Size(), 20);
    QCOMPARE(name->Index(), 1);
    // Field lookup by name ignores case and returns the same field object as the positional
    // lookup.
    QCOMPARE(table->FieldByName(u"nAmE"_s), name);
    QCOMPARE(table->FindField(u"AMOUNT"_s)->Precision(), 10);
    QCOMPARE(table->FindField(u"Missing"_s), nullptr);
    QVERIFY(table->FieldByName(u"ID"_s)->Required());

    // FindField answers null for an unknown name, while FieldByName throws with the name quoted in
    // the message.
    const auto message = dataSetError([&] { table->FieldByName(u"Missing"_s); });
    QVERIFY(message);
    QVERIFY2(message->contains(u"'Missing'"_s), qPrintable(*message));
    table->setObjectName(u"People"_s);
    // Once the table has an object name, its errors start with that name and a colon.
    QVERIFY(dataSetError([&] { table->FieldByName(u"x"_s); })->startsWith(u"People: "_s));
    // Out-of-range positions throw EListError rather than EDataSetError, both above the last field
    // and below zero.
    QVERIFY_THROWS_EXCEPTION(EListError, table->Fields(4));
    QVERIFY_THROWS_EXCEPTION(EListError, table->Fields(-1));
}

void TestKeldMemTable::definitionsFoundByNameInAnyCase() {
    TKeldFieldDefs fields;
    fields.Add(u"Id"_s, ftInteger);
    fields.Add(u"Țară"_s, ftString, 5);
    fields.Add(u"Straße"_s, ftString, 5);
    QCOMPARE(fields.IndexOf(u"iD"_s), 0);
    QCOMPARE(fields.IndexOf(u"țARĂ"_s), 1);
    // Case folding maps the capital sharp s onto the small one but does not expand it to SS, and
    // accents are never stripped, as the next two lines show.
    QCOMPARE(fields.IndexOf(u"STRAẞE"_s), 2); // capital sharp s
    QCOMPARE(fields.IndexOf(u"STRASSE"_s), -1);
    QCOMPARE(fields.IndexOf(u"Tara"_s), -1);
    // A name equal to an existing one in another case is refused and the list keeps three entries.
    QVERIFY_THROWS_EXCEPTION(EDataSetError, fields.Add(u"ȚARĂ"_s, ftInteger));
    QCOMPARE(fields.Count(), 3);
    fields.Clear();
    QCOMPARE(fields.IndexOf(u"Id"_s), -1);
    // Add returns the new definition, keeping the name's case as given.
    QCOMPARE(fields.Add(u"ID"_s, ftInteger).Name, u"ID"_s);
    QCOMPARE(fields.IndexOf(u"id"_s), 0);

    // Removing an index moves the ones after it up.
    TKeldIndexDefs indexes;
    for (const QString& name : {u"ByA"_s, u"ByB"_s, u"ByC"_s, u"ByD"_s})
        indexes.Add(name, u"Id"_s);
    // Removal also matches in any case and reports false once the name is gone.
    QVERIFY(indexes.Remove(u"byb"_s));
    QVERIFY(!indexes.Remove(u"ByB"_s));
    QCOMPARE(indexes.IndexOf(u"ByA"_s), 0);
    QCOMPARE(indexes.IndexOf(u"BYC"_s), 1);
    QCOMPARE(indexes.IndexOf(u"byd"_s), 2);
    QCOMPARE(indexes[2].Name, u"ByD"_s);
    // A re-added index goes to the end, behind those that moved up.
    QCOMPARE(indexes.Add(u"BYB"_s, u"Id"_s).Name, u"BYB"_s);
    QCOMPARE(indexes.IndexOf(u"ByB"_s), 3);
    QVERIFY_THROWS_EXCEPTION(EDataSetError, indexes.Add(u"byc"_s, u"Id"_s));
    indexes.Clear();
    QCOMPARE(indexes.IndexOf(u"ByA"_s), -1);
    QCOMPARE(indexes.Count(), 0);
}

void TestKeldMemTable::fieldValues_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QVariant>("value");   // given with SetAsVariant; a QString uses SetAsString
    QTest::addColumn<QString>("asString"); // "!" followed by a part of the error message
    QTest::addColumn<QVariant>("asVariant");

    // Only ever given valid text, so the optional is dereferenced unchecked.
    const auto decimal = [](const char* text) {
        return QVariant::fromValue(*TKeldDecimal::FromString(QString::fromLatin1(text)));
    };
    const QDate date(2024, 12, 31);
    const QDateTime dateTime(date, QTime(23, 59, 58, 120));

    QTest::newRow("text") << int(ftString) << 5 << 0 << QVariant(u"abcde"_s) << u"abcde"_s
                          << QVariant(u"abcde"_s);
    QTest::newRow("text too long")
        << int(ftString) << 5 << 0 << QVariant(u"abcdef"_s) << u"!too long"_s << QVariant();
    QTest::newRow("wide text") << int(ftWideString) << 6 << 0 << QVariant(u"Ștefan"_s)
                               << u"Ștefan"_s << QVariant(u"Ștefan"_s);
    QTest::newRow("text keeps any letter")
        << int(ftString) << 3 << 0 << QVariant(u"ăîț"_s) << u"ăîț"_s << QVariant(u"ăîț"_s);
    // The lowest smallint value, kept exactly; 40000 in the next row is past the top.
    QTest::newRow("smallint") << int(ftSmallint) << 0 << 0 << QVariant(-32768) << u"-32768"_s
                              << QVariant(-32768);
    QTest::newRow("smallint out of range") << int(ftSmallint) << 0 << 0 << QVariant(40000)
                                           << u"!allowed range is -32768 to 32767"_s << QVariant();
    // Blanks around the digits are trimmed before parsing.
    QTest::newRow("integer from text")
        << int(ftInteger) << 0 << 0 << QVariant(u" 42 "_s) << u"42"_s << QVariant(42);
    QTest::newRow("integer from bad text")
        << int(ftInteger) << 0 << 0 << QVariant(u"4x"_s) << u"!not a valid integer"_s << QVariant();
    // A float stored in an integer field is rounded, so 2.5 becomes 3 rather than 2.
    QTest::newRow("integer rounds a float")
        << int(ftInteger) << 0 << 0 << QVariant(2.5) << u"3"_s << QVariant(3);
    // Empty text makes a number null, unlike a text field, where it is a value of its own.
    QTest::newRow("empty text makes a number null")
        << int(ftInteger) << 0 << 0 << QVariant(u""_s) << u""_s << QVariant();
    QTest::newRow("largeint extremes")
        << int(ftLargeint) << 0 << 0 << QVariant(std::numeric_limits<qlonglong>::min())
        << u"-9223372036854775808"_s << QVariant(std::numeric_limits<qlonglong>::min());
    QTest::newRow("float") << int(ftFloat) << 0 << 0 << QVariant(0.1) << u"0.1"_s << QVariant(0.1);
    QTest::newRow("float with a decimal comma")
        << int(ftFloat) << 0 << 0 << QVariant(u"1,5"_s) << u"1.5"_s << QVariant(1.5);
    // 12.345 has three decimals; at scale 2 the last digit 5 rounds up to 12.35.
    QTest::newRow("BCD rounds to its scale")
        << int(ftBCD) << 2 << 8 << QVariant(u"12.345"_s) << u"12.35"_s << decimal("12.35");
    // The double 0.1 arrives as the decimal 0.10, not as its binary expansion.
    QTest::newRow("BCD from a double")
        << int(ftBCD) << 2 << 8 << QVariant(0.1) << u"0.10"_s << decimal("0.10");
    // 123.4 at scale 2 is 123.40, five digits, past precision 4, so the field refuses it and
    // quotes precision and scale.
    QTest::newRow("BCD over its precision")
        << int(ftBCD) << 2 << 4 << QVariant(u"123.4"_s) << u"!precision 4, scale 2"_s << QVariant();
    // 28 integer and 10 decimal digits, 38 in all, kept to the last digit.
    QTest::newRow("FMTBcd keeps 38 digits")
        << int(ftFMTBcd) << 10 << 38 << decimal("1234567890123456789012345678.0123456789")
        << u"1234567890123456789012345678.0123456789"_s
        << decimal("1234567890123456789012345678.0123456789");
    // Day, month and year separated by dots are accepted; AsString gives the ISO form.
    QTest::newRow("date from Romanian text")
        << int(ftDate) << 0 << 0 << QVariant(u"31.12.2024"_s) << u"2024-12-31"_s << QVariant(date);
    QTest::newRow("date from a date-time")
        << int(ftDate) << 0 << 0 << QVariant(dateTime) << u"2024-12-31"_s << QVariant(date);
    // Year 10000 cannot be stored as a date and is refused.
    QTest::newRow("date out of range") << int(ftDate) << 0 << 0 << QVariant(QDate(10000, 1, 1))
                                       << u"!outside the dates"_s << QVariant();
    // Milliseconds appear in AsString here, but not in the next row, where they are zero and
    // seconds show as :00.
    QTest::newRow("date-time") << int(ftDateTime) << 0 << 0 << QVariant(dateTime)
                               << u"2024-12-31 23:59:58.120"_s << QVariant(dateTime);
    QTest::newRow("date-time from text")
        << int(ftDateTime) << 0 << 0 << QVariant(u"2024-12-31T23:59"_s) << u"2024-12-31 23:59:00"_s
        << QVariant(QDateTime(date, QTime(23, 59)));
    QTest::newRow("Boolean") << int(ftBoolean) << 0 << 0 << QVariant(true) << u"True"_s
                             << QVariant(true);
    QTest::newRow("Boolean from text")
        << int(ftBoolean) << 0 << 0 << QVariant(u"false"_s) << u"False"_s << QVariant(false);
    QTest::newRow("Boolean from bad text") << int(ftBoolean) << 0 << 0 << QVariant(u"maybe"_s)
                                           << u"!not a valid Boolean"_s << QVariant();
    // The explicit length keeps the embedded zero byte, at which a plain C-string constructor
    // would stop.
    const QByteArray blob("a\0\xc4\x83", 4); // as text: UTF-8
    QTest::newRow("blob") << int(ftBlob) << 0 << 0 << QVariant(blob) << QString::fromUtf8(blob)
                          << QVariant(blob);
    QTest::newRow("blob refuses a date")
        << int(ftBlob) << 0 << 0 << QVariant(date) << u"!as type Date"_s << QVariant();
}

void TestKeldMemTable::fieldValues() {
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(int, precision);
    QFETCH(QVariant, value);
    QFETCH(QString, asString);
    QFETCH(QVariant, asVariant);

    TKeldMemTable table;
    // Precision is given only for the BCD types; other rows pass 0.
    table.FieldDefs().Add(u"F"_s, TKeldFieldType(type), size, false, precision);
    table.CreateDataSet();
    table.Append();
    TKeldField* field = table.Fields(0);
    // QString values go through SetAsString so text parsing is tested; every other value goes
    // through SetAsVariant.
    const auto set = [&] {
        if (value.typeId() == QMetaType::QString)
            field->SetAsString(value.toString());
        else
            field->SetAsVariant(value);
    };
    // A refused value must name the field in quotes and leave it null.
    if (asString.startsWith(u'!')) {
        const auto message = dataSetError(set);
        QVERIFY2(message, "no error");
        QVERIFY2(message->contains(asString.mid(1)), qPrintable(*message));
        QVERIFY2(message->contains(u"'F'"_s), qPrintable(*message));
        QVERIFY(field->IsNull());
        return;
    }
    set();
    table.Post();
    QCOMPARE(field->AsString(), asString);
    QCOMPARE(field->AsVariant(), asVariant);
    QCOMPARE(field->IsNull(), !asVariant.isValid());
    // What AsString gives, SetAsString takes back.
    table.Edit();
    field->SetAsString(asString);
    QCOMPARE(field->AsVariant(), asVariant);
}

void TestKeldMemTable::nullsAndConversionsOfEmptyRecords() {
    auto table = peopleTable(0);
    // An empty dataset reads null everywhere.
    TKeldField* amount = table->FieldByName(u"Amount"_s);
    QVERIFY(amount->IsNull());
    QCOMPARE(amount->AsFloat(), 0.0);
    QCOMPARE(amount->AsString(), QString());
    QVERIFY(!amount->AsVariant().isValid());

    table->Append();
    TKeldField* name = table->FieldByName(u"Name"_s);
    QVERIFY(name->IsNull());
    name->SetAsString(u""_s); // empty text is a value, not null
    QVERIFY(!name->IsNull());
    name->Clear();
    QVERIFY(name->IsNull());
    table->FieldByName(u"ID"_s)->SetAsInteger(1);
    // An integer set on the decimal field is stored at the field's scale, so it reads back as
    // 3.00.
    amount->SetAsInteger(3);
    table->Post();
    QVERIFY(name->IsNull());
    QCOMPARE(amount->AsString(), u"3.00"_s);
    QCOMPARE(amount->AsInteger(), 3);
    QCOMPARE(table->FieldByName(u"ID"_s)->AsFloat(), 1.0);
    // An integer field cannot be read as a date-time; the message names the type asked for.
    QVERIFY(dataSetError([&] {
                table->FieldByName(u"ID"_s)->AsDateTime();
            })->contains(u"as type DateTime"_s));
}

void TestKeldMemTable::operationsNeedTheRightState_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message");

    QTest::newRow("set a field while browsing") << u"set"_s << u"not in edit or insert mode"_s;
    QTest::newRow("post while browsing") << u"post"_s << u"not in edit or insert mode"_s;
    QTest::newRow("delete in an empty dataset") << u"delete empty"_s << u"empty dataset"_s;
    QTest::newRow("read a closed dataset") << u"read closed"_s << u"closed dataset"_s;
    QTest::newRow("navigate a closed dataset") << u"next closed"_s << u"closed dataset"_s;
    QTest::newRow("open without fields") << u"open no fields"_s << u"without field definitions"_s;
    QTest::newRow("unknown current index")
        << u"open unknown index"_s << u"Index 'Nope' not found"_s;
    // The table holds six records, so record number 7 does not exist.
    QTest::newRow("record number out of range") << u"recno"_s << u"no record number 7"_s;
}

void TestKeldMemTable::operationsNeedTheRightState() {
    QFETCH(QString, operation);
    QFETCH(QString, message);

    auto table = peopleTable();
    const auto run = [&] {
        if (operation == u"set") {
            table->FieldByName(u"Name"_s)->SetAsString(u"x"_s);
        } else if (operation == u"post") {
            table->Post();
        } else if (operation == u"delete empty") {
            // Emptied first, so Delete has no record to remove.
            table->EmptyDataSet();
            table->Delete();
        } else if (operation == u"read closed") {
            table->Close();
            table->FieldByName(u"Name"_s)->AsString();
        } else if (operation == u"next closed") {
            table->Close();
            table->Next();
        } else if (operation == u"open no fields") {
            // A table with no field definitions cannot be opened.
            TKeldMemTable empty;
            empty.Open();
        } else if (operation == u"open unknown index") {
            // The unknown index name is accepted while closed and only refused at Open.
            table->Close();
            table->SetIndexName(u"Nope"_s);
            table->Open();
        } else if (operation == u"recno") {
            table->SetRecNo(7);
        }
    };
    const auto error = dataSetError(run);
    QVERIFY2(error, "no error");
    QVERIFY2(error->contains(message), qPrintable(*error));
}

void TestKeldMemTable::eventOrder_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("events");

    // The state changes before OnNewRecord, so that handler runs in dsInsert; AfterScroll comes
    // last.
    const QStringList insertEvents = {u"BeforeInsert"_s, u"BeforeScroll"_s, u"State:dsInsert"_s,
                                      u"OnNewRecord"_s,  u"AfterInsert"_s,  u"AfterScroll"_s};
    const QStringList scroll = {u"BeforeScroll"_s, u"AfterScroll"_s};
    const QStringList post = {u"BeforePost"_s, u"State:dsBrowse"_s, u"AfterPost"_s};
    const QStringList cancel = {u"BeforeCancel"_s, u"State:dsBrowse"_s, u"AfterCancel"_s};

    QTest::newRow("append") << u"append"_s << insertEvents;
    QTest::newRow("insert") << u"insert"_s << insertEvents;
    QTest::newRow("edit") << u"edit"_s
                          << QStringList{u"BeforeEdit"_s, u"State:dsEdit"_s, u"AfterEdit"_s};
    // Edit in edit state fires nothing.
    QTest::newRow("edit while editing") << u"edit twice"_s << QStringList();
    // Edit on an empty dataset turns into an insert, with the same events.
    QTest::newRow("edit in an empty dataset inserts") << u"edit empty"_s << insertEvents;
    QTest::newRow("post") << u"post"_s << post;
    QTest::newRow("cancel") << u"cancel"_s << cancel;
    // Cancel in browse state fires nothing.
    QTest::newRow("cancel while browsing") << u"cancel browsing"_s << QStringList();
    QTest::newRow("delete") << u"delete"_s
                            << QStringList{u"BeforeDelete"_s, u"BeforeScroll"_s, u"AfterDelete"_s,
                                           u"AfterScroll"_s};
    // Delete on a record being inserted cancels the insert and fires only the cancel events.
    QTest::newRow("delete while inserting cancels") << u"delete inserting"_s << cancel;
    QTest::newRow("first") << u"first"_s << scroll;
    QTest::newRow("next") << u"next"_s << scroll;
    // At Eof, Next fires BeforeScroll but no AfterScroll, since the cursor cannot move.
    QTest::newRow("next at the end") << u"next at eof"_s << QStringList{u"BeforeScroll"_s};
    // Leaving a modified record posts it before scrolling; the next row shows an unmodified one is
    // cancelled instead.
    QTest::newRow("next posts a modified record") << u"next modified"_s << post + scroll;
    QTest::newRow("next cancels an unmodified record") << u"next unmodified"_s << cancel + scroll;
    QTest::newRow("locate found") << u"locate found"_s << scroll;
    // A Locate that finds nothing fires no scroll event at all.
    QTest::newRow("locate not found") << u"locate missing"_s << QStringList();
    QTest::newRow("close") << u"close"_s
                           << QStringList{u"BeforeClose"_s, u"State:dsInactive"_s, u"AfterClose"_s};
    // Close dropped the records: no record to scroll to.
    QTest::newRow("open") << u"open"_s
                          << QStringList{u"BeforeOpen"_s, u"State:dsBrowse"_s, u"AfterOpen"_s};
    // Post fails on the null required ID after BeforePost, with no state change.
    QTest::newRow("failed post") << u"failed post"_s << QStringList{u"BeforePost"_s};
    // When OnNewRecord throws, the insert is undone: state returns to browse, and neither
    // AfterInsert nor AfterScroll fires.
    QTest::newRow("OnNewRecord fails")
        << u"new record fails"_s
        << QStringList{u"BeforeInsert"_s, u"BeforeScroll"_s, u"State:dsInsert"_s, u"OnNewRecord"_s,
                       u"State:dsBrowse"_s};
}

void TestKeldMemTable::eventOrder() {
    QFETCH(QString, operation);
    QFETCH(QStringList, events);

    // Three records, so Last, Next and Delete have neighbours to move to.
    auto table = peopleTable(3);
    QStringList log;
    logEvents(*table, log);
    TKeldField* name = table->FieldByName(u"Name"_s);
    // Setup runs before log.clear, so its own events are not compared.
    if (operation == u"edit twice" || operation == u"post" || operation == u"cancel" ||
        operation == u"next modified" || operation == u"next unmodified")
        table->Edit();
    if (operation == u"post" || operation == u"next modified")
        name->SetAsString(u"changed"_s);
    if (operation == u"delete inserting")
        table->Append();
    if (operation == u"next at eof") {
        table->Last();
        table->Next();
    }
    if (operation == u"edit empty")
        table->EmptyDataSet();
    if (operation == u"open")
        table->Close();
    // Append without setting the ID, which is required, so the later Post fails.
    if (operation == u"failed post") {
        table->Append(); // the required ID stays null
    }
    if (operation == u"new record fails")
        table->OnNewRecord = [&log](TKeldDataSet&) {
            log.append(u"OnNewRecord"_s);
            throw EDataSetError(u"no"_s);
        };
    log.clear();

    bool failed = false;
    try {
        if (operation == u"append")
            table->Append();
        else if (operation == u"insert")
            table->Insert();
        else if (operation.startsWith(u"edit"))
            table->Edit();
        else if (operation == u"post" || operation == u"failed post")
            table->Post();
        else if (operation.startsWith(u"cancel"))
            table->Cancel();
        else if (operation.startsWith(u"delete"))
            table->Delete();
        else if (operation == u"first")
            table->First();
        else if (operation.startsWith(u"next"))
            table->Next();
        else if (operation == u"locate found")
            QVERIFY(table->Locate(u"ID"_s, 2));
        else if (operation == u"locate missing")
            QVERIFY(!table->Locate(u"ID"_s, 99));
        else if (operation == u"close")
            table->Close();
        else if (operation == u"open")
            table->Open();
        else if (operation == u"new record fails")
            table->Insert();
        else
            QFAIL("unknown operation");
    } catch (const EDataSetError&) {
        failed = true;
    }
    QCOMPARE(log, events);
    // Only these two operations may throw.
    QCOMPARE(failed, operation == u"failed post" || operation == u"new record fails");
    if (operation == u"new record fails") {
        // The failed insert leaves no record behind: three records remain.
        QCOMPARE(table->State(), dsBrowse);
        QCOMPARE(table->RecordCount(), 3);
    }
    // Prior goes back to the record left by Next to show the change was posted.
    if (operation == u"next modified") {
        table->Prior();
        QCOMPARE(name->AsString(), u"changed"_s);
    }
}

void TestKeldMemTable::exceptionInBeforeEventStopsOperation() {
    auto table = peopleTable(3);
    table->BeforeDelete = [](TKeldDataSet&) { throw EDataSetError(u"refused"_s); };
    // A throwing BeforeDelete stops the delete: all three records remain.
    QVERIFY_THROWS_EXCEPTION(EDataSetError, table->Delete());
    QCOMPARE(table->RecordCount(), 3);
    table->BeforePost = [](TKeldDataSet&) { throw EDataSetError(u"refused"_s); };
    table->Edit();
    table->FieldByName(u"Name"_s)->SetAsString(u"new"_s);
    QVERIFY_THROWS_EXCEPTION(EDataSetError, table->Post());
    // A refused Post leaves the table in dsEdit with the change pending; Cancel then restores
    // record 1's original name.
    QCOMPARE(table->State(), dsEdit);
    table->Cancel();
    QCOMPARE(table->FieldByName(u"Name"_s)->AsString(), u"ana"_s);
}

void TestKeldMemTable::positionsOfNewAndDeletedRecords_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("current");

    // With the cursor on ID 2, Insert places the new record before it, and after Post it is
    // current.
    QTest::newRow("insert before the current record") << u"insert"_s << QList<int>{1, 9, 2, 3} << 9;
    QTest::newRow("append at the end") << u"append"_s << QList<int>{1, 2, 3, 9} << 9;
    // A cancelled insert returns the cursor to ID 2.
    QTest::newRow("cancelled insert") << u"insert cancel"_s << QList<int>{1, 2, 3} << 2;
    // A cancelled append leaves the cursor at the end, on ID 3, not back on ID 2 where it started.
    QTest::newRow("cancelled append") << u"append cancel"_s << QList<int>{1, 2, 3} << 3;
    // Deleting ID 2 makes the following record, ID 3, current.
    QTest::newRow("delete: the next becomes current") << u"delete"_s << QList<int>{1, 3} << 3;
    // Deleting the last record, ID 3, makes the previous one current.
    QTest::newRow("delete the last: the previous becomes current")
        << u"delete last"_s << QList<int>{1, 2} << 2;
}

void TestKeldMemTable::positionsOfNewAndDeletedRecords() {
    QFETCH(QString, operation);
    QFETCH(QList<int>, order);
    QFETCH(int, current);

    auto table = peopleTable(3);
    QVERIFY(table->Locate(u"ID"_s, operation == u"delete last" ? 3 : 2));
    if (operation.startsWith(u"insert") || operation.startsWith(u"append")) {
        operation.startsWith(u"insert") ? table->Insert() : table->Append();
        table->FieldByName(u"ID"_s)->SetAsInteger(9);
        operation.endsWith(u"cancel") ? table->Cancel() : table->Post();
    } else {
        table->Delete();
    }
    // Checked before ids, which moves the cursor to Eof.
    QCOMPARE(currentId(*table), current);
    QCOMPARE(ids(*table), order);
}

void TestKeldMemTable::failedPostLeavesTableUnchanged_data() {
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("message");

    // ID 0 in this column means the ID is left null.
    QTest::newRow("new record without its required ID") << true << 0 << u"must have a value"_s;
    QTest::newRow("new record with a duplicate key") << true << 2 << u"Key violation"_s;
    QTest::newRow("edited record with a duplicate key") << false << 3 << u"Key violation"_s;
}

void TestKeldMemTable::failedPostLeavesTableUnchanged() {
    QFETCH(bool, inserting);
    QFETCH(int, id);
    QFETCH(QString, message);

    auto table = peopleTable(3);
    // The unique index is added but not made current; Post still checks it.
    table->AddIndex(u"ByID"_s, u"ID"_s, ixUnique);
    const QList<int> before = ids(*table);
    table->First();
    inserting ? table->Append() : table->Edit();
    if (id)
        table->FieldByName(u"ID"_s)->SetAsInteger(id);
    table->FieldByName(u"Name"_s)->SetAsString(u"new"_s);
    const auto error = dataSetError([&] { table->Post(); });
    QVERIFY2(error && error->contains(message), error ? qPrintable(*error) : "no error");
    // A key violation names the index in quotes and shows the repeated key value.
    if (message.startsWith(u"Key"))
        QVERIFY2(error->contains(u"'ByID'"_s) && error->contains(QString::number(id)),
                 qPrintable(*error));
    // The failed Post keeps the record open, so the caller can change it or cancel.
    QCOMPARE(table->State(), inserting ? dsInsert : dsEdit);
    table->Cancel();
    QCOMPARE(ids(*table), before);
    // Nothing of the refused record remains after Cancel.
    QVERIFY(table->Locate(u"Name"_s, u"new"_s) == false);
    table->SetIndexName(u"ByID"_s);
    // The unique index still holds exactly the three original keys.
    QCOMPARE(ids(*table), QList<int>({1, 2, 3}));
}

void TestKeldMemTable::indexOrder_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("descFields");
    QTest::addColumn<QString>("caseInsFields");
    QTest::addColumn<QString>("fieldNames"); // set: use IndexFieldNames instead of a named index
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("insertion order")
        << QString() << 0 << QString() << QString() << QString() << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("integer descending") << u"ID"_s << int(ixDescending) << QString() << QString()
                                        << QString() << QList<int>{6, 5, 4, 3, 2, 1};
    // By character code capitals sort before small letters, and record 5's non-Latin-1 initial
    // sorts last: 3 before 1.
    QTest::newRow("text by character code")
        << u"Name"_s << 0 << QString() << QString() << QString() << QList<int>{3, 6, 2, 1, 4, 5};
    // Records 1 and 3 tie when case is ignored and stay in insertion order, 1 before 3.
    QTest::newRow("text ignoring case, equal keys in insertion order")
        << u"Name"_s << int(ixCaseInsensitive) << QString() << QString() << QString()
        << QList<int>{1, 3, 6, 2, 4, 5};
    // Record 4's null City sorts first; within the two equal cities Name decides by character
    // code, 3 before 1, and 6's small-letter city comes last.
    QTest::newRow("two fields, null first") << u"City;Name"_s << 0 << QString() << QString()
                                            << QString() << QList<int>{4, 5, 3, 1, 2, 6};
    // City ignores case, so 6 joins the 3 and 1 group, while Name still compares by code: capital
    // B before small a puts 6 before 1.
    QTest::newRow("two fields, the first ignoring case")
        << u"City;Name"_s << 0 << QString() << u"City"_s << QString()
        << QList<int>{4, 5, 3, 6, 1, 2};
    // Null Amount (record 3) first, then -1, the tie at 5 in insertion order (2 before 6), 7.25
    // and 10.50.
    QTest::newRow("decimal, null first")
        << u"Amount"_s << 0 << QString() << QString() << QString() << QList<int>{3, 5, 2, 6, 4, 1};
    // Descending puts the null last, but the tied records 2 and 6 keep insertion order rather than
    // reversing.
    QTest::newRow("decimal descending, null last")
        << u"Amount"_s << int(ixDescending) << QString() << QString() << QString()
        << QList<int>{1, 4, 2, 6, 5, 3};
    // Only ID is descending: ascending Amount with null first, and the tie at 5 now puts 6 before
    // 2.
    QTest::newRow("one field descending")
        << u"Amount;ID"_s << 0 << u"ID"_s << QString() << QString() << QList<int>{3, 5, 6, 2, 4, 1};
    // D makes City descending and N ignores its case, as the order shows: null City last, and the
    // three equal cities ascending by ID, 1, 3, 6.
    QTest::newRow("field names with suffixes") << QString() << 0 << QString() << QString()
                                               << u"City:DN;ID"_s << QList<int>{2, 1, 3, 6, 5, 4};
    // IndexFieldNames with a plain field gives the same order as a named case-sensitive index.
    QTest::newRow("field names") << QString() << 0 << QString() << QString() << u"Name"_s
                                 << QList<int>{3, 6, 2, 1, 4, 5};
}

void TestKeldMemTable::indexOrder() {
    QFETCH(QString, fields);
    QFETCH(int, options);
    QFETCH(QString, descFields);
    QFETCH(QString, caseInsFields);
    QFETCH(QString, fieldNames);
    QFETCH(QList<int>, order);

    // The index is built over five records; the sixth is added to it.
    for (bool beforeOpen : {false, true}) {
        // The first pass builds the index over five existing records; the second defines it on the
        // closed table, so every record enters it one by one after Open.
        auto table = peopleTable(5);
        if (beforeOpen)
            table->Close();
        if (!fields.isEmpty()) {
            table->AddIndex(u"Idx"_s, fields, TKeldIndexOptions::fromInt(options), descFields,
                            caseInsFields);
            table->SetIndexName(u"Idx"_s);
        }
        if (!fieldNames.isEmpty())
            table->SetIndexFieldNames(fieldNames);
        if (beforeOpen) {
            table->Open();
            QCOMPARE(table->RecordCount(), 0); // Close dropped the records
            for (qsizetype i = 0; i < 5; ++i)
                addPerson(*table, kPeople[i]);
        }
        // In both passes the sixth record is added to a live index.
        addPerson(*table, kPeople[5]);
        QCOMPARE(ids(*table), order);
        // RecNo follows the order, also backwards.
        table->Last();
        for (int recNo = 6; recNo >= 1; --recNo) {
            QCOMPARE(table->RecNo(), recNo);
            QCOMPARE(currentId(*table), order[recNo - 1]);
            table->Prior();
        }
        // Prior from the first record sets Bof.
        QVERIFY(table->Bof());
    }
}

void TestKeldMemTable::uniqueIndexes_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("options");
    QTest::addColumn<QVariantList>("record"); // Name, City of a new record
    QTest::addColumn<bool>("accepted");

    const int unique = int(ixUnique);
    const int uniqueNoCase = int(ixUnique | ixCaseInsensitive);
    // A case-sensitive unique index accepts a name that differs from an existing one only in case.
    QTest::newRow("case-sensitive: other case accepted")
        << u"Name"_s << unique << QVariantList{u"ANA"_s, u"x"_s} << true;
    QTest::newRow("case-sensitive: same text rejected")
        << u"Name"_s << unique << QVariantList{u"Bob"_s, u"x"_s} << false;
    QTest::newRow("case-insensitive: other case rejected")
        << u"Name"_s << uniqueNoCase << QVariantList{u"BOB"_s, u"x"_s} << false;
    QTest::newRow("two fields: one differs")
        << u"Name;City"_s << unique << QVariantList{u"Bob"_s, u"Cluj"_s} << true;
    // Both fields equal record 6 exactly, so the key repeats.
    QTest::newRow("two fields: both equal")
        << u"Name;City"_s << unique << QVariantList{u"Bob"_s, u"cluj"_s} << false;
    // Both records have a null City and the same Name, and null equals null in a unique key.
    QTest::newRow("null keys are equal")
        << u"City;Name"_s << unique << QVariantList{u"dan"_s, QVariant()} << false;
}

void TestKeldMemTable::uniqueIndexes() {
    QFETCH(QString, fields);
    QFETCH(int, options);
    QFETCH(QVariantList, record);
    QFETCH(bool, accepted);

    // "Ana" and "ana" are both there, so a unique case-insensitive index on Name cannot be
    // built; drop Ana first.
    auto table = peopleTable();
    QVERIFY(table->Locate(u"ID"_s, 3));
    table->Delete();
    // Added after the data, so the index is built from the five remaining records.
    table->AddIndex(u"U"_s, fields, TKeldIndexOptions::fromInt(options));
    table->Append();
    table->FieldByName(u"ID"_s)->SetAsInteger(10);
    table->FieldByName(u"Name"_s)->SetAsVariant(record[0]);
    table->FieldByName(u"City"_s)->SetAsVariant(record[1]);
    if (accepted) {
        table->Post();
        QCOMPARE(table->RecordCount(), 6);
    } else {
        // EKeyViolation is thrown; Cancel drops the new record, leaving five.
        QVERIFY_THROWS_EXCEPTION(EKeyViolation, table->Post());
        table->Cancel();
        QCOMPARE(table->RecordCount(), 5);
    }
}

void TestKeldMemTable::editedKeyKeepsIndexOrder() {
    auto table = peopleTable();
    table->AddIndex(u"ByName"_s, u"Name"_s, ixCaseInsensitive);
    table->SetIndexName(u"ByName"_s);
    QVERIFY(table->Locate(u"ID"_s, 4)); // dan
    table->Edit();
    // The new name sorts first ignoring case; Post moves the record within the index.
    table->FieldByName(u"Name"_s)->SetAsString(u"Aaron"_s);
    table->Post();
    // Still on the record, now first.
    QCOMPARE(currentId(*table), 4);
    QCOMPARE(table->RecNo(), 1);
    // Records 1 and 3 tie ignoring case and keep insertion order.
    QCOMPARE(ids(*table), QList<int>({4, 1, 3, 6, 2, 5}));
    // A second index follows too.
    table->SetIndexFieldNames(u"Name:D"_s);
    // Case-sensitive descending: record 5's non-Latin-1 initial first, small letters next, and the
    // renamed record last.
    QCOMPARE(ids(*table), QList<int>({5, 1, 2, 6, 3, 4}));
}

void TestKeldMemTable::changingIndexKeepsCurrentRecord() {
    auto table = peopleTable();
    table->AddIndex(u"ByAmount"_s, u"Amount"_s, ixDescending);
    QVERIFY(table->Locate(u"ID"_s, 2));
    // The index name is matched in any case, but IndexName reports it as defined.
    table->SetIndexName(u"byamount"_s);
    QCOMPARE(table->IndexName(), u"ByAmount"_s);
    QCOMPARE(currentId(*table), 2);
    // Amount descending is 1, 4, 2, 6, 5, 3 (null last), so ID 2 is third and Next reaches 6.
    QCOMPARE(table->RecNo(), 3);
    table->Next();
    QCOMPARE(currentId(*table), 6);
    // Setting IndexFieldNames clears IndexName; in City;Name order record 6 is last.
    table->SetIndexFieldNames(u"City;Name"_s);
    QCOMPARE(table->IndexName(), QString());
    QCOMPARE(currentId(*table), 6);
    QCOMPARE(table->RecNo(), 6);
    // Clearing IndexName also clears IndexFieldNames, back to insertion order, where 6 is still
    // sixth.
    table->SetIndexName(QString());
    QCOMPARE(table->IndexFieldNames(), QString());
    QCOMPARE(table->RecNo(), 6);
    table->DeleteIndex(u"ByAmount"_s);
    QCOMPARE(table->GetIndexNames(), QStringList());
    // Once deleted, the index name is refused.
    QVERIFY(dataSetError([&] { table->SetIndexName(u"ByAmount"_s); }));
}

void TestKeldMemTable::locate_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("index"); // IndexFieldNames; "*": several, same answer
    QTest::addColumn<int>("found");     // the ID, 0: none

    const int noCase = int(loCaseInsensitive);
    const int partial = int(loPartialKey);
    QTest::newRow("integer") << u"ID"_s << QVariantList{4} << 0 << u"*"_s << 4;
    // Field names match in any case, and the text 4 converts to the integer field's type.
    QTest::newRow("integer given as text") << u"id"_s << QVariantList{u"4"_s} << 0 << u"*"_s << 4;
    QTest::newRow("text, case-sensitive")
        << u"Name"_s << QVariantList{u"ana"_s} << 0 << u"*"_s << 1;
    QTest::newRow("text, other case missed")
        << u"Name"_s << QVariantList{u"ANA"_s} << 0 << u"*"_s << 0;
    QTest::newRow("non-Latin-1 text ignoring case")
        << u"Name"_s << QVariantList{u"ștefan"_s} << noCase << u"*"_s << 5;
    QTest::newRow("partial text ignoring case")
        << u"Name"_s << QVariantList{u"bOb"_s} << (partial | noCase) << u"*"_s << 6;
    // A partial key longer than the 20-character field can never match.
    QTest::newRow("text longer than the field")
        << u"Name"_s << QVariantList{u"Bogdan Bogdan Bogdan Bogdan"_s} << partial << u"*"_s << 0;
    QTest::newRow("two fields") << u"Name;City"_s << QVariantList{u"Ana"_s, u"Cluj"_s} << 0
                                << u"*"_s << 3;
    // Without the case option CLUJ misses, although a small-letter Cluj exists.
    QTest::newRow("two fields, case counts")
        << u"City;Name"_s << QVariantList{u"CLUJ"_s, u"bob"_s} << 0 << u"*"_s << 0;
    QTest::newRow("two fields ignoring case")
        << u"City;Name"_s << QVariantList{u"CLUJ"_s, u"bob"_s} << noCase << u"*"_s << 6;
    // A null value finds the record whose City is null, record 4.
    QTest::newRow("null") << u"City"_s << QVariantList{QVariant()} << 0 << u"*"_s << 4;
    // The integer -1 matches the decimal -1.00 stored in record 5.
    QTest::newRow("decimal given as an integer")
        << u"Amount"_s << QVariantList{-1} << 0 << u"*"_s << 5;

    // Several matches: the first in the current order.
    QTest::newRow("ignoring case, insertion order")
        << u"Name"_s << QVariantList{u"ANA"_s} << noCase << QString() << 1;
    // Case-sensitive Name order puts 3 before 1, so the first match is 3.
    QTest::newRow("ignoring case, by name")
        << u"Name"_s << QVariantList{u"ANA"_s} << noCase << u"Name"_s << 3;
    // N ignores case, so 1 and 3 tie and keep insertion order: 1 comes first.
    QTest::newRow("ignoring case, by name ignoring case")
        << u"Name"_s << QVariantList{u"ANA"_s} << noCase << u"Name:N"_s << 1;
    // The prefix matches records 2 and 6; in insertion order 2 comes first, by name the shorter
    // name of 6 sorts first.
    QTest::newRow("partial, insertion order")
        << u"Name"_s << QVariantList{u"Bo"_s} << partial << QString() << 2;
    QTest::newRow("partial, by name")
        << u"Name"_s << QVariantList{u"Bo"_s} << partial << u"Name"_s << 6;
    // 5.0 matches the 5.00 of records 2 and 6; descending by City the small-letter city of 6 sorts
    // before 2's.
    QTest::newRow("decimal at another scale, by city descending")
        << u"Amount"_s << QVariantList{u"5.0"_s} << 0 << u"City:D"_s << 6;
    // By Amount descending, 2 and 6 tie and keep insertion order, so 2 is first.
    QTest::newRow("decimal at another scale, by amount descending")
        << u"Amount"_s << QVariantList{u"5.0"_s} << 0 << u"Amount:D"_s << 2;
}

void TestKeldMemTable::locate() {
    QFETCH(QString, fields);
    QFETCH(QVariantList, values);
    QFETCH(int, options);
    QFETCH(QString, index);
    QFETCH(int, found);

    // "*": without an index and with indexes that can answer by key or not.
    const QStringList indexes = index == u"*"
                                    ? QStringList{QString(),      u"Name"_s,          u"Name:N"_s,
                                                  u"City;Name"_s, u"City:N;Name:N"_s, u"ID"_s}
                                    : QStringList{index};
    // Each index gets a fresh table so one run cannot leave state for the next.
    for (const QString& fieldNames : indexes) {
        auto table = peopleTable();
        table->SetIndexFieldNames(fieldNames);
        // Starting from the last record makes a miss visible: the cursor must stay where it was.
        table->Last();
        const int before = currentId(*table);
        const bool result = table->Locate(fields, values, TKeldLocateOptions::fromInt(options));
        QCOMPARE(result, found != 0);
        QCOMPARE(currentId(*table), found ? found : before);
    }
}

void TestKeldMemTable::findKeyAndNearest_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("options");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("nearest");
    QTest::addColumn<int>("found"); // the ID, 0: not found and the cursor stays

    QTest::newRow("full key") << u"City;Name"_s << 0 << QVariantList{u"Cluj"_s, u"ana"_s} << false
                              << 1;
    // Fewer values than key fields match on the leading field only; the first match in
    // case-sensitive order is 3.
    QTest::newRow("first field of the key")
        << u"City;Name"_s << 0 << QVariantList{u"Cluj"_s} << false << 3;
    // Only record 6 has the small-letter city.
    QTest::newRow("case counts") << u"City;Name"_s << 0 << QVariantList{u"cluj"_s} << false << 6;
    QTest::newRow("missing") << u"City;Name"_s << 0 << QVariantList{u"Arad"_s} << false << 0;
    // A null value finds record 4, whose City is null.
    QTest::newRow("null key") << u"City;Name"_s << 0 << QVariantList{QVariant()} << false << 4;
    QTest::newRow("case-insensitive index")
        << u"Name"_s << int(ixCaseInsensitive) << QVariantList{u"BOB"_s} << false << 6;
    QTest::newRow("nearest, exact") << u"City;Name"_s << 0 << QVariantList{u"Iași"_s} << true << 2;
    // No key equals Ca, so FindNearest stops at the first greater key, the first of the equal
    // cities, record 3.
    QTest::newRow("nearest, next greater")
        << u"City;Name"_s << 0 << QVariantList{u"Ca"_s} << true << 3;
    // A value past every key leaves the cursor on the last record in index order.
    QTest::newRow("nearest past the end goes to the last")
        << u"City;Name"_s << 0 << QVariantList{u"z"_s} << true << 6;
    // In descending order 10 comes before every ID, so the nearest record is the first, 6.
    QTest::newRow("nearest on a descending index")
        << u"ID"_s << int(ixDescending) << QVariantList{10} << true << 6;
    // 6 falls between 7.25 and 5 in descending order; the first record after it is 2, which
    // precedes 6 in the tie.
    QTest::newRow("nearest on a descending index, between")
        << u"Amount"_s << int(ixDescending) << QVariantList{6} << true << 2;
}

void TestKeldMemTable::findKeyAndNearest() {
    QFETCH(QString, fields);
    QFETCH(int, options);
    QFETCH(QVariantList, values);
    QFETCH(bool, nearest);
    QFETCH(int, found);

    auto table = peopleTable();
    table->AddIndex(u"Idx"_s, fields, TKeldIndexOptions::fromInt(options));
    table->SetIndexName(u"Idx"_s);
    // Starting from the last record shows that a failed FindKey leaves the cursor alone.
    table->Last();
    const int before = currentId(*table);
    if (nearest) {
        table->FindNearest(values);
    } else {
        QCOMPARE(table->FindKey(values), found != 0);
    }
    QCOMPARE(currentId(*table), found ? found : before);
}

void TestKeldMemTable::findKeyNeedsAnIndex() {
    auto table = peopleTable();
    // FindKey without a current index is refused with a message saying so.
    QVERIFY(dataSetError([&] { table->FindKey({1}); })->contains(u"No index"_s));
    table->SetIndexFieldNames(u"ID"_s);
    // More values than key fields, or none, are refused.
    QVERIFY(dataSetError([&] { table->FindKey({1, 2}); }));
    QVERIFY(dataSetError([&] { table->FindKey({}); }));
    // Locate needs one value per listed field.
    QVERIFY(dataSetError([&] { table->Locate(u"ID;Name"_s, QVariantList{1}); }));
    QVERIFY(dataSetError([&] { table->Locate(u"Nope"_s, 1); })->contains(u"'Nope'"_s));
}

void TestKeldMemTable::filter() {
    auto table = peopleTable();
    QVERIFY(table->Locate(u"ID"_s, 3));
    // A bookmark on record 3, which the filter will hide.
    const TKeldBookmark hidden = table->GetBookmark();
    QList<int> seen;
    // The handler runs in dsFilter and accepts even IDs only.
    table->OnFilterRecord = [&seen](TKeldDataSet& dataSet, bool& accept) {
        QCOMPARE(dataSet.State(), dsFilter);
        const int id = dataSet.FieldByName(u"ID"_s)->AsInteger();
        seen.append(id);
        accept = id % 2 == 0;
    };
    // Setting OnFilterRecord alone does not filter; the handler is not called until SetFiltered.
    QCOMPARE(table->RecordCount(), 6); // not filtered yet
    QVERIFY(seen.isEmpty());
    table->SetFiltered(true);
    // Turning the filter on puts the cursor on the first visible record, 2, not on a neighbour of
    // the hidden 3.
    QCOMPARE(currentId(*table), 2);
    QCOMPARE(table->RecordCount(), 3);
    QCOMPARE(ids(*table), QList<int>({2, 4, 6}));
    QVERIFY(!table->Locate(u"ID"_s, 3));
    QVERIFY(table->Locate(u"City"_s, u"cluj"_s, loCaseInsensitive));
    QCOMPARE(currentId(*table), 6);
    // RecNo counts visible records only: 6 is third of 2, 4, 6.
    QCOMPARE(table->RecNo(), 3);
    // A bookmark to a hidden record is invalid while filtering, and valid again once the filter is
    // off.
    QVERIFY(!table->BookmarkValid(hidden));
    QVERIFY(dataSetError([&] { table->GotoBookmark(hidden); }));
    table->SetIndexFieldNames(u"ID:D"_s);
    // FindKey sees only visible records, so the hidden 5 is not found.
    QVERIFY(!table->FindKey({5}));
    QVERIFY(table->FindKey({4}));
    table->SetRecNo(1);
    QCOMPARE(currentId(*table), 6);

    // A record that no longer passes the filter when posted leaves the view; the cursor goes on
    // to the next visible record.
    QVERIFY(table->Locate(u"ID"_s, 4));
    table->Edit();
    table->FieldByName(u"ID"_s)->SetAsInteger(7);
    // ID 7 fails the filter, so on Post the record leaves the view and the cursor moves to the
    // next visible record in ID descending order, 2.
    table->Post();
    QCOMPARE(currentId(*table), 2);
    QCOMPARE(ids(*table), QList<int>({6, 2}));

    table->SetFiltered(false);
    QCOMPARE(table->RecordCount(), 6);
    QCOMPARE(ids(*table), QList<int>({7, 6, 5, 3, 2, 1}));
    QVERIFY(table->BookmarkValid(hidden));
}

void TestKeldMemTable::filterCallbackCannotMoveTheCursor() {
    auto table = peopleTable();
    // A filter handler that moves the cursor.
    table->OnFilterRecord = [](TKeldDataSet& dataSet, bool&) { dataSet.Next(); };
    const auto error = dataSetError([&] { table->SetFiltered(true); });
    QVERIFY2(error && error->contains(u"filter"_s), error ? qPrintable(*error) : "no error");
    // The refused filter leaves the table browsing.
    QCOMPARE(table->State(), dsBrowse);
    table->OnFilterRecord = nullptr;
    // With the handler cleared, the walk sees all six records in insertion order.
    QCOMPARE(ids(*table), QList<int>({1, 2, 3, 4, 5, 6}));
}

void TestKeldMemTable::navigation() {
    auto table = peopleTable();
    QVERIFY(table->Bof());
    QVERIFY(!table->Eof());
    // MoveBy returns the distance actually moved: from record 1 by 3 reaches record 4.
    QCOMPARE(table->MoveBy(3), 3);
    QCOMPARE(currentId(*table), 4);
    // Only 2 of the 10 steps are possible; the cursor stops on the last record with Eof set.
    QCOMPARE(table->MoveBy(10), 2);
    QVERIFY(table->Eof());
    QCOMPARE(currentId(*table), 6);
    QCOMPARE(table->MoveBy(1), 0);
    // From record 6 back to record 1 is 5 steps, reported as -5, with Bof set.
    QCOMPARE(table->MoveBy(-10), -5);
    QVERIFY(table->Bof());
    QCOMPARE(table->MoveBy(-1), 0);
    table->SetRecNo(5);
    QCOMPARE(currentId(*table), 5);
    table->Append();
    // An appended record not yet posted has RecNo 0.
    QCOMPARE(table->RecNo(), 0);
    QVERIFY(!table->IsEmpty());
    table->Cancel();
    table->EmptyDataSet();
    QVERIFY(table->IsEmpty());
    // An empty table is at Bof and Eof together, with RecNo 0, even after First.
    QVERIFY(table->Bof() && table->Eof());
    QCOMPARE(table->RecNo(), 0);
    table->First();
    QVERIFY(table->Bof() && table->Eof());
}

void TestKeldMemTable::bookmarks() {
    auto table = peopleTable();
    QVERIFY(table->Locate(u"ID"_s, 4));
    const TKeldBookmark mark = table->GetBookmark();
    QVERIFY(!mark.IsNull());

    table->SetIndexFieldNames(u"Name:D"_s);
    QVERIFY(table->Locate(u"ID"_s, 2));
    // Changing the index and deleting another record leave the bookmark to record 4 valid.
    table->Delete(); // another record
    table->Last();
    QVERIFY(table->BookmarkValid(mark));
    table->GotoBookmark(mark);
    QCOMPARE(currentId(*table), 4);

    // Deleting its own record invalidates the bookmark, and GotoBookmark then throws.
    table->Delete();
    QVERIFY(!table->BookmarkValid(mark));
    QVERIFY(dataSetError([&] { table->GotoBookmark(mark); })->contains(u"Record not found"_s));
    // A default-constructed bookmark is never valid.
    QVERIFY(!table->BookmarkValid(TKeldBookmark()));

    auto other = peopleTable();
    // A bookmark from another table is not valid here.
    QVERIFY(!table->BookmarkValid(other->GetBookmark()));
    const TKeldBookmark before = table->GetBookmark();
    QVERIFY(table->BookmarkValid(before));
    table->EmptyDataSet();
    addPerson(*table, kPeople[0]);
    // After EmptyDataSet and a new record, the old bookmark no longer applies, and the new
    // record's bookmark differs from it.
    QVERIFY(!table->BookmarkValid(before));
    QVERIFY(table->GetBookmark() != before);
}

void TestKeldMemTable::dataLinkNotifications() {
    auto table = peopleTable(3);
    LoggingLink link;
    link.SetDataSet(table.get());
    QStringList changes;
    table->OnDataChange = [&changes](TKeldDataSet&, TKeldField* field) {
        changes.append(field ? field->FieldName() : u"*"_s);
    };
    // BeforePost logs into the link's list so its place among the link notifications is visible.
    table->BeforePost = [&link](TKeldDataSet&) { link.log.append(u"BeforePost"_s); };

    table->Next();
    QCOMPARE(link.log, QStringList{u"Scrolled"_s});
    link.log.clear();
    table->Edit();
    // Edit reports the state change, then the whole record.
    QCOMPARE(link.log, QStringList({u"State"_s, u"Record:*"_s}));
    link.log.clear();
    table->FieldByName(u"Name"_s)->SetAsString(u"x"_s);
    QCOMPARE(link.log, QStringList{u"Record:Name"_s});
    link.log.clear();
    table->Post();
    // Post first asks the link to UpdateData, then fires BeforePost, then reports the state and a
    // dataset change.
    QCOMPARE(link.log, QStringList({u"UpdateData"_s, u"BeforePost"_s, u"State"_s, u"Changed"_s}));
    // OnDataChange passes null for Next, Edit and Post, and the field for the single field change.
    QCOMPARE(changes, QStringList({u"*"_s, u"*"_s, u"Name"_s, u"*"_s}));
    link.log.clear();
    table->Close();
    // Close reports the state change before the active change.
    QCOMPARE(link.log, QStringList({u"State"_s, u"Active"_s}));
}

void TestKeldMemTable::disableControls_data() {
    QTest::addColumn<int>("disables");
    QTest::addColumn<bool>("endEditing"); // post the edit before enabling again
    QTest::addColumn<QStringList>("refresh");

    QTest::newRow("once, back to browsing") << 1 << true << QStringList{u"Changed"_s};
    QTest::newRow("nested, back to browsing") << 3 << true << QStringList{u"Changed"_s};
    // Left in edit state, the final enable also reports the state change.
    QTest::newRow("left editing") << 2 << false << QStringList({u"State"_s, u"Changed"_s});
}

void TestKeldMemTable::disableControls() {
    QFETCH(int, disables);
    QFETCH(bool, endEditing);
    QFETCH(QStringList, refresh);

    auto table = peopleTable(3);
    LoggingLink link;
    link.SetDataSet(table.get());
    int dataChanges = 0;
    int stateChanges = 0;
    table->OnDataChange = [&dataChanges](TKeldDataSet&, TKeldField*) { ++dataChanges; };
    table->OnStateChange = [&stateChanges](TKeldDataSet&) { ++stateChanges; };

    // Disabling nests; each call must be matched by an enable.
    for (int i = 0; i < disables; ++i)
        table->DisableControls();
    QVERIFY(table->ControlsDisabled());
    table->Next();
    table->Last();
    QVERIFY(table->Locate(u"ID"_s, 2));
    table->Edit();
    table->FieldByName(u"Name"_s)->SetAsString(u"quiet"_s);
    if (endEditing)
        table->Post();
    // All but the last enable keep the controls disabled.
    for (int i = 1; i < disables; ++i) {
        table->EnableControls();
        QVERIFY(table->ControlsDisabled());
    }
    // While disabled, no link notification and no change handler runs.
    QVERIFY(link.log.isEmpty());
    QCOMPARE(dataChanges, 0);
    QCOMPARE(stateChanges, 0);

    // The last enable sends a single data change; in these rows a state notice follows only when
    // the table is left in another state than browse.
    table->EnableControls();
    QVERIFY(!table->ControlsDisabled());
    QCOMPARE(link.log, refresh);
    QCOMPARE(dataChanges, 1);
    QCOMPARE(stateChanges, endEditing ? 0 : 1);
    // An enable with no matching disable changes nothing.
    table->EnableControls(); // unmatched: no effect
    QCOMPARE(link.log, refresh);
    QCOMPARE(table->FieldByName(u"Name"_s)->AsString(), u"quiet"_s);
}

void TestKeldMemTable::linksOutliveOrDieBeforeDataSet() {
    auto link = std::make_unique<LoggingLink>();
    {
        auto table = peopleTable(1);
        link->SetDataSet(table.get());
        LoggingLink shortLived;
        shortLived.SetDataSet(table.get());
    } // the table goes first
    // Destroying the table detaches the link, which then reports no dataset.
    QCOMPARE(link->DataSet(), nullptr);
    auto table = peopleTable(1);
    link->SetDataSet(table.get());
    link.reset(); // the link goes first
    // Next after the link is gone scrolls with no link left to notify.
    table->Next();
}

void TestKeldMemTable::emptyCloseAndReopen() {
    auto table = peopleTable();
    TKeldField* name = table->FieldByName(u"Name"_s);
    table->Close();
    QCOMPARE(table->FieldByName(u"Name"_s), name); // same structure, same field objects
    table->Open();
    // Close dropped the records; Open keeps the structure but starts empty.
    QVERIFY(table->IsEmpty());
    QCOMPARE(table->FieldByName(u"Name"_s), name);
    addPerson(*table, kPeople[0]);
    QCOMPARE(name->AsString(), u"ana"_s);
    // CreateDataSet on an open table empties it again.
    table->CreateDataSet();
    QCOMPARE(table->RecordCount(), 0);
}

void TestKeldMemTable::manyRecordsWithRandomKeys() {
    // Enough records for many blocks of the index and the insertion order, keys in random
    // order, with updates and deletions; the walk must match a sorted copy.
    TKeldMemTable table;
    // The model map mirrors the table: keys ascending, each with its text.
    table.FieldDefs().Add(u"K"_s, ftInteger);
    table.FieldDefs().Add(u"T"_s, ftString, 10);
    table.CreateDataSet();
    table.AddIndex(u"ByK"_s, u"K"_s, ixUnique);
    // ByT orders by T, then K, both descending.
    table.AddIndex(u"ByT"_s, u"T;K"_s, ixDescending);
    // A fixed seed makes every run use the same keys.
    QRandomGenerator random(7);
    std::map<int, QString> model;
    TKeldField* key = table.Fields(0);
    TKeldField* text = table.Fields(1);
    for (int i = 0; i < 20000; ++i) {
        const int k = int(random.bounded(1000000));
        const QString t = QString::number(random.bounded(100));
        // Repeated keys are skipped, since ByK is unique.
        if (model.count(k))
            continue;
        model[k] = t;
        table.Append();
        key->SetAsInteger(k);
        text->SetAsString(t);
        table.Post();
    }
    table.SetIndexName(u"ByK"_s);
    int changed = 0;
    // Every other visited record is deleted; the rest get an x prefix on T and the iterator jumps
    // five keys ahead, for at most 3000 changes.
    for (auto it = model.begin(); it != model.end() && changed < 3000; ++changed) {
        QVERIFY(table.FindKey({it->first}));
        if (changed % 2) {
            table.Delete();
            it = model.erase(it);
        } else {
            table.Edit();
            text->SetAsString(u"x"_s + it->second);
            table.Post();
            it->second = u"x"_s + it->second;
            std::advance(it, 5);
        }
    }
    QCOMPARE(table.RecordCount(), int(model.size()));
    auto expected = model.begin();
    // Walking ByK must give the model's ascending keys and their texts.
    for (table.First(); !table.Eof(); table.Next(), ++expected) {
        QCOMPARE(key->AsInteger(), expected->first);
        QCOMPARE(text->AsString(), expected->second);
    }
    std::vector<std::pair<QString, int>> byText;
    for (const auto& [k, t] : model)
        byText.emplace_back(t, k);
    // Sorting the (text, key) pairs descending matches ByT, descending on T and then K.
    std::sort(byText.begin(), byText.end(), std::greater<>());
    table.SetIndexName(u"ByT"_s);
    size_t i = 0;
    for (table.First(); !table.Eof(); table.Next(), ++i)
        QCOMPARE(key->AsInteger(), byText[i].second);
    QCOMPARE(i, byText.size());
}

void TestKeldMemTable::caseInsensitiveOrderOfMixedText() {
    // Texts stored one byte per character and texts stored as UTF-16 in one case-insensitive
    // index, with letters that fold differently (the micro sign folds to the Greek mu): the
    // index must keep one order in which every key is found again.
    const QStringList letters = {u"µ"_s, u"Μ"_s, u"μ"_s, u"ÿ"_s, u"ā"_s, u"a"_s, u"Z"_s, u"ß"_s};
    TKeldMemTable table;
    table.FieldDefs().Add(u"T"_s, ftWideString, 4);
    table.CreateDataSet();
    table.AddIndex(u"ByT"_s, u"T"_s, ixCaseInsensitive);
    table.SetIndexName(u"ByT"_s);
    QRandomGenerator random(11);
    QStringList texts;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        // Each text has one to three letters from the list.
        for (int length = 1 + int(random.bounded(3)); length > 0; --length)
            text += letters[int(random.bounded(quint32(letters.size())))];
        texts.append(text);
        table.Append();
        table.Fields(0)->SetAsString(text);
        table.Post();
    }
    QString previous;
    for (table.First(); !table.Eof(); table.Next()) {
        const QString text = table.Fields(0)->AsString();
        // Each text must not sort below the one before it when case is ignored.
        QVERIFY2(previous.compare(text, Qt::CaseInsensitive) <= 0,
                 qPrintable(previous + u" before "_s + text));
        previous = text;
    }
    for (const QString& text : texts) {
        // FindKey must find every inserted text, landing on one that equals it ignoring case.
        QVERIFY2(table.FindKey({text}), qPrintable(text));
        QCOMPARE(table.Fields(0)->AsString().compare(text, Qt::CaseInsensitive), 0);
    }
}

QTEST_GUILESS_MAIN(TestKeldMemTable)
#include "tst_keldmemtable.moc"
