/*
 * Registers the Tahoma files found in the given folders with Qt's application font database and
 * collects the family names they bring.
 */
#include "KeldApplicationFonts.h"

#include <QDir>
#include <QFontDatabase>

QStringList DesignFontFolders() {
    return {QStringLiteral("/usr/share/wine/fonts")};
}

QStringList RegisterDesignFonts(const QStringList& folders) {
    QStringList families;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // Files are taken in name order, ignoring case; a missing folder yields an empty list.
        const QStringList files = dir.entryList({QStringLiteral("tahoma*.ttf")}, QDir::Files,
                                                QDir::Name | QDir::IgnoreCase);
        for (const QString& file : files) {
            const QString path = dir.filePath(file);
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0) {
                qWarning("The font file %s cannot be read; the forms use another face",
                         qPrintable(path));
                continue;
            }
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!families.contains(family))
                    families.append(family);
        }
    }
    return families;
}
