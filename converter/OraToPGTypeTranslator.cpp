/*
 * Translates Oracle type declarations to PostgreSQL: schema object types become composite types,
 * schema collections become domains over arrays, and PL/SQL TABLE, VARRAY, RECORD and SUBTYPE
 * declarations become arrays, composites or aliases of their base. Schema types are kept in
 * m_schemaTypes under an upper-case key, while local and package types go into the walk state
 * through declareType. Later lookups (pgTypeOf, declareVariable, translateTypeCall, collectionOf,
 * staticMethod) read both, so a type is only recognised by code translated after its declaration.
 * Constructs PostgreSQL lacks are written as marker lines, and package-level definitions met in
 * the first pass are collected for takePackageTypeDefinitions.
 */
#include "OraToPGTypeTranslator.h"

#include "OraToPGExpressionTranslator.h"
#include "OraToPGOutput.h"
#include "OraToPGPackageVariables.h"
#include "OraToPGReservedWords.h"
#include "OraToPGWalkState.h"

#include <QRegularExpression>
#include <string_view>

namespace {

// A name as the type maps keep it: upper case, without quotes and blanks around it.
QString key(const QString& name) {
    // Quotes are removed anywhere in the name before trimming, so ` "Emp_T" ` and "a"."b" give
    // EMP_T and A.B through UpperCase.
    return UpperCase(QString(name).remove(QLatin1Char('"')).trimmed());
}

// Case and surrounding blanks do not matter; any other kind gives nothing, which the callers write
// as a "METHOD <kind>" marker.
std::optional<OraToPGMethodKind> methodKind(const QString& kind) {
    const QString upper = kind.trimmed().toUpper();
    if (upper == u"MEMBER")
        return OraToPGMethodKind::Member;
    if (upper == u"STATIC")
        return OraToPGMethodKind::Static;
    if (upper == u"CONSTRUCTOR")
        return OraToPGMethodKind::Constructor;
    return std::nullopt;
}

// Whether a table indexed by `indexType` is indexed by a number, as an array is.
bool isIndexedByNumber(const QString& indexType) {
    // IsNumericType decides for the upper-cased key; the prefixes add BINARY_INTEGER,
    // SIMPLE_INTEGER and the NATURAL(N) and POSITIVE(N) subtypes, so anything else, such as
    // VARCHAR2(30), counts as a non-numeric index.
    const QString upper = key(indexType);
    return IsNumericType(upper) || upper.startsWith(u"BINARY_INTEGER") ||
           upper.startsWith(u"SIMPLE_INTEGER") || upper.startsWith(u"NATURAL") ||
           upper.startsWith(u"POSITIVE");
}

// "(a, b)" of the arguments' texts, "()" without arguments.
QString argumentList(const QStringList& args) {
    return QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The Oracle text of a routine's parameters in a type's declaration: "(a NUMBER, b IN OUT
// VARCHAR2)", empty without parameters; `outputs` gets the number of OUT parameters.
QString oraParameters(const pugi::xml_node& list, int& count, int& outputs) {
    QStringList texts;
    // Each parameter is written as "name mode type", or "name type" when no mode is given; a mode
    // of IN OUT contains OUT and is counted as an output too.
    for (const pugi::xml_node parameter : list.children("parameter_declaration")) {
        const QString mode = NodeText(parameter.child("mode"));
        if (mode.toUpper().contains(u"OUT"))
            ++outputs;
        texts << FullNameText(parameter.child("name")) + (mode.isEmpty() ? " " : " " + mode + " ") +
                     NodeText(parameter.child("datatype").child("value"));
    }
    // `count` covers every parameter, outputs included; `outputs` is only added to, so the caller
    // must start it at zero.
    count = int(texts.size());
    return texts.isEmpty() ? QString() : argumentList(texts);
}

} // namespace

// Only references are kept; the translators, state and output must outlive this object.
OraToPGTypeTranslator::OraToPGTypeTranslator(OraToPGRoutineTranslator& routines,
                                             OraToPGExpressionTranslator& expressions,
                                             OraToPGPackageVariables& variables,
                                             OraToPGWalkState& state, OraToPGOutput& output)
    : m_routines(routines)
    , m_expressions(expressions)
    , m_variables(variables)
    , m_state(state)
    , m_output(output) {}

// The pointer refers into m_schemaTypes and should not be kept across an insert into it.
const OraToPGTypeTranslator::TSchemaType*
OraToPGTypeTranslator::schemaType(const QString& name) const {
    const auto found = m_schemaTypes.constFind(key(name));
    return found == m_schemaTypes.cend() ? nullptr : &found.value();
}

// The walk state's declared types are looked up before schema types, so a local or package type
// hides a schema type of the same name.
std::optional<QString> OraToPGTypeTranslator::knownType(const QString& oracleType) const {
    if (const auto declared = m_state.declaredType(oracleType))
        return declared->PGType;
    // A type CREATE TYPE made keeps its name, which PGTypeOf might take for a built-in one
    // (NUMBER_LIST, DATE_RANGE).
    if (schemaType(oracleType))
        return oracleType.trimmed();
    return std::nullopt;
}

// Only names ending in %TYPE qualify. The anchor is the text before %TYPE, upper-cased, and is
// checked against the variables in scope; if it names one of them, nothing is returned and the
// anchor is left to PGTypeOf as written.
std::optional<QString> OraToPGTypeTranslator::packageAnchor(const QString& oracleType) const {
    const QString upper = key(oracleType);
    if (!upper.endsWith(u"%TYPE"))
        return std::nullopt;
    // A parameter or local of the routines being walked hides a package variable of its name.
    const QString anchor = upper.chopped(int(qstrlen("%TYPE"))).trimmed();
    if (m_state.scopeVariables().contains(anchor))
        return std::nullopt;
    return m_variables.anchoredType(oracleType);
}

// Resolution order: declared or schema type, then a package anchor resolved again through this
// method (the anchored variable's type may itself be a declared type or another anchor), and
// finally the built-in mapping of PGTypeOf.
QString OraToPGTypeTranslator::pgTypeOf(const QString& oracleType) const {
    if (const std::optional<QString> known = knownType(oracleType))
        return *known;
    if (const std::optional<QString> anchored = packageAnchor(oracleType))
        return pgTypeOf(*anchored);
    return PGTypeOf(oracleType);
}

// Follows the same order but keeps Oracle names: after SUBTYPE money IS NUMBER(10,2),
// oracleTypeOf("money") gives NUMBER(10,2). A collection or record type has an empty OraType, so
// its own name comes back.
QString OraToPGTypeTranslator::oracleTypeOf(const QString& oracleType) const {
    if (const auto declared = m_state.declaredType(oracleType))
        return declared->OraType.isEmpty() ? oracleType : declared->OraType;
    if (const std::optional<QString> anchored = packageAnchor(oracleType))
        return oracleTypeOf(*anchored);
    return oracleType;
}

// emp%ROWTYPE gives "emp[]"; an element of a %TYPE or of another collection still gets
// "<pgTypeOf>[]" but adds a marker, since the result may not be accepted as written.
QString OraToPGTypeTranslator::arrayOf(const QString& elementType, QStringList& markers) const {
    const QString upper = key(elementType);
    // A table's row type is a composite type in PostgreSQL, with an array type of its own.
    if (upper.endsWith(u"%ROWTYPE"))
        return elementType.trimmed().chopped(int(qstrlen("%ROWTYPE"))) + "[]";
    // PostgreSQL 15 takes no array of a column's type (tab.col%TYPE[]).
    if (upper.endsWith(u"%TYPE"))
        markers << QStringLiteral("TABLE OF %TYPE");
    const auto declared = m_state.declaredType(elementType);
    const TSchemaType* schema = schemaType(elementType);
    // An array of arrays is one array of two dimensions in PostgreSQL, whose rows must all have
    // the same length.
    if ((declared && declared->IsCollection) || (schema && schema->IsCollection))
        markers << QStringLiteral("TABLE OF TABLE");
    return pgTypeOf(elementType) + "[]";
}

// An anchor that pgTypeOf could not resolve still contains '%' in its result, and that is what
// triggers the marker.
QString OraToPGTypeTranslator::attributeType(const QString& oracleType,
                                             QStringList& markers) const {
    // A table's row type is a composite type in PostgreSQL, which an attribute can take.
    if (key(oracleType).endsWith(u"%ROWTYPE"))
        return oracleType.trimmed().chopped(int(qstrlen("%ROWTYPE")));
    const QString pg = pgTypeOf(oracleType);
    // CREATE TYPE takes no anchored type (a column's %TYPE).
    if (pg.contains(QLatin1Char('%')))
        markers << QStringLiteral("RECORD FIELD %TYPE");
    return pg;
}

// Fills `ora` and `pg` in step, with one entry per child named `element`; object attributes and
// record fields both come through here. A default value is left out of both texts and only marked.
void OraToPGTypeTranslator::readAttributes(const pugi::xml_node& list, const char* element,
                                           QStringList& ora, QStringList& pg,
                                           QStringList& markers) const {
    for (const pugi::xml_node attribute : list.children(element)) {
        const QString name = FullNameText(attribute.child("name"));
        const QString type = NodeText(attribute.child("datatype").child("value"));
        ora << name + " " + type;
        pg << PGAttributeName(name) + " " + attributeType(type, markers);
        // A composite type has no defaults: its fields start NULL.
        if (attribute.child("default_value"))
            markers << QStringLiteral("RECORD FIELD DEFAULT");
    }
}

// Gives nothing when the kind is unknown or the statement is neither a function nor a procedure
// declaration; otherwise `ora` receives the method's Oracle specification, such as "MEMBER
// FUNCTION area(scale NUMBER) RETURN NUMBER".
std::optional<OraToPGTypeTranslator::TMethod>
OraToPGTypeTranslator::readMethod(const pugi::xml_node& declaration, QString& ora) const {
    const QString kindText = GetAttr(declaration, "kind");
    const std::optional<OraToPGMethodKind> kind = methodKind(kindText);
    const pugi::xml_node statement = declaration.child("statement");
    pugi::xml_node routine = statement.child("function_declare_statement");
    const bool isFunction = bool(routine);
    if (!isFunction)
        routine = statement.child("procedure_declare_statement");
    if (!kind || !routine)
        return std::nullopt;
    TMethod method;
    method.Kind = *kind;
    method.IsFunction = isFunction;
    const QString name =
        FullNameText(routine.child(isFunction ? "function_name" : "procedure_name"));
    method.Name = key(name);
    int count = 0;
    int outputs = 0;
    const QString parameters =
        oraParameters(routine.child("parameter_declaration_list"), count, outputs);
    method.OraParams = count;
    // The parameters of the method's function (OraToPGRoutineTranslator): a function's result
    // first, a member's object next (in and out for a procedure), and the filler that makes a
    // function of no other parameter or a procedure of one output parameter take two.
    const bool member = *kind == OraToPGMethodKind::Member;
    if (isFunction) {
        // Result, plus the object for a member, plus the parameters, with a floor of two: a member
        // function with one parameter takes 3, and a static function without parameters takes 2.
        method.PGParams = qMax(count + 1 + (member ? 1 : 0), 2);
    } else {
        // A member procedure's object counts both as a parameter and as an output.
        const int all = count + (member ? 1 : 0);
        outputs += member ? 1 : 0;
        // Only a single parameter that is also an output is padded to two: a member procedure
        // without parameters takes 2, a static procedure with one IN parameter takes 1, and a
        // static procedure with two parameters takes 2.
        method.PGParams = outputs == 1 && all == 1 ? 2 : all;
    }
    ora = kindText.toUpper() + (isFunction ? " FUNCTION " : " PROCEDURE ") + name + parameters;
    if (isFunction)
        ora +=
            QStringLiteral(" RETURN ") + NodeText(routine.child("return_datatype").child("value"));
    return method;
}

// Handles three forms. An object type gets its attributes and method specifications echoed, while
// the PostgreSQL composite gets the attributes only, since methods become functions when the type
// body is converted. A subtype is echoed and marked. A nested table or varray becomes a domain.
// Object types and collections are registered in m_schemaTypes; subtypes are not, so calls of a
// subtype's name are not taken for constructors.
void OraToPGTypeTranslator::PerformCreateType(const pugi::xml_node& node) {
    const pugi::xml_node type = node.child("create_type_statement");
    if (!type)
        return;
    const QString name = FullNameText(type.child("type_name"));
    const QString head = QStringLiteral("CREATE OR REPLACE TYPE ") + name;
    TSchemaType schema;
    schema.Name = name;
    if (const pugi::xml_node object = type.child("object_type_definition")) {
        QStringList ora, pg, markers;
        readAttributes(object.child("attribute_list"), "attribute_declaration", ora, pg, markers);
        for (const pugi::xml_node declaration : object.child("method_list").children("method")) {
            QString text;
            if (const std::optional<TMethod> method = readMethod(declaration, text)) {
                schema.Methods << *method;
                ora << text;
            } else {
                // A method of unknown kind appears in neither text, only as a marker.
                markers << QStringLiteral("METHOD ") + GetAttr(declaration, "kind").toUpper();
            }
        }
        // The return comes before the type is registered, so nothing is recorded of a subtype.
        if (const pugi::xml_node supertype = object.child("supertype")) {
            // PostgreSQL's composite types do not inherit: a subtype is left for a hand-written
            // one.
            m_output.ora().append(head + " UNDER " + FullNameText(supertype) + " " +
                                  argumentList(ora) + ";");
            m_output.pg().append(MarkerLine(QStringLiteral("TYPE UNDER")));
            return;
        }
        m_output.ora().append(head + " AS OBJECT " + argumentList(ora) + ";");
        for (const QString& marker : markers)
            m_output.pg().append(MarkerLine(marker));
        m_output.pg().append(QStringLiteral("CREATE TYPE ") + name + " AS " + argumentList(pg) +
                             ";");
        // Registration happens after the output is written; static calls and constructors of this
        // type are only recognised in code translated from here on.
        m_schemaTypes.insert(key(name), schema);
        return;
    }
    const pugi::xml_node table = type.child("nested_table_type_definition");
    const pugi::xml_node varray = type.child("varray_type_definition");
    if (!table && !varray)
        return;
    const pugi::xml_node definition = table ? table : varray;
    const QString element = NodeText(definition.child("element_type").child("value"));
    // The limit is only used when the definition is a varray.
    const QString limit = NodeText(varray.child("size_limit").child("value"));
    m_output.ora().append(head + " AS " +
                          (table ? QStringLiteral("TABLE") : "VARRAY(" + limit + ")") + " OF " +
                          element + ";");
    // Routines name the type in their parameters and variables, and PostgreSQL 15 has no other
    // way to give an array type a name of its own than a domain over it; a domain takes
    // subscripts and array functions as the array does, and carries a varray's size limit.
    QStringList markers;
    // For VARRAY(10) OF NUMBER named num_list, this gives "CREATE DOMAIN num_list AS
    // <pgTypeOf(NUMBER)>[] CHECK (cardinality(VALUE) <= 10)"; the CHECK is added only when
    // IsIntegerLiteral accepts the limit.
    QString pg = QStringLiteral("CREATE DOMAIN ") + name + " AS " + arrayOf(element, markers);
    if (varray && IsIntegerLiteral(limit))
        pg += QStringLiteral(" CHECK (cardinality(VALUE) <= ") + limit.trimmed() + ")";
    for (const QString& marker : markers)
        m_output.pg().append(MarkerLine(marker));
    m_output.pg().append(pg + ";");
    schema.IsCollection = true;
    // Unlike PL/SQL declarations, which keep the Oracle element, a schema collection keeps its
    // element type in PostgreSQL form, and collectionOf passes it on unchanged.
    schema.ElementType = pgTypeOf(element);
    schema.IsVarray = bool(varray);
    schema.SizeLimit = limit.trimmed();
    m_schemaTypes.insert(key(name), schema);
}

// Each method of known kind is handed to the routine translator with the type's name; a method of
// unknown kind is marked in both outputs. Only the Oracle echo is wrapped in a header and END;.
void OraToPGTypeTranslator::PerformCreateTypeBody(const pugi::xml_node& node) {
    const pugi::xml_node body = node.child("create_type_body_statement");
    if (!body)
        return;
    const QString name = FullNameText(body.child("type_name"));
    m_output.ora().append(QStringLiteral("CREATE OR REPLACE TYPE BODY ") + name + " AS");
    for (const pugi::xml_node method : body.child("method_list").children("method")) {
        const QString kind = GetAttr(method, "kind");
        if (const std::optional<OraToPGMethodKind> known = methodKind(kind))
            m_routines.convertMethod(method.child("statement"), name, *known);
        else
            m_output.both(MarkerLine(QStringLiteral("METHOD ") + kind.toUpper()));
    }
    m_output.ora().append(QStringLiteral("END;"));
}

// During the first pass the lines are only collected, for takePackageTypeDefinitions; in later
// passes they are written only when the walk state knows no type of that name yet.
void OraToPGTypeTranslator::writePackageLevel(const QString& name, const QStringList& lines) {
    if (m_state.inFirstPass()) {
        m_packageTypeDefinitions << lines;
        return;
    }
    if (m_state.declaredType(name))
        return;
    m_output.pg() << lines;
}

// Writes no CREATE statement, because a collection is an array type written wherever it is used;
// only its markers are emitted, and the type is then declared so that variables and calls can find
// it.
void OraToPGTypeTranslator::declareCollection(const QString& name,
                                              const OraToPGWalkState::TDeclaredType& type,
                                              const QString& oraText, const QStringList& markers) {
    m_output.ora().append(oraText);
    QStringList lines;
    for (const QString& marker : markers)
        lines << MarkerLine(marker);
    // A scope depth above zero means the declaration is inside a routine.
    if (m_state.scopeDepth() > 0)
        m_output.pg() << lines;
    else
        writePackageLevel(name, lines);
    m_state.declareType(name, type);
}

// The tree keeps the declaration as before (the name and "element_type"), with the index type in
// "index_by" for an associative array.
void OraToPGTypeTranslator::PerformTableTypeDecl(const pugi::xml_node& node) {
    const pugi::xml_node type = node.child("declare_nested_table_type");
    if (!type)
        return;
    const QString element = NodeText(type.child("element_type").child("value"));
    const QString indexBy = NodeText(type.child("index_by").child("value"));
    QStringList markers;
    const QString pgType = arrayOf(element, markers);
    // An index that is not numeric is still translated as an array: TABLE OF NUMBER INDEX BY
    // VARCHAR2(30) gets an "INDEX BY VARCHAR2(30)" marker.
    if (!indexBy.isEmpty() && !isIndexedByNumber(indexBy))
        markers << QStringLiteral("INDEX BY ") + key(indexBy);
    // An associative array starts empty in PL/SQL; a nested table starts NULL, as the array does.
    declareCollection(FullNameText(type),
                      {.PGType = pgType,
                       .IsCollection = true,
                       .Initial = indexBy.isEmpty() ? QString() : QStringLiteral("'{}'"),
                       .IsAssociative = !indexBy.isEmpty(),
                       .SizeLimit = {},
                       .ElementType = element},
                      QStringLiteral("TYPE ") + FullNameText(type) + " IS TABLE OF " + element +
                          (indexBy.isEmpty() ? QString() : " INDEX BY " + indexBy) + ";",
                      markers);
}

// A non-empty SizeLimit is what makes collectionOf report a varray; unlike a schema varray, no
// CHECK enforces the limit here.
void OraToPGTypeTranslator::PerformVarrayTypeDecl(const pugi::xml_node& node) {
    const pugi::xml_node type = node.child("declare_varray_type");
    if (!type)
        return;
    const QString element = NodeText(type.child("element_type").child("value"));
    QStringList markers;
    const QString pgType = arrayOf(element, markers);
    const QString limit = NodeText(type.child("size_limit").child("value"));
    declareCollection(FullNameText(type),
                      {.PGType = pgType,
                       .IsCollection = true,
                       .Initial = {},
                       .IsAssociative = false,
                       .SizeLimit = limit.trimmed(),
                       .ElementType = element},
                      QStringLiteral("TYPE ") + FullNameText(type) + " IS VARRAY(" + limit +
                          ") OF " + element + ";",
                      markers);
}

void OraToPGTypeTranslator::PerformRecordTypeDecl(const pugi::xml_node& node) {
    const pugi::xml_node type = node.child("declare_record_type");
    if (!type)
        return;
    const QString name = FullNameText(type);
    QStringList ora, pg, lines;
    readAttributes(type.child("field_list"), "field_declaration", ora, pg, lines);
    // The markers are converted to marker lines in place, so they come before the CREATE TYPE line
    // appended next.
    for (QString& marker : lines)
        marker = MarkerLine(marker);
    m_output.ora().append(QStringLiteral("TYPE ") + name + " IS RECORD " + argumentList(ora) + ";");
    // The composite type is named after the routine (or package) declaring the record type, so
    // that record types of the same name in two routines stay apart.
    const QString& package = m_state.packageName();
    // For a record emp_rec, the name is calc_emp_rec inside function calc, pkg_emp_rec at the
    // level of package pkg, and emp_rec outside both.
    const QString pgName = m_state.scopeDepth() > 0 ? m_state.innermostFunction() + "_" + name
                           : package.isEmpty()      ? name
                                                    : package + "_" + name;
    lines << QStringLiteral("CREATE TYPE ") + pgName + " AS " + argumentList(pg) + ";";
    // Inside a routine, the definitions go to the walk state's type definitions rather than
    // straight to the output.
    if (m_state.scopeDepth() > 0)
        for (const QString& line : lines)
            m_state.addTypeDefinition(line);
    else
        writePackageLevel(name, lines);
    // The type is declared under its Oracle name, with the composite's name as PGType, so
    // pgTypeOf("emp_rec") gives pgName.
    m_state.declareType(name, {.PGType = pgName,
                               .IsCollection = false,
                               .Initial = {},
                               .IsAssociative = false,
                               .SizeLimit = {},
                               .ElementType = {}});
}

// Range and NOT NULL are echoed but not enforced, and each is marked; the bounds are translated
// only for their Oracle text.
void OraToPGTypeTranslator::PerformSubtypeDecl(const pugi::xml_node& node) {
    const pugi::xml_node subtype = node.child("declare_subtype");
    if (!subtype)
        return;
    const QString name = FullNameText(subtype);
    const QString base = NodeText(subtype.child("datatype").child("value"));
    const pugi::xml_node range = subtype.child("range");
    const bool notNull = IsTrueAttr(subtype, "not_null");
    QString ora = QStringLiteral("SUBTYPE ") + name + " IS " + base;
    QStringList lines;
    if (range) {
        const TStringResult lower =
            m_expressions.TranslateExpression(range.child("lower_bound"), false);
        const TStringResult upper =
            m_expressions.TranslateExpression(range.child("upper_bound"), false);
        ora += QStringLiteral(" RANGE ") + lower.Ora + " .. " + upper.Ora;
        lines << MarkerLine(QStringLiteral("SUBTYPE RANGE"));
    }
    if (notNull) {
        ora += QStringLiteral(" NOT NULL");
        lines << MarkerLine(QStringLiteral("SUBTYPE NOT NULL"));
    }
    m_output.ora().append(ora + ";");
    // For a scalar base, the subtype takes the base's PostgreSQL type and its Oracle type resolved
    // through subtypes and anchors.
    TDeclaredType declared{.PGType = pgTypeOf(base), .OraType = oracleTypeOf(base)};
    // A subtype of a collection or record type is that type under another name.
    if (const auto type = m_state.declaredType(declared.OraType)) {
        declared = *type;
    } else if (const TSchemaType* schema = schemaType(declared.OraType)) {
        declared.IsCollection = schema->IsCollection;
        declared.OraType.clear();
    }
    if (m_state.scopeDepth() > 0)
        m_output.pg() << lines;
    else
        writePackageLevel(name, lines);
    m_state.declareType(name, declared);
}

// The variable's type is recorded in resolved Oracle form. Collection status, however, is looked
// up on the type exactly as written. The value returned is the declared Initial, which is '{}' for
// an associative array and empty otherwise.
QString OraToPGTypeTranslator::declareVariable(const QString& name, const QString& oracleType) {
    m_state.declareVariableType(name, oracleTypeOf(oracleType));
    const auto declared = m_state.declaredType(oracleType);
    const TSchemaType* schema = schemaType(oracleType);
    if ((declared && declared->IsCollection) || (schema && schema->IsCollection))
        m_state.addCollectionVariable(name);
    return declared ? declared->Initial : QString();
}

// Handles three cases, checked in this order. An element is x(i) on a collection variable with
// exactly one argument. A method is a.b(...) where a is a collection variable. A constructor is
// the name of a declared collection or of any schema type. Anything else gives nothing and is left
// to other translators.
std::optional<TStringResult> OraToPGTypeTranslator::translateTypeCall(const pugi::xml_node& call,
                                                                      const QString& name) {
    const pugi::xml_node args = call.child("generic_function").child("functionArgs");
    const auto declared = m_state.declaredType(name);
    const TSchemaType* schema = schemaType(name);
    // x(i) of a collection: one index.
    const bool isElement =
        m_state.isCollectionVariable(name) && CountChildNodes(args, "expression") == 1;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const bool isMethod = dot > 0 && m_state.isCollectionVariable(name.left(dot));
    // A record type has no constructor in PL/SQL: a call of its name is something else.
    const bool isConstructor = (declared && declared->IsCollection) || schema;
    if (!isElement && !isMethod && !isConstructor)
        return std::nullopt;
    QStringList ora, pg;
    for (const pugi::xml_node argument : args.children("expression")) {
        const TStringResult text = m_expressions.TranslateExpression(argument, false);
        ora << text.Ora;
        pg << text.PG;
    }
    TStringResult result{name + argumentList(ora), QString()};
    if (isElement) {
        // isElement guarantees exactly one expression argument, so pg.first() exists.
        result.PG = name + "[" + pg.first() + "]";
    } else if (isMethod) {
        // x.EXTEND(2) standing alone is a statement.
        const bool statement =
            call.parent().parent().parent().name() == std::string_view("plsql_basic_statement");
        result.PG = collectionMethodText(name.left(dot).trimmed(), key(name.mid(dot + 1)), pg,
                                         statement, result.Ora);
    } else if ((declared && declared->IsCollection) || (schema && schema->IsCollection)) {
        const QString type = declared ? declared->PGType : name;
        // num_list(1, 2) gives "ARRAY[1, 2]::num_list", and num_list() gives "'{}'::num_list"; a
        // declared collection is cast to its PGType instead of its name.
        result.PG = pg.isEmpty() ? "'{}'::" + type
                                 : "ARRAY[" + pg.join(QStringLiteral(", ")) + "]::" + type;
    } else {
        // A constructor of the type's own taking as many arguments hides the one of its
        // attributes, as in PL/SQL.
        for (const TMethod& method : schema->Methods)
            if (method.Kind == OraToPGMethodKind::Constructor && method.OraParams == pg.size()) {
                // The function's name is the type's name twice, point_point for type point, and
                // its arguments are padded by PadFunctionArgs to the constructor's PGParams.
                const QString function = name + "_" + name;
                result.PG = "(SELECT " + function + ".KEP_RESULT FROM " +
                            PadFunctionArgs(function + argumentList(pg), method.PGParams,
                                            QStringLiteral("FUNCTION")) +
                            ")";
                return result;
            }
        // Only a schema object type gets this far, since declared records are not constructors;
        // point(1, 2) gives "ROW(1, 2)::point".
        result.PG = "ROW" + argumentList(pg) + "::" + name;
    }
    return result;
}

// Covers a method written without parentheses, such as x.COUNT or x.LAST; only names that
// OraToPGCollectionMethods knows are accepted.
std::optional<QString> OraToPGTypeTranslator::collectionMethod(const QString& name,
                                                               bool statement) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return std::nullopt;
    const QString variable = name.left(dot).trimmed();
    const QString method = key(name.mid(dot + 1));
    if (!m_state.isCollectionVariable(variable) || !OraToPGCollectionMethods::isMethod(method))
        return std::nullopt;
    return collectionMethodText(variable, method, {}, statement, name);
}

