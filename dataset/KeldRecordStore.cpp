/*
 * Keeps a table's records by column: each field has a fixed-width value array, a null bitmap and,
 * for text and blobs, a byte heap addressed through HeapRef offsets. Inserts, updates and deletes
 * check unique indexes first, then write cells through writeCell, writeHeapValue and heapRoom, and
 * keep the natural order and every TKeldRowIndex in step. Replaced and deleted heap bytes are
 * counted as Garbage until compactHeap rebuilds the heap. Every change bumps m_version, and Clear
 * also takes a new epoch.
 */
#include "KeldRecordStore.h"

#include "KeldDataSetErrors.h"
#include "KeldRowIndex.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// Shared by every store in the process; relaxed ordering is enough because only the uniqueness of
// each returned value matters.
std::atomic<quint64> g_nextEpoch{1};

quint64 newEpoch() {
    return g_nextEpoch.fetch_add(1, std::memory_order_relaxed);
}

// Bytes per row in a column's Values; text and blob columns hold an 8-byte HeapRef there, and
// ftUnknown takes no room.
int widthOf(TKeldFieldType type) {
    switch (type) {
    case ftBoolean:
        return 1;
    case ftSmallint:
        return 2;
    case ftInteger:
    case ftDate:
        return 4;
    case ftLargeint:
    case ftFloat:
    case ftDateTime:
    case ftBCD:
        return 8;
    case ftFMTBcd:
        return 16;
    case ftString:
    case ftWideString:
    case ftBlob:
        return 8; // a HeapRef
    case ftUnknown:
        break;
    }
    return 0;
}

// Heaps are addressed with 32-bit offsets.
constexpr size_t kMaxHeap = 0xFFFFFFFFu;
// A heap is compacted when at least this much of it, and at least half, is unused.
constexpr size_t kCompactThreshold = 64 * 1024;

template <typename T> int compareValues(const T& a, const T& b) {
    // Uses only operator<, so it serves qint64 and Int128 alike; NaN would compare equal to
    // anything, hence compareDoubles for floats.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// NaN after every number, so that floats have one total order.
int compareDoubles(double a, double b) {
    if (std::isnan(a))
        return std::isnan(b) ? 0 : 1;
    if (std::isnan(b))
        return -1;
    return compareValues(a, b);
}

int sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

int compareBytes(QByteArrayView a, QByteArrayView b) {
    const size_t common = size_t(std::min(a.size(), b.size()));
    // memcmp runs only over a non-empty shared prefix; on a tie the shorter value comes first, so
    // "ab" sorts before "abc".
    const int result = common ? std::memcmp(a.data(), b.data(), common) : 0;
    return result != 0 ? sign(result) : compareValues(a.size(), b.size());
}
// Writes a value that is not kept in the heap into its `at` bytes in the field's values.
void writeFixedValue(TKeldFieldType type, const TKeldCell& cell, char* at) {
    switch (type) {
    case ftFloat:
        std::memcpy(at, &cell.Float, 8);
        break;
    case ftBCD: {
        // ftBCD columns are 8 bytes wide, so the qint64 conversion of the units is what is stored;
        // UnitsValue widens it back.
        const qint64 units = qint64(cell.Units);
        std::memcpy(at, &units, 8);
        break;
    }
    case ftFMTBcd:
        std::memcpy(at, &cell.Units, 16);
        break;
    case ftBoolean:
        *at = char(cell.Int ? 1 : 0);
        break;
    case ftSmallint: {
        const qint16 value = qint16(cell.Int);
        std::memcpy(at, &value, 2);
        break;
    }
    case ftInteger:
    case ftDate: {
        const qint32 value = qint32(cell.Int);
        std::memcpy(at, &value, 4);
        break;
    }
    case ftLargeint:
    case ftDateTime:
        std::memcpy(at, &cell.Int, 8);
        break;
    case ftString:
    case ftWideString:
    case ftBlob:
    case ftUnknown:
        break;
    }
}

} // namespace

