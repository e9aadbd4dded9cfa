/*
 * Runs converted Oracle code on a PostgreSQL test server. start() opens the "setup" connection,
 * and the support script, run() and every create() go through it, so start() must succeed first.
 * Each checked call gets a fresh, uniquely named connection, which is removed once its values are
 * read. The conversion helpers parse Oracle source or package texts, convert them with
 * TOracleToPostGre and hand FPGOutput to create(), which runs it piece by piece and counts the
 * pieces. finish() runs the cleanup statements on a connection of their own and then removes every
 * connection.
 */
#include "ConverterTestServer.h"

#include "ConverterTestSupport.h"
#include "KeldTestDatabase.h"
#include "OraToPGSupportScript.h"
#include "OracleSourceConversion.h"
#include "PlsqlParse.h"
#include "testfiles.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QTest>

namespace {

// Other methods find the connection that start() opens only through this name.
const QString kSetup = QStringLiteral("setup");

// Whether `text` holds anything besides blanks and comment lines.
bool holdsStatement(const QString& text) {
    // MultilineOption makes ^ and $ match at each line, so only lines that hold nothing but a "--"
    // comment are removed. A comment after code on the same line stays.
    static const QRegularExpression kComment(QStringLiteral("^\\s*--[^\\n]*$"),
                                             QRegularExpression::MultilineOption);
    return !QString(text).remove(kComment).trimmed().isEmpty();
}

} // namespace

bool TConverterTestServer::start() {
    // Returning false here makes QVERIFY in initTestCase stop the whole test.
    if (qEnvironmentVariableIsEmpty("KEP_TEST_PGHOST")) {
        qWarning("KEP_TEST_PGHOST is not set: run the test through the fixture \"postgres\" "
                 "(ctest)");
        return false;
    }
    QSqlDatabase db = OpenTestDatabase(kSetup);
    if (!db.isOpen()) {
        qWarning("%s", qPrintable(db.lastError().text()));
        return false;
    }
    // This setting applies to the setup session only, where every create() runs, so PostgreSQL
    // checks PL/pgSQL bodies at CREATE time and create() reports their errors.
    return RunSql(db, QStringLiteral("SET check_function_bodies = on")) && createSupport();
}

bool TConverterTestServer::createSupport() {
    QString script;
    try {
        script = OraToPGSupportScript();
    } catch (const EKeldError& error) {
        qWarning("%s", qPrintable(error.message()));
        return false;
    }
    return RunSql(QSqlDatabase::database(kSetup), script);
}

bool TConverterTestServer::run(const QStringList& statements) {
    QSqlDatabase db = QSqlDatabase::database(kSetup);
    for (const QString& statement : statements)
        if (!RunSql(db, statement))
            return false;
    return true;
}

// Splitting removes "COST 100;", so it is appended back to each piece. For example, "A COST
// 100;\nB COST 100;\n" gives "A ", "\nB " and "\n"; the last holds no statement, is skipped, and
// the result is 2. Any failing statement returns -1 at once, leaving the earlier ones created.
int TConverterTestServer::create(const QString& script) {
    const QString end = QStringLiteral("COST 100;");
    QSqlDatabase db = QSqlDatabase::database(kSetup);
    int functions = 0;
    for (const QString& function : script.split(end)) {
        if (!holdsStatement(function))
            continue;
        if (!RunSql(db, function + end))
            return -1;
        ++functions;
    }
    return functions;
}

int TConverterTestServer::create(const QStringList& output) {
    // The lines are joined first, so an object spread over several entries runs as one text.
    return create(output.join(QLatin1Char('\n')));
}

QStringList ConvertOracleSource(const QString& source, pugi::xml_document* tree) {
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(source, document);
    if (!report.errors.isEmpty()) {
        for (const PlsqlSyntaxError& error : report.errors)
            qWarning("line %d, column %d: %s", error.line, error.column, qPrintable(error.message));
        return {};
    }
    // The tree must be copied here, before the document is moved into the converter below.
    if (tree)
        tree->reset(document);
    TOracleToPostGre converter;
    converter.SetXmlTree(std::move(document));
    try {
        converter.XmlToPostgres();
    } catch (const EKeldError& error) {
        qWarning("The conversion failed: %s", error.what());
        return {};
    }
    return converter.FPGOutput;
}

