/*
 * Translates the PL/SQL statements of a parsed XML tree into paired text: an Oracle list and a
 * PostgreSQL list, both written through m_output. The constructor fills a table that maps each
 * statement's "type" attribute to a handler. Some handlers are methods of this class; the others
 * forward to the query, data-change, routine, type, exception and flow translators. PerformStmt
 * looks the kind up, runs its handler and then appends the PostgreSQL lines that m_attributes
 * gives for it; an unknown kind becomes a marker line in both outputs. Blocks, IF, CASE and loops
 * write their own framing lines and call ParcurgeStatements on their nested lists, which calls
 * PerformStmt again, so the walk recurses through the tree. The shared walk state in m_state
 * (first pass, routine and scope, cursor defaults, query stores) decides what a handler writes.
 */
#include "OraToPGStatementTranslator.h"

#include "OraToPGDataChangeTranslator.h"
#include "OraToPGExceptionTranslator.h"
#include "OraToPGExpressionTranslator.h"
#include "OraToPGKnownRoutines.h"
#include "OraToPGOutput.h"
#include "OraToPGPackageVariables.h"
#include "OraToPGQueryTools.h"
#include "OraToPGQueryTranslator.h"
#include "OraToPGRoutineTranslator.h"
#include "OraToPGTypeTranslator.h"
#include "OraToPGWalkState.h"

#include <QScopeGuard>

using OraToPGQuery::expressionOf;
using OraToPGQuery::intoTargetName;

namespace {

// Dispatches to `handler` of `translator`.
template <typename TTranslator>
OraToPGStatementTranslator::THandler
handlerOf(TTranslator& translator, void (TTranslator::*handler)(const pugi::xml_node&)) {
    // The returned function keeps a reference to `translator` and a pointer to its member
    // function, so it is usable only while that object lives; for m_flow that is as long as this
    // translator.
    return [&translator, handler](const pugi::xml_node& node) { (translator.*handler)(node); };
}

} // namespace

// Builds the handler for INSERT, UPDATE and DELETE, where `element` names the child that holds the
// statement itself. Without a RETURNING clause, `perform` gets the outer statement node and writes
// it. With one, `translate` gets the inner element, and m_bulk receives both that element and the
// translated text.
OraToPGStatementTranslator::THandler OraToPGStatementTranslator::dataChange(
    OraToPGDataChangeTranslator& dataChanges, const char* element,
    void (OraToPGDataChangeTranslator::*perform)(const pugi::xml_node&),
    TStringResult (OraToPGDataChangeTranslator::*translate)(const pugi::xml_node&)) {
    // A RETURNING clause is written here, after the statement's own text.
    return [this, &dataChanges, element, perform, translate](const pugi::xml_node& node) {
        // When `element` is absent, child() gives an empty pugixml node whose children are empty
        // too, so no RETURNING clause is found and `perform` handles the node.
        const pugi::xml_node statement = node.child(element);
        if (!statement.child("returning_clause"))
            (dataChanges.*perform)(node);
        else
            m_bulk.writeDataChange(statement, (dataChanges.*translate)(statement));
    };
}

