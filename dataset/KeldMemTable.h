#pragma once

#include "KeldDataSet.h"

struct TKeldTableContent;

// An in-memory table: a dataset whose records live only in memory, with the structure of its
// FieldDefs and IndexDefs, and that can be saved to and loaded from a table file (see
// TKeldTableFile for the formats, chosen by the file name).
//
//     TKeldMemTable table;
//     table.FieldDefs().Add("Key", ftString, 200);
//     table.FieldDefs().Add("Property", ftString, 50);
//     table.FieldDefs().Add("Value", ftString, 250);
//     table.CreateDataSet();
//     table.AddIndex("Unic", "Key;Property");
//     table.SetIndexName("Unic");
//
// Close drops the records; Open without a file opens an empty table, as CreateDataSet does.
class TKeldMemTable : public TKeldDataSet {
    Q_OBJECT

public:
    explicit TKeldMemTable(QObject* owner = nullptr);

    // Makes an empty table from FieldDefs and IndexDefs and opens it, closing the current one.
    // Throws EDataSetError when there are no field definitions.
    void CreateDataSet();

    // Writes the whole table (fields, records, index definitions, current index) to `fileName`,
    // replacing it atomically; a record being edited is posted or cancelled first
    // (CheckBrowseMode). Throws EFCreateError when the file cannot be written.
    void SaveToFile(const QString& fileName);
    // Replaces structure and records with those of the file and opens the table on its first
    // record. Throws EFOpenError or EDataSetFileError; the table is unchanged then.
    void LoadFromFile(const QString& fileName);
    // As LoadFromFile, from a table file's contents already in memory: `fileName` chooses the
    // format and is named in errors, but no file is read. Throws EDataSetFileError.
    void LoadFromBytes(const QByteArray& bytes, const QString& fileName);

protected:
    std::shared_ptr<TKeldRecordStore> InternalOpen() override;

private:
    // Replaces structure and records with those of a loaded file and opens the table.
    void openContent(TKeldTableContent&& content);

    std::shared_ptr<TKeldRecordStore> m_loaded;
};
