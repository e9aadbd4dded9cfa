/*
 * Writes a record store, its index definitions and its chosen index as a JSON document, and reads
 * such a document back into a TKeldTableContent. Write assembles the text by hand, so that members
 * keep a fixed order and each field, index and record sits on a line of its own; the values
 * themselves come from Qt's compact JSON writer. Read runs documentOf, readFields, readIndexes,
 * then the two index settings, and fills a new store with readRecords before handing the content
 * to TKeldTableFile::Finish. JsonReader turns every problem into an EDataSetFileError that names
 * the file, and it refuses objects whose members are unknown or missing.
 */
#include "KeldJsonTableFormat.h"

#include "KeldDataSetErrors.h"
#include "KeldFieldValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The "format" member must equal this text exactly; any other value makes Read refuse the file as
// not a table file.
const QString kFormatName = QStringLiteral("KEP table");

// A member an object of the file may have.
struct Member {
    const char* name;
    bool required;
};
// The members of the document, of a field and of an index. "recordCount" is optional because
// files written before it existed do not have it.
constexpr Member kDocumentMembers[] = {
    {"format", true},     {"version", true},          {"fields", true},       {"indexes", false},
    {"indexName", false}, {"indexFieldNames", false}, {"recordCount", false}, {"records", true}};
constexpr Member kFieldMembers[] = {
    {"name", true}, {"type", true}, {"size", false}, {"precision", false}, {"required", false}};
constexpr Member kIndexMembers[] = {{"name", true},
                                    {"fields", true},
                                    {"options", false},
                                    {"descFields", false},
                                    {"caseInsFields", false}};

