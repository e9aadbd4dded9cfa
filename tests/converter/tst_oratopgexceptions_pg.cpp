// Converted exceptions and dynamic SQL run on PostgreSQL: a package with an exception in its
// header and routines that raise and handle user-declared and predefined exceptions, call
// RAISE_APPLICATION_ERROR and run EXECUTE IMMEDIATE with bind arguments, created with the
// function bodies checked, then called; and two packages whose exceptions must not meet.

#include "ConverterPGTest.h"
#include "ConverterTestSupport.h"
#include "StatementTreeBuilder.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>

using namespace ParseTree;

namespace {

// A RETURN of the given number literal.
QString returnNumber(const QString& number) {
    return returnValue(expression(number));
}

// Declares `exception` as an EXCEPTION.
QString exceptionDeclaration(const QString& exception) {
    return declaration(exception, QStringLiteral("EXCEPTION"));
}

const QString kNumber = QStringLiteral("NUMBER");

// x := 1 / n.
QString divideOneBy(const QString& n) {
    // With n = 0 this raises division by zero; with n = 4 the numeric division gives 0.25 at the
    // scale the call below expects.
    return assign(QStringLiteral("x"), arithmetic(QStringLiteral("right"), QStringLiteral("/"),
                                                  constant(QStringLiteral("first_expr"), "1"),
                                                  name(QStringLiteral("second_expr"), n)));
}

// Ten routines, matching the count of functions created in prepare. F_DYNAMIC with n = 1 and s =
// 'abc' computes 1 + 1 + length('abc') + length(':z') = 1 + 1 + 3 + 2 = 7; the quoted '':z'' is
// not a placeholder, and the two :a, :b placeholders and :s take n, n and s by position.
QString packageBody() {
    const QString declareX = declaration(QStringLiteral("x"), kNumber);
    const QString numberN = parameter(QStringLiteral("n"), kNumber, QStringLiteral("IN"));
    const QString textS = parameter(QStringLiteral("s"), "VARCHAR2", QStringLiteral("IN"));
    return package(
        "PKG_X", true,
        // The inner handler of another user exception lets e_a pass to the outer one.
        function("F_LOCAL", {}, "NUMBER", exceptionDeclaration("e_a") + exceptionDeclaration("e_b"),
                 block(QString(), raise("e_a"), handler({"e_b"}, returnNumber("2"))) +
                     returnNumber("0"),
                 handler({"e_a"}, returnNumber("1"))) +
            // A handler of a user exception does not catch a division by zero.
            function("F_DIV", {numberN}, "NUMBER", declareX,
                     divideOneBy("n") + returnValue(expression("x")),
                     handler({"e_pkg"}, returnNumber("1")) +
                         handler({"ZERO_DIVIDE"}, returnNumber("2"))) +
            function("F_VALUE", {textS}, "NUMBER", declareX,
                     assign("x", call("right", "TO_NUMBER", {expression("s")})) +
                         returnValue(expression("x")),
                     handler({"VALUE_ERROR"}, returnNumber("3"))) +
            function("F_PREDEFINED", {}, "NUMBER", QString(),
                     block(QString(), raise("NO_DATA_FOUND"),
                           handler({"NO_DATA_FOUND"}, returnNumber("4"))) +
                         returnNumber("0")) +
            function("F_UNHANDLED", {}, "NUMBER", QString(), raise("e_pkg") + returnNumber("0")) +
            function("F_RERAISE", {numberN}, "NUMBER", declareX,
                     divideOneBy("n") + returnNumber("0"), handler({"ZERO_DIVIDE"}, raise())) +
            function(
                "F_APPLICATION", {textS}, "NUMBER", QString(),
                callStatement("RAISE_APPLICATION_ERROR",
                              {expression("-20001"), binary("expression", "concatenate_t", "||",
                                                            constant("first_expr", "'Bad value: '"),
                                                            name("second_expr", "s"))}) +
                    returnNumber("0")) +
            function("F_DYNAMIC", {numberN, textS}, "NUMBER", declareX,
                     executeImmediate(expression("'select :a + :b + length(:s) + length('':z'')'"),
                                      {"x"},
                                      {bind(expression("n")), bind(expression("n")),
                                       bind(expression("s"), "IN")}) +
                         returnValue(expression("x"))) +
            // A dynamic SELECT ... INTO that finds no row raises NO_DATA_FOUND, as in Oracle.
            function(
                "F_DYNAMIC_NONE", {}, "NUMBER", declareX,
                executeImmediate(expression("'select 1 from kep_exc_t where 1 = 0'"), {"x"}, {}) +
                    returnValue(expression("x")),
                handler({"NO_DATA_FOUND"}, returnNumber("-1"))) +
            procedure("P_INSERT", {numberN, textS}, QString(),
                      executeImmediate(
                          expression("'insert into kep_exc_t (id, name) values (:id, :name)'"), {},
                          {bind(expression("n")), bind(expression("s"))})));
}

// Converts the package `packageName` from the trees `header` and `body`; its PostgreSQL lines.
QStringList convertPackage(const QString& packageName, const QString& header, const QString& body) {
    // A new converter for each package, so one conversion shares no state with another; an empty
    // list on failure.
    TOracleToPostGre converter;
    return ConvertPackage(converter, packageName, header, body) ? converter.FPGOutput
                                                                : QStringList{};
}

// "SQLSTATE|message|" of a user exception called `name` left unhandled.
QRegularExpression unhandledUserException(const QString& name) {
    // The same code form as a user exception's: an allowed class letter, four digits or capitals
    // not ending in "000", then the exception's name as message and an empty detail.
    return QRegularExpression(QStringLiteral("^[I-OQ-WYZ][0-9A-Z](?!000)[0-9A-Z]{3}\\|") + name +
                              "\\|$");
}

} // namespace

