/*
 * Checks the exchange folder once and then reaches every file in it through the descriptor that
 * passed the check, using the *at calls, so that later changes to the folder's name cannot
 * redirect a request or an answer. open() must succeed before any other member is used, since
 * filePath() joins names to m_path and the others resolve them against m_fd. A missing folder is
 * created and opened again; an answer is opened without blocking, checked for type, owner and
 * size, then read in chunks within the size limit and the deadline.
 */
#include "ParserAgentExchangeFolder.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "KeldFileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The permission bits, set-id and sticky bits included, as four octal digits: st_mode 040775 of a
// folder gives "0775", and 0700 gives "0700".
QString octal(mode_t mode) {
    return u"0%1"_s.arg(uint(mode & 07777), 3, 8, QLatin1Char('0'));
}

// Why the folder `path`, which could not be opened as a folder without following a link, is not
// one; `error` is the errno of that attempt.
QString whyNoFolder(const QString& path, int error) {
    struct stat info {};
    // lstat only picks a clearer message, since O_NOFOLLOW makes a link fail the open and
    // O_DIRECTORY makes any other file fail it; when lstat fails or finds a folder, the open's own
    // errno is reported.
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
        if (S_ISLNK(info.st_mode))
            return u"The exchange folder \"%1\" is a symbolic link"_s.arg(path);
        if (!S_ISDIR(info.st_mode))
            return u"The exchange folder \"%1\" is not a folder"_s.arg(path);
    }
    return u"Cannot open the exchange folder \"%1\": %2"_s.arg(path, SystemErrorText(error));
}

// Creates the folder `path` with mode 0700, and its missing parents. Another process creating it
// at the same time is no failure: the folder is checked once it is open.
bool createFolder(const QString& path, QString& failure) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        failure = u"Cannot create the exchange folder \"%1\""_s.arg(path);
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    // EEXIST counts as success whether another process just made the folder or something else
    // already has the name, a link included; open() then opens it again and its checks refuse
    // anything that is not a folder of this user.
    if (::mkdir(native.constData(), 0700) == 0) {
        // The umask may have taken bits away, never added any; make the mode exact.
        ::chmod(native.constData(), 0700);
    } else if (errno != EEXIST) {
        failure =
            u"Cannot create the exchange folder \"%1\": %2"_s.arg(path, SystemErrorText(errno));
        return false;
    }
    return true;
}

} // namespace

ParserAgentExchangeFolder::~ParserAgentExchangeFolder() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ParserAgentExchangeFolder::open(const QString& path, QString& failure) {
    // Opening again drops the folder held before, so one object holds at most one descriptor; a
    // failure below leaves m_fd at -1 while m_path already names the new path.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_path = path;
    const QByteArray native = QFile::encodeName(path);
    // O_DIRECTORY refuses anything but a folder, O_NOFOLLOW refuses a link as the last component,
    // and O_CLOEXEC keeps the descriptor from programs this process starts.
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(native.constData(), flags);
    if (fd < 0 && errno == ENOENT) {
        if (!createFolder(path, failure))
            return false;
        fd = ::open(native.constData(), flags);
    }
    if (fd < 0) {
        failure = whyNoFolder(path, errno);
        return false;
    }
    KeldFileDescriptor folder(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failure = u"Cannot read the exchange folder \"%1\": %2"_s.arg(path, SystemErrorText(errno));
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        failure = u"The exchange folder \"%1\" belongs to another user"_s.arg(path);
        return false;
    }
    // Read and search bits for others are allowed: a folder of mode 0755 passes, while 0775 or
    // 0757 fails with its mode in the message.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        failure =
            u"The exchange folder \"%1\" may be written by others than its user (mode %2)"_s.arg(
                path, octal(info.st_mode));
        return false;
    }
    m_fd = folder.release();
    return true;
}

QString ParserAgentExchangeFolder::filePath(const QString& name) const {
    return m_path + u'/' + name;
}

