// Triggers, object types and DDL kept loosely, for PlsqlObjectParser.

#include "PlsqlObjectParser.h"
#include "PlsqlSqlPlusCommands.h"

namespace {

using namespace Qt::StringLiterals;

using RoutinePlace = PlsqlBlockParser::RoutinePlace;

// The words naming what a DDL statement works on, as they give its statement kind
// (CREATE TABLE: "sstcreatetable").
constexpr QLatin1StringView ObjectKinds[] = {
    "TABLE"_L1,     "INDEX"_L1,      "SEQUENCE"_L1,  "SYNONYM"_L1, "VIEW"_L1,   "MATERIALIZED"_L1,
    "USER"_L1,      "ROLE"_L1,       "DIRECTORY"_L1, "CONTEXT"_L1, "TYPE"_L1,   "PACKAGE"_L1,
    "PROCEDURE"_L1, "FUNCTION"_L1,   "TRIGGER"_L1,   "LIBRARY"_L1, "JAVA"_L1,   "CLUSTER"_L1,
    "PROFILE"_L1,   "TABLESPACE"_L1, "DATABASE"_L1,  "SESSION"_L1, "SYSTEM"_L1, "CONSTRAINT"_L1,
    "DIMENSION"_L1, "OPERATOR"_L1,   "INDEXTYPE"_L1, "EDITION"_L1, "SCHEMA"_L1};

// The verbs of the statements read loosely when they start an object (CREATE is handled apart).
constexpr QLatin1StringView LooseVerbs[] = {
    "ALTER"_L1,        "DROP"_L1,   "GRANT"_L1,     "REVOKE"_L1,   "COMMENT"_L1,
    "TRUNCATE"_L1,     "RENAME"_L1, "ANALYZE"_L1,   "AUDIT"_L1,    "NOAUDIT"_L1,
    "CALL"_L1,         "PURGE"_L1,  "FLASHBACK"_L1, "EXPLAIN"_L1,  "ASSOCIATE"_L1,
    "DISASSOCIATE"_L1, "LOCK"_L1,   "COMMIT"_L1,    "ROLLBACK"_L1, "SAVEPOINT"_L1};

} // namespace

