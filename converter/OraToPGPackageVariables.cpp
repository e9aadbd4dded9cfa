#include "OraToPGPackageVariables.h"

#include "KeldField.h"
#include "OraToPGCatalogue.h"
#include "OraToPGHelpers.h"
#include "OraToPGTypeNames.h"
#include "OraToPGWalkState.h"

#include <QRegularExpression>

OraToPGPackageVariables::OraToPGPackageVariables(OraToPGCatalogue& catalogue,
                                                 const OraToPGWalkState& state)
    : m_catalogue(catalogue)
    , m_state(state)
    , m_table(std::make_unique<TKeldMemTable>()) {
    create();
}

OraToPGPackageVariables::~OraToPGPackageVariables() = default;

void OraToPGPackageVariables::create() {
    TKeldMemTable& table = *m_table;
    table.Close();
    table.FieldDefs().Clear();
    table.FieldDefs().Add("Nume", ftString, 100);
    table.FieldDefs().Add("NumeOriginal", ftString, 100);
    table.FieldDefs().Add("TipData", ftString, 50);
    // The initial value as written in Oracle, and translated for the accessors.
    table.FieldDefs().Add("ValIni", ftString, 3000);
    table.FieldDefs().Add("ValIniPG", ftString, 3000);
    table.CreateDataSet();
    if (table.IndexDefs().IndexOf(QStringLiteral("Nume")) >= 0)
        table.DeleteIndex(QStringLiteral("Nume"));
    table.AddIndex(QStringLiteral("Nume"), QStringLiteral("Nume"));
    table.SetIndexName(QStringLiteral("Nume"));
}

void OraToPGPackageVariables::clear() {
    m_table->EmptyDataSet();
}

void OraToPGPackageVariables::record(const QString& name, const QString& type,
                                     const TStringResult& initial) {
    m_table->Append();
    m_table->FieldByName("Nume")->SetAsString(UpperCase(name));
    m_table->FieldByName("NumeOriginal")->SetAsString(name);
    m_table->FieldByName("TipData")->SetAsString(type);
    m_table->FieldByName("ValIni")->SetAsString(initial.Ora);
    m_table->FieldByName("ValIniPG")->SetAsString(initial.PG);
    m_table->Post();
}

QList<TPackageVariable> OraToPGPackageVariables::all() {
    QList<TPackageVariable> variables;
    TKeldMemTable& table = *m_table;
    for (table.First(); !table.Eof(); table.Next())
        variables.append(
            {table.FieldByName("Nume")->AsString(), table.FieldByName("NumeOriginal")->AsString(),
             table.FieldByName("TipData")->AsString(), table.FieldByName("ValIni")->AsString(),
             table.FieldByName("ValIniPG")->AsString()});
    return variables;
}

TGlobalMatch OraToPGPackageVariables::FindGlobalVariable(const QString& name) {
    TGlobalMatch match;
    const QString package = m_state.packageName();
    const QStringList parts = UpperCase(name).split(QLatin1Char('.'));
    auto inGlobals = [&](const QString& variable) {
        if (!m_table->FindKey({variable}))
            return false;
        match.Found = true;
        match.TipData = m_table->FieldByName("TipData")->AsString();
        match.Package = package;
        return true;
    };
    if (parts.size() == 1) {
        inGlobals(parts[0]);
        return match;
    }
    if (parts[0] == UpperCase(package) && inGlobals(parts[1]))
        return match;
    if (m_catalogue.containsVariable(parts[0], parts[1])) {
        match.Found = true;
        match.Package = parts[0];
        match.TipData = m_catalogue.byVariable().FieldByName("TipData")->AsString();
    }
    return match;
}

