/*
 * Stores an ordered sequence of row numbers in heap-allocated fixed-size blocks, with lazily
 * computed block start ranks and a cache of the last block used. Lookups by position go through
 * locate, which tries the cached block or binary-searches the start ranks. Edits shift entries
 * within a single block, split full blocks and merge thin ones, then mark the starts of every
 * later block as stale. In tracking mode each block also carries a reusable id and its position,
 * and m_blockOfRow maps each row to its block's id, so RankOf can find a row by its number.
 */
#include "KeldRowList.h"

#include <algorithm>
#include <cstring>

TKeldRowList::TKeldRowList(bool trackRows)
    : m_track(trackRows) {}

TKeldRowList::~TKeldRowList() {
    // The list owns its blocks, so destruction frees them through Clear.
    Clear();
}

void TKeldRowList::Clear() {
    for (Block* block : m_blocks)
        delete block;
    m_blocks.clear();
    m_starts.clear();
    m_validStarts = 0;
    m_lastBlock = 0;
    m_size = 0;
    m_blockOfRow.clear();
    m_byId.clear();
    m_freeIds.clear();
}

qsizetype TKeldRowList::blockStart(qsizetype block) const {
    // Starts are filled in only from the first stale block up to `block`, continuing from the last
    // valid entry. With counts 512, 300, 400 and only block 0 valid, blocks 1 and 2 get starts 512
    // and 812.
    if (block >= m_validStarts) {
        if (m_starts.size() < m_blocks.size())
            m_starts.resize(m_blocks.size());
        qsizetype start = m_validStarts == 0
                              ? 0
                              : m_starts[m_validStarts - 1] + m_blocks[m_validStarts - 1]->count;
        for (qsizetype i = m_validStarts; i <= block; ++i) {
            m_starts[i] = start;
            start += m_blocks[i]->count;
        }
        m_validStarts = block + 1;
    }
    return m_starts[block];
}

void TKeldRowList::invalidateFrom(qsizetype block) const {
    // Validity only shrinks here: a change inside a block moves the starts of later blocks, not
    // earlier ones.
    m_validStarts = std::min(m_validStarts, block);
}

std::pair<qsizetype, qsizetype> TKeldRowList::locate(qsizetype rank) const {
    Q_ASSERT(rank >= 0 && rank < m_size);
    // Walking through a list looks at neighbouring positions: try the block used last first.
    if (m_lastBlock < qsizetype(m_blocks.size())) {
        const qsizetype start = blockStart(m_lastBlock);
        if (rank >= start && rank < start + m_blocks[m_lastBlock]->count)
            return {m_lastBlock, start};
        const qsizetype next = m_lastBlock + 1;
        // The next block is tried only when `rank` lies past the cached block's start, which
        // covers walking forward.
        if (rank >= start && next < qsizetype(m_blocks.size())) {
            const qsizetype nextStart = blockStart(next);
            if (rank >= nextStart && rank < nextStart + m_blocks[next]->count) {
                m_lastBlock = next;
                return {next, nextStart};
            }
        }
    }
    const qsizetype count = qsizetype(m_blocks.size());
    // All starts are filled before the search. Starts 0, 512, 812 with rank 600: upper_bound
    // points at 812, and one step back gives block 1.
    blockStart(count - 1);
    // The last block whose start is at or before `rank`.
    const auto found = std::upper_bound(m_starts.begin(), m_starts.begin() + count, rank) - 1;
    m_lastBlock = found - m_starts.begin();
    return {m_lastBlock, *found};
}

quint32 TKeldRowList::At(qsizetype rank) const {
    const auto [block, start] = locate(rank);
    return m_blocks[block]->rows[rank - start];
}

TKeldRowList::Block* TKeldRowList::newBlock() {
    auto* block = new Block;
    if (m_track) {
        if (m_freeIds.empty()) {
            // Ids from dropped blocks are reused first, so m_byId does not keep growing as blocks
            // come and go.
            block->id = quint32(m_byId.size());
            m_byId.push_back(block);
        } else {
            block->id = m_freeIds.back();
            m_freeIds.pop_back();
            m_byId[block->id] = block;
        }
    }
    return block;
}

void TKeldRowList::renumberFrom(qsizetype block) {
    if (!m_track)
        return;
    // RankOf needs `position` to match the block's index in m_blocks for blockStart.
    for (qsizetype i = block; i < qsizetype(m_blocks.size()); ++i)
        m_blocks[i]->position = quint32(i);
}

void TKeldRowList::noteRows(const Block& block, quint32 from, quint32 to) {
    if (!m_track)
        return;
    for (quint32 i = from; i < to; ++i)
        m_blockOfRow[block.rows[i]] = block.id;
}

void TKeldRowList::dropBlock(qsizetype index) {
    Block* block = m_blocks[index];
    if (m_track) {
        m_byId[block->id] = nullptr;
        m_freeIds.push_back(block->id);
    }
    delete block;
    m_blocks.erase(m_blocks.begin() + index);
    renumberFrom(index);
    invalidateFrom(index);
    // Block indexes after the dropped block shift down by one, so the cached block is reset.
    m_lastBlock = 0;
}

