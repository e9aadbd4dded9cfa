#include "KeldTransparentPanel.h"

#include "KeldColorNames.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

TKeldTransparentPanel::TKeldTransparentPanel(QWidget* parent)
    : QWidget(parent) {
    // Every pixel is painted from the capture, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TKeldTransparentPanel::setBlendColor(TColor color) {
    FBlendColor = color;
    update();
}

void TKeldTransparentPanel::setBlendAlpha(int alpha) {
    FBlendAlpha = qBound(0, alpha, 255);
    update();
}

void TKeldTransparentPanel::CaptureBackground() {
    // Rendering a window that has not been shown yet delivers the move and resize events its
    // widgets still owe, this panel's among them: those come while capturing and are ignored.
    const QScopedValueRollback capturing(m_capturing, true);
    const qreal ratio = devicePixelRatioF();
    QImage captured(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    captured.setDevicePixelRatio(ratio);
    QWidget* parent = parentWidget();
    captured.fill(parent ? parent->palette().color(parent->backgroundRole())
                         : palette().color(backgroundRole()));
    if (parent && !captured.isNull()) {
        QPainter painter(&captured);
        parent->render(&painter, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
        // The siblings below the panel: the parent's children come in stacking order, lowest
        // first, up to the panel itself.
        for (QObject* child : parent->children()) {
            if (child == this)
                break;
            auto* sibling = qobject_cast<QWidget*>(child);
            if (!sibling || sibling->isWindow() || sibling->isHidden() ||
                !sibling->geometry().intersects(geometry()))
                continue;
            sibling->render(&painter, sibling->pos() - pos(), QRegion(),
                            QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
    }
    FBackground = captured;
}

void TKeldTransparentPanel::ClearBackground() {
    FBackground = QImage();
}

TColor TKeldTransparentPanel::GetColor(int X, int Y) {
    if (!rect().contains(X, Y))
        return clNone;
    if (FBackground.isNull())
        CaptureBackground();
    QImage shown = FBackground.copy();
    {
        QPainter painter(&shown);
        paintBlended(painter);
    }
    const qreal ratio = shown.devicePixelRatio();
    return FromQColor(shown.pixelColor(int(X * ratio), int(Y * ratio)));
}

void TKeldTransparentPanel::paintBlended(QPainter& painter) const {
    QColor layer = ToQColor(FBlendColor);
    layer.setAlpha(FBlendAlpha);
    painter.fillRect(rect(), layer);
}

void TKeldTransparentPanel::paintEvent(QPaintEvent*) {
    if (FBackground.isNull())
        CaptureBackground();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), FBackground);
    paintBlended(painter);
}

void TKeldTransparentPanel::recapture() {
    if (m_capturing)
        return;
    ClearBackground();
    if (isVisible())
        CaptureBackground();
    update();
}

void TKeldTransparentPanel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    recapture();
}

void TKeldTransparentPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    recapture();
}

void TKeldTransparentPanel::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // A child on its way out is no longer known as a widget, so any removed child counts.
    if ((event->added() && event->child()->isWidgetType()) || event->removed())
        recapture();
}

void TKeldTransparentPanel::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick(this);
}
