#include "KeldTitleForm.h"

#include "KeldFmtLabel.h"
#include "KeldPropertyChange.h"
#include "KeldTitleBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {
constexpr int cornerMarkLength = 34;
const QColor frameLine(0x30, 0x30, 0x30);
} // namespace

TKeldTitleForm::TKeldTitleForm(QWidget* parent)
    : TKeldPaintedForm(parent) {
    setWindowFlag(Qt::FramelessWindowHint);
    setContentsMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
    setMouseTracking(true);
}

void TKeldTitleForm::setVisibleTitleBar(bool visible) {
    if (!ChangeValue(m_visibleTitleBar, visible))
        return;
    showTitleParts();
    emit visibleTitleBarChanged(visible);
}

void TKeldTitleForm::setVisibleLabelInfo(bool visible) {
    if (!ChangeValue(m_visibleLabelInfo, visible))
        return;
    showTitleParts();
    emit visibleLabelInfoChanged(visible);
}

void TKeldTitleForm::showTitleParts() {
    if (m_titleBar)
        m_titleBar->setVisible(m_visibleTitleBar);
    if (m_labelInfo)
        m_labelInfo->setVisible(m_visibleLabelInfo);
}

void TKeldTitleForm::Loaded() {
    m_titleBar = findChild<TKeldTitleBar*>();
    m_labelInfo = findChild<TKeldFmtLabel*>(QStringLiteral("FmtLabelInfo1"));
    if (m_titleBar) {
        m_titleBar->setGrayed(false);
        m_titleBar->setTitleColor(clWhite);
        m_titleBar->setIconSpace(IsEditForm() ? 50 : 20);
        if (m_titleBar->Caption().isEmpty())
            m_titleBar->setCaption(windowTitle());
    }
    TKeldPaintedForm::Loaded();
    showTitleParts();
}

void TKeldTitleForm::changeEvent(QEvent* event) {
    TKeldPaintedForm::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && m_titleBar)
        m_titleBar->setCaption(windowTitle());
}

void TKeldTitleForm::paintEvent(QPaintEvent* event) {
    TKeldPaintedForm::paintEvent(event);
    QPainter painter(this);
    painter.setPen(frameLine);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!Sizeable())
        return;
    // The grip mark at the bottom right, just inside the border.
    const QRect inner = contentsRect().adjusted(BorderWidth() - 1, BorderWidth() - 1,
                                                -BorderWidth() + 1, -BorderWidth() + 1);
    painter.setPen(Qt::black);
    painter.drawLine(inner.right() - cornerMarkLength + 1, inner.bottom(), inner.right(),
                     inner.bottom());
    painter.drawLine(inner.right(), inner.bottom() - cornerMarkLength + 1, inner.right(),
                     inner.bottom());
}

Qt::Edges TKeldTitleForm::frameEdgesAt(const QPoint& pos) const {
    Qt::Edges edges;
    if (!Sizeable())
        return edges;
    const bool fixedWidth = minimumWidth() == maximumWidth();
    const bool fixedHeight = minimumHeight() == maximumHeight();
    if (!fixedWidth && pos.x() < FrameWidth)
        edges |= Qt::LeftEdge;
    if (!fixedWidth && pos.x() >= width() - FrameWidth)
        edges |= Qt::RightEdge;
    if (!fixedHeight && pos.y() < FrameWidth)
        edges |= Qt::TopEdge;
    if (!fixedHeight && pos.y() >= height() - FrameWidth)
        edges |= Qt::BottomEdge;
    return edges;
}

void TKeldTitleForm::mousePressEvent(QMouseEvent* event) {
    const Qt::Edges edges = frameEdgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && edges && windowHandle()) {
        windowHandle()->startSystemResize(edges);
        event->accept();
        return;
    }
    TKeldPaintedForm::mousePressEvent(event);
}

void TKeldTitleForm::mouseMoveEvent(QMouseEvent* event) {
    const Qt::Edges edges = frameEdgesAt(event->position().toPoint());
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    TKeldPaintedForm::mouseMoveEvent(event);
}