TKeldRecordStore::TKeldRecordStore(const TKeldFieldDefs& defs)
    : m_defs(defs)
    , m_epoch(newEpoch()) {
    m_columns.resize(size_t(defs.Count()));
    for (int i = 0; i < defs.Count(); ++i) {
        m_columns[i].Type = defs[i].DataType;
        m_columns[i].Width = widthOf(defs[i].DataType);
    }
}

TKeldRecordStore::~TKeldRecordStore() = default;

qint64 TKeldRecordStore::IntValue(quint32 row, int field) const {
    const Column& column = m_columns[field];
    const char* at = column.Values.Data() + size_t(row) * size_t(column.Width);
    // The width alone picks the reading: 1 is a boolean read unsigned, 2 and 4 are sign-extended,
    // 8 covers ftLargeint and ftDateTime.
    switch (column.Width) {
    case 1:
        return qint64(quint8(*at));
    case 2: {
        qint16 value;
        std::memcpy(&value, at, 2);
        return value;
    }
    case 4: {
        qint32 value;
        std::memcpy(&value, at, 4);
        return value;
    }
    default: {
        qint64 value;
        std::memcpy(&value, at, 8);
        return value;
    }
    }
}

TKeldRecordStore::Int128 TKeldRecordStore::UnitsValue(quint32 row, int field) const {
    const Column& column = m_columns[field];
    const char* at = column.Values.Data() + size_t(row) * size_t(column.Width);
    // An 8-byte column is ftBCD, sign-extended to Int128; a 16-byte one is ftFMTBcd, copied whole.
    if (column.Width == 8) {
        qint64 value;
        std::memcpy(&value, at, 8);
        return value;
    }
    Int128 value;
    std::memcpy(&value, at, 16);
    return value;
}

TKeldTextView TKeldRecordStore::TextValue(quint32 row, int field) const {
    const Column& column = m_columns[field];
    HeapRef ref;
    // Heap columns are always 8 bytes wide, so the row's HeapRef sits at row * 8.
    std::memcpy(&ref, column.Values.Data() + size_t(row) * 8, 8);
    TKeldTextView view;
    // The top bit only flags UTF-16; masking it off leaves the character count, which is also the
    // byte count for Latin-1.
    view.Length = qsizetype(ref.Length & ~kWideText);
    if (ref.Length & kWideText)
        view.Utf16 = reinterpret_cast<const char16_t*>(column.Heap.Data() + ref.Offset);
    else
        view.Latin1 = view.Length ? column.Heap.Data() + ref.Offset : "";
    return view;
}

QByteArrayView TKeldRecordStore::BytesValue(quint32 row, int field) const {
    const Column& column = m_columns[field];
    HeapRef ref;
    std::memcpy(&ref, column.Values.Data() + size_t(row) * 8, 8);
    if (ref.Length == 0)
        return QByteArrayView("", 0);
    return QByteArrayView(column.Heap.Data() + ref.Offset, qsizetype(ref.Length));
}

void TKeldRecordStore::ReadCell(quint32 row, int field, TKeldCell& cell) const {
    // Only Null is set for a null value; the cell's other members keep what they held.
    cell.Null = IsNull(row, field);
    if (cell.Null)
        return;
    switch (m_columns[field].Type) {
    case ftString:
    case ftWideString:
        cell.Text = TextValue(row, field).ToString();
        break;
    case ftBlob: {
        const QByteArrayView bytes = BytesValue(row, field);
        cell.Bytes = QByteArray(bytes.data(), bytes.size());
        break;
    }
    case ftFloat:
        cell.Float = FloatValue(row, field);
        break;
    case ftBCD:
    case ftFMTBcd:
        cell.Units = UnitsValue(row, field);
        break;
    default:
        cell.Int = IntValue(row, field);
        break;
    }
}

