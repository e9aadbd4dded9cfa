#pragma once

#include <QString>

// An exclusive lock between processes through a lock file, for programs that take turns at the
// same files. The lock is the kernel's (flock): a holder that dies releases it at once, so a
// killed program never leaves a lock others wait for. The lock file is removed again by unlock(),
// and one a killed holder left is taken over by the next.
class KeldLockFile {
public:
    explicit KeldLockFile(QString path);
    ~KeldLockFile();
    KeldLockFile(const KeldLockFile&) = delete;
    KeldLockFile& operator=(const KeldLockFile&) = delete;

    // Takes the lock, waiting up to `waitMs` milliseconds while another process holds it. False
    // when it could not be taken, with the reason in errorString().
    bool tryLock(int waitMs);
    // Removes the lock file and releases the lock; nothing when it is not held.
    void unlock();
    QString errorString() const { return m_error; }

private:
    QString m_path;
    int m_fd = -1;
    QString m_error;
};
