/*
 * Translates PL/SQL functions and procedures (stand-alone, package, nested and object-type
 * methods) into PostgreSQL CREATE OR REPLACE FUNCTION text, while writing the Oracle text
 * alongside it. convertFunction and convertProcedure read the parameters and build both
 * signatures. finishRoutine then catalogues the routine, chooses its PostgreSQL name and hands it
 * to writeRoutine. writeRoutine opens a scope in the shared walk state, writes the header, DECLARE
 * and body through the statement and exception translators, and inserts the routine's type
 * definitions ahead of it. A routine nested in another is converted into an output list of its own
 * by convertLocalRoutine and written after the outermost routine closes. m_method and m_inMethod
 * are set only while convertMethod runs, and they turn the same code into method translation.
 */
#include "OraToPGRoutineTranslator.h"

#include "OraToPGCatalogue.h"
#include "OraToPGExceptionTranslator.h"
#include "OraToPGExpressionTranslator.h"
#include "OraToPGHelpers.h"
#include "OraToPGOutput.h"
#include "OraToPGStatementTranslator.h"
#include "OraToPGTypeTranslator.h"
#include "OraToPGWalkState.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <string_view>
#include <utility>

namespace {

// Removes every double quote but keeps the case, so a quoted My_Func reads My_Func.
QString routineName(const pugi::xml_node& nameNode) {
    return FullNameText(nameNode).remove(QLatin1Char('"'));
}

// One parameter of a routine as read from the tree.
struct TParameter {
    // Mode and Type are kept as the Oracle source writes them; Default holds the default
    // expression in both dialects and is empty when there is none.
    QString Name, Mode, Type;
    TStringResult Default;
};

// Put ahead of a nested routine's header when that routine reads names declared by an enclosing
// routine, because it becomes a PostgreSQL function of its own.
const QString kOuterVariablesMarker =
    MarkerLine(QStringLiteral("nested routine uses outer variables"));
// PostgreSQL tells functions apart by name and parameter types: an overload whose parameters
// map to the types of an earlier one (VARCHAR2 and CLOB are both varchar) replaces it.
const QString kSameSignatureMarker =
    MarkerLine(QStringLiteral("overload with the PostgreSQL parameters of an earlier one"));

// Lets visitOwnElements stop at any function or procedure declared inside the routine being
// examined.
bool isRoutineStatement(const pugi::xml_node& node) {
    if (node.name() != std::string_view("statement"))
        return false;
    const std::string_view type = node.attribute("type").value();
    return type == "sstplsql_createfunction" || type == "sstplsql_createprocedure";
}

// Visits every element under `node`, depth first, leaving out the routines declared inside it.
template <typename TVisit> void visitOwnElements(const pugi::xml_node& node, const TVisit& visit) {
    // Text nodes are skipped. A nested routine is skipped together with its whole subtree, because
    // the recursion happens only after the visit.
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element || isRoutineStatement(child))
            continue;
        visit(child);
        visitOwnElements(child, visit);
    }
}

// The first part of a name, upper-case and without quotes: the variable of "r.col".
QString variablePart(const QString& name) {
    // Example: a quoted r followed by .col gives R, and a.b.c gives A.
    return name.section(QLatin1Char('.'), 0, 0).remove(QLatin1Char('"')).trimmed().toUpper();
}

// The names a routine declares for itself: parameters, variables, constants, cursors, the records
// of cursor FOR loops and the indexes of FORALL, upper-case.
QSet<QString> declaredNames(const pugi::xml_node& definition) {
    // Each pair names an element that declares something and the child element that holds the
    // declared name.
    static const std::pair<std::string_view, const char*> kDeclarations[] = {
        {"parameter_declaration", "name"},
        {"variable_declaration_statement", "variable_name"},
        {"constant_declaration_statement", "constant_name"},
        {"cursor_declaration_statement", "cursor_name"},
        {"cursor_for_loop_statement", "record"},
        {"forall_statement", "index_name"},
    };
    QSet<QString> names;
    // Only the routine's own elements are visited, so names declared by its nested routines are
    // not counted; cursor loop records and FORALL indexes at any depth within it are.
    visitOwnElements(definition, [&](const pugi::xml_node& node) {
        const std::string_view name = node.name();
        for (const auto& [element, nameElement] : kDeclarations)
            if (name == element)
                names.insert(variablePart(FullNameText(node.child(nameElement))));
    });
    // Drops the empty name, which stands for no variable.
    names.remove(QString());
    return names;
}

} // namespace