// Without a known collection behind the variable, or when translate declines, a marker is written
// and the Oracle text is returned unchanged.
QString OraToPGTypeTranslator::collectionMethodText(const QString& variable, const QString& method,
                                                    const QStringList& args, bool statement,
                                                    const QString& oraText) {
    if (const auto collection = collectionOf(variable))
        if (const std::optional<QString> text =
                OraToPGCollectionMethods::translate(variable, *collection, method, args, statement))
            return *text;
    m_output.pg().append(MarkerLine(QStringLiteral("collection method ") + method));
    return oraText;
}

// Rewrites x(i).f as (x[i]).f when reading, and as x[i].f when it is a target. An index made only
// of words, digits, blanks, + and - is kept; any other index must be a collection method
// expression, otherwise the text is marked and returned as it stands.
std::optional<QString> OraToPGTypeTranslator::collectionElementField(const QString& text,
                                                                     bool target) {
    static const QRegularExpression kField(QStringLiteral(
        "^\\s*([A-Za-z_][\\w$#]*)\\s*\\((.+)\\)\\s*\\.\\s*([A-Za-z_][\\w$#]*)\\s*$"));
    static const QRegularExpression kPlainIndex(QStringLiteral("^[\\w$#\\s+-]+$"));
    const QRegularExpressionMatch match = kField.match(text);
    if (!match.hasMatch() || !m_state.isCollectionVariable(match.captured(1)))
        return std::nullopt;
    QString index = match.captured(2).trimmed();
    if (!kPlainIndex.match(index).hasMatch()) {
        const std::optional<QString> method = collectionMethod(index, false);
        // collectionMethodText returns the Oracle text (here the index itself) when it cannot
        // translate, so equality means the method was not translated.
        if (!method || *method == index) {
            m_output.pg().append(MarkerLine(QStringLiteral("collection element field")));
            return text;
        }
        index = *method;
    }
    const QString element = match.captured(1) + "[" + index + "]";
    return (target ? element : "(" + element + ")") + "." + match.captured(3);
}

