/*
 * Shows one round notification window at a time. ShowBubble deletes the previous bubble, creates
 * and places the new one, and a static QPointer tracks it for Current(). A repeating timer counts
 * ticks; a mouse click or Enter only sets a flag, and the next tick closes the window and, when
 * flagged, clicks the stored button. The face picture is fetched from the image source again on
 * every paint.
 */
#include "KeldBubble.h"

#include "KeldImageSource.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int tickMs = 200;
constexpr int closingTick = 4;
constexpr qreal opacity = 180.0 / 255.0;
constexpr int minWidth = 30;
constexpr int minWidthFace7 = 70;
constexpr int minHeight = 140;

// A QPointer goes null when the bubble is deleted, so Current() returns null once the shown bubble
// is gone.
QPointer<TKeldBubble>& current() {
    static QPointer<TKeldBubble> bubble;
    return bubble;
}

QImage facePicture(TKeldFacesKindType face) {
    // Without an image source the picture is null: the ellipse is filled white and no picture is
    // drawn.
    if (!ImageSource)
        return {};
    TKeldPicture* picture = ImageSource->FacesImg()->FacesGetImage(face);
    return picture ? picture->Image() : QImage();
}
} // namespace

TKeldBubble::TKeldBubble(int Ticks, QPushButton* Button, TKeldFacesKindType Face)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_button(Button)
    , m_face(Face) {
    setObjectName(QStringLiteral("Bubble"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowOpacity(opacity);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_timer, &QTimer::timeout, this, &TKeldBubble::tick);
    // Ticks below 1 count as 1. Example: Ticks 5 gives a 1000 ms interval, so an unclicked bubble
    // closes after 4 s.
    m_timer.start(std::max(1, Ticks) * tickMs);
}

TKeldBubble* TKeldBubble::Current() {
    return current().data();
}

void TKeldBubble::Click() {
    m_clicked = true;
}

void TKeldBubble::tick() {
    if (!m_clicked && ++m_ticks < closingTick)
        return;
    m_timer.stop();
    // Button and flag are copied before close(), which with WA_DeleteOnClose schedules the
    // bubble's deletion, so nothing of the bubble is read after it.
    const QPointer<QPushButton> button = m_button;
    const bool clicked = m_clicked;
    close();
    if (clicked && button && button->isEnabled())
        button->click();
}

void TKeldBubble::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QImage picture = facePicture(m_face);
    const QColor fillColor =
        picture.width() > 1 && picture.height() > 1 ? picture.pixelColor(1, 1) : QColor(Qt::white);
    painter.setPen(Qt::black);
    painter.setBrush(fillColor);
    painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
    if (!picture.isNull()) {
        // The size in logical pixels, so the picture is drawn centred at its logical size whatever
        // its device pixel ratio.
        const QSize size = picture.size() / picture.devicePixelRatio();
        painter.drawImage(
            QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size),
            picture);
    }
}

void TKeldBubble::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Click();
    event->accept();
}

void TKeldBubble::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

TKeldBubble* ShowBubble(int Ticks, QPushButton* Button, const QRect& Rect, TKeldFacesKindType Face,
                        int Width, int Height) {
    if (TKeldBubble* shown = current())
        delete shown;
    auto* bubble = new TKeldBubble(Ticks, Button, Face);
    current() = bubble;
    // Example: Width 50 gives 70 for face 7 and 50 for any other face.
    const int width = std::max(Width, Face == 7 ? minWidthFace7 : minWidth);
    bubble->setGeometry(Rect.x(), Rect.y(), width, std::max(Height, minHeight));
    bubble->show();
    return bubble;
}
