#include "PlsqlParse.h"

#include "PlsqlObjectParser.h"
#include "PlsqlParserContext.h"
#include "PlsqlSqlPlusCommands.h"

namespace {

using namespace Qt::StringLiterals;

// Whether the current token may start the next object after an error: a CREATE at the start of
// a line.
bool atObjectStart(PlsqlParserContext& context) {
    const PlsqlToken& token = context.tokens.peek();
    return token.firstOnLine && context.tokens.isWord("CREATE"_L1);
}

// Moves past the object that failed: to the next "/" line (taken) or CREATE at the start of a
// line, always past `start`, the object's first token, so that the loop over objects moves on.
void recover(PlsqlParserContext& context, const PlsqlToken& start) {
    PlsqlTokenStream& tokens = context.tokens;
    for (;;) {
        const PlsqlToken& token = tokens.peek();
        if (token.kind == PlsqlTokenKind::End)
            return;
        if (token.offset > start.offset) {
            if (PlsqlSqlPlusCommands::atSlashLine(context)) {
                tokens.takeLine();
                return;
            }
            if (atObjectStart(context))
                return;
        }
        tokens.take();
    }
}

PlsqlSyntaxError syntaxError(PlsqlParserContext& context, const PlsqlParseFailure& failure) {
    PlsqlSyntaxError error;
    const PlsqlToken& at = failure.at();
    error.line = at.line;
    // The token's column counts UTF-16 code units; the report counts characters.
    const QStringView before =
        context.tokens.source().mid(at.offset - (at.column - 1), at.column - 1);
    error.column = at.column;
    for (QChar c : before) {
        if (c.isLowSurrogate())
            --error.column;
    }
    error.message = failure.message();
    error.context = context.tokens.lineAt(failure.at().offset).toString();
    return error;
}

// Removes the children of `parent` after `last` (all of them when `last` is null).
void removeAfter(pugi::xml_node parent, pugi::xml_node last) {
    pugi::xml_node child = last ? last.next_sibling() : parent.first_child();
    while (child) {
        const pugi::xml_node next = child.next_sibling();
        parent.remove_child(child);
        child = next;
    }
}

// Writes pugixml's output straight into a byte array.
class ByteArrayWriter : public pugi::xml_writer {
public:
    explicit ByteArrayWriter(QByteArray& bytes)
        : m_bytes(bytes) {}
    void write(const void* data, size_t size) override {
        m_bytes.append(static_cast<const char*>(data), qsizetype(size));
    }

private:
    QByteArray& m_bytes;
};

} // namespace

QString PlsqlSyntaxError::toString() const {
    return QStringLiteral("line %1, column %2: %3\n%4").arg(line).arg(column).arg(message, context);
}

PlsqlParseReport ParsePlsql(QStringView source, pugi::xml_document& document,
                            const PlsqlParseOptions& options) {
    // PostgreSQL text is read with the same rules: the parts the converter asks for in that
    // syntax (expressions and queries) are written alike in both dialects.
    Q_UNUSED(options);
    document.reset();
    pugi::xml_node script = document.append_child("sqlscript");
    PlsqlParseReport report;
    PlsqlParserContext context(source);
    PlsqlObjectParser objects(context);
    PlsqlTokenStream& tokens = context.tokens;
    for (;;) {
        const PlsqlToken start = tokens.peek();
        if (start.kind == PlsqlTokenKind::End)
            break;
        if (PlsqlSqlPlusCommands::skip(context))
            continue;
        if (tokens.acceptSymbol(";"_L1))
            continue;
        const pugi::xml_node last = script.last_child();
        try {
            report.objects.append(objects.object(script));
        } catch (const PlsqlParseFailure& failure) {
            removeAfter(script, last);
            report.errors.append(syntaxError(context, failure));
            recover(context, start);
        }
    }
    report.notes = tokens.notes();
    return report;
}

QByteArray PlsqlTreeText(const pugi::xml_document& document) {
    // One element a line, without indentation: "<sqlscript>" stands alone on the first line.
    QByteArray text;
    ByteArrayWriter writer(text);
    document.save(writer, "", pugi::format_indent | pugi::format_no_declaration,
                  pugi::encoding_utf8);
    return text;
}
