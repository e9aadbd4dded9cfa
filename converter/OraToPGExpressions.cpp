// Expression translation: one expression element of the parse tree in both renderings.

#include "OraToPGHelpers.h"
#include "OraToPostGre.h"

TStringResult TOracleToPostGre::TranslateExpression(const pugi::xml_node& node, bool isUpdateSet) {
    Q_UNUSED(isUpdateSet);
    const QString kind = GetAttr(node, "expr_type");
    if (kind == u"simple_constant_t")
        return GetInfoConstantaSimpla(node);
    // Kinds without a translation give an empty result.
    return {};
}

TStringResult TOracleToPostGre::GetInfoConstantaSimpla(const pugi::xml_node& node) {
    const pugi::xml_node value = node.child("constant_expr").child("literal").child("value");
    if (!value)
        return {};
    TStringResult result;
    result.Ora = NodeText(value);
    result.PG = result.Ora;
    // Literals holding DDL fragments for dynamic SQL get PostgreSQL's type names.
    if (result.PG.toUpper().contains(u"NUMBER("))
        result.PG.replace(QStringLiteral("NUMBER("), QStringLiteral("NUMERIC("),
                          Qt::CaseInsensitive);
    else if (result.PG.toUpper().contains(u"VARCHAR2"))
        result.PG.replace(QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"),
                          Qt::CaseInsensitive);
    return result;
}
