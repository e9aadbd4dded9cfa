// The converter's tables (function catalogue, its copy indexed by package variable, the globals
// of the package being converted) and the lookups over them.

#include "KeldField.h"
#include "KeldProgramFolder.h"
#include "OraToPGKnownRoutines.h"
#include "OraToPostGre.h"
#include "ParserAgentClient.h"

#include <QFileInfo>
#include <cstdio>

namespace {

const char* const kCatalogueFields[] = {
    "NumeSkema", "NumePacket", "NumeFunctie",    "NumeOriginal",   "OraParams",
    "PGParams",  "TipObiect",  "ExistaInOracle", "NumeVarGlobala", "TipData"};

void useIndex(TKeldMemTable& table, const QString& fields) {
    if (table.IndexDefs().IndexOf(QStringLiteral("Unic")) >= 0)
        table.DeleteIndex(QStringLiteral("Unic"));
    table.AddIndex(QStringLiteral("Unic"), fields);
    table.SetIndexName(QStringLiteral("Unic"));
}

const QString kFunctiiKey = QStringLiteral("NumeSkema;NumePacket;NumeFunctie");
const QString kFunctiiSetKey = QStringLiteral("NumeSkema;NumePacket;NumeVarGlobala");

} // namespace

TOracleToPostGre::TOracleToPostGre()
    : FFunctiiSet(std::make_unique<TKeldMemTable>())
    , FVarGlobale(std::make_unique<TKeldMemTable>()) {
    ParseService = [](const QStringList& sql, bool isPGSyntax, QStringList& answer,
                      QString& failure) {
        return TParserAgentClient().Parse(sql, isPGSyntax, answer, failure);
    };
    ShowMessage = [](const QString& message) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    };
    CreazaTabelaFunctii();
    CreazaTabelaVarGlobale();
}

TOracleToPostGre::~TOracleToPostGre() = default;

