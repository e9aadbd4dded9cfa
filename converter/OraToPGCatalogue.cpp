/*
 * Keeps the function catalogue in two in-memory tables of the same fields: the routine table,
 * indexed by schema, package and routine, and a copy indexed by schema, package and package
 * variable, which load fills from the same file. A look-up turns a call's name into a key
 * (lookUp), then rowsOf reads every row of that key into matches and keeps them by key, along with
 * the set of all routine names, so a name no row has is refused by a hash look-up. What was read
 * stays valid while the row count equals m_routineNamesRows: appendRow keeps the count in step,
 * while create and load reset it. Several methods leave the table's cursor on the row found, and
 * callers such as existsInOracle read that row next.
 */
#include "OraToPGCatalogue.h"

#include "KeldField.h"
#include "OraToPGHelpers.h"

namespace {

// The ten fields every catalogue file has, "Parametri" excepted: load refuses a file missing any
// of them, and copyRows copies only these.
const char* const kFields[] = {"NumeSkema",      "NumePacket", "NumeFunctie", "NumeOriginal",
                               "OraParams",      "PGParams",   "TipObiect",   "ExistaInOracle",
                               "NumeVarGlobala", "TipData"};

// Added after the catalogue files of the first conversions were written: a file without it is
// read with the field empty.
const char* const kParametersField = "Parametri";

// Index keys for useIndex; the copy by variable puts "NumeVarGlobala" in place of the routine, so
// that getterOf can walk the accessors of one variable.
const QString kRoutineKey = QStringLiteral("NumeSkema;NumePacket;NumeFunctie");
const QString kVariableKey = QStringLiteral("NumeSkema;NumePacket;NumeVarGlobala");

// Refuses a row of the catalogue file `fileName`, read into `table`, whose number of PostgreSQL
// parameters no routine can have: every call of the routine would be completed to that many
// arguments.
void checkParameterCounts(TKeldMemTable& table, const QString& fileName) {
    // Rows are counted from 1 in table order, the number the error reports.
    int row = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        ++row;
        // A value such as -1 or 101 throws; the message names the routine by its non-empty parts,
        // so a stand-alone routine reads "SCHEMA.F".
        const int pgParams = table.FieldByName("PGParams")->AsInteger();
        if (pgParams >= 0 && pgParams <= OraToPGCatalogue::MaxRoutineParams)
            continue;
        QStringList routine;
        for (const char* field : {"NumeSkema", "NumePacket", "NumeFunctie"})
            if (const QString part = table.FieldByName(field)->AsString(); !part.isEmpty())
                routine << part;
        throw EOraToPGError(QStringLiteral("The function catalogue \"%1\", row %2 (%3): PGParams "
                                           "%4 is out of range; a routine has 0 to %5 parameters")
                                .arg(fileName)
                                .arg(row)
                                .arg(routine.join(QLatin1Char('.')))
                                .arg(pgParams)
                                .arg(OraToPGCatalogue::MaxRoutineParams));
    }
}

// Replaces any index named "Unic" with one on `fields` and makes it current, so that FindKey
// searches by those fields; load calls it again after reading a file.
void useIndex(TKeldMemTable& table, const QString& fields) {
    if (table.IndexDefs().IndexOf(QStringLiteral("Unic")) >= 0)
        table.DeleteIndex(QStringLiteral("Unic"));
    table.AddIndex(QStringLiteral("Unic"), fields);
    table.SetIndexName(QStringLiteral("Unic"));
}

} // namespace

// `schema` is held by reference, so the converter's string must outlive the catalogue.
OraToPGCatalogue::OraToPGCatalogue(TKeldMemTable& functii, const QString& schema)
    : m_functii(functii)
    , m_schema(schema)
    , m_byVariable(std::make_unique<TKeldMemTable>()) {
    create();
}

OraToPGCatalogue::~OraToPGCatalogue() = default;

