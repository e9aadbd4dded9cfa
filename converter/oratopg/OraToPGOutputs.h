#pragma once

#include "OraToPGCommandLine.h"

#include <QString>

// Where oratopg writes its conversions when given an output folder, and the check that the run
// can write them all without one replacing another or an input.

// The file in `folder` that the conversion of `input` is written to: a source file's whole name
// with ".pgsql" (".xml" for its parse tree with --xml), so that "ut.pks" and "ut.pkb" keep
// outputs of their own; a parse tree's name without ".xml", with ".pgsql"; for --package, the
// package's name with ".pgsql".
QString OraToPGOutputFile(const QString& folder, const QString& input,
                          const TOraToPGOptions& options);

// The file in the output folder that the support script is written to (kep_support.sql), when
// the run writes PostgreSQL text to a folder; empty otherwise.
QString OraToPGSupportOutputFile(const TOraToPGOptions& options);

// Whether every output of `options` can be written without loss, checked before anything is: no
// two inputs may have outputs whose names differ only in letter case (a folder shared with a
// system ignoring case holds one file for both), and no output, the support script included, may be
// one of the inputs. False with the reason in `error`. Always true without an output folder.
bool CheckOraToPGOutputs(const TOraToPGOptions& options, QString& error);
