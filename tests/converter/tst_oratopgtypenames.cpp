// Oracle's type names by themselves: the kind of value a declared type holds, the PostgreSQL type
// of a CAST, and the type names inside the SQL text of a literal run dynamically.

#include "OraToPGTypeNames.h"

#include <QTest>

using namespace OraToPGTypeNames;

// Declared as a metatype so that TValueKind can be a QTest column type.
Q_DECLARE_METATYPE(OraToPGTypeNames::TValueKind)

class TestOraToPGTypeNames : public QObject {
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void casts_data();
    void casts();
    void sqlTexts_data();
    void sqlTexts();
};

void TestOraToPGTypeNames::kinds_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<TValueKind>("kind");
    // Type names are matched regardless of case ("varchar2", "boolean"), and a length or unit does
    // not change the kind.
    QTest::newRow("varchar2 with a length") << "varchar2(20 char)" << TValueKind::Text;
    QTest::newRow("clob") << "CLOB" << TValueKind::Text;
    QTest::newRow("number with a scale") << "NUMBER(15, 2)" << TValueKind::Number;
    QTest::newRow("pls_integer") << "PLS_INTEGER" << TValueKind::Number;
    QTest::newRow("date") << "DATE" << TValueKind::Date;
    QTest::newRow("timestamp with a time zone")
        << "TIMESTAMP(6) WITH TIME ZONE" << TValueKind::Timestamp;
    QTest::newRow("boolean") << "boolean" << TValueKind::Boolean;
    // Only the whole name counts: DATE_RANGE starts like DATE but is Unknown.
    QTest::newRow("a schema type starting like date") << "DATE_RANGE" << TValueKind::Unknown;
    // Anchored types (%TYPE, %ROWTYPE) are Unknown, since their kind depends on a schema object.
    QTest::newRow("a column's type") << "emp.hiredate%TYPE" << TValueKind::Unknown;
    QTest::newRow("a table's row") << "emp%ROWTYPE" << TValueKind::Unknown;
    // LONG RAW has no kind here, although castType maps it to bytea.
    QTest::newRow("long raw") << "LONG RAW" << TValueKind::Unknown;
    QTest::newRow("nothing") << "" << TValueKind::Unknown;
}

void TestOraToPGTypeNames::kinds() {
    QFETCH(QString, type);
    QTEST(kindOfType(type), "kind");
}

void TestOraToPGTypeNames::casts_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("pg");
    QTest::newRow("varchar2 with its length") << "VARCHAR2(10)"
                                              << "varchar(10)";
    // The CHAR length unit is dropped; only the number stays.
    QTest::newRow("length in characters") << "varchar2(10 CHAR)"
                                          << "varchar(10)";
    QTest::newRow("varchar2 alone") << "VARCHAR2"
                                    << "varchar";
    QTest::newRow("char") << "CHAR(3)"
                          << "char(3)";
    QTest::newRow("number") << "NUMBER"
                            << "numeric";
    QTest::newRow("number with a precision") << "NUMBER(5)"
                                             << "numeric(5)";
    // The space after the comma is removed: "number(10, 2)" becomes "numeric(10,2)".
    QTest::newRow("number with a scale") << "number(10, 2)"
                                         << "numeric(10,2)";
    // A * precision becomes 38: NUMBER(*,2) gives numeric(38,2).
    QTest::newRow("number of any precision") << "NUMBER(*,2)"
                                             << "numeric(38,2)";
    // INTEGER becomes numeric(38), but PLS_INTEGER and BINARY_INTEGER become integer.
    QTest::newRow("integer") << "INTEGER"
                             << "numeric(38)";
    QTest::newRow("pls_integer") << "PLS_INTEGER"
                                 << "integer";
    // DATE becomes timestamp(0), with no fractional seconds.
    QTest::newRow("date") << "DATE"
                          << "timestamp(0)";
    QTest::newRow("timestamp") << "TIMESTAMP(3)"
                               << "timestamp(3)";
    QTest::newRow("timestamp with a time zone") << "TIMESTAMP WITH TIME ZONE"
                                                << "timestamp with time zone";
    QTest::newRow("clob") << "CLOB"
                          << "text";
    QTest::newRow("blob") << "BLOB"
                          << "bytea";
    QTest::newRow("raw") << "RAW(2000)"
                         << "bytea";
    QTest::newRow("long raw") << "LONG RAW"
                              << "bytea";
    QTest::newRow("long") << "LONG"
                          << "text";
    QTest::newRow("xmltype") << "XMLTYPE"
                             << "xml";
    QTest::newRow("binary_integer") << "BINARY_INTEGER"
                                    << "integer";
    // A name that is not an Oracle built-in type is returned unchanged.
    QTest::newRow("a type of the schema") << "t_point"
                                          << "t_point";
}

void TestOraToPGTypeNames::casts() {
    QFETCH(QString, type);
    QTEST(castType(type), "pg");
}

// The text is a quoted SQL literal. Its type names are replaced by upper-case PostgreSQL names,
// and the quotes stay.
void TestOraToPGTypeNames::sqlTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pg");
    // Traced: number(5) gives NUMERIC(5), Varchar2(3 CHAR) gives VARCHAR(3), date gives
    // TIMESTAMP(0), and clob gives TEXT.
    QTest::newRow("every type of a table")
        << "'CREATE TABLE t (n number(5), s Varchar2(3 CHAR), d date, m NUMBER, c clob, "
           "v VARCHAR2(2))'"
        << "'CREATE TABLE t (n NUMERIC(5), s VARCHAR(3), d TIMESTAMP(0), m NUMERIC, c TEXT, "
           "v VARCHAR(2))'";
    QTest::newRow("a cast") << "'SELECT CAST(x AS NUMBER) FROM t'"
                            << "'SELECT CAST(x AS NUMERIC) FROM t'";
    QTest::newRow("a piece of a column list") << "'x varchar2(3), y number(2)'"
                                              << "'x VARCHAR(3), y NUMERIC(2)'";
    // DATE followed by a literal is not a type name and is kept as written.
    QTest::newRow("a date literal stays") << "'SELECT DATE ''2024-01-31'' FROM dual'"
                                          << "'SELECT DATE ''2024-01-31'' FROM dual'";
    // Type names that are only part of a longer name (to_date, number_of_days) stay.
    QTest::newRow("names inside other names stay") << "'SELECT to_date(x), number_of_days FROM t'"
                                                   << "'SELECT to_date(x), number_of_days FROM t'";
    // The words number, date and long in plain prose are not replaced.
    QTest::newRow("a message keeps its words") << "'Invalid number: the date is long past'"
                                               << "'Invalid number: the date is long past'";
}

void TestOraToPGTypeNames::sqlTexts() {
    QFETCH(QString, text);
    QTEST(replaceTypeNamesInSql(text), "pg");
}

// No GUI application is needed for these pure string functions.
QTEST_GUILESS_MAIN(TestOraToPGTypeNames)
#include "tst_oratopgtypenames.moc"
