// The converter's catalogue tables: loading and saving, and the lookups of called routines and
// package variables.

#include "KeldField.h"
#include "KeldTestProgramFolder.h"
#include "OraToPostGre.h"
#include "testfiles.h"

#include <QFile>
#include <QTest>
#include <memory>

namespace {

struct TCatalogueRow {
    QString Skema, Packet, Functie;
    int PGParams;
    QString TipObiect;
    QString VarGlobala = {};
    QString TipData = {};
};

// Appends and posts one row, copying Functie into NumeOriginal and the count into both OraParams
// and PGParams, with ExistaInOracle set to 1; it leaves Parametri, which the converter's table
// also has, unset.
void addRow(TKeldMemTable& table, const TCatalogueRow& row) {
    table.Append();
    table.FieldByName("NumeSkema")->SetAsString(row.Skema);
    table.FieldByName("NumePacket")->SetAsString(row.Packet);
    table.FieldByName("NumeFunctie")->SetAsString(row.Functie);
    table.FieldByName("NumeOriginal")->SetAsString(row.Functie);
    table.FieldByName("OraParams")->SetAsInteger(row.PGParams);
    table.FieldByName("PGParams")->SetAsInteger(row.PGParams);
    table.FieldByName("TipObiect")->SetAsString(row.TipObiect);
    table.FieldByName("ExistaInOracle")->SetAsInteger(1);
    table.FieldByName("NumeVarGlobala")->SetAsString(row.VarGlobala);
    table.FieldByName("TipData")->SetAsString(row.TipData);
    table.Post();
}

// Eight rows, all in schema MARTOR but the KELDADMIN one. STRING_AGG, NR1 and NR10 are catalogued
// alike, so the different outcomes the lookup tests expect for them come from the lookup itself.
// Only the PKG_B row names a package variable, VB of type VARCHAR2(10).
const QList<TCatalogueRow> kRows = {
    {"MARTOR", "PKG_A", "F", 3, "FUNCTION"},
    {"MARTOR", "", "SOLO", 2, "PROCEDURE"},
    {"MARTOR", "", "STRING_AGG", 2, "FUNCTION"},
    {"MARTOR", "", "NR1", 2, "FUNCTION"},
    {"MARTOR", "", "NR10", 2, "FUNCTION"},
    {"MARTOR", "PKG_CUR", "LOCALF", 2, "FUNCTION"},
    {"KELDADMIN", "PKG_USERFIRME", "GET_DREPTURI_USER", 4, "FUNCTION"},
    {"MARTOR", "PKG_B", "GETVB", 2, "FUNCTION", "VB", "VARCHAR2(10)"},
};

} // namespace

class TestOraToPGCatalogue : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newConverterHasEmptyTables();
    void findCatalogueFunction_data();
    void findCatalogueFunction();
    void lookUpsFollowTheRows();
    void findGlobalVariable_data();
    void findGlobalVariable();
    void catalogueRoundTrip();
    void catalogueWithoutItsFieldsIsRefused();
    void catalogueOfTenFieldsLoads();
    void parameterCountsOutOfRange_data();
    void parameterCountsOutOfRange();
    void getIndexOf();

private:
    testfiles::PerTestFolder<TTestProgramFolder> m_dir;
};

// The converter's constructor reads the catalogue it finds in this program folder, as
// catalogueRoundTrip shows. A fresh folder per slot keeps one test's saved KEP_Functions.fds away
// from the next test's converter.
void TestOraToPGCatalogue::init() {
    QVERIFY(m_dir.renew());
}

void TestOraToPGCatalogue::cleanup() {
    m_dir.drop();
}

// With no catalogue file in the folder, both routine tables start active and empty under the
// "Unic" index. The variable table is indexed by "Nume", and the tables have 11 and 5 fields.
void TestOraToPGCatalogue::newConverterHasEmptyTables() {
    TOracleToPostGre converter;
    QVERIFY(converter.FFunctii.Active());
    QCOMPARE(converter.FFunctii.RecordCount(), 0);
    QCOMPARE(converter.FFunctii.IndexName(), QStringLiteral("Unic"));
    QCOMPARE(converter.FunctiiSet().RecordCount(), 0);
    QCOMPARE(converter.FunctiiSet().IndexName(), QStringLiteral("Unic"));
    QCOMPARE(converter.VarGlobale().IndexName(), QStringLiteral("Nume"));
    QCOMPARE(converter.FFunctii.FieldCount(), 11);
    QCOMPARE(converter.VarGlobale().FieldCount(), 5);
}

