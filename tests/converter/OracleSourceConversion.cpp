/*
 * Parses an Oracle script with the project's parser and converts its units twice over the same
 * tree. The first pass records routines and its lines are thrown away, so the second pass converts
 * with every routine already recorded. convertUnits pairs each package body with its header,
 * clears the converter's outputs per unit and gathers the PostgreSQL lines in source order.
 */
#include "OracleSourceConversion.h"

#include "OraToPGUnits.h"
#include "PlsqlParse.h"

#include <QSet>
#include <QStringList>
#include <map>

namespace {

// Headers are indexed before converting, so a body finds its header even when the header comes
// later; a header that has a body is converted only with that body. It stops at the first failing
// unit.
bool convertUnits(TOracleToPostGre& converter, const pugi::xml_document& tree,
                  const QList<OraToPGUnit>& units, QStringList& lines) {
    std::map<QString, OraToPGUnit> headers;
    QSet<QString> bodies;
    for (const OraToPGUnit& unit : units) {
        if (unit.kind == OraToPGUnit::Kind::PackageHeader)
            headers[unit.packageKey()] = unit;
        else if (unit.kind == OraToPGUnit::Kind::PackageBody)
            bodies.insert(unit.packageKey());
    }
    for (const OraToPGUnit& unit : units) {
        // Cleared per unit so each unit's lines are appended to `lines` once.
        converter.FPGOutput.clear();
        converter.FOraOutput.clear();
        bool converted = true;
        switch (unit.kind) {
        case OraToPGUnit::Kind::Statements:
            // Plain statements are converted outside any package, with no package name or package
            // variables left from an earlier unit.
            converter.SetPackageName(QString());
            converter.EmptyGlobals();
            converter.SetXmlTree(OraToPGUnitTree(tree, unit));
            converted = converter.XmlToPostgres();
            break;
        case OraToPGUnit::Kind::PackageHeader:
            if (!bodies.contains(unit.packageKey()))
                converted = converter.OraPackageToPGFunctions(
                    unit.package, QStringLiteral("MARTOR"), OraToPGUnitTree(tree, unit), {});
            break;
        case OraToPGUnit::Kind::PackageBody: {
            const auto header = headers.find(unit.packageKey());
            converted = converter.OraPackageToPGFunctions(
                unit.package, QStringLiteral("MARTOR"),
                header == headers.end() ? pugi::xml_document()
                                        : OraToPGUnitTree(tree, header->second),
                OraToPGUnitTree(tree, unit));
            break;
        }
        }
        if (!converted)
            return false;
        lines += converter.FPGOutput;
    }
    return true;
}

} // namespace

bool ConvertOracleSource(TOracleToPostGre& converter, const QString& source) {
    pugi::xml_document tree;
    const PlsqlParseReport report = ParsePlsql(source, tree);
    for (const PlsqlSyntaxError& error : report.errors)
        qWarning("%s", qPrintable(error.toString()));
    // The errors are logged before this check, so all of them show even when the conversion stops
    // here.
    if (!report.clean())
        return false;
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    const QList<OraToPGUnit> units = OraToPGUnitsOf(tree);
    QStringList lines;
    converter.SetRecordsRoutines(true);
    const bool recorded = convertUnits(converter, tree, units, lines);
    converter.SetRecordsRoutines(false);
    // Only the second pass's lines are kept.
    lines.clear();
    if (!recorded || !convertUnits(converter, tree, units, lines))
        return false;
    // After convertUnits, FPGOutput holds only the last unit's lines, so it is replaced by all of
    // them.
    converter.FPGOutput = lines;
    return true;
}
