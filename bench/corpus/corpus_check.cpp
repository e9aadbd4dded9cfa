// The corpus check: how much real PL/SQL the parser, the converter and PostgreSQL take.
//
//   kep_corpus_check [--list] [FOLDER]
//
// Parses and converts every PL/SQL file under FOLDER (default: $KEP_CORPUS, else
// ../shared/corpus/plsql beside the project), starts a private PostgreSQL server in the build
// folder (corpus-pg) with the extension plpgsql_check, runs the converter's support script,
// creates every generated function, procedure, view and type in a
// transaction of its own with check_function_bodies on, runs plpgsql_check_function on the
// PL/pgSQL routines that were accepted, and prints one table of figures with the most frequent
// causes of failure (PostgreSQL's messages with names and numbers masked, so that like causes
// count together). --list also writes every failing object with its message, every routine
// plpgsql_check finds errors in, every syntax error and every object the converter failed on.
//
// Without the corpus folder the check says so and ends with status 0: the corpus is not part of
// the project and is missing on most machines.

#include "CorpusConversion.h"
#include "CorpusDatabase.h"
#include "CorpusSources.h"
#include "FailureCauses.h"
#include "KeldExceptions.h"
#include "PgObjectSplit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// How many causes each of the three cause tables prints at most.
constexpr int TopCauses = 15;

// Returns "-" for an empty whole, which avoids a division by zero; 3 of 8 gives "37.5%".
QString percent(qsizetype part, qsizetype whole) {
    if (whole == 0)
        return u"-"_s;
    return QString::number(100.0 * double(part) / double(whole), 'f', 1) + u'%';
}

// Prints one row per figure: the label padded to 44 columns, the value right-aligned in 8, then an
// optional note. leftJustified does not truncate by default, so a longer label pushes the value to
// the right.
class Table {
public:
    explicit Table(QTextStream& out)
        : m_out(out) {}
    void row(const QString& label, qsizetype value, const QString& note = {}) {
        m_out << "  " << label.leftJustified(44, u' ') << QString::number(value).rightJustified(8);
        if (!note.isEmpty())
            m_out << "  " << note;
        m_out << '\n';
    }

private:
    QTextStream& m_out;
};

// Prints nothing, not even the title, when no cause was counted.
void printCauses(QTextStream& out, const QString& title, const FailureCauses& causes, int count) {
    const auto top = causes.top(count);
    if (top.isEmpty())
        return;
    out << '\n' << title << '\n';
    for (const auto& [cause, number] : top)
        out << QString::number(number).rightJustified(8) << "  " << cause << '\n';
}

struct Options {
    bool list = false;
    QString folder;
};

// Starts at index 1 to skip the program name. Any other argument starting with "-" is an error,
// and so is a second folder.
Options readArguments(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--list")
            options.list = true;
        else if (argument.startsWith(u'-'))
            throw EKeldError(
                u"unknown option %1 (usage: kep_corpus_check [--list] [FOLDER])"_s.arg(argument));
        else if (options.folder.isEmpty())
            options.folder = argument;
        else
            throw EKeldError(
                u"one corpus folder only (usage: kep_corpus_check [--list] [FOLDER])"_s);
    }
    if (options.folder.isEmpty())
        options.folder = qEnvironmentVariableIsSet("KEP_CORPUS")
                             ? qEnvironmentVariable("KEP_CORPUS")
                             : QStringLiteral(KEP_SOURCE_DIR "/../shared/corpus/plsql");
    // Made absolute and cleaned, so the heading shows the full path and the file names in the
    // report are relative to it.
    options.folder = QDir::cleanPath(QFileInfo(options.folder).absoluteFilePath());
    return options;
}

