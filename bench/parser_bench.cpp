// Parser benchmark: kep_parser_bench parses the real PL/SQL of a corpus folder (every .sql, .pks,
// .pkb, .plb, .pls, .pck, .trg, .typ, .vw file under it, read into memory first) to trees, and
// prints MB/s of source to tree and the share of files parsed without a syntax error. With
// --report it prints, per file, its objects and its errors with the source line of each.
//
//   kep_parser_bench [--report] [FOLDER]     (FOLDER: $KEP_CORPUS, else ../shared/corpus/plsql
//                                             beside the project)

#include "PlsqlParse.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>
#include <ctime>

namespace {

struct SourceFile {
    QString path;
    QString text;
    qsizetype bytes = 0;
};

QList<SourceFile> readFolder(const QString& folder) {
    static const QStringList Patterns{"*.sql", "*.pks", "*.pkb", "*.plb", "*.pls",
                                      "*.pck", "*.trg", "*.typ", "*.vw"};
    QList<SourceFile> files;
    QDirIterator found(folder, Patterns, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        if (utf8.hasError())
            text = QString::fromLatin1(bytes);
        files.append({path.mid(folder.size() + 1), text, bytes.size()});
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void report(const SourceFile& file, const PlsqlParseReport& parsed) {
    std::printf("%s: %lld objects, %lld errors\n", qPrintable(file.path),
                static_cast<long long>(parsed.objects.size()),
                static_cast<long long>(parsed.errors.size()));
    for (const PlsqlParsedObject& object : parsed.objects)
        std::printf("  %s %s (line %d)\n", qPrintable(object.kind), qPrintable(object.name),
                    object.line);
    for (const PlsqlSyntaxError& error : parsed.errors)
        std::printf("  line %d, column %d: %s\n    %s\n", error.line, error.column,
                    qPrintable(error.message), qPrintable(error.context.trimmed()));
}

int run(int argc, char** argv) {
    bool detailed = false;
    QString folder = qEnvironmentVariableIsSet("KEP_CORPUS")
                         ? qEnvironmentVariable("KEP_CORPUS")
                         : QStringLiteral(KEP_SOURCE_DIR "/../shared/corpus/plsql");
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == u"--report")
            detailed = true;
        else
            folder = argument;
    }
    // The corpus is not part of the project: without it there is nothing to measure.
    if (!QFileInfo(folder).isDir()) {
        std::printf("No corpus at %s: nothing measured.\n", qPrintable(folder));
        return 0;
    }
    const QList<SourceFile> files = readFolder(folder);
    if (files.isEmpty())
        throw std::runtime_error("no PL/SQL files under " + folder.toStdString());

    qsizetype bytes = 0;
    int clean = 0;
    int objects = 0;
    int errors = 0;
    for (const SourceFile& file : files) {
        pugi::xml_document document;
        const PlsqlParseReport parsed = ParsePlsql(file.text, document);
        bytes += file.bytes;
        clean += parsed.clean() ? 1 : 0;
        objects += int(parsed.objects.size());
        errors += int(parsed.errors.size());
        if (detailed)
            report(file, parsed);
    }

    // Whole passes over the corpus until two seconds of the process's processor time have gone
    // by: processor time, not wall time, because the machine's cores are shared.
    const double start = processorSeconds();
    int passes = 0;
    double seconds = 0;
    do {
        for (const SourceFile& file : files) {
            pugi::xml_document document;
            ParsePlsql(file.text, document);
        }
        ++passes;
        seconds = processorSeconds() - start;
    } while (seconds < 2.0);

    const double megabytes = double(bytes) * passes / 1e6;
    std::printf("%d files, %.2f MB, %d objects, %d errors\n", int(files.size()),
                double(bytes) / 1e6, objects, errors);
    std::printf("parsed without error: %d of %d files (%.1f%%)\n", clean, int(files.size()),
                100.0 * clean / files.size());
    std::printf("speed: %.1f MB/s (%d passes in %.2f s of processor time)\n", megabytes / seconds,
                passes, seconds);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kep_parser_bench: %s\n", failure.what());
        return 1;
    }
}
