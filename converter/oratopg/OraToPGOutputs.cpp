/*
 * Derives the output paths in the output folder and checks them before anything is written.
 * OraToPGOutputFile names each conversion's file and OraToPGSupportOutputFile the support script;
 * CheckOraToPGOutputs uses both to refuse outputs that collide or replace inputs.
 */
#include "OraToPGOutputs.h"

#include "OraToPGSupportScript.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

QString OraToPGOutputFile(const QString& folder, const QString& input,
                          const TOraToPGOptions& options) {
    const QFileInfo file(input);
    QString name;
    // Example: "ut.pks" gives "ut.pks.pgsql", a parse tree "t.x.xml" gives "t.x.pgsql" since
    // completeBaseName drops only the last suffix, and package UT gives "UT.pgsql".
    if (!options.package.isEmpty() || IsOraToPGParseTree(input))
        name = file.completeBaseName() + QStringLiteral(".pgsql");
    else
        name = file.fileName() +
               (options.xmlOutput ? QStringLiteral(".xml") : QStringLiteral(".pgsql"));
    return QDir(folder).filePath(name);
}

QString OraToPGSupportOutputFile(const TOraToPGOptions& options) {
    if (options.outputFolder.isEmpty() || options.parseOnly || options.xmlOutput)
        return {};
    return QDir(options.outputFolder).filePath(QLatin1String(kOraToPGSupportFile));
}

bool CheckOraToPGOutputs(const TOraToPGOptions& options, QString& error) {
    if (options.outputFolder.isEmpty() || options.parseOnly)
        return true;
    // canonicalFilePath is empty for a file that does not exist, so only an output already on disk
    // can match an input; comparing canonical paths also catches links and differently spelled
    // paths.
    const QString support = QFileInfo(OraToPGSupportOutputFile(options)).canonicalFilePath();
    for (const QString& source : options.inputs) {
        if (!support.isEmpty() && support == QFileInfo(source).canonicalFilePath()) {
            error = QStringLiteral("%1 would be written over the input %2")
                        .arg(OraToPGSupportOutputFile(options), source);
            return false;
        }
    }
    const QStringList converted =
        options.package.isEmpty() ? options.inputs : QStringList{options.package};
    QHash<QString, QString> inputOfOutput; // output name in lower case -> its input
    for (const QString& input : converted) {
        const QString output = OraToPGOutputFile(options.outputFolder, input, options);
        // Names are compared case-folded, so "A.sql" and "a.sql" collide even in a case-sensitive
        // folder.
        const QString key = QFileInfo(output).fileName().toCaseFolded();
        if (const auto other = inputOfOutput.constFind(key); other != inputOfOutput.cend()) {
            error =
                QStringLiteral("%1 and %2 would both be written to %3")
                    .arg(*other, input, OraToPGOutputFile(options.outputFolder, *other, options));
            return false;
        }
        inputOfOutput.insert(key, input);
        const QString existing = QFileInfo(output).canonicalFilePath();
        for (const QString& source : options.inputs) {
            if (!existing.isEmpty() && existing == QFileInfo(source).canonicalFilePath()) {
                error = QStringLiteral("%1 would be written over the input %2").arg(output, source);
                return false;
            }
        }
    }
    return true;
}