// Starts at the TRIGGER word, sets the object's kind and name, then writes a
// create_trigger_statement with its timing, events, target, clauses and body, in that order.
void PlsqlObjectParser::trigger(pugi::xml_node script, PlsqlParsedObject& object) {
    m_context.expectWord("TRIGGER"_L1);
    object.kind = QStringLiteral("TRIGGER");
    const QString name = objectName(object, QStringLiteral("a trigger name"));
    pugi::xml_node trigger = PlsqlBlockParser::newStatement(script, "sstcreatetrigger")
                                 .append_child("create_trigger_statement");
    PlsqlBlockParser::nameHolder(trigger, "trigger_name", name);
    // The first timing token is kept so textFrom covers both words of INSTEAD OF; FOR is accepted
    // as the timing of a compound trigger. The stored text is simplified and upper-cased, so
    // "instead  of" gives "INSTEAD OF".
    const PlsqlToken timing = m_tokens.peek();
    if (m_context.acceptWord("INSTEAD"_L1))
        m_context.expectWord("OF"_L1);
    else if (!m_context.acceptWord("BEFORE"_L1) && !m_context.acceptWord("AFTER"_L1) &&
             !m_context.acceptWord("FOR"_L1))
        m_context.fail(QStringLiteral("BEFORE, AFTER, INSTEAD OF or FOR"));
    PlsqlParserContext::appendText(trigger, "timing",
                                   m_context.textFrom(timing).toString().simplified().toUpper());
    triggerEvents(trigger);
    m_context.expectWord("ON"_L1);
    // SCHEMA and DATABASE give empty marker elements; otherwise an optional NESTED TABLE column
    // comes before the table name.
    if (m_context.acceptWord("SCHEMA"_L1)) {
        trigger.append_child("on_schema");
    } else if (m_context.acceptWord("DATABASE"_L1)) {
        trigger.append_child("on_database");
    } else {
        if (m_context.acceptWord("NESTED"_L1)) {
            m_context.expectWord("TABLE"_L1);
            PlsqlBlockParser::nameHolder(trigger, "nested_table_column",
                                         m_context.takeName(QStringLiteral("a column name")));
            m_context.expectWord("OF"_L1);
        }
        const QString table = m_context.takeDottedName(QStringLiteral("a table name"));
        // A dotted name ending in .SCHEMA names a user's schema rather than a table, so it gives
        // on_schema too.
        if (table.endsWith(".SCHEMA"_L1, Qt::CaseInsensitive))
            trigger.append_child("on_schema"); // a user's schema: ON scott.SCHEMA
        else
            PlsqlBlockParser::nameHolder(trigger, "table_name", table);
    }
    // The clauses after the target may come in any order; the loop ends at the first word none of
    // them starts.
    for (;;) {
        if (m_context.acceptWord("REFERENCING"_L1)) {
            pugi::xml_node referencing = trigger.append_child("referencing");
            while (m_tokens.isWord("OLD"_L1) || m_tokens.isWord("NEW"_L1) ||
                   m_tokens.isWord("PARENT"_L1)) {
                // The lower-cased word becomes the element name, so REFERENCING OLD AS o NEW AS n
                // writes <old>o</old> and <new>n</new>; AS is optional.
                const QString which = m_tokens.text(m_context.take()).toString().toLower();
                m_context.acceptWord("AS"_L1);
                PlsqlParserContext::appendText(referencing, which.toUtf8().constData(),
                                               m_context.takeName());
            }
        } else if (m_tokens.isWord("FOR"_L1) && m_tokens.isWord("EACH"_L1, 1)) {
            // Only FOR followed by EACH starts this clause, and ROW must follow.
            m_context.take();
            m_context.take();
            m_context.expectWord("ROW"_L1);
            trigger.append_child("for_each_row");
        } else if (m_context.acceptWord("FOLLOWS"_L1) || m_context.acceptWord("PRECEDES"_L1)) {
            // FOLLOWS and PRECEDES names are consumed and not stored; ENABLE and DISABLE below are
            // likewise consumed with nothing written.
            do {
                m_context.takeDottedName(QStringLiteral("a trigger name"));
            } while (m_context.acceptSymbol(","_L1));
        } else if (m_context.acceptWord("ENABLE"_L1) || m_context.acceptWord("DISABLE"_L1)) {
        } else if (m_context.acceptWord("WHEN"_L1)) {
            m_sql.expression(trigger, "when_condition");
        } else {
            break;
        }
    }
    // Three body forms: a compound trigger, a CALL stored as one basic statement holding the call
    // expression, or a block with an optional DECLARE section.
    if (m_context.acceptWord("COMPOUND"_L1)) {
        m_context.expectWord("TRIGGER"_L1);
        compoundTrigger(trigger);
    } else if (m_tokens.isWord("CALL"_L1)) {
        m_context.take();
        pugi::xml_node list = trigger.append_child("body_statement_list");
        pugi::xml_node call = PlsqlBlockParser::newStatement(list, "sstplsql_procbasicstmt")
                                  .append_child("plsql_basic_statement");
        m_sql.expression(call, "expression");
    } else {
        if (m_context.acceptWord("DECLARE"_L1)) {
            pugi::xml_node section = trigger.append_child("declaration_section");
            m_blocks.declarations(section, RoutinePlace::Nested);
        }
        m_blocks.body(trigger);
    }
    // The closing ";" is optional here.
    m_context.acceptSymbol(";"_L1);
}

