/*
 * Maps field types to their file and message names and back through one table indexed by the
 * type's value.
 */
#include "KeldDataSetTypes.h"

#include <array>

namespace {
const std::array<const char*, kKeldLastFieldType + 1> kTypeNames = {
    "",    "String", "WideString", "Smallint", "Integer", "Largeint", "Float",
    "BCD", "FMTBcd", "Date",       "DateTime", "Boolean", "Blob",
};
} // namespace

QString FieldTypeName(TKeldFieldType type) {
    // Only the upper bound needs a check: the enumeration's underlying type is unsigned.
    if (int(type) > kKeldLastFieldType)
        return QString();
    return QString::fromLatin1(kTypeNames[type]);
}

TKeldFieldType FieldTypeFromName(const QString& name) {
    // Skips ftUnknown at 0, which is also the result when no name matches.
    for (int type = 1; type <= kKeldLastFieldType; ++type) {
        if (name.compare(QLatin1StringView(kTypeNames[type]), Qt::CaseInsensitive) == 0)
            return TKeldFieldType(type);
    }
    return ftUnknown;
}
