/*
 * Tests KeldTextLines, which turns the bytes of a settings file into a list of lines and back.
 * fromBytes() picks the encoding from a byte-order mark, or the ANSI code page when there is none,
 * and splits lines on CR LF, LF or CR. toBytes() writes the mark again and ends every line with CR
 * LF. Unchanged lines, and the parts of changed lines the decoder could not read, come back as the
 * bytes they were read from. load() and save() do the same for files, and the code page comes from
 * KEP_ANSI_CODEPAGE, with windows-1250 when that is unset or empty.
 */
#include "KeldAsciiCase.h"
#include "KeldExceptions.h"
#include "KeldTextLines.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Encoding = KeldTextLines::Encoding;

// Registers the enum so it can be a column of the data-driven tests.
Q_DECLARE_METATYPE(KeldTextLines::Encoding)

namespace {
// A byte literal that may contain NUL bytes.
template <std::size_t N> QByteArray bytes(const char (&text)[N]) {
    // N - 1 leaves out the literal's closing NUL. Giving the length keeps the NUL bytes inside the
    // literal, where a plain char pointer would stop at the first one.
    return QByteArray(text, N - 1);
}

// These are the byte-order marks of UTF-8, UTF-16 little-endian and UTF-16 big-endian, which
// decide the encoding.
const QByteArray utf8Mark = bytes("\xEF\xBB\xBF");
const QByteArray le = bytes("\xFF\xFE");
const QByteArray be = bytes("\xFE\xFF");
} // namespace

class TestKeldTextLines : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void rewriteUnchanged_data();
    void rewriteUnchanged();
    void rewriteChanged_data();
    void rewriteChanged();
    void undecodableBytesStayOnChangedLines_data();
    void undecodableBytesStayOnChangedLines();
    void unchangedLinesKeepBytesWhenLinesMove_data();
    void unchangedLinesKeepBytesWhenLinesMove();
    void newText_data();
    void newText();
    void saveReplacesFile();
    void unrepresentableTextLeavesFileUntouched();
    void ansiCodePageFromEnvironment();
    void ansiCodePageMustBeKnown_data();
    void ansiCodePageMustBeKnown();
    void loadFailure_data();
    void loadFailure();
    void loadThroughSymbolicLink();
    void holdsText_data();
    void holdsText();
};

