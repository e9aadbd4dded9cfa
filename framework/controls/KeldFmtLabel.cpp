#include "KeldFmtLabel.h"

#include <QPainter>

TKeldFmtLabel::TKeldFmtLabel(QWidget* parent)
    : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TKeldFmtLabel::setFontColor(TColor color) {
    m_fontColor = color;
    update();
}

void TKeldFmtLabel::setShadowColor(TColor color) {
    m_shadowColor = color;
    update();
}

void TKeldFmtLabel::paintEvent(QPaintEvent*) {
    if (text().isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    const QRect box = contentsRect();
    painter.setPen(ToQColor(m_shadowColor));
    painter.drawText(box.translated(1, 1), int(alignment()), text());
    painter.setPen(ToQColor(m_fontColor));
    painter.drawText(box, int(alignment()), text());
}