std::optional<OraToPGCollectionMethods::TCollection>
OraToPGTypeTranslator::collectionOf(const QString& variable) const {
    using TCollection = OraToPGCollectionMethods::TCollection;
    // The type comes from declareVariable's record, so a variable declared before its type is
    // known yields nothing here.
    if (!m_state.isCollectionVariable(variable))
        return std::nullopt;
    const std::optional<QString> type = m_state.variableType(variable);
    if (!type)
        return std::nullopt;
    if (const auto declared = m_state.declaredType(*type); declared && declared->IsCollection) {
        TCollection collection;
        // An associative array is Associative whatever its limit; otherwise an empty SizeLimit
        // means a nested table and any limit means a varray.
        collection.Kind = declared->IsAssociative         ? TCollection::TKind::Associative
                          : declared->SizeLimit.isEmpty() ? TCollection::TKind::NestedTable
                                                          : TCollection::TKind::Varray;
        // ElementType is set only when PGType ends in "[]"; a subtype of a schema collection,
        // whose PGType is the schema type's name, leaves it unset.
        if (declared->PGType.endsWith(u"[]"))
            collection.ElementType = declared->PGType.chopped(2);
        collection.SizeLimit = declared->SizeLimit;
        return collection;
    }
    if (const TSchemaType* schema = schemaType(*type); schema && schema->IsCollection) {
        TCollection collection;
        collection.Kind =
            schema->IsVarray ? TCollection::TKind::Varray : TCollection::TKind::NestedTable;
        collection.ElementType = schema->ElementType;
        collection.SizeLimit = schema->SizeLimit;
        return collection;
    }
    return std::nullopt;
}

