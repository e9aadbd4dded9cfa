/*
 * Checks a language code and makes it the current language with translation switched on.
 */
#include "KeldTranslationLanguage.h"

#include "KeldExceptions.h"
#include "KeldTranslationSwitches.h"

#include <QRegularExpression>

void ApplyLanguage(const QString& code) {
    // An empty code leaves CurrentLanguage and TranslationOn as they were.
    if (code.isEmpty())
        return;
    static const QRegularExpression languageCode(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    if (!languageCode.match(code).hasMatch())
        throw EKeldError(
            QStringLiteral("KEP_LANGUAGE=\"%1\" is not a language code (letters and digits, at "
                           "most 8, such as EN).")
                .arg(code));
    // "en" becomes "EN"; "ro" becomes "RO", which switches TranslationOn on while
    // TranslationActive stays false.
    CurrentLanguage = code.toUpper();
    TranslationOn = true;
}

void ApplyLanguageFromEnvironment() {
    ApplyLanguage(qEnvironmentVariable("KEP_LANGUAGE"));
}
