// The statement walk: the dispatch on the statement kind, packages, declarations, and the
// translation of the statements inside routines (control flow, cursors, blocks). Exceptions and
// dynamic SQL are in OraToPGExceptions.cpp.

#include "KeldField.h"
#include "OraToPGHelpers.h"
#include "OraToPGKnownRoutines.h"
#include "OraToPGQueryTools.h"
#include "OraToPostGre.h"

#include <QHash>
#include <QScopedValueRollback>

// Writes one identical line to the Oracle and the PostgreSQL output. It is used for keywords and
// for text that reads the same in both dialects.
void TOracleToPostGre::writeBoth(const QString& line) {
    FOraOutput.append(line);
    FPGOutput.append(line);
}

// Starts at the first child named "statement" and then visits every following sibling whatever its
// name, skipping non-element nodes such as comments and text. A null `node` yields a null child,
// so nothing is walked.
void TOracleToPostGre::ParcurgeStatements(const pugi::xml_node& node) {
    for (pugi::xml_node statement = node.child("statement"); statement;
         statement = statement.next_sibling()) {
        if (statement.type() == pugi::node_element)
            PerformStmt(statement);
    }
}

// The handler table is static, so it is built once on the first call and shared by every later
// call.
void TOracleToPostGre::PerformStmt(const pugi::xml_node& node) {
    using THandler = void (TOracleToPostGre::*)(const pugi::xml_node&);
    // The statement kinds translated so far; every other kind is marked in both outputs, so
    // that what was left out stays visible in the converted text.
    static const QHash<QString, THandler> kHandlers = {
        {QStringLiteral("sstplsql_createpackage"), &TOracleToPostGre::PerformCreatePackage},
        {QStringLiteral("sstplsql_createfunction"), &TOracleToPostGre::PerformCreateFunction},
        {QStringLiteral("sstplsql_createprocedure"), &TOracleToPostGre::PerformCreateProcedure},
        {QStringLiteral("sstplsql_vardecl"), &TOracleToPostGre::PerformVarDecl},
        {QStringLiteral("sstplsql_tabletypedef"), &TOracleToPostGre::PerformTableTypeDecl},
        {QStringLiteral("sst_cursordecl"), &TOracleToPostGre::PerformCursorDeclaration},
        {QStringLiteral("sst_assignstmt"), &TOracleToPostGre::PerformAsignment},
        {QStringLiteral("sstplsql_procbasicstmt"), &TOracleToPostGre::PerformBasicStmt},
        {QStringLiteral("sst_ifstmt"), &TOracleToPostGre::PerformIfStmt},
        {QStringLiteral("sst_casestmt"), &TOracleToPostGre::PerformCaseStmt},
        {QStringLiteral("sst_loopstmt"), &TOracleToPostGre::PerformLoopStmt},
        {QStringLiteral("sst_exitstmt"), &TOracleToPostGre::PerformExitStmt},
        {QStringLiteral("sst_returnstmt"), &TOracleToPostGre::PerformReturnStmt},
        {QStringLiteral("sstl_raisestmt"), &TOracleToPostGre::PerformRaise},
        {QStringLiteral("sst_block_with_label"), &TOracleToPostGre::PerformBlockWithLabelStmt},
        {QStringLiteral("sst_openstmt"), &TOracleToPostGre::PerformOpenCursorDeclaration},
        {QStringLiteral("sst_openforstmt"), &TOracleToPostGre::PerformOpenForStmt},
        {QStringLiteral("sst_fetchstmt"), &TOracleToPostGre::PerformFetchStmt},
        {QStringLiteral("sst_closestmt"), &TOracleToPostGre::PerformCloseStmt},
        {QStringLiteral("sstplsql_execimmestmt"), &TOracleToPostGre::PerformExecuteImmediateStmt},
        {QStringLiteral("sstplsql_forallstmt"), &TOracleToPostGre::PerformForAllStmt},
        {QStringLiteral("sstselect"), &TOracleToPostGre::PerformSelectStmt},
        {QStringLiteral("sstinsert"), &TOracleToPostGre::PerformInsertStmt},
        {QStringLiteral("sstupdate"), &TOracleToPostGre::PerformUpdateStmt},
        {QStringLiteral("sstdelete"), &TOracleToPostGre::PerformDeleteStmt},
        {QStringLiteral("sstmerge"), &TOracleToPostGre::PerformMergeStmt},
        {QStringLiteral("sstcreateview"), &TOracleToPostGre::PerformCreateView},
    };
    // The lookup is exact and case-sensitive on the kind text. A kind missing from the table
    // produces only the marker line and no translation.
    const QString kind = GetAttr(node, "type");
    if (const auto handler = kHandlers.constFind(kind); handler != kHandlers.cend())
        (this->*handler.value())(node);
    else
        writeBoth(MarkerLine(kind));
}

