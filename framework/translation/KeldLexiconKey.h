#pragma once

#include <QString>

// The lexicon's key of a text: the text without blanks, punctuation and line breaks (the
// characters " .,;[]()-_&*!'?\"#/\\|^@", LF and CR), in upper case, so that "Salveaza (F2)!" and
// "salveaza F2" share one translation. A text whose key starts with "SHOWRECORDCODEFIELD=" is a
// record reference, never a phrase: its key is empty, and empty keys are never looked up.
QString NormaliseLexiconKey(const QString& text);

// Where a text is about to be used; each use leaves out its own kinds of text.
enum class TKeldTextUse {
    // Looked up in a translation file or in the lexicon.
    Lookup,
    // Written to a form's translation file.
    TranslationWrite,
    // Written to the lexicon.
    LexiconWrite,
    // Collected from translation files into a new lexicon: lexicon writes, and also lone
    // punctuation and operators and texts holding "[SHOWRECORD]".
    LexiconHarvest,
};

// True for a text that is never translated in that use: empty texts, "...", "=", "%" and "-";
// whole numbers for lookups and translation writes; numbers with or without a fraction (written
// with "." or ",") for lexicon writes; and for harvesting the texts listed above.
bool NeverTranslated(const QString& text, TKeldTextUse use);
