#pragma once

#include "KeldPersistenceConfig.h"

// The switchboard of translation files, the twin of TKeldPersistenceConfig: one translation
// reader and one writer at a time, for the current form's file. Callers set the form's name, take
// the reader or writer, read or write, flush the writer and release it.
class TKeldPersistenceTrad {
public:
    TKeldPersistenceTrad() = delete;

    // The form whose translation file is used: the path becomes the file of that name in
    // CurrentLanguage (KeldTranslationFile::PathFor). A path other than the current one releases
    // the reader and writer without flushing.
    static void SetPersistencePath(const QString& formName);
    static const QString& GetPersistencePath();

    // The reader (writer) for the current path, made from the reader (writer) class on first
    // use. Throws "Unknown persistence class!" when the class is not file based, and the file's
    // error when it cannot be read; nothing is kept then. The switchboard owns what it returns.
    static IKeldReader* GetReader();
    static IKeldWriter* GetWriter();
    static void ReleaseReader();
    static void ReleaseWriter();

    // Changing a class releases the current instance.
    static void SetReaderClass(const TKeldReaderClass& readerClass);
    static void SetWriterClass(const TKeldWriterClass& writerClass);
};

// Start-up: the default classes are TKeldXMLControlReaderT and TKeldXMLControlWriterT.
void InitializeTranslation();
// Shut-down: releases the reader and writer.
void FinalizeTranslation();
