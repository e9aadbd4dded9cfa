#pragma once

#include "KeldExceptions.h"
#include "KeldMemTable.h"
#include "OraToPGHelpers.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <pugixml.hpp>

class QSqlDatabase;

// The converter from Oracle PL/SQL to PostgreSQL PL/pgSQL. It does not parse SQL itself: the
// Oracle text goes to the parsing service (ParseService), which answers with an XML parse tree;
// the walk over that tree writes every construct twice, in Oracle syntax to FOraOutput and in
// PostgreSQL syntax to FPGOutput (the product).
//
// Packages are flattened into plain functions named package + "_" + routine. Package variables
// live in session settings named package + "." + variable, read and written through generated
// accessor functions, and every routine is recorded in the function catalogue FFunctii so that
// calls can be rewritten with the right name and number of arguments.
//
// Use: create the converter, set SkemaOraMartor (and DataBaseOra for a catalogue run); then run
// GetInfoFunctiiKEP, or convert packages with OraPackageToPGFunctions, or single texts with
// OracleToXmlByClipBoard (or a tree of one's own given to SetXmlText) followed by XmlToPostgres;
// read FPGOutput, ListaFunctii and FFunctii.
//
// Implementation files, by concern: OraToPGCatalogue.cpp (tables and lookups),
// OraToPGPackage.cpp (parsing request, walk entry, package conversion and accessors),
// OraToPGStatements.cpp (statement dispatch, declarations and statements), OraToPGRoutines.cpp
// (functions and procedures), OraToPGExpressions.cpp (expression translation),
// OraToPGFunctions.cpp (built-in function calls), OraToPGQueries.cpp (queries, FROM entries and
// views), OraToPGRowLimits.cpp (ROWNUM bounds as LIMIT or a choice of rows by ctid),
// OraToPGHierarchy.cpp (START WITH / CONNECT BY as a recursive query), OraToPGDataChanges.cpp
// (INSERT, UPDATE, DELETE and MERGE), OraToPGQueryTools.cpp (helpers of the query files),
// OraToPGCatalogueRun.cpp (the catalogue built from an Oracle schema), OraToPGExceptions.cpp
// (exceptions, their handlers and RAISE, RAISE_APPLICATION_ERROR, EXECUTE IMMEDIATE).
class TOracleToPostGre {
public:
    // Has an SQL text parsed: true with the answer's lines, false with the reason. The default
    // asks the parsing service through TParserAgentClient.
    using TParseService = std::function<bool(const QStringList& sql, bool isPGSyntax,
                                             QStringList& answer, QString& failure)>;
    // Shows a message to the user. The default writes it to stderr.
    using TMessageSink = std::function<void(const QString& message)>;
    // Shows the progress of a catalogue run: called with (minimum, maximum, position).
    using TProgressSink = std::function<void(int minimum, int maximum, int position)>;

    // Creates the lists, the XML document and the three tables, and loads the catalogue from
    // "KEP_Functions.fds" in the program folder when that file exists. Throws what
    // TKeldMemTable::LoadFromFile throws for a damaged file, and EOraToPGError for a file without
    // the catalogue's fields.
    TOracleToPostGre();
    ~TOracleToPostGre();
    TOracleToPostGre(const TOracleToPostGre&) = delete;
    TOracleToPostGre& operator=(const TOracleToPostGre&) = delete;

    // Hooks; see the types above.
    TParseService ParseService;
    TMessageSink ShowMessage;
    // When set, GetInfoFunctiiKEP reports its progress through it.
    TProgressSink aGauge;

    // Public state.
    QStringList ListaFunctii; // PostgreSQL names of the functions made for the current package
    QStringList FOraOutput;   // Oracle-side lines
    QStringList FPGOutput;    // PostgreSQL lines: the product
    TKeldMemTable FFunctii;   // the function catalogue, index "Unic" current
    QString SkemaOraMartor;   // the reference Oracle schema, first key of catalogue lookups
    QString DataBaseOra;      // the Oracle database of GetInfoFunctiiKEP
    // The QtSql driver of GetInfoFunctiiKEP's connection.
    QString OracleDriver = QStringLiteral("QOCI");

