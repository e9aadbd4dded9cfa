// Functions and procedures: the PostgreSQL function made of each routine, its parameters, its
// declarations and body, the locals the translation adds, and the routine's catalogue row.
//
// Every routine becomes a PL/pgSQL function named package + "_" + routine (the routine's name
// alone outside a package). A function returns its result through a first parameter KEP_Result
// INOUT; a routine's parameters are all INOUT as soon as one of them is an output, and a
// function without parameters, or a procedure with a single OUT parameter, gets the filler
// FakeParam INOUT numeric so that calls always pass at least two arguments.
//
// A routine declared in another routine's declarations (a local routine) becomes a function of
// its own named after the enclosing routine's function + "_" + its name, written after the
// outermost routine; calls inside the enclosing routine reach it through FindCatalogueFunction.
// It cannot see the enclosing routine's parameters and locals: when it uses one of them, its
// function is preceded by the line "--<nested routine uses outer variables>".

#include "KeldField.h"
#include "OraToPGHelpers.h"
#include "OraToPostGre.h"

#include <QScopeGuard>
#include <string_view>
#include <utility>

namespace {

QString routineName(const pugi::xml_node& nameNode) {
    return FullNameText(nameNode).remove(QLatin1Char('"'));
}

// One parameter of a routine as read from the tree.
struct TParameter {
    QString Name, Mode, Type;
    TStringResult Default;
};

const QString kOuterVariablesMarker =
    MarkerLine(QStringLiteral("nested routine uses outer variables"));

bool isRoutineStatement(const pugi::xml_node& node) {
    const QString type = GetAttr(node, "type");
    return node.name() == std::string_view("statement") &&
           (type == u"sstplsql_createfunction" || type == u"sstplsql_createprocedure");
}

// Visits every element under `node`, depth first, leaving out the routines declared inside it.
template <typename TVisit> void visitOwnElements(const pugi::xml_node& node, const TVisit& visit) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element || isRoutineStatement(child))
            continue;
        visit(child);
        visitOwnElements(child, visit);
    }
}

// The first part of a name, upper-case and without quotes: the variable of "r.col".
QString variablePart(const QString& name) {
    return name.section(QLatin1Char('.'), 0, 0).remove(QLatin1Char('"')).trimmed().toUpper();
}

// The names a routine declares for itself: parameters, variables, constants, cursors, the records
// of cursor FOR loops and the indexes of FORALL, upper-case.
QSet<QString> declaredNames(const pugi::xml_node& definition) {
    static const std::pair<std::string_view, const char*> kDeclarations[] = {
        {"parameter_declaration", "name"},
        {"variable_declaration_statement", "variable_name"},
        {"constant_declaration_statement", "constant_name"},
        {"cursor_declaration_statement", "cursor_name"},
        {"cursor_for_loop_statement", "record"},
        {"forall_statement", "index_name"},
    };
    QSet<QString> names;
    visitOwnElements(definition, [&](const pugi::xml_node& node) {
        for (const auto& [element, nameElement] : kDeclarations)
            if (node.name() == element)
                names.insert(variablePart(FullNameText(node.child(nameElement))));
    });
    names.remove(QString());
    return names;
}

} // namespace

QString TOracleToPostGre::routinePGName(const QString& name) const {
    if (!FRoutineScopes.isEmpty())
        return FRoutineScopes.last().PGName + "_" + name;
    return FPackageName.isEmpty() ? name : FPackageName + "_" + name;
}

void TOracleToPostGre::registerLocalRoutine(const QString& name, const QString& pgName,
                                            int pgParams, const QString& kind) {
    TCatalogueMatch routine;
    routine.Found = true;
    routine.Local = true;
    routine.PGName = pgName;
    routine.PGParams = pgParams;
    routine.TipObiect = kind;
    FRoutineScopes.last().LocalRoutines.insert(name.toUpper(), routine);
}

