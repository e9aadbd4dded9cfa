#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// What WriteFileAtomically does when `path` is a symbolic link.
enum class LinkAtPath {
    // The link stays in place and the file it points to is replaced: a setting file kept
    // elsewhere through a link goes on being found through it.
    ReplaceTarget,
    // Nothing is written: the write fails with EFCreateError. For outputs whose folder others may
    // write into, where a link planted at the output's name would have the file it points to
    // overwritten.
    Refuse,
};

// Replaces `path` with `contents` so that readers see either the old file or the new one, never a
// truncated mix: the bytes go to a replacement beside the file (KeldReplacementFile, which says
// what the new file keeps of the old one), are flushed to disk, and the replacement is renamed
// over the old file. A link at `path` is handled as `link` says. On failure the old file is
// intact and EFCreateError names the file and the reason.
void WriteFileAtomically(const QString& path, const QByteArray& contents,
                         LinkAtPath link = LinkAtPath::ReplaceTarget);

// Writes `contents` whole to the open descriptor `fd`, going on after interrupted and short
// writes. False with errno set when it cannot (ENOSPC when the system writes nothing and gives no
// reason).
bool WriteToDescriptor(int fd, const QByteArray& contents);

// Replaces files that are read together as one change. Every replacement is written and flushed
// before the first file is replaced; the files are then renamed into place one right after the
// other, and when one cannot be placed, those placed before it are put back as they were (a file
// that did not exist is removed again). Throws EFCreateError; the files are then as they were.
void WriteFilesAtomically(const QList<std::pair<QString, QByteArray>>& files);

// Removes what interrupted writes of `path` left behind: the temporary files beside it whose names
// start with KeldReplacementFile::temporaryPrefix(). Call it only while no other writer of the
// file can be at work (under a lock its writers share): a replacement being made would be lost.
// A leftover that cannot be removed is only warned about; it does not stop the next write.
void RemoveStaleReplacements(const QString& path);

// The steps of WriteFileAtomically and WriteFilesAtomically a step observer hears of.
enum class KeldWriteStep {
    Prepared, // the replacement of the file named is written and flushed beside it
    Placed,   // every replacement is in place; the file named is the last one
};
using KeldWriteStepObserver = void (*)(KeldWriteStep step, const QString& path);

// A seam for tests: `observer` hears of every step of every write in the process until it is
// reset with nullptr, the default. A test stops a write between two steps with it (a helper
// process that kills itself there) or disturbs one (a file swapped for a folder).
void SetWriteStepObserver(KeldWriteStepObserver observer);