QString OraToPGPackageVariables::read(const QString& package, const QString& variable,
                                      const QString& type) {
    const bool ofThisPackage = package.compare(m_state.packageName(), Qt::CaseInsensitive) == 0 &&
                               m_table->FindKey({UpperCase(variable)});
    if (!ofThisPackage) {
        // Only the other package's getter knows the initial value its variable starts with.
        const QString getter = m_catalogue.getterOf(UpperCase(package), UpperCase(variable));
        if (getter.isEmpty())
            return settingRead(package, variable, type);
        const QString function = package + "_" + getter;
        return QStringLiteral("(SELECT ") + function + ".KEP_RESULT FROM " + function +
               "(NULL,NULL))";
    }
    const QString initial = m_table->FieldByName("ValIniPG")->AsString();
    if (m_state.inPackageInitialValue())
        return typedInitialValue(initial, type);
    if (initial.isEmpty())
        return settingRead(package, variable, type);
    // The same read as the generated getter's: the declared initial value while the setting has
    // never been made in the session, else the setting, an empty one (a variable set to NULL, or
    // a set_config rolled back) reading as NULL. Both branches have the variable's type, so that
    // the read compares and computes as it does. The parentheses keep the CASE's THEN from ending
    // the condition of an IF or a WHEN that holds the read.
    return QStringLiteral("(CASE WHEN current_setting('") + package + "." + variable +
           "', true) IS NULL THEN " + typedInitialValue(initial, type) + " ELSE " +
           settingRead(package, variable, type) + " END)";
}

QString OraToPGPackageVariables::settingRead(const QString& package, const QString& variable,
                                             const QString& type) {
    return QStringLiteral("NULLIF(current_setting('") + package + "." + variable + "', true), '')" +
           settingCast(type);
}

std::optional<QString> OraToPGPackageVariables::anchoredType(const QString& type) {
    static const QRegularExpression kAnchor(
        QStringLiteral(
            "^\\s*([A-Za-z_][A-Za-z0-9_$#]*(?:\\.[A-Za-z_][A-Za-z0-9_$#]*)?)\\s*%\\s*TYPE\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    std::optional<QString> found;
    QString current = type;
    // A variable anchored to a later one is refused by Oracle; the bound only stops a cycle.
    for (int depth = 0; depth < 16; ++depth) {
        const QRegularExpressionMatch match = kAnchor.match(current);
        if (!match.hasMatch())
            break;
        const TGlobalMatch variable = FindGlobalVariable(match.captured(1));
        if (!variable.Found)
            break;
        current = variable.TipData;
        found = current;
    }
    return found;
}

QString OraToPGPackageVariables::baseType(const QString& type) {
    if (const auto declared = m_state.declaredType(type))
        return declared->OraType.isEmpty() ? type : declared->OraType;
    if (const std::optional<QString> anchored = anchoredType(type))
        return baseType(*anchored);
    return type;
}

QString OraToPGPackageVariables::pgType(const QString& type) {
    if (const auto declared = m_state.declaredType(type))
        return declared->PGType;
    if (const std::optional<QString> anchored = anchoredType(type))
        return pgType(*anchored);
    return PGTypeOf(type);
}

QString OraToPGPackageVariables::settingCast(const QString& type) {
    if (const auto declared = m_state.declaredType(type))
        return declared->OraType.isEmpty() ? QStringLiteral("::") + declared->PGType
                                           : settingCast(declared->OraType);
    if (const std::optional<QString> anchored = anchoredType(type))
        return settingCast(*anchored);
    // Every number type (BINARY_INTEGER, FLOAT, DECIMAL...) reads as a number.
    if (IsNumericType(type) ||
        OraToPGTypeNames::kindOfType(type) == OraToPGTypeNames::TValueKind::Number)
        return QStringLiteral("::numeric");
    const QString pg = UpperCase(PGTypeOf(type)).remove(QLatin1Char(' '));
    if (pg == u"DATE")
        return QStringLiteral("::date");
    if (pg.startsWith(u"TIMESTAMP"))
        return pg.contains(u"TIMEZONE") ? QStringLiteral("::timestamptz")
                                        : QStringLiteral("::timestamp");
    if (pg == u"BOOLEAN")
        return QStringLiteral("::boolean");
    return {};
}

QString OraToPGPackageVariables::typedInitialValue(const QString& initial, const QString& type) {
    static const QRegularExpression kQuoted(QStringLiteral("^'(?:[^']|'')*'$"));
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    const QString value = initial.trimmed();
    const QString cast = settingCast(type);
    // A quoted literal takes the type of the other operand; any other value keeps its own,
    // which for SYSDATE beside a date, or a number beside a text, is not the variable's.
    if (kQuoted.match(value).hasMatch() ||
        (cast == u"::numeric" && kNumber.match(value).hasMatch()))
        return value;
    const QString target = cast.isEmpty() ? QStringLiteral("::varchar") : cast;
    if (value.isEmpty())
        return QStringLiteral("NULL") + target;
    return QStringLiteral("(") + value + ")" + target;
}
