#pragma once

#include <QString>
#include <memory>

class TKeldMemTable;

// The table of a form's translation file: Obj (the object key: a component's name or a compound
// key such as "cbTip.PickList"), Prop (1 caption, 2 hint, 3 text or item list) and Trad (the
// translated text), ordered and found by the index "Unic" on Obj;Prop.
namespace KeldTranslationFile {
enum TKind { kCaption = 1, kHint = 2, kText = 3 };

inline const QString ObjField = QStringLiteral("Obj");
inline const QString PropField = QStringLiteral("Prop");
inline const QString TradField = QStringLiteral("Trad");

// The sizes a table starts with; larger texts make the fields grow.
constexpr int MinObjSize = 500;
constexpr int MinTradSize = 3000;

// An empty, open table with the three fields and the index.
std::unique_ptr<TKeldMemTable> Create(int objSize = MinObjSize, int tradSize = MinTradSize);
// The table of `fileName` with its own field sizes and the index current. Throws EFOpenError or
// EDataSetFileError for an unreadable or damaged file and EKeldError for a table file of another
// structure.
std::unique_ptr<TKeldMemTable> Load(const QString& fileName);
// Goes to the row of (obj, kind); false when there is none.
bool Find(TKeldMemTable& table, const QString& obj, int kind);

// The translation file of `formName` in `language`: the program folder + "Multilang/" + language
// + "/" + the name, with ".FDS" added unless the name holds ".FDS" (in any letter case). An
// existing file is found ignoring letter case.
QString PathFor(const QString& formName, const QString& language);
// The folder of a language's files: the program folder + "Multilang/" + language.
QString LanguageFolder(const QString& language);
} // namespace KeldTranslationFile
