/*
 * Checks three parts of the bench corpus code: SplitPgObjects cutting converted PostgreSQL text
 * into objects, MaskedFailureCause reducing an error message to a reusable pattern, and
 * FailureCauses counting those patterns. Each data function feeds rows to its test function
 * through QFETCH. The split test renders every object it finds as one line and compares the whole
 * list, so both the count and the order of objects must match.
 */
#include "FailureCauses.h"
#include "PgObjectSplit.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestPgObjectSplit : public QObject {
    Q_OBJECT

private slots:
    // Objects cut from the converter's output: "kind name @line" per object, then the first
    // and last lines of each object's text.
    void split_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("objects");
        QTest::newRow("a function whose body holds semicolons, then a view")
            << u"CREATE OR REPLACE FUNCTION PKG_F\n(\na NUMERIC\n) RETURNS void AS\n$BODY$\n"
               "begin\nx := 1;\nend;\n$BODY$\nLANGUAGE plpgsql VOLATILE\nCOST 100;\n\n\n"
               "create view v_x as select 1 as a;\n"_s
            << QStringList{u"FUNCTION PKG_F @1 CREATE OR REPLACE FUNCTION PKG_F|COST 100;"_s,
                           u"VIEW v_x @14 create view v_x as select 1 as a;"_s};
        QTest::newRow("markers, comments and other statements between objects")
            << u"--<sstcreatetable>\nINSERT INTO t VALUES (';');\n-- CREATE FUNCTION no;\n"
               "/* CREATE VIEW no; /* nested; */ still; */\n--<ROWNUM>\n"
               "CREATE PROCEDURE \"Odd Name\"() AS $$ begin null; end $$ LANGUAGE plpgsql;\n"_s
            << QStringList{u"PROCEDURE \"Odd Name\" @6 CREATE PROCEDURE \"Odd Name\"() AS $$ "
                           "begin null; end $$ LANGUAGE plpgsql;"_s};
        // $g$;$g$ inside $f$ does not close $f$, and neither $1 nor a$b opens a quote. The last
        // function has no semicolon and ends with the input, so its text spans three lines.
        QTest::newRow("a dollar quote with a tag inside another, $1 and a$b are no quotes")
            << u"CREATE TYPE t AS (a int);\nCREATE FUNCTION f(int) RETURNS int AS $f$ select "
               "$1 + a$b; $g$;$g$ $f$ LANGUAGE sql;\nCREATE FUNCTION g() RETURNS int AS $$\n"
               "select 1\n$$ LANGUAGE sql"_s
            << QStringList{
                   u"TYPE t @1 CREATE TYPE t AS (a int);"_s,
                   u"FUNCTION f @2 CREATE FUNCTION f(int) RETURNS int AS $f$ select $1 + "
                   "a$b; $g$;$g$ $f$ LANGUAGE sql;"_s,
                   u"FUNCTION g @3 CREATE FUNCTION g() RETURNS int AS $$|$$ LANGUAGE sql"_s};
        // The domain with its [] stays an object of its own, ahead of the function that uses it.
        QTest::newRow("a collection type's domain before the function using it")
            << u"CREATE DOMAIN t_list AS varchar[];\nCREATE FUNCTION f(a t_list) RETURNS int AS "
               "$$ select 1 $$ LANGUAGE sql;"_s
            << QStringList{u"DOMAIN t_list @1 CREATE DOMAIN t_list AS varchar[];"_s,
                           u"FUNCTION f @2 CREATE FUNCTION f(a t_list) RETURNS int AS $$ select "
                           "1 $$ LANGUAGE sql;"_s};
    }

    // Each object becomes "kind name @line text": a one-line text is kept whole, and a longer one
    // is reduced to its first and last lines joined by '|'.
    void split() {
        QFETCH(QString, sql);
        QFETCH(QStringList, objects);
        QStringList found;
        for (const PgObjectText& object : SplitPgObjects(sql)) {
            const QStringList lines = object.text.split(u'\n');
            const QString text =
                lines.size() == 1 ? lines.first() : lines.first() + u'|' + lines.last();
            // The two-argument arg fills %1 and %2 in one pass, then %3 and %4 follow in order.
            found.append(
                u"%1 %2 @%3 %4"_s.arg(object.kind, object.name).arg(object.line).arg(text));
        }
        QCOMPARE(found, objects);
    }

    // Quoted and dotted names and program type names become ?, calls become f(...), numbers become
    // N and lines after the first are dropped. The punctuation token "(" and the built-in type raw
    // are kept, while the word token CONNECT is masked.
    void maskedCause_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cause");
        QTest::newRow("quoted name")
            << u"relation \"orders\" does not exist"_s << u"relation ? does not exist"_s;
        QTest::newRow("call with arguments")
            << u"function pkg_f(numeric, character varying) does not exist"_s
            << u"function f(...) does not exist"_s;
        QTest::newRow("numbers, detail lines dropped, a token kept")
            << u"syntax error at or near \"(\" at line 12\nLINE 12: x := (;"_s
            << u"syntax error at or near \"(\" at line N"_s;
        QTest::newRow("a word token masked")
            << u"syntax error at or near \"CONNECT\""_s << u"syntax error at or near ?"_s;
        QTest::newRow("a program's type")
            << u"type t_str_array does not exist"_s << u"type ? does not exist"_s;
        QTest::newRow("a program's type PostgreSQL quotes")
            << u"type \"T_Rec\" does not exist"_s << u"type ? does not exist"_s;
        QTest::newRow("an Oracle type")
            << u"type raw does not exist"_s << u"type raw does not exist"_s;
        QTest::newRow("dotted names")
            << u"column kep_self.kep_result does not exist"_s << u"column ? does not exist"_s;
    }

    void maskedCause() {
        QFETCH(QString, message);
        QFETCH(QString, cause);
        QCOMPARE(MaskedFailureCause(message), cause);
    }

    // The two relation messages mask to one cause, which leads with 2. top(2) keeps only two
    // entries, and of type and column, both at 1, the test expects column. total() still counts
    // all four messages.
    void topCauses() {
        FailureCauses causes;
        for (const char* message :
             {"relation \"a\" does not exist", "relation \"b\" does not exist",
              "type \"t\" does not exist", "column \"c\" does not exist"})
            causes.add(QString::fromUtf8(message));
        const QList<QPair<QString, int>> expected = {{u"relation ? does not exist"_s, 2},
                                                     {u"column ? does not exist"_s, 1}};
        QCOMPARE(causes.top(2), expected);
        QCOMPARE(causes.total(), 4);
    }
};

// Q_OBJECT is declared in this .cpp, so the generated .moc must be included here.
QTEST_GUILESS_MAIN(TestPgObjectSplit)
#include "tst_pgobjectsplit.moc"
