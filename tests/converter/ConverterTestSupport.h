#pragma once

// What the converter tests share: a stand-in parsing service answering with hand-written trees,
// the walk of a script and the conversion of a package through it, package variables as a first
// pass records them, and a walk of a test's own (TTestWalk). The PostgreSQL side of the tests is
// ConverterTestServer.h's.

#include "KeldField.h"
#include "KeldTestProgramFolder.h"
#include "OraToPostGre.h"

#include <QCoreApplication>
#include <QTest>

// Like QTEST_GUILESS_MAIN, with a program folder of the run's own, without a catalogue file, so
// that every converter of the test starts with empty tables and no file of another run is found.
#define KEP_CONVERTER_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char** argv) {                                                              \
        QCoreApplication app(argc, argv);                                                          \
        const TTestProgramFolder programFolder;                                                    \
        if (!programFolder.isValid()) {                                                            \
            qCritical("The program folder could not be made");                                     \
            return 1;                                                                              \
        }                                                                                          \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// A parsing service that answers every request with the lines of `tree`. The tree's first line
// must not hold "ERROR", which the converter reads as a text that did not parse.
inline TOracleToPostGre::TParseService AnswerWith(const QString& tree) {
    const QStringList lines = tree.split(QLatin1Char('\n'));
    return [lines](const QStringList&, bool, QStringList& answer, QString&) {
        answer = lines;
        return true;
    };
}

// Keeps the messages `converter` shows in `messages` instead of writing them to stderr.
inline void CollectMessages(TOracleToPostGre& converter, QStringList& messages) {
    converter.ShowMessage = [&messages](const QString& message) { messages << message; };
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