// A package body is preferred over a package specification. When neither element is present,
// nothing is written to either output.
void TOracleToPostGre::PerformCreatePackage(const pugi::xml_node& node) {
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
    // For a body the header reads "CREATE OR REPLACE PACKAGE  BODY pk IS ", with the doubled space
    // and a trailing IS. A specification gets neither, for example "CREATE OR REPLACE PACKAGE pk".
    if (isBody)
        header += QStringLiteral(" BODY ");
    header += name;
    if (isBody)
        header += QStringLiteral(" IS ");
    FOraOutput.append(header);
    // The declarations go through the same dispatch, so each variable, cursor or routine writes
    // its own text between the header and the END line.
    ParcurgeStatements(package.child("declare_section"));
    FOraOutput.append(QStringLiteral("END ") + name + " ;");
}

// `isConstant` is true whenever the variable element is absent. If the constant element is absent
// too, `declaration` is null, every child lookup is null, and the check below returns early.
void TOracleToPostGre::PerformVarDecl(const pugi::xml_node& node) {
    pugi::xml_node declaration = node.child("variable_declaration_statement");
    const bool isConstant = !declaration;
    if (isConstant)
        declaration = node.child("constant_declaration_statement");
    const pugi::xml_node nameNode =
        declaration.child(isConstant ? "constant_name" : "variable_name").child("full_name");
    const pugi::xml_node typeNode = declaration.child("datatype").child("value");
    // A declaration lacking either a name or a datatype value is dropped with nothing written to
    // either output.
    if (!nameNode || !typeNode)
        return;
    const QString name = NodeText(nameNode);
    const QString type = NodeText(typeNode);
    // An exception has no PostgreSQL declaration and is no package variable.
    if (type.compare(u"EXCEPTION", Qt::CaseInsensitive) == 0) {
        declareUserException(name);
        FOraOutput.append(name + " EXCEPTION;");
        return;
    }
    // A package-level declaration met in the first pass of a package becomes a package variable.
    const bool isPackageVariable = inGetInfoVarGlobale && FCurrentFunctionName.isEmpty();
    TStringResult initial;
    if (const pugi::xml_node value = declaration.child("default_value")) {
        // The accessors fall back to the translated initial value. Oracle computes it once, when
        // the package is first used: an earlier variable of the package named in it stands for
        // that variable's own initial value (a later one is not declared yet, and Oracle refuses
        // it); variables of other packages are read from their settings.
        const QScopedValueRollback<bool> readVariables(inGetInfoVarGlobale,
                                                       inGetInfoVarGlobale && !isPackageVariable);
        const QScopedValueRollback<bool> initialValue(inPackageInitialValue, isPackageVariable);
        initial = TranslateExpression(value, false);
    }
    // A declaration without a "default_value" leaves `initial` empty, so no ":=" part is written
    // and the recorded initial values are empty.
    const bool hasInitial = !initial.IsEmpty();

    // For example, "c CONSTANT NUMBER DEFAULT 5" is written on the Oracle side as "c CONSTANT
    // NUMBER := 5;". The Oracle line is written for package-level and routine declarations alike.
    QString ora = name + (isConstant ? " CONSTANT " : " ") + type;
    if (hasInitial)
        ora += QStringLiteral(" := ") + initial.Ora;
    FOraOutput.append(ora + ";");
    // Inside a routine a constant is declared as one, so that the body can read it.
    if (!FCurrentFunctionName.isEmpty()) {
        // The same shape as the Oracle line, but with the type mapped through PGTypeOf and the
        // PostgreSQL translation of the initial value.
        QString pg = name + (isConstant ? " CONSTANT " : " ") + PGTypeOf(type);
        if (hasInitial)
            pg += QStringLiteral(" := ") + initial.PG;
        FPGOutput.append(pg + ";");
    }

    // A row is appended, filled and then posted. Nume holds the upper-cased name and NumeOriginal
    // the declared spelling. ValIni and ValIniPG hold the two translations of the default, both
    // empty when there is none.
    if (isPackageVariable) {
        FVarGlobale->Append();
        FVarGlobale->FieldByName("Nume")->SetAsString(name.toUpper());
        FVarGlobale->FieldByName("NumeOriginal")->SetAsString(name);
        FVarGlobale->FieldByName("TipData")->SetAsString(type);
        FVarGlobale->FieldByName("ValIni")->SetAsString(initial.Ora);
        FVarGlobale->FieldByName("ValIniPG")->SetAsString(initial.PG);
        FVarGlobale->Post();
    }
}

