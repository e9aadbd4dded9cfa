#pragma once

#include "KeldPersistentIntf.h"

#include <memory>

class TKeldMemTable;

// Reads the translated texts of a form from its translation file (KeldTranslationFile.h). A
// missing file has no translations: every text keeps its designed value.
class TKeldXMLControlReaderT : public TKeldFileReader {
public:
    TKeldXMLControlReaderT();
    ~TKeldXMLControlReaderT() override;

    // A new name drops the rows read so far and loads that file when it exists. An unreadable or
    // damaged file throws and leaves the reader without rows.
    void SetFileName(const QString& fileName) override;
    // True when a file was loaded.
    bool Loaded() const { return FInput != nullptr; }

    // Result := the translation of (Key, Kind), or Default when there is none, when the
    // translation is empty or when Default is a text that is never translated (a number, "...").
    void ReadValue(const QString& Key, int Kind, QString& Result, const QString& Default) override;
    // The stored text of (Key, Kind); empty when there is none.
    QString Stored(const QString& Key, int Kind) const;
    // Do nothing: a translation file holds texts by kind only.
    void ReadProperty(const QString& Key, QObject* Obj, const QString& PropName) override;
    void ReadProperty(const QString& Key, const QString& Prop, QString& Value) override;

private:
    std::unique_ptr<TKeldMemTable> FInput;
};
