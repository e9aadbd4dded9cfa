#pragma once

#include <QByteArray>
#include <QString>

// Replaces `path` with `contents` so that readers see either the old file or the new one, never a
// truncated mix: the bytes go to a temporary file in the same folder, are flushed to disk and the
// temporary file is renamed over the old one, which keeps its permissions. On failure the old
// file is intact and EFCreateError names the file and the reason.
void WriteFileAtomically(const QString& path, const QByteArray& contents);

// Writes `contents` whole to the open descriptor `fd`, going on after interrupted and short
// writes. False with errno set when it cannot (ENOSPC when the system writes nothing and gives no
// reason).
bool WriteToDescriptor(int fd, const QByteArray& contents);
