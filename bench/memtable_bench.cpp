// In-memory table benchmark: 1,000,000 records of (32-bit integer, 20-character text) with a
// unique index on the integer, appended in random key order and then each found by its key with
// FindKey, next to a std::map<int, std::string> holding the same data, which is the floor.
//
//   kep_memtable_bench                      timings, their ratios, then peak memory of each
//                                           variant measured in a process of its own
//   kep_memtable_bench --peak-memory=table  (or =map) the memory run of one variant
//
// Peak memory is the growth of VmHWM (/proc/self/status) while the variant builds its data,
// compared with the raw data: 1,000,000 x (4 + 20) bytes.

#include "BenchSupport.h"
#include "KeldField.h"
#include "KeldMemTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kRecords = 1000000;
constexpr int kTextLength = 20;
constexpr double kRawBytes = double(kRecords) * (4 + kTextLength);

// Distinct keys in a random order (multiplication by an odd number is a bijection of 32-bit
// integers), and the record's text, all 20 characters long.
qint32 keyOf(int i) {
    return qint32(quint32(i) * 2654435761u);
}
std::string textOf(int i) {
    char text[kTextLength + 1];
    std::snprintf(text, sizeof text, "Client %013d", i);
    return text;
}

struct Data {
    std::vector<qint32> keys;
    std::vector<std::string> texts;
    std::vector<QString> qtexts;
    std::vector<qint32> lookups; // the keys again, shuffled
};

const Data& data() {
    static const Data instance = [] {
        Data d;
        for (int i = 0; i < kRecords; ++i) {
            d.keys.push_back(keyOf(i));
            d.texts.push_back(textOf(i));
            d.qtexts.push_back(QString::fromStdString(d.texts.back()));
        }
        d.lookups = d.keys;
        std::shuffle(d.lookups.begin(), d.lookups.end(), std::mt19937(42));
        return d;
    }();
    return instance;
}

std::unique_ptr<TKeldMemTable> newTable() {
    auto table = std::make_unique<TKeldMemTable>();
    table->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    table->FieldDefs().Add(QStringLiteral("Name"), ftString, kTextLength);
    table->CreateDataSet();
    table->AddIndex(QStringLiteral("ById"), QStringLiteral("ID"), ixUnique);
    table->SetIndexName(QStringLiteral("ById"));
    return table;
}

template <typename Text> void appendAll(TKeldMemTable& table, const Text& textOfRecord) {
    TKeldField* id = table.Fields(0);
    TKeldField* name = table.Fields(1);
    for (int i = 0; i < kRecords; ++i) {
        table.Append();
        id->SetAsInteger(keyOf(i));
        name->SetAsString(textOfRecord(i));
        table.Post();
    }
}

void BM_TableAppend(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        auto table = newTable();
        appendAll(*table, [&d](int i) -> const QString& { return d.qtexts[size_t(i)]; });
        benchmark::DoNotOptimize(table->RecordCount());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_MapInsert(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        auto map = std::make_unique<std::map<int, std::string>>();
        for (int i = 0; i < kRecords; ++i)
            map->emplace(d.keys[size_t(i)], d.texts[size_t(i)]);
        benchmark::DoNotOptimize(map->size());
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_TableFindKey(benchmark::State& state) {
    const Data& d = data();
    static const auto table = [&d] {
        auto t = newTable();
        appendAll(*t, [&d](int i) -> const QString& { return d.qtexts[size_t(i)]; });
        return t;
    }();
    TKeldField* id = table->Fields(0);
    for (auto _ : state) {
        for (const qint32 key : d.lookups) {
            if (!table->FindKey({key}) || id->AsInteger() != key)
                state.SkipWithError("a key was not found");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_MapFind(benchmark::State& state) {
    const Data& d = data();
    static const auto map = [&d] {
        std::map<int, std::string> m;
        for (int i = 0; i < kRecords; ++i)
            m.emplace(d.keys[size_t(i)], d.texts[size_t(i)]);
        return m;
    }();
    for (auto _ : state) {
        for (const qint32 key : d.lookups) {
            const auto found = map.find(key);
            if (found == map.end() || found->first != key)
                state.SkipWithError("a key was not found");
            benchmark::DoNotOptimize(found->second.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_TableAppend)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MapInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableFindKey)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MapFind)->Unit(benchmark::kMillisecond)->Iterations(3);

// The memory run of one variant: builds its data and prints the growth of the peak resident
// size, in bytes, and for the table also the bytes it counts itself.
int peakMemoryRun(const std::string& variant) {
    const long before = StatusKiB("VmHWM:");
    long own = 0;
    if (variant == "table") {
        auto table = newTable();
        appendAll(*table, [](int i) { return QString::fromLatin1(textOf(i).c_str()); });
        own = long(table->MemoryUsage());
        std::printf("%ld %ld\n", (StatusKiB("VmHWM:") - before) * 1024, own);
    } else {
        std::map<int, std::string> map;
        for (int i = 0; i < kRecords; ++i)
            map.emplace(keyOf(i), textOf(i));
        std::printf("%ld %ld\n", (StatusKiB("VmHWM:") - before) * 1024, own);
    }
    return 0;
}

// Runs this program again for one variant and reads its answer.
bool measure(const char* self, const char* variant, double& peak, double& own) {
    const std::string command = std::string("'") + self + "' --peak-memory=" + variant;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return false;
    const bool ok = std::fscanf(pipe, "%lf %lf", &peak, &own) == 2;
    return ::pclose(pipe) == 0 && ok;
}
} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--peak-memory=", 14) == 0)
            return peakMemoryRun(argv[i] + 14);
    }
    benchmark::Initialize(&argc, argv);
    TSecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ratio = [&](const char* table, const char* floor) {
        const auto a = reporter.Seconds.find(table);
        const auto b = reporter.Seconds.find(floor);
        return a == reporter.Seconds.end() || b == reporter.Seconds.end() ? 0.0
                                                                          : a->second / b->second;
    };
    std::printf("\nappend 1,000,000 records:  table / std::map = %.2f  (goal: at most 5)\n",
                ratio("BM_TableAppend/iterations:3", "BM_MapInsert/iterations:3"));
    std::printf("find every record by key:  table / std::map = %.2f  (goal: at most 3)\n",
                ratio("BM_TableFindKey/iterations:3", "BM_MapFind/iterations:3"));

    double tablePeak = 0, tableOwn = 0, mapPeak = 0, unused = 0;
    if (measure(argv[0], "table", tablePeak, tableOwn) &&
        measure(argv[0], "map", mapPeak, unused)) {
        std::printf("\npeak memory while building (raw data %.1f MB):\n", kRawBytes / 1e6);
        std::printf("  table     %7.1f MB = %.2f x raw  (goal: at most 3); counted by the table "
                    "itself %.1f MB = %.2f x raw\n",
                    tablePeak / 1e6, tablePeak / kRawBytes, tableOwn / 1e6, tableOwn / kRawBytes);
        std::printf("  std::map  %7.1f MB = %.2f x raw\n", mapPeak / 1e6, mapPeak / kRawBytes);
    } else {
        std::printf("\npeak memory: the measuring runs failed\n");
    }
    return 0;
}
