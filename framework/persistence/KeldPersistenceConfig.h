#pragma once

#include "KeldPersistenceSwitchboard.h"

// The process-wide switchboard of the property store: one reader and one writer at a time, for
// the current file. Callers set the path, take the reader or writer, read or write, flush the
// writer and release it. Setting another path releases both without flushing.
class TKeldPersistenceConfig {
public:
    TKeldPersistenceConfig() = delete;

    static void SetPersistencePath(const QString& path);
    static const QString& GetPersistencePath();

    // The reader (writer) for the current path, made from ReaderClass (WriterClass) on first
    // use. Throws "Unknown persistence class!" when the class is not file based, and the file's
    // error when it cannot be read; nothing is kept then. The switchboard owns what it returns.
    static IKeldReader* GetReader();
    static IKeldWriter* GetWriter();
    static void ReleaseReader();
    static void ReleaseWriter();

    // Changing a class releases the current instance.
    static void SetReaderClass(const TKeldReaderClass& readerClass);
    static void SetWriterClass(const TKeldWriterClass& writerClass);
    static const TKeldReaderClass& ReaderClass();
    static const TKeldWriterClass& WriterClass();
};

// Start-up: the default reader and writer classes are the property-table ones.
void InitializePersistence();
// Shut-down: releases the reader and writer.
void FinalizePersistence();
