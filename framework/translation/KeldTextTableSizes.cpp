/*
 * Widens text fields by rebuilding the table. CopyWithSizes copies the field definitions with the
 * new sizes, then every row field by field, then the index definitions and the current index.
 * MakeRoom copies only when the field is too small and replaces the caller's table.
 */
#include "KeldTextTableSizes.h"

#include "KeldField.h"
#include "KeldMemTable.h"

namespace KeldTextTableSizes {

int SizeOf(const TKeldMemTable& table, const QString& field) {
    const int at = table.FieldDefs().IndexOf(field);
    return at < 0 ? 0 : table.FieldDefs()[at].Size;
}

std::unique_ptr<TKeldMemTable> CopyWithSizes(TKeldMemTable& table,
                                             const QHash<QString, int>& sizes) {
    auto copy = std::make_unique<TKeldMemTable>();
    // Each definition is taken by value, so changing its size leaves the source table's
    // definitions alone.
    for (TKeldFieldDef def : table.FieldDefs()) {
        if (sizes.contains(def.Name))
            def.Size = sizes.value(def.Name);
        copy->FieldDefs().Add(def);
    }
    copy->CreateDataSet();
    for (table.First(); !table.Eof(); table.Next()) {
        copy->Append();
        // Fields are matched by position, which holds because the copy's definitions were added in
        // the source's order.
        for (int i = 0; i < table.FieldCount(); ++i) {
            const TKeldField* from = table.Fields(i);
            TKeldField* to = copy->Fields(i);
            // A null field is left unset, so it stays null in the new row.
            if (from->IsNull())
                continue;
            // Integers go through AsLargeInt to keep their full range; every other field goes
            // through its string form.
            if (IsIntegerFieldType(from->DataType()))
                to->SetAsLargeInt(from->AsLargeInt());
            else
                to->SetAsString(from->AsString());
        }
        copy->Post();
    }
    // Indexes are added after the rows have been appended.
    for (const TKeldIndexDef& def : table.IndexDefs())
        copy->AddIndex(def.Name, def.Fields, def.Options, def.DescFields, def.CaseInsFields);
    if (!table.IndexName().isEmpty())
        copy->SetIndexName(table.IndexName());
    return copy;
}

void MakeRoom(std::unique_ptr<TKeldMemTable>& table, const QString& field, int length) {
    if (length <= SizeOf(*table, field))
        return;
    // Assigning destroys the old table, so any field or pointer taken from it no longer refers to
    // a live object.
    table = CopyWithSizes(*table, {{field, length}});
}

} // namespace KeldTextTableSizes
