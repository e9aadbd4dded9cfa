#pragma once

#include <QString>

// The language a program starts in, from the environment variable KEP_LANGUAGE: unset or empty
// keeps the designed language ("RO", translation off); a code such as "EN" (letters and digits,
// at most 8, any letter case) becomes CurrentLanguage in upper case and switches TranslationOn
// on. Any other value throws EKeldError naming it: the code becomes a folder name, so a value
// such as "../x" must not reach the file system.
void ApplyLanguageFromEnvironment();
// The same for a given value.
void ApplyLanguage(const QString& code);