    // The catalogue file's name, looked up in the program folder.
    static constexpr const char* kCatalogueFile = "KEP_Functions.fds";

    // Has `oraSql` parsed (in PostgreSQL syntax when `isPGSyntax`). True with the answer kept
    // for XmlToPostgres (as SetXmlText keeps it). False when the service fails or answers with
    // "ERROR" in its first line (any case); the previous tree stays then. "Server TO_XML inactiv"
    // is shown when no service runs.
    bool OracleToXmlByClipBoard(const QStringList& oraSql, bool isPGSyntax);
    // Sets the parse tree the next XmlToPostgres walks, as UTF-8 XML text, in place of the answer
    // of a parse; the tree loaded before is dropped. The converter owns the text from the call
    // on: XmlToPostgres parses it in place, so that a large tree is not held twice.
    void SetXmlText(QByteArray utf8Xml);
    // Walks the tree of the last parse (or of SetXmlText), appending to FOraOutput and FPGOutput.
    // The first walk loads the text; a further walk goes over the loaded tree again without
    // parsing it again (a package's second pass does so). Throws EOraToPGError when the text is
    // not a well-formed XML document (no tree stays loaded then) and when there is no tree.
    bool XmlToPostgres();
    // Walks the list from child "statement" of `node` through PerformStmt.
    void ParcurgeStatements(const pugi::xml_node& node);
    // Translates one statement element, dispatching on its "type"; a kind without a translation
    // writes the line "--<kind>" to both outputs.
    void PerformStmt(const pugi::xml_node& node);

    // Converts one package: a first pass over header and body records the package
    // variables, then their accessors are generated into FPGOutput followed by the second walk's
    // output. The texts are taken by value: the converter owns them from the call on. Returns
    // false (with a message shown) when the header or the body does not parse. The
    // globals table and the accessors start empty for every package; FPGOutput and ListaFunctii
    // hold this package's output only. Errors of the walk propagate.
    bool OraPackageToPGFunctions(const QString& packageName, const QString& skemaMartorOracle,
                                 QStringList packageBlock, QStringList packageBody);

    // Fills the catalogue from every package and stand-alone routine of the Oracle schema
    // `skemaMartor`, over a connection of its own (driver OracleDriver, database DataBaseOra,
    // the schema as user); object names are bound to the dictionary queries. A package or
    // routine that does not parse is reported and skipped. False, with the reason shown, when
    // the driver is missing, the connection or a query fails, or a walk raises an error.
    bool GetInfoFunctiiKEP(const QString& skemaMartor, const QString& parolaMartor);

    // Saves the catalogue to `fileName` (format chosen by the extension); throws EFCreateError.
    void SaveCatalogue(const QString& fileName);
    // Loads the catalogue from `fileName` into FFunctii and FFunctiiSet.
    void LoadCatalogue(const QString& fileName);

    // The index of the last line of FPGOutput equal to `cuvant` ignoring case, or -1.
    int GetIndexOf(const QString& cuvant) const;

    // A catalogued routine called as `name` ("F", "PKG.F", "KELDADMIN.PKG.F"): its PostgreSQL
    // name, number of PostgreSQL parameters and kind ("FUNCTION" or "PROCEDURE").
    struct TCatalogueMatch {
        bool Found = false;
        QString PGName;
        int PGParams = 0;
        QString TipObiect;
        // A routine declared inside one of the routines being walked (see TRoutineScope).
        bool Local = false;
    };
    // Names without a package are looked up first among the local routines of the routines
    // being walked, innermost first, then in the catalogue.
    TCatalogueMatch FindCatalogueFunction(const QString& name);

    // A package variable named `name` ("V" or "PKG.V"): its Oracle type and its package.
    struct TGlobalMatch {
        bool Found = false;
        QString TipData;
        QString Package;
    };
    TGlobalMatch FindGlobalVariable(const QString& name);

