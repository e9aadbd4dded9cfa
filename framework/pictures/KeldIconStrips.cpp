/*
 * Builds the touch buttons' icon strips, one image per coloured strip. Each strip is a row of
 * IconStripCellCount square cells, filled in by IconStripCellPictures' order. Each cell's picture
 * name is looked up in the image store's icon map, rendered, tinted in the strip's colour and
 * painted at its cell. IconStripNames and MakeIconStrip both read the stripColours table, so the
 * names the store lists and the strips that can be made stay the same set.
 */
#include "KeldIconStrips.h"

#include "KeldIconRendering.h"
#include "KeldThemeIconMap.h"

#include <QPainter>
#include <cmath>

namespace {
// A strip's name, as IconStripNames lists it and MakeIconStrip matches it, paired with the colour
// its icons take.
struct StripColour {
    QStringView name;
    QColor tint;
};

// Each strip's tint. The disabled strip is a neutral grey so that its icons hold no colour.
const StripColour stripColours[] = {
    {u"DarkBlueIcons", QColor(0x20, 0x4a, 0x87)}, {u"BlueIcons", QColor(0x34, 0x65, 0xa4)},
    {u"TurquazIcons", QColor(0x06, 0x98, 0x9a)},  {u"GreenIcons", QColor(0x4e, 0x9a, 0x06)},
    {u"RedIcons", QColor(0xcc, 0x00, 0x00)},      {u"OrangeIcons", QColor(0xf5, 0x79, 0x00)},
    {u"YellowIcons", QColor(0xc4, 0xa0, 0x00)},   {u"DisableIcons", QColor(0x88, 0x88, 0x88)},
};
} // namespace

// Built once on first call from stripColours, keeping the table's order.
const QStringList& IconStripNames() {
    static const QStringList names = [] {
        QStringList all;
        for (const StripColour& colour : stripColours)
            all << colour.name.toString();
        return all;
    }();
    return names;
}

// There are 51 entries to match IconStripCellCount. The first 44 name pictures and the last 7 are
// empty, so those cells stay transparent.
const QStringList& IconStripCellPictures() {
    // By cell: the kinds' picture names (mkAll's is "Buget", mkExit's "ExitMic", mkNo's "Nu").
    static const QStringList cells = {
        QStringLiteral("Help"),
        QStringLiteral("Suport"),
        QStringLiteral("SagRight"),
        QStringLiteral("SagLeft"),
        QStringLiteral("Nu"),
        QStringLiteral("BlueEkiv"),
        QStringLiteral("Analitic"),
        QStringLiteral("Stoc"),
        QStringLiteral("BlueInfo"),
        QStringLiteral("Blocaj"),
        QStringLiteral("Buget"),
        QStringLiteral("Ceas"),
        QStringLiteral("Edit"),
        QStringLiteral("Clock"),
        QStringLiteral("Foaie"),
        QStringLiteral("Guys"),
        QStringLiteral("BIntr"),
        QStringLiteral("BIes"),
        QStringLiteral("BSediu"),
        QStringLiteral("BBani"),
        QStringLiteral("BlueDetalii"),
        QStringLiteral("Grafic"),
        QStringLiteral("Constante"),
        QStringLiteral("CodBare"),
        QStringLiteral("ExitMic"),
        QStringLiteral("MainExitImg"),
        QStringLiteral("Save"),
        QStringLiteral("Retry"),
        QStringLiteral("Config"),
        QStringLiteral("Pivot"),
        QStringLiteral("Suplim"),
        QStringLiteral("DiskIn"),
        QStringLiteral("DiskOut"),
        QStringLiteral("Color1"),
        QStringLiteral("Color2"),
        QStringLiteral("Lupa"),
        QStringLiteral("Lupa1"),
        QStringLiteral("Print"),
        QStringLiteral("Etaj"),
        QStringLiteral("Pie"),
        QStringLiteral("X1"),
        QStringLiteral("Delete"),
        QStringLiteral("Mail"),
        QStringLiteral("Vizual"),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
    };
    return cells;
}

QImage MakeIconStrip(QStringView name, qreal dpr) {
    const StripColour* colour = nullptr;
    // The loop does not stop at a match, so with duplicate names the last one would win. An
    // unmatched name leaves colour null and gives a null image.
    for (const StripColour& candidate : stripColours) {
        if (candidate.name == name)
            colour = &candidate;
    }
    if (!colour)
        return {};

    // The cell size is in device pixels. At dpr 1.5 a cell is lround(48.0) = 48, so the strip is
    // 48 × 51 = 2448 by 48 pixels.
    const int cell = int(std::lround(IconStripCellSize * dpr));
    QImage strip(cell * IconStripCellCount, cell, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    const QStringList& pictures = IconStripCellPictures();
    for (int index = 0; index < IconStripCellCount; ++index) {
        const TThemeIconEntry* entry = FindThemeIcon(pictures[index], true);
        // A picture the map lacks in the image store is skipped, so its cell stays transparent
        // from the fill.
        if (!entry)
            continue;
        // Symbolic icons become a shape in the tint through ColouredShape; full-colour icons go
        // through TintedIcon instead.
        const QImage original = RenderThemeIcon(*entry, IconStripCellSize, dpr);
        QImage icon = entry->IsSymbolic() ? ColouredShape(original, colour->tint)
                                          : TintedIcon(original, colour->tint);
        // The strip's ratio is still 1 while painting, so the painter works in device pixels.
        // Resetting the icon's ratio makes it draw at its pixel size at index × cell.
        icon.setDevicePixelRatio(1);
        painter.drawImage(index * cell, 0, icon);
    }
    painter.end();
    // Set only after the painter ends, so callers see cells of IconStripCellSize logical pixels.
    strip.setDevicePixelRatio(dpr);
    return strip;
}