// Only references are stored, and the handler table captures the translators passed in, so they
// must outlive this object. m_flow is given this object and the shared output, and m_bulk gets the
// same m_attributes that PerformStmt uses after each statement.
OraToPGStatementTranslator::OraToPGStatementTranslator(
    OraToPGExpressionTranslator& expressions, OraToPGCallTranslator& calls,
    OraToPGQueryTranslator& queries, OraToPGDataChangeTranslator& dataChanges,
    OraToPGRoutineTranslator& routines, OraToPGTypeTranslator& types,
    OraToPGExceptionTranslator& exceptions, OraToPGPackageVariables& variables,
    OraToPGWalkState& state, OraToPGOutput& output)
    : m_expressions(expressions)
    , m_calls(calls)
    , m_queries(queries)
    , m_types(types)
    , m_exceptions(exceptions)
    , m_variables(variables)
    , m_state(state)
    , m_output(output)
    , m_flow(*this, expressions, output)
    , m_attributes(state)
    , m_bulk(queries, expressions, types, m_attributes, output) {
    using Self = OraToPGStatementTranslator;
    // The statement kinds translated so far; every other kind is marked in both outputs, so
    // that what was left out stays visible in the converted text.
    m_handlers = {
        {QStringLiteral("sstplsql_createpackage"), handlerOf(*this, &Self::PerformCreatePackage)},
        {QStringLiteral("sstplsql_createfunction"),
         handlerOf(routines, &OraToPGRoutineTranslator::PerformCreateFunction)},
        {QStringLiteral("sstplsql_createprocedure"),
         handlerOf(routines, &OraToPGRoutineTranslator::PerformCreateProcedure)},
        {QStringLiteral("sstplsql_vardecl"), handlerOf(*this, &Self::PerformVarDecl)},
        {QStringLiteral("sstplsql_tabletypedef"),
         handlerOf(types, &OraToPGTypeTranslator::PerformTableTypeDecl)},
        {QStringLiteral("sstplsql_varraytypedef"),
         handlerOf(types, &OraToPGTypeTranslator::PerformVarrayTypeDecl)},
        {QStringLiteral("sstplsql_recordtypedef"),
         handlerOf(types, &OraToPGTypeTranslator::PerformRecordTypeDecl)},
        {QStringLiteral("sstplsql_subtypedef"),
         handlerOf(types, &OraToPGTypeTranslator::PerformSubtypeDecl)},
        {QStringLiteral("sstplsql_createtype"),
         handlerOf(types, &OraToPGTypeTranslator::PerformCreateType)},
        {QStringLiteral("sstplsql_createtypebody"),
         handlerOf(types, &OraToPGTypeTranslator::PerformCreateTypeBody)},
        {QStringLiteral("sst_cursordecl"), handlerOf(*this, &Self::PerformCursorDeclaration)},
        {QStringLiteral("sst_assignstmt"), handlerOf(*this, &Self::PerformAsignment)},
        {QStringLiteral("sstplsql_procbasicstmt"), handlerOf(*this, &Self::PerformBasicStmt)},
        {QStringLiteral("sst_ifstmt"), handlerOf(*this, &Self::PerformIfStmt)},
        {QStringLiteral("sst_casestmt"), handlerOf(*this, &Self::PerformCaseStmt)},
        {QStringLiteral("sst_loopstmt"), handlerOf(*this, &Self::PerformLoopStmt)},
        {QStringLiteral("sst_exitstmt"), handlerOf(*this, &Self::PerformExitStmt)},
        {QStringLiteral("sst_forloopstmt"),
         handlerOf(m_flow, &OraToPGFlowTranslator::PerformForLoopStmt)},
        {QStringLiteral("sst_continuestmt"),
         handlerOf(m_flow, &OraToPGFlowTranslator::PerformContinueStmt)},
        {QStringLiteral("sst_gotostmt"),
         handlerOf(m_flow, &OraToPGFlowTranslator::PerformGotoStmt)},
        {QStringLiteral("sst_labelstmt"),
         handlerOf(m_flow, &OraToPGFlowTranslator::PerformLabelStmt)},
        {QStringLiteral("sstplsql_piperowstmt"),
         handlerOf(m_flow, &OraToPGFlowTranslator::PerformPipeRowStmt)},
        {QStringLiteral("sstcommit"), handlerOf(m_flow, &OraToPGFlowTranslator::PerformCommitStmt)},
        {QStringLiteral("sstrollback"),
         handlerOf(m_flow, &OraToPGFlowTranslator::PerformRollbackStmt)},
        {QStringLiteral("sstsavepoint"),
         handlerOf(m_flow, &OraToPGFlowTranslator::PerformSavepointStmt)},
        {QStringLiteral("sstsettransaction"),
         handlerOf(m_flow, &OraToPGFlowTranslator::PerformSetTransactionStmt)},
        {QStringLiteral("sstlocktable"),
         handlerOf(m_flow, &OraToPGFlowTranslator::PerformLockTableStmt)},
        {QStringLiteral("sst_returnstmt"), handlerOf(*this, &Self::PerformReturnStmt)},
        {QStringLiteral("sstl_raisestmt"),
         handlerOf(exceptions, &OraToPGExceptionTranslator::PerformRaise)},
        {QStringLiteral("sst_block_with_label"),
         handlerOf(*this, &Self::PerformBlockWithLabelStmt)},
        {QStringLiteral("sst_openstmt"), handlerOf(*this, &Self::PerformOpenCursorDeclaration)},
        {QStringLiteral("sst_openforstmt"), handlerOf(*this, &Self::PerformOpenForStmt)},
        {QStringLiteral("sst_fetchstmt"), handlerOf(*this, &Self::PerformFetchStmt)},
        {QStringLiteral("sst_closestmt"), handlerOf(*this, &Self::PerformCloseStmt)},
        {QStringLiteral("sstplsql_execimmestmt"),
         handlerOf(exceptions, &OraToPGExceptionTranslator::PerformExecuteImmediateStmt)},
        {QStringLiteral("sstplsql_forallstmt"), handlerOf(*this, &Self::PerformForAllStmt)},
        {QStringLiteral("sstselect"),
         [this, &queries](const pugi::xml_node& node) {
             // Bulk and ordinary selects share the kind sstselect;
             // OraToPGBulkBinding::isBulkSelect decides which writer gets the node.
             if (OraToPGBulkBinding::isBulkSelect(node))
                 m_bulk.writeBulkSelect(node);
             else
                 queries.PerformSelectStmt(node);
         }},
        {QStringLiteral("sstinsert"),
         dataChange(dataChanges, "insert_statement",
                    &OraToPGDataChangeTranslator::PerformInsertStmt,
                    &OraToPGDataChangeTranslator::GetInsertExpression)},
        {QStringLiteral("sstupdate"),
         dataChange(dataChanges, "update_statement",
                    &OraToPGDataChangeTranslator::PerformUpdateStmt,
                    &OraToPGDataChangeTranslator::GetUpdateExpression)},
        {QStringLiteral("sstdelete"),
         dataChange(dataChanges, "delete_statement",
                    &OraToPGDataChangeTranslator::PerformDeleteStmt,
                    &OraToPGDataChangeTranslator::GetDeleteExpression)},
        {QStringLiteral("sstmerge"),
         handlerOf(dataChanges, &OraToPGDataChangeTranslator::PerformMergeStmt)},
        {QStringLiteral("sstcreateview"),
         handlerOf(queries, &OraToPGQueryTranslator::PerformCreateView)},
    };
}