void TestKeldTextLines::parse_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Encoding>("encoding");

    // With no mark the file is taken as ANSI, even when it is empty.
    QTest::newRow("empty file") << QByteArray() << QStringList() << Encoding::Ansi;
    QTest::newRow("ansi is windows-1250")
        << bytes("\x8Akoda\r\n\x9A\xE8\r\n") << QStringList{u"Škoda"_s, u"šč"_s} << Encoding::Ansi;
    QTest::newRow("utf-8 mark") << utf8Mark + bytes("\xC5\xA0koda\r\nx")
                                << QStringList{u"Škoda"_s, u"x"_s} << Encoding::Utf8;
    QTest::newRow("utf-8 mark only") << utf8Mark << QStringList() << Encoding::Utf8;
    // A byte the decoder cannot read is held as U+DC00 + byte; the text around it decodes.
    QTest::newRow("utf-8 mark, an undecodable byte")
        << utf8Mark + bytes("\xC5\xA0\xE9x") << QStringList{u"Š"_s + QChar(0xDCE9) + u"x"_s}
        << Encoding::Utf8;
    // After the little-endian mark each code unit takes two bytes, low byte first; the big-endian
    // row puts the high byte first.
    QTest::newRow("utf-16 le mark")
        << le + bytes("a\0\r\0\n\0\x60\x01") << QStringList{u"a"_s, u"Š"_s} << Encoding::Utf16LE;
    QTest::newRow("utf-16 be mark")
        << be + bytes("\0a\0\r\0\n\x01\x60") << QStringList{u"a"_s, u"Š"_s} << Encoding::Utf16BE;
    // U+010A and U+010D contain the bytes of LF and CR without being line ends.
    QTest::newRow("utf-16 le, line end bytes inside characters")
        << le + bytes("\x0A\x01\x0D\x01\n\0") << QStringList{u"Ċč"_s} << Encoding::Utf16LE;
    QTest::newRow("utf-16 be, line end bytes inside characters")
        << be + bytes("\x01\x0A\x01\x0D\0\n") << QStringList{u"Ċč"_s} << Encoding::Utf16BE;
    QTest::newRow("cr lf") << bytes("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s} << Encoding::Ansi;
    QTest::newRow("lf") << bytes("a\nb\n") << QStringList{u"a"_s, u"b"_s} << Encoding::Ansi;
    QTest::newRow("cr") << bytes("a\rb\r") << QStringList{u"a"_s, u"b"_s} << Encoding::Ansi;
    QTest::newRow("mixed line ends")
        << bytes("a\r\nb\nc\rd") << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << Encoding::Ansi;
    // Only CR followed by LF counts as one line end. Here the first CR ends a, then CR LF ends an
    // empty line. In the next row LF ends a and CR ends an empty line.
    QTest::newRow("cr then cr lf is two line ends")
        << bytes("a\r\r\nb") << QStringList{u"a"_s, QString(), u"b"_s} << Encoding::Ansi;
    QTest::newRow("lf then cr is two line ends")
        << bytes("a\n\rb") << QStringList{u"a"_s, QString(), u"b"_s} << Encoding::Ansi;
    QTest::newRow("last line without line end")
        << bytes("a\r\nb") << QStringList{u"a"_s, u"b"_s} << Encoding::Ansi;
    // A line end at the very end closes the last line without opening another, while a lone CR LF
    // still gives one empty line.
    QTest::newRow("trailing line end adds no line")
        << bytes("a\r\n") << QStringList{u"a"_s} << Encoding::Ansi;
    QTest::newRow("only a line end") << bytes("\r\n") << QStringList{QString()} << Encoding::Ansi;
    QTest::newRow("blank lines in the middle")
        << bytes("a\r\n\r\n\r\nb\r\n") << QStringList{u"a"_s, QString(), QString(), u"b"_s}
        << Encoding::Ansi;
    // In UTF-16 the blank line and the final line without a line end are found just as in ANSI.
    QTest::newRow("utf-16 le blank lines and no final line end")
        << le + bytes("a\0\r\0\n\0\r\0\n\0b\0") << QStringList{u"a"_s, QString(), u"b"_s}
        << Encoding::Utf16LE;
}

void TestKeldTextLines::parse() {
    QFETCH(QByteArray, input);
    QFETCH(QStringList, lines);
    QFETCH(Encoding, encoding);

    const KeldTextLines text = KeldTextLines::fromBytes(input);
    QCOMPARE(text.lines(), lines);
    QCOMPARE(text.encoding(), encoding);
}

void TestKeldTextLines::rewriteUnchanged_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    // An empty file stays empty and a file of only a mark stays only a mark, since no lines give
    // no line ends.
    QTest::newRow("empty file stays empty") << QByteArray() << QByteArray();
    // Every line, including the last one, is written with CR LF, whatever line end it had before.
    QTest::newRow("lf becomes cr lf, also after the last line")
        << bytes("a\nb") << bytes("a\r\nb\r\n");
    QTest::newRow("cr becomes cr lf") << bytes("a\rb\r") << bytes("a\r\nb\r\n");
    QTest::newRow("blank lines kept") << bytes("a\n\n\nb") << bytes("a\r\n\r\n\r\nb\r\n");
    QTest::newRow("windows-1250 bytes") << bytes("\x8A\xE8\n") << bytes("\x8A\xE8\r\n");
    // A byte that windows-1250 leaves undefined still comes out as it went in.
    QTest::newRow("undefined windows-1250 byte") << bytes("x\x98y\n") << bytes("x\x98y\r\n");
    QTest::newRow("utf-8 mark kept")
        << utf8Mark + bytes("\xC5\xA0\n") << utf8Mark + bytes("\xC5\xA0\r\n");
    QTest::newRow("utf-8 mark only") << utf8Mark << utf8Mark;
    // Invalid UTF-8 on unchanged lines is written back byte for byte.
    QTest::newRow("invalid utf-8 after mark")
        << utf8Mark + bytes("a\xFF\xC3(b\nc") << utf8Mark + bytes("a\xFF\xC3(b\r\nc\r\n");
    QTest::newRow("utf-8 sequence cut by the line end")
        << utf8Mark + bytes("ab\xC3\r\nc") << utf8Mark + bytes("ab\xC3\r\nc\r\n");
    QTest::newRow("utf-16 le") << le + bytes("a\0\n\0b\0") << le + bytes("a\0\r\0\n\0b\0\r\0\n\0");
    QTest::newRow("utf-16 be") << be + bytes("\0a\0\r") << be + bytes("\0a\0\r\0\n");
    // The odd last byte is half a code unit: it stays the last byte, so saving again and again
    // does not grow the file.
    QTest::newRow("utf-16 le of odd length")
        << le + bytes("a\0\r\0\n\0X") << le + bytes("a\0\r\0\n\0X");
    // The odd last byte stays at the very end, after the line end that the last line gains.
    QTest::newRow("utf-16 be of odd length, last line without line end")
        << be + bytes("\0a\0bX") << be + bytes("\0a\0b\0\r\0\nX");
}

