#pragma once

#include <QStringList>
#include <QTextStream>

// The keplexicon command:
//   keplexicon import [--new] LISTING FILE   the listing's rows into the translation file or
//                                            lexicon FILE (the listing's header says which);
//                                            --new starts from an empty file instead of FILE's rows
//   keplexicon export [--lexicon] FILE [LISTING]
//                                            FILE as a listing, to LISTING or standard output
// A listing row the file would not keep (a text that is never translated, a lexicon phrase
// without a key, two phrases of one lexicon key with different texts) refuses the import.
// Returns the exit status: 0 done, 1 a file could not be read or written or a row was refused,
// 2 a usage error.
int RunKeplexicon(const QStringList& arguments, QTextStream& out, QTextStream& err);