// Starts at the first child named "statement", then visits every later element sibling whatever
// its name, skipping text and comment nodes. A missing list is an empty pugixml node with no
// children, so nothing is written for it.
void OraToPGStatementTranslator::ParcurgeStatements(const pugi::xml_node& node) {
    for (pugi::xml_node statement = node.child("statement"); statement;
         statement = statement.next_sibling()) {
        if (statement.type() == pugi::node_element)
            PerformStmt(statement);
    }
}

// The attribute lines are taken only after the handler has written the statement, so they follow
// it in the PostgreSQL output alone. An unknown kind gets a MarkerLine in both outputs and no
// attribute lines.
void OraToPGStatementTranslator::PerformStmt(const pugi::xml_node& node) {
    const QString kind = GetAttr(node, "type");
    if (const auto handler = m_handlers.constFind(kind); handler != m_handlers.cend()) {
        handler.value()(node);
        m_output.pg() << m_attributes.afterStatement(node, kind);
    } else
        m_output.both(MarkerLine(kind));
}

void OraToPGStatementTranslator::PerformCreatePackage(const pugi::xml_node& node) {
    // The body element is tried first; when neither the body nor the specification element is
    // present, nothing is written.
    pugi::xml_node package = node.child("create_package_body_statement");
    const bool isBody = bool(package);
    if (!package)
        package = node.child("create_package_statement");
    if (!package)
        return;
    const QString name = FullNameText(package.child("package_name"));
    // Only the Oracle side is written here: the package's routines and variables produce their
    // PostgreSQL text through their own statements.
    QString header = QStringLiteral("CREATE OR REPLACE PACKAGE ");
    // Only a body gets BODY and a trailing IS; a specification's header ends right after its name.
    if (isBody)
        header += QStringLiteral(" BODY ");
    header += name;
    if (isBody)
        header += QStringLiteral(" IS ");
    m_output.ora().append(header);
    // The declarations are walked between the header and END, so their Oracle lines land inside
    // the package text, while their PostgreSQL lines go wherever their own handlers put them.
    ParcurgeStatements(package.child("declare_section"));
    m_output.ora().append(QStringLiteral("END ") + name + " ;");
}

void OraToPGStatementTranslator::PerformVarDecl(const pugi::xml_node& node) {
    pugi::xml_node declaration = node.child("variable_declaration_statement");
    // A node with neither declaration element is also taken as a constant; its name node is then
    // empty, and the check below returns without writing anything.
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
    // An exception has no PostgreSQL declaration and is no package variable.
    if (type.compare(u"EXCEPTION", Qt::CaseInsensitive) == 0) {
        // The type comparison ignores case, so 'exception' also registers a user exception; no
        // PostgreSQL line is written for it.
        m_exceptions.declareUserException(name);
        m_output.ora().append(name + " EXCEPTION;");
        return;
    }
    // A package-level declaration met in the first pass of a package becomes a package variable.
    const bool isPackageVariable = m_state.inFirstPass() && !m_state.inRoutine();
    TStringResult initial;
    if (const pugi::xml_node value = declaration.child("default_value")) {
        // The accessors fall back to the translated initial value. Oracle computes it once, when
        // the package is first used: an earlier variable of the package named in it stands for
        // that variable's own initial value (a later one is not declared yet, and Oracle refuses
        // it); variables of other packages are read from their settings.
        const auto readVariables = m_state.firstPass(m_state.inFirstPass() && !isPackageVariable);
        // The firstPass argument is true only in the first pass inside a routine, because
        // inFirstPass and not isPackageVariable reduces to inFirstPass and inRoutine. Both values
        // from m_state are held only until the closing brace, so whatever they set covers just the
        // translation below.
        const auto initialValue = m_state.packageInitialValue(isPackageVariable);
        initial = m_expressions.TranslateExpression(value, false);
    }
    const bool hasInitial = !initial.IsEmpty();

    // The Oracle line is written in every pass and scope, with the translated default when there
    // is one.
    QString ora = name + (isConstant ? " CONSTANT " : " ") + type;
    if (hasInitial)
        ora += QStringLiteral(" := ") + initial.Ora;
    m_output.ora().append(ora + ";");
    // Inside a routine a constant is declared as one, so that the body can read it.
    if (m_state.inRoutine()) {
        // Inside a routine the PostgreSQL declaration takes the mapped type, and CONSTANT is kept
        // for constants.
        QString pg = name + (isConstant ? " CONSTANT " : " ") + m_types.pgTypeOf(type);
        // declareVariable runs for every routine variable; the start text it returns is used only
        // when the declaration has no default of its own.
        const QString start = m_types.declareVariable(name, type);
        if (hasInitial)
            pg += QStringLiteral(" := ") + initial.PG;
        else if (!start.isEmpty())
            pg += QStringLiteral(" := ") + start;
        m_output.pg().append(pg + ";");
    }
    // Example: in the first pass, a declaration outside any routine is recorded as a package
    // variable. In a later pass outside a routine, only the Oracle line above is written.
    if (isPackageVariable) {
        // A package's associative array starts empty, as a routine's does.
        if (!hasInitial)
            if (const auto declared = m_state.declaredType(type))
                initial.PG = declared->Initial;
        m_variables.record(name, type, initial);
    }
}

