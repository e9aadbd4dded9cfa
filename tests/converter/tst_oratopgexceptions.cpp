// Exceptions and dynamic SQL over hand-written trees: RAISE of predefined and user-declared
// exceptions, handlers matching them, RAISE_APPLICATION_ERROR, EXECUTE IMMEDIATE with bind
// arguments, the codes of a package's exceptions kept from the first pass to the second, and
// codes that follow the exception rather than its place in the walk.

#include "ConverterTestSupport.h"
#include "OraToPostGre.h"
#include "StatementTreeBuilder.h"

#include <QRegularExpression>
#include <QTest>

using namespace ParseTree;

namespace {

// The PostgreSQL lines of the routine `name` between its "$BODY$" and its closing "end;".
QStringList bodyOf(const QStringList& output, const QString& name) {
    // QStringList::indexOf compares whole elements, so the header line must equal this text
    // exactly, with nothing after the name.
    const qsizetype header = output.indexOf(QStringLiteral("CREATE OR REPLACE FUNCTION ") + name);
    // A missing "$BODY$" gives -1 + 1 = 0, which the check below rejects.
    const qsizetype start = output.indexOf(QStringLiteral("$BODY$"), header) + 1;
    // Inner blocks close with "END; " (upper case, trailing space), so only the routine's own
    // "end;" line matches.
    const qsizetype end = output.indexOf(QStringLiteral("end;"), start);
    if (header < 0 || start <= 0 || end < 0)
        return {QStringLiteral("<no routine ") + name + ">"};
    // The lines between "$BODY$" and "end;", both left out.
    return output.mid(start, end - start);
}

// A concatenation whose first operand is a literal and whose second is a name; the converter
// writes the name as coalesce(name,'').
QString concat(const QString& tag, const QString& first, const QString& second) {
    return binary(tag, QStringLiteral("concatenate_t"), QStringLiteral("||"),
                  constant(QStringLiteral("first_expr"), first),
                  name(QStringLiteral("second_expr"), second));
}

// A RETURN of 1, written in the output as "KEP_Result :=  1;" followed by "RETURN;".
const QString kOne = returnValue(expression(QStringLiteral("1")));

// Whether `code` has the form a user exception's SQLSTATE takes: a class letter PostgreSQL does not
// use, four base-36 digits, and not a whole class ("...000").
bool isUserExceptionCode(const QString& code) {
    // Example: "P0001" fails the pattern because P is not among the allowed class letters, so
    // raise_application_error's code is never renumbered.
    static const QRegularExpression kForm(QStringLiteral("^[I-OQ-WYZ][0-9A-Z]{4}$"));
    // A code like "J1000" matches the pattern but is rejected by the "000" ending.
    return kForm.match(code).hasMatch() && !code.endsWith(QStringLiteral("000"));
}

// `lines` with each user exception's SQLSTATE raised or caught written "<code N>", N counting the
// distinct codes in order of first appearance: equal codes read alike, different ones differ.
// A code of another form stays as it is and fails the comparison.
QStringList withNumberedCodes(const QStringList& lines) {
    // Only codes after "ERRCODE = " or "SQLSTATE " in single quotes are looked at, so both RAISE
    // and WHEN lines are covered.
    static const QRegularExpression kCode(QStringLiteral("(ERRCODE = |SQLSTATE )'([0-9A-Z]{5})'"));
    QStringList codes;
    QStringList result;
    // `codes` spans all the lines, so a code keeps its number from one line to the next.
    for (const QString& line : lines) {
        QString numbered;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& match : kCode.globalMatch(line)) {
            const QString code = match.captured(2);
            // A code of another form is skipped here and copied unchanged with the text that
            // follows.
            if (!isUserExceptionCode(code))
                continue;
            if (!codes.contains(code))
                codes << code;
            // Example: with `codes` already holding "K12AB", a line raising "M9ZZ1" then "K12AB"
            // becomes "<code 2>" then "<code 1>".
            numbered += line.mid(from, match.capturedStart(2) - from) + "<code " +
                        QString::number(codes.indexOf(code) + 1) + ">";
            // `from` marks the end of the last replaced code; the tail after it is appended once
            // the line's matches are done.
            from = match.capturedEnd(2);
        }
        result << numbered + line.mid(from);
    }
    return result;
}

