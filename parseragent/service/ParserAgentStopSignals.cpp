/*
 * Carries SIGTERM and SIGINT into the Qt event loop through a socket pair. install creates the
 * pair, watches its second end with a socket notifier and sets the handler, which only writes a
 * byte to the first end. stop then drains the pair and quits the application. The pair's
 * descriptors are file-level state shared by the handler and the object. The destructor restores
 * default handling before it closes them, so the handler never writes to a closed end.
 */
#include "ParserAgentStopSignals.h"

#include "KeldExceptions.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The pair's ends: the handler writes to the first, the event loop reads the second.
int stopPipe[2] = {-1, -1};

extern "C" void onStopSignal(int) {
    // The write can change errno under the code the signal interrupted, so errno is put back
    // before returning.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pair already holds a stop that has not been read: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

ParserAgentStopSignals::ParserAgentStopSignals(QObject* parent)
    : QObject(parent) {}

ParserAgentStopSignals::~ParserAgentStopSignals() {
    // Nothing to undo when install failed before the notifier was made.
    if (!m_notifier)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    // The notifier goes before the descriptor it watches is closed.
    m_notifier.reset();
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
    stopPipe[0] = stopPipe[1] = -1;
}

bool ParserAgentStopSignals::install(QString& failure) {
    // Non-blocking, so the handler's write never blocks on a full pair, and the read loop in stop
    // ends once the pair is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, stopPipe) != 0) {
        failure = QStringLiteral("Cannot set up the handling of stop signals: %1")
                      .arg(SystemErrorText(errno));
        return false;
    }
    m_notifier = std::make_unique<QSocketNotifier>(stopPipe[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ParserAgentStopSignals::stop);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0 || ::sigaction(SIGINT, &action, nullptr) != 0) {
        failure = QStringLiteral("Cannot handle the stop signals: %1").arg(SystemErrorText(errno));
        return false;
    }
    return true;
}

void ParserAgentStopSignals::stop() {
    char bytes[16];
    // Reads until nothing is left, so several signals that arrive together lead to one quit.
    while (::read(stopPipe[1], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}
