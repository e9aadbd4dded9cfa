#pragma once

#include "KeldDecimal.h"
#include "KeldFieldDefs.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TKeldDataSet;
struct TKeldCell;

// A field of an open dataset: reads and writes one column of the dataset's active record. The
// active record is the one being edited or inserted (its edit buffer), while OnFilterRecord runs
// the record being filtered, otherwise the current record; in an empty dataset every field reads
// as null.
//
// Getters convert the value to the type asked for and give 0, false, empty text or an invalid
// date-time for null; a value that cannot be converted, or a type the field cannot give at all,
// throws EDataSetError ("Cannot access field 'X' as type Boolean"). Setters work only in edit or
// insert mode ("Dataset not in edit or insert mode") and throw EDataSetError for a value the
// field cannot take: text longer than Size, an integer outside the type's range, a decimal with
// more digits than the precision (digits beyond the scale are rounded half away from zero), a
// date outside 0001..9999. Conversions and text forms are described in KeldFieldValues.h.
//
// Fields belong to their dataset, which creates them when it opens and keeps them as long as its
// field definitions stay the same, also across Close and Open.
class TKeldField {
public:
    TKeldField(TKeldDataSet* dataSet, int index, const TKeldFieldDef& def);

    TKeldDataSet* DataSet() const { return m_dataSet; }
    const QString& FieldName() const { return m_def.Name; }
    TKeldFieldType DataType() const { return m_def.DataType; }
    // Text: the most characters; decimals: the scale; other types: 0.
    int Size() const { return m_def.Size; }
    int Precision() const { return m_def.Precision; }
    bool Required() const { return m_def.Required; }
    // The position in the dataset's Fields.
    int Index() const { return m_index; }
    const TKeldFieldDef& Def() const { return m_def; }

    bool IsNull() const;
    void Clear();

    QString AsString() const;
    void SetAsString(const QString& value);
    qint32 AsInteger() const; // throws when the value does not fit 32 bits
    void SetAsInteger(qint32 value);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value);
    double AsFloat() const;
    void SetAsFloat(double value);
    TKeldDecimal AsDecimal() const;
    void SetAsDecimal(const TKeldDecimal& value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);
    QDate AsDate() const;
    void SetAsDate(QDate value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& value);
    // Null is an invalid QVariant; see CellToVariant for the types.
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant& value);

private:
    TKeldCell read() const;
    void write(TKeldCell&& cell);

    TKeldDataSet* m_dataSet;
    int m_index;
    TKeldFieldDef m_def;
};