using OraToPGQuery::expressionOf;
using OraToPGQuery::intoTargetName;

// Writes one line to each output, with different text for the Oracle and the PostgreSQL side.
void TOracleToPostGre::writeEach(const QString& ora, const QString& pg) {
    FOraOutput.append(ora);
    FPGOutput.append(pg);
}

// Returns the local name a package variable is fetched into, or an empty string when `name` is
// empty or names no package variable. It also queues in `stores` the statement that hands the
// local value to the package's setter.
QString TOracleToPostGre::packageVariableTarget(const QString& name, QStringList& stores) {
    if (name.isEmpty())
        return {};
    const TGlobalMatch global = FindGlobalVariable(name);
    if (!global.Found)
        return {};
    // The text after the last dot is kept, so "pk.v_count" gives "v_count" and a name without a
    // dot stays whole. With package pk and type NUMBER, this leads to local "glb_v_count", entry
    // "glb_v_count|NUMBER" and store "perform pk_Setv_count(glb_v_count);".
    const QString bare = name.section(QLatin1Char('.'), -1).trimmed();
    const QString local = QStringLiteral("glb_") + bare;
    const QString entry = local + "|" + global.TipData;
    // Each local and type pair is listed once, however often it is fetched into. A store line,
    // however, is queued on every call.
    if (!FIntoVarGlobale.contains(entry))
        FIntoVarGlobale.append(entry);
    stores.append(QStringLiteral("perform ") + global.Package + "_Set" + bare + "(" + local + ");");
    return local;
}

// Written the same to both outputs, with the element type copied unchanged. Without a
// "declare_nested_table_type" child nothing is written.
void TOracleToPostGre::PerformTableTypeDecl(const pugi::xml_node& node) {
    const pugi::xml_node type = node.child("declare_nested_table_type");
    if (!type)
        return;
    writeBoth(QStringLiteral("TYPE ") + FullNameText(type) + " IS TABLE OF " +
              NodeText(type.child("element_type").child("value")) + ";");
}

// A cursor with parameters carries them as a routine does: "parameter_declaration_list" with
// "parameter_declaration" elements, each with "name"/"full_name", "datatype"/"value" and an
// optional "default_value". PostgreSQL's bound cursors take typed parameters without defaults:
// the defaults are kept in FCursorDefaults and passed by the calls that leave them out.
void TOracleToPostGre::PerformCursorDeclaration(const pugi::xml_node& node) {
    // Without a "cursor_declaration_statement" child nothing is written and no defaults are
    // recorded.
    const pugi::xml_node cursor = node.child("cursor_declaration_statement");
    if (!cursor)
        return;
    const QString name = FullNameText(cursor.child("cursor_name"));
    QStringList ora, pg, defaults;
    // The three lists stay parallel, one entry per parameter. `defaults` receives an empty string
    // for a parameter without a default, so index i always belongs to parameter i.
    for (const pugi::xml_node parameter :
         cursor.child("parameter_declaration_list").children("parameter_declaration")) {
        const QString parameterName = FullNameText(parameter.child("name"));
        const QString type = NodeText(parameter.child("datatype").child("value"));
        TStringResult initial;
        if (const pugi::xml_node value = parameter.child("default_value"))
            initial = TranslateExpression(value, false);
        ora << parameterName + " " + type +
                   (initial.IsEmpty() ? QString() : QStringLiteral(" DEFAULT ") + initial.Ora);
        pg << parameterName + " " + PGTypeOf(type);
        defaults << initial.PG;
    }
    // The key is upper-cased, so later lookups ignore case. A second declaration of the same name
    // replaces the earlier defaults, and a cursor without parameters stores an empty list.
    FCursorDefaults.insert(name.toUpper(), defaults);
    // Only the header is written here; the query follows as its own line. The Oracle side keeps
    // the DEFAULT clauses, while the PostgreSQL side lists only names and mapped types.
    if (ora.isEmpty())
        writeEach(QStringLiteral(" cursor ") + name + " is ", name + " CURSOR FOR ");
    else
        writeEach(QStringLiteral(" cursor ") + name + "(" + ora.join(QStringLiteral(", ")) +
                      ") is ",
                  name + " CURSOR (" + pg.join(QStringLiteral(", ")) + ") FOR ");
    // A declaration without a "select_statement" leaves just the header in both outputs.
    if (const pugi::xml_node query = cursor.child("select_statement")) {
        const TStringResult text = AnalizaSelect(query);
        writeEach(text.Ora + ";", text.PG + ";");
    }
}

