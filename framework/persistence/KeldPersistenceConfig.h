#pragma once

#include "KeldPersistentIntf.h"

#include <memory>

// A class of reader or writer, as the switchboard instantiates it.
template <typename Interface> struct TKeldPersistenceClass {
    using Factory = std::unique_ptr<Interface> (*)();
    Factory Create = nullptr;
    bool operator==(const TKeldPersistenceClass&) const = default;
};
using TKeldReaderClass = TKeldPersistenceClass<IKeldReader>;
using TKeldWriterClass = TKeldPersistenceClass<IKeldWriter>;

template <typename Reader> std::unique_ptr<IKeldReader> CreateReaderOf() {
    return std::make_unique<Reader>();
}
template <typename Writer> std::unique_ptr<IKeldWriter> CreateWriterOf() {
    return std::make_unique<Writer>();
}
// The class of Reader (Writer): two calls for the same type give equal classes.
template <typename Reader> TKeldReaderClass ReaderClassOf() {
    return {&CreateReaderOf<Reader>};
}
template <typename Writer> TKeldWriterClass WriterClassOf() {
    return {&CreateWriterOf<Writer>};
}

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
