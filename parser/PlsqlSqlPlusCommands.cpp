#include "PlsqlSqlPlusCommands.h"

#include <QLatin1StringView>

namespace {

using namespace Qt::StringLiterals;

// The commands taken as a whole line, with the abbreviations SQL*Plus accepts for them.
constexpr QLatin1StringView LineCommands[] = {
    "SET"_L1,   "PROMPT"_L1,   "PRO"_L1,       "REM"_L1,        "REMARK"_L1,   "START"_L1,
    "STA"_L1,   "SHOW"_L1,     "SHO"_L1,       "EXIT"_L1,       "QUIT"_L1,     "SPOOL"_L1,
    "SPO"_L1,   "COLUMN"_L1,   "COL"_L1,       "WHENEVER"_L1,   "UNDEFINE"_L1, "UNDEF"_L1,
    "EXEC"_L1,  "VARIABLE"_L1, "VAR"_L1,       "CLEAR"_L1,      "CL"_L1,       "TTITLE"_L1,
    "TTI"_L1,   "BTITLE"_L1,   "BTI"_L1,       "BREAK"_L1,      "BRE"_L1,      "COMPUTE"_L1,
    "COMP"_L1,  "CONNECT"_L1,  "CONN"_L1,      "DISCONNECT"_L1, "DISC"_L1,     "HOST"_L1,
    "PAUSE"_L1, "ACCEPT"_L1,   "ACC"_L1,       "PRINT"_L1,      "PRI"_L1,      "DESCRIBE"_L1,
    "DESC"_L1,  "PASSWORD"_L1, "REPHEADER"_L1, "REPFOOTER"_L1,  "TIMING"_L1,   "STORE"_L1,
    "LIST"_L1,  "RUN"_L1,      "GET"_L1,       "SAVE"_L1,       "EDIT"_L1,     "ED"_L1};

bool isLineCommand(PlsqlTokenStream& tokens) {
    const PlsqlToken& token = tokens.peek();
    if (token.kind != PlsqlTokenKind::Word)
        return false;
    // EXECUTE alone is the SQL*Plus command; EXECUTE IMMEDIATE only lives inside blocks.
    if (tokens.isWord("EXECUTE"_L1))
        return !tokens.isWord("IMMEDIATE"_L1, 1);
    // ALTER SESSION changes settings, like SET.
    if (tokens.isWord("ALTER"_L1))
        return tokens.isWord("SESSION"_L1, 1);
    for (QLatin1StringView command : LineCommands) {
        if (tokens.isWord(command))
            return true;
    }
    return false;
}

// Strips one pair of matching quotes around `value`.
QString unquoted(QStringView value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'\'' || value.front() == u'"') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2).toString();
    return value.toString();
}

// Records "DEFINE name = value" (or "DEFINE name value"); a DEFINE listing values is ignored.
void define(PlsqlTokenStream& tokens, QStringView line) {
    const qsizetype space = line.indexOf(u' ');
    if (space < 0)
        return;
    QStringView rest = line.mid(space + 1).trimmed();
    qsizetype nameEnd = 0;
    while (nameEnd < rest.size() && (rest[nameEnd].isLetterOrNumber() || rest[nameEnd] == u'_' ||
                                     rest[nameEnd] == u'$' || rest[nameEnd] == u'#'))
        ++nameEnd;
    if (nameEnd == 0)
        return;
    const QString name = rest.left(nameEnd).toString();
    rest = rest.mid(nameEnd).trimmed();
    if (rest.startsWith(u'='))
        rest = rest.mid(1);
    if (rest.trimmed().isEmpty())
        return;
    tokens.define(name, unquoted(rest));
}

} // namespace

bool PlsqlSqlPlusCommands::skip(PlsqlParserContext& context) {
    PlsqlTokenStream& tokens = context.tokens;
    const PlsqlToken& token = tokens.peek();
    if (!token.firstOnLine)
        return false;
    // "/" runs the buffer, "." alone on its line closes it.
    if (atSlashLine(context) ||
        (tokens.isSymbol("."_L1) &&
         (tokens.peek(1).kind == PlsqlTokenKind::End || tokens.peek(1).line != token.line))) {
        tokens.takeLine();
        return true;
    }
    // @file, @@file and !command (HOST).
    if (tokens.isSymbol("@"_L1) || tokens.isSymbol("!"_L1)) {
        tokens.takeLine();
        return true;
    }
    if (tokens.isWord("DEFINE"_L1) || tokens.isWord("DEF"_L1)) {
        define(tokens, tokens.takeLine());
        return true;
    }
    if (!isLineCommand(tokens))
        return false;
    tokens.takeLine();
    return true;
}

bool PlsqlSqlPlusCommands::atSlashLine(PlsqlParserContext& context) {
    return context.tokens.peek().kind == PlsqlTokenKind::Terminator;
}