void PlsqlObjectParser::triggerEvents(pugi::xml_node trigger) {
    // Events are joined by OR and each is stored upper-cased as an event element. An OF column
    // list becomes a columns element placed after its event, not inside it: UPDATE OF a, b OR
    // DELETE gives event UPDATE, columns a and b, then event DELETE.
    pugi::xml_node events = trigger.append_child("events");
    do {
        const QString word = m_context.takeName(QStringLiteral("a trigger event"));
        PlsqlParserContext::appendText(events, "event", word.toUpper());
        if (m_context.acceptWord("OF"_L1)) {
            pugi::xml_node columns = events.append_child("columns");
            do {
                PlsqlBlockParser::nameHolder(columns, "objectName",
                                             m_context.takeName(QStringLiteral("a column name")));
            } while (m_context.acceptSymbol(","_L1));
        }
    } while (m_context.acceptWord("OR"_L1));
}

void PlsqlObjectParser::compoundTrigger(pugi::xml_node trigger) {
    pugi::xml_node section = trigger.append_child("declaration_section");
    // A timing point starts with BEFORE, AFTER or INSTEAD OF; INSTEAD without OF does not count.
    const auto atTimingPoint = [this] {
        return m_tokens.isWord("BEFORE"_L1) || m_tokens.isWord("AFTER"_L1) ||
               (m_tokens.isWord("INSTEAD"_L1) && m_tokens.isWord("OF"_L1, 1));
    };
    // Declarations are read one at a time because they end at a timing point as well as at END,
    // and declarations() stops only at BEGIN or END; end of input is reported.
    while (!m_tokens.isWord("END"_L1) && !atTimingPoint()) {
        if (m_tokens.peek().kind == PlsqlTokenKind::End)
            m_context.fail(QStringLiteral("END"));
        m_blocks.declaration(section, RoutinePlace::Nested);
    }
    // An empty declaration section is removed.
    if (!section.first_child())
        trigger.remove_child(section);
    while (atTimingPoint()) {
        const PlsqlToken from = m_tokens.peek();
        // The words before IS form the timing text, e.g. BEFORE EACH ROW; a ";" or end of input
        // before IS is reported.
        while (!m_tokens.isWord("IS"_L1)) {
            if (m_tokens.peek().kind == PlsqlTokenKind::End || m_tokens.isSymbol(";"_L1))
                m_context.fail(QStringLiteral("IS"));
            m_context.take();
        }
        const QString timing = m_context.textFrom(from).toString().simplified().toUpper();
        m_context.expectWord("IS"_L1);
        pugi::xml_node point = trigger.append_child("timing_point_section");
        PlsqlParserContext::setAttribute(point, "timing", timing);
        if (m_context.acceptWord("DECLARE"_L1))
            m_blocks.declarations(point.append_child("declaration_section"), RoutinePlace::Nested);
        m_blocks.body(point);
        // END BEFORE STATEMENT: the words after END repeat the timing point.
        while (!m_tokens.isSymbol(";"_L1)) {
            // End of input before the ";" is reported.
            if (m_tokens.peek().kind == PlsqlTokenKind::End)
                m_context.fail(QStringLiteral("\";\""));
            m_context.take();
        }
        m_context.expectSymbol(";"_L1);
    }
    // After the last timing point the trigger's own END and optional label close it; the ";" is
    // left for trigger.
    m_context.expectWord("END"_L1);
    m_blocks.optionalLabel();
}

