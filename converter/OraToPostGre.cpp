/*
 * Turns Oracle text into PostgreSQL by having it parsed into a tree held in m_tree and walking
 * that tree through m_walk's collaborators, most methods being plain forwards to one of them. A
 * tree must be set first (parse, SetXmlText or SetXmlTree) before XmlToPostgres walks it. The walk
 * state, the globals table, the catalogue and the outputs are shared by all walks. Packages take
 * two passes: header then body record the package variables, the accessors are written, and the
 * body's still-loaded tree is walked again.
 */
#include "OraToPostGre.h"

#include "KeldProgramFolder.h"
#include "OraToPGCatalogueRun.h"
#include "ParserAgentClient.h"

#include <QFileInfo>
#include <cstdio>
#include <utility>

namespace {

// Shown when ParseService has been set to an empty function.
const QString kServiceInactive = QStringLiteral("Server TO_XML inactiv");

} // namespace

TOracleToPostGre::TOracleToPostGre() {
    // A new client object is made for each request, so no connection state is kept between calls.
    ParseService = [](const QStringList& sql, bool isPGSyntax, QStringList& answer,
                      QString& failure) {
        return TParserAgentClient().Parse(sql, isPGSyntax, answer, failure);
    };
    // Each message becomes one line on stderr, in the local 8-bit encoding.
    ShowMessage = [](const QString& message) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    };
    CreazaTabelaFunctii();
}

TOracleToPostGre::~TOracleToPostGre() = default;

void TOracleToPostGre::CreazaTabelaFunctii() {
    // The tables are defined anew before the load, so a missing file leaves an empty catalogue
    // rather than what was there before.
    m_walk.catalogue().create();
    const QString file = ResolveProgramFile(QString::fromLatin1(kCatalogueFile));
    if (QFileInfo::exists(file))
        LoadCatalogue(file);
}

void TOracleToPostGre::CreazaTabelaVarGlobale() {
    m_walk.variables().create();
}

bool TOracleToPostGre::OracleToXmlByClipBoard(const QStringList& oraSql, bool isPGSyntax) {
    return parse(oraSql, isPGSyntax);
}

bool TOracleToPostGre::parse(const QStringList& sql, bool isPGSyntax) {
    // A caller may clear the hook; no request is made then, and the loaded tree stays as it was.
    if (!ParseService) {
        ShowMessage(kServiceInactive);
        return false;
    }
    // Why a text was not parsed is shown, whatever the reason: the service missing, a refused
    // request, no answer in time, an answer that cannot be read or reports an error.
    QStringList answer;
    QString failure;
    // A failure with no reason text shows nothing but still returns false.
    if (!ParseService(sql, isPGSyntax, answer, failure)) {
        if (!failure.isEmpty())
            ShowMessage(failure);
        return false;
    }
    // The service reports a text it cannot parse with "ERROR" in its first line; whatever else
    // the answer holds is the tree.
    if (!answer.isEmpty() && answer.first().toUpper().contains(u"ERROR")) {
        ShowMessage(answer.first());
        return false;
    }
    // The tree is replaced only on success, so every failing path above leaves the previous tree
    // in place.
    m_tree.setLines(std::move(answer));
    return true;
}

void TOracleToPostGre::SetXmlText(QByteArray utf8Xml) {
    m_tree.setText(std::move(utf8Xml));
}

void TOracleToPostGre::SetXmlTree(pugi::xml_document tree) {
    m_tree.setDocument(std::move(tree));
}

bool TOracleToPostGre::XmlToPostgres() {
    try {
        // Returns true whenever no exception is thrown.
        ParcurgeStatements(m_tree.root());
    } catch (...) {
        // Without this, the next walk would begin inside the routine this one left open.
        m_walk.state().abandonWalk();
        throw;
    }
    return true;
}

void TOracleToPostGre::ParcurgeStatements(const pugi::xml_node& node) {
    m_walk.statements().ParcurgeStatements(node);
}

void TOracleToPostGre::PerformStmt(const pugi::xml_node& node) {
    m_walk.statements().PerformStmt(node);
}

