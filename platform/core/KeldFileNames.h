#pragma once

#include <QString>

// Setting files are spelled differently by different programs ("DESIGN.INI", "Design.ini").
// Returns the existing file whose path matches `path` ignoring letter case, component by
// component. When there is none, the existing folders are still found that way and the rest is
// kept as `path` spells it, so a new file gets the name as the program spells it, in the folder
// that is already there.
QString ResolveExistingFileIgnoringCase(const QString& path);
