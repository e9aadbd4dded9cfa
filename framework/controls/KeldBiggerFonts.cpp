/*
 * Font-size adjustments that controls apply when loaded; each reads the widget's point size and
 * changes only that.
 */
#include "KeldBiggerFonts.h"

#include <QWidget>

namespace {
// Works on a copy of the font, so family and style are kept.
void setPointSize(QWidget* control, int points) {
    QFont font = control->font();
    font.setPointSize(points);
    control->setFont(font);
}
} // namespace

void ApplyBiggerFonts(QWidget* control) {
    if (BiggerFonts && control->font().pointSize() == 8)
        setPointSize(control, 9);
}

void ShrinkLoadedLabelFont(QWidget* label) {
    const int points = label->font().pointSize();
    if (points == 9 || points == 10)
        setPointSize(label, 8);
}
