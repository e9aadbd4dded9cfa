#pragma once

#include <QString>

// The program folder: the folder of the running executable, with a trailing separator, also
// before the application object exists. Setting files named without a directory ("DBParams.ini",
// "DESIGN.INI") live there.
//
// KEP_PROGRAM_DIR in the environment, or SetProgramFolder() in-process, points the program at
// another folder (the demo folder of the run script, a test's temporary folder).
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// A file name that contains a directory separator ('/', or '\' read as '/') is used as given;
// any other is taken in the program folder. An existing file is found ignoring letter case.
QString ResolveProgramFile(const QString& fileName);