void TKeldRowList::Insert(qsizetype rank, quint32 row) {
    Q_ASSERT(rank >= 0 && rank <= m_size);
    // The map grows to at least row+1 and by half again, e.g. from 100 to 150 for row 100, so
    // rising row numbers do not resize it on every insert.
    if (m_track && row >= m_blockOfRow.size())
        m_blockOfRow.resize(std::max<size_t>(size_t(row) + 1, m_blockOfRow.size() * 3 / 2), kNoRow);
    if (m_blocks.empty()) {
        m_blocks.push_back(newBlock());
        renumberFrom(0);
    }
    qsizetype index;
    quint32 offset;
    // An append (rank == Size) is handled without locate, which only accepts ranks below Size.
    if (rank == m_size) {
        index = qsizetype(m_blocks.size()) - 1;
        offset = m_blocks[index]->count;
    } else {
        const auto [found, start] = locate(rank);
        index = found;
        offset = quint32(rank - start);
    }
    Block* block = m_blocks[index];
    // A full block is split, or gets a fresh successor, before the shift, so the memmove below
    // never writes past the end of rows.
    if (block->count == kBlockSize) {
        Block* fresh = newBlock();
        m_blocks.insert(m_blocks.begin() + index + 1, fresh);
        renumberFrom(index + 1);
        invalidateFrom(index + 1);
        if (offset == kBlockSize) {
            // Appending at the end of a full block starts a new one, so that records added in
            // order fill their blocks instead of leaving them half empty.
            block = fresh;
            ++index;
            offset = 0;
        } else {
            // The upper 256 of 512 rows move to the new block. An offset above half moves along
            // with them, e.g. 300 becomes 44; an offset of exactly 256 stays at the end of the old
            // block.
            const quint32 half = kBlockSize / 2;
            std::memcpy(fresh->rows, block->rows + half, (kBlockSize - half) * sizeof(quint32));
            fresh->count = kBlockSize - half;
            block->count = half;
            // The moved rows now belong to the fresh block's id.
            noteRows(*fresh, 0, fresh->count);
            if (offset > half) {
                block = fresh;
                ++index;
                offset -= half;
            }
        }
    }
    std::memmove(block->rows + offset + 1, block->rows + offset,
                 (block->count - offset) * sizeof(quint32));
    block->rows[offset] = row;
    ++block->count;
    if (m_track)
        m_blockOfRow[row] = block->id;
    ++m_size;
    // Blocks after this one now start one rank later.
    invalidateFrom(index + 1);
}

void TKeldRowList::RemoveAt(qsizetype rank) {
    const auto [index, start] = locate(rank);
    Block* block = m_blocks[index];
    const quint32 offset = quint32(rank - start);
    if (m_track)
        m_blockOfRow[block->rows[offset]] = kNoRow;
    std::memmove(block->rows + offset, block->rows + offset + 1,
                 (block->count - offset - 1) * sizeof(quint32));
    --block->count;
    --m_size;
    invalidateFrom(index + 1);
    // Empty blocks are dropped, so every block keeps at least one row; PartitionPoint relies on
    // this when it reads a block's last row.
    if (block->count == 0) {
        dropBlock(index);
        return;
    }
    // Keep blocks from thinning out when many rows go: a block merges into its successor when
    // both fit in half a block.
    if (index + 1 < qsizetype(m_blocks.size())) {
        Block* next = m_blocks[index + 1];
        // E.g. 100 and 150 rows give 250, which is at most 256, so the blocks merge. Only the
        // successor is considered.
        if (block->count + next->count <= kBlockSize / 2) {
            std::memcpy(block->rows + block->count, next->rows, next->count * sizeof(quint32));
            noteRows(*block, block->count, block->count + next->count);
            block->count += next->count;
            next->count = 0;
            dropBlock(index + 1);
        }
    }
}

void TKeldRowList::Assign(const std::vector<quint32>& rows) {
    Clear();
    // Blocks are full except possibly the last: 1100 rows give 512, 512 and 76.
    for (size_t from = 0; from < rows.size(); from += kBlockSize) {
        Block* block = newBlock();
        block->count = quint32(std::min<size_t>(kBlockSize, rows.size() - from));
        std::memcpy(block->rows, rows.data() + from, block->count * sizeof(quint32));
        m_blocks.push_back(block);
    }
    m_size = qsizetype(rows.size());
    if (m_track) {
        quint32 largest = 0;
        for (quint32 row : rows)
            largest = std::max(largest, row);
        // The map is sized to the largest row plus one, so every listed row has an entry.
        m_blockOfRow.assign(rows.empty() ? 0 : size_t(largest) + 1, kNoRow);
        renumberFrom(0);
        for (Block* block : m_blocks)
            noteRows(*block, 0, block->count);
    }
}

qsizetype TKeldRowList::RankOf(quint32 row) const {
    Q_ASSERT(m_track);
    // Rows beyond the map, or marked kNoRow, are not in the list.
    if (row >= m_blockOfRow.size() || m_blockOfRow[row] == kNoRow)
        return -1;
    const Block* block = m_byId[m_blockOfRow[row]];
    // Only the one block is scanned, at most kBlockSize entries.
    const quint32* found = std::find(block->rows, block->rows + block->count, row);
    Q_ASSERT(found != block->rows + block->count);
    return blockStart(block->position) + (found - block->rows);
}

qsizetype TKeldRowList::MemoryUsage() const {
    // Each block counts as a full Block whatever its row count.
    return qsizetype(m_blocks.size() * sizeof(Block) + m_blocks.capacity() * sizeof(Block*) +
                     m_starts.capacity() * sizeof(qsizetype) +
                     m_blockOfRow.capacity() * sizeof(quint32) +
                     m_byId.capacity() * sizeof(Block*) + m_freeIds.capacity() * sizeof(quint32));
}