OraToPGRoutineTranslator::OraToPGRoutineTranslator(OraToPGStatementTranslator& statements,
                                                   OraToPGExpressionTranslator& expressions,
                                                   OraToPGExceptionTranslator& exceptions,
                                                   OraToPGTypeTranslator& types,
                                                   OraToPGCatalogue& catalogue,
                                                   OraToPGWalkState& state, OraToPGOutput& output,
                                                   QStringList& functions)
    : m_statements(statements)
    , m_expressions(expressions)
    , m_exceptions(exceptions)
    , m_types(types)
    , m_catalogue(catalogue)
    , m_state(state)
    , m_output(output)
    , m_functions(functions) {}

// Order of choice: a nested routine is prefixed with the innermost enclosing function from the
// walk state, a method with its type, and a package routine with its package. Example: LOG in
// package PKG becomes PKG_LOG, and a stand-alone routine keeps its name.
QString OraToPGRoutineTranslator::routinePGName(const QString& name) const {
    if (m_state.scopeDepth() > 0)
        return m_state.innermostFunction() + "_" + name;
    if (m_method)
        return m_method->TypeName + "_" + name;
    const QString& package = m_state.packageName();
    return package.isEmpty() ? name : package + "_" + name;
}

// Lets calls made inside the enclosing routine find the nested one under its PostgreSQL name, with
// its parameter count and modes.
void OraToPGRoutineTranslator::registerLocalRoutine(const QString& name, const QString& pgName,
                                                    int pgParams, const QString& kind,
                                                    const QList<TRoutineParameter>& parameters) {
    m_state.registerLocalRoutine(name, {.Found = true,
                                        .PGName = pgName,
                                        .PGParams = pgParams,
                                        .TipObiect = kind,
                                        .Local = true,
                                        .ParametersKnown = true,
                                        .Parameters = parameters});
}

// Starts from the names that the enclosing scopes declare and removes those this routine declares
// again, because its own declaration shadows them. If none remain, no reference is searched for.
bool OraToPGRoutineTranslator::usesOuterVariables(const pugi::xml_node& definition) const {
    QSet<QString> outer = m_state.scopeVariables();
    outer.subtract(declaredNames(definition));
    if (outer.isEmpty())
        return false;
    // The names an expression, an INTO target or a cursor statement uses.
    bool found = false;
    // A match is a full_name under objectName, cursor_name or variable_name whose first part is
    // one of the remaining outer names. Once found is set, later nodes are no longer checked.
    visitOwnElements(definition, [&](const pugi::xml_node& node) {
        const std::string_view parent = node.parent().name();
        if (!found && node.name() == std::string_view("full_name") &&
            (parent == "objectName" || parent == "cursor_name" || parent == "variable_name"))
            found = outer.contains(variablePart(NodeText(node)));
    });
    return found;
}

void OraToPGRoutineTranslator::convertLocalRoutine(
    const pugi::xml_node& node, void (OraToPGRoutineTranslator::*convert)(const pugi::xml_node&)) {
    // A routine declared inside a method is no method: it takes no object.
    const QScopedValueRollback<std::optional<TMethod>> method(m_method, std::nullopt);
    // The enclosing routine's state is set aside and its output is swapped for an empty list, so
    // the nested routine writes into a list of its own.
    OraToPGWalkState::TRoutine enclosing = m_state.setAsideRoutine();
    QStringList outerOutput = std::exchange(m_output.pg(), {});
    QStringList local;
    {
        // The guard restores the enclosing state and output even if the conversion throws, and
        // hands the nested routine's lines to local.
        const auto restore = qScopeGuard([&] {
            local = std::exchange(m_output.pg(), std::move(outerOutput));
            m_state.restoreRoutine(std::move(enclosing));
        });
        (this->*convert)(node);
    }
    // Runs only on success. writeRoutine later appends the hoisted lines after the outermost
    // routine closes, instead of inside its body.
    m_state.hoist(local);
}

// Looks for the name line and the signature line next to each other among lines already written.
// pgHeader must have at least two lines, and finishRoutine calls this before it prepends a marker.
bool OraToPGRoutineTranslator::writtenBefore(const QStringList& pgHeader) const {
    const QStringList& pg = m_output.pg();
    for (qsizetype i = 0; i + 1 < pg.size(); ++i)
        if (pg[i] == pgHeader[0] && pg[i + 1] == pgHeader[1])
            return true;
    return false;
}

