#pragma once

// What the parser's tests share: a parse of a source text, and the tree written compactly so
// that expected trees can be written by hand.
//
// compactChildren writes elements and attributes as XML without blanks between elements. An
// expression element (one with an expr_type attribute) and the element of a SQL statement or
// query (select_statement, insert_statement ...) keep their tag and attributes but stand for
// their whole subtree by the texts of its leaves, in order, separated by single blanks: those
// shapes are the SQL half's, and these tests check what surrounds them.

#include "PlsqlParse.h"

#include <QString>
#include <QStringList>
#include <pugixml.hpp>
#include <string_view>

namespace parsetree {

inline QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

inline void leafTexts(pugi::xml_node node, QStringList& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata)
            out << QString::fromUtf8(child.value());
        else if (child.type() == pugi::node_element)
            leafTexts(child, out);
    }
}

// Whether `node` is written as its leaves' texts.
inline bool collapsed(pugi::xml_node node) {
    static const char* const Sql[] = {"select_statement", "insert_statement", "update_statement",
                                      "delete_statement", "merge_statement"};
    if (node.attribute("expr_type"))
        return true;
    for (const char* name : Sql) {
        if (std::string_view(node.name()) == name)
            return true;
    }
    return false;
}

inline void writeCompact(pugi::xml_node node, QString& out) {
    if (node.type() == pugi::node_pcdata) {
        out += escaped(QString::fromUtf8(node.value()));
        return;
    }
    if (node.type() != pugi::node_element)
        return;
    out += u'<' + QString::fromUtf8(node.name());
    for (pugi::xml_attribute attribute : node.attributes())
        out += QStringLiteral(" %1=\"%2\"")
                   .arg(QString::fromUtf8(attribute.name()),
                        escaped(QString::fromUtf8(attribute.value())));
    QString inner;
    if (collapsed(node)) {
        QStringList leaves;
        leafTexts(node, leaves);
        inner = escaped(leaves.join(u' '));
    } else {
        for (pugi::xml_node child : node.children())
            writeCompact(child, inner);
    }
    if (inner.isEmpty())
        out += QStringLiteral("/>");
    else
        out += u'>' + inner + QStringLiteral("</") + QString::fromUtf8(node.name()) + u'>';
}

// The children of `node`, compactly, one after the other.
inline QString compactChildren(pugi::xml_node node) {
    QString out;
    for (pugi::xml_node child : node.children())
        writeCompact(child, out);
    return out;
}

// Builders of expected trees, in the compact form.

// <holder><full_name>name</full_name></holder>
inline QString nm(const char* holder, const QString& name) {
    return QStringLiteral("<%1><full_name>%2</full_name></%1>").arg(holder, name);
}
// <statement type="type">inner</statement>
inline QString st(const char* type, const QString& inner) {
    return QStringLiteral("<statement type=\"%1\">%2</statement>").arg(type, inner);
}
// An expression element: <tag expr_type="type">leaves</tag>
inline QString ex(const char* tag, const char* type, const QString& leaves) {
    return QStringLiteral("<%1 expr_type=\"%2\">%3</%1>").arg(tag, type, leaves);
}
// <tag><value>text</value></tag>
inline QString dt(const QString& text, const char* tag = "datatype") {
    return QStringLiteral("<%1><value>%2</value></%1>").arg(tag, text);
}
// A statement NULL;
inline QString nullStatement() {
    return st("sstplsql_procbasicstmt",
              "<plsql_basic_statement>" +
                  ex("expression", "simple_constant_t", QStringLiteral("NULL")) +
                  "</plsql_basic_statement>");
}

// `xml` with the blanks between elements removed and other runs of blanks made single, for
// expected trees written over several lines.
inline QString normalised(const QString& xml) {
    QString out = xml.simplified();
    out.replace(QStringLiteral("> <"), QStringLiteral("><"));
    return out;
}

// The errors of `report`, one "line L, column C: message" each.
inline QString errorsOf(const PlsqlParseReport& report) {
    QStringList out;
    for (const PlsqlSyntaxError& error : report.errors)
        out << QStringLiteral("line %1, column %2: %3")
                   .arg(error.line)
                   .arg(error.column)
                   .arg(error.message);
    return out.join(u'\n');
}

// Parses `source` and returns the statements of the script compactly; the errors go to `errors`.
inline QString parseScript(const QString& source, QString* errors = nullptr) {
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(source, document);
    if (errors)
        *errors = errorsOf(report);
    return compactChildren(document.child("sqlscript"));
}

// Parses `source` and returns the children of the first element at `path` (from "sqlscript")
// compactly; the errors go to `errors`.
inline QString parseAt(const QString& source, const char* path, QString& errors) {
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(source, document);
    errors = errorsOf(report);
    return compactChildren(document.child("sqlscript").first_element_by_path(path));
}

} // namespace parsetree
