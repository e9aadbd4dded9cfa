/*
 * Converts oratopg's inputs through one TOracleToPostGre converter, in two passes. The scan pass
 * parses each source file and stores in ScannedSources its summary, the package bodies and header
 * trees it holds, and its whole tree. The conversion pass takes those kept trees apart unit by
 * unit and pairs each package body with a header found in any input. Parse-tree inputs go straight
 * to the converter as XML text. Every conversion ends in finish, which writes to standard output
 * or a folder file, or queues the output for takeWrites when the scan is shared; recording mode
 * mutes reports and writes.
 */
#include "OraToPGFileConverter.h"

#include "KeldAtomicFile.h"
#include "OraToPGOutputs.h"
#include "OraToPGRun.h"

#include <QFile>
#include <QScopeGuard>
#include <utility>

namespace {

bool isParseTree(const QString& fileName) {
    return IsOraToPGParseTree(fileName);
}

// Decodes as UTF-8, turns CRLF into LF and drops one final newline before splitting, so
// "a\r\nb\r\n" gives ["a", "b"] with no empty last entry; an empty file gives one empty line. A
// file that cannot be opened throws instead of giving nothing.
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
    // The copied list and the counter live in the mutable lambda, so the first request gets the
    // first file and the second gets the second; a third request fails with a message instead of
    // reading past the end. The request's own text and flag are ignored.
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
    // Going through readLines normalises line endings as for the other inputs. Invalid XML throws
    // with pugixml's description and byte offset rather than yielding an empty tree.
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

} // namespace

// Without `shared` the converter owns a fresh scan; m_sharesScan records which case applies, and
// later decides whether trees are consumed and outputs queued.
OraToPGFileConverter::OraToPGFileConverter(const TOraToPGOptions& options, QTextStream& out,
                                           QTextStream& err, std::shared_ptr<ScannedSources> shared)
    : m_options(options)
    , m_out(out)
    , m_err(err)
    , m_parser(options.service, options.pgSyntax)
    , m_scanned(shared ? shared : std::make_shared<ScannedSources>())
    , m_sharesScan(shared != nullptr) {
    m_converter.SkemaOraMartor = options.schema;
    m_converter.ShowMessage = [this](const QString& message) { report(message); };
    if (!options.catalogue.isEmpty())
        m_converter.LoadCatalogue(options.catalogue);
}

bool OraToPGFileConverter::scanSource(const QString& fileName) {
    return scanSource(fileName, parse(fileName));
}

// Writes no shared state and catches every exception into `error`, so it can run on worker
// threads; scanSource rethrows the exception later on the scanning thread.
ParsedSource OraToPGFileConverter::parse(const QString& fileName) const {
    ParsedSource parsed;
    try {
        parsed.parsed = m_parser.parse(fileName, parsed.tree, parsed.report, parsed.failure);
    } catch (...) {
        parsed.error = std::current_exception();
    }
    return parsed;
}

bool OraToPGFileConverter::scanSource(const QString& fileName, ParsedSource parsed) {
    if (parsed.error)
        std::rethrow_exception(parsed.error);
    // The summary entry is made before the parse result is checked, so a file that failed keeps
    // parsed false, and convertSource later returns false for it without a second message.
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
    // Only parse-only and XML runs report the parse here; an ordinary run reports it when the file
    // is converted.
    if (m_options.parseOnly || m_options.xmlOutput)
        reportParse(fileName);
    if (m_options.xmlOutput)
        write(fileName, PlsqlTreeText(tree));
    // Headers and bodies are indexed by packageKey so a body in one file finds a header in
    // another. The header tree is copied out, leaving the file's tree whole, and a repeated header
    // keeps the last file's copy.
    const QList<OraToPGUnit> units = OraToPGUnitsOf(tree);
    for (const OraToPGUnit& unit : units) {
        if (unit.kind == OraToPGUnit::Kind::PackageBody) {
            m_scanned->bodies.insert(unit.packageKey());
        } else if (unit.kind == OraToPGUnit::Kind::PackageHeader) {
            const QString key = unit.packageKey();
            if (const auto before = m_scanned->headerFiles.constFind(key);
                before != m_scanned->headerFiles.cend())
                m_err << "oratopg: the header of package " << unit.package << " is in " << *before
                      << " and in " << fileName << "; the last is used" << Qt::endl;
            m_scanned->headerFiles.insert(key, fileName);
            m_scanned->headers[key] = OraToPGUnitTree(tree, unit);
        }
    }
    // The tree is kept for the conversion, which would otherwise parse the file again.
    if (!m_options.parseOnly && !m_options.xmlOutput)
        m_scanned->trees[fileName] = std::move(tree);
    return summary.report.clean();
}

