#pragma once

#include "OraToPostGre.h"

#include <QString>

// Converts the Oracle source `source` (a script of packages, routines and statements) with
// `converter` as oratopg converts its inputs: parsed by our parser, the routines recorded in the
// catalogue first, then every object converted from its tree, a package from its header and body
// (reference schema MARTOR). False, with the syntax errors logged, when the source does not parse
// cleanly or a conversion fails; the lines of every object are in FPGOutput, in source order.
bool ConvertOracleSource(TOracleToPostGre& converter, const QString& source);
