#pragma once

#include "KeldPersistentIntf.h"

#include <memory>

class TKeldMemTable;

// Reads property triples from a property table file (KeldPropertyTable.h). A missing file reads
// empty text for every property.
class TKeldXMLControlReader : public TKeldFileReader {
public:
    TKeldXMLControlReader();
    ~TKeldXMLControlReader() override;

    // A new name drops the rows read so far and loads that file when it exists. The name is used
    // exactly as given. An unreadable or damaged file throws and leaves the reader empty.
    void SetFileName(const QString& fileName) override;

    // Result := Default here; the translation store looks texts up.
    void ReadValue(const QString& Key, int Kind, QString& Result, const QString& Default) override;
    // Does nothing here.
    void ReadProperty(const QString& Key, QObject* Obj, const QString& PropName) override;
    // The value of (Key, Prop), given in any case; empty when there is no such row.
    void ReadProperty(const QString& Key, const QString& Prop, QString& Value) override;

private:
    std::unique_ptr<TKeldMemTable> FInput;
};