// A parse tree is read and converted here as one piece; the previous output is dropped first so
// finish sees only this file's lines.
bool OraToPGFileConverter::convertFile(const QString& fileName) {
    if (!isParseTree(fileName))
        return convertSource(fileName);
    dropOutput();
    m_converter.SetXmlText(readLines(fileName).join(QLatin1Char('\n')).toUtf8());
    const bool converted = m_converter.XmlToPostgres();
    return finish(fileName, converted);
}

bool OraToPGFileConverter::convertPackage(const QString& header, const QString& body) {
    dropOutput();
    m_packageClean = true;
    bool converted = false;
    // Three routes: two parse trees answer the converter's parse requests in order, header then
    // body; with the service the source lines are sent as text; otherwise treeOf loads or parses
    // each input and may clear m_packageClean, which was reset just above. A package that converts
    // still returns false when syntax errors were found.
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
        converted = m_converter.OraPackageToPGFunctions(m_options.package, m_options.schema,
                                                        std::move(headerTree), std::move(bodyTree));
    }
    return finish(m_options.package, converted) && m_packageClean;
}

void OraToPGFileConverter::setRecording(bool recording) {
    m_recording = recording;
    m_converter.SetRecordsRoutines(recording);
    // The conversion after walks the bodies.
    m_converter.SetSkipsRoutineBodies(recording);
}

void OraToPGFileConverter::report(const QString& message) {
    if (!m_recording)
        m_err << "oratopg: " << message << Qt::endl;
}

QList<PendingWrite> OraToPGFileConverter::takeWrites() {
    return std::exchange(m_writes, {});
}

const std::shared_ptr<ScannedSources>& OraToPGFileConverter::scanned() const {
    return m_scanned;
}

void OraToPGFileConverter::saveCatalogue() {
    if (!m_options.saveCatalogue.isEmpty())
        m_converter.SaveCatalogue(m_options.saveCatalogue);
}

void OraToPGFileConverter::dropOutput() {
    m_converter.FOraOutput.clear();
    m_converter.FPGOutput.clear();
    m_converter.ListaFunctii.clear();
}

// Unlike scanSource, a failed parse is reported through report and no tree is kept in the scan.
// The summary is still stored so reportParse can read it.
bool OraToPGFileConverter::treeOf(const QString& fileName, pugi::xml_document& tree) {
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

// A file never scanned reads as the empty summary, so it fails silently. A scanned file whose tree
// was not kept reaches finish and is reported as not converted.
bool OraToPGFileConverter::convertSource(const QString& fileName) {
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
        // Each unit starts from empty output. Its lines and function names are gathered and put
        // back after the loop, so finish writes and reports the whole file at once. The final unit
        // is recognised by its address.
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

bool OraToPGFileConverter::convertUnit(pugi::xml_document& tree, const OraToPGUnit& unit,
                                       bool lastUse) {
    // Extraction is deferred, so a header skipped in favour of its body never copies or detaches
    // anything.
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
        // When no input holds the body, the header alone is converted, with an empty body
        // document.
        return m_converter.OraPackageToPGFunctions(unit.package, m_options.schema, unitTree(), {});
    case OraToPGUnit::Kind::PackageBody: {
        // The header is copied, not moved, because the scan's header may be read again by
        // converters sharing the scan; a missing header gives an empty document.
        const auto header = m_scanned->headers.find(key);
        return m_converter.OraPackageToPGFunctions(
            unit.package, m_options.schema,
            header == m_scanned->headers.end() ? pugi::xml_document() : copyOf(header->second),
            unitTree());
    }
    }
    return false;
}

// Example: "a.sql: 2 objects (kind name, kind), 1 syntax error", where an unnamed object shows its
// kind alone. Each syntax error follows as file:line:column: message with an indented context
// line, even when quiet or using the service.
void OraToPGFileConverter::reportParse(const QString& fileName) {
    const PlsqlParseReport& report = m_scanned->summary(fileName).report;
    if (!m_options.quiet && !m_options.service) {
        QStringList objects;
        for (const PlsqlParsedObject& object : report.objects)
            objects.append(object.name.isEmpty() ? object.kind : object.kind + u' ' + object.name);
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

// m_out is flushed first so text already buffered there comes before these bytes.
void OraToPGFileConverter::write(const QString& name, const QByteArray& bytes) {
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

// Example: three lines, functions f and g and one marker line give "p.sql: 3 lines, functions f,
// g, 1 marked unsupported". With a shared scan the output and this line are queued and the
// function returns early, so the caller prints the line only after writing the file. While
// recording, nothing is written and success is returned.
bool OraToPGFileConverter::finish(const QString& name, bool converted) {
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