void PlsqlObjectParser::type(pugi::xml_node script, PlsqlParsedObject& object) {
    // Reads from the TYPE word an object, nested table or varray type specification, or an
    // incomplete type that is only named.
    m_context.expectWord("TYPE"_L1);
    object.kind = QStringLiteral("TYPE");
    const QString name = objectName(object, QStringLiteral("a type name"));
    pugi::xml_node type = PlsqlBlockParser::newStatement(script, "sstplsql_createtype")
                              .append_child("create_type_statement");
    PlsqlBlockParser::nameHolder(type, "type_name", name);
    // FORCE is consumed and not recorded.
    m_context.acceptWord("FORCE"_L1);
    // A ";" or a "/" line straight after the name leaves only the type_name.
    if (m_context.acceptSymbol(";"_L1) || PlsqlSqlPlusCommands::atSlashLine(m_context))
        return; // an incomplete type, declared ahead of its definition
    // OID takes exactly one following token, which is not stored.
    if (m_context.acceptWord("OID"_L1))
        m_context.take();
    // Options such as AUTHID come before the definition and are stored on the
    // create_type_statement.
    m_blocks.routineOptions(type);
    // UNDER takes no IS or AS and always gives an object definition with a supertype holder.
    if (m_context.acceptWord("UNDER"_L1)) {
        pugi::xml_node definition = type.append_child("object_type_definition");
        PlsqlBlockParser::nameHolder(definition, "supertype",
                                     m_context.takeDottedName(QStringLiteral("a type name")));
        typeMembers(definition);
    } else {
        PlsqlBlockParser::expectIsOrAs(m_context);
        if (m_context.acceptWord("OBJECT"_L1)) {
            typeMembers(type.append_child("object_type_definition"));
        } else if (m_context.acceptWord("TABLE"_L1)) {
            m_context.expectWord("OF"_L1);
            pugi::xml_node table = type.append_child("nested_table_type_definition");
            m_sql.datatype(table, "element_type");
            if (m_context.acceptWord("NOT"_L1)) {
                m_context.expectWord("NULL"_L1);
                table.append_attribute("not_null").set_value("TRUE");
            }
        } else if (m_tokens.isWord("VARRAY"_L1) || m_tokens.isWord("VARYING"_L1)) {
            if (m_context.acceptWord("VARYING"_L1))
                m_context.expectWord("ARRAY"_L1);
            else
                m_context.take();
            pugi::xml_node varray = type.append_child("varray_type_definition");
            m_blocks.sizeLimit(varray);
            m_context.expectWord("OF"_L1);
            m_sql.datatype(varray, "element_type");
            if (m_context.acceptWord("NOT"_L1)) {
                m_context.expectWord("NULL"_L1);
                varray.append_attribute("not_null").set_value("TRUE");
            }
        } else {
            m_context.fail(QStringLiteral("OBJECT, TABLE or VARRAY"));
        }
    }
    // [NOT] FINAL, [NOT] INSTANTIABLE, [NOT] PERSISTABLE after the definition.
    for (;;) {
        // Each turn reads an optional NOT and one modifier: NOT FINAL gives final="FALSE",
        // INSTANTIABLE gives instantiable="TRUE", and PERSISTABLE is only consumed. NOT before
        // anything else is reported; any other word ends the loop.
        const bool negated = m_context.acceptWord("NOT"_L1);
        if (m_context.acceptWord("FINAL"_L1))
            type.append_attribute("final").set_value(negated ? "FALSE" : "TRUE");
        else if (m_context.acceptWord("INSTANTIABLE"_L1))
            type.append_attribute("instantiable").set_value(negated ? "FALSE" : "TRUE");
        else if (m_context.acceptWord("PERSISTABLE"_L1))
            continue;
        else if (negated)
            m_context.fail(QStringLiteral("FINAL, INSTANTIABLE or PERSISTABLE"));
        else
            break;
    }
    // The ";" is needed only when the type is not closed by a "/" line or the end of the text.
    if (!PlsqlSqlPlusCommands::atSlashLine(m_context) &&
        m_tokens.peek().kind != PlsqlTokenKind::End)
        m_context.expectSymbol(";"_L1);
}

