// SQL statement benchmark: kep_sql_bench finds the SQL statements of PL/SQL source files (a
// SELECT, WITH, INSERT, UPDATE, DELETE or MERGE where a statement or a cursor's query starts)
// and parses each with PlsqlSqlParser, then prints MB/s of statement text, the share of
// statements parsed without error and the first errors met.
//
//   kep_sql_bench [folder]     (default: ../shared/corpus/plsql beside the work tree)

#include "PlsqlSqlParser.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <pugixml.hpp>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Figures {
    qint64 files = 0;
    qint64 statements = 0;
    qint64 parsed = 0;
    qint64 characters = 0; // of the statements parsed without error
    qint64 nanoseconds = 0;
    QStringList errors;
};

// Whether a SQL statement may start after `token`: a statement boundary or a cursor's IS/FOR/(.
bool startsAfter(PlsqlTokenStream& tokens, const PlsqlToken& token) {
    if (token.kind == PlsqlTokenKind::End)
        return true;
    if (token.kind == PlsqlTokenKind::Symbol) {
        const QStringView text = tokens.text(token);
        return text == u";" || text == u"(" || text == u"/";
    }
    if (token.kind != PlsqlTokenKind::Word)
        return false;
    const QStringView text = tokens.text(token);
    for (QLatin1StringView word :
         {"BEGIN"_L1, "THEN"_L1, "ELSE"_L1, "LOOP"_L1, "IS"_L1, "AS"_L1, "FOR"_L1})
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void scan(const QString& name, const QString& source, Figures& figures) {
    PlsqlParserContext context(source);
    PlsqlSqlParser parser(context);
    PlsqlToken previous;
    ++figures.files;
    while (context.tokens.peek().kind != PlsqlTokenKind::End) {
        if (startsAfter(context.tokens, previous) && parser.atSqlStatement()) {
            const PlsqlToken start = context.tokens.peek();
            pugi::xml_document document;
            ++figures.statements;
            QElapsedTimer timer;
            timer.start();
            try {
                parser.sqlStatement(document.append_child("statement"));
                figures.nanoseconds += timer.nsecsElapsed();
                ++figures.parsed;
                figures.characters += context.textFrom(start).size();
                previous = context.lastTaken();
                continue;
            } catch (const PlsqlParseFailure& failure) {
                figures.nanoseconds += timer.nsecsElapsed();
                if (figures.errors.size() < 40)
                    figures.errors << u"%1:%2:%3: %4"_s.arg(name)
                                          .arg(failure.at().line)
                                          .arg(failure.at().column)
                                          .arg(failure.message());
                // Go on after the statement's end.
                while (context.tokens.peek().kind != PlsqlTokenKind::End &&
                       !context.tokens.isSymbol(";"_L1))
                    context.take();
            }
        }
        previous = context.take();
    }
}

} // namespace

int main(int argc, char** argv) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(KEP_SOURCE_DIR "/../shared/corpus/plsql");
    Figures figures;
    QDirIterator files(folder, {u"*.sql"_s, u"*.pks"_s, u"*.pkb"_s, u"*.plb"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return 1;
        }
        const QString source = QString::fromUtf8(file.readAll());
        // Each file is scanned several times so the figure does not rest on one short run.
        for (int round = 0; round < 20; ++round) {
            Figures once;
            scan(path.mid(folder.size() + 1), source, once);
            if (round == 0) {
                figures.files += once.files;
                figures.statements += once.statements;
                figures.parsed += once.parsed;
                figures.errors += once.errors;
            }
            figures.characters += once.characters;
            figures.nanoseconds += once.nanoseconds;
        }
    }
    if (figures.files == 0) {
        std::fprintf(stderr, "no PL/SQL files under %s\n", qPrintable(folder));
        return 1;
    }
    const double megabytes = double(figures.characters) / 1e6; // characters of ASCII text
    const double seconds = double(figures.nanoseconds) / 1e9;
    std::printf("files: %lld, SQL statements: %lld, parsed without error: %lld (%.1f%%)\n",
                figures.files, figures.statements, figures.parsed,
                100.0 * double(figures.parsed) / double(qMax<qint64>(1, figures.statements)));
    std::printf("statement text parsed: %.2f MB in %.3f s: %.1f MB/s\n", megabytes, seconds,
                megabytes / qMax(seconds, 1e-9));
    for (const QString& error : figures.errors)
        std::printf("  %s\n", qPrintable(error));
    if (std::fflush(stdout) != 0)
        return 1;
    return 0;
}
