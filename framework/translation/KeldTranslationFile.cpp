/*
 * Creates, loads and searches the three-field translation table and builds the paths of
 * translation files. Create and Load both leave the "Unic" index current, which Find's key search
 * on (Obj, Prop) depends on.
 */
#include "KeldTranslationFile.h"

#include "KeldExceptions.h"
#include "KeldFileNames.h"
#include "KeldMemTable.h"
#include "KeldProgramFolder.h"

namespace {
const QString indexName = QStringLiteral("Unic");
const QString indexFields = QStringLiteral("Obj;Prop");
const QString extension = QStringLiteral(".FDS");
} // namespace

namespace KeldTranslationFile {

std::unique_ptr<TKeldMemTable> Create(int objSize, int tradSize) {
    auto table = std::make_unique<TKeldMemTable>();
    // Obj is an ftString field and Trad an ftWideString field; Prop is an ftInteger field and
    // takes no size.
    table->FieldDefs().Add(ObjField, ftString, objSize);
    table->FieldDefs().Add(PropField, ftInteger);
    table->FieldDefs().Add(TradField, ftWideString, tradSize);
    table->CreateDataSet();
    // The index can only be added once the data set exists; making it current orders rows by Obj
    // then Prop.
    table->AddIndex(indexName, indexFields);
    table->SetIndexName(indexName);
    return table;
}

std::unique_ptr<TKeldMemTable> Load(const QString& fileName) {
    auto table = std::make_unique<TKeldMemTable>();
    table->LoadFromFile(fileName);
    // The message names "text" or "integer" by comparing the predicate's address with
    // IsTextFieldType.
    const auto check = [&](const QString& name, bool (*typeFits)(TKeldFieldType)) {
        const int at = table->FieldDefs().IndexOf(name);
        if (at < 0 || !typeFits(table->FieldDefs()[at].DataType))
            throw EKeldError(
                QStringLiteral("\"%1\" is not a translation file: it has no %2 field %3.")
                    .arg(fileName,
                         typeFits == &IsTextFieldType ? QStringLiteral("text")
                                                      : QStringLiteral("integer"),
                         name));
    };
    check(ObjField, &IsTextFieldType);
    check(PropField, &IsIntegerFieldType);
    check(TradField, &IsTextFieldType);
    // A file saved without the index, or under another letter case of its name, still gets it in
    // memory, so Find works on any valid file.
    if (!table->GetIndexNames().contains(indexName, Qt::CaseInsensitive))
        table->AddIndex(indexName, indexFields);
    table->SetIndexName(indexName);
    return table;
}

bool Find(TKeldMemTable& table, const QString& obj, int kind) {
    // The key list follows the index fields, Obj then Prop.
    return table.FindKey({obj, kind});
}

QString LanguageFolder(const QString& language) {
    return ProgramFolder() + QStringLiteral("Multilang/") + language;
}

QString PathFor(const QString& formName, const QString& language) {
    QString name = formName;
    // "contains", not "ends with": a name such as "Facturi.FDS.old" gets no extension added.
    if (!name.contains(extension, Qt::CaseInsensitive))
        name += extension;
    return ResolveExistingFileIgnoringCase(LanguageFolder(language) + QLatin1Char('/') + name);
}

} // namespace KeldTranslationFile
