#include "KeldRegularFile.h"

#include "KeldExceptions.h"
#include "KeldFileDescriptor.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray ReadRegularFile(const QString& path) {
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer; reads of a
    // regular file do not heed it.
    const KeldFileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0)
        throw EFOpenError(path, SystemErrorText(errno));
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0)
        throw EFOpenError(path, SystemErrorText(errno));
    if (!S_ISREG(info.st_mode))
        throw EFOpenError(path, QStringLiteral("It is not a regular file."));

    QByteArray contents;
    contents.reserve(qsizetype(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EFOpenError(path, SystemErrorText(errno));
        if (got == 0)
            return contents;
        contents.append(buffer, qsizetype(got));
    }
}
