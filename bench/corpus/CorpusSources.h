#pragma once

#include <QString>
#include <QStringList>

// The PL/SQL source files under `folder` (searched recursively), sorted by path: files whose
// extension is one PL/SQL is kept in (.sql, .pks, .pkb, .plb, .pck, .prc, .fnc, .trg, .tps,
// .tpb and the like), never the notes beside them (README, MANIFEST, LICENSE, .md, .txt).
QStringList CorpusSourceFiles(const QString& folder);

// The text of the source file `fileName` as the converter reads it: UTF-8 with CR LF line ends
// turned into LF. Throws EKeldError when the file cannot be read.
QString ReadCorpusSource(const QString& fileName);