void TKeldRecordStore::ReadRecord(quint32 row, TKeldRecordBuffer& record) const {
    record.resize(size_t(FieldCount()));
    for (int field = 0; field < FieldCount(); ++field)
        ReadCell(row, field, record[field]);
}

int TKeldRecordStore::CompareCellToRow(const TKeldCell& cell, quint32 row, int field,
                                       bool caseInsensitive) const {
    const bool rowNull = IsNull(row, field);
    // Null sorts before every value and equals another null: a null cell against a non-null row
    // gives -1.
    if (cell.Null || rowNull)
        return cell.Null == rowNull ? 0 : (cell.Null ? -1 : 1);
    switch (m_columns[field].Type) {
    case ftString:
    case ftWideString:
        return sign(TKeldTextView::Of(cell.Text).Compare(
            TextValue(row, field), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive));
    case ftFloat:
        return compareDoubles(cell.Float, FloatValue(row, field));
    case ftBCD:
    case ftFMTBcd:
        return compareValues(cell.Units, UnitsValue(row, field));
    case ftBlob:
        return compareBytes(cell.Bytes, BytesValue(row, field));
    default:
        return compareValues(cell.Int, IntValue(row, field));
    }
}

int TKeldRecordStore::CompareRowsOnField(quint32 a, quint32 b, int field,
                                         bool caseInsensitive) const {
    const bool nullA = IsNull(a, field);
    const bool nullB = IsNull(b, field);
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    switch (m_columns[field].Type) {
    case ftString:
    case ftWideString:
        return sign(TextValue(a, field).Compare(
            TextValue(b, field), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive));
    case ftFloat:
        return compareDoubles(FloatValue(a, field), FloatValue(b, field));
    case ftBCD:
    case ftFMTBcd:
        return compareValues(UnitsValue(a, field), UnitsValue(b, field));
    case ftBlob:
        return compareBytes(BytesValue(a, field), BytesValue(b, field));
    default:
        return compareValues(IntValue(a, field), IntValue(b, field));
    }
}

void TKeldRecordStore::setNull(quint32 row, int field, bool null) {
    // Bit row & 7 of byte row >> 3: row 10 is bit 2 of byte 1, mask 0x04.
    char& byte = m_columns[field].Nulls.Data()[row >> 3];
    const char bit = char(1 << (row & 7));
    byte = null ? char(byte | bit) : char(byte & ~bit);
}

size_t TKeldRecordStore::heapBytes(const Column& column, const HeapRef& ref) const {
    // Blob lengths are byte counts; text lengths count characters and carry kWideText, so 5 UTF-16
    // characters take 10 bytes.
    if (column.Type == ftBlob)
        return ref.Length;
    const size_t length = ref.Length & ~kWideText;
    return (ref.Length & kWideText) ? length * 2 : length;
}

// Garbage is counted here: the old value's room that the new value does not reuse, and any
// alignment padding.
char* TKeldRecordStore::heapRoom(int field, size_t count, size_t alignment, const HeapRef* reuse,
                                 size_t reuseBytes, HeapRef& ref) {
    Column& column = m_columns[field];
    ref.Length = 0;
    // An empty value needs no heap bytes; it gets offset 0 and the whole old value becomes
    // garbage.
    if (count == 0) {
        if (reuse)
            column.Garbage += reuseBytes;
        ref.Offset = 0;
        return nullptr; // nothing to copy
    }
    // A value no longer than the one it replaces takes its place.
    if (reuse && count <= reuseBytes && reuse->Offset % alignment == 0) {
        // Only the unused tail is garbage: replacing 10 bytes with 6 adds 4. The old offset must
        // suit the alignment, so UTF-16 text never lands on an odd offset.
        column.Garbage += reuseBytes - count;
        ref.Offset = reuse->Offset;
        return column.Heap.Data() + ref.Offset;
    }
    // Padding brings the heap's end to the alignment: a 5-byte heap and alignment 2 give padding 1
    // and offset 6.
    size_t padding = column.Heap.Size() % alignment;
    if (padding)
        padding = alignment - padding;
    // Checked before anything is counted or resized, so the exception leaves the column as it was.
    if (column.Heap.Size() + padding + count > kMaxHeap)
        throw EDataSetError(QStringLiteral("Field '%1' cannot hold more than 4 GiB of data")
                                .arg(m_defs[field].Name));
    // The new value goes at the end, so every byte of the old value is now unused.
    if (reuse)
        column.Garbage += reuseBytes;
    column.Garbage += padding;
    ref.Offset = quint32(column.Heap.Size() + padding);
    column.Heap.Resize(column.Heap.Size() + padding + count, false);
    return column.Heap.Data() + ref.Offset;
}

