/*
 * Collects property triples in an in-memory table and saves them as a whole. SetFileName loads or
 * creates the table, the WriteProperty overloads add, change or remove its rows, and Flush writes
 * it to the current file name.
 */
#include "KeldXMLControlWriter.h"

#include "KeldAsciiCase.h"
#include "KeldField.h"
#include "KeldMemTable.h"
#include "KeldPropertyTable.h"

#include <QFileInfo>
#include <QMetaProperty>

TKeldXMLControlWriter::TKeldXMLControlWriter() = default;
TKeldXMLControlWriter::~TKeldXMLControlWriter() = default;

void TKeldXMLControlWriter::SetFileName(const QString& fileName) {
    // The same name with a table already held keeps the unsaved rows; the same name with no table
    // yet still loads.
    if (fileName == FFileName && FOutput)
        return;
    auto table = QFileInfo::exists(fileName) ? KeldPropertyTable::Load(fileName)
                                             : KeldPropertyTable::Create();
    FOutput = std::move(table);
    TKeldFileWriter::SetFileName(fileName);
}

void TKeldXMLControlWriter::WriteProperty(const QString&, int, const QString&) {}

void TKeldXMLControlWriter::WriteProperty(const QString& Key, const QObject* Obj,
                                          const QString& PropName) {
    QString text;
    const QMetaObject* meta = Obj ? Obj->metaObject() : nullptr;
    // A null object or an unknown property leaves the index at −1 and the text empty, so the row
    // is removed.
    const int index = meta ? meta->indexOfProperty(PropName.toLatin1().constData()) : -1;
    if (index >= 0) {
        const QMetaProperty property = meta->property(index);
        const QVariant value = property.read(Obj);
        text = property.isEnumType()
                   ? QString::fromLatin1(property.enumerator().valueToKey(value.toInt()))
                   : value.toString();
    }
    WriteProperty(Key, PropName, text);
}

void TKeldXMLControlWriter::WriteProperty(const QString& Key, const QString& Prop,
                                          const QString& Value) {
    if (!FOutput)
        FOutput = KeldPropertyTable::Create();
    TKeldMemTable& table = *FOutput;
    // Find leaves the table on the matching row, which Delete or Edit then act on.
    if (KeldPropertyTable::Find(table, Key, Prop)) {
        if (Value.isEmpty()) {
            table.Delete();
            return;
        }
        table.Edit();
        table.FieldByName(QStringLiteral("Value"))->SetAsString(Value);
        table.Post();
        return;
    }
    if (Value.isEmpty())
        return;
    table.Append();
    // A failed field assignment cancels the appended row, so no half-filled record stays in the
    // table.
    try {
        table.FieldByName(QStringLiteral("Key"))->SetAsString(UpperAscii(Key));
        table.FieldByName(QStringLiteral("Property"))->SetAsString(UpperAscii(Prop));
        table.FieldByName(QStringLiteral("Value"))->SetAsString(Value);
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
}

void TKeldXMLControlWriter::Flush() {
    // With nothing written yet, an empty table with the three fields and the index is still saved.
    if (!FOutput)
        FOutput = KeldPropertyTable::Create();
    FOutput->SaveToFile(FFileName);
}
