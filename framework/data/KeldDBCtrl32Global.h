#pragma once

#include <QString>

// Process-wide switches and names shared by the framework and its programs. All are false or
// empty at start unless noted; the program sets them during start-up.

// The suite works against PostgreSQL (false: Oracle).
inline bool IsPostgreSQL = false;
// The process has a user interface: message dialogs and other interactive steps act only then.
inline bool InteractiveMode = false;
// Data-source events and message dialogs are suppressed (a host sets it around batch work).
inline bool SilentMode = false;
// The parameter file's name in the program folder.
inline QString DBParamsFile = QStringLiteral("DBParams.ini");
// The Oracle database assumed when the parameter file names none.
inline QString DefaultOraDBName = QStringLiteral("KELDDB2");
// True while a data table posts its record. A post that fails leaves it set; the error report
// reads it to word a lock conflict as one met by the save, and clears it then.
inline bool PostInProgress = false;
