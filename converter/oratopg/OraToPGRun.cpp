#include "OraToPGRun.h"

#include "KeldAtomicFile.h"
#include "OraToPGOutputs.h"
#include "OraToPostGre.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <new>

namespace {
bool isParseTree(const QString& fileName) {
    return fileName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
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

class Converter {
public:
    Converter(const TOraToPGOptions& options, QTextStream& out, QTextStream& err)
        : m_options(options)
        , m_out(out)
        , m_err(err) {
        m_converter.SkemaOraMartor = options.schema;
        m_converter.ShowMessage = [this](const QString& message) {
            m_err << "oratopg: " << message << Qt::endl;
        };
        if (!options.catalogue.isEmpty())
            m_converter.LoadCatalogue(options.catalogue);
    }

    bool convertFile(const QString& fileName) {
        dropOutput();
        bool converted = false;
        if (isParseTree(fileName)) {
            m_converter.SetXmlText(readLines(fileName).join(QLatin1Char('\n')).toUtf8());
            converted = m_converter.XmlToPostgres();
        } else {
            converted =
                m_converter.OracleToXmlByClipBoard(readLines(fileName), m_options.pgSyntax) &&
                m_converter.XmlToPostgres();
        }
        return finish(fileName, converted);
    }

    bool convertPackage(const QString& header, const QString& body) {
        dropOutput();
        if (isParseTree(header) && isParseTree(body))
            m_converter.ParseService = treesInOrder({header, body});
        const bool converted = m_converter.OraPackageToPGFunctions(
            m_options.package, m_options.schema, readLines(header), readLines(body));
        return finish(m_options.package, converted);
    }

    // While recording, the walks only record the routines they meet in the catalogue; nothing
    // is written or reported.
    void setRecording(bool recording) {
        m_recording = recording;
        m_converter.SetRecordsRoutines(recording);
    }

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
    bool finish(const QString& name, bool converted) {
        if (!converted) {
            m_err << "oratopg: " << name << ": not converted" << Qt::endl;
            return false;
        }
        if (m_recording)
            return true;
        const QStringList& lines = m_converter.FPGOutput;
        if (m_options.outputFolder.isEmpty()) {
            for (const QString& line : lines)
                m_out << line << '\n';
            FlushStandardOutput(m_out);
        } else {
            // The folder may be shared: a link planted at the output's name is not followed.
            WriteFileAtomically(OraToPGOutputFile(m_options.outputFolder, name),
                                lines.join(QLatin1Char('\n')).toUtf8() + '\n', LinkAtPath::Refuse);
        }
        if (!m_options.quiet) {
            m_err << name << ": " << lines.size() << " lines";
            if (!m_converter.ListaFunctii.isEmpty())
                m_err << ", functions " << m_converter.ListaFunctii.join(QStringLiteral(", "));
            m_err << ", " << unsupportedCount(lines) << " marked unsupported" << Qt::endl;
        }
        return true;
    }

    const TOraToPGOptions& m_options;
    QTextStream& m_out;
    QTextStream& m_err;
    TOracleToPostGre m_converter;
    bool m_recording = false;
};

// Converts every input (or the package), going on after a failure. Returns whether all were
// converted.
bool convertAll(Converter& converter, const TOraToPGOptions& options, QTextStream& err,
                bool showProgress) {
    bool allConverted = true;
    const auto attempt = [&](const QString& name, const auto& convert) {
        try {
            allConverted = convert() && allConverted;
        } catch (const std::exception& error) {
            converter.dropOutput();
            err << "oratopg: " << name << ": " << OraToPGFailure(error) << Qt::endl;
            allConverted = false;
        }
    };
    if (!options.package.isEmpty()) {
        attempt(options.package,
                [&] { return converter.convertPackage(options.inputs[0], options.inputs[1]); });
        return allConverted;
    }
    const qsizetype count = options.inputs.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QString& input = options.inputs[i];
        if (count > 1 && showProgress)
            err << "[" << i + 1 << "/" << count << "] " << input << Qt::endl;
        attempt(input, [&] { return converter.convertFile(input); });
    }
    return allConverted;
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
        if (!options.outputFolder.isEmpty() && !QDir().mkpath(options.outputFolder))
            throw EFCreateError(options.outputFolder, QStringLiteral("cannot create the folder"));
        Converter converter(options, out, err);
        if (options.record) {
            converter.setRecording(true);
            const bool recorded = convertAll(converter, options, err, false);
            converter.setRecording(false);
            if (!recorded)
                return 1;
        }
        const bool allConverted = convertAll(converter, options, err, !options.quiet);
        converter.saveCatalogue();
        return allConverted ? 0 : 1;
    } catch (const std::exception& error) {
        err << "oratopg: " << OraToPGFailure(error) << Qt::endl;
        return 1;
    }
}
