/*
 * Reads translated texts from a form's translation table, loaded once per file name. ReadValue is
 * the lookup used for display and falls back to the designed text; Stored returns exactly what the
 * table holds for a key. The property readers hold no data.
 */
#include "KeldXMLControlReaderT.h"

#include "KeldField.h"
#include "KeldLexiconKey.h"
#include "KeldMemTable.h"
#include "KeldTranslationFile.h"

#include <QFileInfo>

TKeldXMLControlReaderT::TKeldXMLControlReaderT() = default;
TKeldXMLControlReaderT::~TKeldXMLControlReaderT() = default;

void TKeldXMLControlReaderT::SetFileName(const QString& fileName) {
    // Setting the current name again keeps the rows already loaded; the file is not reloaded.
    if (fileName == FFileName)
        return;
    TKeldFileReader::SetFileName(fileName);
    // The old rows are dropped before loading, so when Load throws the reader has none.
    FInput.reset();
    if (QFileInfo::exists(fileName))
        FInput = KeldTranslationFile::Load(fileName);
}

void TKeldXMLControlReaderT::ReadValue(const QString& Key, int Kind, QString& Result,
                                       const QString& Default) {
    // Result starts as Default, so each early return below yields the designed text.
    Result = Default;
    // The filter tests the designed text, not the key: a default such as "42" is never looked up.
    if (!FInput || NeverTranslated(Default, TKeldTextUse::Lookup))
        return;
    if (!KeldTranslationFile::Find(*FInput, Key, Kind))
        return;
    const QString translated = FInput->FieldByName(KeldTranslationFile::TradField)->AsString();
    if (!translated.isEmpty())
        Result = translated;
}

QString TKeldXMLControlReaderT::Stored(const QString& Key, int Kind) const {
    // Unlike ReadValue, no texts are filtered out, and an empty stored text is returned as it is.
    if (!FInput || !KeldTranslationFile::Find(*FInput, Key, Kind))
        return QString();
    return FInput->FieldByName(KeldTranslationFile::TradField)->AsString();
}

void TKeldXMLControlReaderT::ReadProperty(const QString&, QObject*, const QString&) {}

void TKeldXMLControlReaderT::ReadProperty(const QString&, const QString&, QString& Value) {
    Value.clear();
}
