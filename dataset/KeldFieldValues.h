#pragma once

#include "KeldDecimal.h"
#include "KeldFieldDefs.h"
#include "KeldRecordBuffer.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

// Conversions between the values of fields (TKeldCell, see there for which member a type uses)
// and C++/Qt values: what TKeldField's As... accessors, Locate, FindKey and the table files do.
// Every failure throws EDataSetError naming the field.
//
// Text forms (AsString, and what SetAsString accepts) do not depend on the machine's locale:
// integers in decimal; floats in the shortest form that reads back the same ("0.1", "1e+20",
// "nan", "inf"); decimals with all digits of the scale ("12.50"); dates "yyyy-MM-dd"; date-times
// "yyyy-MM-dd hh:mm:ss" with ".zzz" when there are milliseconds; Booleans "True" and "False";
// blobs as UTF-8 text. On input a decimal point may also be a comma, dates may also be written
// "dd.MM.yyyy", a date-time may have a "T" instead of the blank and omit seconds, and empty text
// makes a field of any type but text and blob null. Display formatting belongs to the controls.
//
// Date-times are local wall-clock times; a QDateTime in UTC or with an offset is converted to local
// time when stored. Dates run from 0001-01-01 to 9999-12-31.

constexpr qint64 kMsecsPerDay = 86400000;
qint64 MinJulianDay();
qint64 MaxJulianDay();

// Throws EDataSetError when `cell` holds a value that the field cannot hold: text longer than the
// size, an integer outside the type's range, a decimal with more digits than the precision allows
// (its Units are taken at the field's scale), a Boolean other than 0 or 1, a date outside the
// range above. A null cell always passes.
void CheckCellForField(const TKeldFieldDef& def, const TKeldCell& cell);

QString CellToString(const TKeldFieldDef& def, const TKeldCell& cell);
qint64 CellToInt64(const TKeldFieldDef& def, const TKeldCell& cell);
double CellToDouble(const TKeldFieldDef& def, const TKeldCell& cell);
TKeldDecimal CellToDecimal(const TKeldFieldDef& def, const TKeldCell& cell);
QDateTime CellToDateTime(const TKeldFieldDef& def, const TKeldCell& cell);
QDate CellToDate(const TKeldFieldDef& def, const TKeldCell& cell);
bool CellToBool(const TKeldFieldDef& def, const TKeldCell& cell);
QByteArray CellToBytes(const TKeldFieldDef& def, const TKeldCell& cell);
// Null gives an invalid QVariant; the types are QString, int (ftSmallint, ftInteger), qlonglong,
// double, TKeldDecimal, QDate, QDateTime, bool and QByteArray.
QVariant CellToVariant(const TKeldFieldDef& def, const TKeldCell& cell);

// Integer fields take whole numbers only after rounding half away from zero; decimal fields
// round to their scale the same way.
TKeldCell CellFromString(const TKeldFieldDef& def, const QString& text);
TKeldCell CellFromInt64(const TKeldFieldDef& def, qint64 value);
TKeldCell CellFromDouble(const TKeldFieldDef& def, double value);
TKeldCell CellFromDecimal(const TKeldFieldDef& def, const TKeldDecimal& value);
TKeldCell CellFromDateTime(const TKeldFieldDef& def, const QDateTime& value);
TKeldCell CellFromDate(const TKeldFieldDef& def, QDate value);
TKeldCell CellFromBool(const TKeldFieldDef& def, bool value);
TKeldCell CellFromBytes(const TKeldFieldDef& def, const QByteArray& value);
// An invalid QVariant, or one holding nullptr, makes a null cell; otherwise the conversion of the
// variant's type above.
TKeldCell CellFromVariant(const TKeldFieldDef& def, const QVariant& value);

// Whether two cells of the field hold the same value (nulls equal each other only).
bool CellsEqual(const TKeldFieldDef& def, const TKeldCell& a, const TKeldCell& b);
