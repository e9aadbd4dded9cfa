#pragma once

#include "DBParamsScan.h"
#include "KeldTextLines.h"

#include <QString>

// The lock file through which the saves of all KEPParams instances on a program folder take
// turns. It lies beside "DBParams.ini" (beside the file a symbolic link of that name points to)
// and exists only while a save runs, or after one was killed until the next save.
extern const QString DBParamsLockFileName;

// Saves the choice of the entry `label` (an item caption) of `engine`'s section into
// "DBParams.ini" at dbParamsPath and the engine flag into "KEPWebServer.ini" at webServerPath (see
// RewriteDBParamsLines and RewriteWebServerLines), and returns the lines now in "DBParams.ini".
//
// The save works on the files as they are when it runs, not as the editor read them at start-up:
// lines others added meanwhile stay, and the entry is found again by its label. Both files are
// replaced as one change (WriteFilesAtomically), so they always name the same engine; saves wait
// for each other through the lock file, which also lets a save remove what a killed save left.
//
// Throws, with nothing written: EFCreateError when the lock cannot be taken or a file not
// written; EFOpenError when "DBParams.ini" cannot be read; EKeldError when the entry is gone or an
// Oracle entry has no database name; EListError when a section has no key line; EEncodingError or
// ECodePageError. When only "KEPWebServer.ini" cannot be read, "DBParams.ini" is saved all the same
// and that file's error thrown.
KeldTextLines SaveDBParamsChoice(const QString& dbParamsPath, const QString& webServerPath,
                                 TDBEngine engine, const QString& label);
