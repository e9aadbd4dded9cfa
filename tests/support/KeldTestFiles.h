#pragma once

#include <QFile>
#include <QString>

// The whole of a UTF-8 text file; empty when it cannot be read.
inline QString ReadTextFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
