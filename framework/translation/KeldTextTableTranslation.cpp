/*
 * Fills the entries of the framework's text tables from their translation files. Each table opens
 * its own file through TKeldPersistenceTrad, and a guard releases the reader when the table is
 * done.
 */
#include "KeldTextTableTranslation.h"

#include "KeldMlText.h"
#include "KeldPersistenceTrad.h"
#include "KeldTextTables.h"
#include "KeldTranslationFile.h"
#include "KeldTranslationFolders.h"
#include "KeldTranslationSwitches.h"

namespace {
// Its destructor runs on every exit, including an exception from GetReader or ReadValue, so no
// reader stays held.
struct ReaderRelease {
    ~ReaderRelease() { TKeldPersistenceTrad::ReleaseReader(); }
};
} // namespace

void TranslateTextTable(TKeldTextTable& table) {
    TKeldPersistenceTrad::SetPersistencePath(table.objectName());
    const ReaderRelease release;
    IKeldReader* reader = TKeldPersistenceTrad::GetReader();
    for (TmlText* entry : table.Entries()) {
        QString text;
        // The entry's current text is the default, so an entry without a translation keeps it.
        reader->ReadValue(entry->objectName(), KeldTranslationFile::kText, text, entry->Text());
        entry->setText(text);
    }
}

void TranslateTextTables() {
    if (!TranslationActive())
        return;
    EnsureMultilangFolders(CurrentLanguage);
    for (TKeldTextTable* table :
         std::initializer_list<TKeldTextTable*>{MLCtrl32, Ml1, Ml2, Ml3, Ml4, Ml5}) {
        if (table)
            TranslateTextTable(*table);
    }
    RefreshMessageTexts();
}
