#include "OraToPGCatalogue.h"

#include "KeldField.h"
#include "OraToPGHelpers.h"

namespace {

const char* const kFields[] = {"NumeSkema",      "NumePacket", "NumeFunctie", "NumeOriginal",
                               "OraParams",      "PGParams",   "TipObiect",   "ExistaInOracle",
                               "NumeVarGlobala", "TipData"};

const QString kRoutineKey = QStringLiteral("NumeSkema;NumePacket;NumeFunctie");
const QString kVariableKey = QStringLiteral("NumeSkema;NumePacket;NumeVarGlobala");

// Refuses a row of the catalogue file `fileName`, read into `table`, whose number of PostgreSQL
// parameters no routine can have: every call of the routine would be completed to that many
// arguments.
void checkParameterCounts(TKeldMemTable& table, const QString& fileName) {
    int row = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        ++row;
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

void useIndex(TKeldMemTable& table, const QString& fields) {
    if (table.IndexDefs().IndexOf(QStringLiteral("Unic")) >= 0)
        table.DeleteIndex(QStringLiteral("Unic"));
    table.AddIndex(QStringLiteral("Unic"), fields);
    table.SetIndexName(QStringLiteral("Unic"));
}

} // namespace

OraToPGCatalogue::OraToPGCatalogue(TKeldMemTable& functii, const QString& schema)
    : m_functii(functii)
    , m_schema(schema)
    , m_byVariable(std::make_unique<TKeldMemTable>()) {
    create();
}

OraToPGCatalogue::~OraToPGCatalogue() = default;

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
    table.CreateDataSet();
}

void OraToPGCatalogue::create() {
    defineFields(m_functii);
    useIndex(m_functii, kRoutineKey);
    defineFields(*m_byVariable);
    useIndex(*m_byVariable, kVariableKey);
}

void OraToPGCatalogue::load(const QString& fileName) {
    // Both tables read the file; a file without the catalogue's fields leaves them unusable, so
    // it is refused before anything is looked up in it.
    TKeldMemTable probe;
    probe.LoadFromFile(fileName);
    for (const char* field : kFields)
        if (!probe.FindField(QString::fromLatin1(field)))
            throw EOraToPGError(QStringLiteral("The function catalogue \"%1\" has no field %2")
                                    .arg(fileName, QString::fromLatin1(field)));
    checkParameterCounts(probe, fileName);
    m_functii.LoadFromFile(fileName);
    useIndex(m_functii, kRoutineKey);
    m_byVariable->LoadFromFile(fileName);
    useIndex(*m_byVariable, kVariableKey);
}

void OraToPGCatalogue::save(const QString& fileName) {
    m_functii.SaveToFile(fileName);
}

bool OraToPGCatalogue::contains(const QString& schema, const QString& package,
                                const QString& routine) {
    return m_functii.FindKey({schema, package, routine});
}

bool OraToPGCatalogue::containsRoutine(const QString& package, const QString& routine) {
    return contains(m_schema.toUpper(), package.toUpper(), routine.toUpper());
}

bool OraToPGCatalogue::existsInOracle(const QString& package, const QString& routine, bool& found) {
    found = containsRoutine(package, routine);
    return found && m_functii.FieldByName("ExistaInOracle")->AsInteger() != 0;
}

void OraToPGCatalogue::appendRow(const QString& package, const QString& routine, int oraParams,
                                 int pgParams, const QString& kind, bool existsInOracle) {
    m_functii.Append();
    m_functii.FieldByName("NumeSkema")->SetAsString(m_schema.toUpper());
    m_functii.FieldByName("NumePacket")->SetAsString(package.toUpper());
    m_functii.FieldByName("NumeFunctie")->SetAsString(routine.toUpper());
    m_functii.FieldByName("NumeOriginal")->SetAsString(routine);
    m_functii.FieldByName("OraParams")->SetAsInteger(oraParams);
    m_functii.FieldByName("PGParams")->SetAsInteger(pgParams);
    m_functii.FieldByName("TipObiect")->SetAsString(kind);
    m_functii.FieldByName("ExistaInOracle")->SetAsInteger(existsInOracle ? 1 : 0);
}

void OraToPGCatalogue::appendRoutine(const QString& package, const QString& routine, int oraParams,
                                     int pgParams, const QString& kind) {
    appendRow(package, routine, oraParams, pgParams, kind, true);
    m_functii.Post();
}

void OraToPGCatalogue::appendAccessor(const QString& package, const QString& accessor, int params,
                                      const QString& variable, const QString& type) {
    appendRow(package, accessor, params, params, QStringLiteral("FUNCTION"), false);
    m_functii.FieldByName("NumeVarGlobala")->SetAsString(variable.toUpper());
    m_functii.FieldByName("TipData")->SetAsString(type);
    m_functii.Post();
}

TCatalogueMatch OraToPGCatalogue::find(const QString& name, const QString& package) {
    TCatalogueMatch match;
    match.PGName = name;
    const QString schema = m_schema.toUpper();
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() == 1) {
        if (contains(schema, package.toUpper(), name.toUpper())) {
            match.Found = true;
            match.PGName = package.isEmpty() ? name : package.toUpper() + "_" + name;
        } else if (contains(schema, QString(), name.toUpper())) {
            match.Found = true;
        }
    } else if (parts.size() == 3) {
        // The catalogue keeps package names in upper case; the call keeps its spelling.
        if (parts[0].compare(u"KELDADMIN", Qt::CaseInsensitive) == 0 &&
            contains(QStringLiteral("KELDADMIN"), parts[1].toUpper(), parts[2].toUpper())) {
            match.Found = true;
            match.PGName = parts[1] + "_" + parts[2];
        }
    } else if (parts.size() == 2) {
        const QString second = parts[1].trimmed();
        if (contains(schema, parts[0].trimmed().toUpper(), second.toUpper())) {
            match.Found = true;
            match.PGName = parts[0] + "_" + second;
        }
    }
    if (match.Found) {
        match.PGParams = m_functii.FieldByName("PGParams")->AsInteger();
        match.TipObiect = m_functii.FieldByName("TipObiect")->AsString();
    }
    return match;
}

bool OraToPGCatalogue::containsVariable(const QString& package, const QString& variable) {
    return m_byVariable->FindKey({m_schema.toUpper(), package, variable});
}