void TKeldRecordStore::releaseHeapValue(quint32 row, int field) {
    Column& column = m_columns[field];
    // Fixed-width types keep nothing in the heap, and a null value has no heap bytes.
    if (column.Type != ftBlob && !IsTextFieldType(column.Type))
        return;
    if (IsNull(row, field))
        return;
    HeapRef ref;
    std::memcpy(&ref, column.Values.Data() + size_t(row) * 8, 8);
    // The bytes stay in place and are only counted; compactHeap reclaims them later.
    column.Garbage += heapBytes(column, ref);
}

void TKeldRecordStore::writeCell(quint32 row, int field, const TKeldCell& cell, bool replacing) {
    Column& column = m_columns[field];
    char* at = column.Values.Data() + size_t(row) * size_t(column.Width);
    const bool heapType = column.Type == ftBlob || IsTextFieldType(column.Type);
    // The heap value being replaced, when there is one: its room may be reused.
    HeapRef old{0, 0};
    size_t oldBytes = 0;
    // Only an update replaces an existing value; InsertRecord passes false for its new slot, whose
    // bytes hold no HeapRef to reuse.
    const bool hadHeapValue = replacing && heapType && !IsNull(row, field);
    if (hadHeapValue) {
        std::memcpy(&old, at, 8);
        oldBytes = heapBytes(column, old);
    }
    // Setting null releases the old heap bytes and zeroes the value bytes, so a null row's HeapRef
    // reads as offset 0, length 0.
    if (cell.Null) {
        if (hadHeapValue)
            column.Garbage += oldBytes;
        setNull(row, field, true);
        std::memset(at, 0, size_t(column.Width));
        return;
    }
    if (heapType) {
        const HeapRef ref = writeHeapValue(field, cell, hadHeapValue ? &old : nullptr, oldBytes);
        std::memcpy(at, &ref, 8);
    } else {
        writeFixedValue(column.Type, cell, at);
    }
    setNull(row, field, false);
}

TKeldRecordStore::HeapRef TKeldRecordStore::writeHeapValue(int field, const TKeldCell& cell,
                                                           const HeapRef* reuse,
                                                           size_t reuseBytes) {
    HeapRef ref;
    if (m_columns[field].Type == ftBlob) {
        const size_t length = size_t(cell.Bytes.size());
        char* to = heapRoom(field, length, 1, reuse, reuseBytes, ref);
        if (length)
            std::memcpy(to, cell.Bytes.constData(), length);
        ref.Length = quint32(length);
        return ref;
    }
    const QString& text = cell.Text;
    const size_t length = size_t(text.size());
    // Text that FitsCompact is stored one byte per character, the low byte of each UTF-16 unit;
    // other text keeps its UTF-16 units, 2-aligned.
    if (TKeldTextView::FitsCompact(text)) {
        char* to = heapRoom(field, length, 1, reuse, reuseBytes, ref);
        const QChar* from = text.constData();
        for (size_t i = 0; i < length; ++i)
            to[i] = char(from[i].unicode());
        ref.Length = quint32(length);
    } else {
        char* to = heapRoom(field, length * 2, 2, reuse, reuseBytes, ref);
        std::memcpy(to, text.utf16(), length * 2);
        ref.Length = quint32(length) | kWideText;
    }
    return ref;
}