bool TOracleToPostGre::usesOuterVariables(const pugi::xml_node& definition) const {
    QSet<QString> outer;
    for (const TRoutineScope& scope : FRoutineScopes)
        outer.unite(scope.Variables);
    outer.subtract(declaredNames(definition));
    if (outer.isEmpty())
        return false;
    // The names an expression, an INTO target or a cursor statement uses.
    bool found = false;
    visitOwnElements(definition, [&](const pugi::xml_node& node) {
        const std::string_view parent = node.parent().name();
        if (!found && node.name() == std::string_view("full_name") &&
            (parent == "objectName" || parent == "cursor_name" || parent == "variable_name"))
            found = outer.contains(variablePart(NodeText(node)));
    });
    return found;
}

void TOracleToPostGre::convertLocalRoutine(
    const pugi::xml_node& node, void (TOracleToPostGre::*convert)(const pugi::xml_node&)) {
    const QString name = FCurrentFunctionName;
    const int bodyLine = FBodyLine;
    const int declareLine = FDeclareLine;
    const int lastAlias = FLastAlias;
    QStringList cursoareLoop = std::exchange(FCursoareLoop, {});
    QStringList intoVarGlobale = std::exchange(FIntoVarGlobale, {});
    QHash<QString, QStringList> cursorDefaults = std::exchange(FCursorDefaults, {});
    QStringList outerOutput = std::exchange(FPGOutput, {});
    QStringList local;
    {
        const auto restore = qScopeGuard([&] {
            local = std::exchange(FPGOutput, std::move(outerOutput));
            FCurrentFunctionName = name;
            FBodyLine = bodyLine;
            FDeclareLine = declareLine;
            FLastAlias = lastAlias;
            FCursoareLoop = std::move(cursoareLoop);
            FIntoVarGlobale = std::move(intoVarGlobale);
            FCursorDefaults = std::move(cursorDefaults);
        });
        (this->*convert)(node);
    }
    FHoistedOutput << local;
}

void TOracleToPostGre::catalogueRoutine(const QString& name, int oraParams, int pgParams,
                                        const QString& kind) {
    if (!inGetInfoFunctiiKEP || !FRoutineScopes.isEmpty() ||
        catalogueRow(SkemaOraMartor.toUpper(), FPackageName.toUpper(), name.toUpper()))
        return;
    FFunctii.Append();
    FFunctii.FieldByName("NumeSkema")->SetAsString(SkemaOraMartor.toUpper());
    FFunctii.FieldByName("NumePacket")->SetAsString(FPackageName.toUpper());
    FFunctii.FieldByName("NumeFunctie")->SetAsString(name.toUpper());
    FFunctii.FieldByName("NumeOriginal")->SetAsString(name);
    FFunctii.FieldByName("OraParams")->SetAsInteger(oraParams);
    FFunctii.FieldByName("PGParams")->SetAsInteger(pgParams);
    FFunctii.FieldByName("TipObiect")->SetAsString(kind);
    FFunctii.FieldByName("ExistaInOracle")->SetAsInteger(1);
    FFunctii.Post();
}