// The SQLSTATEs the RAISE lines of `lines` raise, in order.
QStringList raisedCodes(const QStringList& lines) {
    // Anchored at the line start and capturing what is inside the quotes, so a marker line or a
    // RAISE without ERRCODE adds nothing.
    static const QRegularExpression kRaise(
        QStringLiteral("^RAISE EXCEPTION USING ERRCODE = '([^']*)'"));
    QStringList codes;
    for (const QString& line : lines)
        if (const QRegularExpressionMatch match = kRaise.match(line); match.hasMatch())
            codes << match.captured(1);
    return codes;
}

// Has `converter` convert the package `packageName` whose header declares `exceptions` and whose
// procedure P raises each of them; the codes raised, in the order declared.
QStringList packageCodes(TOracleToPostGre& converter, const QString& packageName,
                         const QStringList& exceptions) {
    // Every exception is both declared in the header and raised once by P, in the given order.
    QString declarations, raises;
    for (const QString& exception : exceptions) {
        declarations += declaration(exception, QStringLiteral("EXCEPTION"));
        raises += raise(exception);
    }
    const QString header = package(packageName, false, declarations);
    const QString body = package(packageName, true, procedure("P", {}, QString(), raises));
    // On failure a single marker line is returned, which the size and form checks of the caller
    // then reject.
    if (!ConvertPackage(converter, packageName, header, body))
        return {QStringLiteral("<conversion failed>")};
    // The converter may have converted other packages before, so FPGOutput is searched for this
    // package's P by name.
    return raisedCodes(bodyOf(converter.FPGOutput, packageName + "_P"));
}

} // namespace

// Converts hand-built trees and compares the PostgreSQL text without a server.
class TestOraToPGExceptions : public QObject {
    Q_OBJECT

private slots:
    void routineBody_data();
    void routineBody();
    void packageExceptionsKeepTheirCodes();
    void codesFollowTheException();
};

