/*
 * Runs TKeldRowList through seeded random inserts and removals beside a std::vector that gets the
 * same edits, and checks that Size, At and RankOf agree with the vector. It also checks
 * PartitionPoint against std::lower_bound on sorted rows, and bulk Assign followed by an insert in
 * the middle. The seeds are fixed, so a failing data row replays the same sequence of edits.
 */
#include "KeldRowList.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <vector>

// TKeldRowList against a plain vector doing the same operations: the block splits, merges and
// the cached block starts must never change what the list holds.
class TestKeldRowList : public QObject {
    Q_OBJECT

private slots:
    void matchesVector_data();
    void matchesVector();
    void partitionPointOnSortedRows();
    void assignFillsBlocks();
};

void TestKeldRowList::matchesVector_data() {
    QTest::addColumn<int>("operations");
    QTest::addColumn<int>("insertPercent"); // the rest removes
    QTest::addColumn<int>("appendPercent"); // of the insertions, at the end
    QTest::addColumn<quint32>("seed");

    QTest::newRow("appends only") << 5000 << 100 << 100 << 1u;
    QTest::newRow("random insertions") << 5000 << 100 << 0 << 2u;
    QTest::newRow("mixed, growing") << 20000 << 70 << 30 << 3u;
    QTest::newRow("mixed, shrinking to empty and back") << 20000 << 45 << 50 << 4u;
}

void TestKeldRowList::matchesVector() {
    QFETCH(int, operations);
    QFETCH(int, insertPercent);
    QFETCH(int, appendPercent);
    QFETCH(quint32, seed);

    QRandomGenerator random(seed);
    TKeldRowList list(true);
    std::vector<quint32> model;
    // Rows are numbered in order of insertion, so every value is distinct and RankOf has exactly
    // one right answer for each row.
    quint32 nextRow = 0;
    for (int step = 0; step < operations; ++step) {
        // An empty model forces an insertion, because a removal needs a row. With insertPercent
        // 45, removals win often enough that the list drains to empty and then fills again.
        if (model.empty() || int(random.bounded(100)) < insertPercent) {
            // An append uses rank size. A random rank is drawn from 0..size inclusive, so with 3
            // rows bounded(4) can give 3, which also appends.
            const qsizetype rank = int(random.bounded(100)) < appendPercent
                                       ? qsizetype(model.size())
                                       : qsizetype(random.bounded(quint32(model.size() + 1)));
            list.Insert(rank, nextRow);
            model.insert(model.begin() + rank, nextRow);
            ++nextRow;
        } else {
            // A removal draws from 0..size-1, so it always names an existing row.
            const qsizetype rank = qsizetype(random.bounded(quint32(model.size())));
            list.RemoveAt(rank);
            model.erase(model.begin() + rank);
        }
        // Each full check costs O(n), so it runs only every 997th step and on the last one. For
        // 5000 steps it runs at 0, 997, 1994, 2991, 3988, 4985 and 4999.
        if (step % 997 == 0 || step == operations - 1) {
            QCOMPARE(list.Size(), qsizetype(model.size()));
            for (size_t i = 0; i < model.size(); ++i) {
                QCOMPARE(list.At(qsizetype(i)), model[i]);
                QCOMPARE(list.RankOf(model[i]), qsizetype(i));
            }
        }
    }
    // Removed rows are no longer found.
    for (quint32 row = 0; row < nextRow; ++row) {
        // Only rows that were inserted and later removed reach this check, and each must now give
        // -1.
        if (std::find(model.begin(), model.end(), row) == model.end())
            QCOMPARE(list.RankOf(row), qsizetype(-1));
    }
}

void TestKeldRowList::partitionPointOnSortedRows() {
    TKeldRowList list;
    std::vector<quint32> rows;
    // The even values 0..5998 leave every odd probe falling between two rows.
    for (quint32 i = 0; i < 3000; ++i)
        rows.push_back(i * 2);
    list.Assign(rows);
    // The probes cover the first row, a gap, an exact hit in the middle, the last row, just past
    // it, and beyond it. For 6000, lower_bound gives 3000, the size.
    for (quint32 value : {0u, 1u, 2u, 999u, 1000u, 5998u, 5999u, 6000u}) {
        const qsizetype expected = std::lower_bound(rows.begin(), rows.end(), value) - rows.begin();
        QCOMPARE(list.PartitionPoint([value](quint32 row) { return row < value; }), expected);
    }
    TKeldRowList empty;
    // An empty list gives 0, even for a predicate that is true of every row.
    QCOMPARE(empty.PartitionPoint([](quint32) { return true; }), qsizetype(0));
}

void TestKeldRowList::assignFillsBlocks() {
    // Three blocks' worth of rows plus five, so the last block is partial if Assign fills each
    // block up to kBlockSize.
    std::vector<quint32> rows(TKeldRowList::kBlockSize * 3 + 5);
    // The values run down from size to 1, so values and positions never match, and mixing up the
    // two would show.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = quint32(rows.size() - i); // any order
    TKeldRowList list(true);
    list.Assign(rows);
    QCOMPARE(list.Size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(list.At(qsizetype(i)), rows[i]);
        QCOMPARE(list.RankOf(rows[i]), qsizetype(i));
    }
    // Inserting in the middle of a full block splits it.
    list.Insert(10, 100000);
    QCOMPARE(list.At(10), 100000u);
    QCOMPARE(list.At(11), rows[10]);
    // The last row, blocks away from the insertion, moves from rank size-1 to size. This checks
    // that the block starts after the split were updated.
    QCOMPARE(list.RankOf(rows.back()), qsizetype(rows.size()));
}

QTEST_GUILESS_MAIN(TestKeldRowList)
#include "tst_keldrowlist.moc"
