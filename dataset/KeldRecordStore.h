#pragma once

#include "KeldByteBuffer.h"
#include "KeldFieldDefs.h"
#include "KeldIndexDefs.h"
#include "KeldRecordBuffer.h"
#include "KeldRowList.h"
#include "KeldTextView.h"

#include <QByteArrayView>
#include <cstring>
#include <memory>
#include <vector>

class TKeldRowIndex;

// The records of a dataset, in memory: what an in-memory table holds and what a query dataset
// fills from its result. It knows nothing of cursors, states or events; datasets share one store
// through a std::shared_ptr.
//
// Storage is by column, without a variant per value: fixed-width values in one array per field,
// a null bit per value, text and blobs in a byte heap per field (text compact while it is
// Latin-1, see TKeldTextView). Every record has a row number that never changes while the record
// lives and is not reused after it is deleted, so bookmarks stay valid and are detected stale.
// The insertion order (NaturalOrder) and every index are TKeldRowList orders of row numbers.
//
// The store checks nothing but what keeps it consistent: records are expected to hold values that
// fit their fields (the conversions of KeldFieldValues.h check what fields are given, the file
// readers call CheckCellForField). Unique indexes are checked before any change, so a key
// violation changes nothing.
class TKeldRecordStore {
public:
    using Int128 = TKeldDecimal::Int128;

    explicit TKeldRecordStore(const TKeldFieldDefs& defs);
    ~TKeldRecordStore();
    TKeldRecordStore(const TKeldRecordStore&) = delete;
    TKeldRecordStore& operator=(const TKeldRecordStore&) = delete;

    const TKeldFieldDefs& FieldDefs() const { return m_defs; }
    int FieldCount() const { return m_defs.Count(); }

    // Live records.
    qsizetype RecordCount() const { return m_natural.Size(); }
    // Row numbers are below SlotCount(); deleted rows keep their slot.
    quint32 SlotCount() const { return m_slots; }
    bool IsLive(quint32 row) const { return row < m_slots && m_live.Data()[row] != 0; }
    // The records in the order they were added (Insert puts a record before another).
    const TKeldRowList& NaturalOrder() const { return m_natural; }

    // Values of a live row. Which accessor applies depends on the field type, as in TKeldCell.
    bool IsNull(quint32 row, int field) const {
        const Column& column = m_columns[field];
        return (uchar(column.Nulls.Data()[row >> 3]) >> (row & 7)) & 1;
    }
    qint64 IntValue(quint32 row, int field) const;
    double FloatValue(quint32 row, int field) const {
        double value;
        std::memcpy(&value, m_columns[field].Values.Data() + size_t(row) * 8, 8);
        return value;
    }
    Int128 UnitsValue(quint32 row, int field) const;
    TKeldTextView TextValue(quint32 row, int field) const;
    QByteArrayView BytesValue(quint32 row, int field) const;
    void ReadCell(quint32 row, int field, TKeldCell& cell) const;
    // -1, 0 or 1 as `cell` (a value of the field) comes before, with or after the row's value in
    // ascending key order (see TKeldIndexDef); text ignoring letter case when asked.
    int CompareCellToRow(const TKeldCell& cell, quint32 row, int field, bool caseInsensitive) const;
    int CompareRowsOnField(quint32 a, quint32 b, int field, bool caseInsensitive) const;
    void ReadRecord(quint32 row, TKeldRecordBuffer& record) const;

    // Adds a record, at `naturalRank` in the natural order (-1: at the end), and returns its row
    // number. Throws EKeyViolation, changing nothing, when a unique index has its key.
    quint32 InsertRecord(const TKeldRecordBuffer& record, qsizetype naturalRank = -1);
    // Replaces the values of a live row; the indexes whose key changed put it in its new place.
    // Throws EKeyViolation, changing nothing, when another record of a unique index has its key.
    void UpdateRecord(quint32 row, const TKeldRecordBuffer& record);
    void DeleteRecord(quint32 row);
    // Removes every record; the indexes stay, empty. Bookmarks taken before become invalid.
    void Clear();
    // Makes room for `rows` more records.
    void Reserve(qsizetype rows);

    // Builds an index over the records and keeps it up to date from then on. Throws
    // EDataSetError for a field that does not exist and EKeyViolation when a unique index meets
    // two equal keys; nothing is added then. An empty name makes an unnamed (ad hoc) index.
    TKeldRowIndex& AddIndex(const TKeldIndexDef& def);
    void RemoveIndex(const TKeldRowIndex* index);
    int IndexCount() const { return int(m_indexes.size()); }
    TKeldRowIndex& Index(int i) const { return *m_indexes[i]; }
    // The named index called `name` (letter case ignored), or nullptr.
    TKeldRowIndex* FindIndex(const QString& name) const;

    // Changes whenever Clear replaces the records; together with a row number it identifies a
    // record across datasets sharing the store (see TKeldBookmark). Unique in the process.
    quint64 Epoch() const { return m_epoch; }
    // Changes with every insertion, update, deletion and index change.
    quint64 Version() const { return m_version; }

    // Bytes held for the records and their orders.
    qsizetype MemoryUsage() const;

private:
    struct Column {
        TKeldFieldType Type = ftUnknown;
        int Width = 0; // bytes per row in Values
        TKeldByteBuffer Values;
        TKeldByteBuffer Nulls; // a bit per row, 1 = null
        TKeldByteBuffer Heap;  // text and blob bytes
        size_t Garbage = 0;    // heap bytes no live value uses
    };
    // A text or blob value in Values: where its bytes start in the heap and their count; for
    // text, the character count with kWideText set when the characters are UTF-16.
    struct HeapRef {
        quint32 Offset;
        quint32 Length;
    };
    static constexpr quint32 kWideText = 0x80000000u;

    quint32 newSlot();
    void writeCell(quint32 row, int field, const TKeldCell& cell, bool replacing);
    // Copies a text or blob value into the field's heap, at the place of the value it replaces
    // (`reuse`, `reuseBytes` long) when it fits there.
    HeapRef writeHeapValue(int field, const TKeldCell& cell, const HeapRef* reuse,
                           size_t reuseBytes);
    void releaseHeapValue(quint32 row, int field);
    // Room for `count` bytes of a new value of `field`, at the place of the value it replaces
    // (`reuse`, `reuseBytes` long) when it fits there; sets ref.Offset.
    char* heapRoom(int field, size_t count, size_t alignment, const HeapRef* reuse,
                   size_t reuseBytes, HeapRef& ref);
    size_t heapBytes(const Column& column, const HeapRef& ref) const;
    void compactHeap(int field);
    void checkUnique(const TKeldRecordBuffer& record, quint32 exceptRow) const;
    void setNull(quint32 row, int field, bool null);

    TKeldFieldDefs m_defs;
    std::vector<Column> m_columns;
    TKeldByteBuffer m_live; // a byte per slot: 1 while the row lives
    quint32 m_slots = 0;
    TKeldRowList m_natural{true};
    std::vector<std::unique_ptr<TKeldRowIndex>> m_indexes;
    quint64 m_epoch;
    quint64 m_version = 0;
};