void TestKeldTextLines::rewriteUnchanged() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);

    QCOMPARE(KeldTextLines::fromBytes(input).toBytes(), output);
}

void TestKeldTextLines::rewriteChanged_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QByteArray>("output");

    // A changed line is encoded again in the file's own encoding, with CR LF after it.
    QTest::newRow("ansi") << bytes("a\r\nb\r\n") << 1 << u"Čň"_s << bytes("a\r\n\xC8\xF2\r\n");
    // Windows-1250 has no comma-below letters, so they are written as the cedilla forms the row
    // expects, while the UTF-8 row keeps them.
    QTest::newRow("ansi romanian comma below becomes cedilla")
        << bytes("a") << 0 << u"ș ț Ș Ț"_s << bytes("\xBA \xFE \xAA \xDE\r\n");
    QTest::newRow("utf-8 keeps comma below")
        << utf8Mark + "a" << 0 << u"ș"_s << utf8Mark + bytes("\xC8\x99\r\n");
    QTest::newRow("utf-8 any character")
        << utf8Mark + "a" << 0 << u"中"_s << utf8Mark + bytes("\xE4\xB8\xAD\r\n");
    // Only the changed line loses its invalid bytes; the next line keeps its own and just gains a
    // line end.
    QTest::newRow("utf-8 invalid line replaced, neighbour untouched")
        << utf8Mark + bytes("\xFF\r\nb\xFE") << 0 << u"ok"_s << utf8Mark + bytes("ok\r\nb\xFE\r\n");
    QTest::newRow("utf-16 le") << le + bytes("a\0") << 0 << u"Š"_s
                               << le + bytes("\x60\x01\r\0\n\0");
    QTest::newRow("utf-16 be") << be + bytes("\0a") << 0 << u"Š"_s
                               << be + bytes("\x01\x60\0\r\0\n");
}

void TestKeldTextLines::rewriteChanged() {
    QFETCH(QByteArray, input);
    QFETCH(int, line);
    QFETCH(QString, newText);
    QFETCH(QByteArray, output);

    KeldTextLines text = KeldTextLines::fromBytes(input);
    // lines() gives access to the list itself, so an assignment here changes what toBytes()
    // writes.
    text.lines()[line] = newText;
    QCOMPARE(text.toBytes(), output);
}

// Ini writes insert and remove lines; the lines after them keep their text and so their bytes.
// A save turns whole sections to upper case: the bytes a line holds that the decoder cannot read
// have to come out as they went in.
void TestKeldTextLines::undecodableBytesStayOnChangedLines_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("codePage"); // KEP_ANSI_CODEPAGE; null: as it is
    QTest::addColumn<QByteArray>("output");   // every line in upper case

    // The stray byte in the first line is not valid UTF-8; upper-casing the letters around it must
    // leave it as it was.
    QTest::newRow("utf-8, a windows-1250 byte")
        << utf8Mark + bytes("caf\xE9=x\r\nb") << QByteArray()
        << utf8Mark + bytes("CAF\xE9=X\r\nB\r\n");
    QTest::newRow("utf-8, sequence cut by the line end")
        << utf8Mark + bytes("ab\xC3\r\nc") << QByteArray() << utf8Mark + bytes("AB\xC3\r\nC\r\n");
    QTest::newRow("utf-8, overlong form and surrogate beside valid text")
        << utf8Mark + bytes("\xC5\xA0"
                            "a\xC0\x80\xED\xA0\x80"
                            "b")
        << QByteArray()
        << utf8Mark + bytes("\xC5\xA0"
                            "A\xC0\x80\xED\xA0\x80"
                            "B\r\n");
    QTest::newRow("utf-8, a line that starts with a byte-order mark")
        << utf8Mark + bytes("x\r\n\xEF\xBB\xBFy") << QByteArray()
        << utf8Mark + bytes("X\r\n\xEF\xBB\xBFY\r\n");
    // With Shift_JIS as the code page, a lead byte at the end of the file has no second byte and
    // is held undecoded.
    QTest::newRow("shift_jis, a lead byte without its second byte") << bytes("a\x82\xA0"
                                                                             "b\x82")
                                                                    << QByteArray("Shift_JIS")
                                                                    << bytes("A\x82\xA0"
                                                                             "B\x82\r\n");
}