// The arguments sit in an "expression_list" of "expression" elements beside the cursor's name.
TStringResult TOracleToPostGre::cursorArguments(const pugi::xml_node& holder,
                                                const QString& cursor) {
    // The Oracle arguments are kept exactly as written. Only the PostgreSQL list is completed from
    // the recorded defaults.
    QStringList ora, pg;
    for (const pugi::xml_node argument : holder.child("expression_list").children("expression")) {
        const TStringResult text = TranslateExpression(argument, false);
        ora << text.Ora;
        pg << text.PG;
    }
    // A left-out parameter without a default is an error in PL/SQL already; the call stays short
    // and PostgreSQL reports it.
    const QStringList defaults = FCursorDefaults.value(cursor.toUpper());
    // Defaults are added from the first left-out position and stop at the first parameter without
    // one. For c(a NUMBER, b NUMBER DEFAULT 1, d NUMBER DEFAULT 2) called as c(5), the result is
    // "(5)" for Oracle and "(5, 1, 2)" for PostgreSQL. If b had no default, d's default would be
    // dropped as well.
    for (qsizetype i = pg.size(); i < defaults.size() && !defaults[i].isEmpty(); ++i)
        pg << defaults[i];
    // An empty list gives an empty string rather than "()", so a call without arguments reads
    // "OPEN c;".
    const auto enclose = [](const QStringList& list) {
        return list.isEmpty() ? QString() : "(" + list.join(QStringLiteral(", ")) + ")";
    };
    return {enclose(ora), enclose(pg)};
}

// Without both a left and a right side, nothing is written.
void TOracleToPostGre::PerformAsignment(const pugi::xml_node& node) {
    const pugi::xml_node assignment = node.child("assignment_statement");
    const pugi::xml_node leftNode = assignment.child("left");
    const pugi::xml_node rightNode = assignment.child("right");
    if (!leftNode || !rightNode)
        return;
    TStringResult left;
    {
        // Only the target is translated with inAnalizaElementLeft set. The guard restores the flag
        // before the right side is translated.
        const QScopedValueRollback<bool> guard(inAnalizaElementLeft, true);
        left = TranslateExpression(leftNode, false);
    }
    const TStringResult right = TranslateExpression(rightNode, false);
    // The Oracle line is written even during the first pass of a package.
    FOraOutput.append(left.Ora + " := " + right.Ora + ";");
    // In the first pass no PostgreSQL text is produced for an assignment.
    if (inGetInfoVarGlobale)
        return;

    // The package variable is matched on the Oracle text of the target. The PostgreSQL text loses
    // its first "package." prefix, so "pk.v_x := 1" becomes "perform
    // set_config('pk.v_x',(1)::varchar,false);". The last argument of set_config, false, keeps the
    // setting for the session rather than the transaction.
    if (const TGlobalMatch global = FindGlobalVariable(left.Ora); global.Found) {
        const QString bare = OraToPGQuery::replaceFirst(left.PG, global.Package + ".", {});
        FPGOutput.append(QStringLiteral("perform set_config('") + global.Package + "." + bare +
                         "'," + "(" + right.PG + ")::varchar" + ",false);");
        return;
    }
    FPGOutput.append(left.PG + " := " + right.PG + ";");
    // A value read from the constants' table is text: the target declared as numeric becomes
    // character varying.
    if (right.PG.toUpper().startsWith(QLatin1Char('(') +
                                      OraToPGKnownRoutines::textConstantsRead())) {
        // When no DECLARE line is found, the declaration is left as it is.
        const int declare = GetIndexOf(QStringLiteral("DECLARE"));
        if (declare < 0)
            return;
        const QString numeric = left.PG.toUpper() + " NUMERIC;";
        // Only lines between that DECLARE and the next BEGIN are scanned, and only an exact,
        // case-insensitive "<NAME> NUMERIC;" is replaced. For target v_x, "V_X NUMERIC;" becomes
        // "v_x character varying;". A declaration with an initial value or with other spacing is
        // not matched.
        for (int i = declare + 1; i < FPGOutput.size(); ++i) {
            if (FPGOutput[i].compare(u"BEGIN", Qt::CaseInsensitive) == 0)
                break;
            if (FPGOutput[i].compare(numeric, Qt::CaseInsensitive) == 0) {
                FPGOutput[i] = left.PG + " character varying;";
                break;
            }
        }
    }
}

