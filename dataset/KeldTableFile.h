#pragma once

#include "KeldIndexDefs.h"
#include "KeldRecordStore.h"

#include <QByteArray>
#include <QString>
#include <memory>

// Everything a table file holds: the records with their fields, the index definitions (built in
// the store) and the current index.
struct TKeldTableContent {
    std::shared_ptr<TKeldRecordStore> Store;
    TKeldIndexDefs IndexDefs;
    QString IndexName;
    QString IndexFieldNames;
};

// Table files. The format follows the file name: a name ending in ".json", in any letter case,
// is JSON (TKeldJsonTableFormat); any other name, also one without an extension, is the binary
// format (TKeldBinaryTableFormat). Names are used exactly as given.
//
// Save replaces the file atomically (WriteFileAtomically), so a failed save leaves the old file
// as it was and throws EFCreateError. Load throws EFOpenError when the file cannot be read and
// EDataSetFileError, naming the file, when its contents are not a sound table: empty,
// truncated, damaged, of another kind, of a newer format version, or with values that do not
// fit their fields or keys that break a unique index.
class TKeldTableFile {
public:
    enum class Format { Binary, Json };

    static Format FormatOf(const QString& fileName);

    static void Save(const QString& fileName, const TKeldRecordStore& store,
                     const TKeldIndexDefs& indexDefs, const QString& indexName,
                     const QString& indexFieldNames);
    static TKeldTableContent Load(const QString& fileName);

    static QByteArray ToBytes(Format format, const TKeldRecordStore& store,
                              const TKeldIndexDefs& indexDefs, const QString& indexName,
                              const QString& indexFieldNames);
    // `fileName` is only named in errors.
    static TKeldTableContent FromBytes(Format format, const QByteArray& bytes,
                                       const QString& fileName);

    // For the format readers: checks `record` against the fields and adds it as record `number`
    // (0-based, for the message); builds the indexes and checks the current index when all
    // records are in. Failures throw EDataSetFileError naming `fileName`.
    static void AddRecord(const QString& fileName, TKeldRecordStore& store,
                          const TKeldRecordBuffer& record, qsizetype number);
    static void Finish(const QString& fileName, TKeldTableContent& content);
};