bool TOracleToPostGre::OraPackageToPGFunctions(const QString& packageName,
                                               const QString& skemaMartorOracle,
                                               QStringList packageBlock, QStringList packageBody) {
    // present is set before parsing, but a failed parse returns false and stops the conversion
    // anyway. After a successful parse the tree holds the text, so the lines are dropped to free
    // them.
    const auto loadHeader = [&](bool& present) {
        present = true;
        if (!parse(packageBlock, false)) {
            ShowMessage(QStringLiteral("Eroare Oracle_To_XML la conversie pachet ") + packageName);
            return false;
        }
        packageBlock.clear();
        return true;
    };
    const auto loadBody = [&](bool& present) {
        present = true;
        if (!parse(packageBody, false)) {
            ShowMessage(QStringLiteral("Eroare Oracle_To_XML la conversie body pachet ") +
                        packageName);
            return false;
        }
        packageBody.clear();
        return true;
    };
    return convertPackage(packageName, skemaMartorOracle, loadHeader, loadBody);
}

bool TOracleToPostGre::OraPackageToPGFunctions(const QString& packageName,
                                               const QString& skemaMartorOracle,
                                               pugi::xml_document headerTree,
                                               pugi::xml_document bodyTree) {
    return convertPackage(
        packageName, skemaMartorOracle,
        [&](bool& present) {
            // An empty document marks a missing part, which convertPackage then skips. It is still
            // moved in, replacing the previous tree.
            present = bool(headerTree.document_element());
            m_tree.setDocument(std::move(headerTree));
            return true;
        },
        [&](bool& present) {
            present = bool(bodyTree.document_element());
            m_tree.setDocument(std::move(bodyTree));
            return true;
        });
}

bool TOracleToPostGre::convertPackage(const QString& packageName, const QString& skemaMartorOracle,
                                      const std::function<bool(bool&)>& loadHeader,
                                      const std::function<bool(bool&)>& loadBody) {
    OraToPGWalkState& state = m_walk.state();
    state.setPackageName(packageName);
    // The walk holds a reference to this field, so catalogue look-ups during both passes use the
    // new schema.
    SkemaOraMartor = skemaMartorOracle;
    // The globals of a package converted before would otherwise get accessors named after this
    // one.
    EmptyGlobals();
    m_walk.exceptions().EmptyUserExceptions();
    // What a conversion that failed part-way recorded is not this package's.
    m_walk.types().takePackageTypeDefinitions();

    // First pass: the walk records the package-level declarations in the globals table.
    bool hasBody = false;
    {
        // The returned object is held for the block and keeps the walk in its first pass until the
        // block closes, also on an early return or an exception.
        const auto firstPass = state.firstPass(true);
        bool hasHeader = false;
        if (!loadHeader(hasHeader))
            return false;
        if (hasHeader)
            XmlToPostgres();
        // The body is loaded last, so its tree is the one still in m_tree for the second pass at
        // the end.
        if (!loadBody(hasBody))
            return false;
        if (hasBody)
            XmlToPostgres();
    }

    // Each package's output holds its own accessors only, also when one converter converts
    // several packages.
    ListaFunctii.clear();
    FPGOutput_Analiza.clear();
    // Built from the globals table the first pass filled, into the two lists cleared just above.
    m_accessors.write(state.packageName(), FPGOutput_Analiza, ListaFunctii);

    // Second pass: the routines, now reading and writing package variables via the settings. The
    // body's tree is still loaded and is walked again, not parsed again. The record types the
    // package declares come first: its functions use them.
    FOraOutput.clear();
    // Example: two type-definition lines plus five accessor lines give seven lines, and the second
    // walk appends the routines after them.
    FPGOutput = m_walk.types().takePackageTypeDefinitions() + FPGOutput_Analiza;
    // With no body, the result is true and the output holds the types and accessors only.
    return !hasBody || XmlToPostgres();
}

bool TOracleToPostGre::GetInfoFunctiiKEP(const QString& skemaMartor, const QString& parolaMartor) {
    // The run is a temporary bound to this converter and uses its fields and hooks for the
    // duration of the call.
    return OraToPGCatalogueRun(*this).run(skemaMartor, parolaMartor);
}

void TOracleToPostGre::LoadCatalogue(const QString& fileName) {
    m_walk.catalogue().load(fileName);
}

void TOracleToPostGre::SaveCatalogue(const QString& fileName) {
    m_walk.catalogue().save(fileName);
}

int TOracleToPostGre::GetIndexOf(const QString& cuvant) const {
    // Works on the PostgreSQL lines the walk writes into FPGOutput.
    return m_walk.output().lastIndexOf(cuvant);
}

// These accessors read and write the one walk state that both passes and the catalogue run share.
const QString& TOracleToPostGre::PackageName() const {
    return m_walk.state().packageName();
}

