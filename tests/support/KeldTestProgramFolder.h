#pragma once

#include "KeldProgramFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh temporary folder used as the program folder while the object lives, so that no
// parameter, design or catalogue file of another run is found. The program folder is reset and
// the folder removed when the object goes. Tests check isValid() before relying on it.
class TTestProgramFolder {
public:
    TTestProgramFolder() {
        if (m_dir.isValid())
            SetProgramFolder(m_dir.path());
    }
    TTestProgramFolder(const TTestProgramFolder&) = delete;
    TTestProgramFolder& operator=(const TTestProgramFolder&) = delete;
    ~TTestProgramFolder() { SetProgramFolder(QString()); }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // The files in the folder, sorted by name.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    bool write(const QString& name, const QByteArray& bytes) const {
        QFile file(filePath(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    }
    // The file's bytes; null when it cannot be read.
    QByteArray read(const QString& name) const {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};
