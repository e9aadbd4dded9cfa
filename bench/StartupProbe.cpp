/*
 * An event filter on the watched window prints a steady clock stamp and a widget count at its
 * first paint, then quits the program.
 */
#include "StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {
class FirstPaintWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            const auto widgets =
                static_cast<QWidget*>(watched)->findChildren<QWidget*>().size() + 1;
            std::printf("shown %lld %lld\n",
                        static_cast<long long>(std::chrono::nanoseconds(now).count()),
                        static_cast<long long>(widgets));
            std::fflush(stdout);
            // A zero timer queues the quit, so it runs after this paint event is handled.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        // Returning false lets the paint reach the widget.
        return false;
    }

private:
    bool m_reported = false;
};
} // namespace

void WatchFirstPaint(QWidget* window) {
    if (qEnvironmentVariableIsEmpty("KEP_STARTUP_PROBE"))
        return;
    window->installEventFilter(new FirstPaintWatcher(window));
}
