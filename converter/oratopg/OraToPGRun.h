#pragma once

#include "OraToPGCommandLine.h"

#include <QTextStream>

// Runs one oratopg command: converts every input, writes the PostgreSQL text to `out` (or to
// files in the output folder) and reports per file on `err` what it converted and what it marked
// as unsupported, with progress when there are several files. Returns the exit status: 0 when
// every file was converted, 1 when one failed (the others are still converted).
int RunOraToPG(const TOraToPGOptions& options, QTextStream& out, QTextStream& err);