// Closing the table and clearing its definitions discards any rows it held; "Parametri" allows
// 4000 characters of parameter text.
void OraToPGCatalogue::defineFields(TKeldMemTable& table) {
    table.Close();
    table.FieldDefs().Clear();
    table.FieldDefs().Add("NumeSkema", ftString, 100);
    table.FieldDefs().Add("NumePacket", ftString, 100);
    table.FieldDefs().Add("NumeFunctie", ftString, 100);
    table.FieldDefs().Add("NumeOriginal", ftString, 100);
    table.FieldDefs().Add("OraParams", ftInteger);
    table.FieldDefs().Add("PGParams", ftInteger);
    table.FieldDefs().Add("TipObiect", ftString, 10);
    table.FieldDefs().Add("ExistaInOracle", ftInteger);
    table.FieldDefs().Add("NumeVarGlobala", ftString, 100);
    table.FieldDefs().Add("TipData", ftString, 50);
    table.FieldDefs().Add(kParametersField, ftString, 4000);
    table.CreateDataSet();
}

// "Parametri" is not copied and stays empty, so currentMatch finds the parameters known only for
// rows whose "OraParams" is 0. Integer fields are copied through their text.
void OraToPGCatalogue::copyRows(TKeldMemTable& from, TKeldMemTable& to) {
    for (from.First(); !from.Eof(); from.Next()) {
        to.Append();
        for (const char* field : kFields)
            to.FieldByName(field)->SetAsString(from.FieldByName(field)->AsString());
        to.Post();
    }
}

void OraToPGCatalogue::create() {
    // Forgets the names read before, which would otherwise be taken as current for the new, empty
    // tables.
    forgetReadRows();
    defineFields(m_functii);
    useIndex(m_functii, kRoutineKey);
    defineFields(*m_byVariable);
    useIndex(*m_byVariable, kVariableKey);
}

void OraToPGCatalogue::load(const QString& fileName) {
    // Both tables read the file; a file without the catalogue's fields leaves them unusable, so
    // it is refused before anything is looked up in it.
    TKeldMemTable probe;
    // The file is read into a table of its own first, so that a refused or damaged file leaves
    // both tables as they were.
    probe.LoadFromFile(fileName);
    for (const char* field : kFields)
        if (!probe.FindField(QString::fromLatin1(field)))
            throw EOraToPGError(QStringLiteral("The function catalogue \"%1\" has no field %2")
                                    .arg(fileName, QString::fromLatin1(field)));
    checkParameterCounts(probe, fileName);
    // A file with "Parametri" loads directly into both tables; an older one goes through create,
    // which defines all eleven fields, and its rows are copied into them.
    if (probe.FindField(QString::fromLatin1(kParametersField))) {
        m_functii.LoadFromFile(fileName);
        m_byVariable->LoadFromFile(fileName);
    } else {
        create();
        copyRows(probe, m_functii);
        copyRows(probe, *m_byVariable);
    }
    useIndex(m_functii, kRoutineKey);
    useIndex(*m_byVariable, kVariableKey);
    // Read rows are validated by count alone, and a loaded file may have as many rows as before,
    // so they must be read again.
    forgetReadRows();
}

void OraToPGCatalogue::save(const QString& fileName) {
    // Only the catalogue is written; the copy by variable is filled from that same file by load.
    m_functii.SaveToFile(fileName);
}

bool OraToPGCatalogue::contains(const QString& schema, const QString& package,
                                const QString& routine) {
    // FindKey leaves the cursor on the first row of the key, which rowsOf, existsInOracle and the
    // other callers read from; while a row is being edited, mayHoldRoutine lets every name through
    // to the index.
    return mayHoldRoutine(routine) && m_functii.FindKey({schema, package, routine});
}

