/*
 * Recognises parse-tree inputs by name, holds the usage text, and turns the argument list into
 * TOraToPGOptions. ParseOraToPGCommandLine first walks the arguments once, filling options as it
 * meets each one. It then checks the combinations the walk cannot see: that there are inputs, the
 * file count --package needs, and what --xml and --parse-only exclude. Every false return carries
 * its reason in error, except a help request, which sets help instead.
 */
#include "OraToPGCommandLine.h"

using namespace Qt::StringLiterals;

// Any name ending in .xml, in any letter case, counts as a parse tree; all others are source text.
bool IsOraToPGParseTree(const QString& fileName) {
    return fileName.endsWith(u".xml"_s, Qt::CaseInsensitive);
}

// The text ends in a newline, so it can be printed as it is.
QString OraToPGUsage() {
    return QStringLiteral(
        "Usage: oratopg [options] FILE...\n"
        "Converts Oracle PL/SQL to PostgreSQL PL/pgSQL.\n"
        "\n"
        "FILE is Oracle source text (any name but .xml), parsed in this process, or a parse\n"
        "tree (.xml). A package's header and body are paired by the package name they declare,\n"
        "in one file or two; with several files, the routines of all of them are recorded first\n"
        "so that calls between them are converted.\n"
        "\n"
        "Options:\n"
        "  -o, --output DIR         write each FILE's conversion to DIR/<file name>.pgsql\n"
        "                           (a parse tree x.xml to DIR/x.pgsql) instead of standard\n"
        "                           output; an old file is replaced whole or not at all, a\n"
        "                           symbolic link there is refused; DIR/kep_support.sql gets\n"
        "                           the functions converted code calls, to be run once per\n"
        "                           database before it\n"
        "  --xml                    write the parse tree of each source FILE (to\n"
        "                           DIR/<file name>.xml with -o) instead of converting it\n"
        "  --parse-only             check the syntax of each source FILE and report; write\n"
        "                           nothing\n"
        "  --service                send source files to the parsing service listening on the\n"
        "                           local socket \"ParserAgent\" instead of parsing them here\n"
        "  --package NAME HEAD BODY convert HEAD and BODY as package NAME, with the accessor\n"
        "                           functions of its package variables\n"
        "  --schema NAME            the reference Oracle schema (default MARTOR)\n"
        "  --catalogue FILE         the function catalogue to use (default: KEP_Functions.fds\n"
        "                           in the program folder, when present)\n"
        "  --save-catalogue FILE    write the function catalogue after the run\n"
        "  --record                 record the routines of every FILE in the catalogue before\n"
        "                           converting, so that calls between them are converted (as\n"
        "                           a catalogue built from the Oracle schema would)\n"
        "  -j, --jobs N             convert N files at once, with -o (default: one per\n"
        "                           processor); outputs and reports come in FILE order\n"
        "  --pg-syntax              source files are already in PostgreSQL syntax\n"
        "  -q, --quiet              no report on standard error\n"
        "  -h, --help               show this help\n"
        "\n"
        "Exit status: 0 when every file was converted and written, 1 when one was not or had\n"
        "syntax errors (the others, and the objects that parsed, are still converted), 2 for\n"
        "a usage error or when two outputs would have the same name, letter case aside, or\n"
        "an output would replace an input (nothing is converted then).\n");
}

bool ParseOraToPGCommandLine(const QStringList& arguments, TOraToPGOptions& options, bool& help,
                             QString& error) {
    // help is reset here but options is not: fields the arguments do not name keep what the caller
    // put in them, inputs are appended, and an option given twice keeps its last value.
    help = false;
    const auto valueOf = [&](qsizetype& i, QString& target) {
        if (i + 1 >= arguments.size()) {
            // An option at the end of the list has no value; the message names it, as in "--schema
            // needs a value".
            error = QStringLiteral("%1 needs a value").arg(arguments[i]);
            return false;
        }
        target = arguments[++i];
        return true;
    };
    // Index 0, the program's name, is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            // Help ends the walk at once, returning false with no error; arguments after it are
            // never looked at, while those before it may already have filled options.
            help = true;
            return false;
        }
        bool ok = true;
        if (argument == QLatin1String("-o") || argument == QLatin1String("--output"))
            ok = valueOf(i, options.outputFolder);
        else if (argument == QLatin1String("--package"))
            ok = valueOf(i, options.package);
        else if (argument == QLatin1String("--schema"))
            ok = valueOf(i, options.schema);
        else if (argument == QLatin1String("--catalogue"))
            ok = valueOf(i, options.catalogue);
        else if (argument == QLatin1String("--save-catalogue"))
            ok = valueOf(i, options.saveCatalogue);
        else if (argument == QLatin1String("-j") || argument == QLatin1String("--jobs")) {
            QString jobs;
            ok = valueOf(i, jobs);
            // A missing value leaves jobs empty, so toInt fails too, and the earlier "needs a
            // value" message is kept; a value that is not a number, or is 0 or negative, gets the
            // at-least-1 message instead.
            options.jobs = jobs.toInt(&ok);
            if (ok && options.jobs < 1)
                ok = false;
            if (!ok && error.isEmpty())
                error = QStringLiteral("%1 needs a number of at least 1").arg(argument);
        } else if (argument == QLatin1String("--record"))
            options.record = true;
        else if (argument == QLatin1String("--service"))
            options.service = true;
        else if (argument == QLatin1String("--xml"))
            options.xmlOutput = true;
        else if (argument == QLatin1String("--parse-only"))
            options.parseOnly = true;
        else if (argument == QLatin1String("--pg-syntax"))
            options.pgSyntax = true;
        else if (argument == QLatin1String("-q") || argument == QLatin1String("--quiet"))
            options.quiet = true;
        else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1)
            ok = (error = QStringLiteral("unknown option %1").arg(argument)).isEmpty();
        else
            options.inputs.append(argument);
        // Any option that fails stops the walk with error already set; a lone "-" is taken as an
        // input, not an option.
        if (!ok)
            return false;
    }
    if (options.inputs.isEmpty()) {
        error = QStringLiteral("no input file");
        return false;
    }
    // --package takes only NAME as its value; HEAD and BODY arrive as the two inputs, so any other
    // count is refused.
    if (!options.package.isEmpty() && options.inputs.size() != 2) {
        error =
            QStringLiteral("--package needs exactly two files: the package header and the body");
        return false;
    }
    // These combinations are checked only after the walk, so the order of the options on the line
    // does not matter.
    if (options.xmlOutput || options.parseOnly) {
        const QString option = options.xmlOutput ? u"--xml"_s : u"--parse-only"_s;
        if (options.xmlOutput && options.parseOnly) {
            error = u"--xml and --parse-only exclude each other"_s;
            return false;
        }
        if (!options.package.isEmpty()) {
            error = u"%1 does not convert: it takes no --package"_s.arg(option);
            return false;
        }
        // A parse tree among the inputs is refused by name, since these modes need source text to
        // parse.
        for (const QString& input : std::as_const(options.inputs)) {
            if (IsOraToPGParseTree(input)) {
                error = u"%1 parses source files; %2 is a parse tree already"_s.arg(option, input);
                return false;
            }
        }
    }
    return true;
}
