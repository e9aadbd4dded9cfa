// Expression translation: small hand-written expression elements and the Oracle and PostgreSQL
// texts they become, with a catalogue and the globals of a package being converted.

#include "ConverterTestSupport.h"
#include "KeldField.h"
#include "OraToPostGre.h"
#include "ParseTreeBuilder.h"

#include <QTest>

namespace {

using namespace ParseTree;

// A qualified column: its full name and its bare part.
QString column(const QString& tag, const QString& full, const QString& part) {
    // Builds a simple_object_name_t element whose objectName carries both names. The .arg order
    // puts part into %1 (part_name) and full into %2 (full_name), so column(e, "T.COL", "COL")
    // gives part_name COL and full_name T.COL.
    return element(tag, "simple_object_name_t",
                   QStringLiteral("<column_referenced_expr><objectName object_type=\"column\">"
                                  "<part_name>%1</part_name><full_name>%2</full_name>"
                                  "</objectName></column_referenced_expr>")
                       .arg(part, full));
}

// Appends one posted row to the catalogue table. Both OraParams and PGParams get pgParams, and
// that count is the number of argument slots in the expected calls: PKG_A.F is given 3, and
// PKG_A.F(A) becomes PKG_A_F(NULL,A,NULL). Leaving variable and type empty catalogues a plain
// routine; filling them ties the routine to a package variable.
void addCatalogueRow(TKeldMemTable& table, const QString& package, const QString& function,
                     int pgParams, const QString& variable = QString(),
                     const QString& type = QString()) {
    table.Append();
    table.FieldByName("NumeSkema")->SetAsString("MARTOR");
    table.FieldByName("NumePacket")->SetAsString(package);
    table.FieldByName("NumeFunctie")->SetAsString(function);
    table.FieldByName("NumeOriginal")->SetAsString(function);
    table.FieldByName("OraParams")->SetAsInteger(pgParams);
    table.FieldByName("PGParams")->SetAsInteger(pgParams);
    table.FieldByName("TipObiect")->SetAsString("FUNCTION");
    table.FieldByName("ExistaInOracle")->SetAsInteger(1);
    table.FieldByName("NumeVarGlobala")->SetAsString(variable);
    table.FieldByName("TipData")->SetAsString(type);
    table.Post();
}

} // namespace

// Data-driven checks of TranslateExpression on small parse-tree fragments, comparing both the
// Oracle text and the PostgreSQL text, plus two checks on the walk state.
class TestOraToPGExpressions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void translate_data();
    void translate();
    void leftOperandFlagRestored();
    void firstPassKeepsPackageVariableNames();

private:
    // Loads xml into m_doc and translates its root. With statement set, the fragment is first
    // wrapped in plsql_basic_statement.
    TStringResult translate(const QString& xml, bool statement = false, bool isUpdateSet = false);

    // Rebuilt in init and released in cleanup, so the package variables and catalogue rows set up
    // for one data row never carry over to the next.
    std::unique_ptr<TOracleToPostGre> m_converter;
    // Reused by every call to translate. Each load replaces the previous tree, so a node is valid
    // only until the next load.
    pugi::xml_document m_doc;
};

