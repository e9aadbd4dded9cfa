#include "KeldAtomicFile.h"

#include "KeldExceptions.h"
#include "KeldRegularFile.h"
#include "KeldReplacementFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {
KeldWriteStepObserver stepObserver = nullptr;

void notify(KeldWriteStep step, const QString& path) {
    if (stepObserver)
        stepObserver(step, path);
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// How a file placed by a group write is put back when a later file of the group cannot be placed:
// the old file's contents made ready to be placed again, or, when there was no old file, the path
// of the new one to remove.
struct PutBack {
    std::unique_ptr<KeldReplacementFile> oldFile;
    QString created;
};

PutBack preparePutBack(const KeldReplacementFile& replacement) {
    const QFileInfo target(replacement.target());
    if (!target.exists())
        return {nullptr, replacement.target()};
    try {
        return {std::make_unique<KeldReplacementFile>(replacement.path(),
                                                      ReadRegularFile(replacement.target())),
                QString()};
    } catch (const EFOpenError& error) {
        throw EFCreateError(replacement.path(),
                            QStringLiteral("It could not be put back if a later file failed: %1")
                                .arg(error.message()));
    }
}

// Puts back the first `count` files after `failure`, and throws: `failure` when every one is as it
// was again, else an error that names those that are not.
[[noreturn]] void putBackAndThrow(std::vector<PutBack>& putBacks, size_t count,
                                  const EFCreateError& failure) {
    QStringList notPutBack;
    for (size_t i = 0; i < count; ++i) {
        try {
            if (putBacks[i].oldFile)
                putBacks[i].oldFile->place();
            else if (::unlink(QFile::encodeName(putBacks[i].created).constData()) != 0)
                throw EFCreateError(putBacks[i].created, SystemErrorText(errno));
        } catch (const EFCreateError& error) {
            notPutBack.append(error.message());
        }
    }
    if (notPutBack.isEmpty())
        throw failure;
    throw EKeldError(failure.message() +
                     QStringLiteral(" The files written before it could not "
                                    "all be put back: ") +
                     notPutBack.join(QLatin1Char(' ')));
}
} // namespace

void WriteFileAtomically(const QString& path, const QByteArray& contents, LinkAtPath link) {
    // A link made at `path` after this check is not followed either: the replacement is renamed
    // over the entry of that name, never over the file it points to.
    if (link == LinkAtPath::Refuse && QFileInfo(path).isSymLink())
        throw EFCreateError(path, QStringLiteral("It is a symbolic link, which is not replaced."));
    WriteFilesAtomically({{path, contents}});
}

void WriteFilesAtomically(const QList<std::pair<QString, QByteArray>>& files) {
    std::vector<std::unique_ptr<KeldReplacementFile>> replacements;
    for (const auto& [path, contents] : files) {
        replacements.push_back(std::make_unique<KeldReplacementFile>(path, contents));
        notify(KeldWriteStep::Prepared, path);
    }
    // The last file has nothing after it that could fail.
    std::vector<PutBack> putBacks;
    for (size_t i = 0; i + 1 < replacements.size(); ++i)
        putBacks.push_back(preparePutBack(*replacements[i]));

    for (size_t i = 0; i < replacements.size(); ++i) {
        try {
            replacements[i]->place();
        } catch (const EFCreateError& error) {
            putBackAndThrow(putBacks, i, error);
        }
    }
    if (!files.isEmpty())
        notify(KeldWriteStep::Placed, files.last().first);

    QSet<QString> folders;
    for (const auto& replacement : replacements)
        folders.insert(QFileInfo(replacement->target()).absolutePath());
    for (const QString& folder : std::as_const(folders))
        syncFolder(folder);
}

void RemoveStaleReplacements(const QString& path) {
    const QFileInfo target(KeldReplacementFile::targetOf(path));
    const QString prefix = KeldReplacementFile::temporaryPrefix(target.fileName());
    const QDir folder = target.absoluteDir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        // mkostemp ends the name with six characters of its own
        if (entry.size() != prefix.size() + 6 || !entry.startsWith(prefix))
            continue;
        if (!QFile::remove(folder.filePath(entry)))
            qWarning("Cannot remove the leftover \"%s\" of an interrupted save.",
                     qUtf8Printable(folder.filePath(entry)));
    }
}

void SetWriteStepObserver(KeldWriteStepObserver observer) {
    stepObserver = observer;
}

bool WriteToDescriptor(int fd, const QByteArray& contents) {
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
