// SQL statements parsed by PlsqlSqlParser and walked by the converter: the strongest check that
// the trees have the shapes the converter reads. The expected outputs are the converter's own,
// as its tests over hand-written trees show them.

#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "PlsqlSqlParser.h"
#include "SqlTreeText.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The script holding the one statement `source` as the parser writes it.
QString scriptOf(const QString& source, QString& error) {
    // The parser reads its tokens through the context, so the context is built first and is
    // checked again after parsing to see whether the input was used up.
    PlsqlParserContext context(source);
    PlsqlSqlParser parser(context);
    pugi::xml_document document;
    // The statement sits under a sqlscript root, the same nesting a whole script has, so the
    // converter walks a one-statement script.
    pugi::xml_node statement = document.append_child("sqlscript").append_child("statement");
    try {
        // The type is stored as an attribute before sqlStatement fills the node with the
        // statement's children.
        const QString type = parser.sqlStatementType();
        statement.append_attribute("type").set_value(type.toUtf8().constData());
        parser.sqlStatement(statement);
        // A statement that parses but leaves tokens behind, such as a second statement, counts as
        // an error, so a partial parse cannot pass.
        if (context.tokens.peek().kind != PlsqlTokenKind::End)
            error = u"stopped before the end"_s;
    } catch (const PlsqlParseFailure& failure) {
        // The tree built up to the failure is still returned; the caller checks the error first.
        error = failure.message();
    }
    // Only the children of sqlscript are serialised, and the tags are written by hand around them,
    // giving the text WalkTree reads.
    return u"<sqlscript>\n"_s + SqlTreeText::childrenXml(document.child("sqlscript")) +
           u"</sqlscript>"_s;
}

} // namespace

class TestPlsqlSqlConversion : public QObject {
    Q_OBJECT

private slots:
    void statements_data();
    void statements();
};

