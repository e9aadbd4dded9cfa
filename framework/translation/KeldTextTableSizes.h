#pragma once

#include <QHash>
#include <QString>
#include <memory>

class TKeldMemTable;

// Text field sizes of the translation and lexicon tables. These tables keep every text whole:
// instead of cutting a text longer than its field, their writers give the field room first.
namespace KeldTextTableSizes {
// The declared size of the text field `field`; 0 when the table has no such field.
int SizeOf(const TKeldMemTable& table, const QString& field);
// A copy of `table` (fields, rows, index definitions, current index) in which each text field
// named in `sizes` has that size. Only text and integer fields are copied. The source's cursor
// moves.
std::unique_ptr<TKeldMemTable> CopyWithSizes(TKeldMemTable& table,
                                             const QHash<QString, int>& sizes);
// Makes sure the text field `field` holds `length` characters, copying the table with that field
// grown when it does not.
void MakeRoom(std::unique_ptr<TKeldMemTable>& table, const QString& field, int length);
} // namespace KeldTextTableSizes
