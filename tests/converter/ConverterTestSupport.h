#pragma once

// What the converter tests share: a stand-in parsing service answering with hand-written trees,
// the walk of a script and the conversion of a package through it, package variables as a first
// pass records them, the creation of converted
// functions on PostgreSQL, and the setup of a test object's run (a temporary program folder, the
// fixture's server, the connections opened).

#include "KeldField.h"
#include "KeldTestDatabase.h"
#include "KeldTestProgramFolder.h"
#include "OraToPostGre.h"

#include <QSqlDatabase>

// A parsing service that answers every request with the lines of `tree`. The tree's first line
// must not hold "ERROR", which the converter reads as a text that did not parse.
inline TOracleToPostGre::TParseService AnswerWith(const QString& tree) {
    const QStringList lines = tree.split(QLatin1Char('\n'));
    return [lines](const QStringList&, bool, QStringList& answer, QString&) {
        answer = lines;
        return true;
    };
}

// Has `converter` walk the script `tree`, parsed from a stand-in clipboard text by
// AnswerWith(tree); false when the tree does not load or the walk fails. The lines are in FPGOutput
// and FOraOutput.
inline bool WalkTree(TOracleToPostGre& converter, const QString& tree) {
    converter.ParseService = AnswerWith(tree);
    return converter.OracleToXmlByClipBoard({QStringLiteral("-- text")}, false) &&
           converter.XmlToPostgres();
}

// Has `converter` convert the package `packageName` of the schema MARTOR whose header parses to
// the tree `header` and whose body to `body`: the service is asked for "header" and "body" and
// answers with their trees. False when the conversion fails; the lines are in FPGOutput.
inline bool ConvertPackage(TOracleToPostGre& converter, const QString& packageName,
                           const QString& header, const QString& body) {
    const QStringList headerLines = header.split(QLatin1Char('\n'));
    const QStringList bodyLines = body.split(QLatin1Char('\n'));
    converter.ParseService = [headerLines, bodyLines](const QStringList& sql, bool,
                                                      QStringList& answer, QString&) {
        answer = sql.first() == u"header" ? headerLines : bodyLines;
        return true;
    };
    return converter.OraPackageToPGFunctions(packageName, QStringLiteral("MARTOR"),
                                             {QStringLiteral("header")}, {QStringLiteral("body")});
}

// Records the package variable `variable` of the type `type` in `converter`'s package variables
// as the first pass of a package does, with the initial value `initial` in both dialects.
inline void AddPackageVariable(TOracleToPostGre& converter, const QString& variable,
                               const QString& type, const QString& initial = QString()) {
    TKeldMemTable& globals = converter.VarGlobale();
    globals.Append();
    globals.FieldByName("Nume")->SetAsString(variable.toUpper());
    globals.FieldByName("NumeOriginal")->SetAsString(variable);
    globals.FieldByName("TipData")->SetAsString(type);
    globals.FieldByName("ValIni")->SetAsString(initial);
    globals.FieldByName("ValIniPG")->SetAsString(initial);
    globals.Post();
}

// A walk of its own, apart from a converter, for tests that say where the walk stands through its
// state (a routine being walked, the first pass of a package) or read what the state keeps: an
// empty catalogue of the reference schema MARTOR, and the outputs and function list it writes.
struct TTestWalk {
    TKeldMemTable functii;
    QString schema = QStringLiteral("MARTOR");
    QStringList ora, pg, functions;
    OraToPGWalk walk{functii, schema, ora, pg, functions};
    pugi::xml_document document;

    OraToPGWalkState& state() { return walk.state(); }
    // Walks the statements of the script `xml`; false when it is not well-formed.
    bool run(const QString& xml) {
        if (!load(xml))
            return false;
        walk.statements().ParcurgeStatements(document.document_element());
        return true;
    }
    // Translates the expression element `xml`; "<bad xml>" on both sides when it does not load.
    TStringResult translate(const QString& xml) {
        if (!load(xml))
            return {QStringLiteral("<bad xml>"), QStringLiteral("<bad xml>")};
        return walk.expressions().TranslateExpression(document.document_element(), false);
    }
    // Records the package variable `variable` as the first pass of a package does.
    void addPackageVariable(const QString& variable, const QString& type,
                            const QString& initial = QString()) {
        walk.variables().record(variable, type, {initial, initial});
    }

private:
    bool load(const QString& xml) {
        const QByteArray utf8 = xml.toUtf8();
        return bool(document.load_buffer(utf8.constData(), size_t(utf8.size())));
    }
};

// Creates on `db` every function of the converted `script`, each statement ending in
// "COST 100;"; how many, or -1 at the first that fails (RunSql logs the server's message).
inline int CreateFunctions(QSqlDatabase db, const QString& script) {
    const QString end = QStringLiteral("COST 100;");
    int functions = 0;
    for (const QString& function : script.split(end)) {
        if (function.trimmed().isEmpty())
            continue;
        if (!RunSql(db, function + end))
            return -1;
        ++functions;
    }
    return functions;
}

// CreateFunctions over the converter's output lines.
inline int CreateFunctions(QSqlDatabase db, const QStringList& output) {
    return CreateFunctions(db, output.join(QLatin1Char('\n')));
}

// Whether ctest's fixture "postgres" has given the server to a test against PostgreSQL; when not,
// the test fails with kNoTestServer.
inline bool TestServerGiven() {
    return !qEnvironmentVariableIsEmpty("KEP_TEST_PGHOST");
}

inline constexpr char kNoTestServer[] =
    "KEP_TEST_PGHOST is not set: run the test through the fixture \"postgres\" (ctest)";

// Removes every database connection the test opened; call once no QSqlDatabase handle is left.
inline void RemoveTestConnections() {
    for (const QString& connection : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(connection);
}
