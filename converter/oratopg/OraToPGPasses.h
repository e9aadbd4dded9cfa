#pragma once

#include "OraToPGCommandLine.h"
#include "OraToPGFileConverter.h"

#include <QTextStream>

// The passes of an oratopg run over its inputs: the scan of the source files, then their
// conversion, one file after the other or on several threads at once.

// Takes a first look at every source input: its objects, syntax errors and package headers (and
// its parse tree, with --xml). With `jobs` above 1 the files are parsed on as many threads first;
// the scan of each parse comes after, in input order. Returns whether every one parsed without
// error.
bool OraToPGScanSources(OraToPGFileConverter& converter, const TOraToPGOptions& options,
                        QTextStream& err, bool showProgressLines, int jobs);

// Converts every input (or the package) with `converter`, going on after a failure. Returns
// whether all were converted.
bool OraToPGConvertAll(OraToPGFileConverter& converter, const TOraToPGOptions& options,
                       QTextStream& err, bool showProgressLines);

// How many threads convert the inputs: one per processor (or --jobs), when outputs go to files
// (standard output takes them in order) and nothing needs the catalogue of one converter.
int OraToPGParallelJobs(const TOraToPGOptions& options);

// Converts every input on `jobs` threads, each with a converter of its own over the inputs
// `scanner` scanned: it records every input first, as a single converter does, so that each input
// converts as it would alone, then converts the inputs it takes in turn. Outputs and reports are
// written here, in input order, as each input's turn comes. Returns whether all were converted
// and written.
bool OraToPGConvertInParallel(const OraToPGFileConverter& scanner, const TOraToPGOptions& options,
                              QTextStream& err, bool showProgressLines, int jobs);
