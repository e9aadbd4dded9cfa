#pragma once

#include <QString>

// The folder prefix put in front of every form's and grid's settings file name ("FrmEditParam_0",
// its "_Hidden" list …). A host program may set it to a folder of its own, with a trailing "/".
inline QString UserConfigFolder;

// The folder settings files go to: UserConfigFolder when set, else the user's own "forms" folder
// beside the registry store ($XDG_CONFIG_HOME/KEP/forms/, else ~/.config/KEP/forms/) — never the
// current folder, which may be anywhere. Empty only when the user has no home folder at all.
QString FormSettingsFolder();
