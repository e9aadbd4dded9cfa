#include "KeldFmtLabel.h"

#include "KeldPropertyChange.h"

#include <QPainter>

TKeldFmtLabel::TKeldFmtLabel(QWidget* parent)
    : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TKeldFmtLabel::setFontColor(TColor color) {
    ChangeShownProperty(this, m_fontColor, color, &TKeldFmtLabel::fontColorChanged);
}

void TKeldFmtLabel::setShadowColor(TColor color) {
    ChangeShownProperty(this, m_shadowColor, color, &TKeldFmtLabel::shadowColorChanged);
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
