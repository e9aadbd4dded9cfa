#pragma once

#include <QString>
#include <QStringList>

// The options of the oratopg command.
struct TOraToPGOptions {
    QStringList inputs;    // parse-tree files (.xml) or Oracle source files (any other name)
    QString outputFolder;  // empty: the PostgreSQL text goes to standard output
    QString catalogue;     // function catalogue to read; empty: the program folder's, if any
    QString saveCatalogue; // where to write the catalogue after the run; empty: not written
    QString schema = QStringLiteral("MARTOR"); // the reference Oracle schema
    QString package;       // with two inputs: convert them as this package's header and body
    bool pgSyntax = false; // source files are already in PostgreSQL syntax
    bool quiet = false;    // no per-file report on standard error
    // Walk every input once first, recording its routines in the function catalogue, so that
    // calls between the routines being converted are converted too.
    bool record = false;
    // Source files go to the parsing service ParserAgent instead of the parser in this process.
    bool service = false;
    // Source files are parsed and their parse trees written (XML), not converted.
    bool xmlOutput = false;
    // Source files are parsed and checked for syntax errors only; nothing is written.
    bool parseOnly = false;
    // How many files are converted at once when outputs go to a folder; 0: one per processor.
    int jobs = 0;
};

// Reads the command line; on a mistake returns false with the message in `error`. `--help`
// returns false with an empty error and `help` set.
bool ParseOraToPGCommandLine(const QStringList& arguments, TOraToPGOptions& options, bool& help,
                             QString& error);
QString OraToPGUsage();

// Whether the input `fileName` is a parse tree (its name ends in ".xml", any case) rather than
// source text.
bool IsOraToPGParseTree(const QString& fileName);
