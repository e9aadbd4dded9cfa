// Converted queries run on PostgreSQL: a small package whose functions select into a package
// variable and into a local with row-number limits next to an ORDER BY; the functions are
// created with their bodies checked, then called.

#include "KeldProgramFolder.h"
#include "KeldTestDatabase.h"
#include "OraToPostGre.h"
#include "ParseTreeBuilder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ParseTree::comparison;
using ParseTree::constant;
using ParseTree::name;

// SELECT <column> INTO <target> FROM kep_q_items WHERE <condition> ORDER BY ID <order>.
QString selectInto(const QString& column, const QString& target, const QString& condition,
                   const QString& order) {
    return "<statement type=\"sstselect\"><select_statement><query_expression>"
           "<query_specification><select_list><result_column>" +
           name("expression", column) + "</result_column></select_list><into_list>" +
           name("expression", target) +
           "</into_list><from_clause><table_reference type=\"objectname\">"
           "<named_table_reference><table_name><full_name>kep_q_items</full_name></table_name>"
           "</named_table_reference></table_reference></from_clause><where_clause>" +
           condition + "</where_clause><order_by_clause><order_by_item sort_order=\"" + order +
           "\">" + name("sort_key", "ID") +
           "</order_by_item></order_by_clause></query_specification></query_expression>"
           "</select_statement></statement>";
}

QString function(const QString& routine, const QString& returns, const QString& declarations,
                 const QString& body) {
    return "<statement type=\"sstplsql_createfunction\"><function_specification_statement>"
           "<function_name><full_name>" +
           routine + "</full_name></function_name><return_datatype><value>" + returns +
           "</value></return_datatype><declaration_section>" + declarations +
           "</declaration_section><body_statement_list>" + body +
           "</body_statement_list></function_specification_statement></statement>";
}

QString returnOf(const QString& expression) {
    return "<statement type=\"sst_returnstmt\"><return_statement>" + expression +
           "</return_statement></statement>";
}

const QString kHeader = QStringLiteral(
    "<sqlscript><statement type=\"sstplsql_createpackage\"><create_package_statement>"
    "<package_name><full_name>PKG_Q</full_name></package_name><declare_section>"
    "<statement type=\"sstplsql_vardecl\"><variable_declaration_statement><variable_name>"
    "<full_name>nTop</full_name></variable_name><datatype><value>NUMBER</value></datatype>"
    "<default_value expr_type=\"simple_constant_t\"><constant_expr><literal><value>0</value>"
    "</literal></constant_expr></default_value></variable_declaration_statement></statement>"
    "</declare_section></create_package_statement></statement></sqlscript>");

QString body() {
    // F_TOP: the largest ID into the package variable (ROWNUM <= 1 with ORDER BY ID DESC).
    const QString top =
        function("F_TOP", "NUMBER", QString(),
                 selectInto("ID", "nTop", comparison("condition", "<=", "ROWNUM", "1"), "DESC") +
                     returnOf(constant("expression", "1")));
    // F_NAME: the name of the smallest ID above 3 (ID > 3 AND ROWNUM = 1, ORDER BY ID).
    const QString condition =
        "<condition expr_type=\"logical_and_t\"><binary_expr operator=\"AND\">" +
        comparison("first_expr", ">", "ID", "3") + comparison("second_expr", "=", "ROWNUM", "1") +
        "</binary_expr></condition>";
    const QString local =
        "<statement type=\"sstplsql_vardecl\"><variable_declaration_statement><variable_name>"
        "<full_name>v</full_name></variable_name><datatype><value>VARCHAR2(50)</value>"
        "</datatype></variable_declaration_statement></statement>";
    const QString second =
        function("F_NAME", "VARCHAR2", local,
                 selectInto("NAME", "v", condition, "ASC") + returnOf(name("expression", "v")));
    return "<sqlscript><statement type=\"sstplsql_createpackage\"><create_package_body_statement>"
           "<package_name><full_name>PKG_Q</full_name></package_name><declare_section>" +
           top + second +
           "</declare_section></create_package_body_statement></statement></sqlscript>";
}

} // namespace

class TestOraToPGQueriesPG : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void selectIntoPackageVariable();
    void rowLimitWithOrderBy();

private:
    QTemporaryDir m_dir;
};

void TestOraToPGQueriesPG::initTestCase() {
    if (qEnvironmentVariableIsEmpty("KEP_TEST_PGHOST"))
        QFAIL("KEP_TEST_PGHOST is not set: run the test through the fixture \"postgres\" (ctest)");
    QVERIFY(m_dir.isValid());
    SetProgramFolder(m_dir.path());

    TOracleToPostGre converter;
    const QString bodyTree = body();
    converter.ParseService = [&](const QStringList& sql, bool, QStringList& answer, QString&) {
        answer = {sql.first() == u"header" ? kHeader : bodyTree};
        return true;
    };
    QVERIFY(converter.OraPackageToPGFunctions("PKG_Q", "MARTOR", {"header"}, {"body"}));

    QSqlDatabase db = OpenTestDatabase(QStringLiteral("setup"));
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    QVERIFY(RunSql(db, QStringLiteral("drop table if exists kep_q_items")));
    QVERIFY(RunSql(db, QStringLiteral("create table kep_q_items (id integer, name varchar(20))")));
    QVERIFY(RunSql(db, QStringLiteral("insert into kep_q_items values (3, 'three'), (7, 'seven'), "
                                      "(5, 'five'), (9, NULL)")));
    QVERIFY(RunSql(db, QStringLiteral("SET check_function_bodies = on")));
    int functions = 0;
    for (const QString& text : converter.FPGOutput.join('\n').split("COST 100;")) {
        if (text.trimmed().isEmpty())
            continue;
        QVERIFY(RunSql(db, text + "COST 100;"));
        ++functions;
    }
    QCOMPARE(functions, 5); // the three accessors of nTop and the two functions
}

void TestOraToPGQueriesPG::cleanupTestCase() {
    {
        QSqlDatabase db = OpenTestDatabase(QStringLiteral("cleanup"));
        if (db.isOpen())
            RunSql(db, QStringLiteral("drop table if exists kep_q_items"));
    }
    for (const QString& connection : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(connection);
    SetProgramFolder(QString());
}

void TestOraToPGQueriesPG::selectIntoPackageVariable() {
    QSqlDatabase db = OpenTestDatabase(QStringLiteral("into"));
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    const QString read = QStringLiteral("select kep_result::text from pkg_q_getntop(NULL, NULL)");
    QCOMPARE(SqlValue(db, read), QStringLiteral("0"));
    QCOMPARE(SqlValue(db, "select kep_result::text from pkg_q_f_top(NULL, NULL)"),
             QStringLiteral("1"));
    QCOMPARE(SqlValue(db, read), QStringLiteral("9"));
}

void TestOraToPGQueriesPG::rowLimitWithOrderBy() {
    QSqlDatabase db = OpenTestDatabase(QStringLiteral("limit"));
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    QCOMPARE(SqlValue(db, "select kep_result from pkg_q_f_name(NULL, NULL)"),
             QStringLiteral("five"));
}

QTEST_GUILESS_MAIN(TestOraToPGQueriesPG)
#include "tst_oratopgqueries_pg.moc"
