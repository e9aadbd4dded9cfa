/*
 * Table-driven tests of reading and rewriting DBParams.ini and KEPWebServer.ini lines:
 * ScanDBParamsLines, ReadOracleEntryValue, RewriteDBParamsLines and RewriteWebServerLines. Each
 * row gives a file as one string split at '|' and compares the result; two tests check the
 * EListError thrown when a section lacks its key line.
 */
#include "DBParamsScan.h"
#include "KeldExceptions.h"

#include <QTest>

// Lines are written with '|' between them to keep the tables readable.
static QStringList lines(const char* text) {
    // An empty text gives one empty line, not an empty list, so the empty-file row uses
    // QStringList() instead.
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

class TestDBParamsScan : public QObject {
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void scanStopsAtMissingKeyLine_data();
    void scanStopsAtMissingKeyLine();
    void oracleEntryValue_data();
    void oracleEntryValue();
    void rewrite_data();
    void rewrite();
    void rewriteWithoutKeyLine_data();
    void rewriteWithoutKeyLine();
    void webServer_data();
    void webServer();
};

void TestDBParamsScan::scan_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("currentOra");
    QTest::addColumn<QStringList>("oraItems");
    QTest::addColumn<QStringList>("pgItems");
    QTest::addColumn<QString>("oraLabel");
    QTest::addColumn<QString>("pgCurrent");

    const QStringList firmaTest{"FIRMA", "TEST"};
    // Labels come out upper-cased. Firma's value KELDDB2 matches the current name KelDdb2 ignoring
    // case, so OraLabel is FIRMA; TRACE_SQL, after the key line, is no entry.
    QTest::newRow("entries in order, current one by value ignoring case")
        << lines("[DB]|POSTGRES=0|[ORACLE]|Firma=KELDDB2|Test=BAZA2|OraDBName=KelDdb2|TRACE_SQL=?|"
                 "[POSTGRESQL]|SRV1=1|SRV2=1|ServerName=SRV1")
        << "KelDdb2" << firmaTest << QStringList{"SRV1", "SRV2"} << "FIRMA"
        << "SRV1";
    // Values must equal the current name whole: KELDDB2X and KELDDB22 both miss KELDDB2, so
    // OraLabel stays empty.
    QTest::newRow("a value that only starts with the current name is not current")
        << lines("[ORACLE]|A=KELDDB2X|B=KELDDB22|ORADBNAME=KELDDB2") << "KELDDB2"
        << QStringList{"A", "B"} << QStringList() << ""
        << "";
    QTest::newRow("the last entry holding the current name wins")
        << lines("[ORACLE]|A=KELDDB2|B=keldDB2|ORADBNAME=KELDDB2") << "KELDDB2"
        << QStringList{"A", "B"} << QStringList() << "B"
        << "";
    // The label keeps the blank before = ("FIRMA "), while the value is trimmed before comparing.
    QTest::newRow("blanks around the value are ignored")
        << lines("[ORACLE]|Firma = KELDDB2 |ORADBNAME=KELDDB2") << "KELDDB2"
        << QStringList{"FIRMA "} << QStringList() << "FIRMA "
        << "";
    // The key line itself adds no item: three items for the three lines between the header and
    // ORADBNAME.
    QTest::newRow("blank and comment lines are entries without a label")
        << lines("[ORACLE]||; comment|Firma=X|ORADBNAME=X") << "X" << QStringList{"", "", "FIRMA"}
        << QStringList() << "FIRMA"
        << "";
    QTest::newRow("a comment with = is labelled by its text before =")
        << lines("[ORACLE]|;old=Y|ORADBNAME=X") << "X" << QStringList{";OLD"} << QStringList() << ""
        << "";
    QTest::newRow("lines after the key line are no entries")
        << lines("[ORACLE]|A=X|ORADBNAME=X|TRACE_SQL=?|B=Y|[POSTGRESQL]|S1=1|SERVERNAME=S1|S2=1")
        << "X" << QStringList{"A"} << QStringList{"S1"} << "A"
        << "S1";
    // A comment line counts as the [POSTGRESQL] header once it holds the bracketed name; s1= with
    // an empty value is still an item.
    QTest::newRow("headers and keys in any case, header anywhere in the line")
        << lines(" x [oracle] |a=x|oradbname=x|; [PostgreSQL]|s1=|servername=s1") << "x"
        << QStringList{"A"} << QStringList{"S1"} << "A"
        << "S1";
    // The indented line is an ordinary entry whose label keeps its leading blank; its value Y does
    // not match X, so A stays the current one.
    QTest::newRow("a key line must start its line")
        << lines("[ORACLE]|A=X| ORADBNAME=Y|ORADBNAME=X") << "X" << QStringList{"A", " ORADBNAME"}
        << QStringList() << "A"
        << "";
    // Both names are 31 characters; PGCurrent comes back cut to its first 30, while the item keeps
    // all 31.
    QTest::newRow("a server name is compared on its first 30 characters")
        << lines("[POSTGRESQL]|S123456789012345678901234567890=1|"
                 "SERVERNAME=S123456789012345678901234567890")
        << "" << QStringList() << QStringList{"S123456789012345678901234567890"} << ""
        << "S12345678901234567890123456789";
    // Only the ASCII letters of a label are upper-cased (BAZă), yet the value ĂX still matches the
    // current name ăx.
    QTest::newRow("non-ASCII letters keep their case")
        << lines("[ORACLE]|Bază=ĂX|ORADBNAME=ăx") << "ăx" << QStringList{"BAZă"} << QStringList()
        << "BAZă"
        << "";
    QTest::newRow("empty file") << QStringList() << "KELDDB2" << QStringList() << QStringList()
                                << ""
                                << "";
}