void PlsqlObjectParser::typeMembers(pugi::xml_node definition) {
    // Members are separated by ","; attribute_list is always kept, method_list only when a method
    // was read.
    m_context.expectSymbol("("_L1);
    pugi::xml_node attributes = definition.append_child("attribute_list");
    pugi::xml_node methods = definition.append_child("method_list");
    do {
        if (m_context.acceptWord("PRAGMA"_L1)) {
            // PRAGMA RESTRICT_REFERENCES of a method: nothing the converter reads.
            m_context.takeName();
            m_context.expectSymbol("("_L1);
            int depth = 1;
            while (depth > 0) {
                if (m_tokens.peek().kind == PlsqlTokenKind::End)
                    m_context.fail(QStringLiteral("\")\""));
                if (m_tokens.isSymbol("("_L1))
                    ++depth;
                else if (m_tokens.isSymbol(")"_L1))
                    --depth;
                m_context.take();
            }
            continue;
        }
        // Methods are read as specifications only; the routine returns before the separator, which
        // this loop then reads.
        if (atMethod()) {
            typeMethod(methods, false);
            continue;
        }
        pugi::xml_node attribute = attributes.append_child("attribute_declaration");
        PlsqlBlockParser::nameHolder(attribute, "name",
                                     m_context.takeName(QStringLiteral("an attribute name")));
        // An attribute is just a name and a datatype, with no default or NOT NULL.
        m_sql.datatype(attribute);
    } while (m_context.acceptSymbol(","_L1));
    m_context.expectSymbol(")"_L1);
    if (!methods.first_child())
        definition.remove_child(methods);
}

bool PlsqlObjectParser::atMethod() {
    // Up to four tokens are examined, since qualifiers may precede MEMBER, STATIC or CONSTRUCTOR:
    // NOT OVERRIDING MEMBER is found at the third token. The first word that is neither means an
    // attribute.
    for (int ahead = 0; ahead < 4; ++ahead) {
        if (m_tokens.isWord("MEMBER"_L1, ahead) || m_tokens.isWord("STATIC"_L1, ahead) ||
            m_tokens.isWord("CONSTRUCTOR"_L1, ahead))
            return true;
        if (!m_tokens.isWord("MAP"_L1, ahead) && !m_tokens.isWord("ORDER"_L1, ahead) &&
            !m_tokens.isWord("OVERRIDING"_L1, ahead) && !m_tokens.isWord("FINAL"_L1, ahead) &&
            !m_tokens.isWord("INSTANTIABLE"_L1, ahead) && !m_tokens.isWord("NOT"_L1, ahead))
            return false;
    }
    // Four qualifiers in a row without one of the three words give false.
    return false;
}

void PlsqlObjectParser::typeMethod(pugi::xml_node list, bool withBody) {
    // [NOT] OVERRIDING, [NOT] FINAL, [NOT] INSTANTIABLE, MAP and ORDER qualify a member; what
    // the converter tells apart is a member, a static method and a constructor.
    const char* kind = "member";
    // Qualifiers are consumed until FUNCTION or PROCEDURE; the last STATIC or CONSTRUCTOR seen
    // decides the kind, so MAP and ORDER methods stay "member". Any other word is reported.
    while (!m_tokens.isWord("FUNCTION"_L1) && !m_tokens.isWord("PROCEDURE"_L1)) {
        if (m_tokens.isWord("STATIC"_L1))
            kind = "static";
        else if (m_tokens.isWord("CONSTRUCTOR"_L1))
            kind = "constructor";
        else if (!m_tokens.isWord("MEMBER"_L1) && !m_tokens.isWord("MAP"_L1) &&
                 !m_tokens.isWord("ORDER"_L1) && !m_tokens.isWord("OVERRIDING"_L1) &&
                 !m_tokens.isWord("FINAL"_L1) && !m_tokens.isWord("INSTANTIABLE"_L1) &&
                 !m_tokens.isWord("NOT"_L1))
            m_context.fail(QStringLiteral("FUNCTION or PROCEDURE"));
        m_context.take();
    }
    pugi::xml_node method = list.append_child("method");
    method.append_attribute("kind").set_value(kind);
    // In a type body the routine is read as nested, so it may have an IS or AS body; in a
    // specification it stops after its header.
    m_blocks.routine(method, withBody ? RoutinePlace::Nested : RoutinePlace::TypeSpec);
}

