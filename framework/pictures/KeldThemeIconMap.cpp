/*
 * Reads the compiled-in icon map once, turning its text lines into entries, and answers lookups by
 * picture name and store. The parse keeps the file's line order, and lookups return the first
 * matching entry. The path helpers build the SVG or PNG resource path an entry points to.
 */
#include "KeldThemeIconMap.h"

#include <QFile>

// The resources of icons.qrc live in this static library: register them before the first read,
// or a program that links the library would find no ":/icons".
static void initThemeIconResources() {
    // Kept in its own function so the macro runs at namespace scope.
    Q_INIT_RESOURCE(icons);
}

QList<TThemeIconEntry> ParseThemeIconMap(QStringView text) {
    QList<TThemeIconEntry> entries;
    for (QStringView line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Fields are split on spaces with empty parts skipped. For example, "Save both tango
        // actions/document-save" gives four fields and one entry in both stores.
        const QList<QStringView> fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 4)
            continue;
        TThemeIconEntry entry;
        entry.Picture = fields[0].toString();
        const QStringView store = fields[1];
        entry.InImageStore = store == u"image" || store == u"both";
        entry.InGraphicsStore = store == u"graphics" || store == u"both";
        // A line naming neither store is dropped rather than kept as an entry nobody could find.
        if (!entry.InImageStore && !entry.InGraphicsStore)
            continue;
        entry.Theme = fields[2].toString();
        entry.Icon = fields[3].toString();
        entries << entry;
    }
    return entries;
}

const QList<TThemeIconEntry>& ThemeIconMap() {
    // Built once. A map that fails to open leaves the list empty for the whole run, so every
    // lookup then returns nullptr.
    static const QList<TThemeIconEntry> map = [] {
        initThemeIconResources();
        QFile file(QStringLiteral(":/icons/icons.map"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QList<TThemeIconEntry>();
        return ParseThemeIconMap(QString::fromUtf8(file.readAll()));
    }();
    return map;
}

const TThemeIconEntry* FindThemeIcon(QStringView picture, bool inImageStore) {
    for (const TThemeIconEntry& entry : ThemeIconMap()) {
        // The pointer returned points into the static map, so it stays valid for the program's
        // life.
        if (entry.Picture == picture && (inImageStore ? entry.InImageStore : entry.InGraphicsStore))
            return &entry;
    }
    return nullptr;
}

QString ThemeIconSvgPath(const TThemeIconEntry& entry) {
    return QStringLiteral(":/icons/%1/scalable/%2.svg").arg(entry.Theme, entry.Icon);
}

QString ThemeIconPngPath(const TThemeIconEntry& entry, int size) {
    // Chained arg calls fill %1, %2 and %3 in turn. For example, tango, 32 and actions/go-up give
    // ":/icons/tango/32/actions/go-up.png".
    return QStringLiteral(":/icons/%1/%2/%3.png").arg(entry.Theme).arg(size).arg(entry.Icon);
}