quint32 TKeldRecordStore::newSlot() {
    // kNoRow is the ceiling: it never becomes a real row, so kNoRow - 1 is the last usable one.
    if (m_slots == TKeldRowList::kNoRow)
        throw EDataSetError(QStringLiteral("A table cannot hold more records"));
    const quint32 row = m_slots;
    // Every column grows by one row; the null bitmap grows a byte only every eighth row, so 9
    // slots need 2 bytes.
    const size_t slotCount = size_t(row) + 1;
    for (Column& column : m_columns) {
        column.Values.Resize(slotCount * size_t(column.Width), false);
        column.Nulls.Resize((slotCount + 7) / 8);
    }
    m_live.Resize(slotCount);
    m_slots = quint32(slotCount);
    return row;
}

void TKeldRecordStore::Reserve(qsizetype rows) {
    const size_t slotCount = size_t(m_slots) + size_t(std::max<qsizetype>(rows, 0));
    for (Column& column : m_columns) {
        column.Values.Reserve(slotCount * size_t(column.Width));
        column.Nulls.Reserve((slotCount + 7) / 8);
    }
    m_live.Reserve(slotCount);
}

void TKeldRecordStore::checkUnique(const TKeldRecordBuffer& record, quint32 exceptRow) const {
    // Each unique index is scanned from the first row whose key is not below the new key up to the
    // first row with a different key.
    for (const auto& index : m_indexes) {
        if (!index->IsUnique())
            continue;
        const TKeldRecordBuffer key = index->KeyOf(record);
        const int count = int(key.size());
        const TKeldRowList& rows = index->Rows();
        for (qsizetype rank = index->LowerBound(key, count); rank < rows.Size(); ++rank) {
            const quint32 other = rows.At(rank);
            if (index->CompareKeyToRow(key, count, other) != 0)
                break;
            // The row being updated may keep its own key; any other row holding it is a violation.
            if (other != exceptRow)
                throw EKeyViolation(index->Name(), index->KeyText(key));
        }
    }
}

quint32 TKeldRecordStore::InsertRecord(const TKeldRecordBuffer& record, qsizetype naturalRank) {
    Q_ASSERT(int(record.size()) == FieldCount());
    // Checked before any slot or value is written, so a violation leaves the store unchanged.
    checkUnique(record, TKeldRowList::kNoRow);
    const quint32 row = newSlot();
    for (int field = 0; field < FieldCount(); ++field)
        writeCell(row, field, record[field], false);
    m_live.Data()[row] = 1;
    // Out-of-range ranks, -1 among them, put the record at the end of the natural order.
    if (naturalRank < 0 || naturalRank > m_natural.Size())
        naturalRank = m_natural.Size();
    m_natural.Insert(naturalRank, row);
    for (const auto& index : m_indexes)
        index->InsertRow(row);
    ++m_version;
    return row;
}

void TKeldRecordStore::UpdateRecord(quint32 row, const TKeldRecordBuffer& record) {
    Q_ASSERT(IsLive(row) && int(record.size()) == FieldCount());
    checkUnique(record, row);
    std::vector<TKeldRowIndex*> moved;
    for (const auto& index : m_indexes) {
        // Only indexes whose key changes are touched: RemoveRow runs while the old values are
        // still stored, InsertRow after the new ones are written.
        if (index->KeyDiffers(row, record)) {
            index->RemoveRow(row);
            moved.push_back(index.get());
        }
    }
    for (int field = 0; field < FieldCount(); ++field)
        writeCell(row, field, record[field], true);
    for (TKeldRowIndex* index : moved)
        index->InsertRow(row);
    // Runs after every cell has its new HeapRef, so room freed by replaced values can be
    // reclaimed.
    for (int field = 0; field < FieldCount(); ++field)
        compactHeap(field);
    ++m_version;
}

