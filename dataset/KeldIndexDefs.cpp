/*
 * Keeps a dataset's index definitions in a list, in the order they were added, alongside a hash
 * from each case-folded name to its position in that list, so a lookup by name ignores letter
 * case. Add and Remove change the list and the hash together, so that each hash entry points at
 * its definition. The static helpers split a field list on semicolons and turn an IndexFieldNames
 * text into a definition that has no name.
 */
#include "KeldIndexDefs.h"

#include "KeldDataSetErrors.h"

const TKeldIndexDef& TKeldIndexDefs::Add(const QString& name, const QString& fields,
                                         TKeldIndexOptions options, const QString& descFields,
                                         const QString& caseInsFields) {
    return Add(TKeldIndexDef{name, fields, options, descFields, caseInsFields});
}

const TKeldIndexDef& TKeldIndexDefs::Add(const TKeldIndexDef& def) {
    if (def.Name.isEmpty())
        throw EDataSetError(QStringLiteral("An index needs a name"));
    if (IndexOf(def.Name) >= 0)
        throw EDataSetError(QStringLiteral("There is already an index named '%1'").arg(def.Name));
    if (SplitFieldNames(def.Fields).isEmpty())
        throw EDataSetError(QStringLiteral("Index '%1' has no fields").arg(def.Name));
    // The position is the list's size before the append, which is where the append below puts the
    // definition.
    m_positions.insert(def.Name.toCaseFolded(), int(m_defs.size()));
    m_defs.append(def);
    return m_defs.last();
}

const TKeldIndexDef& TKeldIndexDefs::operator[](int index) const {
    if (index < 0 || index >= m_defs.size())
        throw EListError(index);
    return m_defs[index];
}

int TKeldIndexDefs::IndexOf(const QString& name) const {
    return m_positions.value(name.toCaseFolded(), -1);
}

bool TKeldIndexDefs::Remove(const QString& name) {
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    m_defs.removeAt(index);
    // Removing shifts each later definition down by one, so every stored position above the
    // removed one is lowered to match: removing position 1 of three moves the one at 2 to 1.
    m_positions.remove(name.toCaseFolded());
    for (int& position : m_positions) {
        if (position > index)
            --position;
    }
    return true;
}

void TKeldIndexDefs::Clear() {
    m_defs.clear();
    m_positions.clear();
}

QStringList TKeldIndexDefs::SplitFieldNames(const QString& fields) {
    QStringList names;
    for (const QString& part : fields.split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

TKeldIndexDef TKeldIndexDefs::FromIndexFieldNames(const QString& fieldNames) {
    TKeldIndexDef def;
    QStringList fields, descending, caseInsensitive;
    for (const QString& entry : SplitFieldNames(fieldNames)) {
        QString name = entry;
        QString flags;
        // The last colon separates the suffix, so in "A:B:D" the name is "A:B" and the flags are
        // "D".
        const qsizetype colon = entry.lastIndexOf(u':');
        if (colon >= 0) {
            name = entry.left(colon).trimmed();
            flags = entry.mid(colon + 1).trimmed().toUpper();
            // The suffix may hold only D and N, each at most once and in either order: "DN" and
            // "nd" pass, while "DD", "X", or the empty suffix of "A:" throw.
            if (flags.isEmpty() || name.isEmpty() ||
                flags.count(u'D') + flags.count(u'N') != flags.size() || flags.count(u'D') > 1 ||
                flags.count(u'N') > 1)
                throw EDataSetError(
                    QStringLiteral("Invalid index field '%1' in \"%2\": the suffixes are :D, :N "
                                   "and :DN")
                        .arg(entry, fieldNames));
        }
        fields.append(name);
        if (flags.contains(u'D'))
            descending.append(name);
        if (flags.contains(u'N'))
            caseInsensitive.append(name);
    }
    // SplitFieldNames drops entries that are empty after trimming, so a text such as " ; ;" ends
    // here.
    if (fields.isEmpty())
        throw EDataSetError(QStringLiteral("An index needs at least one field"));
    def.Fields = fields.join(u';');
    def.DescFields = descending.join(u';');
    def.CaseInsFields = caseInsensitive.join(u';');
    return def;
}
