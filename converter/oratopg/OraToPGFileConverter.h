#pragma once

#include "OraToPGCommandLine.h"
#include "OraToPGSourceParser.h"
#include "OraToPGUnits.h"
#include "OraToPostGre.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTextStream>
#include <exception>
#include <map>
#include <memory>
#include <pugixml.hpp>

// What the first look at a source file found: its units, and the parse's report.
struct SourceSummary {
    bool parsed = false;
    PlsqlParseReport report;
};

// What the first look at the source inputs found, shared by the converters of a run: written
// while the inputs are scanned, then only read.
struct ScannedSources {
    // By input file name.
    QHash<QString, SourceSummary> summaries;
    // The packages whose body an input holds, and the trees of the headers inputs hold, by the
    // key they are paired by (OraToPGUnit::packageKey).
    QSet<QString> bodies;
    std::map<QString, pugi::xml_document> headers;
    QHash<QString, QString> headerFiles;
    // The trees of the source inputs, from their first parse to their conversion.
    std::map<QString, pugi::xml_document> trees;

    // The summary of `fileName`; an empty one when it was not scanned.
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

// Converts oratopg's inputs one file at a time with a converter of its own: scans the source
// files (their objects, syntax errors and package headers), records their routines, converts each
// file into one output, and reports per file on the error stream it is given.
class OraToPGFileConverter {
public:
    // A converter of its own scan, or, given `shared`, one of several converting the inputs
    // `shared` scanned at once: it leaves the trees as they are and keeps its outputs for the
    // caller to write (takeWrites), so that files are written by one thread, in input order.
    OraToPGFileConverter(const TOraToPGOptions& options, QTextStream& out, QTextStream& err,
                         std::shared_ptr<ScannedSources> shared = {});

    // Parses the source file `fileName` for the first time: reports its objects and syntax
    // errors, and keeps the package headers it declares for the bodies that need them. With
    // --xml the tree is written out. False when the file has no tree or has syntax errors.
    bool scanSource(const QString& fileName);

    // The parse of `fileName` on its own, kept for scanSource: parses of several files may run
    // at once. A failure to read the file is kept too, to be thrown by scanSource.
    ParsedSource parse(const QString& fileName) const;

    // As scanSource(fileName), with the file's parse done already.
    bool scanSource(const QString& fileName, ParsedSource parsed);

    // Converts the input `fileName` (a parse tree, or a source file scanned before) into its
    // output and reports it. False when it was not converted, or had syntax errors.
    bool convertFile(const QString& fileName);

    // Converts the two inputs of --package as the package's header and body.
    bool convertPackage(const QString& header, const QString& body);

    // While recording, the walks only record the routines they meet in the catalogue, without
    // their bodies; nothing is written or reported, failures neither: the conversion after
    // reports them.
    void setRecording(bool recording);

    // Reports `message` on standard error, except while recording.
    void report(const QString& message);

    // The outputs a converter sharing a scan kept since the last call.
    QList<PendingWrite> takeWrites();

    // The scan this converter fills, to share with others.
    const std::shared_ptr<ScannedSources>& scanned() const;

    // Writes the catalogue where --save-catalogue says, if it does.
    void saveCatalogue();

    // Forgets the output of the conversion before, also of one that failed part-way.
    void dropOutput();

private:
    // The tree of the --package input `fileName`: read when it is a parse tree, parsed when it
    // is source text, its objects and syntax errors reported. False when there is none.
    bool treeOf(const QString& fileName, pugi::xml_document& tree);

    // Converts the source file `fileName` unit by unit into one output: its statements as they
    // come, a package where its body is (or its header, when no input holds the body).
    bool convertSource(const QString& fileName);

    // Converts `unit` of `tree`; with `lastUse` the unit takes the tree over, else a copy.
    bool convertUnit(pugi::xml_document& tree, const OraToPGUnit& unit, bool lastUse);

    // Reports the objects the parse of `fileName` found and its syntax errors; the errors also
    // when quiet.
    void reportParse(const QString& fileName);

    // Writes `bytes`, the output of `name`, to standard output or to its file.
    void write(const QString& name, const QByteArray& bytes);

    // Writes the output of `name` and its report line, or reports that it was not converted.
    // Returns `converted`.
    bool finish(const QString& name, bool converted);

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
