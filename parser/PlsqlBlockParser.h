#pragma once

#include "PlsqlParserContext.h"

#include <QString>
#include <pugixml.hpp>

class PlsqlSqlParser;

// The PL/SQL around SQL: declarations, statements, blocks and routines, each written as the
// "statement" elements the converter walks. Expressions, datatypes and SQL statements are read
// by PlsqlSqlParser. Every rule that may recur holds a Nesting guard.
//
// The rules are spread over PlsqlDeclarationParser.cpp (declarations and routine headers),
// PlsqlStatementParser.cpp (statements and blocks) and PlsqlCursorStatementParser.cpp (cursors,
// dynamic SQL, FORALL and transactions).
class PlsqlBlockParser {
public:
    PlsqlBlockParser(PlsqlParserContext& context, PlsqlSqlParser& sql);

    // Where a routine is declared, which decides its elements.
    enum class RoutinePlace {
        Standalone,  // CREATE FUNCTION/PROCEDURE: wrapped in create_*_statement
        PackageSpec, // in a package header: a declaration only
        Nested,      // in a package body or a declaration section
        TypeSpec     // a method of an object type: the header only, without its end
    };

    // Declarations up to BEGIN, END or the end of the text, as statements under `section`.
    void declarations(pugi::xml_node section, RoutinePlace place);
    // A FUNCTION or PROCEDURE (the current token) with its header and, after IS/AS, its body;
    // appended to `list` as a statement. Returns the routine's name as written.
    QString routine(pugi::xml_node list, RoutinePlace place);
    // "BEGIN statements [EXCEPTION handlers] END [name]" into `owner`: body_statement_list and
    // exception_clause. The final ";" is left to the caller.
    void body(pugi::xml_node owner);
    // A block "[<<label>>] [DECLARE ...] BEGIN ... END [label];" appended to `list`.
    void block(pugi::xml_node list);
    // Statements up to END, EXCEPTION, ELSE, ELSIF or WHEN, each appended to `list`.
    void statements(pugi::xml_node list);
    // One statement with its ";", appended to `list`.
    void statement(pugi::xml_node list);
    // A parameter list "(a IN NUMBER, ...)" when the current token opens one, as
    // parameter_declaration_list under `owner`; `modes` false for cursor parameters.
    void parameters(pugi::xml_node owner, bool modes);
    // One declaration with its ";" appended to `section`.
    void declaration(pugi::xml_node section, RoutinePlace place);
    // The options of a routine or package header (AUTHID, DETERMINISTIC, PIPELINED,
    // ACCESSIBLE BY ...) before its IS, those worth keeping as elements of `routine`.
    void routineOptions(pugi::xml_node routine);
    // A new statement element of the kind `type` appended to `list`.
    static pugi::xml_node newStatement(pugi::xml_node list, const char* type);
    // parent/holder/full_name holding `name`.
    static pugi::xml_node nameHolder(pugi::xml_node parent, const char* holder,
                                     const QString& name);
    // After END: the optional name or label that repeats the one opened.
    void optionalLabel();
    // Takes the IS or AS before a body; fails with the reason on wrapped (obfuscated) source,
    // which cannot be read.
    static void expectIsOrAs(PlsqlParserContext& context);
    // "(n)" of a VARRAY as size_limit/value under `owner`.
    void sizeLimit(pugi::xml_node owner);

private:
    // Declarations (PlsqlDeclarationParser.cpp).
    void pragma(pugi::xml_node section);
    void cursorDeclaration(pugi::xml_node section);
    void typeDeclaration(pugi::xml_node section);
    void subtypeDeclaration(pugi::xml_node section);
    void variableDeclaration(pugi::xml_node section);
    void defaultValue(pugi::xml_node owner);

    // Statements (PlsqlStatementParser.cpp).
    void labelled(pugi::xml_node list, const QString& label);
    void blockWithLabel(pugi::xml_node list, const QString& label);
    void ifStatement(pugi::xml_node list);
    void caseStatement(pugi::xml_node list);
    void loop(pugi::xml_node list, const QString& label);
    void forLoop(pugi::xml_node list, const QString& label);
    void loopBody(pugi::xml_node owner);
    void exitOrContinue(pugi::xml_node list, bool exit);
    void returnStatement(pugi::xml_node list);
    void raiseStatement(pugi::xml_node list);
    void gotoStatement(pugi::xml_node list);
    void assignmentOrCall(pugi::xml_node list);
    void exceptionHandlers(pugi::xml_node owner);
    void endOf(QLatin1StringView word);
    bool atStatementListEnd();
    // Whether the tokens up to the LOOP that ends a FOR header hold "..": a numeric FOR loop.
    bool numericForAhead();

    // Cursors, dynamic SQL, FORALL, transactions (PlsqlCursorStatementParser.cpp).
    void openStatement(pugi::xml_node list);
    void fetchStatement(pugi::xml_node list);
    void closeStatement(pugi::xml_node list);
    void executeImmediate(pugi::xml_node list);
    void forall(pugi::xml_node list);
    void pipeRow(pugi::xml_node list);
    void transactionStatement(pugi::xml_node list);
    void sqlStatement(pugi::xml_node list);
    void intoList(pugi::xml_node owner, const char* targetTag, bool bulk);
    void usingClause(pugi::xml_node owner);
    void returningClause(pugi::xml_node owner);
    void expressionList(pugi::xml_node owner, const char* holder);
    // The rest of a statement up to its ";" as text, for statements kept loosely.
    void textUpToSemicolon(pugi::xml_node owner, const PlsqlToken& from);

    PlsqlParserContext& m_context;
    PlsqlTokenStream& m_tokens;
    PlsqlSqlParser& m_sql;
};
