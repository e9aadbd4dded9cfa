/*
 * Gives texts their lexicon key and decides which texts a use leaves untranslated. Three helpers
 * classify a text as a whole number, as a number with a "." or a single "," decimal mark, or as
 * one of two fixed sets of non-texts. NeverTranslated tests the plain non-texts for every use
 * before the use-specific rules.
 */
#include "KeldLexiconKey.h"

#include <QStringList>
#include <cmath>

namespace {
// Removed from lexicon keys, one character after the other.
const QString removedFromKeys = QStringLiteral(" .,;[]()-_&*!'?\"#/\\|^@\n\r");
// Compared with the normalised key, so blanks have already gone and letter case no longer matters:
// "ShowRecordCodeField = 5" becomes "SHOWRECORDCODEFIELD=5" and matches.
const QString recordReference = QStringLiteral("SHOWRECORDCODEFIELD=");
const QString recordMark = QStringLiteral("[SHOWRECORD]");

bool readsAsInteger(const QString& text) {
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

bool readsAsNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok)
        return std::isfinite(value);
    // The decimal-comma retry needs exactly one "," and no ".": "3,5" reads as 3.5, while "1,2,3"
    // and "1,000.5" stay text.
    if (text.count(QLatin1Char(',')) != 1 || text.contains(QLatin1Char('.')))
        return false;
    const double decimalComma =
        QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(decimalComma);
}

bool isPlainNonText(const QString& text) {
    // Qt compares a null string equal to an empty one, so QString() here also matches "".
    static const QStringList texts = {QString(), QStringLiteral("..."), QStringLiteral("="),
                                      QStringLiteral("%"), QStringLiteral("-")};
    return texts.contains(text);
}

bool isHarvestNoise(const QString& text) {
    static const QStringList texts = {
        QStringLiteral("!"),  QStringLiteral("'"),  QStringLiteral("?"),  QStringLiteral("\""),
        QStringLiteral("#"),  QStringLiteral("%="), QStringLiteral("/"),  QStringLiteral("\\"),
        QStringLiteral("|"),  QStringLiteral("^"),  QStringLiteral("||"), QStringLiteral("@"),
        QStringLiteral("~>"), QStringLiteral(">"),  QStringLiteral("<"),  QStringLiteral(">>"),
        QStringLiteral("<<")};
    // The "[SHOWRECORD]" mark is matched anywhere in the text and in its exact letter case.
    return texts.contains(text) || text.contains(recordMark);
}
} // namespace

QString NormaliseLexiconKey(const QString& text) {
    QString key;
    key.reserve(text.size());
    for (const QChar c : text) {
        if (!removedFromKeys.contains(c))
            key.append(c);
    }
    // Upper-casing comes after removal; the removed characters have no case, so the order gives
    // the same key.
    key = key.toUpper();
    if (key.startsWith(recordReference))
        return QString();
    return key;
}

bool NeverTranslated(const QString& text, TKeldTextUse use) {
    if (isPlainNonText(text))
        return true;
    // Lookups and translation writes leave out only whole numbers, so "3,5" is still looked up;
    // lexicon writes and harvesting also leave out decimals.
    switch (use) {
    case TKeldTextUse::Lookup:
    case TKeldTextUse::TranslationWrite:
        return readsAsInteger(text);
    case TKeldTextUse::LexiconWrite:
        return readsAsNumber(text);
    case TKeldTextUse::LexiconHarvest:
        return readsAsNumber(text) || isHarvestNoise(text);
    }
    // Reached only for a value outside the four enumerators.
    return false;
}
