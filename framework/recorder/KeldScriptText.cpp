/*
 * Escapes values for the script's single-quoted literals and strips caption marks, with plain
 * string replacements and no shared state.
 */
#include "KeldScriptText.h"

#include <QRegularExpression>

QString ScriptText(const QString& value) {
    // CR LF is tried first, so "a\r\nb" gives "a[Enter]b" and not two marks.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString text = value;
    text.replace(lineBreak, QStringLiteral("[Enter]"));
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return text;
}

QString ScriptCaption(const QString& caption) {
    QString text = caption;
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char('#'));
    return text;
}