// When nothing matches, the expected PGName is the called name unchanged, with 0 parameters and an
// empty kind. A match joins the package and the routine with "_" and keeps the caller's spelling,
// so "PKG_A. F " gives "PKG_A_F" and "pkg_a.f" gives "pkg_a_f".
void TestOraToPGCatalogue::findCatalogueFunction_data() {
    QTest::addColumn<QString>("skema");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("pgName");
    QTest::addColumn<int>("pgParams");
    QTest::addColumn<QString>("kind");
    QTest::newRow("package routine") << "MARTOR"
                                     << ""
                                     << "PKG_A.F" << true << "PKG_A_F" << 3 << "FUNCTION";
    QTest::newRow("package routine keeps its spelling")
        << "martor"
        << ""
        << "pkg_a.f" << true << "pkg_a_f" << 3 << "FUNCTION";
    QTest::newRow("blanks around the routine")
        << "MARTOR"
        << ""
        << "PKG_A. F " << true << "PKG_A_F" << 3 << "FUNCTION";
    QTest::newRow("other schema") << "OTHER"
                                  << ""
                                  << "PKG_A.F" << false << "PKG_A.F" << 0 << "";
    QTest::newRow("built-in not catalogued") << "MARTOR"
                                             << ""
                                             << "NVL" << false << "NVL" << 0 << "";
    // STRING_AGG and NR1 are in kRows as FUNCTIONs, yet they are expected unmatched in any letter
    // case. NR10 is matched, so the exclusion compares whole names, not beginnings.
    QTest::newRow("string_agg never looked up") << "MARTOR"
                                                << ""
                                                << "string_agg" << false << "string_agg" << 0 << "";
    QTest::newRow("nr1 never looked up") << "MARTOR"
                                         << ""
                                         << "Nr1" << false << "Nr1" << 0 << "";
    QTest::newRow("a name beginning like nr1 is looked up")
        << "MARTOR"
        << ""
        << "NR10" << true << "NR10" << 2 << "FUNCTION";
    // An unqualified name is tried in the current package: "LocalF" under package "Pkg_Cur" gives
    // "PKG_CUR_LocalF". The package part comes out upper-cased and the routine keeps its spelling.
    QTest::newRow("routine of the current package")
        << "MARTOR"
        << "Pkg_Cur"
        << "LocalF" << true << "PKG_CUR_LocalF" << 2 << "FUNCTION";
    QTest::newRow("stand-alone routine") << "MARTOR"
                                         << ""
                                         << "solo" << true << "solo" << 2 << "PROCEDURE";
    // SOLO is catalogued with an empty package. It is still found while PKG_CUR is current, and
    // its name is left unprefixed.
    QTest::newRow("stand-alone routine from a package")
        << "MARTOR"
        << "PKG_CUR"
        << "Solo" << true << "Solo" << 2 << "PROCEDURE";
    // A three-part KELDADMIN name drops the schema and joins package and routine. The same form
    // with MARTOR as its first part, and any four-part name, is expected unmatched.
    QTest::newRow("administration package") << "MARTOR"
                                            << ""
                                            << "KELDADMIN.PKG_USERFIRME.GET_DREPTURI_USER" << true
                                            << "PKG_USERFIRME_GET_DREPTURI_USER" << 4 << "FUNCTION";
    QTest::newRow("administration package in lower case")
        << "MARTOR"
        << ""
        << "keldadmin.pkg_userfirme.get_drepturi_user" << true << "pkg_userfirme_get_drepturi_user"
        << 4 << "FUNCTION";
    QTest::newRow("three parts of another schema")
        << "MARTOR"
        << ""
        << "MARTOR.PKG_A.F" << false << "MARTOR.PKG_A.F" << 0 << "";
    QTest::newRow("four parts") << "MARTOR"
                                << ""
                                << "A.PKG_A.F.X" << false << "A.PKG_A.F.X" << 0 << "";
    QTest::newRow("unknown routine of a package") << "MARTOR"
                                                  << ""
                                                  << "PKG_A.G" << false << "PKG_A.G" << 0 << "";
}

// FFunctii is filled directly before the schema and package are set, and each data row makes one
// lookup.
void TestOraToPGCatalogue::findCatalogueFunction() {
    QFETCH(QString, skema);
    QFETCH(QString, package);
    QFETCH(QString, name);
    TOracleToPostGre converter;
    for (const TCatalogueRow& row : kRows)
        addRow(converter.FFunctii, row);
    converter.SkemaOraMartor = skema;
    converter.SetPackageName(package);

    const TOracleToPostGre::TCatalogueMatch match = converter.FindCatalogueFunction(name);
    QTEST(match.Found, "found");
    QTEST(match.PGName, "pgName");
    QTEST(match.PGParams, "pgParams");
    QTEST(match.TipObiect, "kind");
}

