#pragma once

#include "KeldExceptions.h"

// A colour written as text that is neither a known colour name nor a number: a "$" followed by
// something other than one to eight hexadecimal digits, or a resource naming a colour that the
// colour-name table does not hold. The message is the toolkit's: "'%s' is not a valid integer
// value" for numbers, "Invalid property value: colour '%s'" for names.
class EColorConvertError : public EKeldError {
public:
    using EKeldError::EKeldError;
    static EColorConvertError invalidNumber(const QString& text);
    static EColorConvertError unknownName(const QString& name);
};