// Converts every file, cuts each output into objects, creates them in the database, then counts
// and prints. Failures of the corpus are figures, not errors, so it returns 0; only a thrown error
// reaches main.
int run(const QStringList& arguments, QTextStream& out) {
    const Options options = readArguments(arguments);
    // A missing corpus is not an error, so machines without it pass.
    if (!QFileInfo(options.folder).isDir()) {
        out << "kep_corpus_check: no corpus at " << options.folder << "; nothing checked\n";
        return 0;
    }
    const QStringList files = CorpusSourceFiles(options.folder);
    if (files.isEmpty()) {
        out << "kep_corpus_check: no PL/SQL files under " << options.folder
            << "; nothing checked\n";
        return 0;
    }
    const QDir root(options.folder);
    const QList<CorpusFileResult> results = ConvertCorpus(files);

    // Outcomes are ordered by file, then by position in that file's output. Each outcome carries
    // its path relative to the corpus root, so the list lines stay short.
    QList<PgObjectOutcome> outcomes;
    for (const CorpusFileResult& result : results)
        for (const PgObjectText& object : SplitPgObjects(result.pgText)) {
            PgObjectOutcome& outcome = outcomes.emplace_back();
            outcome.object = object;
            outcome.fileName = root.relativeFilePath(result.fileName);
        }
    {
        // The braces end the database's life here, so the server is stopped and its files removed
        // before the report is printed.
        CorpusDatabase database(QStringLiteral(KEP_SOURCE_DIR "/tests/support/pg/pg_fixture.sh"),
                                QStringLiteral(KEP_BINARY_DIR "/corpus-pg"));
        database.createAll(outcomes);
    }

    qsizetype clean = 0, syntaxErrors = 0, objects = 0, converted = 0, conversionFailures = 0;
    qsizetype unreadable = 0, markersTotal = 0;
    QMap<QString, int> markers;
    FailureCauses conversionCauses;
    for (const CorpusFileResult& result : results) {
        // Unreadable files add nothing else but still count in files.size(), which stays the whole
        // for the clean-parse percentage.
        if (!result.readFailure.isEmpty()) {
            ++unreadable;
            continue;
        }
        clean += result.report.clean();
        syntaxErrors += result.report.errors.size();
        objects += result.report.objects.size();
        converted += result.objectsConverted;
        conversionFailures += result.conversionFailures.size();
        for (const QString& failure : result.conversionFailures)
            conversionCauses.add(failure.section(u": "_s, 1));
        for (auto it = result.markers.cbegin(); it != result.markers.cend(); ++it) {
            markers[it.key()] += it.value();
            markersTotal += it.value();
        }
    }
    QMap<QString, int> generatedByKind;
    qsizetype routines = 0, accepted = 0, routinesAccepted = 0, checked = 0, checkClean = 0;
    FailureCauses pgCauses, checkCauses;
    // Each outcome adds one to its kind, and each refusal adds its message to the PostgreSQL
    // causes. Only a routine's first plpgsql_check error is counted, so each routine counts once
    // among the check causes.
    for (const PgObjectOutcome& outcome : outcomes) {
        ++generatedByKind[outcome.object.kind];
        routines += outcome.object.isRoutine();
        accepted += outcome.accepted;
        routinesAccepted += outcome.accepted && outcome.object.isRoutine();
        if (!outcome.accepted)
            pgCauses.add(outcome.failure);
        if (outcome.checked) {
            ++checked;
            checkClean += outcome.checkErrors.isEmpty();
            if (!outcome.checkErrors.isEmpty())
                checkCauses.add(outcome.checkErrors.first());
        }
    }

    out << "Corpus " << options.folder << '\n';
    Table table(out);
    table.row(u"files"_s, files.size(),
              unreadable ? u"%1 unreadable"_s.arg(unreadable) : QString());
    table.row(u"files parsed cleanly"_s, clean, percent(clean, files.size()));
    table.row(u"syntax errors"_s, syntaxErrors);
    table.row(u"objects found"_s, objects);
    table.row(u"objects converted"_s, converted, percent(converted, objects));
    table.row(u"objects the converter failed on"_s, conversionFailures);
    table.row(u"statements marked"_s, markersTotal);
    QList<QPair<QString, int>> markerKinds;
    for (auto it = markers.cbegin(); it != markers.cend(); ++it)
        markerKinds.append({it.key(), it.value()});
    // Sorts by count, highest first. The stable sort keeps the map's alphabetical order among
    // equal counts.
    std::stable_sort(markerKinds.begin(), markerKinds.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [kind, count] : markerKinds)
        table.row(u"  --<"_s + kind + u'>', count);
    QStringList kinds;
    for (auto it = generatedByKind.cbegin(); it != generatedByKind.cend(); ++it)
        kinds.append(u"%1 %2"_s.arg(it.value()).arg(it.key().toLower()));
    table.row(u"objects generated"_s, outcomes.size(), kinds.join(u", "_s));
    table.row(u"objects accepted by PostgreSQL"_s, accepted, percent(accepted, outcomes.size()));
    table.row(u"routines generated (functions, procedures)"_s, routines);
    table.row(u"routines accepted by PostgreSQL"_s, routinesAccepted,
              percent(routinesAccepted, routines));
    table.row(u"PL/pgSQL routines checked by plpgsql_check"_s, checked);
    table.row(u"routines clean under plpgsql_check"_s, checkClean, percent(checkClean, checked));
    printCauses(out, u"Top %1 causes of failure in PostgreSQL"_s.arg(TopCauses), pgCauses,
                TopCauses);
    printCauses(out, u"Top %1 errors of plpgsql_check"_s.arg(TopCauses), checkCauses, TopCauses);
    printCauses(out, u"Top %1 causes of conversion failures"_s.arg(TopCauses), conversionCauses,
                TopCauses);

    // All four sections print their heading even when they are empty.
    if (options.list) {
        out << "\nObjects PostgreSQL refused\n";
        for (const PgObjectOutcome& outcome : outcomes)
            if (!outcome.accepted)
                out << outcome.fileName << ": output line " << outcome.object.line << ": "
                    << outcome.object.kind << ' ' << outcome.object.name << ": "
                    << outcome.failure.section(u'\n', 0, 0) << '\n';
        out << "\nRoutines with errors under plpgsql_check\n";
        for (const PgObjectOutcome& outcome : outcomes)
            for (const QString& error : outcome.checkErrors)
                out << outcome.fileName << ": output line " << outcome.object.line << ": "
                    << outcome.object.kind << ' ' << outcome.object.name << ": " << error << '\n';
        out << "\nSyntax errors\n";
        for (const CorpusFileResult& result : results) {
            const QString name = root.relativeFilePath(result.fileName);
            // A file that could not be read is listed with the syntax errors, under its read
            // message.
            if (!result.readFailure.isEmpty())
                out << name << ": " << result.readFailure << '\n';
            for (const PlsqlSyntaxError& error : result.report.errors)
                out << name << ':' << error.line << ':' << error.column << ": " << error.message
                    << '\n';
        }
        out << "\nObjects the converter failed on\n";
        for (const CorpusFileResult& result : results)
            for (const QString& failure : result.conversionFailures)
                out << root.relativeFilePath(result.fileName) << ": " << failure << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    // Stays 1 unless run returns normally.
    int status = 1;
    try {
        status = run(QCoreApplication::arguments(), out);
    } catch (const EKeldError& error) {
        // Flushes the report written so far before the message goes to standard error, so the
        // report appears first.
        out.flush();
        std::fprintf(stderr, "kep_corpus_check: %s\n", qPrintable(error.message()));
        status = 1;
    } catch (const std::exception& error) {
        out.flush();
        std::fprintf(stderr, "kep_corpus_check: %s\n", error.what());
        status = 1;
    }
    out.flush();
    // A report that could not be written fails the run, even when run itself succeeded.
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kep_corpus_check: cannot write the report to standard output\n");
        return 1;
    }
    return status;
}
