/*
 * Keeps the entries as direct QObject children of the table, so deleting the table deletes them,
 * and Entries lists them in the order they were added.
 */
#include "KeldTextTable.h"

#include "KeldExceptions.h"
#include "KeldMlText.h"

using namespace Qt::StringLiterals;

TKeldTextTable::TKeldTextTable(const QString& name, QObject* parent)
    : QObject(parent) {
    setObjectName(name);
}

TmlText* TKeldTextTable::Entry(const QString& name) const {
    const QList<TmlText*> entries = Entries();
    for (TmlText* entry : entries) {
        if (entry->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return nullptr;
}

QList<TmlText*> TKeldTextTable::Entries() const {
    // FindDirectChildrenOnly leaves out TmlText objects owned by other children of the table.
    return findChildren<TmlText*>(QString(), Qt::FindDirectChildrenOnly);
}

TmlText* TKeldTextTable::AddEntry(const QString& name, const QString& text) {
    // The lookup ignores case, so "mlDa" and "MLDA" collide.
    if (Entry(name))
        throw EKeldError(u"%1: a text entry named %2 already exists"_s.arg(objectName(), name));
    auto* entry = new TmlText(this);
    entry->setObjectName(name);
    entry->setText(text);
    return entry;
}