// Runs converted exception handling and dynamic SQL on PostgreSQL, and shows errors as text
// through kep_error_of.
class TestOraToPGExceptionsPG : public TConverterPGTest {
    Q_OBJECT

private slots:
    void call_data();
    void call();
    void unhandledPackageException();
    void exceptionOfAnotherPackagePasses();
    void dynamicInsert();

private:
    void prepare() override;
};

// The header declares only e_pkg, which gets no accessors, so the body's ten routines are all that
// get created.
void TestOraToPGExceptionsPG::prepare() {
    const QStringList output = convertPackage(
        "PKG_X", package("PKG_X", false, exceptionDeclaration("e_pkg")), packageBody());
    QVERIFY(!output.isEmpty());

    // kep_error_of turns a query's error into "SQLSTATE|message|detail", with a missing detail as
    // '', so a raising call can be compared as a value.
    QVERIFY(m_server.run(
        {"DROP TABLE IF EXISTS kep_exc_t", "CREATE TABLE kep_exc_t (id numeric, name varchar)",
         // The SQLSTATE, message and detail of the error a query raises.
         "CREATE OR REPLACE FUNCTION kep_error_of(q text) RETURNS text AS $$\n"
         "DECLARE s text; m text; d text;\n"
         "BEGIN EXECUTE q; RETURN 'no error';\n"
         "EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS s = RETURNED_SQLSTATE,"
         " m = MESSAGE_TEXT, d = PG_EXCEPTION_DETAIL;\n"
         "RETURN s || '|' || m || '|' || coalesce(d, '');\n"
         "END $$ LANGUAGE plpgsql"}));
    QCOMPARE(m_server.create(output), 10);
}

void TestOraToPGExceptionsPG::call_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // The inner block's handler of e_b lets e_a through, so F_LOCAL returns the outer handler's 1
    // rather than 2 or 0.
    QTest::newRow("user exception passes a handler of another one")
        << "select kep_result::text from pkg_x_f_local(NULL, NULL)"
        << "1";
    // n = 0 divides by zero; the e_pkg handler does not catch it, and the ZERO_DIVIDE one returns
    // 2.
    QTest::newRow("division by zero passes a handler of a user exception")
        << "select kep_result::text from pkg_x_f_div(NULL, 0)"
        << "2";
    // 1 / 4 as numeric, with no handler reached.
    QTest::newRow("no error: no handler runs")
        << "select kep_result::text from pkg_x_f_div(NULL, 4)"
        << "0.25000000000000000000";
    // TO_NUMBER('abc') raises the conversion error that the VALUE_ERROR handler catches.
    QTest::newRow("conversion error caught as VALUE_ERROR")
        << "select kep_result::text from pkg_x_f_value(NULL, 'abc')"
        << "3";
    QTest::newRow("predefined exception raised and caught")
        << "select kep_result::text from pkg_x_f_predefined(NULL, NULL)"
        << "4";
    // The bare RAISE keeps the original division error, 22012, with no detail.
    QTest::newRow("bare RAISE re-raises the error handled")
        << "select kep_error_of('select pkg_x_f_reraise(NULL, 0)')"
        << "22012|division by zero|";
    // The quotes around abc are doubled because the query is itself a text literal passed to
    // kep_error_of.
    QTest::newRow("raise_application_error: message and Oracle error number")
        << "select kep_error_of('select pkg_x_f_application(NULL, ''abc'')')"
        << "P0001|Bad value: abc|ORA-20001";
    // A NULL s is turned into an empty string by the coalesce, so the message ends after "Bad
    // value: ".
    QTest::newRow("raise_application_error with NULL in the message")
        << "select kep_error_of('select pkg_x_f_application(NULL, NULL)')"
        << "P0001|Bad value: |ORA-20001";
    QTest::newRow("EXECUTE IMMEDIATE binds by position")
        << "select kep_result::text from pkg_x_f_dynamic(NULL, 1, 'abc')"
        << "7";
    // The dynamic SELECT INTO finds no row, and its handler returns -1.
    QTest::newRow("EXECUTE IMMEDIATE INTO without a row goes to NO_DATA_FOUND")
        << "select kep_result::text from pkg_x_f_dynamic_none(NULL, NULL)"
        << "-1";
}

