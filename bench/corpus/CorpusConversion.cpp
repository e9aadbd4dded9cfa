/*
 * Converts a set of PL/SQL source files through one shared converter in three passes that must run
 * in order. Parse reads every file and splits it into units. Record walks every unit once with
 * routine recording on, to fill the function catalogue. Convert walks them again, collecting each
 * file's output, failures and marker counts. Package headers are indexed by key; when a body with
 * the same key exists in any file, the header is converted with that body instead of alone.
 */
#include "CorpusConversion.h"

#include "CorpusSources.h"
#include "KeldExceptions.h"
#include "OraToPGHelpers.h"
#include "OraToPGUnits.h"
#include "OraToPostGre.h"

#include <QSet>
#include <map>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

namespace {

// A source file parsed, with the parts it is converted in.
struct ParsedFile {
    pugi::xml_document tree;
    // Units locate their statements in `tree` by position among the root's children (`first`,
    // `count`).
    QList<OraToPGUnit> units;
};

// Each statement outside packages on its own, so that one that fails takes no other with it.
QList<OraToPGUnit> oneStatementEach(const QList<OraToPGUnit>& units) {
    QList<OraToPGUnit> split;
    for (const OraToPGUnit& unit : units) {
        if (unit.kind != OraToPGUnit::Kind::Statements) {
            split.append(unit);
            continue;
        }
        // A Statements unit with first=4, count=3 becomes three units with first 4, 5 and 6 and
        // count 1 each; other kinds pass through unchanged.
        for (int i = 0; i < unit.count; ++i) {
            OraToPGUnit single = unit;
            single.first = unit.first + i;
            single.count = 1;
            split.append(single);
        }
    }
    return split;
}

QString unitName(const OraToPGUnit& unit, const pugi::xml_document& tree) {
    switch (unit.kind) {
    case OraToPGUnit::Kind::PackageHeader:
        return u"package "_s + unit.package;
    case OraToPGUnit::Kind::PackageBody:
        return u"package body "_s + unit.package;
    case OraToPGUnit::Kind::Statements:
        break;
    }
    // Finds the root child at position `first` to show its type; the number shown is 1-based, so
    // first=0 reads "statement 1 (...)". If the root has fewer children, the type is left out.
    int index = 0;
    for (const pugi::xml_node statement : tree.document_element().children()) {
        if (index++ == unit.first)
            return u"statement %1 (%2)"_s.arg(unit.first + 1)
                .arg(QString::fromUtf8(statement.attribute("type").value()));
    }
    return u"statement %1"_s.arg(unit.first + 1);
}

QString failureText(const std::exception& error) {
    // An EKeldError gives its own message, a bad_alloc a fixed text, and any other exception its
    // what() read as local 8-bit text.
    if (const auto* keldError = dynamic_cast<const EKeldError*>(&error))
        return keldError->message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return u"out of memory"_s;
    return QString::fromLocal8Bit(error.what());
}

class CorpusConverter {
public:
    explicit CorpusConverter(QList<CorpusFileResult>& results)
        : m_results(results) {
        m_converter.SkemaOraMartor = u"MARTOR"_s;
        // Keeps only the latest message; attempt clears it before each unit and uses it as the
        // failure reason.
        m_converter.ShowMessage = [this](const QString& message) { m_lastMessage = message; };
    }

    void parse(const QStringList& files) {
        for (const QString& fileName : files) {
            // A result and a parsed entry are added even when reading fails, so m_results and
            // m_parsed keep the same index per file, which record and convert rely on.
            CorpusFileResult& result = m_results.emplace_back();
            result.fileName = fileName;
            auto& parsed = m_parsed.emplace_back(std::make_unique<ParsedFile>());
            try {
                result.report = ParsePlsql(ReadCorpusSource(fileName), parsed->tree);
            } catch (const std::exception& error) {
                result.readFailure = failureText(error);
                // The failed file keeps no units, so both later passes skip it.
                continue;
            }
            parsed->units = oneStatementEach(OraToPGUnitsOf(parsed->tree));
            for (const OraToPGUnit& unit : parsed->units) {
                // Bodies are kept by key only; for headers the last one met wins, stored with the
                // index of the result just appended.
                if (unit.kind == OraToPGUnit::Kind::PackageBody)
                    m_bodies.insert(unit.packageKey());
                else if (unit.kind == OraToPGUnit::Kind::PackageHeader)
                    m_headers[unit.packageKey()] = {qsizetype(m_results.size() - 1), unit};
            }
        }
    }

