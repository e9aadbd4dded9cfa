// The expected outputs the converter's tests compare with (data/**/*.pgsql: the walk's in
// tst_oratopgwalk, a package's in tst_oratopgpackage) created on PostgreSQL with the function
// bodies checked, so that an expected output PostgreSQL refuses fails here rather than being
// compared for ever. They are created in a schema of their own. A whole output is created as it
// stands; the inside of a routine (the routine_* cases, walked as the inside of a routine) as the
// body or the declarations of a function made around it, which declares the locals it uses.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

namespace {

const QString kData = QStringLiteral(KEP_CONVERTER_TEST_DATA);

// Where an expected output goes.
enum class TPlacement { AsItStands, RoutineBody, RoutineDeclarations };

struct TExpectedOutput {
    const char* Name; // under data/, without ".pgsql"
    TPlacement Placement;
    const char* Locals; // what the function made around the inside of a routine declares
    int Functions;      // how many functions it creates
};

const TExpectedOutput kOutputs[] = {
    {"function_params", TPlacement::AsItStands, "", 1},
    {"function_standalone", TPlacement::AsItStands, "", 1},
    {"missing_children", TPlacement::AsItStands, "", 0},
    {"package_body", TPlacement::AsItStands, "", 0},
    {"package_header", TPlacement::AsItStands, "", 0},
    {"packages/pkg_t", TPlacement::AsItStands, "", 12},
    {"procedure_cursors", TPlacement::AsItStands, "", 1},
    {"procedures", TPlacement::AsItStands, "", 4},
    {"routine_blocks", TPlacement::RoutineBody, "x numeric;", 1},
    {"routine_case", TPlacement::RoutineBody, "", 1},
    {"routine_if", TPlacement::RoutineBody, "", 1},
    {"routine_literals", TPlacement::RoutineDeclarations, "", 1},
    {"routine_loops", TPlacement::RoutineBody, "", 1},
    {"unknown_kinds", TPlacement::AsItStands, "", 0},
};

// The function kep_<name> around the inside of a routine `lines`, placed as `placement` says
// after the declarations `locals`.
QString routineAround(const QString& name, const QString& lines, TPlacement placement,
                      const QString& locals) {
    const bool declarations = placement == TPlacement::RoutineDeclarations;
    return QStringLiteral("CREATE OR REPLACE FUNCTION kep_") + name +
           "(KEP_Result INOUT varchar, FakeParam INOUT numeric) AS\n$BODY$\nDECLARE\n" + locals +
           "\n" + (declarations ? lines : QString()) + "begin\n" +
           (declarations ? QString() : lines) +
           "end;\n$BODY$\nLANGUAGE plpgsql VOLATILE\nCOST 100;\n";
}

} // namespace

class TestOraToPGOutputsPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void everyOutputHasARow();
    void created_data();
    void created();

private:
    void prepare() override;
    QStringList cleanupStatements() const override;
};

void TestOraToPGOutputsPG::prepare() {
    QVERIFY(m_server.run({"SET client_min_messages TO warning",
                          "DROP SCHEMA IF EXISTS kep_outputs CASCADE", "CREATE SCHEMA kep_outputs",
                          "SET search_path TO kep_outputs"}));
}

QStringList TestOraToPGOutputsPG::cleanupStatements() const {
    return {"SET client_min_messages TO warning", "DROP SCHEMA IF EXISTS kep_outputs CASCADE"};
}

void TestOraToPGOutputsPG::everyOutputHasARow() {
    QStringList files;
    QDirIterator found(kData, {QStringLiteral("*.pgsql")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        files << QDir(kData).relativeFilePath(found.next()).chopped(6);
    files.sort();
    QStringList rows;
    for (const TExpectedOutput& output : kOutputs)
        rows << QString::fromLatin1(output.Name);
    QCOMPARE(rows, files);
}

void TestOraToPGOutputsPG::created_data() {
    QTest::addColumn<int>("placement");
    QTest::addColumn<QString>("locals");
    QTest::addColumn<int>("functions");
    for (const TExpectedOutput& output : kOutputs)
        QTest::newRow(output.Name)
            << int(output.Placement) << QString::fromLatin1(output.Locals) << output.Functions;
}

void TestOraToPGOutputsPG::created() {
    QFETCH(int, placement);
    QFETCH(QString, locals);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const QString text = ReadTextFile(kData + "/" + name + ".pgsql");
    const QString script = TPlacement(placement) == TPlacement::AsItStands
                               ? text
                               : routineAround(name, text, TPlacement(placement), locals);
    QTEST(m_server.create(script), "functions");
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGOutputsPG)
#include "tst_oratopgoutputs_pg.moc"