// A cursor with parameters carries them as a routine does: "parameter_declaration_list" with
// "parameter_declaration" elements, each with "name"/"full_name", "datatype"/"value" and an
// optional "default_value". PostgreSQL's bound cursors take typed parameters without defaults:
// the defaults are kept in the walk state and passed by the calls that leave them out.
void OraToPGStatementTranslator::PerformCursorDeclaration(const pugi::xml_node& node) {
    const pugi::xml_node cursor = node.child("cursor_declaration_statement");
    if (!cursor)
        return;
    const QString name = FullNameText(cursor.child("cursor_name"));
    QStringList ora, pg, defaults;
    // Each parameter gives one Oracle entry with its DEFAULT and one PostgreSQL entry with the
    // mapped type and no default.
    for (const pugi::xml_node parameter :
         cursor.child("parameter_declaration_list").children("parameter_declaration")) {
        const QString parameterName = FullNameText(parameter.child("name"));
        const QString type = NodeText(parameter.child("datatype").child("value"));
        TStringResult initial;
        if (const pugi::xml_node value = parameter.child("default_value"))
            initial = m_expressions.TranslateExpression(value, false);
        ora << parameterName + " " + type +
                   (initial.IsEmpty() ? QString() : QStringLiteral(" DEFAULT ") + initial.Ora);
        pg << parameterName + " " + m_types.pgTypeOf(type);
        // Keeps one entry per parameter, left empty when there is no default, so the positions
        // line up with the arguments that cursorArguments counts.
        defaults << initial.PG;
    }
    // Stored for every cursor, as an empty list when the cursor takes no parameters.
    m_state.setCursorDefaults(name, defaults);
    // A cursor without parameters is written as 'name CURSOR FOR' in PostgreSQL, with no
    // parentheses.
    if (ora.isEmpty())
        m_output.each(QStringLiteral(" cursor ") + name + " is ", name + " CURSOR FOR ");
    else
        m_output.each(QStringLiteral(" cursor ") + name + "(" + ora.join(QStringLiteral(", ")) +
                          ") is ",
                      name + " CURSOR (" + pg.join(QStringLiteral(", ")) + ") FOR ");
    // Without a select_statement, the declaration lines stay without a query and without a closing
    // semicolon.
    if (const pugi::xml_node query = cursor.child("select_statement")) {
        const TStringResult text = m_queries.AnalizaSelect(query);
        m_output.each(text.Ora + ";", text.PG + ";");
    }
}

// The arguments sit in an "expression_list" of "expression" elements beside the cursor's name.
TStringResult OraToPGStatementTranslator::cursorArguments(const pugi::xml_node& holder,
                                                          const QString& cursor) {
    QStringList ora, pg;
    for (const pugi::xml_node argument : holder.child("expression_list").children("expression")) {
        const TStringResult text = m_expressions.TranslateExpression(argument, false);
        ora << text.Ora;
        pg << text.PG;
    }
    // A left-out parameter without a default is an error in PL/SQL already; the call stays short
    // and PostgreSQL reports it.
    const QStringList defaults = m_state.cursorDefaults(cursor);
    // Defaults are appended from the first left-out position until a parameter without one.
    // Example: with defaults ["", "2", "3"], the call c(1) gives pg [1, 2, 3], while c() stops at
    // once on the empty first entry. The Oracle text keeps only the arguments as written.
    for (qsizetype i = pg.size(); i < defaults.size() && !defaults[i].isEmpty(); ++i)
        pg << defaults[i];
    // An empty list gives no parentheses at all, so a call without arguments stays 'OPEN c'.
    const auto enclose = [](const QStringList& list) {
        return list.isEmpty() ? QString() : "(" + list.join(QStringLiteral(", ")) + ")";
    };
    return {enclose(ora), enclose(pg)};
}

void OraToPGStatementTranslator::PerformAsignment(const pugi::xml_node& node) {
    const pugi::xml_node assignment = node.child("assignment_statement");
    const pugi::xml_node leftNode = assignment.child("left");
    const pugi::xml_node rightNode = assignment.child("right");
    if (!leftNode || !rightNode)
        return;
    TStringResult left;
    {
        // leftOperand(true) is held only while the target is translated, so the right side is
        // translated without it.
        const auto leftOperand = m_state.leftOperand(true);
        left = m_expressions.TranslateExpression(leftNode, false);
    }
    const TStringResult right = m_expressions.TranslateExpression(rightNode, false);
    m_output.ora().append(left.Ora + " := " + right.Ora + ";");
    // In the first pass only the Oracle line is written; the PostgreSQL text comes in a later
    // pass.
    if (m_state.inFirstPass())
        return;

    QStringList& pgOutput = m_output.pg();
    // A package variable lives as a session setting: set_config with is_local false keeps the
    // value past the current transaction, and the value is cast to varchar.
    if (const TGlobalMatch global = m_variables.FindGlobalVariable(left.Ora); global.Found) {
        // Example: package "pkg" and left.PG "pkg.counter" give bare "counter" and the setting
        // 'pkg.counter'.
        const QString bare = OraToPGQuery::replaceFirst(left.PG, global.Package + ".", {});
        pgOutput.append(QStringLiteral("perform set_config('") + global.Package + "." + bare +
                        "'," + "(" + right.PG + ")::varchar" + ",false);");
        return;
    }
    pgOutput.append(left.PG + " := " + right.PG + ";");
    // A value read from the constants' table is text: the target declared as numeric becomes
    // character varying.
    if (right.PG.toUpper().startsWith(QLatin1Char('(') +
                                      OraToPGKnownRoutines::textConstantsRead())) {
        // This runs only when the upper-cased right side starts with '(' followed by
        // textConstantsRead(). The search covers the lines from the latest DECLARE up to the next
        // BEGIN; lastIndexOf gives -1 when there is no DECLARE, and then nothing changes.
        const int declare = m_output.lastIndexOf(QStringLiteral("DECLARE"));
        if (declare < 0)
            return;
        // A line must equal 'NAME NUMERIC;' apart from case, so a declaration with a default or
        // with other spacing is left alone; only the first match is rewritten.
        const QString numeric = left.PG.toUpper() + " NUMERIC;";
        for (int i = declare + 1; i < pgOutput.size(); ++i) {
            if (pgOutput[i].compare(u"BEGIN", Qt::CaseInsensitive) == 0)
                break;
            if (pgOutput[i].compare(numeric, Qt::CaseInsensitive) == 0) {
                pgOutput[i] = left.PG + " character varying;";
                break;
            }
        }
    }
}

