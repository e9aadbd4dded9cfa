#pragma once

#include <QString>

// The process-wide switches of translation. With TranslationOn and a language other than "RO",
// framework forms show the texts of their translation files (Multilang/<language>/<form>.FDS);
// with TranslateOnClick, a right press on a control opens the translation editor for its texts.
// "RO" is the language forms are designed in: it opens no translation file.
inline bool TranslationOn = false;
inline bool TranslateOnClick = false;
inline QString CurrentLanguage = QStringLiteral("RO");

// The designed language.
inline const QString DesignLanguage = QStringLiteral("RO");

// True when forms are to be translated: TranslationOn and a language other than the designed one.
inline bool TranslationActive() {
    return TranslationOn && CurrentLanguage != DesignLanguage;
}