    // Walks every unit while recording routines; failures show again in the conversion.
    void record() {
        // Failures are ignored here: attempt gets no failure pointer, and the convert pass meets
        // them again.
        m_converter.SetRecordsRoutines(true);
        for (qsizetype file = 0; file < m_results.size(); ++file)
            for (const OraToPGUnit& unit : m_parsed[file]->units)
                attempt(file, unit);
        m_converter.SetRecordsRoutines(false);
    }

    void convert() {
        for (qsizetype file = 0; file < m_results.size(); ++file) {
            CorpusFileResult& result = m_results[file];
            QStringList lines;
            for (const OraToPGUnit& unit : m_parsed[file]->units) {
                // Such a header is skipped here; its objects are credited when its body converts.
                const bool deferred = unit.kind == OraToPGUnit::Kind::PackageHeader &&
                                      m_bodies.contains(unit.packageKey());
                if (deferred)
                    continue; // converted, and counted, with its body
                QString failure;
                if (!attempt(file, unit, &failure)) {
                    result.conversionFailures.append(unitName(unit, m_parsed[file]->tree) +
                                                     u": "_s + failure);
                    continue;
                }
                // Holds only this unit's output, because attempt cleared it first.
                lines += m_converter.FPGOutput;
                result.objectsConverted += unit.count;
                // The header's objects are credited to the file it came from, which may differ
                // from the body's.
                if (unit.kind == OraToPGUnit::Kind::PackageBody) {
                    const auto header = m_headers.find(unit.packageKey());
                    if (header != m_headers.end())
                        m_results[header->second.first].objectsConverted +=
                            header->second.second.count;
                }
            }
            for (const QString& entry : lines)
                for (const QString& line : entry.split(u'\n'))
                    if (IsMarkerLine(line)) {
                        const QString marker = line.trimmed();
                        // Drops three leading and one trailing character: a 12-character marker
                        // gives the 8 characters from index 3.
                        ++result.markers[marker.mid(3, marker.size() - 4)];
                    }
            result.pgText = lines.join(u'\n');
        }
    }

private:
    bool attempt(qsizetype file, const OraToPGUnit& unit, QString* failure = nullptr) {
        m_converter.FOraOutput.clear();
        m_converter.FPGOutput.clear();
        // Cleared with the outputs so that nothing from the previous unit remains.
        m_converter.ListaFunctii.clear();
        m_lastMessage.clear();
        bool converted = false;
        try {
            converted = convertUnit(m_parsed[file]->tree, unit);
        } catch (const std::exception& error) {
            m_lastMessage = failureText(error);
        }
        // A false return with no message still yields a reason.
        if (!converted && failure)
            *failure = m_lastMessage.isEmpty() ? u"the converter refused it"_s : m_lastMessage;
        return converted;
    }

    bool convertUnit(const pugi::xml_document& tree, const OraToPGUnit& unit) {
        switch (unit.kind) {
        case OraToPGUnit::Kind::Statements:
            // No package name and empty globals, so state from an earlier package unit does not
            // reach loose statements.
            m_converter.SetPackageName(QString());
            m_converter.EmptyGlobals();
            m_converter.SetXmlTree(OraToPGUnitTree(tree, unit));
            return m_converter.XmlToPostgres();
        case OraToPGUnit::Kind::PackageHeader:
            // This returns success during the record pass; in the convert pass such headers are
            // already skipped.
            if (m_bodies.contains(unit.packageKey()))
                return true;
            return m_converter.OraPackageToPGFunctions(unit.package, m_converter.SkemaOraMartor,
                                                       OraToPGUnitTree(tree, unit), {});
        case OraToPGUnit::Kind::PackageBody: {
            // Stays empty when no header with this key was parsed, and the body is then converted
            // alone.
            pugi::xml_document header;
            const auto found = m_headers.find(unit.packageKey());
            if (found != m_headers.end())
                header = OraToPGUnitTree(m_parsed[found->second.first]->tree, found->second.second);
            return m_converter.OraPackageToPGFunctions(unit.package, m_converter.SkemaOraMartor,
                                                       std::move(header),
                                                       OraToPGUnitTree(tree, unit));
        }
        }
        return false;
    }

    QList<CorpusFileResult>& m_results;
    std::vector<std::unique_ptr<ParsedFile>> m_parsed;
    TOracleToPostGre m_converter;
    QString m_lastMessage;
    QSet<QString> m_bodies;
    // The last header met of each package: its file and its unit.
    std::map<QString, std::pair<qsizetype, OraToPGUnit>> m_headers;
};

} // namespace

QList<CorpusFileResult> ConvertCorpus(const QStringList& files) {
    QList<CorpusFileResult> results;
    results.reserve(files.size());
    // The converter fills `results` in place; parse, record and convert must run in this order.
    CorpusConverter converter(results);
    converter.parse(files);
    converter.record();
    converter.convert();
    return results;
}
