#include "KeldLockFile.h"

#include "KeldExceptions.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// How often a waiting process tries the lock again.
constexpr std::chrono::milliseconds retryInterval(20);
} // namespace

KeldLockFile::KeldLockFile(QString path)
    : m_path(std::move(path)) {}

KeldLockFile::~KeldLockFile() {
    unlock();
}

bool KeldLockFile::tryLock(int waitMs) {
    if (m_fd >= 0)
        return true;
    const QByteArray name = QFile::encodeName(m_path);
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            m_error = QStringLiteral("The lock file \"%1\" cannot be created: %2")
                          .arg(m_path, SystemErrorText(errno));
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removed the file before releasing it: a lock on that file is no
            // lock on the one the name gives now.
            struct stat held {};
            struct stat named {};
            if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                m_fd = fd;
                return true;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) {
            m_error = QStringLiteral("The lock file \"%1\" cannot be locked: %2")
                          .arg(m_path, SystemErrorText(error));
            return false;
        }
        if (deadline.hasExpired()) {
            m_error =
                QStringLiteral("The lock file \"%1\" is held by another program.").arg(m_path);
            return false;
        }
        std::this_thread::sleep_for(retryInterval);
    }
}

void KeldLockFile::unlock() {
    if (m_fd < 0)
        return;
    // Removed while still held, so that no one takes a lock on a file about to go.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
