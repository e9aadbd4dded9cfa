/*
 * Builds, loads and searches the in-memory table behind the keyed property store. Create makes a
 * fresh table and Load opens a saved one after checking its fields. Both leave the "Unic" index
 * current, which Find needs because FindKey matches its values in the order of the current index's
 * fields.
 */
#include "KeldPropertyTable.h"

#include "KeldAsciiCase.h"
#include "KeldExceptions.h"
#include "KeldMemTable.h"

namespace {
const QString keyField = QStringLiteral("Key");
const QString propertyField = QStringLiteral("Property");
const QString valueField = QStringLiteral("Value");
const QString indexName = QStringLiteral("Unic");
} // namespace

namespace KeldPropertyTable {

std::unique_ptr<TKeldMemTable> Create() {
    auto table = std::make_unique<TKeldMemTable>();
    table->FieldDefs().Add(keyField, ftString, 200);
    table->FieldDefs().Add(propertyField, ftString, 50);
    table->FieldDefs().Add(valueField, ftString, 250);
    table->CreateDataSet();
    table->AddIndex(indexName, keyField + QLatin1Char(';') + propertyField);
    table->SetIndexName(indexName);
    return table;
}

std::unique_ptr<TKeldMemTable> Load(const QString& fileName) {
    auto table = std::make_unique<TKeldMemTable>();
    table->LoadFromFile(fileName);
    for (const QString& name : {keyField, propertyField, valueField}) {
        if (!table->FindField(name))
            throw EKeldError(QStringLiteral("\"%1\" is not a property file: it has no field %2.")
                                 .arg(fileName, name));
    }
    // A file saved without the index gets it rebuilt here, so Find works on any file that has the
    // three fields.
    if (!table->GetIndexNames().contains(indexName))
        table->AddIndex(indexName, keyField + QLatin1Char(';') + propertyField);
    table->SetIndexName(indexName);
    return table;
}

bool Find(TKeldMemTable& table, const QString& key, const QString& property) {
    // Stored keys and property names are upper case, so both search values are upper-cased the
    // same way before matching.
    return table.FindKey({UpperAscii(key), UpperAscii(property)});
}

} // namespace KeldPropertyTable