// Nested routines are recorded through registerLocalRoutine instead of here.
void OraToPGRoutineTranslator::catalogueRoutine(const QString& name, int pgParams,
                                                const QString& kind,
                                                const QList<TRoutineParameter>& parameters) {
    // Methods are called through their type (OraToPGTypeTranslator), not as package routines.
    // A header's declaration and the body's routine are one overload, recorded once.
    if (!m_state.recordsRoutines() || m_state.scopeDepth() > 0 || m_method ||
        m_catalogue.containsOverload(m_state.packageName(), name, parameters))
        return;
    m_catalogue.appendRoutine(m_state.packageName(), name, pgParams, kind, parameters);
}

void OraToPGRoutineTranslator::writeRoutine(const pugi::xml_node& definition, const QString& pgName,
                                            const QStringList& pgHeader) {
    // At top level, throws away any hoisted routines left over, before this routine collects its
    // own.
    if (m_state.scopeDepth() == 0)
        m_state.takeHoisted();
    // A member method and a constructor name their object SELF.
    const bool hasSelf = m_method && m_method->Kind != OraToPGMethodKind::Static;
    QSet<QString> names = declaredNames(definition);
    if (hasSelf)
        names.insert(QStringLiteral("SELF"));
    // The guard closes the scope on every exit. The scope is still open at the final depth check,
    // so that check sees depth 1 for an outermost routine.
    m_state.enterScope(pgName, names);
    const auto leave = qScopeGuard([this] { m_state.leaveScope(); });
    // Each parameter's Oracle type text is declared to the type translator before the declarations
    // and body are walked.
    for (const pugi::xml_node parameter :
         definition.child("parameter_declaration_list").children("parameter_declaration"))
        m_types.declareVariable(FullNameText(parameter.child("name")),
                                NodeText(parameter.child("datatype").child("value")));
    QStringList& pg = m_output.pg();
    // The types the routine declares are created before its function, at this line.
    const qsizetype start = pg.size();
    pg << QString() << QString() << pgHeader;
    // bodyLine is the index of the $BODY$ line. Example: if the header ends at index 9, $BODY$ is
    // at 10, and a late DECLARE goes in at 11.
    m_state.setBodyLine(int(pg.size()));
    // -1 means no DECLARE has been written yet; declareAddedLocals relies on this.
    m_state.setDeclareLine(-1);
    pg.append(QStringLiteral("$BODY$"));
    const pugi::xml_node declarations = definition.child("declaration_section");
    const bool isConstructor = m_method && m_method->Kind == OraToPGMethodKind::Constructor;
    // A constructor always gets a DECLARE, to hold the self alias for its KEP_Result parameter.
    if (declarations || isConstructor) {
        m_state.setDeclareLine(int(pg.size()));
        pg.append(QStringLiteral("DECLARE"));
        // The object a constructor fills is the result it returns.
        if (isConstructor)
            pg.append(QStringLiteral("self ALIAS FOR KEP_Result;"));
        m_statements.ParcurgeStatements(declarations);
    }
    // The Oracle BEGIN/END and the PostgreSQL begin appear only when a body exists. Exception
    // handlers follow the body's statements.
    if (const pugi::xml_node body = definition.child("body_statement_list")) {
        m_output.ora().append(QStringLiteral("BEGIN"));
        pg.append(QStringLiteral("begin"));
        m_statements.ParcurgeStatements(body);
        m_exceptions.writeExceptionHandlers(definition.child("exception_clause"));
        m_output.ora() << QStringLiteral("END;") << QString() << QString();
    }
    // declareAddedLocals must run before clearRoutineLocals, because it reads the into-locals and
    // loop records.
    m_state.endRoutineBody();
    declareAddedLocals();
    const QStringList types = m_state.takeTypeDefinitions();
    m_state.clearRoutineLocals();
    pg << FunctionClosingLines() << QString() << QString();
    // Types are inserted only after the locals, because inserting earlier would shift the lines
    // that bodyLine and declareLine point at. Inserting at start + i keeps their order.
    for (qsizetype i = 0; i < types.size(); ++i)
        pg.insert(start + i, types[i]);
    // Resetting both to -1 means no later insertion can refer to this routine's lines.
    m_state.setBodyLine(-1);
    m_state.setDeclareLine(-1);
    // Only the outermost routine appends the hoisted nested routines, after its own closing lines.
    if (m_state.scopeDepth() == 1)
        pg << m_state.takeHoisted();
}

