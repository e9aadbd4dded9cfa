/*
 * Implements the field accessors by passing every read and write through the owning dataset and
 * the conversion functions. A getter fetches the column's cell with readFieldCell and hands it,
 * with the field's definition, to the matching CellTo function. A setter first calls
 * checkWritable, then builds a cell with the matching CellFrom function and passes it to
 * writeFieldCell. Conversion, range and size errors all come from those functions; the only check
 * made here is the 32-bit range of AsInteger.
 */
#include "KeldField.h"

#include "KeldDataSet.h"
#include "KeldDataSetErrors.h"
#include "KeldFieldValues.h"

#include <limits>

TKeldField::TKeldField(TKeldDataSet* dataSet, int index, const TKeldFieldDef& def)
    : m_dataSet(dataSet)
    , m_index(index)
    , m_def(def) {}

// A fresh default cell is filled by the dataset for column m_index; which record it comes from is
// decided by readFieldCell.
TKeldCell TKeldField::read() const {
    TKeldCell cell;
    m_dataSet->readFieldCell(m_index, cell);
    return cell;
}

void TKeldField::write(TKeldCell&& cell) {
    m_dataSet->writeFieldCell(m_index, std::move(cell));
}

bool TKeldField::IsNull() const {
    return read().Null;
}

// A default TKeldCell is the null cell, the same cell the CellFrom functions return for null
// input.
void TKeldField::Clear() {
    write(TKeldCell());
}

QString TKeldField::AsString() const {
    return CellToString(m_def, read());
}

void TKeldField::SetAsString(const QString& value) {
    // The mode check comes before the conversion, so outside edit or insert mode the mode error is
    // thrown even for a value that would also be invalid.
    m_dataSet->checkWritable();
    write(CellFromString(m_def, value));
}

qint32 TKeldField::AsInteger() const {
    // The full 64-bit value is read first, so a LargeInt, decimal or text value beyond 32 bits
    // throws here instead of being truncated; for example, 3000000000 is refused.
    const qint64 value = CellToInt64(m_def, read());
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw EDataSetError(QStringLiteral("The value %1 of field '%2' does not fit an Integer")
                                .arg(value)
                                .arg(m_def.Name));
    // The range test above makes this narrowing exact.
    return qint32(value);
}

void TKeldField::SetAsInteger(qint32 value) {
    m_dataSet->checkWritable();
    // The value is widened to 64 bits; integerCell still checks the range of the field's own type,
    // so 40000 is refused by an ftSmallint field.
    write(CellFromInt64(m_def, value));
}

qint64 TKeldField::AsLargeInt() const {
    return CellToInt64(m_def, read());
}

void TKeldField::SetAsLargeInt(qint64 value) {
    m_dataSet->checkWritable();
    write(CellFromInt64(m_def, value));
}

double TKeldField::AsFloat() const {
    return CellToDouble(m_def, read());
}

void TKeldField::SetAsFloat(double value) {
    m_dataSet->checkWritable();
    write(CellFromDouble(m_def, value));
}

TKeldDecimal TKeldField::AsDecimal() const {
    return CellToDecimal(m_def, read());
}

void TKeldField::SetAsDecimal(const TKeldDecimal& value) {
    m_dataSet->checkWritable();
    write(CellFromDecimal(m_def, value));
}

QDateTime TKeldField::AsDateTime() const {
    return CellToDateTime(m_def, read());
}

void TKeldField::SetAsDateTime(const QDateTime& value) {
    m_dataSet->checkWritable();
    write(CellFromDateTime(m_def, value));
}

QDate TKeldField::AsDate() const {
    return CellToDate(m_def, read());
}

void TKeldField::SetAsDate(QDate value) {
    m_dataSet->checkWritable();
    write(CellFromDate(m_def, value));
}

bool TKeldField::AsBoolean() const {
    return CellToBool(m_def, read());
}

void TKeldField::SetAsBoolean(bool value) {
    m_dataSet->checkWritable();
    write(CellFromBool(m_def, value));
}

QByteArray TKeldField::AsBytes() const {
    return CellToBytes(m_def, read());
}

void TKeldField::SetAsBytes(const QByteArray& value) {
    m_dataSet->checkWritable();
    write(CellFromBytes(m_def, value));
}

QVariant TKeldField::AsVariant() const {
    return CellToVariant(m_def, read());
}

void TKeldField::SetAsVariant(const QVariant& value) {
    m_dataSet->checkWritable();
    write(CellFromVariant(m_def, value));
}