void OraToPGStatementTranslator::PerformBasicStmt(const pugi::xml_node& node) {
    const pugi::xml_node expression = node.child("plsql_basic_statement").child("expression");
    // writeRaiseApplicationError returns true when it has written the statement itself, which ends
    // the handling here.
    if (!expression || m_exceptions.writeRaiseApplicationError(expression))
        return;
    // This first call discards any output call left over from earlier, so only one recorded while
    // this expression is translated is taken below.
    m_calls.takeOutputCall();
    const TStringResult call = m_expressions.TranslateExpression(expression, false);
    // In the first pass, or when no output call was recorded, the call is written as a plain
    // statement in both outputs.
    if (const std::optional<OraToPGCallTranslator::TOutputCall> output = m_calls.takeOutputCall();
        output && !m_state.inFirstPass())
        writeOutputCall(call.Ora, *output);
    else
        m_output.each(call.Ora + ";", call.PG + ";");
}

void OraToPGStatementTranslator::writeOutputCall(const QString& oraCall,
                                                 const OraToPGCallTranslator::TOutputCall& call) {
    // PostgreSQL hands the values of INOUT parameters back as the columns of the function's
    // result; the OUT arguments get them as SELECT ... INTO would, a package variable through a
    // local stored right after.
    QStringList& stores = m_state.queryStores();
    // The stores list in m_state is cleared before use and again after its lines are copied, so
    // lines from another statement neither leak in nor stay behind.
    stores.clear();
    QStringList columns, targets;
    bool assignable = true;
    // Example: Columns [a, b] give 'SELECT kep_out.a, kep_out.b INTO t1, t2 FROM call kep_out;'. A
    // target that packageVariableTarget maps to a local is replaced by that local, and the lines
    // it adds to stores follow the SELECT.
    for (qsizetype i = 0; i < call.Columns.size(); ++i) {
        const pugi::xml_node target = call.Targets[i];
        columns << QStringLiteral("kep_out.") + call.Columns[i];
        // A name or a record's field takes the value; a collection's element cannot be an INTO
        // target in PL/pgSQL.
        assignable = assignable && GetAttr(target, "expr_type") == u"simple_object_name_t";
        TStringResult text;
        {
            const auto leftOperand = m_state.leftOperand(true);
            text = m_expressions.TranslateExpression(target, false);
        }
        const QString local = m_queries.packageVariableTarget(text.Ora, stores);
        targets << (local.isEmpty() ? text.PG : local);
    }
    m_output.ora().append(oraCall + ";");
    m_output.pg().append(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + " INTO " +
                         targets.join(QStringLiteral(", ")) + " FROM " + call.Call + " kep_out;");
    m_output.pg() += stores;
    stores.clear();
    // One target that is not a simple object name is enough to add a single marker; the SELECT is
    // still written.
    if (!assignable)
        m_output.both(MarkerLine(QStringLiteral("OUT argument not a variable")));
}

void OraToPGStatementTranslator::PerformIfStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("if_statement");
    if (!statement)
        return;
    const TStringResult condition =
        m_expressions.TranslateExpression(statement.child("condition"), false);
    m_output.each(QStringLiteral("IF ") + condition.Ora, QStringLiteral("IF ") + condition.PG);
    m_output.both(QStringLiteral("THEN  "));
    ParcurgeStatements(statement.child("then_statement_list"));
    for (const pugi::xml_node clause :
         statement.child("elsif_clause_list").children("elsif_clause")) {
        const pugi::xml_node clauseCondition = clause.child("condition");
        const pugi::xml_node statements = clause.child("statement_list");
        // An ELSIF clause that lacks either its condition or its statements is dropped entirely.
        if (!clauseCondition || !statements)
            continue;
        const TStringResult text = m_expressions.TranslateExpression(clauseCondition, false);
        m_output.both(QStringLiteral("ELSIF  "));
        m_output.each(text.Ora, text.PG);
        m_output.both(QStringLiteral("THEN "));
        ParcurgeStatements(statements);
    }
    if (const pugi::xml_node otherwise = statement.child("else_statement_list")) {
        m_output.both(QStringLiteral("ELSE  "));
        ParcurgeStatements(otherwise);
    }
    m_output.both(QStringLiteral("END IF;"));
}

