#pragma once

#include <QString>

// The support script: the kep_* functions that converted code calls where a built-in of the
// source system needs more than a PostgreSQL expression. It is run once per database, before the
// converted code is created, and may be run again: every function is created or replaced.
//
// Its parts are the SQL files in converter/support/, one per concern, compiled into the library
// as resources and joined in the order of their names. The script runs as one transaction under
// an advisory lock, so that a part that fails leaves the database as it was and two sessions
// running it at the same time do not collide.

// The whole script. Throws EOraToPGError when the library holds none of its parts.
QString OraToPGSupportScript();

// The name oratopg gives the script in its output folder.
inline constexpr const char* kOraToPGSupportFile = "kep_support.sql";
