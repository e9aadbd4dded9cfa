#pragma once

#include <QFlags>
#include <QString>

// The vocabulary shared by the dataset layer: field types, dataset states and the option sets of
// indexes and Locate. The names are the ones the framework's code uses (ftString, dsBrowse, ...),
// so they are plain enumerations rather than scoped ones.

// Field types. Text fields hold at most Size characters; ftString and ftWideString differ only in
// what the definition says (both keep any Unicode text, stored compactly: one byte per character
// while the text is Latin-1, two otherwise). ftBCD and ftFMTBcd are exact decimals with a
// precision (total digits, at most 18 and 38) and a scale (digits after the point, the Size).
enum TKeldFieldType : quint8 {
    ftUnknown = 0,
    ftString = 1,
    ftWideString = 2,
    ftSmallint = 3,
    ftInteger = 4,
    ftLargeint = 5,
    ftFloat = 6,
    ftBCD = 7,
    ftFMTBcd = 8,
    ftDate = 9,
    ftDateTime = 10,
    ftBoolean = 11,
    ftBlob = 12,
};

// The largest field type value; types are stored in files by these numbers.
constexpr int kKeldLastFieldType = ftBlob;

// The type's name as written in files and messages ("String", "Integer", "FMTBcd"); empty for
// ftUnknown and values outside the enumeration.
QString FieldTypeName(TKeldFieldType type);
// The type named `name` (letter case ignored); ftUnknown when there is none.
TKeldFieldType FieldTypeFromName(const QString& name);

inline bool IsTextFieldType(TKeldFieldType type) {
    return type == ftString || type == ftWideString;
}
inline bool IsDecimalFieldType(TKeldFieldType type) {
    return type == ftBCD || type == ftFMTBcd;
}
inline bool IsIntegerFieldType(TKeldFieldType type) {
    return type == ftSmallint || type == ftInteger || type == ftLargeint;
}

// Dataset states. dsFilter is the temporary state while OnFilterRecord looks at a record: fields
// then read that record, and nothing may move the cursor or change data.
enum TKeldDataSetState : quint8 { dsInactive, dsBrowse, dsEdit, dsInsert, dsFilter };

// Locate options: compare text ignoring letter case; match text values that start with the value
// given (other field types always match exactly).
enum TKeldLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TKeldLocateOptions, TKeldLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TKeldLocateOptions)

// Index options. ixCaseInsensitive and ixDescending apply to every field of the index; the index
// definition can also name single fields that are descending or case-insensitive.
enum TKeldIndexOption { ixUnique = 0x1, ixCaseInsensitive = 0x2, ixDescending = 0x4 };
Q_DECLARE_FLAGS(TKeldIndexOptions, TKeldIndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TKeldIndexOptions)
