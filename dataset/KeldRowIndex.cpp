/*
 * Keeps the live rows of a record store sorted by an index definition's key fields and answers
 * position and range queries on that order. The constructor resolves field names to store columns
 * and marks each column descending or case-insensitive, either from the index-wide options or from
 * the per-field lists. Comparisons go through the store and flip sign for descending fields. Build
 * sorts every live row at once and rejects duplicate keys in unique indexes. InsertRow and
 * RemoveRow then keep the list sorted by binary search with CompareRows, so a row's stored key
 * must match its key when it was inserted.
 */
#include "KeldRowIndex.h"

#include "KeldDataSetErrors.h"
#include "KeldFieldValues.h"
#include "KeldRecordStore.h"

#include <algorithm>

namespace {
// Three-way comparison of row numbers, e.g. 3 against 7 gives -1.
int compareValues(quint32 a, quint32 b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool listContains(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}
} // namespace

TKeldRowIndex::TKeldRowIndex(const TKeldRecordStore& store, const TKeldIndexDef& def)
    : m_store(store)
    , m_def(def) {
    const QStringList descending = TKeldIndexDefs::SplitFieldNames(def.DescFields);
    const QStringList caseInsensitive = TKeldIndexDefs::SplitFieldNames(def.CaseInsFields);
    // Messages name the index by its field list when it has no name.
    const QString shownName = def.Name.isEmpty() ? def.Fields : def.Name;
    // Every name in the descending and case-insensitive lists must also be a key field; these
    // lists are checked after the key loop, so an unknown key field is reported first.
    const auto checkListed = [&](const QStringList& listed, const QStringList& fields) {
        for (const QString& name : listed) {
            if (!listContains(fields, name))
                throw EDataSetError(QStringLiteral("Index '%1': field '%2' is not in the index")
                                        .arg(shownName, name));
        }
    };
    const QStringList fields = TKeldIndexDefs::SplitFieldNames(def.Fields);
    if (fields.isEmpty())
        throw EDataSetError(QStringLiteral("Index '%1' has no fields").arg(shownName));
    for (const QString& name : fields) {
        const int field = store.FieldDefs().IndexOf(name);
        if (field < 0)
            throw EDataSetError(
                QStringLiteral("Index '%1': field '%2' not found").arg(shownName, name));
        KeyField key;
        key.Field = field;
        key.Type = store.FieldDefs()[field].DataType;
        // The ixDescending option makes every key field descending; otherwise only fields named in
        // DescFields are, matched without regard to letter case.
        key.Descending = def.Options.testFlag(ixDescending) || listContains(descending, name);
        key.CaseInsensitive =
            def.Options.testFlag(ixCaseInsensitive) || listContains(caseInsensitive, name);
        m_keys.push_back(key);
    }
    checkListed(descending, fields);
    checkListed(caseInsensitive, fields);
}

int TKeldRowIndex::compareCellToRow(const TKeldCell& cell, const KeyField& key, quint32 row) const {
    const int result = m_store.CompareCellToRow(cell, row, key.Field, key.CaseInsensitive);
    // Negating the store's result reverses the order for descending fields; equal cells still give
    // 0.
    return key.Descending ? -result : result;
}

int TKeldRowIndex::compareFieldOfRows(const KeyField& key, quint32 a, quint32 b) const {
    const int result = m_store.CompareRowsOnField(a, b, key.Field, key.CaseInsensitive);
    return key.Descending ? -result : result;
}

int TKeldRowIndex::CompareKeyToRow(const TKeldRecordBuffer& key, int count, quint32 row) const {
    for (int i = 0; i < count; ++i) {
        // Only the first `count` cells are compared, so a partial key compares equal to every row
        // whose key starts with it; `count` must not exceed the number of key fields or of cells
        // in `key`.
        if (const int result = compareCellToRow(key[i], m_keys[i], row))
            return result;
    }
    return 0;
}

int TKeldRowIndex::CompareRows(quint32 a, quint32 b) const {
    for (const KeyField& key : m_keys) {
        if (const int result = compareFieldOfRows(key, a, b))
            return result;
    }
    // Equal keys fall back to the row number, which makes the order total: each row has exactly
    // one position, and RankOf and InsertRow can find it by binary search.
    return compareValues(a, b);
}

qsizetype TKeldRowIndex::LowerBound(const TKeldRecordBuffer& key, int count) const {
    // Rows whose key comes before `key` form a leading part of the list. With keys 1, 2, 2, 3 and
    // the key 2, LowerBound gives 1 and UpperBound gives 3.
    return m_rows.PartitionPoint([&](quint32 row) { return CompareKeyToRow(key, count, row) > 0; });
}

qsizetype TKeldRowIndex::UpperBound(const TKeldRecordBuffer& key, int count) const {
    return m_rows.PartitionPoint(
        [&](quint32 row) { return CompareKeyToRow(key, count, row) >= 0; });
}

qsizetype TKeldRowIndex::RankOf(quint32 row) const {
    // Because CompareRows returns 0 only for the same row, the first row not before `row` is `row`
    // itself, provided its stored key has not changed since it was inserted.
    const qsizetype rank =
        m_rows.PartitionPoint([&](quint32 other) { return CompareRows(other, row) < 0; });
    Q_ASSERT(rank < m_rows.Size() && m_rows.At(rank) == row);
    return rank;
}

TKeldRecordBuffer TKeldRowIndex::KeyOf(const TKeldRecordBuffer& record) const {
    TKeldRecordBuffer key;
    key.reserve(m_keys.size());
    for (const KeyField& field : m_keys)
        key.push_back(record[field.Field]);
    return key;
}

bool TKeldRowIndex::KeyDiffers(quint32 row, const TKeldRecordBuffer& record) const {
    for (const KeyField& key : m_keys) {
        if (compareCellToRow(record[key.Field], key, row) != 0)
            return true;
    }
    return false;
}

QString TKeldRowIndex::KeyText(const TKeldRecordBuffer& key) const {
    QStringList parts;
    // Stops at the shorter of the key and the key fields, so a partial key prints only the cells
    // it has.
    for (size_t i = 0; i < key.size() && i < m_keys.size(); ++i) {
        const TKeldFieldDef& def = m_store.FieldDefs()[m_keys[i].Field];
        parts.append(key[i].Null ? QStringLiteral("null") : CellToString(def, key[i]));
    }
    return parts.join(QStringLiteral(", "));
}

void TKeldRowIndex::Build() {
    std::vector<quint32> rows;
    rows.reserve(size_t(m_store.RecordCount()));
    // SlotCount includes dead slots, which are skipped; RecordCount is only used to reserve space.
    for (quint32 row = 0; row < m_store.SlotCount(); ++row) {
        if (m_store.IsLive(row))
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(),
              [this](quint32 a, quint32 b) { return CompareRows(a, b) < 0; });
    // Sorting puts equal keys next to each other, so comparing neighbours finds any duplicate.
    // This check ignores row numbers, unlike CompareRows. The message shows the key of the later
    // row.
    if (IsUnique()) {
        for (size_t i = 1; i < rows.size(); ++i) {
            bool equal = true;
            for (const KeyField& key : m_keys) {
                if (compareFieldOfRows(key, rows[i - 1], rows[i]) != 0) {
                    equal = false;
                    break;
                }
            }
            if (equal) {
                TKeldRecordBuffer record;
                m_store.ReadRecord(rows[i], record);
                throw EKeyViolation(m_def.Name, KeyText(KeyOf(record)));
            }
        }
    }
    // The list is replaced only after the uniqueness check passes, so a throw leaves the previous
    // rows in place.
    m_rows.Assign(rows);
}

void TKeldRowIndex::InsertRow(quint32 row) {
    const qsizetype rank =
        m_rows.PartitionPoint([&](quint32 other) { return CompareRows(other, row) < 0; });
    m_rows.Insert(rank, row);
}

void TKeldRowIndex::RemoveRow(quint32 row) {
    m_rows.RemoveAt(RankOf(row));
}
