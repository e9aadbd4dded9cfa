/*
 * Runs oratopg's passes over the inputs. The scan may parse source files on several threads but
 * records what they hold on one. Conversion runs either in order, for every input or the package
 * pair, or in parallel: workers share the scan and the calling thread writes their outputs in
 * input order. attempt wraps each per-file step, so a failing input does not stop the others.
 */
#include "OraToPGPasses.h"

#include "KeldAtomicFile.h"
#include "OraToPGRun.h"

#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <future>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Shows "[i/n] file" before each file of a run of several.
void showProgress(QTextStream& err, qsizetype index, qsizetype count, const QString& input) {
    // A single input shows nothing; indexes are one-based, so the first of three reads [1/3].
    if (count > 1)
        err << "[" << index + 1 << "/" << count << "] " << input << Qt::endl;
}

// Runs `convert` for `name`, reporting a failure it throws. Returns whether it succeeded.
template <typename Convert>
bool attempt(OraToPGFileConverter& converter, const QString& name, const Convert& convert) {
    try {
        return convert();
    } catch (const std::exception& error) {
        // Dropping the partial output keeps the next file from inheriting it; report stays silent
        // while recording.
        converter.dropOutput();
        converter.report(name + QStringLiteral(": ") + OraToPGFailure(error));
        return false;
    }
}

} // namespace

bool OraToPGScanSources(OraToPGFileConverter& converter, const TOraToPGOptions& options,
                        QTextStream& err, bool showProgressLines, int jobs) {
    const qsizetype count = options.inputs.size();
    std::vector<std::optional<ParsedSource>> parses(static_cast<size_t>(count));
    // The parsing service takes one request at a time from a client.
    if (jobs > 1 && !options.service) {
        // Threads claim indexes from the atomic counter, so each slot of `parses` is written by
        // one thread only, without locking.
        std::atomic<qsizetype> next = 0;
        const auto work = [&] {
            for (qsizetype i = next++; i < count; i = next++)
                if (!IsOraToPGParseTree(options.inputs[i]))
                    parses[size_t(i)] = converter.parse(options.inputs[i]);
        };
        std::vector<std::thread> threads;
        for (int j = 0; j < jobs; ++j)
            threads.emplace_back(work);
        for (std::thread& thread : threads)
            thread.join();
    }
    bool allClean = true;
    // scanSource writes the shared scan, and a repeated header is resolved by order, so this loop
    // runs on one thread in input order. Slots still empty, with one job or the service, are
    // parsed here.
    for (qsizetype i = 0; i < count; ++i) {
        const QString& input = options.inputs[i];
        if (IsOraToPGParseTree(input))
            continue;
        if (showProgressLines)
            showProgress(err, i, count, input);
        std::optional<ParsedSource>& parsed = parses[size_t(i)];
        // attempt is evaluated before &&, so every input is scanned even after one fails.
        allClean = attempt(converter, input,
                           [&] {
                               return parsed ? converter.scanSource(input, std::move(*parsed))
                                             : converter.scanSource(input);
                           }) &&
                   allClean;
    }
    return allClean;
}

bool OraToPGConvertAll(OraToPGFileConverter& converter, const TOraToPGOptions& options,
                       QTextStream& err, bool showProgressLines) {
    if (!options.package.isEmpty())
        return attempt(converter, options.package, [&] {
            return converter.convertPackage(options.inputs[0], options.inputs[1]);
        });
    bool allConverted = true;
    const qsizetype count = options.inputs.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QString& input = options.inputs[i];
        if (showProgressLines)
            showProgress(err, i, count, input);
        allConverted =
            attempt(converter, input, [&] { return converter.convertFile(input); }) && allConverted;
    }
    return allConverted;
}
int OraToPGParallelJobs(const TOraToPGOptions& options) {
    // Example: jobs 0 on eight processors with three inputs gives three.
    if (options.outputFolder.isEmpty() || !options.package.isEmpty() ||
        !options.saveCatalogue.isEmpty() || options.inputs.size() < 2)
        return 1;
    const int jobs = options.jobs > 0 ? options.jobs : QThread::idealThreadCount();
    return int(std::min<qsizetype>(jobs, options.inputs.size()));
}

bool OraToPGConvertInParallel(const OraToPGFileConverter& scanner, const TOraToPGOptions& options,
                              QTextStream& err, bool showProgressLines, int jobs) {
    struct Result {
        bool converted = false;
        QString report;
        QList<PendingWrite> writes;
    };
    // Workers are heap-allocated so each stream's pointer to its string stays valid while the
    // vector grows. The report text is cleared per input and returned with the result.
    struct Worker {
        QString unused;
        QString text;
        QTextStream out{&unused};
        QTextStream report{&text};
        std::unique_ptr<OraToPGFileConverter> converter;
    };
    const qsizetype count = options.inputs.size();
    std::vector<std::promise<Result>> promises(static_cast<size_t>(count));
    std::vector<std::future<Result>> results;
    for (std::promise<Result>& promise : promises)
        results.push_back(promise.get_future());
    std::vector<std::unique_ptr<Worker>> workers;
    for (int j = 0; j < jobs; ++j) {
        auto worker = std::make_unique<Worker>();
        worker->converter = std::make_unique<OraToPGFileConverter>(
            options, worker->out, worker->report, scanner.scanned());
        workers.push_back(std::move(worker));
    }
    std::atomic<qsizetype> next = 0;
    const auto work = [&](Worker& worker) {
        OraToPGFileConverter& converter = *worker.converter;
        // Each worker first records every input into its own converter's catalogue, so calls
        // between routines of any inputs resolve whichever worker converts them.
        converter.setRecording(true);
        for (const QString& input : options.inputs)
            attempt(converter, input, [&] { return converter.convertFile(input); });
        converter.setRecording(false);
        for (qsizetype i = next++; i < count; i = next++) {
            const QString& input = options.inputs[i];
            // Flushing before clearing and before reading keeps one input's report out of
            // another's.
            worker.report.flush();
            worker.text.clear();
            Result result;
            result.converted =
                attempt(converter, input, [&] { return converter.convertFile(input); });
            worker.report.flush();
            result.report = worker.text;
            result.writes = converter.takeWrites();
            promises[size_t(i)].set_value(std::move(result));
        }
    };
    std::vector<std::thread> threads;
    // Joins every started thread on any exit from here, exceptions included, before the promises
    // and workers they use are destroyed.
    const auto joinAll = qScopeGuard([&] {
        for (std::thread& thread : threads)
            thread.join();
    });
    for (const std::unique_ptr<Worker>& worker : workers)
        threads.emplace_back(work, std::ref(*worker));
    bool allConverted = true;
    // Results are awaited in input order, so reports and files appear in input order even when
    // later inputs finish first.
    for (qsizetype i = 0; i < count; ++i) {
        const Result result = results[size_t(i)].get();
        if (showProgressLines)
            showProgress(err, i, count, options.inputs[i]);
        err << result.report;
        bool written = true;
        for (const PendingWrite& output : result.writes) {
            try {
                // The folder may be shared: a link planted at the output's name is not followed.
                WriteFileAtomically(output.file, output.bytes, LinkAtPath::Refuse);
                // A summary is printed only once its file is written; a failed write is reported
                // and marks the input as failed.
                if (!output.summary.isEmpty())
                    err << output.summary << Qt::endl;
            } catch (const std::exception& error) {
                err << "oratopg: " << options.inputs[i] << ": " << OraToPGFailure(error)
                    << Qt::endl;
                written = false;
            }
        }
        err.flush();
        allConverted = result.converted && written && allConverted;
    }
    return allConverted;
}