// Each row is one function F without parameters returning NUMBER, built from the row's
// declarations, body and handlers.
void TestOraToPGExceptions::routineBody_data() {
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("handlers");
    QTest::addColumn<QStringList>("expected");
    const QString x = QStringLiteral("x");
    const QString declareX = declaration(x, QStringLiteral("NUMBER"));
    const QString declareS = declaration(QStringLiteral("s"), QStringLiteral("VARCHAR2(100)"));

    // RAISE and handlers.
    QTest::newRow("bare raise inside a handler")
        << QString() << kOne << handler({"OTHERS"}, raise())
        << QStringList{"begin", "KEP_Result :=  1;", "RETURN;", "EXCEPTION WHEN OTHERS THEN",
                       "raise;"};
    // Names are matched case-insensitively: zero_divide becomes division_by_zero, while
    // NO_DATA_FOUND keeps its name.
    QTest::newRow("predefined exceptions raised under PostgreSQL's names")
        << QString() << raise("NO_DATA_FOUND") + raise("zero_divide") + raise("VALUE_ERROR")
        << QString()
        << QStringList{"begin", "RAISE NO_DATA_FOUND;", "RAISE division_by_zero;",
                       "RAISE numeric_value_out_of_range;"};
    // VALUE_ERROR expands to two PostgreSQL conditions, and the line for INVALID_NUMBER and
    // VALUE_ERROR lists three distinct conditions.
    QTest::newRow("handlers of predefined exceptions, conditions met twice written once")
        << QString() << kOne
        << handler({"DUP_VAL_ON_INDEX", "CURSOR_ALREADY_OPEN"}, kOne) +
               handler({"INVALID_NUMBER", "VALUE_ERROR"}, kOne)
        << QStringList{"begin",
                       "KEP_Result :=  1;",
                       "RETURN;",
                       "EXCEPTION WHEN unique_violation OR duplicate_cursor THEN",
                       "KEP_Result :=  1;",
                       "RETURN;",
                       "WHEN invalid_text_representation OR numeric_value_out_of_range OR "
                       "string_data_right_truncation THEN",
                       "KEP_Result :=  1;",
                       "RETURN;"};
    // Only x gets a DECLARE line. E_Second and e_second are one exception, and since its RAISE is
    // written first it is <code 1>, while E_FIRST's handler shows <code 2>.
    QTest::newRow("user exceptions: no declaration, a code each, raised and caught by it")
        << declaration("e_first", "EXCEPTION") + declareX + declaration("E_Second", "exception")
        << raise("e_second")
        << handler({"E_FIRST"}, kOne) + handler({"e_second", "NO_DATA_FOUND"}, raise())
        << QStringList{"DECLARE",
                       "x numeric;",
                       "begin",
                       "RAISE EXCEPTION USING ERRCODE = '<code 1>', MESSAGE = 'e_second';",
                       "EXCEPTION WHEN SQLSTATE '<code 2>' THEN",
                       "KEP_Result :=  1;",
                       "RETURN;",
                       "WHEN SQLSTATE '<code 1>' OR NO_DATA_FOUND THEN",
                       "raise;"};
    // An empty DECLARE is written for the inner block, and its "END; " keeps bodyOf from stopping
    // there.
    QTest::newRow("exception declared in an inner block")
        << QString()
        << block(declaration("e_inner", "EXCEPTION"), raise("e_inner"), handler({"e_inner"}, kOne))
        << QString()
        << QStringList{"begin",
                       "DECLARE",
                       "BEGIN ",
                       "RAISE EXCEPTION USING ERRCODE = '<code 1>', MESSAGE = 'e_inner';",
                       "EXCEPTION WHEN SQLSTATE '<code 1>' THEN",
                       "KEP_Result :=  1;",
                       "RETURN;",
                       "END; "};
    // No code is known for another package's exception, so the RAISE carries only its name as
    // message, preceded by a marker line.
    QTest::newRow("exception of another package: raised by name and marked")
        << QString() << raise("PKG_OTHER.E_GONE") << QString()
        << QStringList{"begin", "--<RAISE PKG_OTHER.E_GONE>",
                       "RAISE EXCEPTION USING MESSAGE = 'PKG_OTHER.E_GONE';"};

    // RAISE_APPLICATION_ERROR.
    QTest::newRow("raise_application_error with a literal number and a concatenation")
        << declareS
        << callStatement("RAISE_APPLICATION_ERROR",
                         {expression("-20001"), concat("expression", "'Bad: '", "s")})
        << QString()
        << QStringList{"DECLARE", "s varchar;", "begin",
                       "RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = COALESCE(('Bad: ' "
                       "|| coalesce(s,''))::text, ''), DETAIL = 'ORA-20001';"};
    QTest::newRow("raise_application_error with a literal message")
        << QString()
        << callStatement("RAISE_APPLICATION_ERROR", {expression("-20999"), expression("'x'")})
        << QString()
        << QStringList{"begin", "RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = 'x', "
                                "DETAIL = 'ORA-20999';"};
    // A computed number builds the detail at run time: x = -20001 gives 'ORA' || '-20001', the
    // same 'ORA-20001' as the literal case.
    QTest::newRow("raise_application_error with a computed number and a variable message")
        << declareX + declareS
        << callStatement("raise_application_error", {expression("x"), expression("s")}) << QString()
        << QStringList{"DECLARE", "x numeric;", "s varchar;", "begin",
                       "RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = COALESCE((s)::text, "
                       "''), DETAIL = 'ORA' || (x)::text;"};

    // EXECUTE IMMEDIATE.
    const QString literal =
        expression("'update t set a = :a, b = :b, c = '':not_bound'', d = x::int where e = :a'");
    // The two :a occurrences get $1 and $3 because numbering follows occurrence, not name. Three
    // binds match three placeholders, and neither the quoted '':not_bound'' nor the x::int cast is
    // touched.
    QTest::newRow("placeholders numbered by occurrence, quoted texts and casts left alone")
        << declareX
        << executeImmediate(
               literal, {},
               {bind(expression("x")), bind(expression("2")), bind(expression("x"), "IN")})
        << QString()
        << QStringList{"DECLARE", "x numeric;", "begin",
                       "EXECUTE 'update t set a = $1, b = $2, c = '':not_bound'', d = x::int "
                       "where e = $3' USING x, 2, x;"};
    // INTO is written STRICT, so a SELECT that returns no row raises.
    QTest::newRow("INTO before USING, numbered placeholders")
        << declareX
        << executeImmediate(expression("'select :1 + :2 from dual'"), {"x"},
                            {bind(expression("1")), bind(expression("x"))})
        << QString()
        << QStringList{"DECLARE", "x numeric;", "begin",
                       "EXECUTE 'select $1 + $2 from dual' INTO STRICT x USING 1, x;"};
    // A text known only at run time is passed through kep_numbered_placeholders when it runs.
    QTest::newRow("text built at run time: numbered when it runs")
        << declareS
        << executeImmediate(concat("expression", "'delete from t where a = '", "s"), {},
                            {bind(expression("1"))})
        << QString()
        << QStringList{"DECLARE", "s varchar;", "begin",
                       "EXECUTE kep_numbered_placeholders('delete from t where a = ' || "
                       "coalesce(s,'')) USING 1;"};
    // Two binds for one placeholder: the text is still converted, with a marker line above it.
    QTest::newRow("more arguments than placeholders: marked")
        << QString()
        << executeImmediate(expression("'delete from t where a = :a'"), {},
                            {bind(expression("1")), bind(expression("2"))})
        << QString()
        << QStringList{"begin", "--<EXECUTE IMMEDIATE USING>",
                       "EXECUTE 'delete from t where a = $1' USING 1, 2;"};
    // An OUT bind is passed as an ordinary USING argument, with a marker line above it.
    QTest::newRow("OUT bind: marked")
        << declareX
        << executeImmediate(expression("'begin :r := 1; end;'"), {}, {bind(expression("x"), "OUT")})
        << QString()
        << QStringList{"DECLARE", "x numeric;", "begin", "--<EXECUTE IMMEDIATE USING OUT>",
                       "EXECUTE 'begin $1 := 1; end;' USING x;"};
    // Without USING the :a placeholder is left as written.
    QTest::newRow("without USING the text stays as written")
        << QString() << executeImmediate(expression("'select :a from dual'"), {}, {}) << QString()
        << QStringList{"begin", "EXECUTE 'select :a from dual';"};
}