QByteArray compact(const QJsonArray& array) {
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// A JSON string holding `text`, quoted and escaped.
QByteArray quoted(const QString& text) {
    // Compacting a one-element array gives ["..."]. Dropping its first and last bytes leaves just
    // the quoted string, escaped by Qt's JSON writer.
    const QByteArray array = compact(QJsonArray{text});
    return array.mid(1, array.size() - 2);
}

QJsonValue valueToJson(const TKeldFieldDef& def, const TKeldCell& cell) {
    if (cell.Null)
        return QJsonValue::Null;
    switch (def.DataType) {
    case ftString:
    case ftWideString:
        return cell.Text;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return qint64(cell.Int);
    case ftFloat:
        // JSON has no literal for NaN or the infinities, so they are written as the words that
        // floatValue reads back.
        if (std::isnan(cell.Float))
            return QStringLiteral("NaN");
        if (std::isinf(cell.Float))
            return cell.Float > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
        return cell.Float;
    case ftBCD:
    case ftFMTBcd:
        // The units are held at the field's scale, which is def.Size: units 1250 at size 2 give
        // "12.50".
        return TKeldDecimal(cell.Units, def.Size).ToString();
    case ftDate:
        // A date cell holds its Julian day number in Int.
        return QDate::fromJulianDay(cell.Int).toString(Qt::ISODate);
    case ftDateTime:
        // Milliseconds are always written. The "T" at position 10 is what dateTimeMsecs requires
        // when reading.
        return CellToDateTime(def, cell).toString(u"yyyy-MM-ddThh:mm:ss.zzz");
    case ftBoolean:
        return cell.Int != 0;
    case ftBlob:
        // Blob bytes become base64 text, which blobBytes decodes strictly.
        return QString::fromLatin1(cell.Bytes.toBase64());
    case ftUnknown:
        break;
    }
    return QJsonValue::Null;
}

class JsonReader {
public:
    explicit JsonReader(const QString& fileName)
        : m_fileName(fileName) {}

    [[noreturn]] void fail(const QString& reason) const {
        throw EDataSetFileError(m_fileName, reason);
    }
    [[noreturn]] void damaged(const QString& what) const {
        fail(QStringLiteral("the file is damaged: %1").arg(what));
    }

    // A member for messages: "records" in the document, "size" of field 2 in an object of the
    // document, which `owner` names ("field 2"; empty for the document).
    static QString label(const QString& member, const QString& owner) {
        const QString quoted = QStringLiteral("\"%1\"").arg(member);
        return owner.isEmpty() ? quoted : QStringLiteral("%1 of %2").arg(quoted, owner);
    }

    // Refuses a member that is not one of `members` and a required one that is missing: a
    // renamed or misspelt member would otherwise read as absent, and its data as empty.
    template <size_t N>
    void checkMembers(const QJsonObject& object, const Member (&members)[N],
                      const QString& owner) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key();
            const bool known =
                std::any_of(std::begin(members), std::end(members),
                            [&](const Member& m) { return key == QLatin1StringView(m.name); });
            if (!known)
                damaged(owner.isEmpty()
                            ? QStringLiteral("unknown member \"%1\"").arg(key)
                            : QStringLiteral("unknown member \"%1\" in %2").arg(key, owner));
        }
        for (const Member& member : members) {
            if (member.required && !object.contains(QLatin1StringView(member.name)))
                damaged(QStringLiteral("%1 is missing")
                            .arg(label(QLatin1StringView(member.name), owner)));
        }
    }

    // The text of an optional member, empty when it is absent.
    QString text(const QJsonObject& object, const char* member, const QString& owner) const {
        const QJsonValue value = object.value(QLatin1StringView(member));
        if (value.isUndefined())
            return QString();
        if (!value.isString())
            damaged(
                QStringLiteral("%1 must be a string").arg(label(QLatin1StringView(member), owner)));
        return value.toString();
    }
    qint64 integer(const QJsonValue& value, const QString& what) const {
        if (!value.isDouble())
            damaged(QStringLiteral("%1 must be a whole number").arg(what));
        // When the variant holds a LongLong, the value is taken from it, keeping the 64 bits that
        // a double could lose beyond 2^53.
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return number.toLongLong();
        const double real = value.toDouble();
        // A number written with a fraction or an exponent: whole and within 2^53 only.
        if (std::trunc(real) != real || std::fabs(real) > 9007199254740992.0)
            damaged(QStringLiteral("%1 must be a whole number").arg(what));
        return qint64(real);
    }
    // A count of 0 or more, 0 when the member is absent.
    int count(const QJsonObject& object, const char* member, const QString& owner) const {
        const QJsonValue value = object.value(QLatin1StringView(member));
        if (value.isUndefined())
            return 0;
        const QString what = label(QLatin1StringView(member), owner);
        const qint64 number = integer(value, what);
        // A count must fit an int; for example, -1 and 3000000000 are both refused.
        if (number < 0 || number > std::numeric_limits<int>::max())
            damaged(QStringLiteral("%1 is out of range").arg(what));
        return int(number);
    }

    TKeldCell value(const TKeldFieldDef& def, const QJsonValue& json) const {
        TKeldCell cell;
        // A JSON null returns the cell as constructed, before Null is cleared below.
        if (json.isNull())
            return cell;
        cell.Null = false;
        bool fits = true;
        switch (def.DataType) {
        case ftString:
        case ftWideString:
            fits = json.isString();
            // A non-string is still stored here, but fits is false, so the throw below discards
            // the cell.
            cell.Text = json.toString();
            break;
        case ftSmallint:
        case ftInteger:
        case ftLargeint:
            // integer() throws on its own for a non-number or a fraction, so fits stays true on
            // this path.
            cell.Int = integer(json, QStringLiteral("a value of field '%1'").arg(def.Name));
            break;
        case ftFloat:
            fits = floatValue(json, cell.Float);
            break;
        case ftBCD:
        case ftFMTBcd:
            fits = decimalUnits(def, json, cell.Units);
            break;
        case ftDate:
            fits = julianDay(json, cell.Int);
            break;
        case ftDateTime:
            fits = dateTimeMsecs(json, cell.Int);
            break;
        case ftBoolean:
            fits = json.isBool();
            cell.Int = json.toBool() ? 1 : 0;
            break;
        case ftBlob:
            fits = blobBytes(json, cell.Bytes);
            break;
        case ftUnknown:
            fits = false;
        }
        // Every type mismatch gives one message, naming the field and its type.
        if (!fits)
            damaged(QStringLiteral("a value of field '%1' is not a %2 value")
                        .arg(def.Name, FieldTypeName(def.DataType)));
        return cell;
    }

    // The readers of single values below return false for a value that is not of their type.

    static bool floatValue(const QJsonValue& json, double& value) {
        if (json.isDouble()) {
            value = json.toDouble();
            return true;
        }
        // The numbers JSON has no literal for are written as words.
        const QString word = json.toString(); // empty when not a string
        // The comparison is case-sensitive, so only the exact words written by valueToJson are
        // accepted.
        if (word == u"NaN")
            value = std::numeric_limits<double>::quiet_NaN();
        else if (word == u"Infinity")
            value = std::numeric_limits<double>::infinity();
        else if (word == u"-Infinity")
            value = -std::numeric_limits<double>::infinity();
        else
            return false;
        return true;
    }
    // The decimal scaled to the field's scale, as the store keeps it.
    bool decimalUnits(const TKeldFieldDef& def, const QJsonValue& json,
                      TKeldDecimal::Int128& units) const {
        std::optional<TKeldDecimal> decimal;
        if (json.isString())
            decimal = TKeldDecimal::FromString(json.toString());
        else if (json.isDouble())
            decimal = TKeldDecimal::FromInt64(integer(json, QStringLiteral("a decimal")));
        // Extra fraction digits are refused rather than rounded: "1.234" fails at scale 2, while
        // "1.2" is rescaled to 120 units.
        if (!decimal || decimal->Scale() > def.Size)
            return false;
        const auto scaled = decimal->Rescaled(def.Size);
        // When Rescaled returns no value, the number is reported as not a decimal of this field.
        if (!scaled)
            return false;
        units = scaled->Units();
        return true;
    }
    static bool julianDay(const QJsonValue& json, qint64& day) {
        const QDate date =
            json.isString() ? QDate::fromString(json.toString(), u"yyyy-MM-dd") : QDate();
        day = date.toJulianDay();
        return date.isValid();
    }
    // Julian day * kMsecsPerDay + milliseconds since midnight.
    static bool dateTimeMsecs(const QJsonValue& json, qint64& msecs) {
        const QString text = json.toString();
        // The shortest accepted form is "yyyy-MM-ddThh:mm", which is 16 characters with the "T" at
        // index 10.
        if (!json.isString() || text.size() < 16 || text[10] != u'T')
            return false;
        const QDate date = QDate::fromString(text.left(10), u"yyyy-MM-dd");
        QTime time;
        // The formats are tried from longest to shortest. Write always includes milliseconds, but
        // a file edited by hand may leave out the seconds.
        for (const auto format : {u"hh:mm:ss.zzz", u"hh:mm:ss", u"hh:mm"}) {
            time = QTime::fromString(text.mid(11), QString::fromUtf16(format));
            if (time.isValid())
                break;
        }
        // 2000-01-01T12:00 gives 2451545 * 86400000 + 43200000. Invalid parts still produce a
        // number here, but the return value reports them as failures.
        msecs = date.toJulianDay() * kMsecsPerDay + time.msecsSinceStartOfDay();
        return date.isValid() && time.isValid();
    }
    static bool blobBytes(const QJsonValue& json, QByteArray& bytes) {
        if (!json.isString())
            return false;
        const auto decoded = QByteArray::fromBase64Encoding(
            json.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        bytes = decoded.decoded;
        return bool(decoded);
    }

private:
    // This is a reference, so a JsonReader must not outlive the string it was built from; Read's
    // fileName parameter outlives its reader.
    const QString& m_fileName;
};