void TestKeldTextLines::undecodableBytesStayOnChangedLines() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, codePage);
    QFETCH(QByteArray, output);
    // The environment is kept in an optional so that a null code page leaves it as it is.
    std::optional<testfiles::ScopedEnv> env;
    if (!codePage.isNull())
        env.emplace("KEP_ANSI_CODEPAGE", codePage);

    KeldTextLines text = KeldTextLines::fromBytes(input);
    for (QString& line : text.lines())
        line = UpperAscii(line);
    QCOMPARE(text.toBytes(), output);
}

void TestKeldTextLines::unchangedLinesKeepBytesWhenLinesMove_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("insertFirst"); // else the first line is removed
    QTest::addColumn<QByteArray>("output");

    // The held bytes must follow their line when inserting or removing the first line shifts its
    // index.
    QTest::newRow("line inserted before invalid utf-8")
        << utf8Mark + bytes("a\r\n\xFF\r\n") << true << utf8Mark + bytes("new\r\na\r\n\xFF\r\n");
    QTest::newRow("line removed before invalid utf-8")
        << utf8Mark + bytes("a\r\n\xFF\r\n") << false << utf8Mark + bytes("\xFF\r\n");
    QTest::newRow("line inserted before a cut utf-8 sequence")
        << utf8Mark + bytes("a\r\nb\xC3\r\n") << true << utf8Mark + bytes("new\r\na\r\nb\xC3\r\n");
    // Both lines decode to U+FFFD; each keeps its own bytes.
    QTest::newRow("different invalid lines with the same text")
        << utf8Mark + bytes("\xFF\r\n\xFE\r\n") << true
        << utf8Mark + bytes("new\r\n\xFF\r\n\xFE\r\n");
}

void TestKeldTextLines::unchangedLinesKeepBytesWhenLinesMove() {
    QFETCH(QByteArray, input);
    QFETCH(bool, insertFirst);
    QFETCH(QByteArray, output);

    KeldTextLines text = KeldTextLines::fromBytes(input);
    if (insertFirst)
        text.lines().prepend(u"new"_s);
    else
        text.lines().removeFirst();
    QCOMPARE(text.toBytes(), output);
}

void TestKeldTextLines::newText_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("output");

    // New text in ANSI gets no mark, while the other encodings write their mark first.
    QTest::newRow("ansi") << QStringList{u"a"_s, u"Š"_s} << Encoding::Ansi
                          << bytes("a\r\n\x8A\r\n");
    // With no lines, nothing at all is written.
    QTest::newRow("ansi, no lines") << QStringList() << Encoding::Ansi << QByteArray();
    QTest::newRow("utf-8") << QStringList{u"Š"_s} << Encoding::Utf8
                           << utf8Mark + bytes("\xC5\xA0\r\n");
    QTest::newRow("utf-16 le") << QStringList{u"a"_s} << Encoding::Utf16LE
                               << le + bytes("a\0\r\0\n\0");
    QTest::newRow("utf-16 be") << QStringList{u"a"_s} << Encoding::Utf16BE
                               << be + bytes("\0a\0\r\0\n");
}

void TestKeldTextLines::newText() {
    QFETCH(QStringList, lines);
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, output);

    QCOMPARE(KeldTextLines(lines, encoding).toBytes(), output);
}

