#pragma once

#include "PlsqlParserContext.h"

// The SQL*Plus commands a script may hold between its objects (SET, PROMPT, REM, @file, SHOW
// ERRORS, DEFINE, the "/" that runs the buffer ...). They are not PL/SQL: each is taken whole with
// its line and leaves nothing in the tree, except DEFINE, whose value is recorded for the
// substitution variables that follow.
class PlsqlSqlPlusCommands {
public:
    // When the current token starts a line with a SQL*Plus command, takes that line (recording a
    // DEFINE) and returns true; otherwise takes nothing and returns false.
    static bool skip(PlsqlParserContext& context);

    // Whether the current token is a "/" alone at the start of its line, the end of an object.
    static bool atSlashLine(PlsqlParserContext& context);
};