    // The globals table: the package variables of the package being converted.
    TKeldMemTable& VarGlobale() { return *FVarGlobale; }
    void EmptyGlobals();
    // The catalogue indexed by package variable.
    TKeldMemTable& FunctiiSet() { return *FFunctiiSet; }
    // The accessor functions generated for the last package converted.
    const QStringList& PGOutputAnaliza() const { return FPGOutput_Analiza; }

    // State of the walk, read and set by the translation of statements and expressions.
    bool inAnalizaElementLeft = false;
    bool inGetInfoFunctiiKEP = false;
    bool inGetInfoVarGlobale = false;
    int FLastAlias = 0;
    QStringList FIntoVarGlobale;
    QStringList FCursoareLoop;
    QString FPackageName;
    QString FCurrentFunctionName;

    // Expression translation: both renderings of an expression element, dispatching on its
    // "expr_type"; a kind without a translation gives an empty result. `isUpdateSet` is true
    // only for the assignments of an UPDATE's SET list, where a qualified column loses its
    // qualifier.
    TStringResult TranslateExpression(const pugi::xml_node& node, bool isUpdateSet);
    TStringResult GetInfoConstantaSimpla(const pugi::xml_node& node);

private:
    // Tables.
    void CreazaTabelaFunctii();
    void CreazaTabelaVarGlobale();
    static void defineCatalogueFields(TKeldMemTable& table);
    bool catalogueRow(const QString& schema, const QString& package, const QString& function);
    void appendCatalogueRow(const QString& package, const QString& function, int params,
                            const QString& variable, const QString& type);

    // Package conversion.
    bool parse(const QStringList& sql, bool isPGSyntax);
    // Loads FXmlText into FXmlDoc in place; throws EOraToPGError when it is not well-formed.
    void loadTree();
    void generateSetter(const QString& variable, const QString& type);
    void generateGetter(const QString& name, const QString& variable, const QString& type,
                        const QString& initial);
    // Whether the package defines the accessor `name` itself (a catalogue row found in Oracle);
    // `found` tells whether any row was found.
    bool accessorDefinedInOracle(const QString& name, bool& found);

    // Statements.
    void PerformCreatePackage(const pugi::xml_node& node);
    void PerformVarDecl(const pugi::xml_node& node);
    void writeBoth(const QString& line);
    // Statement and routine translation (OraToPGStatements.cpp and the files beside it).
    void PerformCreateFunction(const pugi::xml_node& node);
    void PerformCreateProcedure(const pugi::xml_node& node);
    void PerformTableTypeDecl(const pugi::xml_node& node);
    void PerformCursorDeclaration(const pugi::xml_node& node);
    // The arguments of an OPEN or a cursor FOR loop over the declared cursor `cursor`, from the
    // "expression_list" of `holder`, in parentheses; the trailing arguments the call leaves out
    // take the defaults of the cursor's declaration. Empty for a call without arguments of a
    // cursor without parameters.
    TStringResult cursorArguments(const pugi::xml_node& holder, const QString& cursor);
    // The defaults (PostgreSQL text, empty for a parameter without one) of the parameters of the
    // cursors declared in the routine being walked, by upper-case cursor name: PostgreSQL's bound
    // cursors take no defaults, so the calls pass them.
    QHash<QString, QStringList> FCursorDefaults;
    void PerformAsignment(const pugi::xml_node& node);
    void PerformBasicStmt(const pugi::xml_node& node);
    void PerformIfStmt(const pugi::xml_node& node);
    void PerformCaseStmt(const pugi::xml_node& node);
    void PerformLoopStmt(const pugi::xml_node& node);
    void PerformExitStmt(const pugi::xml_node& node);
    void PerformReturnStmt(const pugi::xml_node& node);
    void PerformRaise(const pugi::xml_node& node);
    void PerformBlockWithLabelStmt(const pugi::xml_node& node);
    void PerformOpenCursorDeclaration(const pugi::xml_node& node);
    void PerformOpenForStmt(const pugi::xml_node& node);
    void PerformFetchStmt(const pugi::xml_node& node);
    void PerformCloseStmt(const pugi::xml_node& node);
    void PerformExecuteImmediateStmt(const pugi::xml_node& node);
    void PerformForAllStmt(const pugi::xml_node& node);
    // Writes a line to each output, each with its own text.
    void writeEach(const QString& ora, const QString& pg);

