#pragma once

#include <QString>

// The user's own folder for KEP's settings: the registry's files and the forms' stored settings
// lie under it.

// `configHome` (XDG_CONFIG_HOME) + "/KEP" when that is an absolute path (a relative one is
// invalid and ignored, as the XDG base directories want); else the user's home, `home` (HOME) or,
// when that is empty, `passwordHome` (the password database's), + "/.config/KEP". Empty when there
// is no home at all: nothing goes to the file system's root.
QString UserConfigHomeFrom(const QString& configHome, const QString& home,
                           const QString& passwordHome);
// The home folder the password database gives the user running the process; empty when it has
// none.
QString PasswordDatabaseHome();
// UserConfigHomeFrom over the environment and the password database's home of the user.
QString UserConfigHome();
