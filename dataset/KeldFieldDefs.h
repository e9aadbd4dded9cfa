#pragma once

#include "KeldDataSetTypes.h"

#include <QHash>
#include <QList>
#include <QString>

// The definition of one field: what CreateDataSet makes a field from and what table files store.
struct TKeldFieldDef {
    QString Name;
    TKeldFieldType DataType = ftUnknown;
    // Text fields: the most characters a value may have. Decimal fields: the scale (digits after
    // the point). Other types: 0.
    int Size = 0;
    // Decimal fields: the most digits in all (ftBCD 1..18, ftFMTBcd 1..38). Other types: 0.
    int Precision = 0;
    // Post refuses a record in which the field is null.
    bool Required = false;

    friend bool operator==(const TKeldFieldDef&, const TKeldFieldDef&) = default;
};

// The field definitions of a dataset, in field order. Names are compared ignoring letter case.
//
// Add checks each definition at once and throws EDataSetError naming the field: an empty name or
// one containing ';' (the separator of field lists), a name already used, ftUnknown, a text size
// outside 1..kMaxTextSize, a decimal precision outside the type's range or a scale above it. An
// omitted precision (0) of a decimal field means the type's largest.
class TKeldFieldDefs {
public:
    static constexpr int kMaxTextSize = 1 << 30;
    static constexpr int kMaxBCDPrecision = 18;
    static constexpr int kMaxFMTBcdPrecision = 38;

    const TKeldFieldDef& Add(const QString& name, TKeldFieldType type, int size = 0,
                             bool required = false, int precision = 0);
    const TKeldFieldDef& Add(const TKeldFieldDef& def);

    int Count() const { return int(m_defs.size()); }
    bool IsEmpty() const { return m_defs.isEmpty(); }
    // Throws EListError outside 0..Count()-1.
    const TKeldFieldDef& operator[](int index) const;
    // The position of the field named `name`, or -1. A lookup by the case-folded name, so that
    // adding the many fields of a large table file takes linear time.
    int IndexOf(const QString& name) const;
    void Clear();

    auto begin() const { return m_defs.begin(); }
    auto end() const { return m_defs.end(); }

    friend bool operator==(const TKeldFieldDefs& a, const TKeldFieldDefs& b) {
        return a.m_defs == b.m_defs;
    }

private:
    QList<TKeldFieldDef> m_defs;
    QHash<QString, int> m_positions; // case-folded name -> position in m_defs
};
