#pragma once

#include "KeldDataSetTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The definition of one index: its name, the fields of its key ("Key;Property"), options for the
// whole key, and the fields that are descending or case-insensitive on their own. Equal keys keep
// the order in which the records were added.
//
// Key order: null before any value (ascending), numbers and dates by value, Booleans false first,
// text by character code (ignoring letter case where asked), blobs byte by byte. A descending
// field reverses that, nulls included.
struct TKeldIndexDef {
    QString Name;
    QString Fields;
    TKeldIndexOptions Options;
    QString DescFields;
    QString CaseInsFields;

    friend bool operator==(const TKeldIndexDef&, const TKeldIndexDef&) = default;
};

// The index definitions of a dataset. Names are compared ignoring letter case.
class TKeldIndexDefs {
public:
    // Throws EDataSetError for an empty name, a name already used or an empty field list; whether
    // the fields exist is checked when the index is built.
    const TKeldIndexDef& Add(const QString& name, const QString& fields,
                             TKeldIndexOptions options = {}, const QString& descFields = {},
                             const QString& caseInsFields = {});
    const TKeldIndexDef& Add(const TKeldIndexDef& def);

    int Count() const { return int(m_defs.size()); }
    // Throws EListError outside 0..Count()-1.
    const TKeldIndexDef& operator[](int index) const;
    // The position of the index named `name`, or -1; a lookup by the case-folded name, as in
    // TKeldFieldDefs.
    int IndexOf(const QString& name) const;
    // False when there is no index of that name.
    bool Remove(const QString& name);
    void Clear();

    auto begin() const { return m_defs.begin(); }
    auto end() const { return m_defs.end(); }

    friend bool operator==(const TKeldIndexDefs& a, const TKeldIndexDefs& b) {
        return a.m_defs == b.m_defs;
    }

    // The names of a field list "A; B;C", blanks around names removed, empty entries skipped.
    static QStringList SplitFieldNames(const QString& fields);
    // The ad hoc index of an IndexFieldNames text: "A;B:D;C:N" sorts by A, then B descending,
    // then C ignoring letter case (":DN" both). Throws EDataSetError for an empty list or an
    // unknown suffix.
    static TKeldIndexDef FromIndexFieldNames(const QString& fieldNames);

private:
    QList<TKeldIndexDef> m_defs;
    QHash<QString, int> m_positions; // case-folded name -> position in m_defs
};
