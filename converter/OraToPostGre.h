#pragma once

#include "KeldMemTable.h"
#include "OraToPGAccessors.h"
#include "OraToPGCatalogue.h"
#include "OraToPGHelpers.h"
#include "OraToPGPackageVariables.h"
#include "OraToPGParseTree.h"
#include "OraToPGWalk.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <pugixml.hpp>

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
// OracleToXmlByClipBoard (or a tree of one's own given to SetXmlText, or a document built in this
// process given to SetXmlTree) followed by XmlToPostgres;
// read FPGOutput, ListaFunctii and FFunctii.
//
// This class is the converter's face: it keeps the public fields and operations, converts whole
// packages, and hands the walk to its collaborators, one concern each (every header documents
// its class):
//   OraToPostGre.cpp                  this class: parsing request, walk entry, package conversion
//   OraToPGParseTree                  the parse tree, loaded in place from the service's answer
//   OraToPGCatalogue                  the function catalogue, its copy by variable, look-ups
//   OraToPGPackageVariables           the package variables of the package being converted and
//                                     how converted code reads them
//   OraToPGAccessors                  the generated setter and getters of package variables
//   OraToPGCatalogueRun               the catalogue built from an Oracle schema's dictionary
//   OraToPGWalk                       the walk's parts below, wired together
//   OraToPGWalkState                  where the walk stands: package, pass, routine, scopes
//   OraToPGOutput                     the two outputs the walk writes
//   OraToPGStatementTranslator        statement dispatch, declarations, control flow, cursors
//   OraToPGFlowTranslator             numeric FOR loops, labels, CONTINUE, and the statements a
//                                     function cannot run (GOTO, PIPE ROW, transactions), marked
//   OraToPGCursorAttributes           c%FOUND, SQL%ROWCOUNT ... as values
//   OraToPGBulkBinding                BULK COLLECT INTO and RETURNING INTO
//   OraToPGRoutineTranslator          functions and procedures, local routines, methods
//   OraToPGTypeTranslator             object and collection types, type bodies, the types
//                                     declared in PL/SQL and the values of these types
//   OraToPGExceptionTranslator        exceptions, handlers, RAISE, EXECUTE IMMEDIATE
//   OraToPGUserExceptions             the SQLSTATEs of user-declared exceptions
//   OraToPGExpressionTranslator       expressions
//   OraToPGCallTranslator             function calls: built-ins, catalogued routines, getters
//   OraToPGValueKinds                 the kind of value of an expression (text, number, date),
//                                     read from declared types, which chooses translations
//   OraToPGTypeNames                  Oracle's type names: their kinds, CAST and dynamic SQL
//   OraToPGQueryTranslator            queries, FROM entries, views
//   OraToPGRowLimits                  ROWNUM bounds as LIMIT or a choice of rows by ctid
//   OraToPGHierarchy                  START WITH / CONNECT BY as a recursive query
//   OraToPGDataChangeTranslator       INSERT, UPDATE, DELETE and MERGE
//   OraToPGKnownRoutines.h            the routines treated by name, with the reason for each
//   OraToPGSupportScript              the kep_* functions converted code calls (support/*.sql)
//   OraToPGHelpers, OraToPGQueryTools small operations shared by the walk and by the query files
//   OraSqlToPGSql.cpp                 the one-call conversion of a single SQL text
class TOracleToPostGre {
public:
    using TCatalogueMatch = ::TCatalogueMatch;
    using TGlobalMatch = ::TGlobalMatch;

    // Has an SQL text parsed: true with the answer's lines, false with the reason. The default
    // asks the parsing service through TParserAgentClient.
    using TParseService = std::function<bool(const QStringList& sql, bool isPGSyntax,
                                             QStringList& answer, QString& failure)>;
    // Shows a message to the user. The default writes it to stderr.
    using TMessageSink = std::function<void(const QString& message)>;
    // Shows the progress of a catalogue run: called with (minimum, maximum, position).
    using TProgressSink = std::function<void(int minimum, int maximum, int position)>;

    // Creates the lists, the parse tree and the three tables, and loads the catalogue from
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
    // "ERROR" in its first line (any case); the previous tree stays then, and the reason is shown
    // through ShowMessage ("Server TO_XML inactiv", followed by what was met, when no service
    // runs; the answer's first line when it reports an error).
    bool OracleToXmlByClipBoard(const QStringList& oraSql, bool isPGSyntax);
    // Sets the parse tree the next XmlToPostgres walks, as UTF-8 XML text, in place of the answer
    // of a parse; the tree loaded before is dropped. The converter owns the text from the call
    // on: XmlToPostgres parses it in place, so that a large tree is not held twice.
    void SetXmlText(QByteArray utf8Xml);
    // Sets the parse tree the next XmlToPostgres walks to `tree`, built by a parser in this
    // process: the document is moved in as it is, with no XML text in between. The tree loaded
    // before is dropped. The first walk checks its depth as it checks a text's.
    void SetXmlTree(pugi::xml_document tree);
    // Walks the tree of the last parse (or of SetXmlText), appending to FOraOutput and FPGOutput.
    // The first walk loads the text; a further walk goes over the loaded tree again without
    // parsing it again (a package's second pass does so). Throws EOraToPGError when the text is
    // not a well-formed XML document or nests deeper than MaxParseTreeDepth (no tree stays loaded
    // then), when there is no tree, and for a construct the walk cannot read; a walk that fails
    // so, or for want of memory, leaves no routine open for the next one.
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
    // The same with the trees of the header and the body already built (SetXmlTree). A document
    // without an element stands for a part the package lacks: a body without its header records
    // the body's own package variables only, a header without its body gives the accessors alone.
    bool OraPackageToPGFunctions(const QString& packageName, const QString& skemaMartorOracle,
                                 pugi::xml_document headerTree, pugi::xml_document bodyTree);