void TestKeldTextLines::saveReplacesFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"text.ini"_s);
    // The file starts longer than the text saved over it, so the exact bytes below show that no
    // tail of the old content is left.
    QVERIFY(testfiles::writeBytes(path, bytes("first\nsecond line that is longer\n")));

    KeldTextLines text = KeldTextLines::load(path);
    text.lines()[1] = u"Š"_s;
    // save() writes CR LF line ends and the ANSI bytes of the changed line.
    text.save(path);

    QCOMPARE(testfiles::readBytes(path), bytes("first\r\n\x8A\r\n"));
    QCOMPARE(KeldTextLines::load(path).lines(), (QStringList{u"first"_s, u"Š"_s}));
    // save() leaves only the target file in the folder, with no extra file beside it.
    QCOMPARE(testfiles::entries(dir.path()), QStringList{u"text.ini"_s});
}

void TestKeldTextLines::unrepresentableTextLeavesFileUntouched() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"text.ini"_s);
    const QByteArray old = bytes("a\r\nb\r\n");
    QVERIFY(testfiles::writeBytes(path, old));

    KeldTextLines text = KeldTextLines::load(path);
    // That character is not in windows-1250, so save() throws EEncodingError naming the path.
    text.lines()[1] = u"x中x"_s;
    const auto message = testfiles::thrownMessage<EEncodingError>([&] { text.save(path); });
    QVERIFY2(message, "save() did not throw EEncodingError");
    QVERIFY2(message->contains(path), qPrintable(*message));
    // The old bytes and the single file in the folder show that nothing was written.
    QCOMPARE(testfiles::readBytes(path), old);
    QCOMPARE(testfiles::entries(dir.path()), QStringList{u"text.ini"_s});
}

void TestKeldTextLines::ansiCodePageFromEnvironment() {
    // With windows-1252 taken from the environment, bytes without a mark decode by that page
    // instead of windows-1250.
    const testfiles::ScopedEnv codePage("KEP_ANSI_CODEPAGE", "windows-1252");

    KeldTextLines text = KeldTextLines::fromBytes(bytes("\x8A\x9A\xE8\r\n"));
    QCOMPARE(text.lines(), QStringList{u"Ššè"_s});

    text.lines().append(u"è€"_s);
    // The appended line is written in windows-1252 as well, taking that page's bytes.
    QCOMPARE(text.toBytes(), bytes("\x8A\x9A\xE8\r\n\xE8\x80\r\n"));

    // Č is in windows-1250 but not in windows-1252.
    text.lines().append(u"Č"_s);
    // toBytes() itself throws on a character the code page lacks, before any file is involved.
    QVERIFY_THROWS_EXCEPTION(EEncodingError, text.toBytes());
}

// A file without a byte-order mark is read and written in the configured code page, or not at
// all: a code page the platform does not know would otherwise be guessed, and every character
// outside ASCII written back corrupted.
void TestKeldTextLines::ansiCodePageMustBeKnown_data() {
    QTest::addColumn<QByteArray>("codePage"); // KEP_ANSI_CODEPAGE
    QTest::addColumn<QString>("text");        // the file's line; null: ECodePageError

    QTest::newRow("unknown name") << QByteArray("windows-125O") << QString();
    // A blank name is an error, while an empty one falls back to windows-1250.
    QTest::newRow("blank name") << QByteArray(" ") << QString();
    QTest::newRow("empty: windows-1250") << QByteArray("") << u"čŠ"_s;
    QTest::newRow("valid name") << QByteArray("windows-1252") << u"èŠ"_s;
}

