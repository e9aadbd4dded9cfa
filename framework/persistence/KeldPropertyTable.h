#pragma once

#include <QString>
#include <memory>

class TKeldMemTable;

// The table behind the property store: Key (200), Property (50) and Value (250) text fields, keys
// and property names in upper case, ordered and found by the index "Unic" on Key;Property.
namespace KeldPropertyTable {
// An empty table with the three fields and the index, open.
std::unique_ptr<TKeldMemTable> Create();
// The table of `fileName`, with the index current. Throws EFOpenError or EDataSetFileError for an
// unreadable or damaged file, and EKeldError for a table file of another structure.
std::unique_ptr<TKeldMemTable> Load(const QString& fileName);
// Goes to the row of (key, property), given in any case; false when there is none.
bool Find(TKeldMemTable& table, const QString& key, const QString& property);
} // namespace KeldPropertyTable
