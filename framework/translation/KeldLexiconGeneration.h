#pragma once

#include <QString>
#include <functional>

// Builds a new lexicon of `language` from the translation files: the designed texts are kept in
// "Multilang/RO/<form>.FDS" (written beside every translation made with the translation editor)
// and their translations in "Multilang/<language>/<form>.FDS" under the same key and kind; each
// pair (designed text, translation) becomes a lexicon row. Files whose name starts with "." or,
// in upper case, with "LEXICON" are skipped, and so are texts that are never harvested
// (NeverTranslated, LexiconHarvest). The lexicon "Lexicon_" + language is made empty, filled and
// flushed with restructuring.
//
// `progress` hears (files done, files in all, the file at hand) before each file and once at the
// end. A file that cannot be read stops the generation with its error; the old lexicon file is
// left as it was. Returns the number of rows written.
int GenerateLexicon(
    const QString& language,
    const std::function<void(int done, int total, const QString& file)>& progress = {});
