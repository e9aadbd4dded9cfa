/*
 * Keeps a lexicon in an in-memory table whose current index is "Unic" on Key, so FindKey looks
 * phrases up by normalised key and iteration runs in key order. The constructor either creates an
 * empty table or loads and checks the file, measuring the longest key and text. Write grows the
 * fields before each row it posts. Flush can first copy the rows into fields sized from those
 * measures, then saves. Find, Rows and Write all move the table's current record.
 */
#include "KeldLexicon.h"

#include "KeldExceptions.h"
#include "KeldField.h"
#include "KeldFileNames.h"
#include "KeldLexiconKey.h"
#include "KeldMemTable.h"
#include "KeldTextTableSizes.h"
#include "KeldTranslationFile.h"

#include <QFileInfo>
#include <algorithm>

namespace {
const QString keyField = QStringLiteral("Key");
const QString textField = QStringLiteral("Text");
const QString indexName = QStringLiteral("Unic");
constexpr int defaultSize = 3000;

// The key field is ftString and the text ftWideString; the index is made current at once so that
// FindKey searches by key.
std::unique_ptr<TKeldMemTable> createTable(int keySize, int textSize) {
    auto table = std::make_unique<TKeldMemTable>();
    table->FieldDefs().Add(keyField, ftString, keySize);
    table->FieldDefs().Add(textField, ftWideString, textSize);
    table->CreateDataSet();
    table->AddIndex(indexName, keyField);
    table->SetIndexName(indexName);
    return table;
}

std::unique_ptr<TKeldMemTable> loadTable(const QString& fileName) {
    auto table = std::make_unique<TKeldMemTable>();
    table->LoadFromFile(fileName);
    for (const QString& name : {keyField, textField}) {
        const int at = table->FieldDefs().IndexOf(name);
        if (at < 0 || !IsTextFieldType(table->FieldDefs()[at].DataType))
            throw EKeldError(QStringLiteral("\"%1\" is not a lexicon: it has no text field %2.")
                                 .arg(fileName, name));
    }
    // A file saved without "Unic" (the name compared ignoring case) gets it here, since the
    // lookups need it.
    if (!table->GetIndexNames().contains(indexName, Qt::CaseInsensitive))
        table->AddIndex(indexName, keyField);
    table->SetIndexName(indexName);
    return table;
}
} // namespace

TKeldLexicon::TKeldLexicon(const QString& Language, bool LoadEmpty, bool Restructure,
                           const QString& FileName)
    : TKeldLexicon(FileName.isEmpty() ? QStringLiteral("Lexicon_") + Language : FileName, Language,
                   KeldTranslationFile::LanguageFolder(Language) + QLatin1Char('/'), QString(),
                   LoadEmpty, Restructure) {}

std::unique_ptr<TKeldLexicon> TKeldLexicon::AtFile(const QString& filePath, bool LoadEmpty) {
    const QFileInfo info(filePath);
    QString name = info.fileName();
    // Example: "/data/Lexicon_ro.fds" gives the name "Lexicon_ro" and the path "/data/"; the
    // language stays empty.
    if (name.endsWith(QStringLiteral(".FDS"), Qt::CaseInsensitive))
        name.chop(4);
    return std::unique_ptr<TKeldLexicon>(new TKeldLexicon(
        name, QString(), info.absolutePath() + QLatin1Char('/'), filePath, LoadEmpty, false));
}