// Inserts the locals right after the DECLARE keyword, ahead of the routine's own declarations:
// into-locals first, then loop records. If no DECLARE exists, one is added just after $BODY$.
void OraToPGRoutineTranslator::declareAddedLocals() {
    // The locals the translation needs: the "glb_" copies of package variables that queries
    // and fetches write into, then the records of cursor FOR loops and MERGE sources.
    if (m_state.loopRecords().isEmpty() && m_state.intoLocals().isEmpty())
        return;
    QStringList& pg = m_output.pg();
    if (m_state.declareLine() < 0) {
        m_state.setDeclareLine(m_state.bodyLine() + 1);
        pg.insert(m_state.declareLine(), QStringLiteral("DECLARE"));
    }
    int at = m_state.declareLine() + 1;
    for (const QString& entry : m_state.intoLocals()) {
        // Each entry is split at its first '|'. Example: glb_count|NUMBER gives glb_count, the
        // PostgreSQL type of NUMBER, and a semicolon.
        const QString local = entry.section(QLatin1Char('|'), 0, 0);
        const QString type = entry.section(QLatin1Char('|'), 1);
        pg.insert(at++, local + " " + m_types.pgTypeOf(type) + ";");
    }
    for (const QString& record : m_state.loopRecords())
        pg.insert(at++, record + " RECORD;");
}

namespace {

QList<TParameter> readParameters(OraToPGExpressionTranslator& expressions,
                                 const pugi::xml_node& list) {
    QList<TParameter> parameters;
    // Starts at the first parameter_declaration and reads every element sibling after it.
    for (pugi::xml_node p = list.child("parameter_declaration"); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element)
            continue;
        TParameter parameter;
        parameter.Name = FullNameText(p.child("name"));
        parameter.Type = NodeText(p.child("datatype").child("value"));
        parameter.Mode = NodeText(p.child("mode"));
        if (const pugi::xml_node value = p.child("default_value"))
            parameter.Default = expressions.TranslateExpression(value, false);
        parameters.append(parameter);
    }
    return parameters;
}

// The parameters as the catalogue and the calls know them: the mode "IN", "OUT" or "IN OUT".
QList<TRoutineParameter> routineParameters(const QList<TParameter>& parameters) {
    // Any mode containing OUT becomes "OUT", or "IN OUT" if it also contains IN; anything else, an
    // empty mode included, becomes "IN". Example: "in out nocopy" gives "IN OUT".
    QList<TRoutineParameter> list;
    for (const TParameter& p : parameters) {
        const QString mode = p.Mode.toUpper();
        const bool out = mode.contains(u"OUT");
        list.append(
            {.Name = p.Name,
             .Mode = out ? (mode.contains(u"IN") ? QStringLiteral("IN OUT") : QStringLiteral("OUT"))
                         : QStringLiteral("IN"),
             .Type = p.Type,
             .HasDefault = !p.Default.IsEmpty()});
    }
    return list;
}

QString oraParameter(const TParameter& p) {
    // Example: p_id IN NUMBER default 0, with the mode and type kept as written.
    QString text = p.Name + " " + p.Mode + " " + p.Type;
    if (!p.Default.IsEmpty())
        text += QStringLiteral(" default ") + p.Default.Ora;
    return text;
}

// The default of a parameter in PostgreSQL. PostgreSQL wants a default on every parameter after
// one that has a default, which Oracle does not (a call then names the later ones): those get
// NULL, which no call of a valid Oracle call uses. `defaultSeen` tells whether one came before.
QString pgDefault(const TParameter& p, bool& defaultSeen) {
    // Example: for (a, b default 1, c), a gets nothing, b gets default 1 and c gets default NULL.
    if (p.Default.IsEmpty())
        return defaultSeen ? QStringLiteral(" default NULL") : QString();
    defaultSeen = true;
    return QStringLiteral(" default ") + p.Default.PG;
}

} // namespace

void OraToPGRoutineTranslator::PerformCreateFunction(const pugi::xml_node& node) {
    // A routine met inside another is converted aside so that its function does not land inside
    // the outer body.
    if (m_state.scopeDepth() == 0)
        convertFunction(node);
    else
        convertLocalRoutine(node, &OraToPGRoutineTranslator::convertFunction);
}

