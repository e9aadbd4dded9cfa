#pragma once

#include "PlsqlParse.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What parsing and converting one source file gave.
struct CorpusFileResult {
    QString fileName;
    QString readFailure; // why the file could not be read; empty when it was
    PlsqlParseReport report;
    int objectsConverted = 0;
    // Objects the converter failed on: "<object>: <reason>".
    QStringList conversionFailures;
    QString pgText;              // the PostgreSQL text of the objects that converted
    QHash<QString, int> markers; // marked constructs by kind ("ROWNUM", "sstcreatetrigger")
};

// Parses every file and converts each object it holds on its own, as oratopg converts a set of
// files: package headers and bodies are paired by name across files (a package is converted
// where its body is, with its header), and a first walk over everything records the routines in
// the function catalogue so that calls between them are converted. A failure of one object
// (a walk that throws, runs out of memory or returns false) is recorded and the others go on.
QList<CorpusFileResult> ConvertCorpus(const QStringList& files);