TKeldIndexOptions indexOptions(const JsonReader& in, const QJsonObject& object,
                               const QString& owner) {
    TKeldIndexOptions options;
    const QJsonValue value = object.value(u"options");
    if (value.isUndefined())
        return options;
    const QString what = JsonReader::label(QStringLiteral("options"), owner);
    if (!value.isArray())
        in.damaged(QStringLiteral("%1 must be a list").arg(what));
    for (const QJsonValue& entry : value.toArray()) {
        if (!entry.isString())
            in.damaged(QStringLiteral("%1 must be a list of option names").arg(what));
        const QString name = entry.toString();
        // The option names match those written by Write; anything else is reported as damage.
        if (name == u"unique")
            options |= ixUnique;
        else if (name == u"caseInsensitive")
            options |= ixCaseInsensitive;
        else if (name == u"descending")
            options |= ixDescending;
        else
            in.damaged(QStringLiteral("unknown index option \"%1\" in %2").arg(name, what));
    }
    return options;
}
// The document's root object, once it is known to be a table file of a version this reader
// reads and to have the members of that version and no others.
QJsonObject documentOf(const JsonReader& in, const QByteArray& bytes) {
    // An empty file gets its own message instead of a JSON parse error.
    if (bytes.isEmpty())
        in.fail(QStringLiteral("the file is empty"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        in.fail(QStringLiteral("it is not valid JSON (%1 at offset %2)")
                    .arg(error.errorString())
                    .arg(error.offset));
    const QJsonObject root = document.object();
    // document.object() is empty for a non-object, so a top-level array also fails the format
    // test.
    if (!document.isObject() || root.value(u"format") != QJsonValue(kFormatName))
        in.fail(QStringLiteral("it is not a table file"));
    const QJsonValue version = root.value(u"version");
    if (version.isUndefined())
        in.damaged(QStringLiteral("\"version\" is missing"));
    // The version is checked before the members, so a file of another version is refused as
    // unsupported rather than for members this reader does not know.
    if (in.integer(version, QStringLiteral("\"version\"")) != TKeldJsonTableFormat::kVersion)
        in.fail(QStringLiteral("format version %1 is not supported (this program reads version %2)")
                    .arg(version.toVariant().toString())
                    .arg(TKeldJsonTableFormat::kVersion));
    // Unknown or missing members are checked only once the format and version match.
    in.checkMembers(root, kDocumentMembers, QString());
    return root;
}

// The object at `number` (0-based) of `list`, with `members` and no others; `owner` names it
// ("field 2").
template <size_t N>
QJsonObject entryObject(const JsonReader& in, const QJsonArray& list, qsizetype number,
                        const Member (&members)[N], const QString& owner) {
    const QJsonValue entry = list.at(number);
    if (!entry.isObject())
        in.damaged(QStringLiteral("%1 must be an object").arg(owner));
    const QJsonObject object = entry.toObject();
    in.checkMembers(object, members, owner);
    return object;
}

TKeldFieldDefs readFields(const JsonReader& in, const QJsonObject& root) {
    const QJsonValue fieldList = root.value(u"fields");
    if (!fieldList.isArray() || fieldList.toArray().isEmpty())
        in.damaged(QStringLiteral("\"fields\" must be a list of at least one field"));
    const QJsonArray fields = fieldList.toArray();
    TKeldFieldDefs defs;
    for (qsizetype number = 0; number < fields.size(); ++number) {
        const QString owner = QStringLiteral("field %1").arg(number + 1);
        const QJsonObject object = entryObject(in, fields, number, kFieldMembers, owner);
        TKeldFieldDef def;
        def.Name = in.text(object, "name", owner);
        const QString type = in.text(object, "type", owner);
        // An unknown type name becomes ftUnknown, which is reported below once the other members
        // are read.
        def.DataType = FieldTypeFromName(type);
        def.Size = in.count(object, "size", owner);
        def.Precision = in.count(object, "precision", owner);
        const QJsonValue required = object.value(u"required");
        if (!required.isUndefined() && !required.isBool())
            in.damaged(QStringLiteral("%1 must be true or false")
                           .arg(JsonReader::label(QStringLiteral("required"), owner)));
        def.Required = required.toBool();
        if (def.DataType == ftUnknown)
            in.damaged(QStringLiteral("%1 names an unknown type \"%2\"")
                           .arg(JsonReader::label(QStringLiteral("type"), owner), type));
        // TKeldFieldDefs::Add throws EDataSetError for a definition it refuses; its message is
        // reported again as file damage, naming the file.
        try {
            defs.Add(def);
        } catch (const EDataSetError& failure) {
            in.damaged(failure.message());
        }
    }
    return defs;
}

TKeldIndexDefs readIndexes(const JsonReader& in, const QJsonObject& root) {
    const QJsonValue indexList = root.value(u"indexes");
    if (!indexList.isUndefined() && !indexList.isArray())
        in.damaged(QStringLiteral("\"indexes\" must be a list"));
    // When "indexes" is absent, toArray of the undefined value is empty, so the table has no
    // indexes.
    const QJsonArray indexes = indexList.toArray();
    TKeldIndexDefs indexDefs;
    for (qsizetype number = 0; number < indexes.size(); ++number) {
        const QString owner = QStringLiteral("index %1").arg(number + 1);
        const QJsonObject object = entryObject(in, indexes, number, kIndexMembers, owner);
        TKeldIndexDef def;
        def.Name = in.text(object, "name", owner);
        def.Fields = in.text(object, "fields", owner);
        def.Options = indexOptions(in, object, owner);
        def.DescFields = in.text(object, "descFields", owner);
        def.CaseInsFields = in.text(object, "caseInsFields", owner);
        try {
            indexDefs.Add(def);
        } catch (const EDataSetError& failure) {
            in.damaged(failure.message());
        }
    }
    return indexDefs;
}

// Adds the records to `store`, which has the file's fields and no records yet. The record count,
// when the file has one, must match the records: a record line lost or added by hand is damage.
void readRecords(const JsonReader& in, const QJsonObject& root, TKeldRecordStore& store,
                 const QString& fileName) {
    const QJsonValue recordList = root.value(u"records");
    if (!recordList.isArray())
        in.damaged(QStringLiteral("\"records\" must be a list"));
    const QJsonArray records = recordList.toArray();
    // When "recordCount" is absent, no check is made, so files without the member still read.
    if (root.contains(u"recordCount")) {
        const int expected = in.count(root, "recordCount", QString());
        if (expected != records.size())
            in.damaged(QStringLiteral("\"recordCount\" is %1, but \"records\" holds %2")
                           .arg(expected)
                           .arg(records.size()));
    }
    const TKeldFieldDefs& defs = store.FieldDefs();
    // One buffer serves every record. Each field is overwritten before the record is added, so no
    // value carries over from the record before.
    store.Reserve(records.size());
    TKeldRecordBuffer record(size_t(defs.Count()));
    for (qsizetype number = 0; number < records.size(); ++number) {
        const QJsonValue entry = records.at(number);
        if (!entry.isArray() || entry.toArray().size() != defs.Count())
            in.damaged(QStringLiteral("record %1 must be a list of %2 values")
                           .arg(number + 1)
                           .arg(defs.Count()));
        const QJsonArray values = entry.toArray();
        for (int field = 0; field < defs.Count(); ++field)
            record[field] = in.value(defs[field], values.at(field));
        // Each record is passed with its 0-based number.
        TKeldTableFile::AddRecord(fileName, store, record, number);
    }
}

} // namespace

QByteArray TKeldJsonTableFormat::Write(const TKeldRecordStore& store,
                                       const TKeldIndexDefs& indexDefs, const QString& indexName,
                                       const QString& indexFieldNames) {
    const TKeldFieldDefs& defs = store.FieldDefs();
    QByteArray out;
    out += "{\n    \"format\": " + quoted(kFormatName) + ",\n";
    out += "    \"version\": " + QByteArray::number(kVersion) + ",\n";
    out += "    \"fields\": [";
    // Members are written in a fixed order, name first, for the reader's sake.
    for (int i = 0; i < defs.Count(); ++i) {
        const TKeldFieldDef& def = defs[i];
        QByteArray field =
            "{\"name\": " + quoted(def.Name) + ", \"type\": " + quoted(FieldTypeName(def.DataType));
        // A zero size or precision, or a false required, is left out. On reading, an absent member
        // gives 0 or false, so the definition comes back the same.
        if (def.Size)
            field += ", \"size\": " + QByteArray::number(def.Size);
        if (def.Precision)
            field += ", \"precision\": " + QByteArray::number(def.Precision);
        if (def.Required)
            field += ", \"required\": true";
        out += (i ? ",\n        " : "\n        ") + field + "}";
    }
    out += "\n    ],\n    \"indexes\": [";
    for (int i = 0; i < indexDefs.Count(); ++i) {
        const TKeldIndexDef& def = indexDefs[i];
        QJsonArray options;
        if (def.Options.testFlag(ixUnique))
            options.append(QStringLiteral("unique"));
        if (def.Options.testFlag(ixCaseInsensitive))
            options.append(QStringLiteral("caseInsensitive"));
        if (def.Options.testFlag(ixDescending))
            options.append(QStringLiteral("descending"));
        const QByteArray index =
            "{\"name\": " + quoted(def.Name) + ", \"fields\": " + quoted(def.Fields) +
            ", \"options\": " + compact(options) + ", \"descFields\": " + quoted(def.DescFields) +
            ", \"caseInsFields\": " + quoted(def.CaseInsFields) + "}";
        out += (i ? ",\n        " : "\n        ") + index;
    }
    // An empty list closes on the same line, as "[]".
    out += indexDefs.Count() ? "\n    ],\n" : "],\n";
    out += "    \"indexName\": " + quoted(indexName) + ",\n";
    out += "    \"indexFieldNames\": " + quoted(indexFieldNames) + ",\n";
    const TKeldRowList& rows = store.NaturalOrder();
    // The count is written before the records, so readRecords can compare it with the list that
    // follows.
    out += "    \"recordCount\": " + QByteArray::number(rows.Size()) + ",\n";
    out += "    \"records\": [";
    TKeldRecordBuffer record;
    // Records are written in the store's natural order, not in the order of the chosen index.
    for (qsizetype rank = 0; rank < rows.Size(); ++rank) {
        store.ReadRecord(rows.At(rank), record);
        QJsonArray values;
        for (int field = 0; field < defs.Count(); ++field)
            values.append(valueToJson(defs[field], record[field]));
        out += (rank ? ",\n        " : "\n        ") + compact(values);
    }
    out += rows.Size() ? "\n    ]\n}\n" : "]\n}\n";
    return out;
}

TKeldTableContent TKeldJsonTableFormat::Read(const QByteArray& bytes, const QString& fileName) {
    JsonReader in(fileName);
    const QJsonObject root = documentOf(in, bytes);
    TKeldTableContent content;
    // The field definitions come first, because the store is built from them and each record value
    // is read by its field's type.
    const TKeldFieldDefs defs = readFields(in, root);
    content.IndexDefs = readIndexes(in, root);
    content.IndexName = in.text(root, "indexName", QString());
    content.IndexFieldNames = in.text(root, "indexFieldNames", QString());
    content.Store = std::make_shared<TKeldRecordStore>(defs);
    readRecords(in, root, *content.Store, fileName);
    // Finish runs only after every record has been added to the store.
    TKeldTableFile::Finish(fileName, content);
    return content;
}
