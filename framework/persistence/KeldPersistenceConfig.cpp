#include "KeldPersistenceConfig.h"

#include "KeldExceptions.h"
#include "KeldXMLControlReader.h"
#include "KeldXMLControlWriter.h"

namespace {
struct Switchboard {
    QString path;
    std::unique_ptr<IKeldReader> reader;
    std::unique_ptr<IKeldWriter> writer;
    TKeldReaderClass readerClass = ReaderClassOf<TKeldXMLControlReader>();
    TKeldWriterClass writerClass = WriterClassOf<TKeldXMLControlWriter>();
};

Switchboard& board() {
    static Switchboard instance;
    return instance;
}

// Makes an instance of `kind`, which must derive from FileBase, and opens the current path.
template <typename FileBase, typename Interface>
std::unique_ptr<Interface> makeForPath(const TKeldPersistenceClass<Interface>& kind) {
    std::unique_ptr<Interface> instance = kind.Create ? kind.Create() : nullptr;
    auto* file = dynamic_cast<FileBase*>(instance.get());
    if (!file)
        throw EKeldError(QStringLiteral("Unknown persistence class!"));
    file->SetFileName(board().path);
    return instance;
}
} // namespace

void TKeldPersistenceConfig::SetPersistencePath(const QString& path) {
    if (path == board().path)
        return;
    ReleaseReader();
    ReleaseWriter();
    board().path = path;
}

const QString& TKeldPersistenceConfig::GetPersistencePath() {
    return board().path;
}

IKeldReader* TKeldPersistenceConfig::GetReader() {
    if (!board().reader)
        board().reader = makeForPath<TKeldFileReader>(board().readerClass);
    return board().reader.get();
}

IKeldWriter* TKeldPersistenceConfig::GetWriter() {
    if (!board().writer)
        board().writer = makeForPath<TKeldFileWriter>(board().writerClass);
    return board().writer.get();
}

void TKeldPersistenceConfig::ReleaseReader() {
    board().reader.reset();
}

void TKeldPersistenceConfig::ReleaseWriter() {
    board().writer.reset();
}

void TKeldPersistenceConfig::SetReaderClass(const TKeldReaderClass& readerClass) {
    if (readerClass == board().readerClass)
        return;
    ReleaseReader();
    board().readerClass = readerClass;
}

void TKeldPersistenceConfig::SetWriterClass(const TKeldWriterClass& writerClass) {
    if (writerClass == board().writerClass)
        return;
    ReleaseWriter();
    board().writerClass = writerClass;
}

const TKeldReaderClass& TKeldPersistenceConfig::ReaderClass() {
    return board().readerClass;
}

const TKeldWriterClass& TKeldPersistenceConfig::WriterClass() {
    return board().writerClass;
}

void InitializePersistence() {
    TKeldPersistenceConfig::SetReaderClass(ReaderClassOf<TKeldXMLControlReader>());
    TKeldPersistenceConfig::SetWriterClass(WriterClassOf<TKeldXMLControlWriter>());
}

void FinalizePersistence() {
    TKeldPersistenceConfig::ReleaseReader();
    TKeldPersistenceConfig::ReleaseWriter();
}