bool OraToPGCatalogue::readRowsCurrent() {
    // Reading the rows moves the cursor: a row being edited is looked up as before.
    if (m_functii.State() != dsBrowse)
        return false;
    // Names are read as stored, in upper case, so callers must look them up in upper case; the
    // kept answers are dropped together with them.
    if (m_routineNamesRows != m_functii.RecordCount()) {
        m_rowsByKey.clear();
        m_routineNames.clear();
        const TKeldField* name = m_functii.FieldByName("NumeFunctie");
        for (m_functii.First(); !m_functii.Eof(); m_functii.Next())
            m_routineNames.insert(name->AsString());
        m_routineNamesRows = m_functii.RecordCount();
    }
    return true;
}

bool OraToPGCatalogue::mayHoldRoutine(const QString& routine) {
    return !readRowsCurrent() || m_routineNames.contains(routine);
}

QList<TCatalogueMatch> OraToPGCatalogue::rowsOf(const QStringList& key) {
    const bool keep = readRowsCurrent();
    // Most names looked up are no routine of the catalogue (built-in functions, variables).
    if (keep && !m_routineNames.contains(key[2]))
        return {};
    // The same joining appendRow uses to drop the answer of a key it adds a row to.
    const QString joined = key.join(QLatin1Char('\n'));
    if (keep)
        if (const auto kept = m_rowsByKey.constFind(joined); kept != m_rowsByKey.cend())
            return *kept;
    QList<TCatalogueMatch> rows;
    if (contains(key[0], key[1], key[2])) {
        const QVariantList values = {key[0], key[1], key[2]};
        // The index keeps the rows of one key together, so reading stops at the first row of
        // another key; the matches get no PostgreSQL name here, find and overloads set it.
        for (; !m_functii.Eof() && sameKey(values); m_functii.Next())
            rows.append(currentMatch(QString()));
    }
    // While a row is being edited nothing is kept. An empty answer is kept too, for a routine name
    // that exists only under another package.
    if (keep)
        m_rowsByKey.insert(joined, rows);
    return rows;
}

bool OraToPGCatalogue::containsRoutine(const QString& package, const QString& routine) {
    return contains(UpperCase(m_schema), UpperCase(package), UpperCase(routine));
}

bool OraToPGCatalogue::existsInOracle(const QString& package, const QString& routine, bool& found) {
    found = containsRoutine(package, routine);
    // Reads the row contains left the cursor on, the first overload when there are several.
    return found && m_functii.FieldByName("ExistaInOracle")->AsInteger() != 0;
}

void OraToPGCatalogue::appendRow(const QString& package, const QString& routine, int oraParams,
                                 int pgParams, const QString& kind, bool existsInOracle) {
    // When what was read is current, the new name is added and the answer for this key dropped, so
    // that the next rowsOf reads the new overload; the count is raised to match the row appended
    // next, so nothing is read again. Otherwise the count already differs and a full reading
    // follows.
    if (m_routineNamesRows == m_functii.RecordCount()) {
        m_routineNames.insert(UpperCase(routine));
        m_rowsByKey.remove(
            QStringList{UpperCase(m_schema), UpperCase(package), UpperCase(routine)}.join(
                QLatin1Char('\n')));
        ++m_routineNamesRows;
    }
    m_functii.Append();
    m_functii.FieldByName("NumeSkema")->SetAsString(UpperCase(m_schema));
    m_functii.FieldByName("NumePacket")->SetAsString(UpperCase(package));
    m_functii.FieldByName("NumeFunctie")->SetAsString(UpperCase(routine));
    m_functii.FieldByName("NumeOriginal")->SetAsString(routine);
    m_functii.FieldByName("OraParams")->SetAsInteger(oraParams);
    m_functii.FieldByName("PGParams")->SetAsInteger(pgParams);
    m_functii.FieldByName("TipObiect")->SetAsString(kind);
    m_functii.FieldByName("ExistaInOracle")->SetAsInteger(existsInOracle ? 1 : 0);
}