void OraToPGStatementTranslator::PerformCaseStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("case_expr");
    if (!statement)
        return;
    // A simple CASE compares its selector with every WHEN value.
    TStringResult selector;
    // A searched CASE has no input_expression, so the selector stays empty and the line reads just
    // 'CASE '.
    if (const pugi::xml_node input = statement.child("input_expression"))
        selector = m_expressions.TranslateExpression(expressionOf(input), false);
    m_output.each(QStringLiteral("CASE ") + selector.Ora, QStringLiteral("CASE ") + selector.PG);
    // Children are visited in document order, so the WHEN branches and the ELSE keep their source
    // order; a statement_list that is a direct child of the CASE is its ELSE.
    for (pugi::xml_node child = statement.first_child(); child; child = child.next_sibling()) {
        const QString name = QString::fromUtf8(child.name());
        if (name == u"when_then_clause") {
            m_output.both(QStringLiteral("WHEN "));
            const TStringResult value =
                m_expressions.TranslateExpression(child.child("search_expression"), false);
            m_output.each(value.Ora, value.PG);
            // Inside a WHEN clause, an else_statement_list is preferred over statement_list when
            // both are present.
            pugi::xml_node statements = child.child("else_statement_list");
            if (!statements)
                statements = child.child("statement_list");
            m_output.both(QStringLiteral("THEN "));
            ParcurgeStatements(statements);
        } else if (name == u"statement_list") {
            m_output.both(QStringLiteral("ELSE "));
            ParcurgeStatements(child);
        }
    }
    m_output.both(QStringLiteral("END CASE; "));
}

void OraToPGStatementTranslator::PerformLoopStmt(const pugi::xml_node& node) {
    // Every kind of loop holds its statements in a child "loop" of its element, and its label
    // first.
    m_flow.writeLabel(node.first_child());
    pugi::xml_node holder;
    const pugi::xml_node loop = node.child("cursor_for_loop_statement");
    // A loop over a declared cursor has a cursor_name and no select_statement of its own. Its
    // arguments go through cursorArguments, so left-out parameters get their stored defaults.
    if (loop && !loop.child("select_statement") && loop.child("cursor_name")) {
        // Over a declared cursor: "cursor_name" with its arguments in "expression_list". The
        // loop declares its record itself in PostgreSQL too.
        const QString record = FullNameText(loop.child("record"));
        const QString cursor = FullNameText(loop.child("cursor_name"));
        const TStringResult arguments = cursorArguments(loop, cursor);
        m_output.each(QStringLiteral("FOR ") + record + " IN " + cursor + arguments.Ora,
                      QStringLiteral("FOR ") + record + " IN " + cursor + arguments.PG);
        m_output.both(QStringLiteral("LOOP"));
        holder = loop;
    } else if (loop) {
        const QString record = FullNameText(loop.child("record"));
        // Only a query loop's record is registered in m_state, upper-cased; a declared cursor's
        // record is not.
        m_state.addLoopRecord(record.toUpper());
        const TStringResult query = m_queries.AnalizaSelect(loop.child("select_statement"));
        m_output.both(QStringLiteral("FOR ") + record + " IN ");
        m_output.both(QStringLiteral("("));
        m_output.each(query.Ora, query.PG);
        m_output.both(QStringLiteral(")"));
        m_output.both(QStringLiteral("LOOP"));
        holder = loop;
    } else if (const pugi::xml_node plain = node.child("loop_statement")) {
        m_output.both(QStringLiteral("LOOP"));
        holder = plain;
    } else if (const pugi::xml_node loopWhile = node.child("while_statement")) {
        const TStringResult condition =
            m_expressions.TranslateExpression(loopWhile.child("condition"), false);
        // WHILE carries LOOP on the same line, so no separate LOOP line is written.
        m_output.each(QStringLiteral("WHILE ") + condition.Ora + " LOOP ",
                      QStringLiteral("WHILE ") + condition.PG + " LOOP ");
        holder = loopWhile;
    } else {
        // When no known loop element is present, the label written above stays and nothing else is
        // written.
        return;
    }
    // Every branch that gets here sets `holder`, whose child "loop" holds the body.
    ParcurgeStatements(holder.child("loop"));
    m_output.both(QStringLiteral("END LOOP;"));
}

void OraToPGStatementTranslator::PerformExitStmt(const pugi::xml_node& node) {
    if (const pugi::xml_node statement = node.child("exit_statement"))
        m_flow.writeLoopControl(statement, QStringLiteral("EXIT"));
}

void OraToPGStatementTranslator::PerformReturnStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("return_statement");
    if (!statement)
        return;
    const pugi::xml_node expression = statement.child("expression");
    if (!expression) {
        // An early return from a procedure.
        m_output.both(QStringLiteral("RETURN;"));
        return;
    }
    // The result leaves through the first parameter.
    const TStringResult value = m_expressions.TranslateExpression(expression, false);
    m_output.ora().append(QStringLiteral("RETURN ") + value.Ora + ";");
    m_output.pg() << QStringLiteral("KEP_Result :=  ") + value.PG + ";"
                  << QStringLiteral("RETURN;");
}

