#pragma once

class TKeldTextTable;

// Translates the framework's text tables when translation is active (TranslationActive): the
// missing Multilang folders are made (EnsureMultilangFolders, whose error is thrown), every entry
// of each existing table is looked up with kind 3 under its own name in the table's translation
// file (the table's name, e.g. "MLCtrl32"), and the message texts are refreshed from the
// framework's table (RefreshMessageTexts). Does nothing otherwise.
void TranslateTextTables();
// Translates one table's entries from its translation file in CurrentLanguage.
void TranslateTextTable(TKeldTextTable& table);
