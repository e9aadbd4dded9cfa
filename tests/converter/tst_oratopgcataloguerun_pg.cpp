// The catalogue run over a schema's dictionary: packages and stand-alone routines are read from
// user_objects and user_source, sent to the parsing service one by one, and their accessors land
// in the catalogue. PostgreSQL stands in for Oracle here, with tables of the dictionary's names,
// reached through the same QtSql interface.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
#include "testfiles.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTest>

class TestOraToPGCatalogueRun : public TConverterPGTest {
    Q_OBJECT

private slots:
    void init();
    void runOverSchema();
    void queryErrorEndsTheRun();

private:
    void prepare() override;
    QStringList cleanupStatements() const override;
    // A converter whose parsing service answers from the first line of the request.
    void prepareConverter(TOracleToPostGre& converter);
    bool run(const QString& sql) { return m_server.run({sql}); }

    QList<QStringList> m_requests;
    QStringList m_messages;
    QList<QList<int>> m_gauge;
    std::optional<testfiles::ScopedEnv> m_host;
    std::optional<testfiles::ScopedEnv> m_port;
};

void TestOraToPGCatalogueRun::prepare() {
    // The converter names only database, user and password; the client library takes the
    // server's socket folder and port from the environment.
    m_host.emplace("PGHOST", qgetenv("KEP_TEST_PGHOST"));
    m_port.emplace("PGPORT", qgetenv("KEP_TEST_PGPORT"));
}

void TestOraToPGCatalogueRun::init() {
    m_requests.clear();
    m_messages.clear();
    m_gauge.clear();
    QVERIFY(run("drop table if exists user_objects, user_source"));
    QVERIFY(run("create table user_objects (object_name varchar(128), object_type varchar(30))"));
    QVERIFY(run("create table user_source (name varchar(128), type varchar(30), line integer, "
                "text varchar(4000))"));
    QVERIFY(run("insert into user_objects values ('PKG_A', 'PACKAGE'), ('PKG_A', 'PACKAGE BODY'), "
                "('PKG_B''Q', 'PACKAGE BODY'), ('PKG_xxLIST', 'PACKAGE BODY'), "
                "('F_SOLO', 'FUNCTION'), ('P_BAD', 'procedure'), ('V_X', 'VIEW')"));
    QVERIFY(run("insert into user_source values "
                "('PKG_A', 'PACKAGE', 2, E'  nSuma NUMBER := 7.25;\\n'), "
                "('PKG_A', 'PACKAGE', 1, E'PACKAGE PKG_A IS\\n'), "
                "('PKG_A', 'PACKAGE', 3, 'END;'), "
                "('PKG_A', 'PACKAGE BODY', 1, E'PACKAGE BODY PKG_A IS\\r\\n'), "
                "('PKG_A', 'PACKAGE BODY', 2, E'END;\\n'), "
                "('PKG_B''Q', 'PACKAGE', 1, E'PACKAGE PKG_B''Q IS\\n'), "
                "('PKG_B''Q', 'PACKAGE BODY', 1, E'PACKAGE BODY PKG_B''Q IS\\n'), "
                "('PKG_B', 'PACKAGE', 1, E'PACKAGE PKG_B IS\\n'), "
                "('F_SOLO', 'FUNCTION', 1, E'FUNCTION F_SOLO RETURN NUMBER IS\\n'), "
                "('P_BAD', 'PROCEDURE', 1, E'PROCEDURE P_BAD IS\\n')"));
}

QStringList TestOraToPGCatalogueRun::cleanupStatements() const {
    return {"drop table if exists user_objects, user_source"};
}

void TestOraToPGCatalogueRun::prepareConverter(TOracleToPostGre& converter) {
    converter.OracleDriver = QStringLiteral("QPSQL");
    converter.DataBaseOra = qEnvironmentVariable("KEP_TEST_PGDATABASE");
    CollectMessages(converter, m_messages);
    converter.aGauge = [this](int minimum, int maximum, int position) {
        m_gauge.append({minimum, maximum, position});
    };
    const QString packageTree =
        ReadTextFile(QStringLiteral(KEP_CONVERTER_TEST_DATA) + "/packages/pkg_vars.xml");
    converter.ParseService = [this, packageTree](const QStringList& sql, bool, QStringList& answer,
                                                 QString&) {
        m_requests.append(sql);
        const QString first = sql.value(0);
        if (first == u"PACKAGE PKG_A IS")
            answer = packageTree.split('\n');
        else if (first.startsWith(u"PACKAGE BODY PKG_B") || first.startsWith(u"PROCEDURE"))
            answer = QStringList{"ERROR: cannot parse"};
        else
            answer = QStringList{"<sqlscript/>"};
        return true;
    };
}

