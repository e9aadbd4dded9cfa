#include "OraToPGRun.h"

#include "KeldAtomicFile.h"
#include "OraToPGOutputs.h"
#include "OraToPGSourceParser.h"
#include "OraToPGSupportScript.h"
#include "OraToPGUnits.h"
#include "OraToPostGre.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace {
bool isParseTree(const QString& fileName) {
    return IsOraToPGParseTree(fileName);
}

QStringList readLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(fileName, file.errorString());
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Statements the walk does not translate yet are written as "--<kind>" lines, and constructs of
// a query it leaves as they are as "--<construct>" lines.
int unsupportedCount(const QStringList& lines) {
    // An entry of the output may hold several lines (a query's text): each line counts.
    int count = 0;
    for (const QString& entry : lines)
        for (const QString& line : entry.split(QLatin1Char('\n')))
            if (IsMarkerLine(line))
                ++count;
    return count;
}

// Parse trees given on the command line answer the converter's parse requests in order, in
// place of the parsing service.
TOracleToPostGre::TParseService treesInOrder(QStringList trees) {
    return [trees, next = qsizetype(0)](const QStringList&, bool, QStringList& answer,
                                        QString& failure) mutable {
        if (next >= trees.size()) {
            failure = QStringLiteral("no parse tree left for this request");
            return false;
        }
        answer = readLines(trees[next++]);
        return true;
    };
}

