/*
 * Raises OnPaint after QFrame's own painting, inside the paint event.
 */
#include "KeldPaintedPanel.h"

TKeldPaintedPanel::TKeldPaintedPanel(QWidget* parent)
    : QFrame(parent) {}

void TKeldPaintedPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    emit OnPaint(this);
}