void OraToPGCatalogue::appendRoutine(const QString& package, const QString& routine, int pgParams,
                                     const QString& kind,
                                     const QList<TRoutineParameter>& parameters) {
    // "OraParams" is the number of parameters written to "Parametri", so currentMatch finds this
    // row's parameters known.
    appendRow(package, routine, int(parameters.size()), pgParams, kind, true);
    m_functii.FieldByName(kParametersField)->SetAsString(parametersText(parameters));
    m_functii.Post();
}

bool OraToPGCatalogue::containsOverload(const QString& package, const QString& routine,
                                        const QList<TRoutineParameter>& parameters) {
    const QString wanted = parametersText(parameters);
    const QVariantList key = {UpperCase(m_schema), UpperCase(package), UpperCase(routine)};
    // Goes to the index directly, not through the kept answers; a match leaves the cursor on its
    // row.
    if (!m_functii.FindKey(key))
        return false;
    for (; !m_functii.Eof() && sameKey(key); m_functii.Next())
        if (m_functii.FieldByName(kParametersField)
                ->AsString()
                .compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool OraToPGCatalogue::sameKey(const QVariantList& key) {
    return m_functii.FieldByName("NumeSkema")->AsString() == key[0].toString() &&
           m_functii.FieldByName("NumePacket")->AsString() == key[1].toString() &&
           m_functii.FieldByName("NumeFunctie")->AsString() == key[2].toString();
}

// Example: (P_ID, IN, NUMBER, no default) and (P_OUT, OUT, VARCHAR2, default) give
// "P_ID|IN|NUMBER|;P_OUT|OUT|VARCHAR2|D"; no parameters give an empty text. Reading it back needs
// names and types without ";" or "|".
QString OraToPGCatalogue::parametersText(const QList<TRoutineParameter>& parameters) {
    QStringList entries;
    for (const TRoutineParameter& p : parameters)
        entries << QStringList{p.Name, p.Mode, p.Type,
                               p.HasDefault ? QStringLiteral("D") : QString()}
                       .join(QLatin1Char('|'));
    return entries.join(QLatin1Char(';'));
}

QList<TRoutineParameter> OraToPGCatalogue::parametersOf(const QString& text) {
    QList<TRoutineParameter> parameters;
    // Splitting an empty text would give one entry, a parameter with an empty name.
    if (text.isEmpty())
        return parameters;
    for (const QString& entry : text.split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        TRoutineParameter p;
        p.Name = parts.value(0);
        p.Mode = parts.value(1);
        p.Type = parts.value(2);
        // Missing parts read as empty through value(), so a short entry gives empty fields and no
        // default.
        p.HasDefault = parts.value(3) == u"D";
        parameters.append(p);
    }
    return parameters;
}

void OraToPGCatalogue::appendAccessor(const QString& package, const QString& accessor, int params,
                                      const QString& variable, const QString& type) {
    // "ExistaInOracle" 0 keeps ParametersKnown false, so calls of an accessor are completed by its
    // number of parameters alone.
    appendRow(package, accessor, params, params, QStringLiteral("FUNCTION"), false);
    m_functii.FieldByName("NumeVarGlobala")->SetAsString(UpperCase(variable));
    m_functii.FieldByName("TipData")->SetAsString(type);
    m_functii.Post();
}

bool OraToPGCatalogue::lookUp(const QString& name, const QString& package, QStringList& key,
                              QString& pgName) {
    pgName = name;
    const QString schema = UpperCase(m_schema);
    const QStringList parts = name.split(QLatin1Char('.'));
    // A name without a package is tried first as a routine of `package`: "Calc" in "pkg" gives key
    // (S, PKG, CALC) and "PKG_Calc"; else as a stand-alone routine, key (S, "", CALC) and "Calc".
    if (parts.size() == 1) {
        key = {schema, UpperCase(package), UpperCase(name)};
        if (!rowsOf(key).isEmpty()) {
            pgName = package.isEmpty() ? name : UpperCase(package) + "_" + name;
            return true;
        }
        key = {schema, QString(), UpperCase(name)};
        return !rowsOf(key).isEmpty();
    }
    if (parts.size() == 3) {
        // The catalogue keeps package names in upper case; the call keeps its spelling.
        key = {QStringLiteral("KELDADMIN"), UpperCase(parts[1]), UpperCase(parts[2])};
        pgName = parts[1] + "_" + parts[2];
        return parts[0].compare(u"KELDADMIN", Qt::CaseInsensitive) == 0 && !rowsOf(key).isEmpty();
    }
    if (parts.size() == 2) {
        const QString second = parts[1].trimmed();
        // "Pkg.F" gives key (S, PKG, F) and the name "Pkg_F".
        key = {schema, UpperCase(parts[0].trimmed()), UpperCase(second)};
        pgName = parts[0] + "_" + second;
        return !rowsOf(key).isEmpty();
    }
    return false;
}

TCatalogueMatch OraToPGCatalogue::currentMatch(const QString& pgName) {
    TCatalogueMatch match;
    match.Found = true;
    match.PGName = pgName;
    match.PGParams = m_functii.FieldByName("PGParams")->AsInteger();
    match.TipObiect = m_functii.FieldByName("TipObiect")->AsString();
    // A routine without parameters and a row of an older file both read an empty text: the
    // number of Oracle parameters tells them apart.
    const QString text = m_functii.FieldByName(kParametersField)->AsString();
    match.Parameters = parametersOf(text);
    // An older row with "OraParams" 2 reads no parameters, 0 against 2, so they are unknown;
    // accessor rows fail on "ExistaInOracle".
    match.ParametersKnown =
        int(match.Parameters.size()) == m_functii.FieldByName("OraParams")->AsInteger() &&
        m_functii.FieldByName("ExistaInOracle")->AsInteger() != 0;
    return match;
}

TCatalogueMatch OraToPGCatalogue::find(const QString& name, const QString& package) {
    QStringList key;
    QString pgName;
    if (!lookUp(name, package, key, pgName)) {
        TCatalogueMatch match;
        // Not found: Found stays false and the name is kept as called.
        match.PGName = name;
        return match;
    }
    // lookUp is true only when rowsOf found rows, so first() has one; this second call is answered
    // from the kept rows while what was read is current.
    TCatalogueMatch match = rowsOf(key).first();
    match.PGName = pgName;
    return match;
}

QList<TCatalogueMatch> OraToPGCatalogue::overloads(const QString& name, const QString& package) {
    QList<TCatalogueMatch> matches;
    QStringList key;
    QString pgName;
    if (!lookUp(name, package, key, pgName))
        return matches;
    matches = rowsOf(key);
    for (TCatalogueMatch& match : matches)
        match.PGName = pgName;
    return matches;
}

bool OraToPGCatalogue::containsVariable(const QString& package, const QString& variable) {
    // Package and variable are compared as given, unlike containsRoutine.
    return m_byVariable->FindKey({UpperCase(m_schema), package, variable});
}

QString OraToPGCatalogue::getterOf(const QString& package, const QString& variable) {
    QString getter;
    TKeldMemTable& table = *m_byVariable;
    const QString schema = UpperCase(m_schema);
    if (!table.FindKey({schema, package, variable}))
        return getter;
    for (; !table.Eof() && table.FieldByName("NumeSkema")->AsString() == schema &&
           table.FieldByName("NumePacket")->AsString() == package &&
           table.FieldByName("NumeVarGlobala")->AsString() == variable;
         table.Next()) {
        const QString routine = table.FieldByName("NumeFunctie")->AsString();
        // Only accessors of two PostgreSQL parameters count as getters.
        if (table.FieldByName("PGParams")->AsInteger() != 2)
            continue;
        // A routine named as the variable wins at once; "GET" + variable is kept in case none
        // does: for variable X, rows "X" and "GETX" give "X", "GETX" alone gives "GETX".
        if (routine == variable)
            return routine;
        if (routine == QStringLiteral("GET") + variable)
            getter = routine;
    }
    return getter;
}