void TestOraToPGExceptions::routineBody() {
    QFETCH(QString, declarations);
    QFETCH(QString, body);
    QFETCH(QString, handlers);
    TOracleToPostGre converter;
    QVERIFY(WalkTree(converter, script(function("F", {}, "NUMBER", declarations, body, handlers))));
    // Codes are renumbered before comparing, so the rows hold whatever actual codes the converter
    // chooses.
    QTEST(withNumberedCodes(bodyOf(converter.FPGOutput, QStringLiteral("F"))), "expected");
}

void TestOraToPGExceptions::packageExceptionsKeepTheirCodes() {
    // The header's exception is met in the first pass only; the body's and the routines' in
    // both, in the same order.
    const QString header = package(
        "PKG_E", false, declaration("e_header", "EXCEPTION") + declaration("nLimit", "NUMBER"));
    // Each exception is named in a different way: the header's bare, the body's qualified and in
    // other case, and the routine's own local one.
    const QString raiseAll = raise("e_header") + raise("PKG_E.E_BODY") + raise("e_local");
    const QString body =
        package("PKG_E", true,
                declaration("e_body", "EXCEPTION") +
                    function("F_ONE", {}, "NUMBER", declaration("e_local", "EXCEPTION"), raiseAll,
                             handler({"PKG_E.e_header", "e_local"}, kOne)) +
                    procedure("P_TWO", {}, declaration("e_local", "EXCEPTION"), raiseAll));
    // F_ONE and P_TWO each declare their own e_local; below, these get <code 3> and <code 4>,
    // while the package's two exceptions share codes 1 and 2 in both routines.
    TOracleToPostGre converter;
    QVERIFY(ConvertPackage(converter, "PKG_E", header, body));

    // Exceptions are no package variables: the only accessors are those of nLimit.
    QCOMPARE(converter.ListaFunctii,
             QStringList({"PKG_E_SETnLimit", "PKG_E_nLimit", "PKG_E_GETnLimit", "PKG_E_F_ONE",
                          "PKG_E_P_TWO"}));
    // %1 takes the renumbered code of each routine's own e_local.
    const QString raiseLocal = QStringLiteral("RAISE EXCEPTION USING ERRCODE = '%1', MESSAGE = "
                                              "'e_local';");
    const QStringList raisePackage{
        "RAISE EXCEPTION USING ERRCODE = '<code 1>', MESSAGE = 'e_header';",
        "RAISE EXCEPTION USING ERRCODE = '<code 2>', MESSAGE = 'PKG_E.E_BODY';"};
    // Numbered over the whole output, so that both routines show the same package codes.
    const QStringList output = withNumberedCodes(converter.FPGOutput);
    // The handler's PKG_E.e_header resolves to the same <code 1> as the bare e_header raised.
    QCOMPARE(bodyOf(output, "PKG_E_F_ONE"),
             QStringList({"DECLARE", "begin"})
                 << raisePackage << raiseLocal.arg("<code 3>")
                 << "EXCEPTION WHEN SQLSTATE '<code 1>' OR SQLSTATE '<code 3>' THEN"
                 << "KEP_Result :=  1;"
                 << "RETURN;");
    QCOMPARE(bodyOf(output, "PKG_E_P_TWO"), QStringList({"DECLARE", "begin"})
                                                << raisePackage << raiseLocal.arg("<code 4>"));
}

