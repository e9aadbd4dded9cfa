/*
 * Paints the form background itself: a plain fill of the palette's window colour, or with
 * MustPaint a tiled 8 by 8 checker pattern of that colour and a shade 8 percent lighter.
 */
#include "KeldPaintedForm.h"

#include "KeldPropertyChange.h"

#include <QPainter>
#include <QPixmap>

namespace {
QPixmap checkerPattern(const QColor& color) {
    QPixmap pattern(8, 8);
    pattern.fill(color);
    QPainter painter(&pattern);
    const QColor other = color.lighter(108);
    for (int y = 0; y < 8; ++y) {
        // Starting at y % 2 offsets each row: row 0 marks columns 0, 2, 4, 6 and row 1 marks
        // columns 1, 3, 5, 7.
        for (int x = (y % 2); x < 8; x += 2)
            painter.fillRect(x, y, 1, 1, other);
    }
    return pattern;
}
} // namespace

TKeldPaintedForm::TKeldPaintedForm(QWidget* parent)
    : TKeldForm(parent) {}

void TKeldPaintedForm::setMustPaint(bool paint) {
    ChangeShownProperty(this, m_mustPaint, paint, &TKeldPaintedForm::mustPaintChanged);
}

void TKeldPaintedForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // setColor puts the form colour into this palette entry.
    const QColor color = palette().color(QPalette::Window);
    if (m_mustPaint)
        painter.fillRect(rect(), QBrush(checkerPattern(color)));
    else
        painter.fillRect(rect(), color);
}