    // Exceptions and dynamic SQL (OraToPGExceptions.cpp).
    // The exception handlers of an "exception_clause", each with its exception names joined by
    // OR; nothing when the clause has no handler.
    void writeExceptionHandlers(const pugi::xml_node& clause);
    // Records the user exception `name` declared where the walk stands (the package when no
    // routine is walked) with a SQLSTATE of its own; a name met again keeps its code.
    void declareUserException(const QString& name);
    // The SQLSTATE of the user exception called `name` where the walk stands; empty when none.
    QString userExceptionCode(const QString& name) const;
    // Forgets the user exceptions of the package converted before.
    void EmptyUserExceptions();
    // The PostgreSQL conditions a handler of the Oracle exception `name` catches.
    QStringList handlerConditions(const QString& name) const;
    // Writes RAISE_APPLICATION_ERROR called as a statement by `expression`; false for any other
    // expression.
    bool writeRaiseApplicationError(const pugi::xml_node& expression);
    // The user exceptions: scope ("PACKAGE." or "PACKAGE.ROUTINE.") + upper name -> SQLSTATE,
    // derived from that key (see OraToPGExceptions.cpp), unique within the package.
    QHash<QString, QString> FUserExceptions;
    // The target of a SELECT ... INTO or FETCH ... INTO named `name`: for a package variable the
    // local "glb_" + its bare name (recorded in FIntoVarGlobale for the routine's DECLARE), with
    // the line storing it into the package variable appended to `stores`; otherwise empty.
    QString packageVariableTarget(const QString& name, QStringList& stores);
    // The routine's header, declarations, body and closing lines; `pgHeader` holds the PostgreSQL
    // lines before "$BODY$" of the function `pgName`. The routine is walked as the innermost of
    // FRoutineScopes; after the outermost routine come the functions of its local routines.
    void writeRoutine(const pugi::xml_node& definition, const QString& pgName,
                      const QStringList& pgHeader);
    // Records a routine in the catalogue while the catalogue is built, unless it is there. A
    // local routine is not recorded: it is no routine of the package.
    void catalogueRoutine(const QString& name, int oraParams, int pgParams, const QString& kind);
    void convertFunction(const pugi::xml_node& node);
    void convertProcedure(const pugi::xml_node& node);
    // What functions and procedures do alike once their parameters are read: the catalogue row,
    // the local routine's record, and for a routine with a body its function, whose parameter
    // list and what follows it up to "AS" is `pgSignature`.
    void finishRoutine(const pugi::xml_node& definition, const QString& name, const QString& kind,
                       int oraParams, int pgParams, bool hasBody, const QString& pgSignature);
    // The PostgreSQL function of routine `name`: package + "_" + name, or name alone outside a
    // package; for a local routine the enclosing routine's function + "_" + name.
    QString routinePGName(const QString& name) const;
    // Records a routine declared inside the routine being walked, so that calls made in that
    // routine (and in the local routine itself) reach its function.
    void registerLocalRoutine(const QString& name, const QString& pgName, int pgParams,
                              const QString& kind);
    // Whether the local routine `definition` reads or writes a parameter or local of a routine
    // enclosing it, which its function of its own cannot reach.
    bool usesOuterVariables(const pugi::xml_node& definition) const;
    // PL/pgSQL has no routines inside routines: a routine declared in another routine's
    // declarations becomes a function of its own, written after the outermost routine.
    // `convert` runs with the enclosing routine's walk state set aside and FPGOutput empty.
    void convertLocalRoutine(const pugi::xml_node& node,
                             void (TOracleToPostGre::*convert)(const pugi::xml_node&));
    // A routine being walked: its PostgreSQL function, the upper-case names of its parameters and
    // locals, and the routines declared inside it (upper-case name -> function).
    struct TRoutineScope {
        QString PGName;
        QSet<QString> Variables;
        QHash<QString, TCatalogueMatch> LocalRoutines;
    };
    // The routines being walked, outermost first: empty between routines.
    QList<TRoutineScope> FRoutineScopes;
    // The functions of the local routines met so far in the outermost routine being walked,
    // appended to FPGOutput after it.
    QStringList FHoistedOutput;
    // The indexes in FPGOutput of the current routine's "$BODY$" and "DECLARE" lines; -1 while
    // there is none.
    int FBodyLine = -1;
    int FDeclareLine = -1;

