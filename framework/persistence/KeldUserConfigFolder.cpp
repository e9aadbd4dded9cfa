/*
 * Returns the host-set settings folder, else the forms folder under the user's configuration home.
 */
#include "KeldUserConfigFolder.h"

#include "KeldUserFolders.h"

QString FormSettingsFolder() {
    if (!UserConfigFolder.isEmpty())
        return UserConfigFolder;
    const QString home = UserConfigHome();
    return home.isEmpty() ? QString() : home + QStringLiteral("/forms/");
}
