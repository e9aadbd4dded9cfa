#include "OraToPGCommandLine.h"

QString OraToPGUsage() {
    return QStringLiteral(
        "Usage: oratopg [options] FILE...\n"
        "Converts Oracle PL/SQL to PostgreSQL PL/pgSQL.\n"
        "\n"
        "FILE is a parse tree (.xml) or Oracle source text (any other name), which is sent to\n"
        "the parsing service listening on the local socket \"ParserAgent\".\n"
        "\n"
        "Options:\n"
        "  -o, --output DIR         write FILE's conversion to DIR/<name>.pgsql instead of\n"
        "                           standard output; an old file is replaced whole or not at\n"
        "                           all, a symbolic link there is refused\n"
        "  --package NAME HEAD BODY convert HEAD and BODY as package NAME, with the accessor\n"
        "                           functions of its package variables\n"
        "  --schema NAME            the reference Oracle schema (default MARTOR)\n"
        "  --catalogue FILE         the function catalogue to use (default: KEP_Functions.fds\n"
        "                           in the program folder, when present)\n"
        "  --save-catalogue FILE    write the function catalogue after the run\n"
        "  --record                 record the routines of every FILE in the catalogue before\n"
        "                           converting, so that calls between them are converted (as\n"
        "                           a catalogue built from the Oracle schema would)\n"
        "  --pg-syntax              source files are already in PostgreSQL syntax\n"
        "  -q, --quiet              no report on standard error\n"
        "  -h, --help               show this help\n"
        "\n"
        "Exit status: 0 when every file was converted and written, 1 when one was not (the\n"
        "others are still converted), 2 for a usage error or when two outputs would have the\n"
        "same name, letter case aside, or an output would replace an input (nothing is\n"
        "converted then).\n");
}

bool ParseOraToPGCommandLine(const QStringList& arguments, TOraToPGOptions& options, bool& help,
                             QString& error) {
    help = false;
    const auto valueOf = [&](qsizetype& i, QString& target) {
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value").arg(arguments[i]);
            return false;
        }
        target = arguments[++i];
        return true;
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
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
        else if (argument == QLatin1String("--record"))
            options.record = true;
        else if (argument == QLatin1String("--pg-syntax"))
            options.pgSyntax = true;
        else if (argument == QLatin1String("-q") || argument == QLatin1String("--quiet"))
            options.quiet = true;
        else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1)
            ok = (error = QStringLiteral("unknown option %1").arg(argument)).isEmpty();
        else
            options.inputs.append(argument);
        if (!ok)
            return false;
    }
    if (options.inputs.isEmpty()) {
        error = QStringLiteral("no input file");
        return false;
    }
    if (!options.package.isEmpty() && options.inputs.size() != 2) {
        error =
            QStringLiteral("--package needs exactly two files: the package header and the body");
        return false;
    }
    return true;
}