void TestOraToPGExceptionsPG::call() {
    m_server.verifyCall();
}

void TestOraToPGExceptionsPG::unhandledPackageException() {
    // Session of the created functions and of kep_error_of.
    QSqlDatabase db = m_server.session();
    const QString error =
        SqlValue(db, "select kep_error_of('select pkg_x_f_unhandled(NULL, NULL)')");
    // Left unhandled, e_pkg surfaces with its user-exception code and its name as message.
    QVERIFY2(unhandledUserException("e_pkg").match(error).hasMatch(), qPrintable(error));
}

void TestOraToPGExceptionsPG::exceptionOfAnotherPackagePasses() {
    // Each package's first and only exception: B's handler of its own must let A's pass.
    const QString exception = exceptionDeclaration("e_x");
    // Both packages declare an exception of the same name, e_x, in their headers.
    const QStringList first = convertPackage(
        "PKG_CA", package("PKG_CA", false, exception),
        package("PKG_CA", true,
                function("F_RAISE", {}, "NUMBER", QString(), raise("e_x") + returnNumber("0"))));
    // F_CALL reaches PKG_CA's exception only through the dynamic call, and handles only its own
    // e_x, whose code differs from PKG_CA's.
    const QStringList second = convertPackage(
        "PKG_CB", package("PKG_CB", false, exception),
        package(
            "PKG_CB", true,
            function("F_CALL", {}, "NUMBER", QString(),
                     executeImmediate(expression("'select pkg_ca_f_raise(NULL, NULL)'"), {}, {}) +
                         returnNumber("0"),
                     handler({"e_x"}, returnNumber("1"))) +
                function("F_OWN", {}, "NUMBER", QString(), raise("e_x") + returnNumber("0"),
                         handler({"e_x"}, returnNumber("1")))));
    // One routine from PKG_CA and two from PKG_CB.
    QCOMPARE(m_server.create(first), 1);
    QCOMPARE(m_server.create(second), 2);
    QSqlDatabase db = m_server.session();

    // Shows that PKG_CB's handler does catch its own e_x.
    QCOMPARE(SqlValue(db, "select kep_result::text from pkg_cb_f_own(NULL, NULL)"),
             QStringLiteral("1"));
    const QString raised = SqlValue(db, "select kep_error_of('select pkg_ca_f_raise(NULL, NULL)')");
    QVERIFY2(unhandledUserException("e_x").match(raised).hasMatch(), qPrintable(raised));
    // The error passes through F_CALL's handler unchanged, so it reads exactly as when F_RAISE is
    // called directly.
    QCOMPARE(SqlValue(db, "select kep_error_of('select pkg_cb_f_call(NULL, NULL)')"), raised);
}

void TestOraToPGExceptionsPG::dynamicInsert() {
    QSqlDatabase db = m_server.session();
    // The procedure is called with only its two parameters, without the leading NULL the functions
    // take; the binds :id and :name take 3 and 'three' by position.
    QVERIFY(RunSql(db, "select pkg_x_p_insert(3, 'three')"));
    QCOMPARE(SqlValue(db, "select name from kep_exc_t where id = 3"), QStringLiteral("three"));
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGExceptionsPG)
#include "tst_oratopgexceptions_pg.moc"
