#pragma once

// Helpers shared by the translation of queries and data changes (OraToPGQueryTranslator,
// OraToPGRowLimits, OraToPGHierarchy, OraToPGDataChangeTranslator), the INTO and expression
// readings of OraToPGStatementTranslator, and the line end of the CASE text of
// OraToPGExpressionTranslator: the two-dialect line list a query is built in, readings of the
// parse tree and the marker lines.

#include "OraToPGHelpers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <pugixml.hpp>
#include <string_view>

namespace OraToPGQuery {

inline const QString kCrLf = QStringLiteral("\r\n");

// The lines of a query in both dialects.
struct TQueryLines {
    QStringList Ora;
    QStringList PG;

    void both(const QString& line) {
        Ora.append(line);
        PG.append(line);
    }
    void each(const QString& ora, const QString& pg) {
        Ora.append(ora);
        PG.append(pg);
    }
    void append(const TQueryLines& other) {
        Ora += other.Ora;
        PG += other.PG;
    }
    static QString text(const QStringList& lines) {
        QString result;
        for (const QString& line : lines)
            result += line + kCrLf;
        return result;
    }
    TStringResult result() const { return {text(Ora), text(PG)}; }
};

// The expression a clause element stands for: the element itself when it carries an expression
// kind, else its first element child.
pugi::xml_node expressionOf(const pugi::xml_node& holder);

// `text` with the first occurrence of `what` (ignoring case) replaced by `with`.
QString replaceFirst(QString text, const QString& what, const QString& with);

// The name written in an INTO target ("column_referenced_expr"/"objectName"/"full_name").
QString intoTargetName(const pugi::xml_node& expression);

// Marker lines of constructs left untranslated, counted by the oratopg report.
inline const QString kRowNumberMarker = MarkerLine(QStringLiteral("ROWNUM"));
inline const QString kHierarchyMarker = MarkerLine(QStringLiteral("CONNECT BY"));

// The conditions joined by the top-level ANDs of `condition`, in their order.
void collectConjuncts(const pugi::xml_node& condition, QList<pugi::xml_node>& conjuncts);

// Whether the element `node` is named `name`.
bool isNamed(const pugi::xml_node& node, std::string_view name);

// The written name of a name expression ("simple_object_name_t"), else empty.
QString nameOf(const pugi::xml_node& expression);

// Whether `expression` is the name ROWNUM.
bool isRowNumber(const pugi::xml_node& expression);

// Whether `node` or an element inside it matches, leaving out `skip` and the queries nested in
// it (each query handles its own clauses).
bool containsNode(const pugi::xml_node& node,
                  const std::function<bool(const pugi::xml_node&)>& match,
                  const QList<pugi::xml_node>& skip = {});

// The FROM entries of a query.
QList<pugi::xml_node> tableReferences(const pugi::xml_node& query);

} // namespace OraToPGQuery