void TOracleToPostGre::SetPackageName(const QString& packageName) {
    m_walk.state().setPackageName(packageName);
}

bool TOracleToPostGre::RecordsRoutines() const {
    return m_walk.state().recordsRoutines();
}

void TOracleToPostGre::SetRecordsRoutines(bool records) {
    m_walk.state().setRecordsRoutines(records);
}

bool TOracleToPostGre::SkipsRoutineBodies() const {
    return m_walk.state().skipsRoutineBodies();
}

void TOracleToPostGre::SetSkipsRoutineBodies(bool skips) {
    m_walk.state().setSkipsRoutineBodies(skips);
}

TOracleToPostGre::TCatalogueMatch TOracleToPostGre::FindCatalogueFunction(const QString& name) {
    return m_walk.calls().FindCatalogueFunction(name);
}

TOracleToPostGre::TGlobalMatch TOracleToPostGre::FindGlobalVariable(const QString& name) {
    // Looks only in the globals table, which holds the current package's variables and is emptied
    // for each package.
    return m_walk.variables().FindGlobalVariable(name);
}

TKeldMemTable& TOracleToPostGre::VarGlobale() {
    return m_walk.variables().table();
}

void TOracleToPostGre::EmptyGlobals() {
    m_walk.variables().clear();
}

TKeldMemTable& TOracleToPostGre::FunctiiSet() {
    return m_walk.catalogue().byVariable();
}

TStringResult TOracleToPostGre::TranslateExpression(const pugi::xml_node& node, bool isUpdateSet) {
    return m_walk.expressions().TranslateExpression(node, isUpdateSet);
}

TStringResult TOracleToPostGre::TranslateCondition(const pugi::xml_node& node) {
    return m_walk.expressions().TranslateCondition(node);
}

TStringResult TOracleToPostGre::GetInfoConstantaSimpla(const pugi::xml_node& node) {
    return m_walk.expressions().GetInfoConstantaSimpla(node);
}

TStringResult TOracleToPostGre::TranslateFunctionCall(const pugi::xml_node& node,
                                                      bool statementContext) {
    return m_walk.calls().TranslateFunctionCall(node, statementContext);
}

// Static: needs no walk state, so it can be called without a converter in use.
QString TOracleToPostGre::MapBuiltinName(const QString& name) {
    return OraToPGCallTranslator::MapBuiltinName(name);
}

bool TOracleToPostGre::InlineGetterCall(const QString& pgName, QString& text) {
    // On a match the rewritten call replaces the contents of text, and true is returned.
    return m_walk.calls().InlineGetterCall(pgName, text);
}

QString TOracleToPostGre::ConcatOperandText(const QString& text) {
    return OraToPGExpressionTranslator::ConcatOperandText(text);
}

TStringResult TOracleToPostGre::AnalizaSelect(const pugi::xml_node& node) {
    return m_walk.queries().AnalizaSelect(node);
}

TStringResult TOracleToPostGre::GetQueryExpression(const pugi::xml_node& node) {
    return m_walk.queries().GetQueryExpression(node);
}

TStringResult TOracleToPostGre::GetWithExpression(const pugi::xml_node& node) {
    return m_walk.queries().GetWithExpression(node);
}

TStringResult TOracleToPostGre::GetInsertExpression(const pugi::xml_node& node) {
    return m_walk.dataChanges().GetInsertExpression(node);
}

TStringResult TOracleToPostGre::GetUpdateExpression(const pugi::xml_node& node) {
    return m_walk.dataChanges().GetUpdateExpression(node);
}

TStringResult TOracleToPostGre::GetDeleteExpression(const pugi::xml_node& node) {
    return m_walk.dataChanges().GetDeleteExpression(node);
}

// Writes to the outputs itself instead of returning text, unlike the other data-change forwards.
void TOracleToPostGre::AnalizaMerge(const pugi::xml_node& node) {
    m_walk.dataChanges().AnalizaMerge(node);
}

TStringResult TOracleToPostGre::TranslateTableName(const pugi::xml_node& node, QString& alias) {
    // alias is an out-parameter filled by the query translator as it reads the FROM entry.
    return m_walk.queries().TranslateTableName(node, alias);
}

TStringResult TOracleToPostGre::TranslateAlias(const pugi::xml_node& node) {
    return m_walk.queries().TranslateAlias(node);
}