    // Fills the catalogue from every package and stand-alone routine of the Oracle schema
    // `skemaMartor`, over a connection of its own (driver OracleDriver, database DataBaseOra,
    // the schema as user); see OraToPGCatalogueRun. False, with the reason shown, when the driver
    // is missing, the connection or a query fails, or a walk raises an error.
    bool GetInfoFunctiiKEP(const QString& skemaMartor, const QString& parolaMartor);

    // Defines the catalogue's two tables again, empty, and loads them from the program folder's
    // catalogue file when there is one (the constructor does so).
    void CreazaTabelaFunctii();
    // Defines the globals table again, empty.
    void CreazaTabelaVarGlobale();
    // Saves the catalogue to `fileName` (format chosen by the extension); throws EFCreateError.
    void SaveCatalogue(const QString& fileName);
    // Loads the catalogue from `fileName` into FFunctii and its copy by variable.
    void LoadCatalogue(const QString& fileName);

    // The index of the last line of FPGOutput equal to `cuvant` ignoring case, or -1.
    int GetIndexOf(const QString& cuvant) const;

    // The package whose routines the walks convert (package + "_" + routine); empty for
    // stand-alone routines. OraPackageToPGFunctions and GetInfoFunctiiKEP set it themselves.
    const QString& PackageName() const;
    void SetPackageName(const QString& packageName);
    // Whether the walks record the routines they meet in the catalogue, as GetInfoFunctiiKEP's
    // walks do; a caller without a catalogue of the schema can record its inputs so first.
    bool RecordsRoutines() const;
    void SetRecordsRoutines(bool records);
    // Whether the walks leave the bodies of routines out, for a walk that only records routines
    // and drops its output: their signatures are all the catalogue needs.
    bool SkipsRoutineBodies() const;
    void SetSkipsRoutineBodies(bool skips);

    // The catalogued routine called as `name` ("F", "PKG.F", "KELDADMIN.PKG.F"). Names without
    // a package are looked up first among the local routines of the routines being walked,
    // innermost first, then in the catalogue.
    TCatalogueMatch FindCatalogueFunction(const QString& name);
    // The package variable named `name` ("V" or "PKG.V"): its Oracle type and its package.
    TGlobalMatch FindGlobalVariable(const QString& name);

    // The globals table: the package variables of the package being converted.
    TKeldMemTable& VarGlobale();
    void EmptyGlobals();
    // The catalogue indexed by package variable.
    TKeldMemTable& FunctiiSet();
    // The accessor functions generated for the last package converted.
    const QStringList& PGOutputAnaliza() const { return FPGOutput_Analiza; }

    // Expression translation (OraToPGExpressionTranslator, OraToPGCallTranslator): both
    // renderings of an expression element; `isUpdateSet` is true only for the assignments of an
    // UPDATE's SET list, where a qualified column loses its qualifier.
    TStringResult TranslateExpression(const pugi::xml_node& node, bool isUpdateSet);
    TStringResult TranslateCondition(const pugi::xml_node& node);
    TStringResult GetInfoConstantaSimpla(const pugi::xml_node& node);
    // A "functionCall_expr" element; `statementContext` when the call stands alone as a statement.
    TStringResult TranslateFunctionCall(const pugi::xml_node& node, bool statementContext);
    static QString MapBuiltinName(const QString& name);
    bool InlineGetterCall(const QString& pgName, QString& text);
    static QString ConcatOperandText(const QString& text);

    // Query and data-change translation (OraToPGQueryTranslator, OraToPGDataChangeTranslator).
    TStringResult AnalizaSelect(const pugi::xml_node& node);
    TStringResult GetQueryExpression(const pugi::xml_node& node);
    TStringResult GetWithExpression(const pugi::xml_node& node);
    TStringResult GetInsertExpression(const pugi::xml_node& node);
    TStringResult GetUpdateExpression(const pugi::xml_node& node);
    TStringResult GetDeleteExpression(const pugi::xml_node& node);
    // Writes the lines of a MERGE directly.
    void AnalizaMerge(const pugi::xml_node& node);
    TStringResult TranslateTableName(const pugi::xml_node& node, QString& alias);
    TStringResult TranslateAlias(const pugi::xml_node& node);

private:
    // Has `sql` parsed into the parse tree; see OracleToXmlByClipBoard.
    bool parse(const QStringList& sql, bool isPGSyntax);
    // Converts the package `packageName` in two passes, `loadHeader` and `loadBody` setting the
    // tree of each part (false, with the reason shown, when it has none) and saying whether the
    // package has that part: a part it lacks is not walked. See OraPackageToPGFunctions.
    bool convertPackage(const QString& packageName, const QString& skemaMartorOracle,
                        const std::function<bool(bool& present)>& loadHeader,
                        const std::function<bool(bool& present)>& loadBody);

    OraToPGParseTree m_tree;
    OraToPGWalk m_walk{FFunctii, SkemaOraMartor, FOraOutput, FPGOutput, ListaFunctii};
    OraToPGAccessors m_accessors{m_walk.catalogue(), m_walk.variables()};
    // The accessor functions generated for the last package converted.
    QStringList FPGOutput_Analiza;
};

// Converts one SQL text with a converter of its own (reference schema "MARTOR"): the PostgreSQL
// text, or `sql` unchanged when it does not parse. `parseService`, when given, replaces the
// parsing service.
QString OraSqlToPGSql(const QString& sql, const TOracleToPostGre::TParseService& parseService = {});
