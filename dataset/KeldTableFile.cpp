/*
 * Chooses a table file's format from its name and routes saving and loading to the JSON or binary
 * writer and reader. Saves build the bytes in memory and pass them to WriteFileAtomically; loads
 * read the whole file first and then hand the bytes to the reader. The readers call AddRecord and
 * Finish, which rewrap data-set errors as file errors naming the file and, for records, the
 * 1-based record number.
 */
#include "KeldTableFile.h"

#include "KeldAtomicFile.h"
#include "KeldBinaryTableFormat.h"
#include "KeldDataSetErrors.h"
#include "KeldFieldValues.h"
#include "KeldJsonTableFormat.h"

#include <QFile>

TKeldTableFile::Format TKeldTableFile::FormatOf(const QString& fileName) {
    // "a.JSON" is JSON, but "a.json.bak" is binary.
    return fileName.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive) ? Format::Json
                                                                           : Format::Binary;
}

QByteArray TKeldTableFile::ToBytes(Format format, const TKeldRecordStore& store,
                                   const TKeldIndexDefs& indexDefs, const QString& indexName,
                                   const QString& indexFieldNames) {
    return format == Format::Json
               ? TKeldJsonTableFormat::Write(store, indexDefs, indexName, indexFieldNames)
               : TKeldBinaryTableFormat::Write(store, indexDefs, indexName, indexFieldNames);
}

void TKeldTableFile::Save(const QString& fileName, const TKeldRecordStore& store,
                          const TKeldIndexDefs& indexDefs, const QString& indexName,
                          const QString& indexFieldNames) {
    WriteFileAtomically(fileName,
                        ToBytes(FormatOf(fileName), store, indexDefs, indexName, indexFieldNames));
}

TKeldTableContent TKeldTableFile::FromBytes(Format format, const QByteArray& bytes,
                                            const QString& fileName) {
    // Empty input is rejected before the format is chosen, so neither reader gets zero bytes.
    if (bytes.isEmpty())
        throw EDataSetFileError(fileName, QStringLiteral("the file is empty"));
    return format == Format::Json ? TKeldJsonTableFormat::Read(bytes, fileName)
                                  : TKeldBinaryTableFormat::Read(bytes, fileName);
}

TKeldTableContent TKeldTableFile::Load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(fileName, file.errorString());
    const QByteArray bytes = file.readAll();
    // A read error partway through is reported as an open error rather than as a damaged table.
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(fileName, file.errorString());
    return FromBytes(FormatOf(fileName), bytes, fileName);
}

void TKeldTableFile::AddRecord(const QString& fileName, TKeldRecordStore& store,
                               const TKeldRecordBuffer& record, qsizetype number) {
    const TKeldFieldDefs& defs = store.FieldDefs();
    try {
        // The record is indexed by field number, so it needs one cell per field.
        for (int field = 0; field < defs.Count(); ++field)
            CheckCellForField(defs[field], record[field]);
        // Errors from InsertRecord are numbered the same way; record number 0 appears as "record
        // 1: …".
        store.InsertRecord(record);
    } catch (const EDataSetError& error) {
        throw EDataSetFileError(
            fileName, QStringLiteral("record %1: %2").arg(number + 1).arg(error.message()));
    }
}

void TKeldTableFile::Finish(const QString& fileName, TKeldTableContent& content) {
    try {
        for (const TKeldIndexDef& def : content.IndexDefs)
            content.Store->AddIndex(def);
        // An empty current index name means no current index; a non-empty one must name a defined
        // index.
        if (!content.IndexName.isEmpty() && !content.Store->FindIndex(content.IndexName))
            throw EDataSetError(
                QStringLiteral("the current index '%1' is not defined").arg(content.IndexName));
        if (!content.IndexFieldNames.isEmpty()) {
            const TKeldIndexDef def = TKeldIndexDefs::FromIndexFieldNames(content.IndexFieldNames);
            // Only the existence of each field in the current index-field list is checked.
            for (const QString& name : TKeldIndexDefs::SplitFieldNames(def.Fields)) {
                if (content.Store->FieldDefs().IndexOf(name) < 0)
                    throw EDataSetError(
                        QStringLiteral("the current index field '%1' does not exist").arg(name));
            }
        }
    } catch (const EDataSetError& error) {
        throw EDataSetFileError(fileName, error.message());
    }
}