void OraToPGStatementTranslator::PerformBlockWithLabelStmt(const pugi::xml_node& node) {
    const pugi::xml_node block = node.child("plsql_block_statement");
    if (!block)
        return;
    // A block outside every routine is an anonymous block, run where it stands: PostgreSQL runs
    // it as DO, and what it declares are its own locals, written as a routine's are.
    const bool anonymous = !m_state.inRoutine() && m_state.scopeDepth() == 0;
    // Example: a block at top level, outside any routine and at scope depth 0, is anonymous; the
    // same block nested in another block or in a routine is not.
    if (anonymous) {
        m_state.beginRoutine(QStringLiteral("DO"));
        // Only the PostgreSQL side opens the dollar-quoted body; 'END $BLOCK$;' at the end closes
        // it.
        m_output.pg().append(QStringLiteral("DO $BLOCK$"));
    }
    // The guard runs on every exit from here on, after the END line, and closes the routine state
    // opened above.
    const auto leave = qScopeGuard([&] {
        if (anonymous) {
            m_state.endRoutineBody();
            m_state.clearRoutineLocals();
        }
    });
    // Written in the order label, DECLARE section, BEGIN, body, exception handlers, END.
    m_flow.writeLabel(block);
    // DECLARE is written only when the block has a declaration section.
    if (const pugi::xml_node declarations = block.child("declaration_section")) {
        m_output.both(QStringLiteral("DECLARE"));
        ParcurgeStatements(declarations);
    }
    m_output.both(QStringLiteral("BEGIN "));
    ParcurgeStatements(block.child("body_statement_list"));
    m_exceptions.writeExceptionHandlers(block.child("exception_clause"));
    if (anonymous)
        m_output.each(QStringLiteral("END; "), QStringLiteral("END $BLOCK$;"));
    else
        m_output.both(QStringLiteral("END; "));
}

void OraToPGStatementTranslator::PerformOpenCursorDeclaration(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("open_statement");
    if (!statement)
        return;
    const QString cursor = FullNameText(statement.child("cursor_name"));
    const TStringResult arguments = cursorArguments(statement, cursor);
    m_output.each(QStringLiteral("OPEN ") + cursor + arguments.Ora + ";",
                  QStringLiteral("OPEN ") + cursor + arguments.PG + ";");
    // The attribute lines for an OPEN follow it in PostgreSQL only.
    m_output.pg() << m_attributes.afterOpen(node, cursor);
}

void OraToPGStatementTranslator::PerformOpenForStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("open_for_statement");
    if (!statement)
        return;
    const QString variable = FullNameText(statement.child("variable_name"));
    // A static query is written as OPEN ... FOR with the translated query; a dynamic one, below,
    // becomes OPEN ... FOR EXECUTE.
    if (const pugi::xml_node query = statement.child("select_statement")) {
        const TStringResult text = m_queries.AnalizaSelect(query);
        m_output.both(QStringLiteral("OPEN ") + variable + " FOR ");
        m_output.each(text.Ora + ";", text.PG + ";");
        m_output.pg() << m_attributes.afterOpen(node, variable);
        return;
    }
    // A query held in a text: PostgreSQL opens it with EXECUTE.
    const pugi::xml_node dynamic = statement.child("dynamic_string");
    TStringResult text;
    const pugi::xml_node expression = expressionOf(dynamic);
    // When the dynamic string holds no expression node, its raw text is used untranslated on both
    // sides.
    if (expression)
        text = m_expressions.TranslateExpression(expression, false);
    else
        text.Ora = text.PG = NodeText(dynamic);
    QStringList oraBinds, pgBinds;
    for (const pugi::xml_node element : statement.child("using_clause").children("using_element")) {
        const TStringResult value =
            m_expressions.TranslateExpression(element.child("expression"), false);
        oraBinds << value.Ora;
        pgBinds << value.PG;
    }
    QString oraUsing, pgUsing;
    // Without USING, the query text is not renumbered.
    if (!oraBinds.isEmpty()) {
        // The placeholders (:name) are numbered ($1) as PostgreSQL binds the arguments; a
        // literal whose placeholders do not match them one to one stays marked.
        int placeholders = -1;
        // placeholders stays -1 unless numberedStatement reports a count. Example: a count of 2
        // with one USING value writes the marker, while -1 writes none.
        text.PG = OraToPGExceptionTranslator::numberedStatement(expression, text.PG, placeholders);
        if (placeholders >= 0 && placeholders != int(pgBinds.size()))
            m_output.both(MarkerLine(QStringLiteral("OPEN FOR USING")));
        oraUsing = QStringLiteral(" USING ") + oraBinds.join(QStringLiteral(", "));
        pgUsing = QStringLiteral(" USING ") + pgBinds.join(QStringLiteral(", "));
    }
    m_output.each(QStringLiteral("OPEN ") + variable + " FOR ",
                  QStringLiteral("OPEN ") + variable + " FOR EXECUTE ");
    m_output.each(text.Ora + oraUsing + ";", text.PG + pgUsing + ";");
    m_output.pg() << m_attributes.afterOpen(node, variable);
}