void OraToPGRoutineTranslator::convertFunction(const pugi::xml_node& node) {
    // Clears the locals gathered by any earlier routine.
    m_state.clearRoutineLocals();
    // A stand-alone function is wrapped in create_function_statement, while one inside a package
    // is the node itself.
    pugi::xml_node definition = node.child("create_function_statement");
    if (!definition)
        definition = node;
    // function_specification_statement carries a body; function_declare_statement is only a
    // declaration. A node with neither is ignored.
    pugi::xml_node function = definition.child("function_specification_statement");
    const bool hasBody = bool(function);
    if (!function)
        function = definition.child("function_declare_statement");
    if (!function)
        return;

    const QString name = routineName(function.child("function_name"));
    m_state.beginRoutine(name);
    const QString returnType = NodeText(function.child("return_datatype").child("value"));
    // A constructor returns its type ("RETURN SELF AS RESULT").
    const QString pgReturnType =
        m_method && m_method->Kind == OraToPGMethodKind::Constructor
            ? m_method->TypeName
            : m_types.knownType(returnType).value_or(PGTypeOf(PGTypeOf(returnType)));

    // The result comes back through KEP_Result as the first INOUT parameter, followed by self for
    // a member, then every parameter as INOUT whatever its Oracle mode.
    QString pgList = QStringLiteral("(KEP_Result INOUT ") + pgReturnType;
    const bool hasSelf = m_method && m_method->Kind == OraToPGMethodKind::Member;
    if (hasSelf)
        pgList += QStringLiteral(",self INOUT ") + m_method->TypeName;
    QString oraList;
    int count = 0;
    QList<TRoutineParameter> catalogued;
    if (const pugi::xml_node list = function.child("parameter_declaration_list")) {
        const QList<TParameter> parameters = readParameters(m_expressions, list);
        QStringList ora;
        bool defaultSeen = false;
        for (const TParameter& p : parameters) {
            ora << oraParameter(p);
            pgList +=
                "," + p.Name + " INOUT " + m_types.pgTypeOf(p.Type) + pgDefault(p, defaultSeen);
        }
        count = int(parameters.size());
        oraList = "(" + ora.join(QLatin1Char(',')) + ")";
        catalogued = routineParameters(parameters);
    }
    // The object of a member method is an argument too, so that it needs no filler.
    int pgParams = count + 1 + (hasSelf ? 1 : 0);
    // pgParams counts KEP_Result, self and the parameters. Example: a function with no parameters
    // and no self gets FakeParam after KEP_Result, and pgParams becomes 2.
    if (pgParams == 1) {
        pgList += QStringLiteral(", FakeParam INOUT numeric)");
        pgParams = 2;
    } else {
        pgList += ")";
    }

    // The Oracle header ends with IS when a body follows and with a semicolon for a bare
    // declaration.
    m_output.ora() << QString() << QString();
    m_output.ora().append(methodPrefix() + "FUNCTION " + name + " " + oraList + " RETURN " +
                          returnType + (hasBody ? " IS" : ";"));
    finishRoutine(function, name, QStringLiteral("FUNCTION"), catalogued, pgParams, hasBody,
                  pgList + " AS");
}

void OraToPGRoutineTranslator::PerformCreateProcedure(const pugi::xml_node& node) {
    if (m_state.scopeDepth() == 0)
        convertProcedure(node);
    else
        convertLocalRoutine(node, &OraToPGRoutineTranslator::convertProcedure);
}