// Sets up the package Pkg_Cur with two variables: nSuma has an initial value of 7.25 and sCod has
// none. It also adds the catalogue rows that the routine-call rows in translate_data rely on.
void TestOraToPGExpressions::init() {
    m_converter = std::make_unique<TOracleToPostGre>();
    TOracleToPostGre& c = *m_converter;
    c.SkemaOraMartor = QStringLiteral("MARTOR");
    // The package name becomes the prefix of the current_setting keys, as in 'Pkg_Cur.nSuma'.
    c.SetPackageName(QStringLiteral("Pkg_Cur"));
    AddPackageVariable(c, "nSuma", "NUMBER(15,2)", "7.25");
    AddPackageVariable(c, "sCod", "VARCHAR2(20)", QString());
    addCatalogueRow(c.FFunctii, "PKG_A", "F", 3);
    // PKG_B's getter is catalogued with variable VB. The expected text still calls PKG_B_GETVB
    // rather than reading VB inline.
    addCatalogueRow(c.FFunctii, "PKG_B", "GETVB", 2, "VB", "NUMBER");
    addCatalogueRow(c.FFunctii, "PKG_CATEGCONST", "GETVALCONSTANTA", 2);
    addCatalogueRow(c.FFunctii, "PKG_CARNETEDOC", "SOLVENUMARDOC", 3);
    // A routine whose name only extends SOLVENUMARDOC, so the test can show that the
    // second-argument cast applies to the exact name alone.
    addCatalogueRow(c.FFunctii, "PKG_CARNETEDOC", "SOLVENUMARDOCX", 3);
    addCatalogueRow(c.FFunctii, "PKG_GLOBALS", "GETUSERID", 2);
    // These two rows are near-misses of PKG_GLOBALS.GETUSERID, one with an added suffix and one
    // with a prefix on the package. Both are expected to translate as ordinary catalogued calls.
    addCatalogueRow(c.FFunctii, "PKG_GLOBALS", "GETUSERID_OLD", 2);
    addCatalogueRow(c.FFunctii, "XPKG_GLOBALS", "GETUSERID", 2);
    // The set of rows in FunctiiSet is what lets PKG_B.VT be read through
    // current_setting('PKG_B.VT'), even though Pkg_Cur does not declare VT.
    addCatalogueRow(c.FunctiiSet(), "PKG_B", "GETVB", 2, "VB", "NUMBER");
    addCatalogueRow(c.FunctiiSet(), "PKG_B", "SETVT", 1, "VT", "VARCHAR2(5)");
}

void TestOraToPGExpressions::cleanup() {
    m_converter.reset();
}

// With statement set, the root is the plsql_basic_statement wrapper and the node translated is its
// first child. The expected PERFORM forms come only from rows that pass true here.
TStringResult TestOraToPGExpressions::translate(const QString& xml, bool statement,
                                                bool isUpdateSet) {
    const QString text =
        statement ? "<plsql_basic_statement>" + xml + "</plsql_basic_statement>" : xml;
    const QByteArray utf8 = text.toUtf8();
    // When the XML does not load, both texts come back as "<bad xml>". The comparison then fails
    // on a visible value instead of walking an empty tree.
    if (!m_doc.load_buffer(utf8.constData(), size_t(utf8.size())))
        return {"<bad xml>", "<bad xml>"};
    pugi::xml_node node = m_doc.document_element();
    if (statement)
        node = node.first_child();
    return m_converter->TranslateExpression(node, isUpdateSet);
}

