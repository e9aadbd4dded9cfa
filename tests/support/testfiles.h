#pragma once

// Small file helpers shared by the platform tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <optional>

namespace testfiles {

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Everything in `dir`, hidden files included, sorted by name.
inline QStringList entries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Whether the file system stops us creating a file in `dir`, which the caller has made read-only.
// It does not for root, so tests of that failure skip themselves there.
inline bool creationIsRefused(const QString& dir) {
    const QString probe = dir + QStringLiteral("/.probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return true;
    file.close();
    QFile::remove(probe);
    return false;
}

// Whether the file system stops us reading `path`, which the caller has made unreadable.
inline bool readingIsRefused(const QString& path) {
    QFile file(path);
    return !file.open(QIODevice::ReadOnly);
}

// The message of the `E` that `call` throws, or nothing when it returns normally. Any other
// exception escapes, so QtTest reports it as a failure.
template <typename E, typename F> std::optional<QString> thrownMessage(F&& call) {
    try {
        call();
    } catch (const E& error) {
        return error.message();
    }
    return std::nullopt;
}

// Sets an environment variable for the lifetime of the object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace testfiles