void OraToPGRoutineTranslator::convertProcedure(const pugi::xml_node& node) {
    m_state.clearRoutineLocals();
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

    const QString name = routineName(procedure.child("procedure_name"));
    m_state.beginRoutine(name);

    QString pgList = QStringLiteral("()");
    QString oraList;
    int count = 0;
    // outputs counts the OUT and IN OUT parameters plus self. If any exist, every parameter
    // becomes INOUT and RETURNS void is left off. Otherwise the Oracle modes are kept and the
    // function returns void.
    int outputs = 0;
    int pgParams = 0;
    const pugi::xml_node list = procedure.child("parameter_declaration_list");
    const QList<TParameter> parameters =
        list ? readParameters(m_expressions, list) : QList<TParameter>();
    // The object of a member procedure goes in and out: the procedure may change it.
    const bool hasSelf = m_method && m_method->Kind == OraToPGMethodKind::Member;
    // Without a list and without self, the signature stays () and pgParams stays 0.
    if (hasSelf || list) {
        for (const TParameter& p : parameters)
            outputs += p.Mode.toUpper().contains(u"OUT") ? 1 : 0;
        QStringList ora, pg;
        if (hasSelf) {
            ++outputs;
            pg << QStringLiteral("self INOUT ") + m_method->TypeName;
        }
        bool defaultSeen = false;
        for (const TParameter& p : parameters) {
            ora << oraParameter(p);
            pg << p.Name + " " + (outputs > 0 ? QStringLiteral("INOUT") : p.Mode) + " " +
                      m_types.pgTypeOf(p.Type) + pgDefault(p, defaultSeen);
        }
        count = int(parameters.size());
        pgParams = count + (hasSelf ? 1 : 0);
        if (list)
            oraList = "(" + ora.join(QLatin1Char(',')) + ")";
        pgList = "(" + pg.join(QLatin1Char(','));
        // Example: a procedure whose only parameter is x OUT NUMBER gets FakeParam after x, and
        // pgParams becomes 2.
        if (outputs == 1 && pgParams == 1) {
            pgList += QStringLiteral(", FakeParam INOUT numeric");
            pgParams = 2;
        }
        pgList += ")";
    }

    const bool hasBody = isStandAlone || isSpecification;
    m_output.ora() << QString() << QString();
    m_output.ora().append((isStandAlone ? QStringLiteral("CREATE OR REPLACE ") : QString()) +
                          methodPrefix() + "PROCEDURE " + name + " " + oraList +
                          (hasBody ? " IS" : ";"));
    finishRoutine(procedure, name, QStringLiteral("PROCEDURE"), routineParameters(parameters),
                  pgParams, hasBody, pgList + (outputs > 0 ? " AS" : " RETURNS void AS"));
}

void OraToPGRoutineTranslator::finishRoutine(const pugi::xml_node& definition, const QString& name,
                                             const QString& kind,
                                             const QList<TRoutineParameter>& parameters,
                                             int pgParams, bool hasBody,
                                             const QString& pgSignature) {
    // Declarations are catalogued too. containsOverload keeps a header's declaration and its body
    // from being recorded twice.
    catalogueRoutine(name, pgParams, kind, parameters);
    const QString pgName = routinePGName(name);
    const bool isLocal = m_state.scopeDepth() > 0;
    // Registered even without a body, so a forward declaration is already callable from code
    // written before the body.
    if (isLocal)
        registerLocalRoutine(name, pgName, pgParams, kind, parameters);
    // A declaration alone (a package's header, a forward declaration) makes no PostgreSQL
    // function: its body comes later.
    if (!hasBody || m_state.skipsRoutineBodies()) {
        m_state.endRoutineBody();
        return;
    }
    // Only package routines are listed, and not methods. m_inMethod stays set through
    // convertLocalRoutine, so routines nested in a method are left out as well.
    if (!m_state.packageName().isEmpty() && !m_inMethod)
        m_functions.append(pgName);
    QStringList pgHeader = {QStringLiteral("CREATE OR REPLACE FUNCTION ") + pgName, pgSignature};
    if (isLocal && usesOuterVariables(definition))
        pgHeader.prepend(kOuterVariablesMarker);
    // Only top-level routines are compared, against everything already written to the output.
    if (!isLocal && writtenBefore(pgHeader))
        pgHeader.prepend(kSameSignatureMarker);
    writeRoutine(definition, pgName, pgHeader);
}

void OraToPGRoutineTranslator::convertMethod(const pugi::xml_node& node, const QString& typeName,
                                             OraToPGMethodKind kind) {
    // Both values return to their previous state when convertMethod ends, even if it throws. The
    // statement's type attribute selects the procedure or function path.
    const QScopedValueRollback<std::optional<TMethod>> method(m_method, TMethod{typeName, kind});
    const QScopedValueRollback<bool> inMethod(m_inMethod, true);
    if (GetAttr(node, "type") == u"sstplsql_createprocedure")
        convertProcedure(node);
    else
        convertFunction(node);
}

// The Oracle header's keyword for a method kind; outside a method it is empty.
QString OraToPGRoutineTranslator::methodPrefix() const {
    if (!m_method)
        return QString();
    switch (m_method->Kind) {
    case OraToPGMethodKind::Member:
        return QStringLiteral("MEMBER ");
    case OraToPGMethodKind::Static:
        return QStringLiteral("STATIC ");
    case OraToPGMethodKind::Constructor:
        return QStringLiteral("CONSTRUCTOR ");
    }
    return QString();
}
