#pragma once

#include <QByteArray>
#include <QString>

// The whole contents of `path`, which has to be a regular file or a symbolic link to one. A FIFO,
// a device or a folder is refused without being read: opening a FIFO waits for a writer that may
// never come, and a device may never end. Throws EFOpenError naming the file and the reason.
QByteArray ReadRegularFile(const QString& path);
