// Translated expressions evaluated on PostgreSQL: DECODE with NULL, NVL, casts and the inline
// reads of package variables, each run as SELECT <expression> in a fresh session.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
#include "ParseTreeBuilder.h"

#include <QSqlDatabase>
#include <QTest>

namespace {

using ParseTree::binary;
using ParseTree::call;
using ParseTree::constant;
using ParseTree::element;
using ParseTree::expressions;

// Package variables reach the walk as names the parser could not place.
QString name(const QString& tag, const QString& text) {
    // Always passes the object kind "unknown", the kind the package-variable rows of the offline
    // test also use.
    return ParseTree::name(tag, text, QStringLiteral("unknown"));
}

} // namespace

// Runs each translated expression on a PostgreSQL session taken from m_server, and compares the
// value as text.
class TestOraToPGExpressionsPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void evaluate_data();
    void evaluate();
};

// The before column holds an SQL statement run in the same session ahead of the expression. The
// expected column holds the value read back as text, with "<null>" marking NULL.
void TestOraToPGExpressionsPG::evaluate_data() {
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("before"); // run first in the session when not empty
    QTest::addColumn<QString>("expected");
    // DECODE treats NULL as matching NULL, and the translated CASE must give 'n' for that case.
    QTest::newRow("decode matches NULL")
        << call("expression", "DECODE", expressions({"NULL", "NULL", "'n'", "'x'"})) << ""
        << "n";
    QTest::newRow("decode without NULL")
        << call("expression", "DECODE", expressions({"2", "1", "'a'", "2", "'b'", "'c'"})) << ""
        << "b";
    // With no match and no default argument, the CASE has no ELSE and yields NULL.
    QTest::newRow("decode without a match")
        << call("expression", "DECODE", expressions({"3", "1", "'a'", "2", "'b'"})) << ""
        << "<null>";
    QTest::newRow("nvl") << call("expression", "NVL", expressions({"NULL", "5"})) << ""
                         << "5";
    QTest::newRow("to_number") << call("expression", "TO_NUMBER", expressions({"'12.50'"})) << ""
                               << "12.50";
    QTest::newRow("to_char") << call("expression", "TO_CHAR", expressions({"7"})) << ""
                             << "7";
    QTest::newRow("bitand") << call("expression", "BITAND", expressions({"6", "4"})) << ""
                            << "4";
    // The translation casts to numeric before rounding, so 2.345 rounds to 2.35.
    QTest::newRow("round") << call("expression", "ROUND", expressions({"2.345", "2"})) << ""
                           << "2.35";
    const QString nSuma = name("expression", "nSuma");
    QTest::newRow("variable never set reads its initial value") << nSuma << ""
                                                                << "7.25";
    // set_config with false keeps the value for the whole session, and the key PKG_VARS.nSuma
    // matches the package name set in evaluate.
    QTest::newRow("variable set reads its value")
        << nSuma << "select set_config('PKG_VARS.nSuma', '3.5', false)"
        << "3.5";
    QTest::newRow("variable without an initial value") << name("expression", "iNr") << ""
                                                       << "<null>";
    // The initial value 'A''B' is an SQL literal, and it reads back as A'B.
    QTest::newRow("qualified variable, text") << name("expression", "PKG_VARS.sCod") << ""
                                              << "A'B";
    // sNume has no initial value and was never set. Its coalesce turns it into '' and leaves just
    // x.
    QTest::newRow("concatenation with a variable never set")
        << binary("expression", "concatenate_t", "||", constant("first_expr", "'x'"),
                  name("second_expr", "sNume"))
        << ""
        << "x";
}

// Builds a new converter for each row, so the package variables are always declared the same way
// and nothing carries over between rows.
void TestOraToPGExpressionsPG::evaluate() {
    QFETCH(QString, xml);
    QFETCH(QString, before);
    TOracleToPostGre converter;
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    converter.SetPackageName(QStringLiteral("PKG_VARS"));
    AddPackageVariable(converter, "nSuma", "NUMBER(15,2)", "7.25");
    AddPackageVariable(converter, "iNr", "PLS_INTEGER", QString());
    AddPackageVariable(converter, "sCod", "VARCHAR2(20)", "'A''B'");
    AddPackageVariable(converter, "sNume", "VARCHAR2(20)", QString());
    pugi::xml_document doc;
    QVERIFY(doc.load_string(xml.toUtf8().constData()));
    const TStringResult result = converter.TranslateExpression(doc.document_element(), false);
    // An empty PostgreSQL text would make the query below meaningless, so the row stops here.
    QVERIFY(!result.PG.isEmpty());

    QSqlDatabase db = m_server.session();
    if (!before.isEmpty())
        QVERIFY(SqlValue(db, before) != u"<error>");
    // Casting to text lets numeric, text and NULL results all be compared against a single string
    // column.
    QTEST(SqlValue(db, "select (" + result.PG + ")::text"), "expected");
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGExpressionsPG)
#include "tst_oratopgexpressions_pg.moc"