void TestDBParamsScan::scan() {
    QFETCH(QStringList, file);
    QFETCH(QString, currentOra);
    TDBParamsChoices found;
    ScanDBParamsLines(file, currentOra, found);
    QTEST(found.OraItems, "oraItems");
    QTEST(found.PGItems, "pgItems");
    QTEST(found.OraLabel, "oraLabel");
    QTEST(found.PGCurrent, "pgCurrent");
}

void TestDBParamsScan::scanStopsAtMissingKeyLine_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("oraItems");
    QTest::addColumn<QStringList>("pgItems");

    // Each row ends inside a section whose key line never comes; the scan throws, and the items
    // found before stay in found.
    QTest::newRow("[ORACLE] without ORADBNAME")
        << lines("[ORACLE]|A=X|B=Y") << QStringList{"A", "B"} << QStringList();
    QTest::newRow("[POSTGRESQL] without SERVERNAME after a complete [ORACLE]")
        << lines("[ORACLE]|A=X|ORADBNAME=X|[POSTGRESQL]|S1=1") << QStringList{"A"}
        << QStringList{"S1"};
    // A header on the last line already makes a section without its key line, and A=1 before any
    // header is no item.
    QTest::newRow("header on the last line")
        << lines("A=1|[POSTGRESQL]") << QStringList() << QStringList();
}

void TestDBParamsScan::scanStopsAtMissingKeyLine() {
    QFETCH(QStringList, file);
    TDBParamsChoices found;
    try {
        ScanDBParamsLines(file, QStringLiteral("X"), found);
        QFAIL("no error for a section without its key line");
    } catch (const EListError& error) {
        // The index is the list's size, one past the last line, and the message gives that number.
        QCOMPARE(error.index(), file.size());
        QCOMPARE(error.message(), QStringLiteral("List index out of bounds (%1)").arg(file.size()));
    }
    QTEST(found.OraItems, "oraItems");
    QTEST(found.PGItems, "pgItems");
}

void TestDBParamsScan::oracleEntryValue_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");

    const QStringList file =
        lines("[DB]|TEST=FROMDB|POSTGRES=0|[ORACLE]|Firma=KELDDB2|Test = Baza2 |ORADBNAME=KELDDB2|"
              "Late=AFTERKEY|[POSTGRESQL]|Other=PG|SERVERNAME=S");
    // The label is looked up in the form ScanDBParamsLines gives, upper-cased with its blank
    // before =; the value comes back trimmed and in its stored case.
    QTest::newRow("value in its stored case, blanks trimmed") << file << "TEST "
                                                              << "Baza2";
    QTest::newRow("first entry") << file << "FIRMA"
                                 << "KELDDB2";
    // OTHER lies in [POSTGRESQL] and TEST=FROMDB in [DB]; only [ORACLE] entries before its key
    // line count, which is why TEST gives Baza2.
    QTest::newRow("a key of another section is not an Oracle database") << file << "OTHER"
                                                                        << "";
    QTest::newRow("a line after the key line is no entry") << file << "LATE"
                                                           << "";
    QTest::newRow("unknown label") << file << "NONE"
                                   << "";
}

void TestDBParamsScan::oracleEntryValue() {
    QFETCH(QStringList, file);
    QFETCH(QString, label);
    QTEST(ReadOracleEntryValue(file, label), "value");
}

