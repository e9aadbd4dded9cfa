// The property store against QSettings: a form file of 500 properties is written, flushed and
// read back, and the same 500 values go through an INI file with QSettings, the floor.
//
//   build/bin/kep_persistence_bench

#include "KeldPersistenceConfig.h"
#include "KeldXMLControlReader.h"
#include "KeldXMLControlWriter.h"

#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int propertyCount = 500;

struct Property {
    QString key;
    QString name;
    QString value;
};

// Five controls' worth of settings per form key, as data edit forms and grids write them.
const std::vector<Property>& properties() {
    // Built once on the first call and shared by both benchmarks, so both write and read the same
    // 500 values in the same order.
    static const std::vector<Property> all = [] {
        std::vector<Property> list;
        for (int i = 0; i < propertyCount; ++i) {
            // Each key holds 50 names, giving 10 keys; for i = 123 the key is Form@FrmBench_2, the
            // name Control23_Color and the value 10975657, so no key and name pair repeats.
            list.push_back({QStringLiteral("Form@FrmBench_%1").arg(i / 50),
                            QStringLiteral("Control%1_Color").arg(i % 50),
                            QString::number(10975534 + i)});
        }
        return list;
    }();
    return all;
}

void PropertyStore(benchmark::State& state) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("FrmBench_0"));
    for (auto _ : state) {
        // Removing the file first makes each iteration write into a file that does not exist yet
        // rather than one left by the previous pass.
        QFile::remove(file);
        {
            // The writer lives in its own block so it is destroyed before the reader opens the
            // same file.
            TKeldXMLControlWriter writer;
            writer.SetFileName(file);
            for (const Property& p : properties())
                writer.WriteProperty(p.key, p.name, p.value);
            writer.Flush();
        }
        TKeldXMLControlReader reader;
        reader.SetFileName(file);
        QString value;
        for (const Property& p : properties()) {
            reader.ReadProperty(p.key, p.name, value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * propertyCount);
}

void QSettingsIni(benchmark::State& state) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("FrmBench_0.ini"));
    for (auto _ : state) {
        QFile::remove(file);
        {
            // Key and name are joined with a slash, which QSettings takes as a group and a key
            // within it.
            QSettings writer(file, QSettings::IniFormat);
            for (const Property& p : properties())
                writer.setValue(p.key + QLatin1Char('/') + p.name, p.value);
            // Forces the values to disk inside the timed loop, matching Flush on the property
            // store's side.
            writer.sync();
        }
        QSettings reader(file, QSettings::IniFormat);
        for (const Property& p : properties()) {
            QString value = reader.value(p.key + QLatin1Char('/') + p.name).toString();
            benchmark::DoNotOptimize(value);
        }
    }
    // One item is one property written and read back, so each iteration counts 500.
    state.SetItemsProcessed(state.iterations() * propertyCount);
}
} // namespace

BENCHMARK(PropertyStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(QSettingsIni)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