void TestOraToPGCatalogue::lookUpsFollowTheRows() {
    // Look-ups are remembered between calls: rows appended or deleted after a look-up, by the
    // converter or by the table's owner, and a catalogue loaded over them, are seen by the next.
    TOracleToPostGre converter;
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    converter.SetPackageName(QStringLiteral("PKG_A"));
    // This first lookup misses on an empty table. The hit that follows shows that a miss is not
    // kept.
    QVERIFY(!converter.FindCatalogueFunction(QStringLiteral("f")).Found);

    addRow(converter.FFunctii, {"MARTOR", "PKG_A", "F", 3, "FUNCTION"});
    // The row is found by the caller's spelling "f", and the name becomes "PKG_A_f".
    TOracleToPostGre::TCatalogueMatch match = converter.FindCatalogueFunction(QStringLiteral("f"));
    QVERIFY(match.Found);
    QCOMPARE(match.PGParams, 3);
    QCOMPARE(match.PGName, QStringLiteral("PKG_A_f"));

    // This row has the same schema, package and name as the one above. While the first row exists,
    // lookups keep answering with its 3 parameters.
    addRow(converter.FFunctii, {"MARTOR", "PKG_A", "F", 5, "PROCEDURE"});
    QCOMPARE(converter.FindCatalogueFunction(QStringLiteral("PKG_A.f")).PGParams, 3);
    // The file is saved while both rows exist, so the later load brings back the 3-parameter
    // answer.
    const QString saved = m_dir->filePath("KEP_Functions.fds");
    converter.SaveCatalogue(saved);

    // FindKey moves the table's cursor onto the first matching row, and Delete removes that row.
    // The next lookup then sees the PROCEDURE with 5 parameters.
    QVERIFY(converter.FFunctii.FindKey({"MARTOR", "PKG_A", "F"}));
    converter.FFunctii.Delete();
    match = converter.FindCatalogueFunction(QStringLiteral("f"));
    QVERIFY(match.Found);
    QCOMPARE(match.PGParams, 5);
    QCOMPARE(match.TipObiect, QStringLiteral("PROCEDURE"));
    QVERIFY(converter.FFunctii.FindKey({"MARTOR", "PKG_A", "F"}));
    converter.FFunctii.Delete();
    // Both rows are deleted now, so the same call misses again.
    QVERIFY(!converter.FindCatalogueFunction(QStringLiteral("f")).Found);

    converter.LoadCatalogue(saved);
    QCOMPARE(converter.FindCatalogueFunction(QStringLiteral("f")).PGParams, 3);
}

// Package is the name as given to SetPackageName ("Pkg_Cur") for a variable of the current
// package. For a variable found through the catalogue, it is the row's package ("PKG_B").
void TestOraToPGCatalogue::findGlobalVariable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("package");
    QTest::newRow("variable of the package") << "v" << true << "NUMBER(15,2)"
                                             << "Pkg_Cur";
    QTest::newRow("qualified with the package") << "PKG_CUR.V" << true << "NUMBER(15,2)"
                                                << "Pkg_Cur";
    QTest::newRow("variable of another package") << "pkg_b.vb" << true << "VARCHAR2(10)"
                                                 << "PKG_B";
    QTest::newRow("unknown variable of another package") << "PKG_B.X" << false << ""
                                                         << "";
    QTest::newRow("unknown variable") << "W" << false << ""
                                      << "";
    // VB is catalogued only under PKG_B, so qualifying it with the current package does not find
    // it.
    QTest::newRow("current package, variable only catalogued elsewhere")
        << "PKG_CUR.VB" << false << ""
        << "";
}

void TestOraToPGCatalogue::findGlobalVariable() {
    QFETCH(QString, name);
    // The catalogue indexed by variable comes from the catalogue file.
    {
        // The writer saves the eight rows into the program folder, so the converter built below
        // loads them in its constructor.
        TOracleToPostGre writer;
        for (const TCatalogueRow& row : kRows)
            addRow(writer.FFunctii, row);
        writer.SaveCatalogue(m_dir->filePath("KEP_Functions.fds"));
    }
    TOracleToPostGre converter;
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    converter.SetPackageName(QStringLiteral("Pkg_Cur"));
    TKeldMemTable& globals = converter.VarGlobale();
    globals.Append();
    // Nume holds the upper-case key that the "Nume" index uses, and NumeOriginal holds the
    // spelling. Both "v" and "PKG_CUR.V" are expected to reach this row.
    globals.FieldByName("Nume")->SetAsString("V");
    globals.FieldByName("NumeOriginal")->SetAsString("v");
    globals.FieldByName("TipData")->SetAsString("NUMBER(15,2)");
    globals.Post();

    const TOracleToPostGre::TGlobalMatch match = converter.FindGlobalVariable(name);
    QTEST(match.Found, "found");
    QTEST(match.TipData, "type");
    QTEST(match.Package, "package");
}