// Each row pairs Oracle source with the exact text the converter writes, including every space and
// newline, and ending with the ";" line.
void TestPlsqlSqlConversion::statements_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("distinct, where, order by")
        << u"SELECT DISTINCT A FROM T WHERE A = 1 ORDER BY A DESC"_s
        << u"SELECT  DISTINCT A\nFROM T\nWHERE \n   A = 1\nORDER BY \n  A DESC\n;"_s;
    QTest::newRow("select into from dual")
        << u"SELECT 1 INTO x FROM DUAL"_s << u"SELECT 1\nINTO STRICT x\n;"_s;
    // The ROWNUM bound leaves the WHERE clause; with no other condition the WHERE disappears and
    // "limit 10" takes its place.
    QTest::newRow("rownum bound becomes the limit")
        << u"SELECT A FROM T WHERE ROWNUM <= 10"_s << u"SELECT A\nFROM T\n  limit 10\n;"_s;
    QTest::newRow("rownum with another condition")
        << u"select A from T where A = 1 and rownum <= 3"_s
        << u"SELECT A\nFROM T\nWHERE \n   A = 1\n  limit 3\n;"_s;
    // ROWNUM = 1 becomes limit 1 after ORDER BY, and FOR UPDATE gains NOWAIT and comes after the
    // limit.
    QTest::newRow("lock after ORDER BY and limit")
        << u"SELECT A FROM T WHERE ROWNUM = 1 ORDER BY A ASC FOR UPDATE"_s
        << u"SELECT A\nFROM T\nORDER BY \n  A ASC\n  limit 1\n FOR UPDATE NOWAIT\n;"_s;
    // "Total suma" becomes TOTAL_SUMA, the DATA alias gains AS, and the plain alias X stays as
    // written.
    QTest::newRow("aliases: quoted with AS, DATA, plain")
        << uR"(SELECT A AS "Total suma", B DATA, C X FROM T)"_s
        << u"SELECT A AS TOTAL_SUMA, B AS DATA, C X\nFROM T\n;"_s;
    // A sub-query without an alias gets its first selected column plus _PG: here A_PG and B_PG.
    QTest::newRow("two unaliased sub-queries")
        << u"SELECT A FROM (SELECT A FROM T), (SELECT B FROM T)"_s
        << u"SELECT A\nFROM (\nSELECT A\nFROM T\n) A_PG, (\nSELECT B\nFROM T\n) B_PG\n;"_s;
    QTest::newRow("left outer join with condition")
        << u"SELECT A FROM T LEFT OUTER JOIN U u ON u.id = 1"_s
        << u"SELECT A\nFROM T\nLEFT JOIN U u ON  u.id = 1\n;"_s;
    QTest::newRow("group by, rollup and having")
        << u"SELECT A FROM T GROUP BY A, ROLLUP(B, C) HAVING A > 0"_s
        << u"SELECT A\nFROM T\nGROUP BY \n  A,  ROLLUP(B, C)\nHAVING \n   A > 0\n;"_s;
    QTest::newRow("infix MOD becomes the call")
        << u"SELECT A MOD 3 FROM T WHERE B mod 2 = 0"_s
        << u"SELECT MOD(A, 3)\nFROM T\nWHERE \n   mod(B, 2) = 0\n;"_s;
    // Without PRIOR, START WITH and CONNECT BY are copied, and a --<CONNECT BY> line follows them.
    QTest::newRow("connect by without PRIOR: copied and marked")
        << u"SELECT A FROM T START WITH A = 1 CONNECT BY B = 2"_s
        << u"SELECT A\nFROM T\n  START WITH  A = 1\n CONNECT BY  B = 2\n--<CONNECT BY>\n;"_s;
    QTest::newRow("MINUS becomes EXCEPT") << u"SELECT X FROM T MINUS SELECT Y FROM U"_s
                                          << u"SELECT X\nFROM T\nEXCEPT\nSELECT Y\nFROM U\n;"_s;
    QTest::newRow("UNION ALL, parenthesised")
        << u"(SELECT X FROM T UNION ALL SELECT Y FROM T)"_s
        << u"(\nSELECT X\nFROM T\nUNION ALL \nSELECT Y\nFROM T\n)\n;"_s;
    QTest::newRow("insert values") << u"INSERT INTO T (A, B) VALUES (1, 'x')"_s
                                   << u"INSERT INTO T\n(\nA, B\n)\nVALUES\n(\n1, 'x'\n)\n;"_s;
    QTest::newRow("insert from a query")
        << u"INSERT INTO T SELECT A FROM U"_s << u"INSERT INTO T\nSELECT A\nFROM U\n\n;"_s;
    QTest::newRow("update drops the qualifier of SET columns")
        << u"UPDATE T x SET x.A = 2 WHERE x.B = 3"_s
        << u"UPDATE T x\nSET\nA = 2\nWHERE\n x.B = 3\n;"_s;
    QTest::newRow("delete") << u"DELETE T WHERE A = 1"_s << u"DELETE FROM T\nWHERE\n A = 1\n;"_s;
    // MERGE becomes a loop over the source rows: UPDATE runs first and INSERT runs only IF NOT
    // FOUND. The D. qualifiers are dropped from SET and from the column list.
    QTest::newRow("merge becomes a loop of UPDATE and INSERT")
        << u"MERGE INTO T D USING S X ON (D.ID = X.ID) WHEN MATCHED THEN UPDATE SET D.V = X.V "
           u"WHEN NOT MATCHED THEN INSERT (D.ID, D.V) VALUES (X.ID, X.V)"_s
        << u"FOR X IN ( SELECT * FROM S X) LOOP\nUPDATE  T D\n SET V = X.V\nWHERE\n D.ID = X.ID;"
           u"\nIF NOT FOUND THEN  \n  INSERT INTO T AS D\n (ID, V) VALUES (X.ID, X.V) ;\n"
           u"END IF;  \nEND LOOP;"_s;
}

void TestPlsqlSqlConversion::statements() {
    QFETCH(QString, source);
    QString error;
    const QString tree = scriptOf(source, error);
    // Checked before walking, so a parse failure shows as its message and not as a mismatch in the
    // output.
    QCOMPARE(error, QString());
    TOracleToPostGre converter;
    QVERIFY(WalkTree(converter, tree));
    QString output = converter.FPGOutput.join(u'\n');
    // CRLF becomes "\n" so that the expected strings need only "\n" line ends.
    output.replace(u"\r\n"_s, u"\n"_s);
    QTEST(output, "expected");
}

KEP_CONVERTER_TEST_MAIN(TestPlsqlSqlConversion)

#include "tst_plsqlsqlconversion.moc"
