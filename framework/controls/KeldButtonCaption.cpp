/*
 * Derives a button caption's shown lines, drawing flags and measured size from the caption string.
 */
#include "KeldButtonCaption.h"

#include <QFontMetrics>
#include <QRect>

QString ButtonCaptionLines(const QString& caption) {
    // A caption that is "#" alone is kept as it is rather than turned into a line break.
    if (caption == QLatin1String("#"))
        return caption;
    QString lines = caption;
    return lines.replace(QLatin1Char('#'), QLatin1Char('\n'));
}

QString CaptionWithoutAmpersands(const QString& caption) {
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

int ButtonCaptionFlags(const QString& lines) {
    return Qt::AlignHCenter | Qt::AlignTop |
           (lines.contains(QLatin1Char('\n')) ? Qt::TextWordWrap : Qt::TextSingleLine);
}

QSize MeasureButtonCaption(const QFontMetrics& metrics, const QString& lines, int maxWidth) {
    QString measured = lines;
    // Only the first "&&" is collapsed: "A&&B&&C" is measured as "A&B&&C".
    const qsizetype doubled = measured.indexOf(QLatin1String("&&"));
    if (doubled >= 0)
        measured.remove(doubled, 1);
    return metrics.boundingRect(QRect(0, 0, maxWidth, 0), ButtonCaptionFlags(lines), measured)
        .size();
}
