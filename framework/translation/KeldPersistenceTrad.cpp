#include "KeldPersistenceTrad.h"

#include "KeldExceptions.h"
#include "KeldTranslationFile.h"
#include "KeldTranslationSwitches.h"
#include "KeldXMLControlReaderT.h"
#include "KeldXMLControlWriterT.h"

namespace {
struct Switchboard {
    QString path;
    std::unique_ptr<IKeldReader> reader;
    std::unique_ptr<IKeldWriter> writer;
    TKeldReaderClass readerClass = ReaderClassOf<TKeldXMLControlReaderT>();
    TKeldWriterClass writerClass = WriterClassOf<TKeldXMLControlWriterT>();
};

Switchboard& board() {
    static Switchboard instance;
    return instance;
}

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

void TKeldPersistenceTrad::SetPersistencePath(const QString& formName) {
    const QString path = KeldTranslationFile::PathFor(formName, CurrentLanguage);
    if (path == board().path)
        return;
    ReleaseReader();
    ReleaseWriter();
    board().path = path;
}

const QString& TKeldPersistenceTrad::GetPersistencePath() {
    return board().path;
}

IKeldReader* TKeldPersistenceTrad::GetReader() {
    if (!board().reader)
        board().reader = makeForPath<TKeldFileReader>(board().readerClass);
    return board().reader.get();
}

IKeldWriter* TKeldPersistenceTrad::GetWriter() {
    if (!board().writer)
        board().writer = makeForPath<TKeldFileWriter>(board().writerClass);
    return board().writer.get();
}

void TKeldPersistenceTrad::ReleaseReader() {
    board().reader.reset();
}

void TKeldPersistenceTrad::ReleaseWriter() {
    board().writer.reset();
}

void TKeldPersistenceTrad::SetReaderClass(const TKeldReaderClass& readerClass) {
    if (readerClass == board().readerClass)
        return;
    ReleaseReader();
    board().readerClass = readerClass;
}

void TKeldPersistenceTrad::SetWriterClass(const TKeldWriterClass& writerClass) {
    if (writerClass == board().writerClass)
        return;
    ReleaseWriter();
    board().writerClass = writerClass;
}

void InitializeTranslation() {
    TKeldPersistenceTrad::SetReaderClass(ReaderClassOf<TKeldXMLControlReaderT>());
    TKeldPersistenceTrad::SetWriterClass(WriterClassOf<TKeldXMLControlWriterT>());
}

void FinalizeTranslation() {
    TKeldPersistenceTrad::ReleaseReader();
    TKeldPersistenceTrad::ReleaseWriter();
}
