#pragma once

#include "KeldPersistentIntf.h"

#include <memory>

class TKeldMemTable;

// Writes translated texts into a form's translation file (KeldTranslationFile.h), held in memory
// until Flush.
//
// No text is ever cut: the Obj and Trad fields start at the loaded file's sizes (at least 500 and
// 3000) and grow to the longest key and text written, so a file written with longer texts than
// another writer allowed keeps them at the next flush.
class TKeldXMLControlWriterT : public TKeldFileWriter {
public:
    TKeldXMLControlWriterT();
    ~TKeldXMLControlWriterT() override;

    // A new name loads that file's rows, or starts an empty table when there is no file. An
    // unreadable or damaged file throws, and the writer keeps its previous name and rows.
    void SetFileName(const QString& fileName) override;

    // Replaces the text of (Key, Kind) or adds the row. A text that is never translated (empty,
    // a whole number, "...") is ignored.
    void WriteProperty(const QString& Key, int Kind, const QString& Value) override;
    // Do nothing: a translation file holds texts by kind only.
    void WriteProperty(const QString& Key, const QObject* Obj, const QString& PropName) override;
    void WriteProperty(const QString& Key, const QString& Prop, const QString& Value) override;
    // Drops every row, so that the next Flush writes only the rows written after it.
    void Clear();
    // Replaces the file with the table atomically; throws EFCreateError when it cannot.
    void Flush() override;

    // The longest key and text written or loaded.
    int MaxKeyLen() const { return FMaxKeyLen; }
    int MaxValLen() const { return FMaxValLen; }
    // The rows (for inspection).
    const TKeldMemTable* Table() const { return FOutput.get(); }

private:
    std::unique_ptr<TKeldMemTable> FOutput;
    int FMaxKeyLen = 0;
    int FMaxValLen = 0;
};
