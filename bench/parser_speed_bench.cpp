// Parser speed benchmark over the corpus of real PL/SQL (../shared/corpus/plsql beside the
// project, or the folder given as KEP_CORPUS):
//
//   parse to tree   ParsePlsql over the corpus files concatenated in memory, in MB of source
//                   (UTF-8) per second
//   parse to XML    the same followed by PlsqlTreeText, in MB of source per second, with the
//                   size of the XML next to the size of the source
//   long line       ParsePlsql over one line of 50 MB (a block of assignments), which a parser
//                   that rescans its line for each column would not finish
//   oratopg -o      the whole command, a process of its own, over 1, 4 and 16 copies of the
//                   corpus under different names in a temporary folder, in source lines per
//                   second of wall time and of oratopg's processor time: the rates stay close
//                   when the run is linear in its input
//
// The MB/s figures are per second of processor time (Google Benchmark's default), which other
// programs running on the machine disturb less than wall time.
//
//   kep_parser_speed_bench [benchmark options]
//
// Without the corpus only the long line is measured.

#include "CorpusSources.h"
#include "KeldExceptions.h"
#include "PlsqlParse.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kLongLineBytes = 50 * 1000 * 1000;

struct Corpus {
    QString folder;
    QStringList files;    // the source files
    QString text;         // all of them, one after the other
    qint64 utf8Bytes = 0; // the size of `text` in UTF-8
    qint64 lines = 0;     // source lines of all files
};

Corpus& corpus() {
    static Corpus corpus;
    return corpus;
}

void loadCorpus(const QString& folder) {
    Corpus& c = corpus();
    c.folder = folder;
    c.files = CorpusSourceFiles(folder);
    for (const QString& name : std::as_const(c.files)) {
        QString text = ReadCorpusSource(name);
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        c.lines += text.count(u'\n');
        c.text += text;
    }
    c.utf8Bytes = c.text.toUtf8().size();
}

void BM_ParseToTree(benchmark::State& state) {
    const Corpus& c = corpus();
    qsizetype errors = 0;
    for (auto _ : state) {
        pugi::xml_document document;
        errors = ParsePlsql(c.text, document).errors.size();
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(state.iterations() * c.utf8Bytes);
    state.counters["syntax_errors"] = double(errors);
}

void BM_ParseToXml(benchmark::State& state) {
    const Corpus& c = corpus();
    qsizetype xmlBytes = 0;
    for (auto _ : state) {
        pugi::xml_document document;
        ParsePlsql(c.text, document);
        const QByteArray xml = PlsqlTreeText(document);
        xmlBytes = xml.size();
        benchmark::DoNotOptimize(xml.constData());
    }
    state.SetBytesProcessed(state.iterations() * c.utf8Bytes);
    state.counters["xml_per_source"] = double(xmlBytes) / double(c.utf8Bytes);
}

// One line: BEGIN x := x + 1; x := x + 1; ... END; of 50 MB.
const QString& longLine() {
    static const QString line = [] {
        const QString statement = u"x := x + 1; "_s;
        QString text = u"DECLARE x NUMBER := 0; BEGIN "_s;
        text.reserve(kLongLineBytes + 64);
        while (text.size() < kLongLineBytes)
            text += statement;
        text += u"END;"_s;
        return text;
    }();
    return line;
}

void BM_ParseLongLine(benchmark::State& state) {
    const QString& line = longLine();
    qsizetype errors = 0;
    for (auto _ : state) {
        pugi::xml_document document;
        errors = ParsePlsql(line, document).errors.size();
    }
    state.SetBytesProcessed(state.iterations() * line.size());
    state.counters["syntax_errors"] = double(errors);
}

// The processor time (user and system) of the child processes that ended so far, in seconds.
double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// oratopg -o over `copies` copies of the corpus; the time is the process's, from start to end.
void BM_OraToPG(benchmark::State& state) {
    const Corpus& c = corpus();
    const int copies = int(state.range(0));
    QTemporaryDir folder;
    if (!folder.isValid()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    QStringList inputs;
    for (int copy = 0; copy < copies; ++copy) {
        for (const QString& file : c.files) {
            // Copies get names of their own: oratopg refuses outputs that would collide.
            const QString name = folder.filePath(u"c%1_%2"_s.arg(copy).arg(
                QDir(c.folder).relativeFilePath(file).replace(u'/', u'_')));
            if (!QFile::copy(file, name)) {
                state.SkipWithError("cannot copy the corpus to the temporary folder");
                return;
            }
            inputs.append(name);
        }
    }
    const QString oratopg = QCoreApplication::applicationDirPath() + u"/oratopg"_s;
    const QString out = folder.filePath(u"out"_s);
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double cpuBefore = childrenCpuSeconds();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(oratopg, QStringList{u"--quiet"_s, u"-o"_s, out} + inputs);
        // Status 1 is expected: some corpus files have syntax errors or fail to convert.
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() > 1) {
            state.SkipWithError("oratopg failed to run or refused its inputs");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        cpuSeconds += childrenCpuSeconds() - cpuBefore;
    }
    state.counters["lines_per_second"] = benchmark::Counter(
        double(c.lines) * copies * double(state.iterations()), benchmark::Counter::kIsRate);
    // On a machine other programs load too, the processor time of oratopg is the steadier figure.
    state.counters["lines_per_cpu_second"] =
        double(c.lines) * copies * double(state.iterations()) / cpuSeconds;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString folder = qEnvironmentVariableIsSet("KEP_CORPUS")
                               ? qEnvironmentVariable("KEP_CORPUS")
                               : QStringLiteral(KEP_SOURCE_DIR "/../shared/corpus/plsql");
    if (QFileInfo(folder).isDir()) {
        try {
            loadCorpus(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
        } catch (const EKeldError& error) {
            std::fprintf(stderr, "kep_parser_speed_bench: %s\n", qPrintable(error.message()));
            return 1;
        }
        std::printf("corpus %s: %lld files, %.2f MB, %lld lines\n", qPrintable(corpus().folder),
                    qint64(corpus().files.size()), double(corpus().utf8Bytes) / 1e6,
                    corpus().lines);
        benchmark::RegisterBenchmark("BM_ParseToTree", BM_ParseToTree)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ParseToXml", BM_ParseToXml)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_OraToPG", BM_OraToPG)
            ->Arg(1)
            ->Arg(4)
            ->Arg(16)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    } else {
        std::printf("no corpus at %s: only the long line is measured\n", qPrintable(folder));
    }
    benchmark::RegisterBenchmark("BM_ParseLongLine", BM_ParseLongLine)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
