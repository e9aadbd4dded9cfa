// Input meant to break the parser: files cut short, deep nesting, very long lines, bytes that are
// no text, and the inputs the fuzzer found (data/fuzz). Each must end in a report whose errors
// say where they are, never in a crash, a hang or a tree that is not XML.

#include "PlsqlParse.h"

#include <QDir>
#include <QtTest>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// A package body of every-day constructs; it parses without errors.
const QString kPackage = uR"(CREATE OR REPLACE PACKAGE BODY pkg_stock AS
  g_count PLS_INTEGER := 0;

  FUNCTION on_hand(p_item IN VARCHAR2) RETURN NUMBER IS
    v_qty NUMBER := 0;
  BEGIN
    SELECT NVL(SUM(qty), 0) INTO v_qty FROM moves WHERE item = p_item;
    RETURN v_qty;
  EXCEPTION
    WHEN NO_DATA_FOUND THEN
      RETURN 0;
  END on_hand;

  PROCEDURE book(p_item IN VARCHAR2, p_qty IN NUMBER) IS
  BEGIN
    IF p_qty <= 0 THEN
      RAISE_APPLICATION_ERROR(-20001, 'quantity ' || p_qty || ' is not positive');
    ELSIF p_qty > 1000 THEN
      g_count := g_count + 1;
    END IF;
    FOR i IN 1 .. 3 LOOP
      INSERT INTO moves (item, qty, booked) VALUES (p_item, p_qty / 3, SYSDATE);
    END LOOP;
    UPDATE items SET last_move = SYSDATE WHERE code = p_item;
    COMMIT;
  END book;
END pkg_stock;
/
)"_s;

int lineCount(QStringView text) {
    return int(text.count(u'\n')) + 1;
}

// What every report must keep whatever the input: each error placed inside the text (the end
// of the text counts as a place), and a tree whose text reads back as XML.
void checkReport(const QString& source, const PlsqlParseReport& report,
                 const pugi::xml_document& document) {
    const int lines = lineCount(source);
    for (const PlsqlSyntaxError& error : report.errors) {
        QVERIFY2(error.line >= 1 && error.line <= lines,
                 qPrintable(u"line %1 of %2: %3"_s.arg(error.line).arg(lines).arg(error.message)));
        QVERIFY2(error.column >= 1, qPrintable(error.toString()));
        QVERIFY2(!error.message.isEmpty(), "an error without its message");
    }
    const QByteArray xml = PlsqlTreeText(document);
    pugi::xml_document reread;
    QVERIFY2(reread.load_buffer(xml.constData(), size_t(xml.size())),
             "the tree's text does not read back as XML");
}

QString fuzzDataFolder() {
    return QStringLiteral(KEP_PARSER_TEST_DATA "/fuzz");
}

} // namespace

