#pragma once

#include <QString>

class QObject;

// The keyed property store's writer: (key, property, value) triples, written to the store and
// kept only after Flush. Forms write their sizes, positions and colours through it, grids their
// layouts, and the translation store its texts.
class IKeldWriter {
public:
    virtual ~IKeldWriter() = default;
    // A value of a kind (used by the translation store).
    virtual void WriteProperty(const QString& Key, int Kind, const QString& Value) = 0;
    // The published property PropName of Obj, as text, under (Key, PropName).
    virtual void WriteProperty(const QString& Key, const QObject* Obj, const QString& PropName) = 0;
    virtual void WriteProperty(const QString& Key, const QString& Prop, const QString& Value) = 0;
    virtual void Flush() = 0;
};

// The keyed property store's reader. Missing values read as empty text, which callers turn into
// their defaults.
class IKeldReader {
public:
    virtual ~IKeldReader() = default;
    virtual void ReadValue(const QString& Key, int Kind, QString& Result,
                           const QString& Default) = 0;
    virtual void ReadProperty(const QString& Key, QObject* Obj, const QString& PropName) = 0;
    virtual void ReadProperty(const QString& Key, const QString& Prop, QString& Value) = 0;
};

// A writer whose store is a file.
class TKeldFileWriter : public IKeldWriter {
public:
    const QString& FileName() const { return FFileName; }
    virtual void SetFileName(const QString& fileName) { FFileName = fileName; }

protected:
    QString FFileName;
};

// A reader whose store is a file.
class TKeldFileReader : public IKeldReader {
public:
    const QString& FileName() const { return FFileName; }
    virtual void SetFileName(const QString& fileName) { FFileName = fileName; }

protected:
    QString FFileName;
};
