#pragma once

#include "PlsqlSqlParser.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <pugixml.hpp>
#include <sstream>

// Helpers of the SQL parser's tests: run one rule over a text and show the tree it wrote as
// compact XML, and expand the shorthands the expected trees are written with.
namespace SqlTreeText {

// The children of `parent` as XML without indentation or line breaks.
inline QString childrenXml(const pugi::xml_node& parent) {
    std::ostringstream out;
    for (const pugi::xml_node child : parent.children())
        child.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

// What a rule gave: the tree, or the error "line:column message"; and whether it stopped at
// the end of the text.
struct Outcome {
    QString xml;
    QString error;
    bool atEnd = false;
    QString next; // the text of the token after what the rule took
};

// Runs `rule` over `source` with a fresh context and parser writing under a "root" element.
inline Outcome run(const QString& source,
                   const std::function<void(PlsqlSqlParser&, pugi::xml_node)>& rule) {
    PlsqlParserContext context(source);
    PlsqlSqlParser parser(context);
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    Outcome outcome;
    try {
        rule(parser, root);
        outcome.atEnd = context.tokens.peek().kind == PlsqlTokenKind::End;
        outcome.next = context.tokens.text(context.tokens.peek()).toString();
    } catch (const PlsqlParseFailure& failure) {
        outcome.error = QStringLiteral("%1:%2 %3")
                            .arg(failure.at().line)
                            .arg(failure.at().column)
                            .arg(failure.message());
    }
    outcome.xml = childrenXml(root);
    return outcome;
}

// Expands the shorthands of an expected tree and removes the blanks between elements:
//   [N|tag|name]        a column name          [N|tag|x.A|A]  a dotted one with its part_name
//   [U|tag|name]        a name of object_type unknown (pseudo-columns, INTO targets, :x)
//   [K|tag|text]        a literal              [S|tag|text]   text written through as it is
inline QString expand(QString expected) {
    static const QRegularExpression shorthand(
        QStringLiteral(R"(\[([NUKS])\|([a-z_]+)\|([^|\]]*)(?:\|([^|\]]*))?\])"));
    QString out;
    qsizetype last = 0;
    for (auto it = shorthand.globalMatch(expected); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += expected.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString kind = match.captured(1);
        const QString tag = match.captured(2);
        const QString text = match.captured(3);
        if (kind == u"N" || kind == u"U") {
            const QString part =
                match.captured(4).isEmpty()
                    ? QString()
                    : QStringLiteral("<part_name>%1</part_name>").arg(match.captured(4));
            out +=
                QStringLiteral("<%1 expr_type=\"simple_object_name_t\"><column_referenced_expr>"
                               "<objectName object_type=\"%2\">%3<full_name>%4</full_name>"
                               "</objectName></column_referenced_expr></%1>")
                    .arg(tag, kind == u"N" ? QStringLiteral("column") : QStringLiteral("unknown"),
                         part, text);
        } else if (kind == u"K") {
            out += QStringLiteral("<%1 expr_type=\"simple_constant_t\"><constant_expr><literal>"
                                  "<value>%2</value></literal></constant_expr></%1>")
                       .arg(tag, text);
        } else {
            out += QStringLiteral(
                       "<%1 expr_type=\"simple_source_token_t\"><unknown_expr>%2</unknown_expr>"
                       "</%1>")
                       .arg(tag, text);
        }
    }
    out += expected.mid(last);
    static const QRegularExpression between(QStringLiteral(R"(>\s+<)"));
    out.replace(between, QStringLiteral("><"));
    return out.trimmed();
}

} // namespace SqlTreeText