// Fresh converters with the packages in the other order give the same codes, so a code depends on
// the package and the exception, not on the order of conversion.
void TestOraToPGExceptions::codesFollowTheException() {
    // The first exception of two packages: a handler of one must not catch the other.
    TOracleToPostGre converter;
    const QStringList first = packageCodes(converter, "PKG_A", {"e_x"});
    const QStringList second = packageCodes(converter, "PKG_B", {"e_x"});
    QCOMPARE(first.size(), 1);
    QCOMPARE(second.size(), 1);
    QVERIFY2(isUserExceptionCode(first.first()), qPrintable(first.first()));
    QVERIFY2(isUserExceptionCode(second.first()), qPrintable(second.first()));
    // Same exception name in two packages, yet different codes.
    QVERIFY(first != second);

    // Another converter, packages in the other order: the same codes.
    TOracleToPostGre again;
    QCOMPARE(packageCodes(again, "PKG_B", {"e_x"}), second);
    QCOMPARE(packageCodes(again, "PKG_A", {"e_x"}), first);

    // Keys whose hash gives the same code: the second exception still gets a code of its own.
    const QStringList clashing = packageCodes(converter, "PKG_C", {"e_11619", "e_22020"});
    // Both exceptions of PKG_C are still raised with one code each.
    QCOMPARE(clashing.size(), 2);
    QVERIFY2(isUserExceptionCode(clashing[0]), qPrintable(clashing[0]));
    QVERIFY2(isUserExceptionCode(clashing[1]), qPrintable(clashing[1]));
    // Distinct codes even for this pair of names.
    QVERIFY(clashing[0] != clashing[1]);
}

KEP_CONVERTER_TEST_MAIN(TestOraToPGExceptions)
#include "tst_oratopgexceptions.moc"
