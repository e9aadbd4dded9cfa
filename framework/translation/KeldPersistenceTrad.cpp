/*
 * Backs every static member of TKeldPersistenceTrad with one switchboard, made on first use with
 * the XML translation reader and writer classes. SetPersistencePath turns a form name into that
 * form's file in the current language before handing it to the switchboard.
 */
#include "KeldPersistenceTrad.h"

#include "KeldTranslationFile.h"
#include "KeldTranslationSwitches.h"
#include "KeldXMLControlReaderT.h"
#include "KeldXMLControlWriterT.h"

namespace {
TKeldPersistenceSwitchboard& board() {
    // A function-local static is built once, on the first call, so the default classes are in
    // place even before InitializeTranslation runs.
    static TKeldPersistenceSwitchboard instance(ReaderClassOf<TKeldXMLControlReaderT>(),
                                                WriterClassOf<TKeldXMLControlWriterT>());
    return instance;
}
} // namespace

void TKeldPersistenceTrad::SetPersistencePath(const QString& formName) {
    // CurrentLanguage is read at each call; a language change reaches only paths set after it.
    board().SetPath(KeldTranslationFile::PathFor(formName, CurrentLanguage));
}

const QString& TKeldPersistenceTrad::GetPersistencePath() {
    return board().Path();
}
IKeldReader* TKeldPersistenceTrad::GetReader() {
    return board().GetReader();
}
IKeldWriter* TKeldPersistenceTrad::GetWriter() {
    return board().GetWriter();
}
void TKeldPersistenceTrad::ReleaseReader() {
    board().ReleaseReader();
}
void TKeldPersistenceTrad::ReleaseWriter() {
    board().ReleaseWriter();
}

void TKeldPersistenceTrad::SetReaderClass(const TKeldReaderClass& readerClass) {
    board().SetReaderClass(readerClass);
}

void TKeldPersistenceTrad::SetWriterClass(const TKeldWriterClass& writerClass) {
    board().SetWriterClass(writerClass);
}

void InitializeTranslation() {
    // Puts back the default classes, in case a caller replaced them.
    TKeldPersistenceTrad::SetReaderClass(ReaderClassOf<TKeldXMLControlReaderT>());
    TKeldPersistenceTrad::SetWriterClass(WriterClassOf<TKeldXMLControlWriterT>());
}

void FinalizeTranslation() {
    TKeldPersistenceTrad::ReleaseReader();
    TKeldPersistenceTrad::ReleaseWriter();
}
