// Table files of 65,535 fields, the most the binary format allows, loaded from memory:
//
//   - a crafted file whose field list is whole but whose header promises 1,000 records and holds
//     none: the loader must refuse it after reading the field list, before it makes the store or
//     reads a record, so the time is that of the field list alone;
//   - the same file, sound, with no records: the field list and the store's columns;
//   - a sound file of the same fields with 1,000 records of nulls (about 9.5 MB), the most
//     records per byte the format can hold: the work grows with the bytes of the file.
//
//   build/bin/kep_tablefile_bench

#include "KeldBinaryTableFormat.h"
#include "KeldDataSetErrors.h"
#include "KeldMemTable.h"
#include "KeldRecordStore.h"

#include <QtEndian>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {
constexpr int kFields = 0xFFFF;
constexpr quint32 kPromisedRecords = 1000;
const QString kFileName = QStringLiteral("wide.fds");

TKeldFieldDefs wideFields() {
    TKeldFieldDefs defs;
    for (int i = 0; i < kFields; ++i)
        defs.Add(QStringLiteral("F%1").arg(i), ftInteger);
    return defs;
}

QByteArray wideFile(int records) {
    TKeldRecordStore store(wideFields());
    const TKeldRecordBuffer nulls(kFields);
    for (int i = 0; i < records; ++i)
        store.InsertRecord(nulls);
    return TKeldTableFile::ToBytes(TKeldTableFile::Format::Binary, store, {}, {}, {});
}

// The file of no records with its record count, the last four bytes before the checksum, set to
// kPromisedRecords and the checksum made right again.
QByteArray craftedFile() {
    QByteArray bytes = wideFile(0);
    const quint32 count = qToLittleEndian(kPromisedRecords);
    std::memcpy(bytes.data() + bytes.size() - 8, &count, 4);
    const quint32 crc = qToLittleEndian(
        TKeldBinaryTableFormat::Checksum(QByteArrayView(bytes).first(bytes.size() - 4)));
    std::memcpy(bytes.data() + bytes.size() - 4, &crc, 4);
    return bytes;
}

void BM_RefuseCraftedWideFile(benchmark::State& state) {
    static const QByteArray bytes = craftedFile();
    for (auto _ : state) {
        TKeldMemTable table;
        try {
            table.LoadFromBytes(bytes, kFileName);
            state.SkipWithError("the crafted file loaded");
        } catch (const EDataSetFileError&) {
        }
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

void loadWideFile(benchmark::State& state, int records) {
    const QByteArray bytes = wideFile(records);
    for (auto _ : state) {
        TKeldMemTable table;
        table.LoadFromBytes(bytes, kFileName);
        if (table.RecordCount() != records)
            state.SkipWithError("the records did not all load");
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

void BM_LoadWideFileWithoutRecords(benchmark::State& state) {
    loadWideFile(state, 0);
}

void BM_LoadWideFileOfNullRecords(benchmark::State& state) {
    loadWideFile(state, int(kPromisedRecords));
}
} // namespace

BENCHMARK(BM_RefuseCraftedWideFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWideFileWithoutRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWideFileOfNullRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
