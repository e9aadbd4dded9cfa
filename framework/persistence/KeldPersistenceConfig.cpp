/*
 * Forwards every static call of TKeldPersistenceConfig to one switchboard whose reader and writer
 * classes start as the XML control ones. InitializePersistence sets those same classes again,
 * which releases nothing because equal classes are ignored. FinalizePersistence destroys both
 * instances.
 */
#include "KeldPersistenceConfig.h"

#include "KeldXMLControlReader.h"
#include "KeldXMLControlWriter.h"

namespace {
TKeldPersistenceSwitchboard& board() {
    // A function-local static is built on its first call, so the switchboard exists before any
    // caller reaches it.
    static TKeldPersistenceSwitchboard instance(ReaderClassOf<TKeldXMLControlReader>(),
                                                WriterClassOf<TKeldXMLControlWriter>());
    return instance;
}
} // namespace

void TKeldPersistenceConfig::SetPersistencePath(const QString& path) {
    board().SetPath(path);
}
const QString& TKeldPersistenceConfig::GetPersistencePath() {
    return board().Path();
}
IKeldReader* TKeldPersistenceConfig::GetReader() {
    return board().GetReader();
}
IKeldWriter* TKeldPersistenceConfig::GetWriter() {
    return board().GetWriter();
}
void TKeldPersistenceConfig::ReleaseReader() {
    board().ReleaseReader();
}
void TKeldPersistenceConfig::ReleaseWriter() {
    board().ReleaseWriter();
}

void TKeldPersistenceConfig::SetReaderClass(const TKeldReaderClass& readerClass) {
    board().SetReaderClass(readerClass);
}

void TKeldPersistenceConfig::SetWriterClass(const TKeldWriterClass& writerClass) {
    board().SetWriterClass(writerClass);
}

const TKeldReaderClass& TKeldPersistenceConfig::ReaderClass() {
    return board().ReaderClass();
}
const TKeldWriterClass& TKeldPersistenceConfig::WriterClass() {
    return board().WriterClass();
}

void InitializePersistence() {
    TKeldPersistenceConfig::SetReaderClass(ReaderClassOf<TKeldXMLControlReader>());
    TKeldPersistenceConfig::SetWriterClass(WriterClassOf<TKeldXMLControlWriter>());
}

void FinalizePersistence() {
    TKeldPersistenceConfig::ReleaseReader();
    TKeldPersistenceConfig::ReleaseWriter();
}
