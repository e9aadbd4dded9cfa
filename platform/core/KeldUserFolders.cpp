/*
 * Finds the folder for the user's settings: UserConfigHome gathers XDG_CONFIG_HOME, HOME and the
 * password database's home, and UserConfigHomeFrom chooses among them without touching the file
 * system.
 */
#include "KeldUserFolders.h"

#include <QFile>
#include <pwd.h>
#include <unistd.h>
#include <vector>

QString PasswordDatabaseHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A failed lookup, a user with no entry or an entry too large for the 16384-byte buffer gives
    // an empty home.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

QString UserConfigHomeFrom(const QString& configHome, const QString& home,
                           const QString& passwordHome) {
    if (configHome.startsWith(QLatin1Char('/')))
        return configHome + QStringLiteral("/KEP");
    const QString userHome = !home.isEmpty() ? home : passwordHome;
    if (userHome.isEmpty())
        return {};
    return userHome + QStringLiteral("/.config/KEP");
}

QString UserConfigHome() {
    return UserConfigHomeFrom(qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("HOME"),
                              PasswordDatabaseHome());
}
