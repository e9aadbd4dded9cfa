// From Oracle source to PL/pgSQL: the converter's own test cases (tests/converter/data), whose
// trees were written by hand, parsed from their Oracle text by our parser and converted. The
// conversion of our tree must give exactly the outputs the hand-written trees give: the
// strongest check that the parser writes the shapes the converter reads.

#include "ConverterTestSupport.h"
#include "ParseTreeText.h"
#include "PlsqlParse.h"
#include "testfiles.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString dataFile(const QString& name) {
    return QStringLiteral(KEP_CONVERTER_TEST_DATA) + "/" + name;
}

QString asText(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + "\n";
}

// How a case's Oracle text is read.
enum class Shape {
    Script,      // a script of objects, converted as a whole
    Statements,  // the statements inside a routine F
    Declarations // the declarations inside a routine F
};

// Parses `source` cleanly into the tree text the converter reads.
QByteArray parsedTree(const QString& source) {
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(source, document);
    if (!report.clean())
        qWarning("%s", qPrintable(parsetree::errorsOf(report)));
    return report.clean() ? PlsqlTreeText(document) : QByteArray();
}

// The statements at `path` in the parse of `source`, as a script of their own.
QByteArray innerTree(const QString& source, const char* path) {
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(source, document);
    if (!report.clean()) {
        qWarning("%s", qPrintable(parsetree::errorsOf(report)));
        return {};
    }
    pugi::xml_document inner;
    pugi::xml_node script = inner.append_child("sqlscript");
    for (pugi::xml_node statement :
         document.child("sqlscript").first_element_by_path(path).children())
        script.append_copy(statement);
    return PlsqlTreeText(inner);
}

} // namespace

class TestPlsqlConversion : public QObject {
    Q_OBJECT

private slots:
    void cases_data();
    void cases();
    void package();
};

void TestPlsqlConversion::cases_data() {
    QTest::addColumn<QString>("name");   // the case under tests/converter/data
    QTest::addColumn<int>("shape");      // Shape
    QTest::addColumn<QString>("source"); // empty: the case's .ora as it is
    // A line of the expected PostgreSQL output that no Oracle text gives (a statement kind of
    // another dialect in the hand-written tree); it is left out of the comparison.
    QTest::addColumn<QString>("foreignLine");

    const auto add = [](const char* name, Shape shape, const QString& source = QString(),
                        const QString& foreignLine = QString()) {
        QTest::newRow(name) << QString::fromLatin1(name) << int(shape) << source << foreignLine;
    };
    add("function_params", Shape::Script);
    add("function_standalone", Shape::Script);
    add("package_body", Shape::Script);
    // The converter's echo of the header leaves out its IS.
    add("package_header", Shape::Script,
        ReadTextFile(dataFile("package_header.ora")).replace("PKG_T\n", "PKG_T IS\n"));
    add("procedure_cursors", Shape::Script);
    add("procedures", Shape::Script, QString(), u"--<sstmssqlprint>"_s);
    add("routine_blocks", Shape::Statements);
    add("routine_case", Shape::Statements);
    add("routine_if", Shape::Statements);
    add("routine_loops", Shape::Statements);
    add("routine_literals", Shape::Declarations);
}

void TestPlsqlConversion::cases() {
    QFETCH(QString, name);
    QFETCH(int, shape);
    QFETCH(QString, source);
    QFETCH(QString, foreignLine);
    if (source.isEmpty())
        source = ReadTextFile(dataFile(name + ".ora"));
    QString expectedPg = ReadTextFile(dataFile(name + ".pgsql"));
    if (!foreignLine.isEmpty()) {
        QVERIFY(expectedPg.contains(foreignLine + "\n"));
        expectedPg.remove(foreignLine + "\n");
    }
    const QString expectedOra = ReadTextFile(dataFile(name + ".ora"));

    if (Shape(shape) == Shape::Script) {
        const QByteArray tree = parsedTree(source);
        QVERIFY(!tree.isEmpty());
        TOracleToPostGre converter;
        converter.SetXmlText(tree);
        QVERIFY(converter.XmlToPostgres());
        QCOMPARE(asText(converter.FPGOutput), expectedPg);
        if (foreignLine.isEmpty())
            QCOMPARE(asText(converter.FOraOutput), expectedOra);
        return;
    }
    const QByteArray tree = Shape(shape) == Shape::Statements
                                ? innerTree("BEGIN\n" + source + "\nEND;\n",
                                            "statement/plsql_block_statement/body_statement_list")
                                : innerTree("DECLARE\n" + source + "\nBEGIN\n  NULL;\nEND;\n",
                                            "statement/plsql_block_statement/declaration_section");
    QVERIFY(!tree.isEmpty());
    TTestWalk walk;
    walk.state().beginRoutine(QStringLiteral("F"));
    QVERIFY(walk.run(QString::fromUtf8(tree)));
    QCOMPARE(asText(walk.pg), expectedPg);
    QCOMPARE(asText(walk.ora), expectedOra);
}

// A whole package, header and body, from its Oracle files: converted as the hand-written trees
// of the same files are.
void TestPlsqlConversion::package() {
    const QByteArray header = parsedTree(ReadTextFile(dataFile("packages/pkg_emp.pks")));
    const QByteArray body = parsedTree(ReadTextFile(dataFile("packages/pkg_emp.pkb")));
    QVERIFY(!header.isEmpty());
    QVERIFY(!body.isEmpty());

    TOracleToPostGre fromHandWritten;
    QVERIFY(ConvertPackage(fromHandWritten, u"PKG_EMP"_s,
                           ReadTextFile(dataFile("packages/pkg_emp_header.xml")),
                           ReadTextFile(dataFile("packages/pkg_emp_body.xml"))));
    QVERIFY(fromHandWritten.FPGOutput.size() > 50);

    TOracleToPostGre fromParsed;
    QVERIFY(ConvertPackage(fromParsed, u"PKG_EMP"_s, QString::fromUtf8(header),
                           QString::fromUtf8(body)));
    QCOMPARE(asText(fromParsed.FPGOutput), asText(fromHandWritten.FPGOutput));
}

KEP_CONVERTER_TEST_MAIN(TestPlsqlConversion)
#include "tst_plsqlconversion.moc"
