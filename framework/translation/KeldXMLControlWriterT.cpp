/*
 * Keeps a translation file's rows in an in-memory table keyed by object key and kind. SetFileName
 * loads or creates the table. WriteProperty edits or appends rows, widening the Obj and Trad
 * fields first. Flush saves the whole table under the current name. The longest key and text
 * lengths are tracked beside the table, and Clear resets them with the rows.
 */
#include "KeldXMLControlWriterT.h"

#include "KeldField.h"
#include "KeldLexiconKey.h"
#include "KeldMemTable.h"
#include "KeldTextTableSizes.h"
#include "KeldTranslationFile.h"

#include <QFileInfo>
#include <algorithm>

using namespace KeldTranslationFile;

TKeldXMLControlWriterT::TKeldXMLControlWriterT() = default;
TKeldXMLControlWriterT::~TKeldXMLControlWriterT() = default;

void TKeldXMLControlWriterT::SetFileName(const QString& fileName) {
    // Setting the same name again while a table is held keeps the unsaved rows instead of
    // reloading the file.
    if (fileName == FFileName && FOutput)
        return;
    std::unique_ptr<TKeldMemTable> table;
    int longestKey = 0;
    int longestText = 0;
    if (QFileInfo::exists(fileName)) {
        table = Load(fileName);
        for (table->First(); !table->Eof(); table->Next()) {
            longestKey = std::max<int>(longestKey, table->FieldByName(ObjField)->AsString().size());
            longestText =
                std::max<int>(longestText, table->FieldByName(TradField)->AsString().size());
        }
        // Fields are widened to at least MinObjSize and MinTradSize but never narrowed below the
        // loaded file's sizes. The table is copied only when one of the two sizes changes.
        const int objSize = std::max(MinObjSize, KeldTextTableSizes::SizeOf(*table, ObjField));
        const int tradSize = std::max(MinTradSize, KeldTextTableSizes::SizeOf(*table, TradField));
        if (objSize != KeldTextTableSizes::SizeOf(*table, ObjField) ||
            tradSize != KeldTextTableSizes::SizeOf(*table, TradField))
            table = KeldTextTableSizes::CopyWithSizes(*table,
                                                      {{ObjField, objSize}, {TradField, tradSize}});
    } else {
        table = Create();
    }
    // The new table and lengths are stored only after loading succeeded, so a load that throws
    // leaves the previous name and rows in place.
    FOutput = std::move(table);
    FMaxKeyLen = longestKey;
    FMaxValLen = longestText;
    TKeldFileWriter::SetFileName(fileName);
}

void TKeldXMLControlWriterT::WriteProperty(const QString& Key, int Kind, const QString& Value) {
    if (NeverTranslated(Value, TKeldTextUse::TranslationWrite))
        return;
    if (!FOutput)
        FOutput = Create();
    // Room is made before the row is touched and before the table reference below is taken, since
    // MakeRoom receives the owning pointer itself.
    KeldTextTableSizes::MakeRoom(FOutput, ObjField, int(Key.size()));
    KeldTextTableSizes::MakeRoom(FOutput, TradField, int(Value.size()));
    TKeldMemTable& table = *FOutput;
    const bool found = Find(table, Key, Kind);
    // An existing (Key, Kind) row keeps its key and kind and only gets the new text; a new row
    // gets all three fields.
    found ? table.Edit() : table.Append();
    try {
        if (!found) {
            table.FieldByName(ObjField)->SetAsString(Key);
            table.FieldByName(PropField)->SetAsInteger(Kind);
        }
        table.FieldByName(TradField)->SetAsString(Value);
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
    FMaxKeyLen = std::max<int>(FMaxKeyLen, Key.size());
    FMaxValLen = std::max<int>(FMaxValLen, Value.size());
}

void TKeldXMLControlWriterT::WriteProperty(const QString&, const QObject*, const QString&) {}

void TKeldXMLControlWriterT::WriteProperty(const QString&, const QString&, const QString&) {}

void TKeldXMLControlWriterT::Clear() {
    FOutput = Create();
    FMaxKeyLen = 0;
    FMaxValLen = 0;
}

void TKeldXMLControlWriterT::Flush() {
    if (!FOutput)
        FOutput = Create();
    // With no name set or loaded, an empty table is created so Flush still has a table to save.
    FOutput->SaveToFile(FFileName);
}
