#pragma once

#include "KeldTableFile.h"

#include <QByteArray>
#include <QByteArrayView>

// The binary table file format. All numbers are little-endian.
//
//   offset  size  contents
//   0       8     magic "KEPTBL\r\n"
//   8       4     format version, 1
//   12      8     payload length N
//   20      N     payload
//   20+N    4     CRC-32 (IEEE 802.3, as zlib computes it) of bytes 0 .. 20+N-1
//
// The file is exactly 24 + N bytes long. Payload, where a string is a uint32 byte count followed
// by that many bytes of UTF-8:
//
//   uint32 field count (1 or more), then per field: string name, uint8 type (TKeldFieldType),
//          uint32 size, uint32 precision, uint8 flags (bit 0: required)
//   uint32 index count, then per index: string name, string fields, uint32 options
//          (TKeldIndexOptions), string descending fields, string case-insensitive fields
//   string current index name, string current index field names
//   uint32 record count, then per record: a null bitmap of (field count + 7) / 8 bytes (bit i of
//          byte i / 8 set: field i is null), followed by the values of the fields that are not
//          null, in field order:
//            String, WideString  string
//            Smallint int16, Integer int32, Largeint int64, Float IEEE 754 binary64,
//            BCD int64 and FMTBcd int128 (the value times 10^scale), Date int32 (Julian day),
//            DateTime int64 (Julian day * 86,400,000 + milliseconds since midnight),
//            Boolean uint8 (0 or 1), Blob uint32 byte count and the bytes
//
// Reading checks the checksum before anything else and then every count and length against the
// bytes that remain, so a damaged file is reported, never read past its end, and never makes the
// reader allocate more than the file's size suggests.
class TKeldBinaryTableFormat {
public:
    static constexpr quint32 kVersion = 1;

    static QByteArray Write(const TKeldRecordStore& store, const TKeldIndexDefs& indexDefs,
                            const QString& indexName, const QString& indexFieldNames);
    // Throws EDataSetFileError naming `fileName`.
    static TKeldTableContent Read(const QByteArray& bytes, const QString& fileName);

    static quint32 Checksum(QByteArrayView bytes);
    static QByteArrayView Magic();
};
