#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The icon map: which theme icon each button or dialog picture takes, read from icons.map in the
// compiled-in resources (":/icons/icons.map"). scripts/copy-theme-icons.sh copies the icons it
// names next to it, so every file the map names is a resource as well.

// One line of the map.
struct TThemeIconEntry {
    // The picture's name in its store(s).
    QString Picture;
    // The picture lives in the image source.
    bool InImageStore = false;
    // The picture lives in the graphics source.
    bool InGraphicsStore = false;
    // "tango" or "adwaita".
    QString Theme;
    // The icon inside the theme: context folder and name, without extension ("actions/go-up").
    QString Icon;

    // A symbolic icon: a shape in one colour, meant to be drawn in the colour around it.
    bool IsSymbolic() const { return Icon.endsWith(QStringLiteral("-symbolic")); }
};

// The lines of a map text in their order. Blank lines and lines starting with "#" are skipped;
// a line needs at least picture, store, theme and icon; anything after is the meaning, kept only
// in the file. A store other than "image", "graphics" or "both" drops the line.
QList<TThemeIconEntry> ParseThemeIconMap(QStringView text);

// The compiled-in map, read once.
const QList<TThemeIconEntry>& ThemeIconMap();

// The map entry of `picture` in `inImageStore`'s store (the image source when true, else the
// graphics source); nullptr when the map has none.
const TThemeIconEntry* FindThemeIcon(QStringView picture, bool inImageStore);

// The resource path of an icon's SVG (":/icons/<theme>/scalable/<icon>.svg").
QString ThemeIconSvgPath(const TThemeIconEntry& entry);
// The resource path of an icon's bitmap of `size` pixels (":/icons/<theme>/<size>/<icon>.png").
QString ThemeIconPngPath(const TThemeIconEntry& entry, int size);
