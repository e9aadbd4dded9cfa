#pragma once

#include <QString>

// Creates the folders of translation files that are missing: "Multilang", "Multilang/RO" and
// "Multilang/" + language in the program folder. When one cannot be made, throws EKeldError with
// the framework's text "Nu pot crea directorul # %s" naming it (backslashes doubled, as the
// message function reads "\\" as one).
void EnsureMultilangFolders(const QString& language);
