#pragma once

#include <QList>
#include <QObject>
#include <QString>

class TmlText;

// A text table: a non-visual container whose children are TmlText entries, so that code refers to
// a user-visible text by the entry's name and translation can replace every entry of the table at
// once. The table owns its entries.
class TKeldTextTable : public QObject {
    Q_OBJECT

public:
    // `name` is the table's object name, which errors about the table mention.
    explicit TKeldTextTable(const QString& name, QObject* parent = nullptr);

    // The entry of that name, compared without regard to case as component names are; nullptr
    // when the table has none. Translation looks every entry up under its own name.
    TmlText* Entry(const QString& name) const;
    // The entries in the order they were added.
    QList<TmlText*> Entries() const;

protected:
    // Adds an entry named `name` holding `text`. Raises EKeldError when the table already has an
    // entry of that name.
    TmlText* AddEntry(const QString& name, const QString& text);
};
