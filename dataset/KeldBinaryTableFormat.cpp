/*
 * Turns a record store, with its field and index definitions, into one self-checking byte block
 * and reads it back. Write lays out a header (magic, version, payload length), then the payload,
 * then a trailing checksum over all bytes before it. The payload holds fields, indexes, the
 * current index name and fields, a record count, then each record as a null bitmap followed by its
 * non-null values. Read goes the other way: payloadOf checks the frame and hands a bounds-checked
 * Reader of the payload to readFields, readIndexes, readRecordCount and readRecords, in the order
 * Write wrote them. Damage these checks find ends in an EDataSetFileError naming the file.
 */
#include "KeldBinaryTableFormat.h"

#include "KeldDataSetErrors.h"
#include "KeldFieldValues.h"

#include <QStringDecoder>
#include <QtEndian>
#include <array>
#include <climits>
#include <cstring>

namespace {
constexpr char kMagic[] = "KEPTBL\r\n";
constexpr qsizetype kMagicSize = 8;
// The header is the magic, a 4-byte version and an 8-byte payload length: 8 + 4 + 8 = 20 bytes.
// The payload length counts what follows these 20 bytes, up to but not including the 4-byte
// trailer.
constexpr qsizetype kHeaderSize = kMagicSize + 4 + 8;
constexpr qsizetype kTrailerSize = 4;
// Upper bound on the field count a file may declare; readFields refuses anything above it, and
// zero as well.
constexpr quint32 kMaxFields = 0xFFFF;

// Builds at compile time the 256-entry table Checksum uses. Each byte value goes through eight
// shift-and-conditional-xor steps, so Checksum can then fold in a whole byte with one lookup.
constexpr std::array<quint32, 256> makeCrcTable() {
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        table[i] = crc;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

// Appends values to a growing byte array in the layout Reader expects: numbers little-endian at
// their exact width, byte runs and strings as a 32-bit length followed by the bytes.
class Writer {
public:
    template <typename T> void number(T value) {
        const T little = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char*>(&little), sizeof(T));
    }
    // Low 64 bits first, then high; Reader::int128 rebuilds the value in the same order.
    void int128(TKeldDecimal::Int128 value) {
        number(quint64(value));
        number(quint64(value >> 64));
    }
    void bytes(QByteArrayView bytes) {
        number(quint32(bytes.size()));
        m_bytes.append(bytes.data(), bytes.size());
    }
    void string(const QString& text) { bytes(text.toUtf8()); }
    void raw(const char* data, qsizetype size) { m_bytes.append(data, size); }
    QByteArray& data() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads the payload, refusing to go past its end.
class Reader {
public:
    // Keeps a pointer and a count of bytes left. Every read goes through take, so a length read
    // from the file cannot make a later read run past the payload. The file name is held by
    // reference, so it must outlive the reader.
    Reader(const char* data, qsizetype size, const QString& fileName)
        : m_data(data)
        , m_left(size)
        , m_fileName(fileName) {}

    [[noreturn]] void fail(const QString& reason) const {
        throw EDataSetFileError(m_fileName, reason);
    }
    qsizetype left() const { return m_left; }

    // Refuses a negative count as well as one larger than what is left. Its message names the
    // item: a text value claiming 100 bytes with 40 left fails with "a text value runs past the
    // end of the data".
    const char* take(qsizetype count, const char* what) {
        if (count < 0 || count > m_left)
            fail(QStringLiteral("the file is damaged: %1 runs past the end of the data")
                     .arg(QLatin1StringView(what)));
        const char* at = m_data;
        m_data += count;
        m_left -= count;
        return at;
    }
    template <typename T> T number(const char* what) {
        T value;
        // memcpy reads the bytes wherever they lie, as the payload has no alignment; they are then
        // converted from little-endian.
        std::memcpy(&value, take(sizeof(T), what), sizeof(T));
        return qFromLittleEndian(value);
    }
    TKeldDecimal::Int128 int128(const char* what) {
        const quint64 low = number<quint64>(what);
        const quint64 high = number<quint64>(what);
        return TKeldDecimal::Int128((static_cast<unsigned __int128>(high) << 64) | low);
    }
    QByteArrayView bytes(const char* what) {
        const quint32 count = number<quint32>(what);
        return QByteArrayView(take(qsizetype(count), what), qsizetype(count));
    }
    QString string(const char* what) {
        const QByteArrayView utf8 = bytes(what);
        // Invalid UTF-8 fails the read instead of being kept as replacement characters.
        QString text = m_decoder.decode(utf8);
        if (m_decoder.hasError())
            fail(QStringLiteral("the file is damaged: %1 is not valid UTF-8")
                     .arg(QLatin1StringView(what)));
        return text;
    }

private:
    const char* m_data;
    qsizetype m_left;
    const QString& m_fileName;
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

// Writes one non-null cell in the form its field type sets. Text goes as UTF-8 with a length.
// Smallint, integer and largeint take 2, 4 and 8 bytes; dates share the 4-byte form and date-times
// the 8-byte one. A float goes as its raw 64-bit pattern, BCD as 64-bit units, FMTBcd as 128-bit
// units, a boolean as one byte of 0 or 1, a blob with a length.
void writeValue(Writer& out, const TKeldFieldDef& def, const TKeldCell& cell) {
    switch (def.DataType) {
    case ftString:
    case ftWideString:
        out.string(cell.Text);
        break;
    case ftSmallint:
        out.number(qint16(cell.Int));
        break;
    case ftInteger:
    case ftDate:
        out.number(qint32(cell.Int));
        break;
    case ftLargeint:
    case ftDateTime:
        out.number(qint64(cell.Int));
        break;
    case ftFloat: {
        quint64 bits;
        // Copying the bits keeps the exact value, NaN patterns included, through the round trip.
        std::memcpy(&bits, &cell.Float, 8);
        out.number(bits);
        break;
    }
    case ftBCD:
        out.number(qint64(cell.Units));
        break;
    case ftFMTBcd:
        out.int128(cell.Units);
        break;
    case ftBoolean:
        out.number(quint8(cell.Int ? 1 : 0));
        break;
    case ftBlob:
        out.bytes(cell.Bytes);
        break;
    case ftUnknown:
        break;
    }
}

// Mirror of writeValue: each case must read exactly the bytes its case there wrote, or every later
// value in the payload is misread. It marks the cell non-null; readRecords calls it only for
// fields whose null bit is clear.
void readValue(Reader& in, const TKeldFieldDef& def, TKeldCell& cell) {
    cell.Null = false;
    switch (def.DataType) {
    case ftString:
    case ftWideString:
        cell.Text = in.string("a text value");
        break;
    case ftSmallint:
        cell.Int = in.number<qint16>("a value");
        break;
    case ftInteger:
    case ftDate:
        cell.Int = in.number<qint32>("a value");
        break;
    case ftLargeint:
    case ftDateTime:
        cell.Int = in.number<qint64>("a value");
        break;
    case ftFloat: {
        const quint64 bits = in.number<quint64>("a value");
        std::memcpy(&cell.Float, &bits, 8);
        break;
    }
    case ftBCD:
        cell.Units = in.number<qint64>("a value");
        break;
    case ftFMTBcd:
        cell.Units = in.int128("a value");
        break;
    case ftBoolean:
        cell.Int = in.number<quint8>("a value");
        break;
    case ftBlob: {
        const QByteArrayView bytes = in.bytes("a blob value");
        // Copied out of the view, which points into the file's byte array, so the cell owns its
        // bytes.
        cell.Bytes = QByteArray(bytes.data(), bytes.size());
        break;
    }
    case ftUnknown:
        break;
    }
}

// Checks what surrounds the payload (magic, version, length, checksum) and returns a reader of
// the payload.
Reader payloadOf(const QByteArray& bytes, const QString& fileName) {
    const auto fail = [&](const QString& reason) -> void {
        throw EDataSetFileError(fileName, reason);
    };
    // The checks run in this order so the message fits the first thing wrong. An empty file comes
    // first, then a file that is a leading part of the magic (truncated), then other bytes (not a
    // table file), then anything shorter than header plus trailer, 24 bytes.
    if (bytes.isEmpty())
        fail(QStringLiteral("the file is empty"));
    const QByteArrayView magic = TKeldBinaryTableFormat::Magic();
    if (!bytes.startsWith(magic)) {
        if (magic.startsWith(bytes))
            fail(QStringLiteral("the file is truncated"));
        fail(QStringLiteral("it is not a table file"));
    }
    if (bytes.size() < kHeaderSize + kTrailerSize)
        fail(QStringLiteral("the file is truncated"));

    Reader header(bytes.constData() + kMagicSize, kHeaderSize - kMagicSize, fileName);
    const quint32 version = header.number<quint32>("the version");
    const quint64 payloadSize = header.number<quint64>("the length");
    // Bytes between header and trailer, for example 124 for a 148-byte file. A stored length above
    // this means bytes are missing; one below it means the framing is inconsistent.
    const quint64 actual = quint64(bytes.size() - kHeaderSize - kTrailerSize);
    if (payloadSize != actual) {
        if (payloadSize > actual)
            fail(QStringLiteral("the file is truncated"));
        fail(QStringLiteral("the file is damaged: its length does not match its contents"));
    }
    quint32 stored;
    std::memcpy(&stored, bytes.constData() + bytes.size() - kTrailerSize, 4);
    // The checksum covers magic, header and payload. It is tested before the version, so a
    // corrupted version field is reported as damage rather than as an unsupported format.
    if (qFromLittleEndian(stored) != TKeldBinaryTableFormat::Checksum(QByteArrayView(
                                         bytes.constData(), bytes.size() - kTrailerSize)))
        fail(QStringLiteral("the file is damaged (checksum mismatch)"));
    if (version != TKeldBinaryTableFormat::kVersion)
        fail(QStringLiteral("format version %1 is not supported (this program reads version %2)")
                 .arg(version)
                 .arg(TKeldBinaryTableFormat::kVersion));
    // The returned reader sees only the payload, so neither the header nor the checksum can be
    // consumed as data.
    return Reader(bytes.constData() + kHeaderSize, qsizetype(payloadSize), fileName);
}

TKeldFieldDefs readFields(Reader& in) {
    // Each field takes at least 14 bytes.
    const quint32 fieldCount = in.number<quint32>("the field count");
    // Each field needs a name length (4), type (1), size (4), precision (4) and flags (1), at
    // least 14 bytes. With 70 bytes left, at most 5 fields can be claimed, which bounds the loop
    // before any field is read.
    if (fieldCount == 0 || fieldCount > kMaxFields || fieldCount > quint64(in.left()) / 14)
        in.fail(QStringLiteral("the file is damaged: %1 fields").arg(fieldCount));
    TKeldFieldDefs defs;
    for (quint32 i = 0; i < fieldCount; ++i) {
        TKeldFieldDef def;
        def.Name = in.string("a field name");
        const quint8 type = in.number<quint8>("a field type");
        const quint32 size = in.number<quint32>("a field size");
        const quint32 precision = in.number<quint32>("a field precision");
        const quint8 flags = in.number<quint8>("field flags");
        // Size and precision must fit the int members they go into, and only bit 0 of the flags,
        // Required, may be set.
        if (type == ftUnknown || type > kKeldLastFieldType || size > quint32(INT_MAX) ||
            precision > quint32(INT_MAX) || flags > 1)
            in.fail(QStringLiteral("the file is damaged: bad definition of field %1").arg(i + 1));
        def.DataType = TKeldFieldType(type);
        def.Size = int(size);
        def.Precision = int(precision);
        def.Required = flags & 1;
        // An EDataSetError from TKeldFieldDefs::Add is turned into a file error naming this file.
        try {
            defs.Add(def);
        } catch (const EDataSetError& error) {
            in.fail(QStringLiteral("the file is damaged: %1").arg(error.message()));
        }
    }
    return defs;
}

TKeldIndexDefs readIndexes(Reader& in) {
    // Each index takes at least 20 bytes.
    const quint32 indexCount = in.number<quint32>("the index count");
    // Each index has four length-prefixed strings and a 4-byte options word, at least 4 × 4 + 4 =
    // 20 bytes. Zero indexes is allowed, unlike zero fields.
    if (indexCount > quint64(in.left()) / 20)
        in.fail(QStringLiteral("the file is damaged: %1 indexes").arg(indexCount));
    TKeldIndexDefs indexDefs;
    for (quint32 i = 0; i < indexCount; ++i) {
        TKeldIndexDef def;
        def.Name = in.string("an index name");
        def.Fields = in.string("index fields");
        const quint32 options = in.number<quint32>("index options");
        def.DescFields = in.string("index fields");
        def.CaseInsFields = in.string("index fields");
        // Options with bits other than unique, case-insensitive and descending are refused before
        // they are converted to the flag type.
        if (options & ~quint32(ixUnique | ixCaseInsensitive | ixDescending))
            in.fail(QStringLiteral("the file is damaged: bad options of index %1").arg(i + 1));
        def.Options = TKeldIndexOptions::fromInt(int(options));
        try {
            indexDefs.Add(def);
        } catch (const EDataSetError& error) {
            in.fail(QStringLiteral("the file is damaged: %1").arg(error.message()));
        }
    }
    return indexDefs;
}

// The record count, refused when the bytes left cannot hold that many records of `fieldCount`
// fields: each takes at least its null bitmap. Read before the store is made, so a count the file
// cannot back costs neither memory nor a loop.
quint32 readRecordCount(Reader& in, int fieldCount) {
    const quint64 bitmapSize = (quint64(fieldCount) + 7) / 8;
    const quint32 recordCount = in.number<quint32>("the record count");
    // readFields refuses zero fields, so the divisor is at least 1. For example, 10 fields give a
    // 2-byte bitmap, so 30 bytes left allow at most 15 records. The all-ones count is refused
    // outright.
    if (recordCount == 0xFFFFFFFFu || recordCount > quint64(in.left()) / bitmapSize)
        in.fail(QStringLiteral("the file is damaged: %1 records need at least %2 bytes, and %3 "
                               "remain")
                    .arg(recordCount)
                    .arg(quint64(recordCount) * bitmapSize)
                    .arg(in.left()));
    return recordCount;
}

// Adds `recordCount` records to `store`, which has the file's fields and no records yet.
void readRecords(Reader& in, quint32 recordCount, TKeldRecordStore& store,
                 const QString& fileName) {
    const TKeldFieldDefs& defs = store.FieldDefs();
    const quint32 fieldCount = quint32(defs.Count());
    const qsizetype bitmapSize = (qsizetype(fieldCount) + 7) / 8;
    // No room is reserved from the count: the store grows with the records actually read.
    TKeldRecordBuffer record(fieldCount);
    for (quint32 number = 0; number < recordCount; ++number) {
        const auto* bitmap = reinterpret_cast<const uchar*>(in.take(bitmapSize, "a record"));
        // Bits past the last field in the final bitmap byte must be clear. With 10 fields the
        // bitmap is 2 bytes, and its last byte shifted right by 2 must be zero, so stray bits are
        // caught as damage.
        if (fieldCount % 8 && (bitmap[bitmapSize - 1] >> (fieldCount % 8)) != 0)
            in.fail(
                QStringLiteral("the file is damaged: bad null flags in record %1").arg(number + 1));
        for (quint32 field = 0; field < fieldCount; ++field) {
            TKeldCell& cell = record[field];
            // The buffer is reused for every record, so each cell is reset first. A field whose
            // bit is set (null) keeps the default cell; otherwise readValue fills it.
            cell = TKeldCell();
            if (!((bitmap[field / 8] >> (field % 8)) & 1))
                readValue(in, defs[int(field)], cell);
        }
        // Hands the record, with its 0-based number, to TKeldTableFile::AddRecord, which adds it
        // to the store.
        TKeldTableFile::AddRecord(fileName, store, record, number);
    }
}

} // namespace

QByteArrayView TKeldBinaryTableFormat::Magic() {
    return QByteArrayView(kMagic, kMagicSize);
}

// Starts from all ones, folds in each byte with one table lookup and a shift, and inverts the
// result at the end. Write and payloadOf both run it over every byte before the trailer.
quint32 TKeldBinaryTableFormat::Checksum(QByteArrayView bytes) {
    quint32 crc = 0xFFFFFFFFu;
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray TKeldBinaryTableFormat::Write(const TKeldRecordStore& store,
                                         const TKeldIndexDefs& indexDefs, const QString& indexName,
                                         const QString& indexFieldNames) {
    Writer out;
    out.raw(kMagic, kMagicSize);
    out.number(kVersion);
    out.number(quint64(0)); // the payload length, filled in below

    const TKeldFieldDefs& defs = store.FieldDefs();
    // Field definitions go in the order and widths readFields reads them: name, type byte, size,
    // precision, required flag.
    out.number(quint32(defs.Count()));
    for (const TKeldFieldDef& def : defs) {
        out.string(def.Name);
        out.number(quint8(def.DataType));
        out.number(quint32(def.Size));
        out.number(quint32(def.Precision));
        out.number(quint8(def.Required ? 1 : 0));
    }
    out.number(quint32(indexDefs.Count()));
    for (const TKeldIndexDef& def : indexDefs) {
        out.string(def.Name);
        out.string(def.Fields);
        out.number(quint32(def.Options.toInt()));
        out.string(def.DescFields);
        out.string(def.CaseInsFields);
    }
    // The current index name and field names follow the index definitions; Read puts them back
    // into IndexName and IndexFieldNames.
    out.string(indexName);
    out.string(indexFieldNames);

    // Records go out in the store's natural order, not in the order of any index.
    const TKeldRowList& rows = store.NaturalOrder();
    out.number(quint32(rows.Size()));
    // One bit per field, set for null, lowest bit first: field 9 of 12 is bit 1 of byte 1. Null
    // values are not written at all, so the bitmap decides what readRecords expects next.
    const qsizetype bitmapSize = (defs.Count() + 7) / 8;
    QByteArray bitmap(bitmapSize, '\0');
    TKeldRecordBuffer record;
    for (qsizetype rank = 0; rank < rows.Size(); ++rank) {
        store.ReadRecord(rows.At(rank), record);
        bitmap.fill('\0');
        for (int field = 0; field < defs.Count(); ++field) {
            if (record[field].Null)
                bitmap[field / 8] = char(bitmap[field / 8] | (1 << (field % 8)));
        }
        out.raw(bitmap.constData(), bitmapSize);
        for (int field = 0; field < defs.Count(); ++field) {
            if (!record[field].Null)
                writeValue(out, defs[field], record[field]);
        }
    }

    QByteArray& bytes = out.data();
    // The payload length is known only now: everything written after the 20-byte header, patched
    // into the 8 bytes after magic and version. The checksum is computed after the patch so it
    // covers the final header.
    const quint64 payload = quint64(bytes.size() - kHeaderSize);
    const quint64 little = qToLittleEndian(payload);
    std::memcpy(bytes.data() + kMagicSize + 4, &little, 8);
    const quint32 crc = qToLittleEndian(Checksum(bytes));
    bytes.append(reinterpret_cast<const char*>(&crc), 4);
    return bytes;
}

TKeldTableContent TKeldBinaryTableFormat::Read(const QByteArray& bytes, const QString& fileName) {
    Reader in = payloadOf(bytes, fileName);
    const TKeldFieldDefs defs = readFields(in);
    TKeldTableContent content;
    content.IndexDefs = readIndexes(in);
    content.IndexName = in.string("the current index");
    content.IndexFieldNames = in.string("the current index");
    const quint32 recordCount = readRecordCount(in, defs.Count());
    // The store is created only after the record count has been checked against the bytes left.
    content.Store = std::make_shared<TKeldRecordStore>(defs);
    readRecords(in, recordCount, *content.Store, fileName);
    // Bytes left after the last record mean the file does not match its declared contents, even
    // though its checksum matched.
    if (in.left() != 0)
        in.fail(QStringLiteral("the file is damaged: unexpected data after the records"));
    // The content goes through TKeldTableFile::Finish before it is returned.
    TKeldTableFile::Finish(fileName, content);
    return content;
}