// When writeRaiseApplicationError reports true, nothing more is written here. Otherwise the
// expression, usually a call, is written as a statement in both outputs.
void TOracleToPostGre::PerformBasicStmt(const pugi::xml_node& node) {
    const pugi::xml_node expression = node.child("plsql_basic_statement").child("expression");
    if (!expression || writeRaiseApplicationError(expression))
        return;
    const TStringResult call = TranslateExpression(expression, false);
    writeEach(call.Ora + ";", call.PG + ";");
}

// The condition and THEN are written on separate lines. The branches are walked recursively
// through the same dispatch.
void TOracleToPostGre::PerformIfStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("if_statement");
    if (!statement)
        return;
    const TStringResult condition = TranslateExpression(statement.child("condition"), false);
    writeEach(QStringLiteral("IF ") + condition.Ora, QStringLiteral("IF ") + condition.PG);
    writeBoth(QStringLiteral("THEN  "));
    ParcurgeStatements(statement.child("then_statement_list"));
    for (const pugi::xml_node clause :
         statement.child("elsif_clause_list").children("elsif_clause")) {
        const pugi::xml_node clauseCondition = clause.child("condition");
        const pugi::xml_node statements = clause.child("statement_list");
        // An ELSIF clause lacking its condition or its statements is dropped entirely, keyword
        // included.
        if (!clauseCondition || !statements)
            continue;
        const TStringResult text = TranslateExpression(clauseCondition, false);
        writeBoth(QStringLiteral("ELSIF  "));
        writeEach(text.Ora, text.PG);
        writeBoth(QStringLiteral("THEN "));
        ParcurgeStatements(statements);
    }
    // ELSE is written only when an else list exists.
    if (const pugi::xml_node otherwise = statement.child("else_statement_list")) {
        writeBoth(QStringLiteral("ELSE  "));
        ParcurgeStatements(otherwise);
    }
    writeBoth(QStringLiteral("END IF;"));
}

// Without an "input_expression" the selector is empty, so the CASE is searched and each WHEN holds
// a full condition.
void TOracleToPostGre::PerformCaseStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("case_expr");
    if (!statement)
        return;
    // A simple CASE compares its selector with every WHEN value.
    TStringResult selector;
    if (const pugi::xml_node input = statement.child("input_expression"))
        selector = TranslateExpression(expressionOf(input), false);
    writeEach(QStringLiteral("CASE ") + selector.Ora, QStringLiteral("CASE ") + selector.PG);
    // The children are visited in document order, so the WHEN branches and the ELSE keep their
    // source order. Children of any other name are ignored.
    for (pugi::xml_node child = statement.first_child(); child; child = child.next_sibling()) {
        const QString name = QString::fromUtf8(child.name());
        if (name == u"when_then_clause") {
            writeBoth(QStringLiteral("WHEN "));
            const TStringResult value =
                TranslateExpression(child.child("search_expression"), false);
            writeEach(value.Ora, value.PG);
            // A WHEN branch's statements may sit under "else_statement_list" or "statement_list",
            // and the former is preferred.
            pugi::xml_node statements = child.child("else_statement_list");
            if (!statements)
                statements = child.child("statement_list");
            writeBoth(QStringLiteral("THEN "));
            ParcurgeStatements(statements);
        } else if (name == u"statement_list") {
            writeBoth(QStringLiteral("ELSE "));
            ParcurgeStatements(child);
        }
    }
    writeBoth(QStringLiteral("END CASE; "));
}