void TestOraToPGCatalogueRun::runOverSchema() {
    TOracleToPostGre converter;
    prepareConverter(converter);
    QVERIFY(converter.GetInfoFunctiiKEP(qEnvironmentVariable("KEP_TEST_PGUSER"), QString()));

    // Packages by name (the xxLIST ones left out), each header before its body, then
    // the stand-alone routines; lines in order, without their line ends.
    QCOMPARE(m_requests,
             (QList<QStringList>{{"PACKAGE PKG_A IS", "  nSuma NUMBER := 7.25;", "END;"},
                                 {"PACKAGE BODY PKG_A IS", "END;"},
                                 {"PACKAGE PKG_B'Q IS"},
                                 {"PACKAGE BODY PKG_B'Q IS"},
                                 {"FUNCTION F_SOLO RETURN NUMBER IS"},
                                 {"PROCEDURE P_BAD IS"}}));
    QCOMPARE(
        m_messages,
        (QStringList{"ERROR: cannot parse", "Eroare Oracle_To_XML la conversie body pachet PKG_B'Q",
                     "Eroare conversie in XML la packetul\r\rPKG_B'Q", "ERROR: cannot parse",
                     "Eroare conversie in XML la packetul\r\rP_BAD"}));
    QCOMPARE(m_gauge,
             (QList<QList<int>>{{1, 2, 0}, {1, 2, 1}, {1, 2, 2}, {1, 2, 0}, {1, 2, 1}, {1, 2, 2}}));

    // The three accessors of each of PKG_A's eleven variables are catalogued under the schema's
    // name.
    QCOMPARE(converter.FFunctii.RecordCount(), 33);
    const QString schema = qEnvironmentVariable("KEP_TEST_PGUSER").toUpper();
    QVERIFY(converter.FFunctii.FindKey({schema, "PKG_A", "GETNSUMA"}));
    QCOMPARE(converter.FFunctii.FieldByName("TipData")->AsString(), QStringLiteral("NUMBER(15,2)"));
    QVERIFY(!converter.RecordsRoutines());
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList{"setup"});

    // The catalogue saved after the run loads into the next converter.
    const QString catalogue = ResolveProgramFile(QStringLiteral("KEP_Functions.fds"));
    converter.SaveCatalogue(catalogue);
    TOracleToPostGre next;
    QCOMPARE(next.FFunctii.RecordCount(), 33);
    QFile::remove(catalogue);
}

void TestOraToPGCatalogueRun::queryErrorEndsTheRun() {
    QVERIFY(run("drop table user_source"));
    TOracleToPostGre converter;
    prepareConverter(converter);
    QVERIFY(!converter.GetInfoFunctiiKEP(qEnvironmentVariable("KEP_TEST_PGUSER"), QString()));
    QCOMPARE(m_requests, QList<QStringList>{});
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].startsWith("PKG_A\r\r"), qPrintable(m_messages[0]));
    QVERIFY2(m_messages[0].contains("user_source"), qPrintable(m_messages[0]));
    QVERIFY(!m_messages[0].contains('\n'));
    QVERIFY(!converter.RecordsRoutines());
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList{"setup"});

    // A server that cannot be reached is reported the same way.
    converter.DataBaseOra = QStringLiteral("kep_no_such_database");
    m_messages.clear();
    converter.SetPackageName(QString());
    QVERIFY(!converter.GetInfoFunctiiKEP(qEnvironmentVariable("KEP_TEST_PGUSER"), QString()));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].startsWith("\r\r"), qPrintable(m_messages[0]));
    QVERIFY2(m_messages[0].contains("kep_no_such_database"), qPrintable(m_messages[0]));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGCatalogueRun)
#include "tst_oratopgcataloguerun_pg.moc"
