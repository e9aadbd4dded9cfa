/*
 * Builds the two conversion errors, quoting the caller's text inside the toolkit's messages.
 */
#include "KeldColorConvertError.h"

EColorConvertError EColorConvertError::invalidNumber(const QString& text) {
    return EColorConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

EColorConvertError EColorConvertError::unknownName(const QString& name) {
    return EColorConvertError(QStringLiteral("Invalid property value: colour '%1'").arg(name));
}
