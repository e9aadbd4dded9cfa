/*
 * Routes exceptions from event delivery and from RunHandler into one process-wide handler kept in
 * a function-local static. SetExceptionHandler replaces it, and HandleException falls back to
 * logging when none is set or when the handler itself throws.
 */
#include "KeldApplication.h"

#include <QWidget>

namespace {
TKeldApplication::ExceptionHandler& exceptionHandler() {
    static TKeldApplication::ExceptionHandler handler;
    return handler;
}
} // namespace

TKeldApplication::TKeldApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool TKeldApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    // When the handler throws, handled keeps its initial false, and that is what notify returns.
    RunHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TKeldApplication::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TKeldApplication::HandleException(std::exception_ptr error) {
    if (exceptionHandler()) {
        try {
            exceptionHandler()(error);
            return;
        } catch (...) {
            qCritical("The exception handler failed while reporting an error");
        }
    }
    // Rethrowing is the only way to reach the message inside an exception_ptr; an exception that
    // is not a std::exception is logged without text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCritical("Unhandled error: %s", e.what());
    } catch (...) {
        qCritical("Unhandled error of unknown kind");
    }
}

void TKeldApplication::SetExceptionHandler(ExceptionHandler handler) {
    exceptionHandler() = std::move(handler);
}

void TKeldApplication::setHint(const QString& hint) {
    if (m_hint == hint)
        return;
    m_hint = hint;
    emit hintChanged(hint);
}

void TKeldApplication::Minimize() {
    const QList<QWidget*> windows = topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible() && !window->parentWidget())
            window->showMinimized();
    }
}

TKeldApplication* KeldApp() {
    return qobject_cast<TKeldApplication*>(QCoreApplication::instance());
}