    // Query translation (OraToPGQueries.cpp).
    // Every query result is a text of lines, each followed by a carriage return and line feed.
    // A query inside a statement or an expression (an element holding "cte_list" and/or
    // "query_expression"): its lines in both dialects.
    TStringResult AnalizaSelect(const pugi::xml_node& node);
    TStringResult GetWithExpression(const pugi::xml_node& node);
    TStringResult GetQueryExpression(const pugi::xml_node& node);
    // The SELECT of a "query_specification"; the row limit taken from ROWNUM and the lock clause
    // close the query, after its ORDER BY.
    TStringResult translateSelect(const pugi::xml_node& node, bool parenthesised);
    // The clauses of a SELECT in both dialects, gathered by the steps below in the order
    // translateSelect calls them, then assembled.
    struct TSelectClauses;
    void translateSelectList(const pugi::xml_node& node, TSelectClauses& clauses);
    // The INTO targets; a package variable is selected into a local stored after the query
    // (FQueryStores).
    void translateSelectInto(const pugi::xml_node& node, TSelectClauses& clauses);
    void translateSelectFrom(const pugi::xml_node& node, TSelectClauses& clauses);
    // The WHERE condition with its row limit, and the reading of Oracle's dictionary views from
    // PostgreSQL's catalogue.
    void translateSelectWhere(const pugi::xml_node& node, TSelectClauses& clauses);
    void translateSelectOrder(const pugi::xml_node& node, TSelectClauses& clauses);
    // GROUP BY (with ROLLUP) and HAVING.
    void translateSelectGrouping(const pugi::xml_node& node, TSelectClauses& clauses);
    TStringResult assembleSelect(const pugi::xml_node& node, const TSelectClauses& clauses,
                                 bool parenthesised) const;
    TStringResult translateSetOperation(const pugi::xml_node& node, bool parenthesised);
    // A FROM entry by its "type": "objectname", "subquery" (aliased A_PG, B_PG, ... through
    // FLastAlias when it has no alias) or a join.
    TStringResult translateTableReference(const pugi::xml_node& node);
    TStringResult translateJoin(const pugi::xml_node& node);
    // A table with its alias; `alias` gets the alias's text trimmed.
    TStringResult TranslateTableName(const pugi::xml_node& node, QString& alias);
    TStringResult TranslateAlias(const pugi::xml_node& node);
    void PerformSelectStmt(const pugi::xml_node& node);
    // CREATE OR REPLACE VIEW with its query.
    void PerformCreateView(const pugi::xml_node& node);
    // The lines storing package variables selected INTO by the SELECT being translated; written
    // right after it.
    QStringList FQueryStores;