// AT_SYMLINK_NOFOLLOW makes a link count even when it points nowhere; any failure of fstatat, not
// only a missing name, reads as absent.
bool ParserAgentExchangeFolder::contains(const QString& name) const {
    struct stat info {};
    return ::fstatat(m_fd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool ParserAgentExchangeFolder::create(const QString& name, const QByteArray& contents,
                                       QString& failure) {
    const QByteArray native = QFile::encodeName(name);
    // O_CREAT with O_EXCL fails on any name already present, a link included, so a request never
    // goes through a link or into an old file; the umask can only narrow 0600.
    KeldFileDescriptor file(::openat(m_fd, native.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.fd() < 0) {
        failure =
            u"Cannot create the request \"%1\": %2"_s.arg(filePath(name), SystemErrorText(errno));
        return false;
    }
    if (!WriteToDescriptor(file.fd(), contents) || !file.close()) {
        failure =
            u"Cannot write the request \"%1\": %2"_s.arg(filePath(name), SystemErrorText(errno));
        ::unlinkat(m_fd, native.constData(), 0);
        return false;
    }
    return true;
}

// With flags 0, unlinkat removes a link rather than its target and never a folder; its failures
// are ignored.
void ParserAgentExchangeFolder::remove(const QString& name) {
    ::unlinkat(m_fd, QFile::encodeName(name).constData(), 0);
}

ParserAgentExchangeFolder::ReadResult
ParserAgentExchangeFolder::read(const QString& name, qint64 maxBytes,
                                const QDeadlineTimer& deadline, QByteArray& bytes,
                                QString& failure) const {
    bytes.clear();
    const QString path = filePath(name);
    // Not blocking: a FIFO would otherwise hold the open until somebody writes into it.
    KeldFileDescriptor file(::openat(m_fd, QFile::encodeName(name).constData(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // ELOOP is what O_NOFOLLOW gives for a link, so a link is Refused at once; every other error,
    // a missing file included, is NotOpened and the caller keeps trying while its wait lasts.
    if (file.fd() < 0) {
        if (errno == ELOOP) {
            failure = u"The parsing service's answer \"%1\" is a symbolic link"_s.arg(path);
            return ReadResult::Refused;
        }
        failure =
            u"The parsing service's answer cannot be opened: %1"_s.arg(SystemErrorText(errno));
        return ReadResult::NotOpened;
    }
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) {
        failure = u"The parsing service's answer cannot be read: %1"_s.arg(SystemErrorText(errno));
        return ReadResult::Refused;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = u"The parsing service's answer \"%1\" is not a regular file"_s.arg(path);
        return ReadResult::Refused;
    }
    if (info.st_uid != ::geteuid()) {
        failure = u"The parsing service's answer \"%1\" belongs to another user"_s.arg(path);
        return ReadResult::Refused;
    }
    const QString tooLarge =
        u"The parsing service's answer is larger than %1 bytes, the most an answer may hold "
        "(KEP_ORATOPG_MAX_ANSWER)"_s.arg(maxBytes);
    if (info.st_size > maxBytes) {
        failure = tooLarge;
        return ReadResult::Refused;
    }

    // The file may still grow while it is read: read one byte past the limit to tell.
    bytes.reserve(qsizetype(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            failure =
                u"The parsing service's answer cannot be read: %1"_s.arg(SystemErrorText(errno));
            bytes.clear();
            return ReadResult::Refused;
        }
        if (got == 0)
            return ReadResult::Read;
        // Checked against the bytes actually read, since the file may grow after fstat: with
        // maxBytes 100 and 100 bytes already held, one more byte gives 101 and refuses the answer.
        if (bytes.size() + got > maxBytes) {
            failure = tooLarge;
            bytes.clear();
            return ReadResult::Refused;
        }
        bytes.append(chunk, got);
        // Checked after each chunk, so an answer still being read when the deadline passes is
        // dropped whole rather than returned in part.
        if (deadline.hasExpired()) {
            failure = u"The parsing service's answer could not be read in time"_s;
            bytes.clear();
            return ReadResult::Refused;
        }
    }
}