void OraToPGStatementTranslator::PerformFetchStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("fetch_statement");
    if (!statement)
        return;
    const QString cursor = FullNameText(statement.child("cursor_name"));
    // When writeBulkFetch cannot write the statement, it is marked and then written as an ordinary
    // FETCH INTO.
    if (IsTrueAttr(statement.child("into_list"), "bulk_collect")) {
        if (m_bulk.writeBulkFetch(node))
            return;
        // Targets that are no arrays of a known element type cannot be filled row by row.
        m_output.both(MarkerLine(QStringLiteral("FETCH BULK COLLECT")));
    }
    // A LIMIT is only marked; the FETCH below is written without it.
    if (statement.child("limit"))
        m_output.both(MarkerLine(QStringLiteral("FETCH LIMIT")));
    QStringList ora, pg, stores;
    // Only siblings named "expression" are taken as targets.
    for (pugi::xml_node target = statement.child("into_list").child("expression"); target;
         target = target.next_sibling("expression")) {
        const TStringResult text = m_expressions.TranslateExpression(target, false);
        const QString name = intoTargetName(target);
        const QString local = m_queries.packageVariableTarget(name, stores);
        ora << (text.Ora.isEmpty() ? name : text.Ora);
        // PostgreSQL prefers the local from packageVariableTarget, then the translated text, then
        // the bare name; Oracle prefers the translated text, then the name.
        pg << (!local.isEmpty() ? local : text.PG.isEmpty() ? name : text.PG);
    }
    const QString head = QStringLiteral("FETCH ") + cursor + " INTO ";
    m_output.each(head + ora.join(QStringLiteral(", ")) + ";",
                  head + pg.join(QStringLiteral(", ")) + ";");
    // The cursor's attributes read FOUND before anything else changes it; a package variable
    // fetched into keeps the value from here on.
    m_output.pg() << m_attributes.afterFetch(node, cursor) << stores;
}

void OraToPGStatementTranslator::PerformCloseStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("close_statement");
    if (!statement)
        return;
    const QString cursor = FullNameText(statement.child("cursor_name"));
    m_output.both(QStringLiteral("CLOSE ") + cursor + ";");
    // The attribute lines for CLOSE follow it in PostgreSQL only.
    m_output.pg() << m_attributes.afterClose(node, cursor);
}

void OraToPGStatementTranslator::PerformForAllStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("forall_statement");
    if (!statement)
        return;
    const QString index = FullNameText(statement.child("index_name"));
    TStringResult lower, upper;
    if (const pugi::xml_node indices = statement.child("indices_of")) {
        // Collections are arrays without gaps from 1: their indices are 1 up to their count.
        const QString collection = FullNameText(indices);
        const QString count = QStringLiteral("cardinality(") + collection + ")";
        // Without BETWEEN, the Oracle side has no upper part, and PostgreSQL loops from 1 to the
        // collection's cardinality.
        lower = {QStringLiteral("INDICES OF ") + collection, QStringLiteral("1")};
        upper = {QString(), count};
        // Example: INDICES OF t BETWEEN 3 AND 10 on a collection of 5 gives 'FOR i IN greatest(3,
        // 1)..least(10, cardinality(t)) LOOP', which is 3..5.
        if (const pugi::xml_node from = indices.child("lower_bound")) {
            const TStringResult low = m_expressions.TranslateExpression(from, false);
            const TStringResult high =
                m_expressions.TranslateExpression(indices.child("upper_bound"), false);
            lower = {lower.Ora + " BETWEEN " + low.Ora,
                     QStringLiteral("greatest(") + low.PG + ", 1)"};
            upper = {high.Ora, QStringLiteral("least(") + high.PG + ", " + count + ")"};
        }
    } else if (statement.child("values_of")) {
        m_output.both(MarkerLine(QStringLiteral("FORALL VALUES OF")));
        lower.Ora = QStringLiteral("VALUES OF ") + FullNameText(statement.child("values_of"));
    } else {
        const pugi::xml_node bounds = statement.child("bounds_clause");
        lower = m_expressions.TranslateExpression(expressionOf(bounds.child("lower_bound")), false);
        upper = m_expressions.TranslateExpression(expressionOf(bounds.child("upper_bound")), false);
    }
    // Errors of single rows are not gathered: the first one ends the statement.
    if (IsTrueAttr(statement, "save_exceptions"))
        m_output.both(MarkerLine(QStringLiteral("FORALL SAVE EXCEPTIONS")));
    // PostgreSQL has no bulk binding: the statement runs once per index in a loop.
    m_output.each(QStringLiteral("FORALL ") + index + " IN " + lower.Ora +
                      (upper.Ora.isEmpty() ? QString() : ".." + upper.Ora),
                  QStringLiteral("FOR ") + index + " IN " + lower.PG + ".." + upper.PG + " LOOP");
    // The single inner statement goes through PerformStmt, so inside the loop it gets its own
    // handler and attribute lines. Without one, PostgreSQL gets NULL; so that the loop still has a
    // body.
    if (const pugi::xml_node inner = statement.child("statement"))
        PerformStmt(inner);
    else
        m_output.each(QStringLiteral(";"), QStringLiteral("NULL;"));
    // END LOOP goes to PostgreSQL only, since Oracle's FORALL governs one statement and has no
    // closing line.
    m_output.pg().append(QStringLiteral("END LOOP;"));
}
