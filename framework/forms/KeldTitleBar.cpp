#include "KeldTitleBar.h"

#include "KeldPropertyChange.h"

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
    ChangeShownProperty(this, m_caption, caption, &TKeldTitleBar::captionChanged);
}

void TKeldTitleBar::setGrayed(bool grayed) {
    ChangeShownProperty(this, m_grayed, grayed, &TKeldTitleBar::grayedChanged);
}

void TKeldTitleBar::setStartColor(TColor color) {
    ChangeShownProperty(this, m_startColor, color, &TKeldTitleBar::startColorChanged);
}

void TKeldTitleBar::setEndColor(TColor color) {
    ChangeShownProperty(this, m_endColor, color, &TKeldTitleBar::endColorChanged);
}

void TKeldTitleBar::setTitleColor(TColor color) {
    ChangeShownProperty(this, m_titleColor, color, &TKeldTitleBar::titleColorChanged);
}

void TKeldTitleBar::setIconSpace(int space) {
    if (ChangeValue(m_iconSpace, space))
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