int TConverterTestServer::createPackage(const QString& name, const QString& header,
                                        const QString& body) {
    TOracleToPostGre converter;
    if (!ConvertPackage(converter, name, header, body)) {
        qWarning("The package %s was not converted", qPrintable(name));
        return -1;
    }
    return create(converter.FPGOutput);
}

int TConverterTestServer::createFromSource(const QString& source, QStringList* output) {
    // Output is filled even when the conversion yields nothing, and an empty conversion counts as
    // failure.
    const QStringList converted = ConvertOracleSource(source);
    if (output)
        *output = converted;
    if (converted.isEmpty())
        return -1;
    const int functions = create(converted);
    if (functions < 0)
        qWarning("%s", qPrintable(converted.join(QLatin1Char('\n'))));
    return functions;
}

// The converter is taken by reference, so the caller can inspect it after conversion.
int TConverterTestServer::createSource(TOracleToPostGre& converter, const QString& source) {
    if (!ConvertOracleSource(converter, source)) {
        qWarning("The Oracle source was not converted");
        return -1;
    }
    return create(converter.FPGOutput);
}

int TConverterTestServer::createSource(const QString& source) {
    TOracleToPostGre converter;
    return createSource(converter, source);
}

int TConverterTestServer::createPackageFromFiles(const QString& name, const QString& headerFile,
                                                 const QString& bodyFile) {
    // KEP_CONVERTER_TEST_DATA gives the folder at build time. An empty file counts as unreadable.
    const QString folder = QStringLiteral(KEP_CONVERTER_TEST_DATA "/");
    const QString header = ReadTextFile(folder + headerFile);
    const QString body = ReadTextFile(folder + bodyFile);
    if (header.isEmpty() || body.isEmpty()) {
        qWarning("The parse trees %s and %s cannot be read", qPrintable(headerFile),
                 qPrintable(bodyFile));
        return -1;
    }
    return createPackage(name, header, body);
}

QSqlDatabase TConverterTestServer::session() {
    // The name joins function, data tag and a counter, such as "f/row#3". The counter keeps names
    // unique when one row opens several sessions.
    QString connection = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* row = QTest::currentDataTag())
        connection += QLatin1Char('/') + QString::fromUtf8(row);
    connection += QLatin1Char('#') + QString::number(++m_sessions);
    QSqlDatabase db = OpenTestDatabase(connection);
    if (!db.isOpen())
        qWarning("%s", qPrintable(db.lastError().text()));
    return db;
}

QStringList TConverterTestServer::values(const QStringList& statements) {
    QString connection;
    QStringList values;
    {
        QSqlDatabase db = session();
        connection = db.connectionName();
        for (const QString& sql : statements)
            values << SqlValue(db, sql);
    }
    QSqlDatabase::removeDatabase(connection);
    return values;
}

QSqlDatabase TConverterTestServer::setupSession() const {
    return QSqlDatabase::database(kSetup);
}

QString TConverterTestServer::value(const QString& sql) {
    QString connection;
    QString result;
    {
        QSqlDatabase db = session();
        connection = db.connectionName();
        result = SqlValue(db, sql);
    }
    // Nothing else reaches this session: it is closed at once, so that a long table of calls
    // does not hold a connection per row.
    QSqlDatabase::removeDatabase(connection);
    return result;
}

// Only for test functions whose data has the columns "sql" and "expected".
void TConverterTestServer::verifyCall() {
    QFETCH(QString, sql);
    QTEST(value(sql), "expected");
}

void TConverterTestServer::finish(const QStringList& statements) {
    // Failures of cleanup statements are ignored, so every statement is tried.
    if (!statements.isEmpty()) {
        QSqlDatabase db = OpenTestDatabase(QStringLiteral("cleanup"));
        if (db.isOpen())
            for (const QString& statement : statements)
                RunSql(db, statement);
    }
    // This also removes the setup and cleanup connections; db has already gone out of scope.
    for (const QString& connection : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(connection);
}
