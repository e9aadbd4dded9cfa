#pragma once

// File, folder and environment helpers shared by the tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

// The whole of a UTF-8 text file; empty when it cannot be read.
inline QString ReadTextFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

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

// The permission bits of `path` (with set-user, set-group and sticky); -1 when it does not exist.
inline int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Everything in `dir`, hidden files included, sorted by name.
inline QStringList entries(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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

// While the object lives no file may grow past `bytes`: a write beyond fails with EFBIG, as on a
// full disk, for every user, root included. SIGXFSZ, which comes with that failure and would end
// the process, is ignored meanwhile. Tests check isValid() before relying on it.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &m_oldAction);
        if (::getrlimit(RLIMIT_FSIZE, &m_oldLimit) != 0)
            return;
        rlimit limited = m_oldLimit;
        limited.rlim_cur = std::min(bytes, m_oldLimit.rlim_max);
        m_valid = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~ScopedFileSizeLimit() {
        if (m_valid)
            ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    bool isValid() const { return m_valid; }

private:
    struct sigaction m_oldAction {};
    rlimit m_oldLimit{};
    bool m_valid = false;
};

// A folder of its own for every test function: the test class's init() renews it and its
// cleanup() drops it, folder and files. `Folder` is QTemporaryDir or TTestProgramFolder.
template <typename Folder> class PerTestFolder {
public:
    // False when the new folder could not be made.
    bool renew() { return m_folder.emplace().isValid(); }
    void drop() { m_folder.reset(); }
    const Folder* operator->() const { return &*m_folder; }

private:
    std::optional<Folder> m_folder;
};

} // namespace testfiles
