#pragma once

#include "KeldIndexDefs.h"
#include "KeldRecordBuffer.h"
#include "KeldRowList.h"

#include <vector>

class TKeldRecordStore;

// A built index of a TKeldRecordStore: the live rows ordered by the key of its definition, equal
// keys by row number (the order they were added), in a TKeldRowList. The store keeps it up to
// date; datasets use it to walk in key order and to search.
//
// A key is a TKeldRecordBuffer with one cell per key field, in key order (KeyOf makes one from a
// record); searches may give fewer cells than the key has fields (a partial key).
class TKeldRowIndex {
public:
    struct KeyField {
        int Field = 0;
        TKeldFieldType Type = ftUnknown;
        bool Descending = false;
        bool CaseInsensitive = false;
    };

    // Throws EDataSetError naming the index when a field of the definition does not exist.
    TKeldRowIndex(const TKeldRecordStore& store, const TKeldIndexDef& def);

    const TKeldIndexDef& Def() const { return m_def; }
    const QString& Name() const { return m_def.Name; }
    bool IsUnique() const { return m_def.Options.testFlag(ixUnique); }
    const std::vector<KeyField>& Keys() const { return m_keys; }
    const TKeldRowList& Rows() const { return m_rows; }

    // <0, 0 or >0 as the first `count` cells of `key` come before, with or after `row`'s key.
    int CompareKeyToRow(const TKeldRecordBuffer& key, int count, quint32 row) const;
    // Compares the keys of two rows, then their numbers.
    int CompareRows(quint32 a, quint32 b) const;
    // The first position whose key is not before `key` (first `count` cells), and the first
    // position whose key is after it.
    qsizetype LowerBound(const TKeldRecordBuffer& key, int count) const;
    qsizetype UpperBound(const TKeldRecordBuffer& key, int count) const;
    // The position of a live row.
    qsizetype RankOf(quint32 row) const;

    TKeldRecordBuffer KeyOf(const TKeldRecordBuffer& record) const;
    // Whether `record` has another key than the stored `row` (by this index's comparison).
    bool KeyDiffers(quint32 row, const TKeldRecordBuffer& record) const;
    // "value, value" for messages.
    QString KeyText(const TKeldRecordBuffer& key) const;

    // Maintenance, by the store. Build throws EKeyViolation when a unique index meets two equal
    // keys.
    void Build();
    void InsertRow(quint32 row);
    void RemoveRow(quint32 row);
    void Clear() { m_rows.Clear(); }

private:
    int compareCellToRow(const TKeldCell& cell, const KeyField& key, quint32 row) const;
    int compareFieldOfRows(const KeyField& key, quint32 a, quint32 b) const;

    const TKeldRecordStore& m_store;
    TKeldIndexDef m_def;
    std::vector<KeyField> m_keys;
    TKeldRowList m_rows;
};
