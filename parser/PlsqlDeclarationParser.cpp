// Declarations and routine headers of PlsqlBlockParser.

#include "PlsqlBlockParser.h"
#include "PlsqlSqlParser.h"

namespace {

using namespace Qt::StringLiterals;

} // namespace

// Keeps the context and the SQL parser it is given; its token stream is the context's, so both
// read the same position.
PlsqlBlockParser::PlsqlBlockParser(PlsqlParserContext& context, PlsqlSqlParser& sql)
    : m_context(context)
    , m_tokens(context.tokens)
    , m_sql(sql) {}

// Appends a <statement type="..."> to list and returns it; callers add the element of the
// particular kind beneath it. The object parser uses it as well.
pugi::xml_node PlsqlBlockParser::newStatement(pugi::xml_node list, const char* type) {
    pugi::xml_node statement = list.append_child("statement");
    statement.append_attribute("type").set_value(type);
    return statement;
}

// Writes the name as <holder><full_name>name</full_name></holder> and returns the holder so
// callers can add more to it.
pugi::xml_node PlsqlBlockParser::nameHolder(pugi::xml_node parent, const char* holder,
                                            const QString& name) {
    pugi::xml_node element = parent.append_child(holder);
    PlsqlParserContext::appendText(element, "full_name", name);
    return element;
}

// Declarations are read until BEGIN, END or the end of the tokens; those words are left unconsumed
// for the body or the enclosing END.
void PlsqlBlockParser::declarations(pugi::xml_node section, RoutinePlace place) {
    while (!m_tokens.isWord("BEGIN"_L1) && !m_tokens.isWord("END"_L1) &&
           m_tokens.peek().kind != PlsqlTokenKind::End)
        declaration(section, place);
}

void PlsqlBlockParser::declaration(pugi::xml_node section, RoutinePlace place) {
    // The first word selects the kind. Routines in a package specification keep that place, so
    // they must end in ";"; elsewhere they are read as nested and may carry a body. Any other word
    // starts a variable, constant or exception declaration.
    if (m_tokens.isWord("PRAGMA"_L1))
        pragma(section);
    else if (m_tokens.isWord("CURSOR"_L1))
        cursorDeclaration(section);
    else if (m_tokens.isWord("TYPE"_L1))
        typeDeclaration(section);
    else if (m_tokens.isWord("SUBTYPE"_L1))
        subtypeDeclaration(section);
    else if (m_tokens.isWord("FUNCTION"_L1) || m_tokens.isWord("PROCEDURE"_L1))
        routine(section, place == RoutinePlace::PackageSpec ? place : RoutinePlace::Nested);
    else
        variableDeclaration(section);
}

