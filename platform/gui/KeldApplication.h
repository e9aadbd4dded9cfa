#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object. Whatever an event handler throws is caught here, before it can unwind
// through Qt's event dispatch, and handed to the application's exception handler: the handler
// ends, the window stays open and the event loop goes on.
class TKeldApplication : public QApplication {
    Q_OBJECT
    Q_PROPERTY(QString Hint READ hint WRITE setHint NOTIFY hintChanged)
    Q_PROPERTY(QString Title READ title WRITE setTitle)

public:
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    TKeldApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs `handler`, sending whatever it throws to the exception handler. For code that runs
    // outside an event delivery, such as a form's create handler called from its constructor.
    static void RunHandler(const std::function<void()>& handler);
    static void HandleException(std::exception_ptr error);
    static void SetExceptionHandler(ExceptionHandler handler);

    // The application hint and title, as the suite's programs show them.
    QString hint() const { return m_hint; }
    void setHint(const QString& hint);
    // Minimises every visible top-level window of the program.
    void Minimize();

    QString title() const { return applicationDisplayName(); }
    void setTitle(const QString& title) { setApplicationDisplayName(title); }

signals:
    void hintChanged(const QString& hint);

private:
    QString m_hint;
};

// The running TKeldApplication, or nullptr.
TKeldApplication* KeldApp();