    // Data-change translation (OraToPGDataChanges.cpp).
    // A value of the row an INSERT or a MERGE inserts, with its alias when it has one.
    TStringResult translateRowValue(const pugi::xml_node& value);
    TStringResult GetInsertExpression(const pugi::xml_node& node);
    TStringResult GetUpdateExpression(const pugi::xml_node& node);
    TStringResult GetDeleteExpression(const pugi::xml_node& node);
    // Writes the translation of the data change `element` of a statement node, ended by ";".
    using TDataChangeTranslation = TStringResult (TOracleToPostGre::*)(const pugi::xml_node&);
    void writeDataChange(const pugi::xml_node& node, const char* element,
                         TDataChangeTranslation translate);
    // MERGE: the Oracle statement, and in PostgreSQL a loop over the source doing UPDATE and,
    // when nothing was updated, INSERT. Writes its lines directly.
    void AnalizaMerge(const pugi::xml_node& node);
    // The "WHEN NOT MATCHED THEN INSERT" and "WHEN MATCHED THEN UPDATE SET" actions of a MERGE
    // into the target aliased `targetAlias`; the PostgreSQL text drops the alias where it names
    // the target's columns.
    TStringResult mergeInsertAction(const pugi::xml_node& insertAction, const QString& targetAlias);
    TStringResult mergeUpdateAction(const pugi::xml_node& updateAction, const QString& targetAlias);
    void PerformInsertStmt(const pugi::xml_node& node);
    void PerformUpdateStmt(const pugi::xml_node& node);
    void PerformDeleteStmt(const pugi::xml_node& node);
    void PerformMergeStmt(const pugi::xml_node& node);

    // Row-number bounds (OraToPGRowLimits.cpp).
    // The WHERE `condition` of the SELECT `query`: its row-number bounds go to `bounds` and the
    // LIMIT they make to `limit`, and the PostgreSQL text leaves them out, unless the query
    // combines its rows (grouping, DISTINCT, aggregates), where they stay in the condition.
    TStringResult translateLimitedWhere(const pugi::xml_node& query,
                                        const pugi::xml_node& condition, QString& limit,
                                        QList<pugi::xml_node>& bounds);
    // A condition split at its top-level ANDs into `conjuncts`: the Oracle text of all of them,
    // the PostgreSQL text of those not in `bounds` (the row-number bounds, which become a
    // LIMIT), joined by AND; the PostgreSQL text is empty when the bounds were all of it.
    TStringResult translateWithoutBounds(const QList<pugi::xml_node>& conjuncts,
                                         const QList<pugi::xml_node>& bounds);
    // The WHERE lines of an UPDATE or DELETE of `target` (table and alias, PostgreSQL text): with
    // row-number bounds in the top-level AND chain of a named target the rows are picked by
    // ctid in a sub-query over the target, which carries the rest of the condition and the
    // LIMIT.
    TStringResult dataChangeWhere(const pugi::xml_node& condition, const QString& target,
                                  bool namedTarget);

    // Hierarchical queries (OraToPGHierarchy.cpp).
    // Sets FHierarchy for the SELECT `query`: true, with LEVEL read as the column kep_level, when
    // it is a hierarchical query with a recursive rendering (see hierarchyRenderable in
    // OraToPGHierarchy.cpp); else an empty context.
    bool startHierarchy(const pugi::xml_node& query);
    // The START WITH and CONNECT BY of `query`, copied in Oracle syntax; the PostgreSQL text is
    // written only for a shape without a recursive rendering.
    TStringResult translateHierarchyClause(const pugi::xml_node& query);
    // The FROM text of a hierarchical query (START WITH / CONNECT BY) over the one table
    // `reference`, as a recursive query; empty when the shape has no rendering
    // (see hierarchyRenderable in OraToPGHierarchy.cpp).
    QString hierarchyFrom(const pugi::xml_node& query, const pugi::xml_node& reference);
    // The hierarchical query being translated: how LEVEL and PRIOR are written in the part of
    // it being translated. Level is empty outside a rendered hierarchical query; PriorOperands
    // is set only while its CONNECT BY is translated, and collects the PostgreSQL texts of the
    // PRIOR operands (each PRIOR becomes a column of the recursive query).
    struct THierarchyContext {
        QString Level;
        bool LevelUsed = false;
        QStringList* PriorOperands = nullptr;
    };
    THierarchyContext FHierarchy;

