#pragma once

#include <QString>

// The folder prefix put in front of every form's and grid's settings file name ("FrmEditParam_0",
// its "_Hidden" list …). A host program sets it to a folder of the user's, with a trailing "/";
// empty, the files lie in the current folder.
inline QString UserConfigFolder;