class TestPlsqlHostileInput : public QObject {
    Q_OBJECT

private slots:
    // Cut after every 97th character, the package gives an error in place for every cut before
    // its end, and parses whole when nothing is cut.
    void truncatedPackage() {
        pugi::xml_document whole;
        const PlsqlParseReport complete = ParsePlsql(kPackage, whole);
        QVERIFY2(complete.clean(), qPrintable(complete.errors.value(0).toString()));
        QCOMPARE(complete.objects.size(), 1);

        const qsizetype lastEnd = kPackage.lastIndexOf(u"END pkg_stock;"_s);
        for (qsizetype cut = 97; cut < kPackage.size(); cut += 97) {
            const QString prefix = kPackage.left(cut);
            pugi::xml_document document;
            const PlsqlParseReport report = ParsePlsql(prefix, document);
            checkReport(prefix, report, document);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(u"cut at %1"_s.arg(cut)));
            if (cut <= lastEnd)
                QVERIFY2(!report.errors.isEmpty(),
                         qPrintable(u"no error for the package cut at %1"_s.arg(cut)));
        }
    }

    // Nesting far deeper than any program fails cleanly where it gets too deep, and the parse
    // goes on with the next object.
    void deepNesting_data() {
        QTest::addColumn<QString>("source");
        const QString open(100'000, u'(');
        const QString close(100'000, u')');
        QTest::newRow("balanced parentheses in an assignment")
            << u"BEGIN x := "_s + open + u"1"_s + close + u"; END;\n/\n"_s;
        QTest::newRow("balanced parentheses in a query")
            << u"SELECT "_s + open + u"1"_s + close + u" FROM dual;\n/\n"_s;
        QTest::newRow("opened, never closed") << u"BEGIN x := "_s + open + u"\n/\n"_s;
        QTest::newRow("nested blocks") << u"BEGIN "_s.repeated(100'000) + u"NULL; "_s +
                                              u"END; "_s.repeated(100'000) + u"\n/\n"_s;
    }

    void deepNesting() {
        QFETCH(QString, source);
        const QString next =
            u"CREATE OR REPLACE PROCEDURE after_deep IS\nBEGIN\n  NULL;\nEND;\n/\n"_s;
        const QString text = source + next;
        pugi::xml_document document;
        const PlsqlParseReport report = ParsePlsql(text, document);
        checkReport(text, report, document);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!report.errors.isEmpty());
        QCOMPARE(report.errors.first().line, 1);
        QVERIFY(!report.objects.isEmpty());
        QCOMPARE(report.objects.last().kind, u"PROCEDURE"_s);
        QCOMPARE(report.objects.last().name, u"after_deep"_s);
        QCOMPARE(report.objects.last().line, lineCount(source));
    }

    // A 5 MB line: the error at its end is found at its exact column.
    void longLine() {
        const QString statement = u"x := x + 1; "_s;
        QString line = u"BEGIN "_s;
        while (line.size() < 5'000'000)
            line += statement;
        const int errorColumn = int(line.size() + u"x := "_s.size()) + 1; // the ";" after ":="
        line += u"x := ; END;"_s;
        pugi::xml_document document;
        const PlsqlParseReport report = ParsePlsql(line, document);
        checkReport(line, report, document);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(report.errors.size(), 1);
        QCOMPARE(report.errors.first().line, 1);
        QCOMPARE(report.errors.first().column, errorColumn);
    }

    // Bytes that are no PL/SQL, read as UTF-8 and as Latin-1 (NULs, control characters, broken
    // sequences), alone and after a sound object, which is still found.
    void binaryGarbage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("latin1");
        std::mt19937 random(20240607);
        for (int i = 0; i < 4; ++i) {
            QByteArray bytes(16'384 << i, Qt::Uninitialized);
            for (char& byte : bytes)
                byte = char(random() & 0xff);
            QTest::addRow("%d KiB as UTF-8", 16 << i) << bytes << false;
            QTest::addRow("%d KiB as Latin-1", 16 << i) << bytes << true;
        }
    }

    void binaryGarbage() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, latin1);
        const QString garbage = latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
        for (const bool afterObject : {false, true}) {
            const QString sound = u"CREATE OR REPLACE PROCEDURE before_garbage IS\nBEGIN\n  "
                                  "NULL;\nEND;\n/\n"_s;
            const QString text = afterObject ? sound + garbage : garbage;
            pugi::xml_document document;
            const PlsqlParseReport report = ParsePlsql(text, document);
            checkReport(text, report, document);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!report.errors.isEmpty());
            if (afterObject) {
                QVERIFY(!report.objects.isEmpty());
                QCOMPARE(report.objects.first().name, u"before_garbage"_s);
                QVERIFY(report.errors.first().line >= 6);
            }
        }
    }

    // Every input kept from the fuzzer's findings, read both ways.
    void fuzzFindings_data() {
        QTest::addColumn<QString>("fileName");
        const QDir folder(fuzzDataFolder());
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        QVERIFY2(!files.isEmpty(), qPrintable(u"no inputs in "_s + fuzzDataFolder()));
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << folder.filePath(file);
    }

    void fuzzFindings() {
        QFETCH(QString, fileName);
        QFile file(fileName);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QByteArray bytes = file.readAll();
        for (const QString& text : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
            pugi::xml_document document;
            const PlsqlParseReport report = ParsePlsql(text, document);
            checkReport(text, report, document);
        }
    }
};

QTEST_GUILESS_MAIN(TestPlsqlHostileInput)
#include "tst_plsqlhostileinput.moc"