    // Expression translation (OraToPGExpressions.cpp and the files beside it).
    // A condition (of IF, WHERE, WHEN): TranslateExpression outside an UPDATE's SET list.
    TStringResult TranslateCondition(const pugi::xml_node& node);
    // A "functionCall_expr" element; `statementContext` when the call stands alone as a statement
    // (it becomes PERFORM).
    TStringResult TranslateFunctionCall(const pugi::xml_node& node, bool statementContext);
    // The call `call` ("F(x)" or "F") of the catalogued routine `routine` with its arguments
    // completed (PadFunctionArgs): PERFORM when it stands alone as a statement, else its result,
    // the first parameter, read from the returned row.
    QString catalogueCall(const TCatalogueMatch& routine, const QString& call,
                          bool statementContext) const;
    // The PostgreSQL name of a built-in function or dictionary column written as `name`.
    static QString MapBuiltinName(const QString& name);
    // The inline read of the package variable behind the generated getter `pgName`, when it is
    // one (in `text`).
    bool InlineGetterCall(const QString& pgName, QString& text);
    // The right operand of a concatenation as text: dates formatted, codes and numbers cast.
    static QString ConcatOperandText(const QString& text);
    // The read of package variable `variable` of `package` (Oracle type `type`), as the getter
    // reads it: the session setting cast to the variable's type (SettingCast), falling back to
    // the translated initial value recorded in the globals table. While the initial value of a
    // package variable is translated (inPackageInitialValue), an earlier variable of the package
    // stands for its own initial value instead.
    QString packageVariableRead(const QString& package, const QString& variable,
                                const QString& type);
    // The initial value `initial` (PostgreSQL text) of a variable of Oracle type `type` as an
    // operand of that type beside a read of the setting: a quoted literal, and a number literal
    // of a numeric variable, as they are; any other value cast; NULL cast when empty.
    static QString TypedInitialValue(const QString& initial, const QString& type);
    // The cast that turns a package variable's session setting, which is text, into the
    // variable's PostgreSQL type: "::numeric", "::date", "::timestamp", "::timestamptz" or
    // "::boolean"; empty for text and the types kept as text.
    static QString SettingCast(const QString& type);
    // True while the initial value of a package-level declaration is translated in the first
    // pass of a package.
    bool inPackageInitialValue = false;
    TStringResult translateObjectName(const pugi::xml_node& node, QString& objType,
                                      bool isUpdateSet);
    TStringResult translateComparison(const pugi::xml_node& node);
    // Every two-operand form; `defaultOp` replaces the element's "operator" when given.
    TStringResult translateBinary(const pugi::xml_node& node, const QString& defaultOp,
                                  bool isUpdateSet);
    TStringResult translateLogical(const pugi::xml_node& node);
    TStringResult translateNullTest(const pugi::xml_node& node);
    TStringResult translateLike(const pugi::xml_node& node);
    TStringResult translateList(const pugi::xml_node& node);
    TStringResult translateBetween(const pugi::xml_node& node);
    TStringResult translateParenthesis(const pugi::xml_node& node, bool isUpdateSet);
    TStringResult translateCase(const pugi::xml_node& node);

    // Catalogue run.
    QStringList sourceLines(QSqlDatabase& db, const QString& condition, const QString& name);
    QStringList objectNames(QSqlDatabase& db, const QString& sql);
    void runCatalogue(QSqlDatabase& db);
    void advanceGauge(int& position, int maximum);

    std::unique_ptr<TKeldMemTable> FFunctiiSet;
    std::unique_ptr<TKeldMemTable> FVarGlobale;
    QStringList FPGOutput_Analiza;
    // The text waiting to be loaded (UTF-8), empty once loaded.
    QByteArray FXmlText;
    // The loaded tree and the UTF-8 text it was parsed from in place: the tree's names and texts
    // point into FXmlBuffer, which therefore lives as long as the tree.
    QByteArray FXmlBuffer;
    pugi::xml_document FXmlDoc;
};

// Converts one SQL text with a converter of its own (reference schema "MARTOR"): the PostgreSQL
// text, or `sql` unchanged when it does not parse. `parseService`, when given, replaces the
// parsing service.
QString OraSqlToPGSql(const QString& sql, const TOracleToPostGre::TParseService& parseService = {});
