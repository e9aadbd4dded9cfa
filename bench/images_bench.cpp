// The image source's cost: building it at start-up (the two stores and six providers, nothing
// drawn), and making every picture of both stores and the frames of both image lists once, at
// device pixel ratios 1 and 2 (the second figure includes the first).
//
//   QT_QPA_PLATFORM=offscreen build/bin/kep_images_bench

#include "KeldImageSource.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {
void CreateImageSource(benchmark::State& state) {
    const qreal dpr = qreal(state.range(0));
    for (auto _ : state) {
        TKeldImageSource source(dpr);
        benchmark::DoNotOptimize(source.GrafSource());
    }
}

void MakeEveryPicture(benchmark::State& state) {
    const qreal dpr = qreal(state.range(0));
    qint64 pixels = 0;
    for (auto _ : state) {
        TKeldImageSource source(dpr);
        for (const TKeldPictureStore* store :
             {static_cast<TKeldPictureStore*>(&source),
              static_cast<TKeldPictureStore*>(source.GrafSource())}) {
            for (const auto& picture : store->Pictures())
                pixels += picture->Image().sizeInBytes();
        }
        for (const auto& list : source.ImageLists())
            pixels += list->Images().size();
    }
    benchmark::DoNotOptimize(pixels);
}
} // namespace

BENCHMARK(CreateImageSource)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(MakeEveryPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
