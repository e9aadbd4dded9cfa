#pragma once

#include "OraToPGCommandLine.h"

#include <QTextStream>
#include <exception>

// Runs one oratopg command: converts every input, writes the PostgreSQL text to `out` (or to
// files in the output folder, each replaced whole or not at all, a link at its name refused) and
// reports per file on `err` what it converted and what it marked as unsupported, with progress
// when there are several files. A file whose conversion fails, or cannot be written, or runs out
// of memory is reported with the reason; the others are still converted. Returns the exit status:
// 0 when every file was converted and written, 1 when one was not, 2 when outputs would replace
// one another or an input (CheckOraToPGOutputs), in which case nothing is converted.
int RunOraToPG(const TOraToPGOptions& options, QTextStream& out, QTextStream& err);

// Flushes `out`, which writes to standard output; throws EKeldError with the reason when what was
// written to it did not all get there (a full disk, a closed pipe).
void FlushStandardOutput(QTextStream& out);

// The reason `error` gives for a failure, for the user: the message of an EKeldError, a lack of
// memory for std::bad_alloc.
QString OraToPGFailure(const std::exception& error);
