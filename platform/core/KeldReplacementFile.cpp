#include "KeldReplacementFile.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"

#include <QFileInfo>
#include <QList>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// Written on plain POSIX calls rather than QSaveFile: QSaveFile loses a short write that happens
// while its buffer is flushed (a full disk, a file size limit) and then commits the truncated
// file as a success.

namespace {
// The answer of an xattr call that fills a buffer of a size asked for first: `call(buffer, size)`
// returns the length or -1 with errno set. Nothing, with errno set, when the call fails.
template <typename Call> std::optional<QByteArray> readSized(Call call) {
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray buffer(qsizetype(size), Qt::Uninitialized);
        const ssize_t got = call(buffer.data(), size_t(size));
        if (got >= 0) {
            buffer.truncate(qsizetype(got));
            return buffer;
        }
        if (errno != ERANGE) // ERANGE: the value grew in between; ask again
            return std::nullopt;
    }
}

// The names in a list of extended attribute names, each ended by a NUL byte.
QList<QByteArray> attributeNames(const QByteArray& list) {
    QList<QByteArray> names = list.split('\0');
    names.removeAll(QByteArray());
    return names;
}

EFCreateError attributeError(const QString& path, const QByteArray& name) {
    return EFCreateError(path, QStringLiteral("Its extended attribute \"%1\" cannot be kept: %2")
                                   .arg(QString::fromLatin1(name), SystemErrorText(errno)));
}

// Gives the temporary file `fd` the extended attributes of `target` and only those: the user's
// attributes, the access ACL (system.posix_acl_access) and security labels. An attribute the
// temporary file already holds with the same value is left alone, so that a label the system
// gave it anyway needs no privilege to keep.
void copyExtendedAttributes(const QByteArray& target, int fd, const QString& path) {
    const auto listed =
        readSized([&](char* buffer, size_t size) { return ::listxattr(target, buffer, size); });
    if (!listed) {
        if (errno == ENOTSUP) // a file system without extended attributes: nothing to keep
            return;
        throw EFCreateError(path, QStringLiteral("Its extended attributes cannot be read: %1")
                                      .arg(SystemErrorText(errno)));
    }
    const QList<QByteArray> names = attributeNames(*listed);
    for (const QByteArray& name : names) {
        const auto value = readSized([&](char* buffer, size_t size) {
            return ::getxattr(target, name.constData(), buffer, size);
        });
        if (!value && errno == ENODATA) // removed since it was listed
            continue;
        if (!value)
            throw attributeError(path, name);
        const auto current = readSized([&](char* buffer, size_t size) {
            return ::fgetxattr(fd, name.constData(), buffer, size);
        });
        if (current == value)
            continue;
        if (::fsetxattr(fd, name.constData(), value->constData(), size_t(value->size()), 0) != 0)
            throw attributeError(path, name);
    }
    // A default ACL of the folder gives a new file an access ACL the old file may not have had.
    const auto own =
        readSized([&](char* buffer, size_t size) { return ::flistxattr(fd, buffer, size); });
    if (!own)
        throw EFCreateError(path, QStringLiteral("Its extended attributes cannot be read: %1")
                                      .arg(SystemErrorText(errno)));
    for (const QByteArray& name : attributeNames(*own)) {
        if (!names.contains(name) && ::fremovexattr(fd, name.constData()) != 0)
            throw attributeError(path, name);
    }
}

// Owner first: changing it may clear the set-user and set-group bits, which the mode then puts
// back; the mode comes last as setting an ACL may change it too.
void takeOverAttributes(int fd, const QByteArray& target, const struct stat& old,
                        const QString& path) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        throw EFCreateError(
            path, QStringLiteral("Its owner cannot be kept: %1").arg(SystemErrorText(errno)));
    copyExtendedAttributes(target, fd, path);
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        throw EFCreateError(
            path, QStringLiteral("Its permissions cannot be kept: %1").arg(SystemErrorText(errno)));
}

// The permissions the process gives a new file.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

KeldReplacementFile::KeldReplacementFile(const QString& path, const QByteArray& contents)
    : m_path(path)
    , m_target(targetOf(path)) {
    const QByteArray target = QFile::encodeName(m_target);
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (!replacing && errno != ENOENT)
        throw EFCreateError(path, SystemErrorText(errno));
    if (replacing && (old.st_mode & 0222) == 0)
        throw EFCreateError(path, SystemErrorText(EACCES));

    const QFileInfo info(m_target);
    m_temporaryName =
        QFile::encodeName(info.absolutePath() + QLatin1Char('/') +
                          temporaryPrefix(info.fileName()) + QStringLiteral("XXXXXX"));
    const int fd = ::mkostemp(m_temporaryName.data(), O_CLOEXEC);
    if (fd < 0)
        throw EFCreateError(path, SystemErrorText(errno));
    // A failure from here on takes the temporary file away again.
    try {
        if (replacing)
            takeOverAttributes(fd, target, old, path);
        else if (::fchmod(fd, newFileMode()) != 0)
            throw EFCreateError(path, SystemErrorText(errno));
        if (!WriteToDescriptor(fd, contents) || ::fsync(fd) != 0)
            throw EFCreateError(path, SystemErrorText(errno));
    } catch (...) {
        ::close(fd);
        ::unlink(m_temporaryName.constData());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(m_temporaryName.constData());
        throw EFCreateError(path, SystemErrorText(error));
    }
}

KeldReplacementFile::~KeldReplacementFile() {
    if (!m_placed && !m_temporaryName.isEmpty())
        ::unlink(m_temporaryName.constData());
}

void KeldReplacementFile::place() {
    if (::rename(m_temporaryName.constData(), QFile::encodeName(m_target).constData()) != 0)
        throw EFCreateError(m_path, SystemErrorText(errno));
    m_placed = true;
}

QString KeldReplacementFile::targetOf(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
}

QString KeldReplacementFile::temporaryPrefix(const QString& fileName) {
    return QLatin1Char('.') + fileName + QStringLiteral(".kep-");
}