void TestDBParamsScan::rewrite_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");

    const QStringList file =
        lines("[DB]|; engine|postgres=1|Other=x|[ORACLE]|Firma=KELDDB2|Test=BAZA2|"
              "OraDBName=KelDdb2|trace_sql=?|[POSTGRESQL]|srv1=a|srv2=b|ServerName=srv1|"
              "tail=t");
    // In [DB], lines up to and including the flag are upper-cased and the flag set to 0, while
    // Other=x keeps its case. In [ORACLE], lines up to the key line are upper-cased and ORADBNAME
    // takes the value; trace_sql and everything after stay as they were.
    QTest::newRow("Oracle chosen")
        << file << false << "BAZA2"
        << lines(
               "[DB]|; ENGINE|POSTGRES=0|Other=x|[ORACLE]|FIRMA=KELDDB2|TEST=BAZA2|ORADBNAME=BAZA2|"
               "trace_sql=?|[POSTGRESQL]|srv1=a|srv2=b|ServerName=srv1|tail=t");
    // Whole lines are upper-cased, values included (srv1=a becomes SRV1=A), but the new key value
    // goes in as given; [ORACLE] stays untouched.
    QTest::newRow("PostgreSQL chosen")
        << file << true << "SRV2"
        << lines("[DB]|; "
                 "ENGINE|POSTGRES=1|Other=x|[ORACLE]|Firma=KELDDB2|Test=BAZA2|OraDBName=KelDdb2|"
                 "trace_sql=?|[POSTGRESQL]|SRV1=A|SRV2=B|SERVERNAME=SRV2|tail=t");
    QTest::newRow("an empty key value is replaced")
        << lines("[ORACLE]|a=Db1|ORADBNAME=") << false << "Db1"
        << lines("[ORACLE]|A=DB1|ORADBNAME=Db1");
    QTest::newRow("without [DB] only the engine's section changes")
        << lines("x=1|[POSTGRESQL]|s=1|SERVERNAME=old") << true << "S"
        << lines("x=1|[POSTGRESQL]|S=1|SERVERNAME=S");
}

void TestDBParamsScan::rewrite() {
    QFETCH(QStringList, file);
    QFETCH(bool, postgres);
    QFETCH(QString, value);
    const TDBEngine engine = postgres ? TDBEngine::PostgreSQL : TDBEngine::Oracle;
    QTEST(RewriteDBParamsLines(file, engine, value), "expected");
}

void TestDBParamsScan::rewriteWithoutKeyLine_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<bool>("postgres");

    // [DB] is checked for either engine: this Oracle row fails there although its [ORACLE] section
    // is complete.
    QTest::newRow("[DB] without POSTGRES=") << lines("[DB]|x=1|[ORACLE]|A=B|ORADBNAME=B") << false;
    QTest::newRow("flag not at the start of its line") << lines("[DB]| POSTGRES=0") << true;
    QTest::newRow("[ORACLE] without ORADBNAME=") << lines("[ORACLE]|A=B") << false;
    QTest::newRow("[POSTGRESQL] without SERVERNAME=") << lines("[POSTGRESQL]|S=1") << true;
}

void TestDBParamsScan::rewriteWithoutKeyLine() {
    QFETCH(QStringList, file);
    QFETCH(bool, postgres);
    const TDBEngine engine = postgres ? TDBEngine::PostgreSQL : TDBEngine::Oracle;
    try {
        RewriteDBParamsLines(file, engine, QStringLiteral("B"));
        QFAIL("no error for a section without its key line");
    } catch (const EListError& error) {
        // As in the scan, the index is the list's size.
        QCOMPARE(error.index(), file.size());
    }
}

void TestDBParamsScan::webServer_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QStringList>("expected");

    const QStringList mixed = lines("[S]|a=1|Postgres=0|b=2|POSTGRES=1|c=3 postgres=0");
    // Only lines holding the flag change, and the rewrite stops at the first one already set to
    // the wanted value, so c=3 postgres=0 keeps its 0.
    QTest::newRow("PostgreSQL: switched up to the first line already on")
        << mixed << true << lines("[S]|a=1|POSTGRES=1|b=2|POSTGRES=1|c=3 postgres=0");
    // "Already off" is judged ignoring case: Postgres=0 stops the rewrite at once and keeps its
    // mixed case.
    QTest::newRow("Oracle: the first flag line is already off, nothing changes")
        << mixed << false << mixed;
    QTest::newRow("every flag of a line is switched and the line upper-cased")
        << lines("x=1 POSTGRES=0 POSTGRES=0") << true << lines("X=1 POSTGRES=1 POSTGRES=1");
    QTest::newRow("Oracle: on becomes off")
        << lines("[S]|postgres=1|x=y") << false << lines("[S]|POSTGRES=0|x=y");
    QTest::newRow("no flag at all") << lines("[S]|port=80") << true << lines("[S]|port=80");
}

void TestDBParamsScan::webServer() {
    QFETCH(QStringList, file);
    QFETCH(bool, postgres);
    const TDBEngine engine = postgres ? TDBEngine::PostgreSQL : TDBEngine::Oracle;
    QTEST(RewriteWebServerLines(file, engine), "expected");
}

QTEST_GUILESS_MAIN(TestDBParamsScan)
#include "tst_dbparamsscan.moc"