void PlsqlObjectParser::typeBody(pugi::xml_node script, PlsqlParsedObject& object) {
    m_context.expectWord("TYPE"_L1);
    m_context.expectWord("BODY"_L1);
    object.kind = QStringLiteral("TYPE BODY");
    const QString name = objectName(object, QStringLiteral("a type name"));
    pugi::xml_node body = PlsqlBlockParser::newStatement(script, "sstplsql_createtypebody")
                              .append_child("create_type_body_statement");
    PlsqlBlockParser::nameHolder(body, "type_name", name);
    PlsqlBlockParser::expectIsOrAs(m_context);
    pugi::xml_node methods = body.append_child("method_list");
    // Only methods may appear between IS or AS and END; end of input before END is reported.
    while (!m_tokens.isWord("END"_L1)) {
        if (m_tokens.peek().kind == PlsqlTokenKind::End)
            m_context.fail(QStringLiteral("END"));
        typeMethod(methods, true);
    }
    m_context.expectWord("END"_L1);
    // END may repeat the type's name before the required ";".
    m_blocks.optionalLabel();
    m_context.expectSymbol(";"_L1);
}

bool PlsqlObjectParser::atLooseStatement() {
    // Only the current word is compared with the verbs.
    for (QLatin1StringView verb : LooseVerbs) {
        if (m_tokens.isWord(verb))
            return true;
    }
    return false;
}

void PlsqlObjectParser::looseStatement(pugi::xml_node script, const PlsqlToken& start) {
    // The kind: the statement's verb and the kind of object it works on, when one is named.
    QString kind = m_tokens.text(start).toString().toLower();
    // The start token may already have been consumed by the caller; it is taken here only while it
    // is still the current token.
    if (m_tokens.peek().offset == start.offset)
        m_context.take();
    bool java = false;
    // Up to six words ahead are searched for an object kind, which is appended to the verb: DROP
    // TABLE t gives "droptable", and CREATE MATERIALIZED VIEW gives "creatematerialized" because
    // the first kind found ends the search. For GRANT, REVOKE and COMMENT only the first word is
    // checked, and any non-word token ends the search.
    for (int ahead = 0; ahead < 6; ++ahead) {
        const PlsqlToken& token = m_tokens.peek(ahead);
        if (token.kind != PlsqlTokenKind::Word)
            break;
        bool found = false;
        for (QLatin1StringView objectKind : ObjectKinds) {
            if (m_tokens.isWord(objectKind, ahead)) {
                kind += m_tokens.text(token).toString().toLower();
                java = objectKind == "JAVA"_L1;
                found = true;
                break;
            }
        }
        if (found || kind == u"grant" || kind == u"revoke" || kind == u"comment")
            break;
    }
    // A CREATE, ALTER or DROP with no object kind within reach is reported.
    if (kind == u"create" || kind == u"alter" || kind == u"drop")
        m_context.fail(QStringLiteral("the kind of object"));
    // The kind names both the statement type, e.g. "sstdroptable", and its element,
    // "droptable_statement".
    const QByteArray type = "sst" + kind.toUtf8();
    pugi::xml_node statement = PlsqlBlockParser::newStatement(script, type.constData());
    pugi::xml_node element = statement.append_child((kind.toUtf8() + "_statement").constData());
    // Up to the ";" outside parentheses, a "/" line or the end of the text; Java source holds
    // ";" of its own and ends at its "/" line only.
    int depth = 0;
    for (;;) {
        const PlsqlToken& token = m_tokens.peek();
        if (token.kind == PlsqlTokenKind::End || PlsqlSqlPlusCommands::atSlashLine(m_context))
            break;
        if (!java && depth <= 0 && m_tokens.isSymbol(";"_L1))
            break;
        // Outside Java source, a CREATE beginning a later line also ends the statement, so one
        // lacking its ";" does not take in the next.
        if (token.firstOnLine && m_tokens.isWord("CREATE"_L1) && token.offset > start.offset &&
            !java)
            break;
        if (m_tokens.isSymbol("("_L1))
            ++depth;
        else if (m_tokens.isSymbol(")"_L1))
            --depth;
        m_context.take();
    }
    // The source text from the start token is stored first; the ending ";", when present, is
    // accepted only afterwards.
    PlsqlParserContext::appendText(element, "text", m_context.textFrom(start));
    m_context.acceptSymbol(";"_L1);
}
