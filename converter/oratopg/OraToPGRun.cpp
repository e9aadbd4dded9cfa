#include "OraToPGRun.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "OraToPGFileConverter.h"
#include "OraToPGOutputs.h"
#include "OraToPGPasses.h"
#include "OraToPGSupportScript.h"

#include <QDir>
#include <QFileDevice>
#include <new>

namespace {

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
        OraToPGFileConverter converter(options, out, err);
        const bool progress = !options.quiet;
        if (options.parseOnly || options.xmlOutput)
            return OraToPGScanSources(converter, options, err, progress,
                                      OraToPGParallelJobs(options))
                       ? 0
                       : 1;
        // --package parses its two inputs itself.
        const bool allClean =
            !options.package.isEmpty() ||
            OraToPGScanSources(converter, options, err, false, OraToPGParallelJobs(options));
        bool allConverted = true;
        if (const int jobs = OraToPGParallelJobs(options); jobs > 1) {
            allConverted = OraToPGConvertInParallel(converter, options, err, progress, jobs);
        } else {
            // A file that fails here fails again below, where it is reported.
            if (options.record || options.inputs.size() > 1) {
                converter.setRecording(true);
                OraToPGConvertAll(converter, options, err, false);
                converter.setRecording(false);
            }
            allConverted = OraToPGConvertAll(converter, options, err, progress);
        }
        converter.saveCatalogue();
        const bool supportWritten = writeSupportScript(options, err);
        return allConverted && allClean && supportWritten ? 0 : 1;
    } catch (const std::exception& error) {
        err << "oratopg: " << OraToPGFailure(error) << Qt::endl;
        return 1;
    }
}
