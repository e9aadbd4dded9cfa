#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

// An ordered list of row numbers (32-bit) that stays cheap to change in the middle: the order of a
// table's records (insertion order or an index). Rows are kept in blocks of up to kBlockSize
// numbers, so an insertion or removal moves at most one block's worth of entries, positions are
// found from per-block counts, and the list costs little more than four bytes per row.
//
// A list made with `trackRows` also remembers in which block each row is, so RankOf() finds a
// row's position without a key; the index lists find it by key instead.
class TKeldRowList {
public:
    static constexpr int kBlockSize = 512;
    static constexpr quint32 kNoRow = 0xFFFFFFFFu;

    explicit TKeldRowList(bool trackRows = false);
    ~TKeldRowList();
    TKeldRowList(const TKeldRowList&) = delete;
    TKeldRowList& operator=(const TKeldRowList&) = delete;

    qsizetype Size() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    // The row at position `rank`, 0..Size()-1.
    quint32 At(qsizetype rank) const;
    // Puts `row` at position `rank` (0..Size()); the rows from there on move one place down.
    void Insert(qsizetype rank, quint32 row);
    void Append(quint32 row) { Insert(m_size, row); }
    void RemoveAt(qsizetype rank);
    void Clear();
    // Replaces the contents with `rows`, in that order, in full blocks.
    void Assign(const std::vector<quint32>& rows);

    // Tracking lists only: the position of `row`, or -1 when it is not in the list.
    qsizetype RankOf(quint32 row) const;

    // The first position whose row does not satisfy `before` (a predicate true for a leading part
    // of the list and false after it), as std::partition_point does.
    template <typename Before> qsizetype PartitionPoint(Before before) const;

    // Bytes held by the list.
    qsizetype MemoryUsage() const;

private:
    struct Block {
        quint32 count = 0;
        quint32 id = 0;       // the block's number in m_byId (tracking lists)
        quint32 position = 0; // the block's index in m_blocks (tracking lists)
        quint32 rows[kBlockSize];
    };

    // The block holding position `rank` (rank < Size()) and the rank of that block's first row.
    std::pair<qsizetype, qsizetype> locate(qsizetype rank) const;
    qsizetype blockStart(qsizetype block) const;
    void invalidateFrom(qsizetype block) const;
    Block* newBlock();
    void dropBlock(qsizetype block);
    void renumberFrom(qsizetype block);
    void noteRows(const Block& block, quint32 from, quint32 to);

    bool m_track;
    qsizetype m_size = 0;
    std::vector<Block*> m_blocks;
    // m_starts[i] is the rank of block i's first row, valid for i < m_validStarts.
    mutable std::vector<qsizetype> m_starts;
    mutable qsizetype m_validStarts = 0;
    mutable qsizetype m_lastBlock = 0; // the block of the last position looked up
    // Tracking lists: the block id of every row (kNoRow when not in the list) and blocks by id.
    std::vector<quint32> m_blockOfRow;
    std::vector<Block*> m_byId;
    std::vector<quint32> m_freeIds;
};

template <typename Before> qsizetype TKeldRowList::PartitionPoint(Before before) const {
    // First the block: the first one whose last row does not satisfy `before`.
    qsizetype low = 0;
    qsizetype high = qsizetype(m_blocks.size());
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        const Block& block = *m_blocks[middle];
        if (before(block.rows[block.count - 1]))
            low = middle + 1;
        else
            high = middle;
    }
    if (low == qsizetype(m_blocks.size()))
        return m_size;
    const Block& block = *m_blocks[low];
    quint32 first = 0;
    quint32 last = block.count;
    while (first < last) {
        const quint32 middle = (first + last) / 2;
        if (before(block.rows[middle]))
            first = middle + 1;
        else
            last = middle;
    }
    return blockStart(low) + first;
}