void TestKeldTextLines::ansiCodePageMustBeKnown() {
    QFETCH(QByteArray, codePage);
    QFETCH(QString, text);
    const testfiles::ScopedEnv env("KEP_ANSI_CODEPAGE", codePage);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"text.ini"_s);
    const QByteArray old = bytes("\xE8\x8A\r\n");
    QVERIFY(testfiles::writeBytes(path, old));

    if (!text.isNull()) {
        KeldTextLines lines = KeldTextLines::load(path);
        QCOMPARE(lines.lines(), QStringList{text});
        lines.lines().append(text + u"!"_s);
        lines.save(path);
        // The old line comes back byte for byte and the new one is encoded in the same page.
        QCOMPARE(testfiles::readBytes(path), old + bytes("\xE8\x8A!\r\n"));
        return;
    }
    // The error message must quote the code page name exactly as given.
    const QString named = u"\"%1\""_s.arg(QString::fromLatin1(codePage));
    const auto onRead =
        testfiles::thrownMessage<ECodePageError>([&] { KeldTextLines::load(path); });
    QVERIFY2(onRead && onRead->contains(named) && onRead->contains(path),
             onRead ? qPrintable(*onRead) : "load() did not throw ECodePageError");
    const auto onWrite = testfiles::thrownMessage<ECodePageError>(
        [&] { KeldTextLines(QStringList{u"new"_s}).save(path); });
    QVERIFY2(onWrite && onWrite->contains(named) && onWrite->contains(path),
             onWrite ? qPrintable(*onWrite) : "save() did not throw ECodePageError");
    // Neither failure touched the file or left another file beside it.
    QCOMPARE(testfiles::readBytes(path), old);
    QCOMPARE(testfiles::entries(dir.path()), QStringList{u"text.ini"_s});

    // A file with a byte-order mark does not depend on the code page.
    KeldTextLines marked = KeldTextLines::fromBytes(utf8Mark + bytes("\xC5\xA0"));
    marked.lines().append(u"č"_s);
    QCOMPARE(marked.toBytes(), utf8Mark + bytes("\xC5\xA0\r\n\xC4\x8D\r\n"));
}

// Only regular files are read: a FIFO would keep the reader waiting for a writer, a device may
// never end.
void TestKeldTextLines::loadFailure_data() {
    QTest::addColumn<QString>("name");

    QTest::newRow("missing file") << u"missing.ini"_s;
    QTest::newRow("directory") << u"folder"_s;
    QTest::newRow("fifo") << u"fifo.ini"_s;
    QTest::newRow("symbolic link to a device") << u"device.ini"_s;
}

void TestKeldTextLines::loadFailure() {
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
    // Makes the FIFO and the link to a device that two of the rows load; the directory is made
    // just above.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"fifo.ini"_s)).constData(), 0644), 0);
    QVERIFY(QFile::link(u"/dev/null"_s, dir.filePath(u"device.ini"_s)));
    const QString path = dir.filePath(name);

    // Each kind of path must fail with an EFOpenError whose message names the path.
    const auto message = testfiles::thrownMessage<EFOpenError>([&] { KeldTextLines::load(path); });
    QVERIFY2(message, "load() did not throw EFOpenError");
    QVERIFY2(message->contains(path), qPrintable(*message));
}

void TestKeldTextLines::loadThroughSymbolicLink() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(testfiles::writeBytes(dir.filePath(u"text.ini"_s), "a\r\nb"));
    QVERIFY(QFile::link(dir.filePath(u"text.ini"_s), dir.filePath(u"link.ini"_s)));

    // A symbolic link to a regular file loads like the file itself.
    QCOMPARE(KeldTextLines::load(dir.filePath(u"link.ini"_s)).lines(),
             (QStringList{u"a"_s, u"b"_s}));
}

// Text that is not text in its encoding at all: a NUL never stands in a setting file, and a file
// of which nothing decodes was written in another encoding.
void TestKeldTextLines::holdsText_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("text");

    QTest::newRow("ansi") << bytes("[DB]\r\nPOSTGRES=1\r\n") << true;
    // An empty file and a file of only a mark count as text.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("utf-8 mark only") << utf8Mark << true;
    // A few undecodable bytes still leave the file counted as text.
    QTest::newRow("utf-8 with some undecodable bytes") << utf8Mark + bytes("a\xFF\r\n") << true;
    QTest::newRow("utf-16 le with mark") << le + bytes("[\0D\0B\0]\0") << true;
    // Without a mark these bytes are read as ANSI, and their NUL bytes make them not text.
    QTest::newRow("utf-16 le without mark") << bytes("[\0D\0B\0]\0") << false;
    QTest::newRow("binary with a NUL byte") << bytes("PK\x03\x04\0\0") << false;
    // After the mark, neither line holds a byte that decodes.
    QTest::newRow("utf-8 mark, nothing decodes") << utf8Mark + bytes("\xFF\xFE\r\n\x80") << false;
}

void TestKeldTextLines::holdsText() {
    QFETCH(QByteArray, input);
    // QTEST compares the result with the row's text column.
    QTEST(KeldTextLines::fromBytes(input).holdsText(), "text");
}

QTEST_GUILESS_MAIN(TestKeldTextLines)
#include "tst_keldtextlines.moc"
