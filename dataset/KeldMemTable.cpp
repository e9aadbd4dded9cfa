/*
 * Opens an in-memory table either on the store a file load handed over or on a new empty store
 * built from FieldDefs; a load sets the structure, parks its store in m_loaded and calls Open,
 * whose InternalOpen takes it.
 */
#include "KeldMemTable.h"

#include "KeldDataSetErrors.h"
#include "KeldRecordStore.h"
#include "KeldTableFile.h"

#include <QScopeGuard>

TKeldMemTable::TKeldMemTable(QObject* owner)
    : TKeldDataSet(owner) {}

std::shared_ptr<TKeldRecordStore> TKeldMemTable::InternalOpen() {
    // std::exchange empties m_loaded as it returns it, so only the Open that follows a load gets
    // the file's records.
    if (m_loaded)
        return std::exchange(m_loaded, nullptr);
    if (FieldDefs().IsEmpty())
        throw EDataSetError(
            QStringLiteral("%1Cannot create a table without field definitions")
                .arg(objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ")));
    return std::make_shared<TKeldRecordStore>(FieldDefs());
}

void TKeldMemTable::CreateDataSet() {
    Close();
    Open();
}

void TKeldMemTable::SaveToFile(const QString& fileName) {
    CheckActive();
    CheckBrowseMode();
    TKeldTableFile::Save(fileName, *Store(), IndexDefs(), IndexName(), IndexFieldNames());
}

void TKeldMemTable::LoadFromFile(const QString& fileName) {
    openContent(TKeldTableFile::Load(fileName));
}

void TKeldMemTable::LoadFromBytes(const QByteArray& bytes, const QString& fileName) {
    openContent(TKeldTableFile::FromBytes(TKeldTableFile::FormatOf(fileName), bytes, fileName));
}

void TKeldMemTable::openContent(TKeldTableContent&& content) {
    Close();
    SetStructure(content.Store->FieldDefs(), content.IndexDefs, content.IndexName,
                 content.IndexFieldNames);
    m_loaded = std::move(content.Store);
    // Clears m_loaded even when Open throws, so a failed load leaves no store for a later Open.
    const auto forget = qScopeGuard([this] { m_loaded.reset(); });
    Open();
}