void PlsqlBlockParser::pragma(pugi::xml_node section) {
    m_context.expectWord("PRAGMA"_L1);
    pugi::xml_node pragma =
        newStatement(section, "sstplsql_pragma").append_child("pragma_statement");
    PlsqlParserContext::appendText(pragma, "pragma_name", m_context.takeName());
    if (m_tokens.isSymbol("("_L1))
        expressionList(pragma, "expression_list");
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::cursorDeclaration(pugi::xml_node section) {
    m_context.expectWord("CURSOR"_L1);
    pugi::xml_node cursor =
        newStatement(section, "sst_cursordecl").append_child("cursor_declaration_statement");
    nameHolder(cursor, "cursor_name", m_context.takeName(QStringLiteral("a cursor name")));
    // Cursor parameters are read without modes, so IN or OUT words are consumed but not recorded.
    parameters(cursor, false);
    // RETURN and IS are each optional; a cursor with neither is only declared.
    if (m_context.acceptWord("RETURN"_L1))
        m_sql.datatype(cursor, "return_datatype");
    if (m_context.acceptWord("IS"_L1))
        m_sql.query(cursor, "select_statement");
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::typeDeclaration(pugi::xml_node section) {
    m_context.expectWord("TYPE"_L1);
    // The name is read before the kind is known, because each kind writes it into a different
    // element.
    const QString name = m_context.takeName(QStringLiteral("a type name"));
    if (!m_context.acceptWord("IS"_L1))
        m_context.expectWord("AS"_L1);
    if (m_context.acceptWord("RECORD"_L1)) {
        pugi::xml_node record =
            newStatement(section, "sstplsql_recordtypedef").append_child("declare_record_type");
        PlsqlParserContext::appendText(record, "full_name", name);
        pugi::xml_node fields = record.append_child("field_list");
        m_context.expectSymbol("("_L1);
        // Fields are separated by ","; each is a name, a datatype, an optional NOT NULL stored as
        // not_null="TRUE", and an optional default.
        do {
            pugi::xml_node field = fields.append_child("field_declaration");
            nameHolder(field, "name", m_context.takeName(QStringLiteral("a field name")));
            m_sql.datatype(field);
            if (m_context.acceptWord("NOT"_L1)) {
                m_context.expectWord("NULL"_L1);
                field.append_attribute("not_null").set_value("TRUE");
            }
            defaultValue(field);
        } while (m_context.acceptSymbol(","_L1));
        m_context.expectSymbol(")"_L1);
    } else if (m_context.acceptWord("TABLE"_L1)) {
        m_context.expectWord("OF"_L1);
        pugi::xml_node table = newStatement(section, "sstplsql_tabletypedef")
                                   .append_child("declare_nested_table_type");
        PlsqlParserContext::appendText(table, "full_name", name);
        m_sql.datatype(table, "element_type");
        if (m_context.acceptWord("NOT"_L1)) {
            m_context.expectWord("NULL"_L1);
            table.append_attribute("not_null").set_value("TRUE");
        }
        // INDEX BY adds an index_by datatype to the same declare_nested_table_type element.
        if (m_context.acceptWord("INDEX"_L1)) {
            m_context.expectWord("BY"_L1);
            m_sql.datatype(table, "index_by");
        }
    } else if (m_tokens.isWord("VARRAY"_L1) || m_tokens.isWord("VARYING"_L1)) {
        // VARYING must be followed by ARRAY; otherwise the current word is VARRAY and is simply
        // taken.
        if (m_context.acceptWord("VARYING"_L1))
            m_context.expectWord("ARRAY"_L1);
        else
            m_context.take();
        pugi::xml_node varray =
            newStatement(section, "sstplsql_varraytypedef").append_child("declare_varray_type");
        PlsqlParserContext::appendText(varray, "full_name", name);
        sizeLimit(varray);
        m_context.expectWord("OF"_L1);
        m_sql.datatype(varray, "element_type");
        if (m_context.acceptWord("NOT"_L1)) {
            m_context.expectWord("NULL"_L1);
            varray.append_attribute("not_null").set_value("TRUE");
        }
    } else if (m_context.acceptWord("REF"_L1)) {
        m_context.expectWord("CURSOR"_L1);
        pugi::xml_node cursor = newStatement(section, "sstplsql_refcursortypedef")
                                    .append_child("declare_ref_cursor_type");
        PlsqlParserContext::appendText(cursor, "full_name", name);
        if (m_context.acceptWord("RETURN"_L1))
            m_sql.datatype(cursor, "return_datatype");
    } else {
        m_context.fail(QStringLiteral("RECORD, TABLE, VARRAY or REF CURSOR"));
    }
    // Every kind ends with ";", so each branch leaves it for this one check.
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::expectIsOrAs(PlsqlParserContext& context) {
    // A WRAPPED word where IS or AS is due fails at that token with its own message rather than
    // the plain "AS" expectation. Static so the object parser can call it with its context.
    if (context.tokens.isWord("WRAPPED"_L1))
        context.failAt(context.tokens.peek(),
                       QStringLiteral("the source is wrapped (obfuscated) and cannot be read"));
    if (!context.acceptWord("IS"_L1))
        context.expectWord("AS"_L1);
}

void PlsqlBlockParser::sizeLimit(pugi::xml_node owner) {
    m_context.expectSymbol("("_L1);
    // Only a number literal is accepted; its source text is stored, so VARRAY(10) gives a
    // size_limit with value "10".
    if (m_tokens.peek().kind != PlsqlTokenKind::Number)
        m_context.fail(QStringLiteral("the most elements"));
    PlsqlParserContext::appendText(owner.append_child("size_limit"), "value",
                                   m_tokens.text(m_context.take()));
    m_context.expectSymbol(")"_L1);
}

void PlsqlBlockParser::subtypeDeclaration(pugi::xml_node section) {
    m_context.expectWord("SUBTYPE"_L1);
    pugi::xml_node subtype =
        newStatement(section, "sstplsql_subtypedef").append_child("declare_subtype");
    PlsqlParserContext::appendText(subtype, "full_name",
                                   m_context.takeName(QStringLiteral("a subtype name")));
    if (!m_context.acceptWord("IS"_L1))
        m_context.expectWord("AS"_L1);
    m_sql.datatype(subtype);
    // RANGE comes before NOT NULL and its bounds are split by the ".." symbol, as in SUBTYPE s IS
    // NUMBER RANGE 1..10 NOT NULL.
    if (m_context.acceptWord("RANGE"_L1)) {
        pugi::xml_node range = subtype.append_child("range");
        m_sql.expression(range, "lower_bound");
        m_context.expectSymbol(".."_L1);
        m_sql.expression(range, "upper_bound");
    }
    if (m_context.acceptWord("NOT"_L1)) {
        m_context.expectWord("NULL"_L1);
        subtype.append_attribute("not_null").set_value("TRUE");
    }
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::variableDeclaration(pugi::xml_node section) {
    // The name comes first because EXCEPTION and CONSTANT only appear after it.
    const QString name = m_context.takeName(QStringLiteral("a declaration"));
    pugi::xml_node statement = newStatement(section, "sstplsql_vardecl");
    // e EXCEPTION; is recorded as a variable declaration whose datatype value is the EXCEPTION
    // word as written.
    if (m_tokens.isWord("EXCEPTION"_L1)) {
        pugi::xml_node exception = statement.append_child("variable_declaration_statement");
        nameHolder(exception, "variable_name", name);
        const PlsqlToken word = m_context.take();
        PlsqlParserContext::appendText(exception.append_child("datatype"), "value",
                                       m_tokens.text(word));
        m_context.expectSymbol(";"_L1);
        return;
    }
    // CONSTANT switches both the element and the name holder, giving
    // constant_declaration_statement with constant_name.
    const bool constant = m_context.acceptWord("CONSTANT"_L1);
    pugi::xml_node declaration = statement.append_child(
        constant ? "constant_declaration_statement" : "variable_declaration_statement");
    nameHolder(declaration, constant ? "constant_name" : "variable_name", name);
    m_sql.datatype(declaration);
    if (m_context.acceptWord("NOT"_L1)) {
        m_context.expectWord("NULL"_L1);
        declaration.append_attribute("not_null").set_value("TRUE");
    }
    defaultValue(declaration);
    m_context.expectSymbol(";"_L1);
}

void PlsqlBlockParser::defaultValue(pugi::xml_node owner) {
    // Either ":=" or DEFAULT introduces the expression; with neither, nothing is added.
    if (m_context.acceptSymbol(":="_L1) || m_context.acceptWord("DEFAULT"_L1))
        m_sql.expression(owner, "default_value");
}

void PlsqlBlockParser::parameters(pugi::xml_node owner, bool modes) {
    // Without "(" there are no parameters and no list element is added.
    if (!m_context.acceptSymbol("("_L1))
        return;
    pugi::xml_node list = owner.append_child("parameter_declaration_list");
    do {
        pugi::xml_node parameter = list.append_child("parameter_declaration");
        nameHolder(parameter, "name", m_context.takeName(QStringLiteral("a parameter name")));
        QString mode;
        // The mode text is built from the words present: IN, OUT, IN OUT, OUT NOCOPY or IN OUT
        // NOCOPY.
        if (m_context.acceptWord("IN"_L1))
            mode = QStringLiteral("IN");
        if (m_context.acceptWord("OUT"_L1))
            mode += mode.isEmpty() ? QStringLiteral("OUT") : QStringLiteral(" OUT");
        if (m_context.acceptWord("NOCOPY"_L1))
            mode += QStringLiteral(" NOCOPY");
        // Routine headers pass modes as true; cursors pass false and drop the mode.
        if (modes && !mode.isEmpty())
            PlsqlParserContext::appendText(parameter, "mode", mode);
        m_sql.datatype(parameter);
        defaultValue(parameter);
    } while (m_context.acceptSymbol(","_L1));
    m_context.expectSymbol(")"_L1);
}

QString PlsqlBlockParser::routine(pugi::xml_node list, RoutinePlace place) {
    // The Nesting guard lives until the routine returns, on every path out of it.
    const PlsqlParserContext::Nesting nesting(m_context);
    const bool function = m_context.acceptWord("FUNCTION"_L1);
    if (!function)
        m_context.expectWord("PROCEDURE"_L1);
    // A dotted name allows schema.name for standalone routines.
    const QString name = m_context.takeDottedName(QStringLiteral("a routine name"));
    pugi::xml_node statement =
        newStatement(list, function ? "sstplsql_createfunction" : "sstplsql_createprocedure");
    // Only a standalone routine gets a create_*_statement wrapper; elsewhere the specification
    // sits directly under the statement.
    pugi::xml_node owner = place == RoutinePlace::Standalone
                               ? statement.append_child(function ? "create_function_statement"
                                                                 : "create_procedure_statement")
                               : statement;
    pugi::xml_node routine = owner.append_child(function ? "function_specification_statement"
                                                         : "procedure_specification_statement");
    nameHolder(routine, function ? "function_name" : "procedure_name", name);
    parameters(routine, true);
    if (function) {
        m_context.expectWord("RETURN"_L1);
        // All three words are checked before any is taken, so a RETURN whose type is not SELF AS
        // RESULT still goes to datatype.
        if (m_tokens.isWord("SELF"_L1) && m_tokens.isWord("AS"_L1, 1) &&
            m_tokens.isWord("RESULT"_L1, 2)) {
            // A constructor of an object type.
            m_context.take();
            m_context.take();
            m_context.take();
            PlsqlParserContext::appendText(routine.append_child("return_datatype"), "value",
                                           u"SELF AS RESULT");
        } else {
            m_sql.datatype(routine, "return_datatype");
        }
    }
    routineOptions(routine);
    // In an object type specification the header ends here: the element takes its declare name and
    // the "," or ")" after it is left to the caller.
    if (place == RoutinePlace::TypeSpec) {
        routine.set_name(function ? "function_declare_statement" : "procedure_declare_statement");
        return name;
    }
    // A package specification only declares, so anything but ";" after the header is reported.
    if (place == RoutinePlace::PackageSpec && !m_tokens.isSymbol(";"_L1))
        m_context.fail(QStringLiteral("\";\""));
    // Elsewhere a ";" right after the header makes it a declaration without a body.
    if (m_context.acceptSymbol(";"_L1)) {
        routine.set_name(function ? "function_declare_statement" : "procedure_declare_statement");
        return name;
    }
    expectIsOrAs(m_context);
    if (m_tokens.isWord("LANGUAGE"_L1) || m_tokens.isWord("EXTERNAL"_L1)) {
        // A body written in another language: kept as the external call it names.
        const PlsqlToken from = m_tokens.peek();
        // Every token up to ";" or the end of input is taken, and the source text from LANGUAGE or
        // EXTERNAL onward is stored as external_body.
        while (!m_tokens.isSymbol(";"_L1) && m_tokens.peek().kind != PlsqlTokenKind::End)
            m_context.take();
        PlsqlParserContext::appendText(routine, "external_body", m_context.textFrom(from));
        routine.set_name(function ? "function_declare_statement" : "procedure_declare_statement");
        m_context.expectSymbol(";"_L1);
        return name;
    }
    // The section is added before reading so declarations can append to it, and it is dropped
    // again when nothing was declared.
    pugi::xml_node section = routine.append_child("declaration_section");
    declarations(section, RoutinePlace::Nested);
    if (!section.first_child())
        routine.remove_child(section);
    // body reads the statements after the declarations; the ";" after them is required.
    body(routine);
    m_context.expectSymbol(";"_L1);
    return name;
}

void PlsqlBlockParser::routineOptions(pugi::xml_node routine) {
    // Options may come in any order and repeat; the loop ends at the first word it does not know,
    // leaving it unconsumed.
    for (;;) {
        if (m_context.acceptWord("DETERMINISTIC"_L1)) {
            routine.append_attribute("deterministic").set_value("TRUE");
        } else if (m_context.acceptWord("PIPELINED"_L1)) {
            routine.append_attribute("pipelined").set_value("TRUE");
            // The name after PIPELINED USING is consumed and not stored.
            if (m_context.acceptWord("USING"_L1))
                m_context.takeDottedName();
        } else if (m_context.acceptWord("PARALLEL_ENABLE"_L1) ||
                   m_context.acceptWord("RESULT_CACHE"_L1)) {
            // RELIES_ON must be followed by a list; the parenthesised list of either option is
            // skipped unread.
            if (m_context.acceptWord("RELIES_ON"_L1) && !m_tokens.isSymbol("("_L1))
                m_context.fail(QStringLiteral("\"(\""));
            // PARALLEL_ENABLE (PARTITION p BY ANY) and RELIES_ON (t): nothing to convert.
            if (m_context.acceptSymbol("("_L1))
                m_context.skipToClosingParenthesis();
        } else if (m_context.acceptWord("AUTHID"_L1)) {
            // AUTHID stores the next name as written, e.g. CURRENT_USER or DEFINER.
            PlsqlParserContext::appendText(routine, "authid", m_context.takeName());
        } else if (m_context.acceptWord("ACCESSIBLE"_L1)) {
            m_context.expectWord("BY"_L1);
            m_context.expectSymbol("("_L1);
            do {
                // Each ACCESSIBLE BY entry may begin with a unit kind; the names are consumed and
                // nothing is stored.
                if (m_tokens.isWord("FUNCTION"_L1) || m_tokens.isWord("PROCEDURE"_L1) ||
                    m_tokens.isWord("PACKAGE"_L1) || m_tokens.isWord("TRIGGER"_L1) ||
                    m_tokens.isWord("TYPE"_L1))
                    m_context.take();
                m_context.takeDottedName();
            } while (m_context.acceptSymbol(","_L1));
            m_context.expectSymbol(")"_L1);
        } else if (m_context.acceptWord("AGGREGATE"_L1)) {
            m_context.expectWord("USING"_L1);
            PlsqlParserContext::appendText(routine, "aggregate_using", m_context.takeDottedName());
        } else if (m_tokens.isWord("SHARING"_L1) && m_tokens.isSymbol("="_L1, 1)) {
            m_context.take();
            m_context.take();
            m_context.takeName();
        } else if (m_tokens.isWord("DEFAULT"_L1) && m_tokens.isWord("COLLATION"_L1, 1)) {
            m_context.take();
            m_context.take();
            m_context.takeName();
        } else {
            return;
        }
    }
}
