// The parser under libFuzzer: every input is parsed read as UTF-8 and read as Latin-1 (the two
// ways source files reach the parser), and the tree is written as XML text. Beyond the
// sanitizers' findings, the run stops on a report that breaks what callers rely on: a syntax
// error without its place, or XML text that does not read back as XML.

#include "PlsqlParse.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "plsql_parser_fuzzer: %s\n", what);
    std::abort();
}

void parse(const QString& text) {
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(text, document);
    for (const PlsqlSyntaxError& error : report.errors)
        if (error.line < 1 || error.column < 1)
            fail("a syntax error without its line and column");
    const QByteArray xml = PlsqlTreeText(document);
    pugi::xml_document reread;
    if (!reread.load_buffer(xml.constData(), size_t(xml.size())))
        fail("the tree's XML text does not read back as XML");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    parse(QString::fromUtf8(bytes));
    parse(QString::fromLatin1(bytes));
    return 0;
}
