#pragma once

#include "KeldTableFile.h"

#include <QByteArray>

// The JSON table file format, for people to read and edit:
//
//   {
//       "format": "KEP table",
//       "version": 1,
//       "fields": [
//           {"name": "Code", "type": "Integer", "required": true},
//           {"name": "Name", "type": "String", "size": 40},
//           {"name": "Price", "type": "FMTBcd", "size": 2, "precision": 12}
//       ],
//       "indexes": [
//           {"name": "ByName", "fields": "Name;Code", "options": ["unique", "caseInsensitive"],
//            "descFields": "Code", "caseInsFields": ""}
//       ],
//       "indexName": "ByName",
//       "indexFieldNames": "",
//       "recordCount": 2,
//       "records": [
//           [1, "Pâine", "3.50"],
//           [2, null, "12.00"]
//       ]
//   }
//
// One record per line, one value per field: null, or for String and WideString a JSON string;
// Smallint, Integer, Largeint a JSON integer; Float a JSON number or "NaN", "Infinity",
// "-Infinity"; BCD and FMTBcd a string with the decimal ("12.50", no more decimals than the
// scale); Date "yyyy-MM-dd"; DateTime "yyyy-MM-ddThh:mm:ss.zzz" (local time; seconds and
// milliseconds may be omitted); Boolean true or false; Blob a Base64 string. Optional members
// ("size", "precision", "required", "options", "descFields", "caseInsFields", "indexes",
// "indexName", "indexFieldNames") default to empty.
//
// A member the reader does not know, a required member that is missing and a member of the
// wrong type are damage, reported with the member and the field or index it belongs to: a
// misspelt "records" must not read as a table without records. "recordCount" is always written
// and, when present, must equal the number of records; files written before it existed have none
// and are read as they are.
class TKeldJsonTableFormat {
public:
    // Still 1 with "recordCount": readers that came before it skip members they do not know, so
    // they read the files written now.
    static constexpr int kVersion = 1;

    static QByteArray Write(const TKeldRecordStore& store, const TKeldIndexDefs& indexDefs,
                            const QString& indexName, const QString& indexFieldNames);
    // Throws EDataSetFileError naming `fileName`.
    static TKeldTableContent Read(const QByteArray& bytes, const QString& fileName);
};
