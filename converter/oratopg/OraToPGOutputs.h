#pragma once

#include "OraToPGCommandLine.h"

#include <QString>

// Where oratopg writes its conversions when given an output folder, and the check that the run
// can write them all without one replacing another or an input.

// The file in `folder` that the conversion of `input` (a file, or the name of the package) is
// written to: the input's name without its last extension, with ".pgsql".
QString OraToPGOutputFile(const QString& folder, const QString& input);

// Whether every output of `options` can be written without loss, checked before anything is: no
// two inputs may have outputs whose names differ only in letter case (a folder shared with a
// system ignoring case holds one file for both), and no output may be one of the inputs. False
// with the reason in `error`. Always true without an output folder.
bool CheckOraToPGOutputs(const TOraToPGOptions& options, QString& error);