void TestOraToPGCatalogue::catalogueRoundTrip() {
    {
        TOracleToPostGre writer;
        for (const TCatalogueRow& row : kRows)
            addRow(writer.FFunctii, row);
        // The name differs in case from "KEP_Functions.fds" in both the stem and the extension.
        writer.SaveCatalogue(m_dir->filePath("kep_functions.FDS"));
    }
    // The program folder's catalogue is found whatever the letter case of its name.
    TOracleToPostGre converter;
    QCOMPARE(converter.FFunctii.RecordCount(), kRows.size());
    // FunctiiSet holds the same eight rows as FFunctii. Below, it is searched by schema, package
    // and variable name.
    QCOMPARE(converter.FunctiiSet().RecordCount(), kRows.size());
    QCOMPARE(converter.FFunctii.IndexName(), QStringLiteral("Unic"));
    QVERIFY(converter.FFunctii.FindKey({"KELDADMIN", "PKG_USERFIRME", "GET_DREPTURI_USER"}));
    QCOMPARE(converter.FFunctii.FieldByName("PGParams")->AsInteger(), 4);
    // The key names the variable VB, and the row it lands on is the accessor GETVB.
    QVERIFY(converter.FunctiiSet().FindKey({"MARTOR", "PKG_B", "VB"}));
    QCOMPARE(converter.FunctiiSet().FieldByName("NumeFunctie")->AsString(),
             QStringLiteral("GETVB"));

    // A JSON catalogue, chosen by the extension, loads the same.
    const QString json = m_dir->filePath("catalogue.json");
    converter.SaveCatalogue(json);
    // "other" is built while the .fds file is still in the folder, so it starts with eight rows.
    // Loading the JSON file leaves eight, not sixteen, so a load replaces the rows rather than
    // adding to them.
    TOracleToPostGre other;
    QCOMPARE(other.FFunctii.RecordCount(), kRows.size());
    other.LoadCatalogue(json);
    QCOMPARE(other.FFunctii.RecordCount(), kRows.size());
    // SkemaOraMartor is still empty, so none of the MARTOR rows match until it is set.
    QVERIFY(other.FindCatalogueFunction("PKG_A.F").Found == false); // no reference schema set
    other.SkemaOraMartor = QStringLiteral("MARTOR");
    QVERIFY(other.FindCatalogueFunction("PKG_A.F").Found);
}

// Two ways of failing at construction. A readable table that lacks the catalogue's fields raises
// EOraToPGError, while bytes that are not a table file at all raise EKeldError.
void TestOraToPGCatalogue::catalogueWithoutItsFieldsIsRefused() {
    {
        TKeldMemTable table;
        table.FieldDefs().Add("NumeSkema", ftString, 100);
        table.FieldDefs().Add("NumeFunctie", ftString, 100);
        table.CreateDataSet();
        table.SaveToFile(m_dir->filePath("KEP_Functions.fds"));
    }
    QVERIFY_THROWS_EXCEPTION(EOraToPGError, TOracleToPostGre());

    QFile damaged(m_dir->filePath("KEP_Functions.fds"));
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a table file");
    damaged.close();
    QVERIFY_THROWS_EXCEPTION(EKeldError, TOracleToPostGre());
}

// A catalogue file written before the routines' Oracle parameters were kept loads with them
// unknown: its routines are called by their number of parameters, as before; the rows the
// converter adds to it keep their parameters.
void TestOraToPGCatalogue::catalogueOfTenFieldsLoads() {
    // The table gets the ten fields that addRow writes and no Parametri field. Its one row is
    // PKG_A.F with 3 parameters.
    const QString file = m_dir->filePath("old.fds");
    {
        TKeldMemTable table;
        for (const char* field : {"NumeSkema", "NumePacket", "NumeFunctie", "NumeOriginal",
                                  "TipObiect", "NumeVarGlobala"})
            table.FieldDefs().Add(field, ftString, 100);
        for (const char* field : {"OraParams", "PGParams", "ExistaInOracle"})
            table.FieldDefs().Add(field, ftInteger);
        table.FieldDefs().Add("TipData", ftString, 50);
        table.CreateDataSet();
        addRow(table, kRows[0]);
        table.SaveToFile(file);
    }
    TOracleToPostGre converter;
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    converter.LoadCatalogue(file);
    const TCatalogueMatch old = converter.FindCatalogueFunction("PKG_A.F");
    QVERIFY(old.Found);
    QCOMPARE(old.PGParams, 3);
    QVERIFY(!old.ParametersKnown);
    // After loading, the converter's table has a Parametri field, and it holds an empty string for
    // the old row.
    QCOMPARE(converter.FFunctii.FieldByName("Parametri")->AsString(), QString());
}

