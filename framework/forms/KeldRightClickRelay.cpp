#include "KeldFormMessages.h"
#include "KeldForms.h"

#include <QApplication>
#include <QMouseEvent>

namespace {
// Watches every press of the program's widgets, once per press: a press a widget passes on to its
// parent comes again as a copy with the same time stamp and screen point. What it posts is read
// after the press has been handled.
class RightClickRelay : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->timestamp() == m_lastTimestamp && press->globalPosition() == m_lastScreenPos)
                return false;
            m_lastTimestamp = press->timestamp();
            m_lastScreenPos = press->globalPosition();
            auto* form = qobject_cast<TKeldForm*>(QApplication::activeWindow());
            if (press->button() == Qt::RightButton && form) {
                QCoreApplication::postEvent(
                    form, new TKeldRightClickEvent(press->globalPosition().toPoint()));
            }
        }
        return false;
    }

private:
    quint64 m_lastTimestamp = 0;
    QPointF m_lastScreenPos;
};
} // namespace

void InstallRightClickRelay() {
    static RightClickRelay* relay = nullptr;
    if (relay || !qApp)
        return;
    relay = new RightClickRelay(qApp);
    qApp->installEventFilter(relay);
}