void TOracleToPostGre::writeRoutine(const pugi::xml_node& definition, const QString& pgName,
                                    const QStringList& pgHeader) {
    if (FRoutineScopes.isEmpty())
        FHoistedOutput.clear();
    FRoutineScopes.append({pgName, declaredNames(definition), {}});
    const auto leave = qScopeGuard([this] { FRoutineScopes.removeLast(); });
    FPGOutput << QString() << QString() << pgHeader;
    FBodyLine = int(FPGOutput.size());
    FDeclareLine = -1;
    FPGOutput.append(QStringLiteral("$BODY$"));
    if (const pugi::xml_node declarations = definition.child("declaration_section")) {
        FDeclareLine = int(FPGOutput.size());
        FPGOutput.append(QStringLiteral("DECLARE"));
        ParcurgeStatements(declarations);
    }
    if (const pugi::xml_node body = definition.child("body_statement_list")) {
        FOraOutput.append(QStringLiteral("BEGIN"));
        FPGOutput.append(QStringLiteral("begin"));
        ParcurgeStatements(body);
        writeExceptionHandlers(definition.child("exception_clause"));
        FOraOutput << QStringLiteral("END;") << QString() << QString();
    }
    FCurrentFunctionName.clear();

    // The locals the translation needs: the "glb_" copies of package variables that queries
    // and fetches write into, then the records of cursor FOR loops.
    if (!FCursoareLoop.isEmpty() || !FIntoVarGlobale.isEmpty()) {
        if (FDeclareLine < 0) {
            FDeclareLine = FBodyLine + 1;
            FPGOutput.insert(FDeclareLine, QStringLiteral("DECLARE"));
        }
        int at = FDeclareLine + 1;
        for (const QString& entry : std::as_const(FIntoVarGlobale)) {
            const QString local = entry.section(QLatin1Char('|'), 0, 0);
            const QString type = entry.section(QLatin1Char('|'), 1);
            FPGOutput.insert(at++, local + " " + PGTypeOf(type) + ";");
        }
        for (const QString& record : std::as_const(FCursoareLoop))
            FPGOutput.insert(at++, record + " RECORD;");
    }
    FCursoareLoop.clear();
    FIntoVarGlobale.clear();
    FCursorDefaults.clear();
    FPGOutput << FunctionClosingLines() << QString() << QString();
    FBodyLine = -1;
    FDeclareLine = -1;
    if (FRoutineScopes.size() == 1) {
        FPGOutput << FHoistedOutput;
        FHoistedOutput.clear();
    }
}

namespace {

QList<TParameter> readParameters(TOracleToPostGre& converter, const pugi::xml_node& list) {
    QList<TParameter> parameters;
    for (pugi::xml_node p = list.child("parameter_declaration"); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element)
            continue;
        TParameter parameter;
        parameter.Name = FullNameText(p.child("name"));
        parameter.Type = NodeText(p.child("datatype").child("value"));
        parameter.Mode = NodeText(p.child("mode"));
        if (const pugi::xml_node value = p.child("default_value"))
            parameter.Default = converter.TranslateExpression(value, false);
        parameters.append(parameter);
    }
    return parameters;
}

QString oraParameter(const TParameter& p) {
    QString text = p.Name + " " + p.Mode + " " + p.Type;
    if (!p.Default.IsEmpty())
        text += QStringLiteral(" default ") + p.Default.Ora;
    return text;
}

QString pgDefault(const TParameter& p) {
    return p.Default.IsEmpty() ? QString() : QStringLiteral(" default ") + p.Default.PG;
}

} // namespace

void TOracleToPostGre::PerformCreateFunction(const pugi::xml_node& node) {
    if (FRoutineScopes.isEmpty())
        convertFunction(node);
    else
        convertLocalRoutine(node, &TOracleToPostGre::convertFunction);
}

void TOracleToPostGre::convertFunction(const pugi::xml_node& node) {
    FCursoareLoop.clear();
    FIntoVarGlobale.clear();
    FCursorDefaults.clear();
    pugi::xml_node definition = node.child("create_function_statement");
    if (!definition)
        definition = node;
    pugi::xml_node function = definition.child("function_specification_statement");
    const bool hasBody = bool(function);
    if (!function)
        function = definition.child("function_declare_statement");
    if (!function)
        return;

    FLastAlias = 0;
    const QString name = routineName(function.child("function_name"));
    FCurrentFunctionName = name;
    const QString returnType = NodeText(function.child("return_datatype").child("value"));

    QString pgList = QStringLiteral("(KEP_Result INOUT ") + PGTypeOf(PGTypeOf(returnType));
    QString oraList;
    int count = 0;
    if (const pugi::xml_node list = function.child("parameter_declaration_list")) {
        const QList<TParameter> parameters = readParameters(*this, list);
        QStringList ora;
        for (const TParameter& p : parameters) {
            ora << oraParameter(p);
            pgList += "," + p.Name + " INOUT " + PGTypeOf(p.Type) + pgDefault(p);
        }
        count = int(parameters.size());
        oraList = "(" + ora.join(QLatin1Char(',')) + ")";
    }
    int pgParams = count + 1;
    if (count == 0) {
        pgList += QStringLiteral(", FakeParam INOUT numeric)");
        pgParams = 2;
    } else {
        pgList += ")";
    }

    FOraOutput << QString() << QString();
    FOraOutput.append(QStringLiteral("FUNCTION ") + name + " " + oraList + " RETURN " + returnType +
                      (hasBody ? " IS" : ";"));
    finishRoutine(function, name, QStringLiteral("FUNCTION"), count, pgParams, hasBody,
                  pgList + " AS");
}

