/*
 * Checks and normalizes field definitions as they are added, and keeps a case-folded name index
 * beside the ordered list. Both Add overloads end in the one that takes a definition. That
 * overload checks the name and the type, sets Size and Precision to the values the type uses,
 * records the position in m_positions and then appends, which keeps the hash and the list in step.
 * Clear empties both together.
 */
#include "KeldFieldDefs.h"

#include "KeldDataSetErrors.h"

namespace {
// Puts the field name in front of each message and never returns, so the checks below need no else
// branches.
[[noreturn]] void refuse(const QString& name, const QString& reason) {
    throw EDataSetError(QStringLiteral("Field '%1': %2").arg(name, reason));
}
} // namespace

const TKeldFieldDef& TKeldFieldDefs::Add(const QString& name, TKeldFieldType type, int size,
                                         bool required, int precision) {
    TKeldFieldDef def;
    def.Name = name;
    def.DataType = type;
    def.Size = size;
    def.Required = required;
    def.Precision = precision;
    return Add(def);
}

const TKeldFieldDef& TKeldFieldDefs::Add(const TKeldFieldDef& given) {
    // Works on a copy, so the normalized Size and Precision are what gets stored while the
    // caller's definition stays unchanged.
    TKeldFieldDef def = given;
    if (def.Name.isEmpty())
        throw EDataSetError(QStringLiteral("A field needs a name"));
    if (def.Name.contains(u';'))
        refuse(def.Name, QStringLiteral("a field name cannot contain ';'"));
    // The duplicate check goes through the case-folded index, so "Amount" and "AMOUNT" collide.
    if (IndexOf(def.Name) >= 0)
        refuse(def.Name, QStringLiteral("there is already a field of that name"));
    // A type for which FieldTypeName gives empty text is refused as unknown.
    if (FieldTypeName(def.DataType).isEmpty())
        refuse(def.Name, QStringLiteral("unknown field type %1").arg(int(def.DataType)));

    if (IsTextFieldType(def.DataType)) {
        if (def.Size < 1 || def.Size > kMaxTextSize)
            refuse(def.Name,
                   QStringLiteral("a text field needs a size of 1 to %1 characters, not %2")
                       .arg(kMaxTextSize)
                       .arg(def.Size));
        // Text fields ignore Precision; resetting it to 0 makes equal definitions compare equal
        // whatever the caller passed.
        def.Precision = 0;
    } else if (IsDecimalFieldType(def.DataType)) {
        const int maxPrecision = def.DataType == ftBCD ? kMaxBCDPrecision : kMaxFMTBcdPrecision;
        // A precision of 0 becomes the type's largest: an ftBCD field with precision 0 and scale 2
        // gets precision 18 and keeps scale 2.
        if (def.Precision == 0)
            def.Precision = maxPrecision;
        if (def.Precision < 1 || def.Precision > maxPrecision)
            refuse(def.Name, QStringLiteral("the precision of a %1 field is 1 to %2, not %3")
                                 .arg(FieldTypeName(def.DataType))
                                 .arg(maxPrecision)
                                 .arg(def.Precision));
        // The scale may equal the precision; with precision 5 and scale 5 only values below 1 fit.
        if (def.Size < 0 || def.Size > def.Precision)
            refuse(def.Name, QStringLiteral("the scale %1 is outside 0 to the precision %2")
                                 .arg(def.Size)
                                 .arg(def.Precision));
    } else {
        // Other types use neither member, so both are zeroed, and operator== on definitions
        // depends only on the members that matter.
        def.Size = 0;
        def.Precision = 0;
    }
    // The position is taken before the append, so it is the index the new definition gets in
    // m_defs.
    m_positions.insert(def.Name.toCaseFolded(), int(m_defs.size()));
    m_defs.append(def);
    return m_defs.last();
}

const TKeldFieldDef& TKeldFieldDefs::operator[](int index) const {
    if (index < 0 || index >= m_defs.size())
        throw EListError(index);
    return m_defs[index];
}

// QString::compare ignoring case folds one code point at a time, as toCaseFolded does, so two
// names compare equal exactly when their folded forms do.
int TKeldFieldDefs::IndexOf(const QString& name) const {
    return m_positions.value(name.toCaseFolded(), -1);
}

void TKeldFieldDefs::Clear() {
    m_defs.clear();
    m_positions.clear();
}