void TOracleToPostGre::defineCatalogueFields(TKeldMemTable& table) {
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

void TOracleToPostGre::CreazaTabelaFunctii() {
    defineCatalogueFields(FFunctii);
    useIndex(FFunctii, kFunctiiKey);
    defineCatalogueFields(*FFunctiiSet);
    useIndex(*FFunctiiSet, kFunctiiSetKey);
    const QString file = ResolveProgramFile(QString::fromLatin1(kCatalogueFile));
    if (QFileInfo::exists(file))
        LoadCatalogue(file);
}

void TOracleToPostGre::CreazaTabelaVarGlobale() {
    TKeldMemTable& table = *FVarGlobale;
    table.FieldDefs().Add("Nume", ftString, 100);
    table.FieldDefs().Add("NumeOriginal", ftString, 100);
    table.FieldDefs().Add("TipData", ftString, 50);
    // The initial value as written in Oracle, and translated for the accessors.
    table.FieldDefs().Add("ValIni", ftString, 3000);
    table.FieldDefs().Add("ValIniPG", ftString, 3000);
    table.CreateDataSet();
    table.AddIndex(QStringLiteral("Nume"), QStringLiteral("Nume"));
    table.SetIndexName(QStringLiteral("Nume"));
}

void TOracleToPostGre::LoadCatalogue(const QString& fileName) {
    // Both tables read the file; a file without the catalogue's fields leaves them unusable, so
    // it is refused before anything is looked up in it.
    TKeldMemTable functii;
    functii.LoadFromFile(fileName);
    for (const char* field : kCatalogueFields)
        if (!functii.FindField(QString::fromLatin1(field)))
            throw EOraToPGError(QStringLiteral("The function catalogue \"%1\" has no field %2")
                                    .arg(fileName, QString::fromLatin1(field)));
    FFunctii.LoadFromFile(fileName);
    useIndex(FFunctii, kFunctiiKey);
    FFunctiiSet->LoadFromFile(fileName);
    useIndex(*FFunctiiSet, kFunctiiSetKey);
}

void TOracleToPostGre::SaveCatalogue(const QString& fileName) {
    FFunctii.SaveToFile(fileName);
}

void TOracleToPostGre::EmptyGlobals() {
    FVarGlobale->EmptyDataSet();
}

int TOracleToPostGre::GetIndexOf(const QString& cuvant) const {
    for (qsizetype i = FPGOutput.size() - 1; i >= 0; --i)
        if (FPGOutput[i].compare(cuvant, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TOracleToPostGre::catalogueRow(const QString& schema, const QString& package,
                                    const QString& function) {
    return FFunctii.FindKey({schema, package, function});
}

void TOracleToPostGre::appendCatalogueRow(const QString& package, const QString& function,
                                          int params, const QString& variable,
                                          const QString& type) {
    FFunctii.Append();
    FFunctii.FieldByName("NumeSkema")->SetAsString(SkemaOraMartor.toUpper());
    FFunctii.FieldByName("NumePacket")->SetAsString(package.toUpper());
    FFunctii.FieldByName("NumeFunctie")->SetAsString(function.toUpper());
    FFunctii.FieldByName("NumeOriginal")->SetAsString(function);
    FFunctii.FieldByName("OraParams")->SetAsInteger(params);
    FFunctii.FieldByName("PGParams")->SetAsInteger(params);
    FFunctii.FieldByName("TipObiect")->SetAsString(QStringLiteral("FUNCTION"));
    FFunctii.FieldByName("ExistaInOracle")->SetAsInteger(0);
    FFunctii.FieldByName("NumeVarGlobala")->SetAsString(variable.toUpper());
    FFunctii.FieldByName("TipData")->SetAsString(type);
    FFunctii.Post();
}

TOracleToPostGre::TCatalogueMatch TOracleToPostGre::FindCatalogueFunction(const QString& name) {
    TCatalogueMatch match;
    match.PGName = name;
    if (OraToPGKnownRoutines::isNotLookedUp(name))
        return match;

    const QString schema = SkemaOraMartor.toUpper();
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() == 1) {
        // A local routine hides a package routine of the same name, as in PL/SQL.
        const QString local = name.trimmed().remove(QLatin1Char('"')).toUpper();
        for (auto scope = FRoutineScopes.crbegin(); scope != FRoutineScopes.crend(); ++scope)
            if (const auto found = scope->LocalRoutines.constFind(local);
                found != scope->LocalRoutines.cend())
                return found.value();
        if (catalogueRow(schema, FPackageName.toUpper(), name.toUpper())) {
            match.Found = true;
            match.PGName = FPackageName.isEmpty() ? name : FPackageName.toUpper() + "_" + name;
        } else if (catalogueRow(schema, QString(), name.toUpper())) {
            match.Found = true;
        }
    } else if (parts.size() == 3) {
        // The catalogue keeps package names in upper case; the call keeps its spelling.
        if (parts[0].compare(u"KELDADMIN", Qt::CaseInsensitive) == 0 &&
            catalogueRow(QStringLiteral("KELDADMIN"), parts[1].toUpper(), parts[2].toUpper())) {
            match.Found = true;
            match.PGName = parts[1] + "_" + parts[2];
        }
    } else if (parts.size() == 2) {
        const QString second = parts[1].trimmed();
        if (catalogueRow(schema, parts[0].trimmed().toUpper(), second.toUpper())) {
            match.Found = true;
            match.PGName = parts[0] + "_" + second;
        }
    }
    if (match.Found) {
        match.PGParams = FFunctii.FieldByName("PGParams")->AsInteger();
        match.TipObiect = FFunctii.FieldByName("TipObiect")->AsString();
    }
    return match;
}

TOracleToPostGre::TGlobalMatch TOracleToPostGre::FindGlobalVariable(const QString& name) {
    TGlobalMatch match;
    const QStringList parts = name.toUpper().split(QLatin1Char('.'));
    auto inGlobals = [&](const QString& variable) {
        if (!FVarGlobale->FindKey({variable}))
            return false;
        match.Found = true;
        match.TipData = FVarGlobale->FieldByName("TipData")->AsString();
        match.Package = FPackageName;
        return true;
    };
    if (parts.size() == 1) {
        inGlobals(parts[0]);
        return match;
    }
    if (parts[0] == FPackageName.toUpper() && inGlobals(parts[1]))
        return match;
    if (FFunctiiSet->FindKey({SkemaOraMartor.toUpper(), parts[0], parts[1]})) {
        match.Found = true;
        match.Package = parts[0];
        match.TipData = FFunctiiSet->FieldByName("TipData")->AsString();
    }
    return match;
}