// The kinds are tried in a fixed order: a cursor loop over a declared cursor, a cursor loop over
// an inline query, a plain LOOP, and then WHILE. An element of any other kind writes nothing.
void TOracleToPostGre::PerformLoopStmt(const pugi::xml_node& node) {
    // Every kind of loop holds its statements in a child "loop" of its element.
    pugi::xml_node holder;
    const pugi::xml_node loop = node.child("cursor_for_loop_statement");
    if (loop && !loop.child("select_statement") && loop.child("cursor_name")) {
        // Over a declared cursor: "cursor_name" with its arguments in "expression_list". The
        // loop declares its record itself in PostgreSQL too.
        const QString record = FullNameText(loop.child("record"));
        const QString cursor = FullNameText(loop.child("cursor_name"));
        const TStringResult arguments = cursorArguments(loop, cursor);
        writeEach(QStringLiteral("FOR ") + record + " IN " + cursor + arguments.Ora,
                  QStringLiteral("FOR ") + record + " IN " + cursor + arguments.PG);
        writeBoth(QStringLiteral("LOOP"));
        holder = loop;
    } else if (loop) {
        const QString record = FullNameText(loop.child("record"));
        // Only loops over an inline query record their record name, upper-cased and listed once,
        // in FCursoareLoop.
        if (!FCursoareLoop.contains(record.toUpper()))
            FCursoareLoop.append(record.toUpper());
        const TStringResult query = AnalizaSelect(loop.child("select_statement"));
        // The inline query is written in parentheses, with each part on its own line in both
        // outputs.
        writeBoth(QStringLiteral("FOR ") + record + " IN ");
        writeBoth(QStringLiteral("("));
        writeEach(query.Ora, query.PG);
        writeBoth(QStringLiteral(")"));
        writeBoth(QStringLiteral("LOOP"));
        holder = loop;
    } else if (const pugi::xml_node plain = node.child("loop_statement")) {
        writeBoth(QStringLiteral("LOOP"));
        holder = plain;
    } else if (const pugi::xml_node loopWhile = node.child("while_statement")) {
        const TStringResult condition = TranslateExpression(loopWhile.child("condition"), false);
        writeEach(QStringLiteral("WHILE ") + condition.Ora + " LOOP ",
                  QStringLiteral("WHILE ") + condition.PG + " LOOP ");
        holder = loopWhile;
    } else {
        return;
    }
    // The body and END LOOP are shared by all four kinds. A WHILE carries its LOOP keyword on its
    // header line.
    ParcurgeStatements(holder.child("loop"));
    writeBoth(QStringLiteral("END LOOP;"));
}

// An EXIT with a condition becomes EXIT WHEN in both outputs; without one, a plain "EXIT ;" is
// written.
void TOracleToPostGre::PerformExitStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("exit_statement");
    if (!statement)
        return;
    if (const pugi::xml_node condition = statement.child("condition")) {
        const TStringResult text = TranslateExpression(condition, false);
        writeEach(QStringLiteral("EXIT  WHEN ") + text.Ora + ";",
                  QStringLiteral("EXIT  WHEN ") + text.PG + ";");
    } else {
        writeBoth(QStringLiteral("EXIT ;"));
    }
}

// Without a "return_statement" child nothing is written.
void TOracleToPostGre::PerformReturnStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("return_statement");
    if (!statement)
        return;
    const pugi::xml_node expression = statement.child("expression");
    if (!expression) {
        // An early return from a procedure.
        writeBoth(QStringLiteral("RETURN;"));
        return;
    }
    // The result leaves through the first parameter.
    const TStringResult value = TranslateExpression(expression, false);
    FOraOutput.append(QStringLiteral("RETURN ") + value.Ora + ";");
    FPGOutput << QStringLiteral("KEP_Result :=  ") + value.PG + ";" << QStringLiteral("RETURN;");
}

// DECLARE is written only when the block has a declaration section. The exception clause, which
// may be absent, is handed to writeExceptionHandlers between the body and END.
void TOracleToPostGre::PerformBlockWithLabelStmt(const pugi::xml_node& node) {
    const pugi::xml_node block = node.child("plsql_block_statement");
    if (!block)
        return;
    if (const pugi::xml_node declarations = block.child("declaration_section")) {
        writeBoth(QStringLiteral("DECLARE"));
        ParcurgeStatements(declarations);
    }
    writeBoth(QStringLiteral("BEGIN "));
    ParcurgeStatements(block.child("body_statement_list"));
    writeExceptionHandlers(block.child("exception_clause"));
    writeBoth(QStringLiteral("END; "));
}