TKeldLexicon::TKeldLexicon(const QString& name, const QString& language, const QString& path,
                           const QString& file, bool LoadEmpty, bool Restructure)
    : FName(name)
    , Lang(language)
    , Path(path)
    , m_file(file.isEmpty() ? ResolveExistingFileIgnoringCase(path + name + QStringLiteral(".FDS"))
                            : file) {
    // With LoadEmpty or no file, FFileKeyLen and FFileValLen stay 0, so a restructuring flush is
    // sized by the written lengths alone.
    if (LoadEmpty || !QFileInfo::exists(m_file)) {
        LexTbl = createTable(defaultSize, defaultSize);
        return;
    }
    std::unique_ptr<TKeldMemTable> loaded = loadTable(m_file);
    FFileKeyLen = KeldTextTableSizes::SizeOf(*loaded, keyField);
    FFileValLen = KeldTextTableSizes::SizeOf(*loaded, textField);
    // Measures the longest stored key and text, which can be shorter than the declared field
    // sizes.
    for (loaded->First(); !loaded->Eof(); loaded->Next()) {
        MaxKeyLen = std::max<int>(MaxKeyLen, loaded->FieldByName(keyField)->AsString().size());
        MaxValLen = std::max<int>(MaxValLen, loaded->FieldByName(textField)->AsString().size());
    }
    // The new size is never below 1 or below the file's own: a file with a key size of 200 and
    // keys at most 150 long keeps 200.
    LexTbl = Restructure
                 ? KeldTextTableSizes::CopyWithSizes(
                       *loaded, {{keyField, std::max(1, std::max(MaxKeyLen, FFileKeyLen))},
                                 {textField, std::max(1, std::max(MaxValLen, FFileValLen))}})
                 : std::move(loaded);
}

TKeldLexicon::~TKeldLexicon() = default;

QString TKeldLexicon::FileName() const {
    return m_file;
}

int TKeldLexicon::KeyLen() const {
    return KeldTextTableSizes::SizeOf(*LexTbl, keyField);
}

int TKeldLexicon::ValLen() const {
    return KeldTextTableSizes::SizeOf(*LexTbl, textField);
}

int TKeldLexicon::Count() const {
    return LexTbl->RecordCount();
}

QList<std::pair<QString, QString>> TKeldLexicon::Rows() const {
    QList<std::pair<QString, QString>> rows;
    for (LexTbl->First(); !LexTbl->Eof(); LexTbl->Next())
        rows.append({LexTbl->FieldByName(keyField)->AsString(),
                     LexTbl->FieldByName(textField)->AsString()});
    return rows;
}

void TKeldLexicon::Write(const QString& Key, const QString& Value) {
    if (NeverTranslated(Value, TKeldTextUse::LexiconWrite))
        return;
    const QString key = NormaliseLexiconKey(Key);
    if (key.isEmpty())
        return;
    // Room is made before the lookup and the edit, so a key or text longer than its field is never
    // cut when it is posted.
    KeldTextTableSizes::MakeRoom(LexTbl, keyField, int(key.size()));
    KeldTextTableSizes::MakeRoom(LexTbl, textField, int(Value.size()));
    TKeldMemTable& table = *LexTbl;
    const bool found = table.FindKey({key});
    // An existing key is edited in place and keeps its key value; only a new row writes the key
    // field.
    found ? table.Edit() : table.Append();
    try {
        if (!found)
            table.FieldByName(keyField)->SetAsString(key);
        table.FieldByName(textField)->SetAsString(Value);
        table.Post();
    } catch (...) {
        // Cancel drops the half-written row or edit before the error goes on, so the table is not
        // left in edit mode.
        table.Cancel();
        throw;
    }
    // The measures grow only after a successful post.
    MaxKeyLen = std::max<int>(MaxKeyLen, key.size());
    MaxValLen = std::max<int>(MaxValLen, Value.size());
}

QString TKeldLexicon::Find(const QString& Key, const QString& Value) const {
    if (NeverTranslated(Value, TKeldTextUse::Lookup))
        return Value;
    const QString key = NormaliseLexiconKey(Key);
    // An empty key is never looked up, just as Write stores none.
    if (key.isEmpty() || !LexTbl->FindKey({key}))
        return Value;
    return LexTbl->FieldByName(textField)->AsString();
}

void TKeldLexicon::Flush(bool Restructure) {
    if (Restructure) {
        LexTbl = KeldTextTableSizes::CopyWithSizes(
            *LexTbl, {{keyField, std::max({1, MaxKeyLen, FFileKeyLen})},
                      {textField, std::max({1, MaxValLen, FFileValLen})}});
    }
    LexTbl->SaveToFile(FileName());
}