// "point.origin" becomes PGName "point_origin" when point is a schema type with a static method
// ORIGIN; member methods and constructors are not matched, and the parameters are reported as
// unknown.
std::optional<TCatalogueMatch> OraToPGTypeTranslator::staticMethod(const QString& name) const {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return std::nullopt;
    const TSchemaType* schema = schemaType(name.left(dot));
    if (!schema)
        return std::nullopt;
    const QString wanted = key(name.mid(dot + 1));
    for (const TMethod& method : schema->Methods)
        if (method.Kind == OraToPGMethodKind::Static && method.Name == wanted)
            return TCatalogueMatch{.Found = true,
                                   .PGName =
                                       name.left(dot).trimmed() + "_" + name.mid(dot + 1).trimmed(),
                                   .PGParams = method.PGParams,
                                   .TipObiect = method.IsFunction ? QStringLiteral("FUNCTION")
                                                                  : QStringLiteral("PROCEDURE"),
                                   .Local = false,
                                   .ParametersKnown = false,
                                   .Parameters = {}};
    return std::nullopt;
}

QStringList OraToPGTypeTranslator::takePackageTypeDefinitions() {
    // Returns the collected definitions and leaves the list empty, so a second call returns
    // nothing.
    return std::exchange(m_packageTypeDefinitions, {});
}
