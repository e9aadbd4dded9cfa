#pragma once

#include "ParserAgentParse.h"

#include <QString>

// The parse function of the ParserAgent program: the text through our PL/SQL parser (in
// PostgreSQL syntax when `isPGSyntax`), answered with the tree's XML text. A text with syntax
// errors gets no tree: the failure lists every error as "line L, column C: message" with the
// source line it is on, so that the client shows where the text went wrong. Safe on several
// threads at once.
ParserAgentParseResult ParserAgentPlsqlParse(const QString& text, bool isPGSyntax);
