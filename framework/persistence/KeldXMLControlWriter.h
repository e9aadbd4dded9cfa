#pragma once

#include "KeldPersistentIntf.h"

#include <memory>

class TKeldMemTable;

// Writes property triples into a property table (KeldPropertyTable.h) held in memory; Flush
// replaces the file with the whole table. Nothing reaches the file before Flush.
class TKeldXMLControlWriter : public TKeldFileWriter {
public:
    TKeldXMLControlWriter();
    ~TKeldXMLControlWriter() override;

    // A new name loads that file's table, or starts an empty one when there is no file. The name
    // is used exactly as given. An unreadable or damaged file throws, and the writer keeps its
    // previous name and rows.
    void SetFileName(const QString& fileName) override;

    // Does nothing here; the translation store writes kinds.
    void WriteProperty(const QString& Key, int Kind, const QString& Value) override;
    // The property's value as text: an enumeration by its name, anything else by its text form.
    // A property the object does not have is written as empty text, which removes its row.
    void WriteProperty(const QString& Key, const QObject* Obj, const QString& PropName) override;
    // Key and Prop are stored in upper case. A non-empty value replaces the row's value or adds
    // the row; an empty value removes the row when there is one. Throws EDataSetError for a key,
    // property or value longer than its field (200, 50, 250 characters).
    void WriteProperty(const QString& Key, const QString& Prop, const QString& Value) override;
    // Replaces the file with the table atomically; throws EFCreateError when it cannot.
    void Flush() override;

    // The rows written so far (for inspection).
    const TKeldMemTable* Table() const { return FOutput.get(); }

private:
    std::unique_ptr<TKeldMemTable> FOutput;
};
