/*
 * Serves stored property values from a property table loaded once per file name. SetFileName swaps
 * the table and ReadProperty searches it, so reads see the file as it was when the name was set.
 */
#include "KeldXMLControlReader.h"

#include "KeldField.h"
#include "KeldMemTable.h"
#include "KeldPropertyTable.h"

#include <QFileInfo>

TKeldXMLControlReader::TKeldXMLControlReader() = default;
TKeldXMLControlReader::~TKeldXMLControlReader() = default;

void TKeldXMLControlReader::SetFileName(const QString& fileName) {
    if (fileName == FFileName)
        return;
    TKeldFileReader::SetFileName(fileName);
    FInput.reset();
    if (QFileInfo::exists(fileName))
        FInput = KeldPropertyTable::Load(fileName);
}

void TKeldXMLControlReader::ReadValue(const QString&, int, QString& Result,
                                      const QString& Default) {
    Result = Default;
}

void TKeldXMLControlReader::ReadProperty(const QString&, QObject*, const QString&) {}

void TKeldXMLControlReader::ReadProperty(const QString& Key, const QString& Prop, QString& Value) {
    // Cleared first, so a missing row or a missing file yields empty text rather than the caller's
    // old value.
    Value.clear();
    if (FInput && KeldPropertyTable::Find(*FInput, Key, Prop))
        Value = FInput->FieldByName(QStringLiteral("Value"))->AsString();
}
