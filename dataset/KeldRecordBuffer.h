#pragma once

#include "KeldDecimal.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One value of a record outside the table storage: the edit buffer of a dataset in edit or insert
// mode, a key being searched for, a record read from a file. Only the member that belongs to the
// field's type is used:
//
//   Int    ftSmallint, ftInteger, ftLargeint; ftBoolean (0 or 1); ftDate (the Julian day);
//          ftDateTime (the Julian day * 86,400,000 + milliseconds since midnight, local time)
//   Float  ftFloat
//   Units  ftBCD, ftFMTBcd: the value times 10^scale of the field
//   Text   ftString, ftWideString
//   Bytes  ftBlob
struct TKeldCell {
    bool Null = true;
    qint64 Int = 0;
    double Float = 0;
    TKeldDecimal::Int128 Units = 0;
    QString Text;
    QByteArray Bytes;
};

// A record: one cell per field, in field order.
using TKeldRecordBuffer = std::vector<TKeldCell>;
