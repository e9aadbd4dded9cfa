// Translated expressions evaluated on PostgreSQL: DECODE with NULL, NVL, casts and the inline
// reads of package variables, each run as SELECT <expression> in a fresh session.

#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
#include "ParseTreeBuilder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

using ParseTree::constant;
using ParseTree::element;

// Package variables reach the walk as names the parser could not place.
QString name(const QString& tag, const QString& text) {
    return ParseTree::name(tag, text, QStringLiteral("unknown"));
}

QString call(const QString& function, const QStringList& args) {
    QString list;
    for (const QString& arg : args)
        list += constant("expression", arg);
    return element("expression", "function_t",
                   "<functionCall_expr><functionCall type=\"unknown_t\"><functionName><full_name>" +
                       function + "</full_name></functionName><generic_function><functionArgs>" +
                       list +
                       "</functionArgs></generic_function></functionCall></functionCall_expr>");
}

} // namespace

class TestOraToPGExpressionsPG : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void evaluate_data();
    void evaluate();

private:
    TTestProgramFolder m_folder;
};

void TestOraToPGExpressionsPG::initTestCase() {
    QVERIFY2(TestServerGiven(), kNoTestServer);
    QVERIFY(m_folder.use());
}

void TestOraToPGExpressionsPG::cleanupTestCase() {
    RemoveTestConnections();
}

void TestOraToPGExpressionsPG::evaluate_data() {
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("before"); // run first in the session when not empty
    QTest::addColumn<QString>("expected");
    QTest::newRow("decode matches NULL") << call("DECODE", {"NULL", "NULL", "'n'", "'x'"}) << ""
                                         << "n";
    QTest::newRow("decode without NULL")
        << call("DECODE", {"2", "1", "'a'", "2", "'b'", "'c'"}) << ""
        << "b";
    QTest::newRow("decode without a match") << call("DECODE", {"3", "1", "'a'", "2", "'b'"}) << ""
                                            << "<null>";
    QTest::newRow("nvl") << call("NVL", {"NULL", "5"}) << ""
                         << "5";
    QTest::newRow("to_number") << call("TO_NUMBER", {"'12.50'"}) << ""
                               << "12.50";
    QTest::newRow("to_char") << call("TO_CHAR", {"7"}) << ""
                             << "7";
    QTest::newRow("bitand") << call("BITAND", {"6", "4"}) << ""
                            << "4";
    QTest::newRow("round") << call("ROUND", {"2.345", "2"}) << ""
                           << "2.35";
    const QString nSuma = name("expression", "nSuma");
    QTest::newRow("variable never set reads its initial value") << nSuma << ""
                                                                << "7.25";
    QTest::newRow("variable set reads its value")
        << nSuma << "select set_config('PKG_VARS.nSuma', '3.5', false)"
        << "3.5";
    QTest::newRow("variable without an initial value") << name("expression", "iNr") << ""
                                                       << "<null>";
    QTest::newRow("qualified variable, text") << name("expression", "PKG_VARS.sCod") << ""
                                              << "A'B";
    QTest::newRow("concatenation with a variable never set")
        << element("expression", "concatenate_t",
                   "<binary_expr operator=\"||\">" + constant("first_expr", "'x'") +
                       name("second_expr", "sNume") + "</binary_expr>")
        << ""
        << "x";
}

void TestOraToPGExpressionsPG::evaluate() {
    QFETCH(QString, xml);
    QFETCH(QString, before);
    TOracleToPostGre converter;
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    converter.FPackageName = QStringLiteral("PKG_VARS");
    AddPackageVariable(converter, "nSuma", "NUMBER(15,2)", "7.25");
    AddPackageVariable(converter, "iNr", "PLS_INTEGER", QString());
    AddPackageVariable(converter, "sCod", "VARCHAR2(20)", "'A''B'");
    AddPackageVariable(converter, "sNume", "VARCHAR2(20)", QString());
    pugi::xml_document doc;
    QVERIFY(doc.load_string(xml.toUtf8().constData()));
    const TStringResult result = converter.TranslateExpression(doc.document_element(), false);
    QVERIFY(!result.PG.isEmpty());

    QSqlDatabase db = OpenTestDatabase(QStringLiteral("s_") + QTest::currentDataTag());
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    if (!before.isEmpty())
        QVERIFY(SqlValue(db, before) != u"<error>");
    QTEST(SqlValue(db, "select (" + result.PG + ")::text"), "expected");
}

QTEST_GUILESS_MAIN(TestOraToPGExpressionsPG)
#include "tst_oratopgexpressions_pg.moc"