// Each row holds a fragment, two flags (statement context and update-set list) and the expected
// Oracle and PostgreSQL texts.
void TestOraToPGExpressions::translate_data() {
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("statement");
    QTest::addColumn<bool>("isUpdateSet");
    QTest::addColumn<QString>("ora");
    QTest::addColumn<QString>("pg");
    const QString e = QStringLiteral("expression");
    // Shared operands that are tagged first_expr and second_expr, the tags by which the binary
    // builders below place their operands.
    const QString a = name("first_expr", "A");
    const QString one = constant("second_expr", "1");
    // Statement context and update-set mode both default to off, so most rows give only the
    // fragment and the two texts.
    auto row = [](const char* tag, const QString& xml, const QString& ora, const QString& pg,
                  bool statement = false, bool isUpdateSet = false) {
        QTest::newRow(tag) << xml << statement << isUpdateSet << ora << pg;
    };

    // Names and constants.
    row("constant", constant(e, "'x'"), "'x'", "'x'");
    // An element kind the translator does not handle yields empty text on both sides.
    row("unknown kind is empty", element(e, "no_such_t", ""), "", "");
    row("column", name(e, "A"), "A", "A");
    // An objectName without a full_name also gives empty text on both sides.
    row("name without full_name is empty",
        element(e, "simple_object_name_t",
                "<column_referenced_expr><objectName/></column_referenced_expr>"),
        "", "");
    row("sysdate", name(e, "SYSDATE", "unknown"), "SYSDATE", "LOCALTIMESTAMP(0)");
    row("column_id", name(e, "column_id"), "column_id", "ORDINAL_POSITION");
    // The qualifier T is kept, and only the DATA_LENGTH part is renamed.
    row("qualified data_length", name(e, "T.DATA_LENGTH"), "T.DATA_LENGTH",
        "T.CHARACTER_MAXIMUM_LENGTH");
    row("other object kinds keep their names", name(e, "SYSDATE", "table"), "SYSDATE", "SYSDATE");
    row("quotes removed from columns", name(e, "T.\"Ab\""), "T.\"Ab\"", "T.Ab");
    // In an update's set list the bare part_name is used: full_name T.COL becomes COL. The next
    // row passes the same element without the flag and keeps T.COL.
    row("qualifier dropped in an update's set list", column(e, "T.COL", "COL"), "T.COL", "COL",
        false, true);
    row("qualifier kept elsewhere", column(e, "T.COL", "COL"), "T.COL", "T.COL");
    // The sequence name is uppercased and quoted inside NEXTVAL('SEQ_DOC').
    row("sequence", name(e, "seq_doc.nextval", "unknown"), "seq_doc.nextval", "NEXTVAL('SEQ_DOC')");

    // Package variables.
    row("package variable with an initial value", name(e, "nSuma", "unknown"), "nSuma",
        "(CASE WHEN current_setting('Pkg_Cur.nSuma', true) IS NULL THEN 7.25 ELSE "
        "NULLIF(current_setting('Pkg_Cur.nSuma', true), '')::numeric END)");
    // The lookup finds nSuma's initial value 7.25 despite the uppercase spelling. The key joins
    // the package name as set (Pkg_Cur) with the variable as written (NSUMA).
    row("qualified package variable", name(e, "PKG_CUR.NSUMA", "unknown"), "PKG_CUR.NSUMA",
        "(CASE WHEN current_setting('Pkg_Cur.NSUMA', true) IS NULL THEN 7.25 ELSE "
        "NULLIF(current_setting('Pkg_Cur.NSUMA', true), '')::numeric END)");
    // Without an initial value there is no CASE fallback, and a VARCHAR2 variable gets no cast. An
    // unset or empty setting reads as NULL through NULLIF.
    row("text package variable without one", name(e, "sCod", "unknown"), "sCod",
        "NULLIF(current_setting('Pkg_Cur.sCod', true), '')");
    // The variable VT comes from the FunctiiSet row, and its key keeps the package name as
    // written, PKG_B.
    row("variable of another package", name(e, "PKG_B.VT", "unknown"), "PKG_B.VT",
        "NULLIF(current_setting('PKG_B.VT', true), '')");
    // The left operand of an assignment stays a bare name, while the same kind of name on the
    // right is read from its setting.
    row("package variable on the left of an assignment",
        operation(e, "assignment_t", "assignment_expr", "", name("first_expr", "nSuma", "unknown"),
                  name("second_expr", "sCod", "unknown")),
        "nSuma = sCod", "nSuma = NULLIF(current_setting('Pkg_Cur.sCod', true), '')");

    // Catalogued routines named without arguments.
    row("catalogued function read", name(e, "PKG_A.F", "unknown"), "PKG_A.F",
        "(SELECT PKG_A_F.KEP_RESULT FROM PKG_A_F(NULL,NULL,NULL))");
    // In statement context the same catalogued read becomes a PERFORM, with the same three NULL
    // slots.
    row("catalogued function as a statement", name(e, "PKG_A.F", "unknown"), "PKG_A.F",
        "PERFORM PKG_A_F(NULL,NULL,NULL)", true);
    // A routine outside the catalogue gets no argument slots, only empty parentheses.
    row("unknown routine as a statement", name(e, "DoIt", "unknown"), "DoIt", "PERFORM DoIt()",
        true);
    // Another package's getter is called: it alone knows its variable's initial value.
    row("getter of another package called", name(e, "PKG_B.GETVB", "unknown"), "PKG_B.GETVB",
        "(SELECT PKG_B_GETVB.KEP_RESULT FROM PKG_B_GETVB(NULL,NULL))");
    // Getters of the session's working values are known by name, matched whole: a routine whose
    // name merely contains one is called.
    row("session getter read inline", name(e, "PKG_GLOBALS.GETUSERID", "unknown"),
        "PKG_GLOBALS.GETUSERID",
        "NULLIF(current_setting('PKG_GLOBALS.USERID', true), '')::numeric");
    // GETUSERID_OLD only begins like the session getter. It is called like any catalogued routine
    // with its two NULL slots.
    row("name ending like a session getter is called",
        name(e, "PKG_GLOBALS.GETUSERID_OLD", "unknown"), "PKG_GLOBALS.GETUSERID_OLD",
        "(SELECT PKG_GLOBALS_GETUSERID_OLD.KEP_RESULT FROM PKG_GLOBALS_GETUSERID_OLD(NULL,NULL))");
    // This row is the same near-miss, but on the package side: XPKG_GLOBALS only ends like
    // PKG_GLOBALS.
    row("name starting like a session getter is called",
        name(e, "XPKG_GLOBALS.GETUSERID", "unknown"), "XPKG_GLOBALS.GETUSERID",
        "(SELECT XPKG_GLOBALS_GETUSERID.KEP_RESULT FROM XPKG_GLOBALS_GETUSERID(NULL,NULL))");

    // Comparisons.
    row("comparison", compare(e, "=", a, one), " A = 1", " A = 1");
    // A missing second operand leaves the operator dangling on both sides instead of emptying the
    // text.
    row("comparison without its second operand", compare(e, "=", a, QString()), " A =", " A =");
    // Any other comparison reads the count the routine keeps after each data change.
    row("rowcount compared with another number",
        compare(e, "=", name("first_expr", "sql%rowcount", "unknown"), one), " sql%rowcount = 1",
        " kep_sql_rowcount = 1");
    // Only the comparison of sql%rowcount with 0 becomes NOT FOUND. Comparing it with 1 in the
    // previous row reads kep_sql_rowcount.
    row("rowcount zero is not found",
        compare(e, "=", name("first_expr", "sql%rowcount", "unknown"),
                constant("second_expr", "0")),
        " sql%rowcount = 0", "NOT FOUND");
    // The query holding it makes a row-number comparison its LIMIT (tst_oratopgqueries).
    row("rownum stays a comparison", compare(e, "=", name("first_expr", "rownum", "unknown"), one),
        " rownum = 1", " rownum = 1");
    // The routine is catalogued with 2 parameters, so 'X' fills the slot after the leading NULL.
    // The numeric literal on the right is quoted to '5'.
    row("category constants compare as text",
        compare(e, "=", call("first_expr", "PKG_CATEGCONST.GETVALCONSTANTA", expressions({"'X'"})),
                constant("second_expr", "5")),
        " PKG_CATEGCONST.GETVALCONSTANTA('X') = 5",
        " (SELECT PKG_CATEGCONST_GETVALCONSTANTA.KEP_RESULT FROM "
        "PKG_CATEGCONST_GETVALCONSTANTA(NULL,'X')) = '5'");

    // Operators.
    row("arithmetic", arithmetic(e, "+", a, one), "A + 1", "A + 1");
    row("unary minus", operation(e, "unary_minus_t", "unary_expr", "", a, QString()), "-A", "-A");
    row("prior", prior(e, "A"), "prior A", "prior A");
    row("and", logicalAnd(e, a, name("second_expr", "B")), "A AND B", "A AND B");
    row("not", operation(e, "logical_not_t", "not_expr", "", a, QString()), " NOT A", " NOT A");
    // Each name operand is wrapped in coalesce(...,''), and the whole result in NULLIF(...,''). A
    // result that is an empty string therefore comes out as NULL, as it does in Oracle.
    row("concatenation of names", binary(e, "concatenate_t", "||", a, name("second_expr", "B")),
        "A || B", "NULLIF(coalesce(A,'') || coalesce(B,''),'')");
    // The literal on the left is left unwrapped. DATADOC is formatted as dd.mm.yyyy before being
    // coalesced.
    row("concatenation with a date",
        binary(e, "concatenate_t", "||", constant("first_expr", "'X'"),
               name("second_expr", "DATADOC")),
        "'X' || DATADOC", "'X' || coalesce(To_Char(DATADOC,'dd.mm.yyyy'),'')");
    // CODART is cast to varchar inside its coalesce, and the outer NULLIF is absent because one
    // operand is a literal.
    row("concatenation with a code",
        binary(e, "concatenate_t", "||", constant("first_expr", "'X'"),
               name("second_expr", "CODART")),
        "'X' || CODART", "'X' || coalesce(CODART::varchar ,'')");
    // A TO_CHAR call is already text, so it is only coalesced and not cast again.
    row("concatenation with a formatted date",
        binary(e, "concatenate_t", "||", constant("first_expr", "'X'"),
               call("second_expr", "TO_CHAR", expressions({"DATADOC", "'yyyy'"}))),
        "'X' || TO_CHAR(DATADOC, 'yyyy')", "'X' || coalesce(TO_CHAR(DATADOC, 'yyyy'),'')");
    // The inner concatenation is translated first (CODART coalesced, '-' untouched), and the whole
    // result is then coalesced once more as the right operand.
    row("concatenation nested on the right",
        binary(e, "concatenate_t", "||", constant("first_expr", "'X'"),
               binary("second_expr", "concatenate_t", "||", name("first_expr", "CODART"),
                      constant("second_expr", "'-'"))),
        "'X' || CODART || '-'", "'X' || coalesce(coalesce(CODART::varchar ,'') || '-','')");
    row("list",
        element(e, "list_t",
                "<list_expr><expression_list>" + expressions({"1", "'b'"}).join(QString()) +
                    "</expression_list></list_expr>"),
        "(1, 'b')", "(1, 'b')");
    // A two-item list tagged second_expr, shared by the IN and NOT IN rows.
    const QString list = element("second_expr", "list_t",
                                 "<list_expr><expression_list>" + expressions({"1", "2"}).join("") +
                                     "</expression_list></list_expr>");
    row("in", operation(e, "in_t", "in_expr", "", a, list), "A IN (1, 2)", "A IN (1, 2)");
    // The not attribute is accepted both as "true" here and as "TRUE" in the IS NOT NULL row.
    row("not in", operation(e, "in_t", "in_expr", "not=\"true\"", a, list), "A NOT IN (1, 2)",
        "A NOT IN (1, 2)");
    row("is null", operation(e, "null_t", "null_expr", "", a, QString()), "A IS NULL ",
        "A IS NULL ");
    row("is not null", operation(e, "null_t", "null_expr", "not=\"TRUE\"", a, QString()),
        "A IS NOT NULL ", "A IS NOT NULL ");
    // The two bounds, tagged second_expr and third_expr, follow the tested operand inside
    // between_expr.
    const QString bounds = one + constant("third_expr", "9");
    row("between", element(e, "between_t", "<between_expr>" + a + bounds + "</between_expr>"),
        "A BETWEEN 1 AND 9", "A BETWEEN 1 AND 9");
    row("not between",
        element(e, "between_t", "<between_expr not=\"TRUE\">" + a + bounds + "</between_expr>"),
        "A NOT BETWEEN 1 AND 9", "A NOT BETWEEN 1 AND 9");
    // Without third_expr the whole BETWEEN translates to empty text.
    row("between without its upper bound",
        element(e, "between_t", "<between_expr>" + a + one + "</between_expr>"), "", "");
    row("like",
        operation(e, "pattern_matching_t", "like_expr", "", a, constant("second_expr", "'x%'")),
        "A LIKE 'x%'", "A LIKE 'x%'");
    row("not like",
        operation(e, "pattern_matching_t", "like_expr", "not=\"TRUE\"", a,
                  constant("second_expr", "'x%'")),
        "A NOT LIKE 'x%'", "A NOT LIKE 'x%'");
    // The padding inside the parentheses is kept as produced, and the inner SYSDATE is still
    // translated.
    row("parenthesis", parenthesis(e, name("first_expr", "SYSDATE", "unknown")), "(  SYSDATE) ",
        "(  LOCALTIMESTAMP(0)) ");
    row("source token", element(e, "simple_source_token_t", "<unknown_expr>*</unknown_expr>"), "*",
        "*");
    // The \r\n separators are part of the expected text, so a change in line breaks fails this
    // row.
    row("searched case",
        element(e, "case_t",
                "<case_expr><when_then_clause>" +
                    operation("search_expression", "null_t", "null_expr", "", a, QString()) +
                    constant("result_expression", "0") + "</when_then_clause>" +
                    name("else_expression", "A") + "</case_expr>"),
        "CASE \r\n WHEN A IS NULL  THEN 0\r\n ELSE A\r\n END ",
        "CASE \r\n WHEN A IS NULL  THEN 0\r\n ELSE A\r\n END ");
    // Without an ELSE branch an empty line is left before END, and the input expression SYSDATE is
    // translated too.
    row("simple case without else",
        element(e, "case_t",
                "<case_expr>" + name("input_expression", "SYSDATE", "unknown") +
                    "<when_then_clause>" + constant("search_expression", "1") +
                    constant("result_expression", "'a'") + "</when_then_clause></case_expr>"),
        "CASE SYSDATE\r\n WHEN 1 THEN 'a'\r\n\r\n END ",
        "CASE LOCALTIMESTAMP(0)\r\n WHEN 1 THEN 'a'\r\n\r\n END ");

    // Built-in functions.
    row("nvl", call(e, "NVL", expressions({"A", "0"})), "NVL(A, 0)", "COALESCE(A, 0)");
    // Arguments after the first are taken in pairs, each becoming WHEN S=value THEN result. An odd
    // trailing argument becomes the ELSE branch.
    row("decode", call(e, "DECODE", expressions({"S", "1", "'A'", "2", "'B'", "'C'"})),
        "DECODE(S, 1, 'A', 2, 'B', 'C')",
        "CASE \r WHEN  S=1 THEN 'A' WHEN  S=2 THEN 'B' ELSE  'C' END ");
    // A NULL search value becomes IS NULL rather than =NULL. The lowercase function name is
    // matched as well.
    row("decode with null", call(e, "decode", expressions({"S", "NULL", "'-'", "S"})),
        "decode(S, NULL, '-', S)", "CASE \r WHEN  S IS NULL THEN '-' ELSE  S END ");
    // With only two arguments there is no pair to expand, so DECODE is left as written.
    row("decode with two arguments", call(e, "DECODE", expressions({"S", "1"})), "DECODE(S, 1)",
        "DECODE(S, 1)");
    // Only the one-argument TO_CHAR becomes kep_to_char. The next row keeps to_char when a format
    // is given.
    row("to_char, one argument", call(e, "TO_CHAR", expressions({"N"})), "TO_CHAR(N)",
        "kep_to_char(N)");
    row("to_char with a format", call(e, "to_char", expressions({"D", "'dd.mm.yyyy'"})),
        "to_char(D, 'dd.mm.yyyy')", "to_char(D, 'dd.mm.yyyy')");
    row("to_number", call(e, "TO_NUMBER", expressions({"S"})), "TO_NUMBER(S)", "S::numeric");
    // A compound argument is parenthesised before ::numeric, while the bare name S two rows up is
    // cast directly.
    row("to_number of an expression",
        call(e, "TO_NUMBER",
             {binary(e, "concatenate_t", "||", constant("first_expr", "'1'"),
                     constant("second_expr", "'2'"))}),
        "TO_NUMBER('1' || '2')", "('1' || '2')::numeric");
    // Of the three TRUNC rows, only the one-argument call over DATADOC becomes
    // DATE_TRUNC('DAY',...).
    row("trunc of a date", call(e, "TRUNC", expressions({"DATADOC"})), "TRUNC(DATADOC)",
        "DATE_TRUNC('DAY',DATADOC)");
    row("trunc of a number", call(e, "TRUNC", expressions({"SUMA"})), "TRUNC(SUMA)", "TRUNC(SUMA)");
    row("trunc of a date with a format", call(e, "TRUNC", expressions({"DATADOC", "'MM'"})),
        "TRUNC(DATADOC, 'MM')", "TRUNC(DATADOC, 'MM')");
    // The value is always cast to numeric. The precision is cast to int only when it is not a
    // literal, as P is in the next row.
    row("round with a literal", call(e, "ROUND", expressions({"V", "2"})), "ROUND(V, 2)",
        "ROUND((V)::numeric, 2)");
    row("round with a name", call(e, "ROUND", expressions({"V", "P"})), "ROUND(V, P)",
        "ROUND((V)::numeric, (P)::int)");
    row("bitand", call(e, "BITAND", expressions({"A", "4"})), "BITAND(A, 4)",
        "(CAST(A AS INTEGER) & 4)");
    row("listagg", call(e, "LISTAGG", expressions({"X", "','"})), "LISTAGG(X, ',')",
        "STRING_AGG(X, ',')");
    // These one-argument aggregate rows both gain the ',' separator.
    row("stragg3200", call(e, "STRAGG3200", expressions({"X"})), "STRAGG3200(X)",
        "STRING_AGG(X,',')");
    row("string_agg", call(e, "STRING_AGG", expressions({"X"})), "STRING_AGG(X)",
        "STRING_AGG(X,',')");
    // Only the second argument of SOLVENUMARDOC is cast to character varying. The row after it
    // shows SOLVENUMARDOCX keeping B as written.
    row("solvenumardoc's second argument",
        call(e, "PKG_CARNETEDOC.SOLVENUMARDOC", expressions({"A", "B"})),
        "PKG_CARNETEDOC.SOLVENUMARDOC(A, B)",
        "(SELECT PKG_CARNETEDOC_SOLVENUMARDOC.KEP_RESULT FROM "
        "PKG_CARNETEDOC_SOLVENUMARDOC(NULL,A, (B)::character varying))");
    row("a routine named like solvenumardoc keeps its arguments",
        call(e, "PKG_CARNETEDOC.SOLVENUMARDOCX", expressions({"A", "B"})),
        "PKG_CARNETEDOC.SOLVENUMARDOCX(A, B)",
        "(SELECT PKG_CARNETEDOC_SOLVENUMARDOCX.KEP_RESULT FROM "
        "PKG_CARNETEDOC_SOLVENUMARDOCX(NULL,A, B))");
    // TRIM is wrapped in NULLIF(...,'') so that an empty result becomes NULL.
    row("trim",
        call(e, "TRIM", {}, "trim_t",
             "<trim_function>" + name("source_expr", "A") + "</trim_function>"),
        "TRIM( A)", "NULLIF(TRIM( A),'')");
    row("extract",
        call(e, "EXTRACT", {}, "extract_t",
             "<extract_function><time>YEAR</time>" + name("expression", "SYSDATE", "unknown") +
                 "</extract_function>"),
        "EXTRACT( YEAR FROM SYSDATE)", "EXTRACT( YEAR FROM LOCALTIMESTAMP(0))");
    // The Oracle type NUMBER(5) is rewritten as numeric(5) inside the CAST.
    row("cast",
        call(e, "CAST", {}, "cast_t",
             "<cast_function>" + name("expression", "A") +
                 "<datatype><value>NUMBER(5)</value></datatype></cast_function>"),
        "CAST( A AS NUMBER(5))", "CAST( A AS numeric(5))");
    // A functionCall without a name yields empty text on both sides.
    row("call without a name is empty",
        element(e, "function_t", "<functionCall_expr><functionCall/></functionCall_expr>"), "", "");
    // KEEP (DENSE_RANK LAST) is rebuilt as a subquery. The values and sort keys are unnested
    // together, ranked by the key DESC NULLS FIRST, and MAX is taken over rank 1.
    row("max keep dense_rank",
        call(e, "MAX", expressions({"A"}), "unknown_t",
             "<keep_dense_rank last=\"TRUE\"><order_by_clause><order_by_item sort_order=\"none\">" +
                 name("sort_key", "D") + "</order_by_item></order_by_clause></keep_dense_rank>"),
        "MAX(A) KEEP (DENSE_RANK LAST ORDER BY D)",
        "(SELECT MAX(kep_keep.v) FROM (SELECT kep_u.*, dense_rank() OVER (ORDER BY kep_u.k1 DESC "
        "NULLS FIRST) AS kep_rank FROM unnest(array_agg(A), array_agg(D)) AS kep_u(v, k1)) "
        "kep_keep WHERE kep_keep.kep_rank = 1)");

    // Calls of routines.
    row("catalogued call", call(e, "PKG_A.F", expressions({"A"})), "PKG_A.F(A)",
        "(SELECT PKG_A_F.KEP_RESULT FROM PKG_A_F(NULL,A,NULL))");
    row("catalogued call as a statement", call(e, "PKG_A.F", expressions({"A"})), "PKG_A.F(A)",
        "PERFORM PKG_A_F(NULL,A,NULL)", true);
    row("unknown call as a statement", call(e, "Log_It", expressions({"'x'"})), "Log_It('x')",
        "PERFORM Log_It('x')", true);
    // Oracle text has no parentheses for an argument-less call, but the PERFORM form always gets
    // ().
    row("unknown call without arguments as a statement", call(e, "Log_It", {}), "Log_It",
        "PERFORM Log_It()", true);
}

