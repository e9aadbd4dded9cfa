#pragma once

#include <QByteArray>
#include <QString>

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
// truncated mix: the bytes go to a temporary file in the same folder, are flushed to disk and the
// temporary file is renamed over the old one, which keeps its permissions. A link at `path` is
// handled as `link` says. On failure the old file is intact and EFCreateError names the file and
// the reason.
void WriteFileAtomically(const QString& path, const QByteArray& contents,
                         LinkAtPath link = LinkAtPath::ReplaceTarget);
