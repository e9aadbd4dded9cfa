#pragma once

#include "KeldPersistentIntf.h"

#include <QString>
#include <memory>

// A class of reader or writer, as a switchboard instantiates it.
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

// One reader and one writer at a time, for the current file, made from a reader and a writer
// class: the state behind the property store's switchboard (TKeldPersistenceConfig) and the
// translation files' one. Setting another path, or another class, releases what it affects
// without flushing.
class TKeldPersistenceSwitchboard {
public:
    TKeldPersistenceSwitchboard(const TKeldReaderClass& readerClass,
                                const TKeldWriterClass& writerClass);

    void SetPath(const QString& path);
    const QString& Path() const { return m_path; }

    // The reader (writer) for the current path, made from the class on first use. Throws
    // "Unknown persistence class!" when the class is not file based, and the file's error when it
    // cannot be read; nothing is kept then. The switchboard owns what it returns.
    IKeldReader* GetReader();
    IKeldWriter* GetWriter();
    void ReleaseReader() { m_reader.reset(); }
    void ReleaseWriter() { m_writer.reset(); }

    void SetReaderClass(const TKeldReaderClass& readerClass);
    void SetWriterClass(const TKeldWriterClass& writerClass);
    const TKeldReaderClass& ReaderClass() const { return m_readerClass; }
    const TKeldWriterClass& WriterClass() const { return m_writerClass; }

private:
    QString m_path;
    std::unique_ptr<IKeldReader> m_reader;
    std::unique_ptr<IKeldWriter> m_writer;
    TKeldReaderClass m_readerClass;
    TKeldWriterClass m_writerClass;
};
