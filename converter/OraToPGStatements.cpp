// The statement walk: the dispatch on the statement kind, packages and declarations.

#include "KeldField.h"
#include "OraToPGHelpers.h"
#include "OraToPostGre.h"

#include <QHash>

void TOracleToPostGre::writeBoth(const QString& line) {
    FOraOutput.append(line);
    FPGOutput.append(line);
}

void TOracleToPostGre::ParcurgeStatements(const pugi::xml_node& node) {
    for (pugi::xml_node statement = node.child("statement"); statement;
         statement = statement.next_sibling()) {
        if (statement.type() == pugi::node_element)
            PerformStmt(statement, true);
    }
}

void TOracleToPostGre::PerformStmt(const pugi::xml_node& node, bool inCreatePackageBody) {
    Q_UNUSED(inCreatePackageBody);
    using THandler = void (TOracleToPostGre::*)(const pugi::xml_node&);
    // The statement kinds translated so far; every other kind is marked in both outputs, so
    // that what was left out stays visible in the converted text.
    static const QHash<QString, THandler> kHandlers = {
        {QStringLiteral("sstplsql_createpackage"), &TOracleToPostGre::PerformCreatePackage},
        {QStringLiteral("sstplsql_vardecl"), &TOracleToPostGre::PerformVarDecl},
    };
    const QString kind = GetAttr(node, "type");
    if (const auto handler = kHandlers.constFind(kind); handler != kHandlers.cend())
        (this->*handler.value())(node);
    else
        writeBoth(QStringLiteral("--<") + kind + ">");
}

void TOracleToPostGre::PerformCreatePackage(const pugi::xml_node& node) {
    pugi::xml_node package = node.child("create_package_body_statement");
    FisPackageBody = bool(package);
    if (!package)
        package = node.child("create_package_statement");
    if (!package)
        return;
    const QString name = NodeText(package.child("package_name").child("full_name"));
    // Only the Oracle side is written here: the package's routines and variables produce their
    // PostgreSQL text through their own statements.
    QString header = QStringLiteral("CREATE OR REPLACE PACKAGE ");
    if (FisPackageBody)
        header += QStringLiteral(" BODY ");
    header += name;
    if (FisPackageBody)
        header += QStringLiteral(" IS ");
    FOraOutput.append(header);
    ParcurgeStatements(package.child("declare_section"));
    FOraOutput.append(QStringLiteral("END ") + name + " ;");
}

void TOracleToPostGre::PerformVarDecl(const pugi::xml_node& node) {
    pugi::xml_node declaration = node.child("variable_declaration_statement");
    const bool isConstant = !declaration;
    if (isConstant)
        declaration = node.child("constant_declaration_statement");
    const pugi::xml_node nameNode =
        declaration.child(isConstant ? "constant_name" : "variable_name").child("full_name");
    const pugi::xml_node typeNode = declaration.child("datatype").child("value");
    if (!nameNode || !typeNode)
        return;
    const QString name = NodeText(nameNode);
    const QString type = NodeText(typeNode);
    TStringResult initial;
    if (const pugi::xml_node value = declaration.child("default_value"))
        initial = TranslateExpression(value, false);
    const bool hasInitial = !initial.IsEmpty();

    QString ora = name + (isConstant ? " CONSTANT " : " ") + type;
    if (hasInitial)
        ora += QStringLiteral(" := ") + initial.Ora;
    FOraOutput.append(ora + ";");
    if (!isConstant && !FCurrentFunctionName.isEmpty()) {
        QString pg = name + " " + PGTypeOf(type);
        if (hasInitial)
            pg += QStringLiteral(" := ") + initial.PG;
        FPGOutput.append(pg + ";");
    }

    // A package-level declaration met in the first pass of a package becomes a package variable.
    if (inGetInfoVarGlobale && FCurrentFunctionName.isEmpty()) {
        FVarGlobale->Append();
        FVarGlobale->FieldByName("Nume")->SetAsString(name.toUpper());
        FVarGlobale->FieldByName("NumeOriginal")->SetAsString(name);
        FVarGlobale->FieldByName("TipData")->SetAsString(type);
        FVarGlobale->FieldByName("ValIni")->SetAsString(initial.Ora);
        FVarGlobale->Post();
    }
}