void TKeldRecordStore::DeleteRecord(quint32 row) {
    Q_ASSERT(IsLive(row));
    // Indexes and the natural order drop the row first, while its values are still readable.
    for (const auto& index : m_indexes)
        index->RemoveRow(row);
    m_natural.RemoveAt(m_natural.RankOf(row));
    for (int field = 0; field < FieldCount(); ++field) {
        releaseHeapValue(row, field);
        compactHeap(field);
    }
    // The slot is kept, marked dead, so its row number is never reused.
    m_live.Data()[row] = 0;
    ++m_version;
}

void TKeldRecordStore::compactHeap(int field) {
    Column& column = m_columns[field];
    // Compacts only when garbage is at least 64 KiB and at least half the heap: 70,000 unused of
    // 120,000 compacts, of 200,000 does not.
    if (column.Garbage < kCompactThreshold || column.Garbage * 2 < column.Heap.Size())
        return;
    TKeldByteBuffer heap;
    heap.Reserve(column.Heap.Size() - column.Garbage + 64);
    for (quint32 row = 0; row < m_slots; ++row) {
        if (!m_live.Data()[row] || IsNull(row, field))
            continue;
        char* at = column.Values.Data() + size_t(row) * 8;
        HeapRef ref;
        std::memcpy(&ref, at, 8);
        const size_t bytes = heapBytes(column, ref);
        if (bytes == 0)
            continue;
        // UTF-16 text needs an even offset, so one pad byte is added when the new heap's size is
        // odd.
        if (column.Type != ftBlob && (ref.Length & kWideText) && heap.Size() % 2)
            heap.Resize(heap.Size() + 1);
        // The offset Append returns becomes the row's new offset; the length is kept.
        ref.Offset = quint32(heap.Append(column.Heap.Data() + ref.Offset, bytes));
        std::memcpy(at, &ref, 8);
    }
    column.Heap = std::move(heap);
    column.Garbage = 0;
}

void TKeldRecordStore::Clear() {
    for (Column& column : m_columns) {
        column.Values.Clear();
        column.Nulls.Clear();
        column.Heap.Clear();
        column.Garbage = 0;
    }
    m_live.Clear();
    m_slots = 0;
    m_natural.Clear();
    for (const auto& index : m_indexes)
        index->Clear();
    // A fresh epoch makes bookmarks into the old records stale even though row numbers restart at
    // 0.
    m_epoch = newEpoch();
    ++m_version;
}

TKeldRowIndex& TKeldRecordStore::AddIndex(const TKeldIndexDef& def) {
    auto index = std::make_unique<TKeldRowIndex>(*this, def);
    // Build runs before the index is kept, so when it throws nothing is added.
    index->Build();
    m_indexes.push_back(std::move(index));
    ++m_version;
    return *m_indexes.back();
}

void TKeldRecordStore::RemoveIndex(const TKeldRowIndex* index) {
    const auto found = std::find_if(m_indexes.begin(), m_indexes.end(),
                                    [&](const auto& owned) { return owned.get() == index; });
    if (found != m_indexes.end()) {
        m_indexes.erase(found);
        ++m_version;
    }
}

TKeldRowIndex* TKeldRecordStore::FindIndex(const QString& name) const {
    // An empty name never matches, so unnamed ad hoc indexes cannot be found by name.
    if (name.isEmpty())
        return nullptr;
    for (const auto& index : m_indexes) {
        if (index->Name().compare(name, Qt::CaseInsensitive) == 0)
            return index.get();
    }
    return nullptr;
}

qsizetype TKeldRecordStore::MemoryUsage() const {
    size_t bytes = sizeof(*this) + m_live.Capacity() + size_t(m_natural.MemoryUsage());
    for (const Column& column : m_columns)
        bytes += column.Values.Capacity() + column.Nulls.Capacity() + column.Heap.Capacity();
    for (const auto& index : m_indexes)
        bytes += sizeof(TKeldRowIndex) + size_t(index->Rows().MemoryUsage());
    return qsizetype(bytes);
}
