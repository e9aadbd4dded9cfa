#pragma once

#include "PlsqlBlockParser.h"
#include "PlsqlParse.h"
#include "PlsqlParserContext.h"
#include "PlsqlSqlParser.h"

#include <pugixml.hpp>

// The objects of a script, one at a time: CREATE [OR REPLACE] PACKAGE [BODY], FUNCTION,
// PROCEDURE, TRIGGER, TYPE [BODY] and VIEW, anonymous blocks, single SQL statements, and other
// DDL (tables, indexes, grants, comments ...) read loosely up to their end into a statement of
// a kind of its own, which the converter marks as not converted.
//
// Triggers, types and loose DDL are in PlsqlDefinitionParser.cpp.
class PlsqlObjectParser {
public:
    explicit PlsqlObjectParser(PlsqlParserContext& context);

    // Parses the object starting at the current token into a statement appended to `script`.
    // Throws PlsqlParseFailure on a syntax error; the caller removes what was appended.
    PlsqlParsedObject object(pugi::xml_node script);

private:
    PlsqlParsedObject create(pugi::xml_node script, const PlsqlToken& start);
    void package(pugi::xml_node script, PlsqlParsedObject& object);
    void view(pugi::xml_node script, PlsqlParsedObject& object, bool orReplace, bool force);
    void sqlStatement(pugi::xml_node script);
    // The end of a SQL statement at the top level: ";", a "/" line or the end of the text.
    void statementEnd();

    // PlsqlDefinitionParser.cpp.
    void trigger(pugi::xml_node script, PlsqlParsedObject& object);
    void triggerEvents(pugi::xml_node trigger);
    void compoundTrigger(pugi::xml_node trigger);
    void type(pugi::xml_node script, PlsqlParsedObject& object);
    void typeBody(pugi::xml_node script, PlsqlParsedObject& object);
    void typeMembers(pugi::xml_node definition);
    // Whether the current words start a method: [qualifiers] MEMBER, STATIC or CONSTRUCTOR.
    bool atMethod();
    void typeMethod(pugi::xml_node list, bool withBody);
    // Whether the current word starts a statement kept loosely (ALTER, DROP, GRANT ...).
    bool atLooseStatement();
    // A statement kept loosely from `start` to its end, of the kind named by its first words.
    void looseStatement(pugi::xml_node script, const PlsqlToken& start);
    // Takes a name and records it, split at its last dot, as the object's name and schema.
    QString objectName(PlsqlParsedObject& object, const QString& what);

    PlsqlParserContext& m_context;
    PlsqlTokenStream& m_tokens;
    PlsqlSqlParser m_sql;
    PlsqlBlockParser m_blocks;
};
