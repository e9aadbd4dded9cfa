#include "KeldTitleBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {
const QColor grayedText(0xA0, 0xA0, 0xA0);
} // namespace

TKeldTitleBar::TKeldTitleBar(QWidget* parent)
    : QWidget(parent) {
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPointSize(8);
    titleFont.setBold(true);
    setFont(titleFont);
}

void TKeldTitleBar::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void TKeldTitleBar::setGrayed(bool grayed) {
    m_grayed = grayed;
    update();
}

void TKeldTitleBar::setStartColor(TColor color) {
    m_startColor = color;
    update();
}

void TKeldTitleBar::setEndColor(TColor color) {
    m_endColor = color;
    update();
}

void TKeldTitleBar::setTitleColor(TColor color) {
    m_titleColor = color;
    update();
}

void TKeldTitleBar::setIconSpace(int space) {
    m_iconSpace = space;
    update();
}

void TKeldTitleBar::paintEvent(QPaintEvent*) {
    const QColor start = ToQColor(m_startColor);
    const QColor end = ToQColor(m_endColor);
    const QColor text = m_grayed ? grayedText : ToQColor(m_titleColor);
    const QRect captionBox = rect().adjusted(m_iconSpace, 0, -15, 0);

    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    painter.fillRect(rect(), gradient);
    painter.setPen(text);
    painter.setFont(font());
    painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
}

void TKeldTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