// A document of the parse tree in the file `fileName`.
pugi::xml_document loadTree(const QString& fileName) {
    const QByteArray xml = readLines(fileName).join(QLatin1Char('\n')).toUtf8();
    pugi::xml_document tree;
    const pugi::xml_parse_result result =
        tree.load_buffer(xml.constData(), size_t(xml.size()),
                         pugi::parse_default | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    if (!result)
        throw EOraToPGError(QStringLiteral("The parse tree is not valid XML: %1 at offset %2")
                                .arg(QString::fromUtf8(result.description()))
                                .arg(qint64(result.offset)));
    return tree;
}

pugi::xml_document copyOf(const pugi::xml_document& tree) {
    pugi::xml_document copy;
    copy.reset(tree);
    return copy;
}

// What the first look at a source file found: its units, and the parse's report.
struct SourceSummary {
    bool parsed = false;
    PlsqlParseReport report;
};

// What the first look at the source inputs found, shared by the converters of a run: written
// while the inputs are scanned, then only read.
struct ScannedSources {
    QHash<QString, SourceSummary> summaries;
    // The packages whose body an input holds, and the trees of the headers inputs hold, by the
    // key they are paired by (OraToPGUnit::packageKey).
    QSet<QString> bodies;
    std::map<QString, pugi::xml_document> headers;
    QHash<QString, QString> headerFiles;
    // The trees of the source inputs, from their first parse to their conversion.
    std::map<QString, pugi::xml_document> trees;

    const SourceSummary& summary(const QString& fileName) const {
        static const SourceSummary none;
        const auto found = summaries.constFind(fileName);
        return found == summaries.cend() ? none : *found;
    }
};

// An output a converter sharing a scan leaves for the caller to write: the file, its contents,
// and the report line to show once it is written (empty when quiet).
struct PendingWrite {
    QString file;
    QByteArray bytes;
    QString summary;
};

// A source file's parse, made before the scan that reads it.
struct ParsedSource {
    bool parsed = false;
    pugi::xml_document tree;
    PlsqlParseReport report;
    QString failure;
    std::exception_ptr error;
};

class Converter {
public:
    // A converter of its own scan, or, given `shared`, one of several converting the inputs
    // `shared` scanned at once: it leaves the trees as they are and keeps its outputs for the
    // caller to write (takeWrites), so that files are written by one thread, in input order.
    Converter(const TOraToPGOptions& options, QTextStream& out, QTextStream& err,
              std::shared_ptr<ScannedSources> shared = {})
        : m_options(options)
        , m_out(out)
        , m_err(err)
        , m_parser(options.service, options.pgSyntax)
        , m_scanned(shared ? std::move(shared) : std::make_shared<ScannedSources>())
        , m_sharesScan(m_scanned.use_count() > 1) {
        m_converter.SkemaOraMartor = options.schema;
        m_converter.ShowMessage = [this](const QString& message) { report(message); };
        if (!options.catalogue.isEmpty())
            m_converter.LoadCatalogue(options.catalogue);
    }

    // Parses the source file `fileName` for the first time: reports its objects and syntax
    // errors, and keeps the package headers it declares for the bodies that need them. With
    // --xml the tree is written out. False when the file has no tree or has syntax errors.
    bool scanSource(const QString& fileName) { return scanSource(fileName, parse(fileName)); }

    // The parse of `fileName` on its own, kept for scanSource: parses of several files may run
    // at once. A failure to read the file is kept too, to be thrown by scanSource.
    ParsedSource parse(const QString& fileName) const {
        ParsedSource parsed;
        try {
            parsed.parsed = m_parser.parse(fileName, parsed.tree, parsed.report, parsed.failure);
        } catch (...) {
            parsed.error = std::current_exception();
        }
        return parsed;
    }

    // As scanSource(fileName), with the file's parse done already.
    bool scanSource(const QString& fileName, ParsedSource parsed) {
        if (parsed.error)
            std::rethrow_exception(parsed.error);
        SourceSummary& summary = m_scanned->summaries[fileName];
        pugi::xml_document tree = std::move(parsed.tree);
        const QString failure = parsed.failure;
        summary.parsed = parsed.parsed;
        summary.report = std::move(parsed.report);
        if (!summary.parsed) {
            m_err << "oratopg: " << failure << Qt::endl;
            m_err << "oratopg: " << fileName << ": not converted" << Qt::endl;
            return false;
        }
        if (m_options.parseOnly || m_options.xmlOutput)
            reportParse(fileName);
        if (m_options.xmlOutput)
            write(fileName, PlsqlTreeText(tree));
        const QList<OraToPGUnit> units = OraToPGUnitsOf(tree);
        for (const OraToPGUnit& unit : units) {
            if (unit.kind == OraToPGUnit::Kind::PackageBody) {
                m_scanned->bodies.insert(unit.packageKey());
            } else if (unit.kind == OraToPGUnit::Kind::PackageHeader) {
                const QString key = unit.packageKey();
                if (const auto before = m_scanned->headerFiles.constFind(key);
                    before != m_scanned->headerFiles.cend())
                    m_err << "oratopg: the header of package " << unit.package << " is in "
                          << *before << " and in " << fileName << "; the last is used" << Qt::endl;
                m_scanned->headerFiles.insert(key, fileName);
                m_scanned->headers[key] = OraToPGUnitTree(tree, unit);
            }
        }
        // The tree is kept for the conversion, which would otherwise parse the file again.
        if (!m_options.parseOnly && !m_options.xmlOutput)
            m_scanned->trees[fileName] = std::move(tree);
        return summary.report.clean();
    }

    bool convertFile(const QString& fileName) {
        if (!isParseTree(fileName))
            return convertSource(fileName);
        dropOutput();
        m_converter.SetXmlText(readLines(fileName).join(QLatin1Char('\n')).toUtf8());
        const bool converted = m_converter.XmlToPostgres();
        return finish(fileName, converted);
    }

    bool convertPackage(const QString& header, const QString& body) {
        dropOutput();
        m_packageClean = true;
        bool converted = false;
        if (isParseTree(header) && isParseTree(body)) {
            m_converter.ParseService = treesInOrder({header, body});
            converted = m_converter.OraPackageToPGFunctions(m_options.package, m_options.schema,
                                                            readLines(header), readLines(body));
        } else if (m_options.service) {
            converted = m_converter.OraPackageToPGFunctions(m_options.package, m_options.schema,
                                                            readLines(header), readLines(body));
        } else {
            pugi::xml_document headerTree;
            pugi::xml_document bodyTree;
            if (!treeOf(header, headerTree) || !treeOf(body, bodyTree))
                return finish(m_options.package, false);
            converted = m_converter.OraPackageToPGFunctions(
                m_options.package, m_options.schema, std::move(headerTree), std::move(bodyTree));
        }
        return finish(m_options.package, converted) && m_packageClean;
    }

    // While recording, the walks only record the routines they meet in the catalogue; nothing
    // is written or reported.
    // Failures are not reported either: the conversion after reports them.
    void setRecording(bool recording) {
        m_recording = recording;
        m_converter.SetRecordsRoutines(recording);
        // The conversion after walks the bodies.
        m_converter.SetSkipsRoutineBodies(recording);
    }

    bool recording() const { return m_recording; }

    // Reports `message` on standard error, except while recording.
    void report(const QString& message) {
        if (!m_recording)
            m_err << "oratopg: " << message << Qt::endl;
    }

    // The outputs a converter sharing a scan kept since the last call.
    QList<PendingWrite> takeWrites() { return std::exchange(m_writes, {}); }

    // The scan this converter fills, to share with others.
    const std::shared_ptr<ScannedSources>& scanned() const { return m_scanned; }

    void saveCatalogue() {
        if (!m_options.saveCatalogue.isEmpty())
            m_converter.SaveCatalogue(m_options.saveCatalogue);
    }

    // Forgets the output of the conversion before, also of one that failed part-way.
    void dropOutput() {
        m_converter.FOraOutput.clear();
        m_converter.FPGOutput.clear();
        m_converter.ListaFunctii.clear();
    }

private:
    // The tree of the --package input `fileName`: read when it is a parse tree, parsed when it
    // is source text, its objects and syntax errors reported. False when there is none.
    bool treeOf(const QString& fileName, pugi::xml_document& tree) {
        if (isParseTree(fileName)) {
            tree = loadTree(fileName);
            return true;
        }
        SourceSummary& summary = m_scanned->summaries[fileName];
        QString failure;
        summary.parsed = m_parser.parse(fileName, tree, summary.report, failure);
        if (!summary.parsed) {
            report(failure);
            return false;
        }
        if (!m_recording)
            reportParse(fileName);
        m_packageClean = m_packageClean && summary.report.clean();
        return true;
    }

    // Converts the source file `fileName` unit by unit into one output: its statements as they
    // come, a package where its body is (or its header, when no input holds the body).
    bool convertSource(const QString& fileName) {
        const SourceSummary& summary = m_scanned->summary(fileName);
        if (!summary.parsed)
            return false;
        if (!m_recording)
            reportParse(fileName);
        const auto kept = m_scanned->trees.find(fileName);
        if (kept == m_scanned->trees.end())
            return finish(fileName, false);
        pugi::xml_document& tree = kept->second;
        // The conversion is the tree's last use: its last unit takes the tree over; recording
        // before it, and converters sharing the trees, leave the tree as it is.
        const bool lastUse = !m_recording && !m_sharesScan;
        const auto forget = qScopeGuard([&] {
            if (lastUse)
                m_scanned->trees.erase(kept);
        });
        const QList<OraToPGUnit> units = OraToPGUnitsOf(tree);
        QStringList lines;
        QStringList functions;
        for (const OraToPGUnit& unit : units) {
            dropOutput();
            if (!convertUnit(tree, unit, lastUse && &unit == &units.last()))
                return finish(fileName, false);
            lines += m_converter.FPGOutput;
            functions += m_converter.ListaFunctii;
        }
        m_converter.FPGOutput = lines;
        m_converter.ListaFunctii = functions;
        // The objects that parsed are converted and written; the file still counts as failed
        // when others had syntax errors.
        return finish(fileName, true) && summary.report.clean();
    }

    // Converts `unit` of `tree`; with `lastUse` the unit takes the tree over, else a copy.
    bool convertUnit(pugi::xml_document& tree, const OraToPGUnit& unit, bool lastUse) {
        const auto unitTree = [&] {
            return lastUse ? OraToPGUnitTreeTaken(tree, unit) : OraToPGUnitTree(tree, unit);
        };
        const QString key = unit.packageKey();
        switch (unit.kind) {
        case OraToPGUnit::Kind::Statements:
            // Stand-alone statements belong to no package, nor see the variables of one.
            m_converter.SetPackageName(QString());
            m_converter.EmptyGlobals();
            m_converter.SetXmlTree(unitTree());
            return m_converter.XmlToPostgres();
        case OraToPGUnit::Kind::PackageHeader:
            // The package is converted where its body is.
            if (m_scanned->bodies.contains(key))
                return true;
            return m_converter.OraPackageToPGFunctions(unit.package, m_options.schema, unitTree(),
                                                       {});
        case OraToPGUnit::Kind::PackageBody: {
            const auto header = m_scanned->headers.find(key);
            return m_converter.OraPackageToPGFunctions(
                unit.package, m_options.schema,
                header == m_scanned->headers.end() ? pugi::xml_document() : copyOf(header->second),
                unitTree());
        }
        }
        return false;
    }

    // Reports the objects the parse of `fileName` found and its syntax errors; the errors also
    // when quiet.
    void reportParse(const QString& fileName) {
        const PlsqlParseReport& report = m_scanned->summary(fileName).report;
        if (!m_options.quiet && !m_options.service) {
            QStringList objects;
            for (const PlsqlParsedObject& object : report.objects)
                objects.append(object.name.isEmpty() ? object.kind
                                                     : object.kind + u' ' + object.name);
            m_err << fileName << ": " << report.objects.size()
                  << (report.objects.size() == 1 ? " object" : " objects");
            if (!objects.isEmpty())
                m_err << " (" << objects.join(QStringLiteral(", ")) << ")";
            m_err << ", " << report.errors.size()
                  << (report.errors.size() == 1 ? " syntax error" : " syntax errors") << Qt::endl;
        }
        for (const PlsqlSyntaxError& error : report.errors) {
            m_err << fileName << ':' << error.line << ':' << error.column << ": " << error.message
                  << Qt::endl;
            if (!error.context.isEmpty())
                m_err << "    " << error.context << Qt::endl;
        }
    }

    // Writes `bytes`, the output of `name`, to standard output or to its file.
    void write(const QString& name, const QByteArray& bytes) {
        if (m_options.outputFolder.isEmpty()) {
            m_out.flush();
            m_out << QString::fromUtf8(bytes);
            FlushStandardOutput(m_out);
        } else {
            // The folder may be shared: a link planted at the output's name is not followed.
            WriteFileAtomically(OraToPGOutputFile(m_options.outputFolder, name, m_options), bytes,
                                LinkAtPath::Refuse);
        }
    }

    bool finish(const QString& name, bool converted) {
        if (!converted) {
            report(name + QStringLiteral(": not converted"));
            return false;
        }
        if (m_recording)
            return true;
        const QStringList& lines = m_converter.FPGOutput;
        QString summary;
        if (!m_options.quiet) {
            summary = name + ": " + QString::number(lines.size()) + " lines";
            if (!m_converter.ListaFunctii.isEmpty())
                summary += ", functions " + m_converter.ListaFunctii.join(QStringLiteral(", "));
            summary += ", " + QString::number(unsupportedCount(lines)) + " marked unsupported";
        }
        if (m_options.outputFolder.isEmpty()) {
            for (const QString& line : lines)
                m_out << line << '\n';
            FlushStandardOutput(m_out);
        } else if (m_sharesScan) {
            m_writes.append({OraToPGOutputFile(m_options.outputFolder, name, m_options),
                             lines.join(QLatin1Char('\n')).toUtf8() + '\n', summary});
            return converted;
        } else {
            write(name, lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        }
        if (!summary.isEmpty())
            m_err << summary << Qt::endl;
        return converted;
    }

    const TOraToPGOptions& m_options;
    QTextStream& m_out;
    QTextStream& m_err;
    OraToPGSourceParser m_parser;
    TOracleToPostGre m_converter;
    bool m_recording = false;
    // Whether the --package inputs parsed without syntax errors.
    bool m_packageClean = true;
    std::shared_ptr<ScannedSources> m_scanned;
    const bool m_sharesScan;
    // The outputs kept for the caller when the scan is shared.
    QList<PendingWrite> m_writes;
};

// Shows "[i/n] file" before each file of a run of several.
void showProgress(QTextStream& err, qsizetype index, qsizetype count, const QString& input) {
    if (count > 1)
        err << "[" << index + 1 << "/" << count << "] " << input << Qt::endl;
}

// Runs `convert` for `name`, reporting a failure it throws. Returns whether it succeeded.
template <typename Convert>
bool attempt(Converter& converter, const QString& name, const Convert& convert) {
    try {
        return convert();
    } catch (const std::exception& error) {
        converter.dropOutput();
        converter.report(name + QStringLiteral(": ") + OraToPGFailure(error));
        return false;
    }
}

// Takes a first look at every source input: its objects, syntax errors and package headers
// (and its parse tree, with --xml). Returns whether every one parsed without error.
// With `jobs` above 1 the files are parsed on as many threads first; the scan of each parse comes
// after, in input order.
bool scanSources(Converter& converter, const TOraToPGOptions& options, QTextStream& err,
                 bool showProgressLines, int jobs) {
    const qsizetype count = options.inputs.size();
    std::vector<std::optional<ParsedSource>> parses(static_cast<size_t>(count));
    // The parsing service takes one request at a time from a client.
    if (jobs > 1 && !options.service) {
        std::atomic<qsizetype> next = 0;
        const auto work = [&] {
            for (qsizetype i = next++; i < count; i = next++)
                if (!isParseTree(options.inputs[i]))
                    parses[size_t(i)] = converter.parse(options.inputs[i]);
        };
        std::vector<std::thread> threads;
        for (int j = 0; j < jobs; ++j)
            threads.emplace_back(work);
        for (std::thread& thread : threads)
            thread.join();
    }
    bool allClean = true;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& input = options.inputs[i];
        if (isParseTree(input))
            continue;
        if (showProgressLines)
            showProgress(err, i, count, input);
        std::optional<ParsedSource>& parsed = parses[size_t(i)];
        allClean = attempt(converter, input,
                           [&] {
                               return parsed ? converter.scanSource(input, std::move(*parsed))
                                             : converter.scanSource(input);
                           }) &&
                   allClean;
    }
    return allClean;
}

// Converts every input (or the package), going on after a failure. Returns whether all were
// converted.
bool convertAll(Converter& converter, const TOraToPGOptions& options, QTextStream& err,
                bool showProgressLines) {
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
// How many threads convert the inputs: one per processor (or --jobs), when outputs go to files
// (standard output takes them in order) and nothing needs the catalogue of one converter.
int parallelJobs(const TOraToPGOptions& options) {
    if (options.outputFolder.isEmpty() || !options.package.isEmpty() ||
        !options.saveCatalogue.isEmpty() || options.inputs.size() < 2)
        return 1;
    const int jobs = options.jobs > 0 ? options.jobs : QThread::idealThreadCount();
    return int(std::min<qsizetype>(jobs, options.inputs.size()));
}

// Converts every input on `jobs` threads, each with a converter of its own over the inputs
// `scanner` scanned: it records every input first, as a single converter does, so that each
// input converts as it would alone, then converts the inputs it takes in turn. Outputs and
// reports are written here, in input order, as each input's turn comes. Returns whether all
// were converted and written.
bool convertInParallel(const Converter& scanner, const TOraToPGOptions& options, QTextStream& err,
                       bool showProgressLines, int jobs) {
    struct Result {
        bool converted = false;
        QString report;
        QList<PendingWrite> writes;
    };
    struct Worker {
        QString unused;
        QString text;
        QTextStream out{&unused};
        QTextStream report{&text};
        std::unique_ptr<Converter> converter;
    };
    const qsizetype count = options.inputs.size();
    std::vector<std::promise<Result>> promises(static_cast<size_t>(count));
    std::vector<std::future<Result>> results;
    for (std::promise<Result>& promise : promises)
        results.push_back(promise.get_future());
    std::vector<std::unique_ptr<Worker>> workers;
    for (int j = 0; j < jobs; ++j) {
        auto worker = std::make_unique<Worker>();
        worker->converter =
            std::make_unique<Converter>(options, worker->out, worker->report, scanner.scanned());
        workers.push_back(std::move(worker));
    }
    std::atomic<qsizetype> next = 0;
    const auto work = [&](Worker& worker) {
        Converter& converter = *worker.converter;
        converter.setRecording(true);
        for (const QString& input : options.inputs)
            attempt(converter, input, [&] { return converter.convertFile(input); });
        converter.setRecording(false);
        for (qsizetype i = next++; i < count; i = next++) {
            const QString& input = options.inputs[i];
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
    const auto joinAll = qScopeGuard([&] {
        for (std::thread& thread : threads)
            thread.join();
    });
    for (const std::unique_ptr<Worker>& worker : workers)
        threads.emplace_back(work, std::ref(*worker));
    bool allConverted = true;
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

// Writes the support script next to the conversions when they go to a folder, so that it can be
// run on the database before them. Returns whether it was written (or had not to be).
bool writeSupportScript(const TOraToPGOptions& options, QTextStream& err) {
    const QString file = OraToPGSupportOutputFile(options);
    if (file.isEmpty())
        return true;
    try {
        WriteFileAtomically(file, OraToPGSupportScript().toUtf8(), LinkAtPath::Refuse);
        return true;
    } catch (const std::exception& error) {
        err << file << ": " << OraToPGFailure(error) << Qt::endl;
        return false;
    }
}
} // namespace

QString OraToPGFailure(const std::exception& error) {
    if (const auto* keldError = dynamic_cast<const EKeldError*>(&error))
        return keldError->message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("There is not enough memory.");
    return QString::fromLocal8Bit(error.what());
}

void FlushStandardOutput(QTextStream& out) {
    out.flush();
    if (out.status() == QTextStream::Ok)
        return;
    const auto* file = qobject_cast<const QFileDevice*>(out.device());
    const QString reason = file ? file->errorString() : QStringLiteral("The write failed.");
    // Each failure is reported once; a later write may still get through.
    out.resetStatus();
    throw EKeldError(QStringLiteral("Cannot write to standard output. %1").arg(reason));
}

int RunOraToPG(const TOraToPGOptions& options, QTextStream& out, QTextStream& err) {
    QString refusal;
    if (!CheckOraToPGOutputs(options, refusal)) {
        err << "oratopg: " << refusal << "; nothing was converted" << Qt::endl;
        return 2;
    }
    try {
        if (!options.outputFolder.isEmpty() && !options.parseOnly &&
            !QDir().mkpath(options.outputFolder))
            throw EFCreateError(options.outputFolder, QStringLiteral("cannot create the folder"));
        Converter converter(options, out, err);
        const bool progress = !options.quiet;
        if (options.parseOnly || options.xmlOutput)
            return scanSources(converter, options, err, progress, parallelJobs(options)) ? 0 : 1;
        // --package parses its two inputs itself.
        const bool allClean = !options.package.isEmpty() ||
                              scanSources(converter, options, err, false, parallelJobs(options));
        bool allConverted = true;
        if (const int jobs = parallelJobs(options); jobs > 1) {
            allConverted = convertInParallel(converter, options, err, progress, jobs);
        } else {
            // A file that fails here fails again below, where it is reported.
            if (options.record || options.inputs.size() > 1) {
                converter.setRecording(true);
                convertAll(converter, options, err, false);
                converter.setRecording(false);
            }
            allConverted = convertAll(converter, options, err, progress);
        }
        converter.saveCatalogue();
        const bool supportWritten = writeSupportScript(options, err);
        return allConverted && allClean && supportWritten ? 0 : 1;
    } catch (const std::exception& error) {
        err << "oratopg: " << OraToPGFailure(error) << Qt::endl;
        return 1;
    }
}
