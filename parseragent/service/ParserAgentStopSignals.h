#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// Turns SIGTERM and SIGINT into a clean end of the event loop: the handler only writes a byte to
// a socket pair (all a signal handler may safely do), and the loop, reading it, quits the
// application, so that the server closes its socket and waits for the parses still running. One
// instance per process.
class ParserAgentStopSignals : public QObject {
    Q_OBJECT

public:
    explicit ParserAgentStopSignals(QObject* parent = nullptr);
    ~ParserAgentStopSignals() override;

    // Installs the handlers. False with the reason in `failure` when the socket pair or a handler
    // cannot be set up.
    bool install(QString& failure);

private:
    void stop();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
