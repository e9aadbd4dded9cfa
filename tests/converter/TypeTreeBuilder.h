#pragma once

// Builders of user-defined types in the parsing service's vocabulary (docs/parse-tree-types.md):
// object, nested table and varray types, type bodies, the types declared in declaration
// sections, and the statements that use their values; on StatementTreeBuilder.h.

#include "StatementTreeBuilder.h"

#include <QStringList>

namespace ParseTree {

// An attribute of an object type (`tag` "attribute_declaration") or a field of a record type
// ("field_declaration"), with its default when `initial` (a value, see value()) is given.
inline QString attribute(const QString& attributeName, const QString& type,
                         const QString& initial = QString(),
                         const QString& tag = QStringLiteral("attribute_declaration")) {
    return "<" + tag + ">" + fullName("name", attributeName) + "<datatype><value>" + type +
           "</value></datatype>" +
           (initial.isEmpty() ? QString() : value(QStringLiteral("default_value"), initial)) +
           "</" + tag + ">";
}

// A field of a record type.
inline QString field(const QString& fieldName, const QString& type,
                     const QString& initial = QString()) {
    return attribute(fieldName, type, initial, QStringLiteral("field_declaration"));
}

// FUNCTION `functionName`(`parameters`) RETURN `returns`; as a type's declaration lists it.
inline QString functionDeclaration(const QString& functionName, const QStringList& parameters,
                                   const QString& returns) {
    return statement(QStringLiteral("sstplsql_createfunction"),
                     "<function_declare_statement>" + fullName("function_name", functionName) +
                         parameterList(parameters) + "<return_datatype><value>" + returns +
                         "</value></return_datatype></function_declare_statement>");
}

// PROCEDURE `procedureName`(`parameters`); as a type's declaration lists it.
inline QString procedureDeclaration(const QString& procedureName, const QStringList& parameters) {
    return statement(QStringLiteral("sstplsql_createprocedure"),
                     "<procedure_declare_statement>" + fullName("procedure_name", procedureName) +
                         parameterList(parameters) + "</procedure_declare_statement>");
}

// A method of the kind `kind` (member, static, constructor) around the routine statement
// `routine`: a declaration in a type, a function or procedure with its body in a type body.
inline QString method(const QString& kind, const QString& routine) {
    return QStringLiteral("<method kind=\"%1\">%2</method>").arg(kind, routine);
}

// CREATE TYPE `typeName` with the definition `definition`.
inline QString createType(const QString& typeName, const QString& definition) {
    return statement(QStringLiteral("sstplsql_createtype"),
                     "<create_type_statement>" + fullName("type_name", typeName) + definition +
                         "</create_type_statement>");
}

// CREATE TYPE `typeName` AS OBJECT (`attributes`, `methods`), UNDER `supertype` when given.
inline QString objectType(const QString& typeName, const QStringList& attributes,
                          const QStringList& methods = {}, const QString& supertype = QString()) {
    return createType(typeName,
                      "<object_type_definition>" +
                          (supertype.isEmpty() ? QString() : fullName("supertype", supertype)) +
                          "<attribute_list>" + attributes.join(QString()) + "</attribute_list>" +
                          (methods.isEmpty()
                               ? QString()
                               : "<method_list>" + methods.join(QString()) + "</method_list>") +
                          "</object_type_definition>");
}

// CREATE TYPE `typeName` AS TABLE OF `element`.
inline QString nestedTableType(const QString& typeName, const QString& element) {
    return createType(typeName, "<nested_table_type_definition><element_type><value>" + element +
                                    "</value></element_type></nested_table_type_definition>");
}

// CREATE TYPE `typeName` AS VARRAY(`limit`) OF `element`.
inline QString varrayType(const QString& typeName, const QString& limit, const QString& element) {
    return createType(typeName, "<varray_type_definition><size_limit><value>" + limit +
                                    "</value></size_limit><element_type><value>" + element +
                                    "</value></element_type></varray_type_definition>");
}

// CREATE TYPE BODY `typeName` with the methods `methods`.
inline QString typeBody(const QString& typeName, const QStringList& methods) {
    return statement(QStringLiteral("sstplsql_createtypebody"),
                     "<create_type_body_statement>" + fullName("type_name", typeName) +
                         "<method_list>" + methods.join(QString()) +
                         "</method_list></create_type_body_statement>");
}

// TYPE `typeName` IS TABLE OF `element` [INDEX BY `indexBy`] in a declaration section.
inline QString tableTypeDeclaration(const QString& typeName, const QString& element,
                                    const QString& indexBy = QString()) {
    return statement(QStringLiteral("sstplsql_tabletypedef"),
                     "<declare_nested_table_type><full_name>" + typeName +
                         "</full_name><element_type><value>" + element + "</value></element_type>" +
                         (indexBy.isEmpty()
                              ? QString()
                              : "<index_by><value>" + indexBy + "</value></index_by>") +
                         "</declare_nested_table_type>");
}

// TYPE `typeName` IS VARRAY(`limit`) OF `element` in a declaration section.
inline QString varrayTypeDeclaration(const QString& typeName, const QString& limit,
                                     const QString& element) {
    return statement(QStringLiteral("sstplsql_varraytypedef"),
                     "<declare_varray_type><full_name>" + typeName +
                         "</full_name><size_limit><value>" + limit +
                         "</value></size_limit><element_type><value>" + element +
                         "</value></element_type></declare_varray_type>");
}

// TYPE `typeName` IS RECORD (`fields`) in a declaration section.
inline QString recordTypeDeclaration(const QString& typeName, const QStringList& fields) {
    return statement(QStringLiteral("sstplsql_recordtypedef"),
                     "<declare_record_type><full_name>" + typeName + "</full_name><field_list>" +
                         fields.join(QString()) + "</field_list></declare_record_type>");
}

// "name type := initial;" in a declaration section, `initial` an expression element named
// "default_value" (a constructor's call, say).
inline QString declarationWith(const QString& variableName, const QString& type,
                               const QString& initial) {
    return statement(QStringLiteral("sstplsql_vardecl"),
                     "<variable_declaration_statement>" + fullName("variable_name", variableName) +
                         "<datatype><value>" + type + "</value></datatype>" + initial +
                         "</variable_declaration_statement>");
}

// `left` := `right`, both elements (named "left" and "right"): x(i) := ... assigns an element.
inline QString assignElement(const QString& left, const QString& right) {
    return statement(QStringLiteral("sst_assignstmt"),
                     "<assignment_statement>" + left + right + "</assignment_statement>");
}

} // namespace ParseTree