void TOracleToPostGre::PerformCreateProcedure(const pugi::xml_node& node) {
    if (FRoutineScopes.isEmpty())
        convertProcedure(node);
    else
        convertLocalRoutine(node, &TOracleToPostGre::convertProcedure);
}

void TOracleToPostGre::convertProcedure(const pugi::xml_node& node) {
    FCursoareLoop.clear();
    FIntoVarGlobale.clear();
    FCursorDefaults.clear();
    // A package body's routine, a package header's declaration, or a stand-alone routine.
    pugi::xml_node procedure = node.child("procedure_specification_statement");
    const bool isSpecification = bool(procedure);
    if (!procedure)
        procedure = node.child("procedure_declare_statement");
    bool isStandAlone = false;
    if (!procedure) {
        procedure =
            node.child("create_procedure_statement").child("procedure_specification_statement");
        isStandAlone = bool(procedure);
    }
    if (!procedure)
        return;

    FLastAlias = 0;
    const QString name = routineName(procedure.child("procedure_name"));
    FCurrentFunctionName = name;

    QString pgList = QStringLiteral("()");
    QString oraList;
    int count = 0;
    int outputs = 0;
    int pgParams = 0;
    if (const pugi::xml_node list = procedure.child("parameter_declaration_list")) {
        const QList<TParameter> parameters = readParameters(*this, list);
        for (const TParameter& p : parameters)
            outputs += p.Mode.toUpper().contains(u"OUT") ? 1 : 0;
        QStringList ora, pg;
        for (const TParameter& p : parameters) {
            ora << oraParameter(p);
            pg << p.Name + " " + (outputs > 0 ? QStringLiteral("INOUT") : p.Mode) + " " +
                      PGTypeOf(p.Type) + pgDefault(p);
        }
        count = int(parameters.size());
        pgParams = count;
        oraList = "(" + ora.join(QLatin1Char(',')) + ")";
        pgList = "(" + pg.join(QLatin1Char(','));
        if (outputs == 1 && count == 1) {
            pgList += QStringLiteral(", FakeParam INOUT numeric");
            pgParams = 2;
        }
        pgList += ")";
    }

    const bool hasBody = isStandAlone || isSpecification;
    FOraOutput << QString() << QString();
    FOraOutput.append((isStandAlone ? QStringLiteral("CREATE OR REPLACE ") : QString()) +
                      "PROCEDURE " + name + " " + oraList + (hasBody ? " IS" : ";"));
    finishRoutine(procedure, name, QStringLiteral("PROCEDURE"), count, pgParams, hasBody,
                  pgList + (outputs > 0 ? " AS" : " RETURNS void AS"));
}

void TOracleToPostGre::finishRoutine(const pugi::xml_node& definition, const QString& name,
                                     const QString& kind, int oraParams, int pgParams, bool hasBody,
                                     const QString& pgSignature) {
    catalogueRoutine(name, oraParams, pgParams, kind);
    const QString pgName = routinePGName(name);
    const bool isLocal = !FRoutineScopes.isEmpty();
    if (isLocal)
        registerLocalRoutine(name, pgName, pgParams, kind);
    // A declaration alone (a package's header, a forward declaration) makes no PostgreSQL
    // function: its body comes later.
    if (!hasBody) {
        FCurrentFunctionName.clear();
        return;
    }
    if (!FPackageName.isEmpty())
        ListaFunctii.append(pgName);
    QStringList pgHeader = {QStringLiteral("CREATE OR REPLACE FUNCTION ") + pgName, pgSignature};
    if (isLocal && usesOuterVariables(definition))
        pgHeader.prepend(kOuterVariablesMarker);
    writeRoutine(definition, pgName, pgHeader);
}