// The argument lists are built by cursorArguments, so the PostgreSQL OPEN also passes the recorded
// defaults.
void TOracleToPostGre::PerformOpenCursorDeclaration(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("open_statement");
    if (!statement)
        return;
    const QString cursor = FullNameText(statement.child("cursor_name"));
    const TStringResult arguments = cursorArguments(statement, cursor);
    writeEach(QStringLiteral("OPEN ") + cursor + arguments.Ora + ";",
              QStringLiteral("OPEN ") + cursor + arguments.PG + ";");
}

// A static query is translated like any SELECT and written after "OPEN variable FOR" in both
// outputs.
void TOracleToPostGre::PerformOpenForStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("open_for_statement");
    if (!statement)
        return;
    const QString variable = FullNameText(statement.child("variable_name"));
    if (const pugi::xml_node query = statement.child("select_statement")) {
        const TStringResult text = AnalizaSelect(query);
        writeBoth(QStringLiteral("OPEN ") + variable + " FOR ");
        writeEach(text.Ora + ";", text.PG + ";");
        return;
    }
    // A query held in a text: PostgreSQL opens it with EXECUTE.
    const pugi::xml_node dynamic = statement.child("dynamic_string");
    TStringResult text;
    // When the dynamic string holds no expression, its raw text is used unchanged on both sides.
    if (const pugi::xml_node expression = expressionOf(dynamic))
        text = TranslateExpression(expression, false);
    else
        text.Ora = text.PG = NodeText(dynamic);
    writeEach(QStringLiteral("OPEN ") + variable + " FOR ",
              QStringLiteral("OPEN ") + variable + " FOR EXECUTE ");
    writeEach(text.Ora + ";", text.PG + ";");
}

// Without a "fetch_statement" child nothing is written.
void TOracleToPostGre::PerformFetchStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("fetch_statement");
    if (!statement)
        return;
    const QString cursor = FullNameText(statement.child("cursor_name"));
    QStringList ora, pg, stores;
    for (pugi::xml_node target = statement.child("into_list").child("expression"); target;
         target = target.next_sibling("expression")) {
        const TStringResult text = TranslateExpression(target, false);
        const QString name = intoTargetName(target);
        const QString local = packageVariableTarget(name, stores);
        // The Oracle side falls back to the target's name when its translation is empty.
        ora << (text.Ora.isEmpty() ? name : text.Ora);
        // On the PostgreSQL side, a package variable's glb_ local is preferred, then the
        // translation, and last the bare name.
        pg << (!local.isEmpty() ? local : text.PG.isEmpty() ? name : text.PG);
    }
    const QString head = QStringLiteral("FETCH ") + cursor + " INTO ";
    writeEach(head + ora.join(QStringLiteral(", ")) + ";",
              head + pg.join(QStringLiteral(", ")) + ";");
    // A package variable fetched into keeps the value from here on.
    FPGOutput << stores;
}

// Written the same to both outputs, with only the cursor name.
void TOracleToPostGre::PerformCloseStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("close_statement");
    if (!statement)
        return;
    writeBoth(QStringLiteral("CLOSE ") + FullNameText(statement.child("cursor_name")) + ";");
}

// Without a "forall_statement" child nothing is written.
void TOracleToPostGre::PerformForAllStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("forall_statement");
    if (!statement)
        return;
    const QString index = FullNameText(statement.child("index_name"));
    const pugi::xml_node bounds = statement.child("bounds_clause");
    const TStringResult lower =
        TranslateExpression(expressionOf(bounds.child("lower_bound")), false);
    const TStringResult upper =
        TranslateExpression(expressionOf(bounds.child("upper_bound")), false);
    // PostgreSQL has no bulk binding: the statement runs once per index in a loop.
    writeEach(QStringLiteral("FORALL ") + index + " IN " + lower.Ora + ".." + upper.Ora,
              QStringLiteral("FOR ") + index + " IN " + lower.PG + ".." + upper.PG + " LOOP");
    // The inner statement is dispatched once and writes into both outputs. Without one, Oracle
    // gets ";" and PostgreSQL gets "NULL;" as the loop body.
    if (const pugi::xml_node inner = statement.child("statement"))
        PerformStmt(inner);
    else
        writeEach(QStringLiteral(";"), QStringLiteral("NULL;"));
    // Only the PostgreSQL side needs the loop end, because the Oracle FORALL has no END.
    FPGOutput.append(QStringLiteral("END LOOP;"));
}
