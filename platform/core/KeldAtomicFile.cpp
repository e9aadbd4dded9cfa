#include "KeldAtomicFile.h"

#include "KeldExceptions.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Written on plain POSIX calls rather than QSaveFile: QSaveFile loses a short write that happens
// while its buffer is flushed (a full disk, a file size limit) and then commits the truncated
// file as a success.

namespace {
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes and removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target)
        : m_name(QFile::encodeName(target + QStringLiteral(".XXXXXX"))) {
        m_fd = ::mkstemp(m_name.data());
    }
    ~TemporaryFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed)
            ::unlink(m_name.constData());
    }

    int fd() const { return m_fd; }
    const char* name() const { return m_name.constData(); }
    // Closes the descriptor; false with errno set when the data could not be written.
    bool close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0;
    }
    void renamed() { m_renamed = true; }

private:
    QByteArray m_name;
    int m_fd = -1;
    bool m_renamed = false;
};

bool writeAll(int fd, const QByteArray& contents) {
    const char* data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A new file gets the permissions the process would give it; a replaced file keeps its own, and
// its owner where the process may set it.
void takeOverAttributes(int fd, const QByteArray& target) {
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only a privileged process may give a file away; the new file stays the writer's.
        }
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

void WriteFileAtomically(const QString& path, const QByteArray& contents, LinkAtPath link) {
    const QFileInfo info(path);
    if (info.isSymLink() && link == LinkAtPath::Refuse)
        throw EFCreateError(path, QStringLiteral("It is a symbolic link, which is not replaced."));
    // Otherwise a symbolic link stays in place: its target is what gets replaced. A link made at
    // `path` after the check above is not followed either: the temporary file is created anew
    // and the rename replaces the entry of that name, never the file it points to.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray targetName = QFile::encodeName(target);

    TemporaryFile temporary(target);
    if (temporary.fd() < 0)
        throw EFCreateError(path, systemError(errno));
    takeOverAttributes(temporary.fd(), targetName);
    if (!writeAll(temporary.fd(), contents) || ::fsync(temporary.fd()) != 0 || !temporary.close())
        throw EFCreateError(path, systemError(errno));
    if (::rename(temporary.name(), targetName.constData()) != 0)
        throw EFCreateError(path, systemError(errno));
    temporary.renamed();
    syncFolder(QFileInfo(target).absolutePath());
}
