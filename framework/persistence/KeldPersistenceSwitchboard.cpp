/*
 * Keeps one lazily made reader and writer for the current path. GetReader and GetWriter build an
 * instance from the class's factory and give it the path; changing the path or a class destroys
 * what it affects, so the next Get makes a new one. An equal path or class keeps the instances.
 */
#include "KeldPersistenceSwitchboard.h"

#include "KeldExceptions.h"

namespace {
// Makes an instance of `kind`, which must derive from FileBase, and opens `path`.
template <typename FileBase, typename Interface>
std::unique_ptr<Interface> makeForPath(const TKeldPersistenceClass<Interface>& kind,
                                       const QString& path) {
    // A class with no factory gives null, which fails the cast below and throws like a class that
    // is not file based.
    std::unique_ptr<Interface> instance = kind.Create ? kind.Create() : nullptr;
    auto* file = dynamic_cast<FileBase*>(instance.get());
    // On the throw the unique_ptr frees the instance and the caller's member stays empty, so the
    // next Get tries again.
    if (!file)
        throw EKeldError(QStringLiteral("Unknown persistence class!"));
    file->SetFileName(path);
    return instance;
}
} // namespace

TKeldPersistenceSwitchboard::TKeldPersistenceSwitchboard(const TKeldReaderClass& readerClass,
                                                         const TKeldWriterClass& writerClass)
    : m_readerClass(readerClass)
    , m_writerClass(writerClass) {}

void TKeldPersistenceSwitchboard::SetPath(const QString& path) {
    if (path == m_path)
        return;
    ReleaseReader();
    ReleaseWriter();
    m_path = path;
}

IKeldReader* TKeldPersistenceSwitchboard::GetReader() {
    if (!m_reader)
        m_reader = makeForPath<TKeldFileReader>(m_readerClass, m_path);
    return m_reader.get();
}

IKeldWriter* TKeldPersistenceSwitchboard::GetWriter() {
    if (!m_writer)
        m_writer = makeForPath<TKeldFileWriter>(m_writerClass, m_path);
    return m_writer.get();
}

void TKeldPersistenceSwitchboard::SetReaderClass(const TKeldReaderClass& readerClass) {
    if (readerClass == m_readerClass)
        return;
    // Released first, so the next GetReader builds from the new class.
    ReleaseReader();
    m_readerClass = readerClass;
}

void TKeldPersistenceSwitchboard::SetWriterClass(const TKeldWriterClass& writerClass) {
    if (writerClass == m_writerClass)
        return;
    ReleaseWriter();
    m_writerClass = writerClass;
}