// Both the Oracle and the PostgreSQL texts of every row must match.
void TestOraToPGExpressions::translate() {
    QFETCH(QString, xml);
    QFETCH(bool, statement);
    QFETCH(bool, isUpdateSet);
    const TStringResult result = translate(xml, statement, isUpdateSet);
    QTEST(result.Ora, "ora");
    QTEST(result.PG, "pg");
}

// Checks that the flag raised while translating the left operand of an assignment is cleared
// afterwards. Here the left nSuma stays bare, the right nSuma is read from its setting, and
// inLeftOperand is false at the end.
void TestOraToPGExpressions::leftOperandFlagRestored() {
    const QString assignment =
        operation("expression", "assignment_t", "assignment_expr", "",
                  name("first_expr", "nSuma", "unknown"), name("second_expr", "nSuma", "unknown"));
    TTestWalk walk;
    walk.state().setPackageName(QStringLiteral("Pkg_Cur"));
    walk.addPackageVariable("nSuma", "NUMBER(15,2)", "7.25");
    QCOMPARE(walk.translate(assignment).PG,
             "nSuma = (CASE WHEN current_setting('Pkg_Cur.nSuma', true) IS NULL THEN 7.25 ELSE "
             "NULLIF(current_setting('Pkg_Cur.nSuma', true), '')::numeric END)");
    // If the flag were left set, later names would still be translated as assignment targets.
    QVERIFY(!walk.state().inLeftOperand());
}

void TestOraToPGExpressions::firstPassKeepsPackageVariableNames() {
    TTestWalk walk;
    walk.state().setPackageName(QStringLiteral("Pkg_Cur"));
    walk.addPackageVariable("nSuma", "NUMBER(15,2)", "7.25");
    // The value returned by firstPass(true) is kept in a local until the function ends, so it
    // lives across the translate call. During that call the package variable comes back unchanged
    // as nSuma.
    const auto firstPass = walk.state().firstPass(true);
    QCOMPARE(walk.translate(name("expression", "nSuma", "unknown")).PG, QStringLiteral("nSuma"));
}

// Expands to the test's entry point.
KEP_CONVERTER_TEST_MAIN(TestOraToPGExpressions)
#include "tst_oratopgexpressions.moc"