// Every call of a catalogued routine is padded to its number of PostgreSQL parameters, so a
// catalogue giving a routine more than a PostgreSQL function can have is refused with the row
// named, before a call would write millions of arguments.
void TestOraToPGCatalogue::parameterCountsOutOfRange_data() {
    QTest::addColumn<int>("pgParams");
    QTest::addColumn<QString>("message"); // empty: the catalogue loads

    // 0 and 100 load. 101, -1 and larger counts are refused, with a message that names "PGParams"
    // and the count.
    QTest::newRow("none") << 0 << "";
    QTest::newRow("as many as a function can have") << 100 << "";
    QTest::newRow("one more") << 101 << "PGParams 101";
    QTest::newRow("negative") << -1 << "PGParams -1";
    QTest::newRow("a hundred million") << 100000000 << "PGParams 100000000";
    QTest::newRow("the largest integer") << 2147483647 << "PGParams 2147483647";
}

// The file is not named like the program folder's catalogue, so the converter starts empty and the
// file reaches it only through LoadCatalogue.
void TestOraToPGCatalogue::parameterCountsOutOfRange() {
    QFETCH(int, pgParams);
    QFETCH(QString, message);
    const QString file = m_dir->filePath("catalogue.fds");
    {
        TOracleToPostGre writer;
        addRow(writer.FFunctii, kRows[0]);
        // The middle of three rows carries the count under test; the first and third are valid.
        addRow(writer.FFunctii, {"MARTOR", "PKG_X", "WIDE", pgParams, "FUNCTION"});
        addRow(writer.FFunctii, {"MARTOR", "PKG_Z", "G", 1, "PROCEDURE"});
        writer.SaveCatalogue(file);
    }
    TOracleToPostGre converter;
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    // thrownMessage gives the message of an EOraToPGError thrown by the load, or nothing if the
    // load succeeds.
    const std::optional<QString> thrown =
        testfiles::thrownMessage<EOraToPGError>([&] { converter.LoadCatalogue(file); });
    if (message.isEmpty()) {
        QVERIFY2(!thrown, qPrintable(thrown.value_or(QString())));
        // An accepted count is reported unchanged by the lookup, for example 100 for PKG_X.WIDE.
        QCOMPARE(converter.FindCatalogueFunction("PKG_X.WIDE").PGParams, pgParams);
        return;
    }
    QVERIFY2(thrown, "the catalogue was loaded");
    // In the order added as in the order of the index, PKG_X.WIDE is the file's second row.
    QVERIFY2(thrown->contains(file) && thrown->contains("row 2 (MARTOR.PKG_X.WIDE)") &&
                 thrown->contains(message),
             qPrintable(*thrown));
    // Both tables are empty after a refused load. The valid first and third rows are dropped along
    // with the bad one.
    QCOMPARE(converter.FFunctii.RecordCount(), 0);
    QCOMPARE(converter.FunctiiSet().RecordCount(), 0);
}

// GetIndexOf compares whole lines of FPGOutput without regard to case. It gives -1 on an empty
// list and when a line only begins with the text ("x numeric" against "x numeric;"). With
// "DECLARE" at 1 and "declare" at 3, it returns 3, the last match.
void TestOraToPGCatalogue::getIndexOf() {
    TOracleToPostGre converter;
    QCOMPARE(converter.GetIndexOf("DECLARE"), -1);
    converter.FPGOutput = {"$BODY$", "DECLARE", "x numeric;", "declare", "BEGIN"};
    QCOMPARE(converter.GetIndexOf("Declare"), 3);
    QCOMPARE(converter.GetIndexOf("$body$"), 0);
    QCOMPARE(converter.GetIndexOf("x numeric"), -1);
    QCOMPARE(converter.GetIndexOf("END"), -1);
}

QTEST_GUILESS_MAIN(TestOraToPGCatalogue)
#include "tst_oratopgcatalogue.moc"
