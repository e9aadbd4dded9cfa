/*
 * Keeps one exchange folder open by descriptor and does file operations relative to that
 * descriptor. open() resolves the path once, creating it when allowed. It keeps the descriptor
 * only for a real folder owned by the effective user and not writable by group or others. create()
 * and place() then write brand-new files through writeNewFile(), and place() renames a temporary
 * file over the answer name. read() opens a file through no link and checks its kind, owner and
 * size before reading it under a byte limit and a deadline.
 */
#include "ParserAgentExchangeFolder.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "KeldFileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using FileRole = ParserAgentExchangeFolder::FileRole;

// The user's name for the folder of last resort: $USER, else the password database's, else the
// user id.
QString currentUserName() {
    const QString fromEnvironment = qEnvironmentVariable("USER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::getuid());
}

QString octal(mode_t mode) {
    // Keeps the permission and special bits and writes them in octal, padded to three digits,
    // behind a 0: mode 040755 gives "0755", and mode 01777 gives "01777".
    return u"0%1"_s.arg(uint(mode & 07777), 3, 8, QLatin1Char('0'));
}

// Why the folder `path`, which could not be opened as a folder without following a link, is not
// one; `error` is the errno of that attempt.
QString whyNoFolder(const QString& path, int error) {
    struct stat info {};
    // lstat does not follow a link, so a link at the path is named as one. When lstat fails too,
    // or the path is a folder after all, the open's errno is reported.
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
    // mkpath creates only the parents, with its own default mode; the folder itself is made by
    // mkdir below so that its mode is 0700.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        failure = u"Cannot create the exchange folder \"%1\""_s.arg(path);
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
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

// What the file of `role` is called in the reasons given about it.
QString nounOf(FileRole role) {
    return role == FileRole::Answer ? u"The parsing service's answer"_s : u"The request"_s;
}

// Why a file of `role` larger than `maxBytes` is refused.
QString tooLargeReason(FileRole role, qint64 maxBytes) {
    return role == FileRole::Answer
               ? u"The parsing service's answer is larger than %1 bytes, the most an answer may "
                 "hold (KEP_ORATOPG_MAX_ANSWER)"_s.arg(maxBytes)
               : u"The request is larger than %1 bytes, the most this service takes"_s.arg(
                     maxBytes);
}

// A name for the answer `name` while it is being written: hidden, and unlike any request or
// answer, so that no client takes it for one.
QByteArray temporaryNameFor(const QString& name) {
    // The pid and an atomic counter make the name differ between processes and between calls in
    // one process: answer "a" in process 4242 on the first call becomes ".a.4242-1.tmp".
    static std::atomic<quint64> counter{0};
    return QFile::encodeName(
        u".%1.%2-%3.tmp"_s.arg(name, QString::number(::getpid()), QString::number(++counter)));
}

} // namespace

QString ParserAgentExchangeFolder::DefaultPath() {
    const QString configured = qEnvironmentVariable("KEP_ORATOPG_DIR");
    if (!configured.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(configured));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir::cleanPath(runtime + u"/OraToPGServer"_s);
    return u"/tmp/OraToPGServer-"_s + currentUserName();
}

ParserAgentExchangeFolder::~ParserAgentExchangeFolder() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ParserAgentExchangeFolder::open(const QString& path, QString& failure, IfMissing ifMissing) {
    // Any previous folder is closed first, and m_path is set before any check, so path() names the
    // folder even after a failed open.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_path = path;
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW refuses a link as the last component, and O_DIRECTORY refuses anything but a
    // folder; whyNoFolder() tells these failures apart.
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(native.constData(), flags);
    if (fd < 0 && errno == ENOENT && ifMissing == IfMissing::Create) {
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
    // This is the effective user id, the one new files are created as; the owner's own permission
    // bits are not checked.
    if (info.st_uid != ::geteuid()) {
        failure = u"The exchange folder \"%1\" belongs to another user"_s.arg(path);
        return false;
    }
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

bool ParserAgentExchangeFolder::contains(const QString& name) const {
    struct stat info {};
    return ::fstatat(m_fd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

ParserAgentExchangeFolder::NewFile
ParserAgentExchangeFolder::writeNewFile(const QByteArray& name, const QByteArray& contents) {
    // O_CREAT with O_EXCL and O_NOFOLLOW fails when the name exists in any form, a dangling link
    // included, so an existing file is never written through or over.
    KeldFileDescriptor file(::openat(m_fd, name.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.fd() < 0)
        return NewFile::NotCreated;
    if (!WriteToDescriptor(file.fd(), contents) || !file.close()) {
        // errno is saved across unlinkat, so the caller's SystemErrorText(errno) reports the write
        // or close failure rather than the removal.
        const int error = errno;
        ::unlinkat(m_fd, name.constData(), 0);
        errno = error;
        return NewFile::NotWritten;
    }
    return NewFile::Written;
}

bool ParserAgentExchangeFolder::create(const QString& name, const QByteArray& contents,
                                       QString& failure) {
    const NewFile result = writeNewFile(QFile::encodeName(name), contents);
    if (result != NewFile::Written) {
        failure = u"Cannot %1 the request \"%2\": %3"_s.arg(
            result == NewFile::NotCreated ? u"create"_s : u"write"_s, filePath(name),
            SystemErrorText(errno));
        return false;
    }
    return true;
}

bool ParserAgentExchangeFolder::place(const QString& name, const QByteArray& contents,
                                      QString& failure) {
    const QByteArray temporary = temporaryNameFor(name);
    // renameat within one folder replaces the name in one step, so a reader finds either the old
    // entry or the whole new file.
    if (writeNewFile(temporary, contents) != NewFile::Written ||
        ::renameat(m_fd, temporary.constData(), m_fd, QFile::encodeName(name).constData()) != 0) {
        const int error = errno;
        ::unlinkat(m_fd, temporary.constData(), 0);
        failure =
            u"Cannot write the answer \"%1\": %2"_s.arg(filePath(name), SystemErrorText(error));
        return false;
    }
    return true;
}

void ParserAgentExchangeFolder::remove(const QString& name) {
    ::unlinkat(m_fd, QFile::encodeName(name).constData(), 0);
}

ParserAgentExchangeFolder::ReadResult
ParserAgentExchangeFolder::read(const QString& name, FileRole role, qint64 maxBytes,
                                const QDeadlineTimer& deadline, QByteArray& bytes,
                                QString& failure) const {
    bytes.clear();
    const QString noun = nounOf(role);
    const QString path = filePath(name);
    // Not blocking: a FIFO would otherwise hold the open until somebody writes into it.
    KeldFileDescriptor file(::openat(m_fd, QFile::encodeName(name).constData(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // ELOOP is what O_NOFOLLOW gives for a link, and it is final. Any other failure, such as the
    // file not being there yet, is NotOpened so the caller may try again.
    if (file.fd() < 0) {
        if (errno == ELOOP) {
            failure = u"%1 \"%2\" is a symbolic link"_s.arg(noun, path);
            return ReadResult::Refused;
        }
        failure = u"%1 cannot be opened: %2"_s.arg(noun, SystemErrorText(errno));
        return ReadResult::NotOpened;
    }
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) {
        failure = u"%1 cannot be read: %2"_s.arg(noun, SystemErrorText(errno));
        return ReadResult::Refused;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = u"%1 \"%2\" is not a regular file"_s.arg(noun, path);
        return ReadResult::Refused;
    }
    if (info.st_uid != ::geteuid()) {
        failure = u"%1 \"%2\" belongs to another user"_s.arg(noun, path);
        return ReadResult::Refused;
    }
    // The size from fstat rejects a file already too large before any byte is read; the loop below
    // catches one that grows afterwards.
    if (info.st_size > maxBytes) {
        failure = tooLargeReason(role, maxBytes);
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
            failure = u"%1 cannot be read: %2"_s.arg(noun, SystemErrorText(errno));
            bytes.clear();
            return ReadResult::Refused;
        }
        // End of file means success even if the deadline has passed meanwhile, since the deadline
        // is checked only after a chunk is appended.
        if (got == 0)
            return ReadResult::Read;
        // Say maxBytes is 100, and the file is 80 bytes at fstat but 150 bytes when read. The
        // first chunk brings bytes to 150, which is over 100, so the read is refused.
        if (bytes.size() + got > maxBytes) {
            failure = tooLargeReason(role, maxBytes);
            bytes.clear();
            return ReadResult::Refused;
        }
        bytes.append(chunk, got);
        if (deadline.hasExpired()) {
            failure = u"%1 could not be read in time"_s.arg(noun);
            bytes.clear();
            return ReadResult::Refused;
        }
    }
}
